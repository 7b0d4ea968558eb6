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
    // (0, 0) when the host cannot say.
    virtual ArtboardPoint center() const;
    // Moves the visible area; the host's result.
    virtual HostErr setCenter(const ArtboardPoint& center);
    // 0 when the host cannot say.
    virtual double zoom() const;
    virtual void setZoom(double zoom);
    // The host's mode; 0 when the host cannot say, which readScreenMode tells apart from mode 0.
    virtual int32_t screenMode() const;
    // The host's mode to set; the host's result.
    virtual HostErr setScreenMode(int32_t mode);
    // The view's pixel for an artboard point; (0, 0) when the host cannot say.
    virtual Point artboardPointToViewPoint(const ArtboardPoint& point) const;
    // The pixel is rounded half away from zero first; (0, 0) when the host cannot say.
    virtual ArtboardPoint viewPointToArtboardPoint(const Point& point) const;
    // Both corners converted; the size is the difference of the converted corners.
    virtual Rect artboardRectToViewRect(const ArtboardRect& rect) const;
    // Both corners converted; the converted top-left and bottom-right corners are its edges.
    virtual ArtboardRect viewRectToArtboardRect(const Rect& rect) const;

    // True and the host's mode when the host could read it.
    bool readScreenMode(int32_t& mode) const;

private:
    HostDocumentViewHandle view_ = nullptr;
};

} // namespace vkc::aip
