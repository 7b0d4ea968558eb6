// The public handle of one document view. All handles of one host view share one counted record, found through
// the core globals record's registry; the last handle to go deletes the record and its host-side view.
#pragma once

#include "HostDocumentViewSuite.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"

#include <cstdint>

namespace vkc::aip {
class DocumentView;
}

namespace vkc::core {

class DocumentView;
class __IntDocViewData;

// A view's screen mode: the host's modes 0 to 3, in order. kScreenModeNone is what a view reads when the host gives
// no mode or one outside these.
enum ScreenMode : int32_t {
    kScreenModeNone = 0,
    kScreenModeHost0 = 10,
    kScreenModeHost1 = 20,
    kScreenModeHost2 = 30,
    kScreenModeHost3 = 40,
};

// Internal: a handle for a new host-side view, which the call takes over: the handle adopts it, or it is deleted
// when a handle for its host view exists already or it cannot be registered. A null view gives an empty handle.
DocumentView wrapDocumentView(aip::DocumentView* impl);

class DocumentView {
public:
    // Empty: a record of its own, never registered.
    DocumentView();
    // Takes the caller's new host-side view: the handle keeps it in a new registered record, or deletes it when a
    // record for its host view exists, nulling *impl either way. Without a registry, or for a view without a host
    // handle, the handle is empty and *impl stays the caller's.
    explicit DocumentView(aip::DocumentView** impl);
    DocumentView(const DocumentView& other);
    virtual ~DocumentView();

    virtual DocumentView& operator=(const DocumentView& other);
    // Null for an empty handle.
    virtual HostDocumentViewHandle handle() const;
    virtual bool isEmpty() const;
    // The visible area; all zero for an empty handle.
    virtual ArtboardRect bounds() const;
    // (0, 0) for an empty handle.
    virtual ArtboardPoint center() const;
    // Moves the visible area so its centre lies at the point.
    virtual void setCenter(const ArtboardPoint& center);
    // 0 for an empty handle.
    virtual double zoom() const;
    virtual void setZoom(double zoom);
    // kScreenModeNone for an empty handle or a view the host no longer has.
    virtual ScreenMode screenMode() const;
    // A code outside the table sets the host's mode 1, as kScreenModeHost1 does.
    virtual void setScreenMode(ScreenMode mode);
    // The view's pixel; (0, 0) for an empty handle.
    virtual Point artboardPointToViewPoint(const ArtboardPoint& point) const;
    // The pixel is rounded to whole pixels first; (0, 0) for an empty handle.
    virtual ArtboardPoint viewPointToArtboardPoint(const Point& point) const;
    // The rectangle in the view's pixels; all zero for an empty handle.
    virtual Rect artboardRectToViewRect(const ArtboardRect& rect) const;
    virtual ArtboardRect viewRectToArtboardRect(const Rect& rect) const;

private:
    aip::DocumentView* impl() const;

    __IntDocViewData* data_ = nullptr;
};

} // namespace vkc::core
