// The host-side object of one document view: the host's view handle and the conversions between artboard
// coordinates and the view's pixels. The handle is never checked again: a view closed at the host answers errors,
// which give the neutral values.
#pragma once

#include "HostDocumentViewSuite.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipPoint.h"
#include "vkcaipRect.h"

namespace vkc::aip {

class DocumentView {
public:
    // Acquires "AI Document View Suite" when it is not held; stores the handle unchecked.
    explicit DocumentView(HostDocumentViewHandle view);
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;
    // The host's view stays.
    virtual ~DocumentView();

    virtual HostDocumentViewHandle handle() const;
    // The visible area in artboard coordinates; all zero when the host cannot say.
    virtual ArtboardRect bounds() const;
    // 0 when the host cannot say.
    virtual double zoom() const;
    // The view's pixel for an artboard point; (0, 0) when the host cannot say.
    virtual Point artboardPointToViewPoint(const ArtboardPoint& point) const;
    // Both corners converted; the size is the difference of the converted corners.
    virtual Rect artboardRectToViewRect(const ArtboardRect& rect) const;

private:
    HostDocumentViewHandle view_ = nullptr;
};

} // namespace vkc::aip
