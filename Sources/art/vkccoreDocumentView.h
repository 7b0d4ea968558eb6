// The public handle of one document view. All handles of one host view share one counted record, found through
// the core globals record's registry; the last handle to go deletes the record and its host-side view.
#pragma once

#include "HostDocumentViewSuite.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreRect.h"

namespace vkc::aip {
class DocumentView;
}

namespace vkc::core {

class DocumentView;
class __IntDocViewData;

// Internal: a handle for a new host-side view, which the call takes over: the handle adopts it, or it is deleted
// when a handle for its host view exists already or it cannot be registered. A null view gives an empty handle.
DocumentView wrapDocumentView(aip::DocumentView* impl);

class DocumentView {
public:
    // Empty: a record of its own, never registered.
    DocumentView();
    DocumentView(const DocumentView& other);
    virtual ~DocumentView();

    virtual DocumentView& operator=(const DocumentView& other);
    // Null for an empty handle.
    virtual HostDocumentViewHandle handle() const;
    virtual bool isEmpty() const;
    // The visible area; all zero for an empty handle.
    virtual ArtboardRect bounds() const;
    // 0 for an empty handle.
    virtual double zoom() const;
    // The rectangle in the view's pixels; all zero for an empty handle.
    virtual Rect artboardRectToViewRect(const ArtboardRect& rect) const;

private:
    // Takes the view over: it joins the record of its host view, or is deleted when that record has its own view or
    // cannot be registered (no registry, no host handle).
    explicit DocumentView(aip::DocumentView* impl);
    friend DocumentView wrapDocumentView(aip::DocumentView* impl);

    aip::DocumentView* impl() const;

    __IntDocViewData* data_ = nullptr;
};

} // namespace vkc::core
