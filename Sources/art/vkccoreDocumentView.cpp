#include "vkccoreDocumentView.h"

#include "vkcaipArtboardRect.h"
#include "vkcaipDocumentView.h"
#include "vkcaipRect.h"
#include "vkccore__IntDocViewData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

#include <memory>

namespace vkc::core {

namespace {

using Registry = __Registry<HostDocumentViewHandle, __IntDocViewData>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->documentViewRegistry : nullptr;
}

} // namespace

__IntDocViewData::~__IntDocViewData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

DocumentView wrapDocumentView(aip::DocumentView* impl) {
    return DocumentView(impl);
}

DocumentView::DocumentView() : data_(new __IntDocViewData()) {
    data_->refCount = 1;
}

DocumentView::DocumentView(aip::DocumentView* impl) {
    std::unique_ptr<aip::DocumentView> given(impl);
    if (given && given->handle())
        data_ = Registry::share(registry(), given->handle(), [&] {
            auto* record = new __IntDocViewData();
            record->impl = given.release();
            return record;
        });
    if (!data_) {
        data_ = new __IntDocViewData();
        data_->refCount = 1;
    }
}

DocumentView::DocumentView(const DocumentView& other) : data_(other.data_) {
    if (data_)
        ++data_->refCount;
}

// Counted also without a registry: a view object asks nothing of the host when it goes, so a handle that outlives
// the plug-in can free its record.
DocumentView::~DocumentView() {
    Registry::release(registry(), data_);
}

DocumentView& DocumentView::operator=(const DocumentView& other) {
    if (other.data_)
        Registry::assign(registry(), data_, other.data_);
    return *this;
}

aip::DocumentView* DocumentView::impl() const {
    return data_ ? data_->impl : nullptr;
}

HostDocumentViewHandle DocumentView::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool DocumentView::isEmpty() const {
    return !impl();
}

ArtboardRect DocumentView::bounds() const {
    return impl() ? wrapArtboardRect(impl()->bounds()) : ArtboardRect();
}

double DocumentView::zoom() const {
    return impl() ? impl()->zoom() : 0.0;
}

Rect DocumentView::artboardRectToViewRect(const ArtboardRect& rect) const {
    return impl() ? wrapRect(impl()->artboardRectToViewRect(rectImpl(rect))) : Rect();
}

} // namespace vkc::core
