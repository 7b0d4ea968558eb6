/*
 * Gives access to one host document view through handles that share a counted record, kept in a
 * registry under the host's view handle. Construction from a view, copying, assignment and
 * destruction go through Registry, which keeps counts and registration in step. The other methods
 * reach the host-side view through impl() and forward to it, unwrapping points and rectangles on
 * the way in and wrapping them on the way out. With no view behind the handle, reads give zeros,
 * null or kScreenModeNone and setters do nothing.
 */
#include "vkccoreDocumentView.h"

#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipDocumentView.h"
#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkccore__IntDocViewData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

// A view object asks nothing of the host when it goes, so a handle that outlives the plug-in frees its record.
struct DocumentViewHooks {
    static constexpr bool releasesWithoutRegistry = true;
};

using Registry = __Registry<HostDocumentViewHandle, __IntDocViewData, DocumentViewHooks>;

// Called anew at each use instead of being kept, since there may be no registry when a handle is
// made or dropped.
constexpr auto registry = __globalsRegistry<&__PluginGlobals::documentViewRegistry>;

// The host's modes 0 to 3 are the codes 10 to 40, in order.
constexpr ScreenMode kScreenModes[] = {kScreenModeHost0, kScreenModeHost1, kScreenModeHost2, kScreenModeHost3};

ScreenMode screenModeFromHost(int32_t host) {
    // The range test guards the array index: host mode 2 gives kScreenModeHost2 (30), while -1 and
    // 4 give kScreenModeNone.
    return host >= 0 && host < 4 ? kScreenModes[host] : kScreenModeNone;
}

// Reverses screenModeFromHost for the four host modes. kScreenModeHost1 needs no case because it
// shares the default. kScreenModeNone lands there too, so writing back a mode that could not be
// read sets host mode 1.
int32_t screenModeToHost(ScreenMode mode) {
    switch (mode) {
    case kScreenModeHost0:
        return 0;
    case kScreenModeHost2:
        return 2;
    case kScreenModeHost3:
        return 3;
    default:
        return 1;
    }
}

} // namespace

// The record owns its host-side view and deletes it here. The key is only cleared; nothing is
// freed through it.
__IntDocViewData::~__IntDocViewData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

DocumentView wrapDocumentView(aip::DocumentView* impl) {
    // Passing the address lets the constructor null the local pointer once it has taken the view.
    // The delete that follows then does nothing, so the view is not freed twice.
    DocumentView view(&impl);
    // Left with the caller: the handle could not keep it.
    delete impl;
    return view;
}

DocumentView::DocumentView() : data_(Registry::fresh()) {}

DocumentView::DocumentView(aip::DocumentView** impl) : data_(Registry::take(registry(), impl)) {}

DocumentView::DocumentView(const DocumentView& other) : data_(Registry::copy(other.data_)) {}

DocumentView::~DocumentView() {
    Registry::drop(registry(), data_);
}

DocumentView& DocumentView::operator=(const DocumentView& other) {
    // The old record loses a handle here and may go with it, so the registry is passed along as in
    // the destructor.
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

aip::DocumentView* DocumentView::impl() const {
    // Either level can be missing: an empty handle normally has a record, but one without a view.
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

ArtboardPoint DocumentView::center() const {
    return impl() ? wrapArtboardPoint(impl()->center()) : ArtboardPoint(0, 0);
}

void DocumentView::setCenter(const ArtboardPoint& center) {
    if (impl())
        impl()->setCenter(pointImpl(center));
}

double DocumentView::zoom() const {
    return impl() ? impl()->zoom() : 0.0;
}

void DocumentView::setZoom(double zoom) {
    if (impl())
        impl()->setZoom(zoom);
}

// A view the host cannot read reads as none, never as the code of host mode 0.
ScreenMode DocumentView::screenMode() const {
    int32_t host = 0;
    // The whole `&&` is evaluated before the choice, so `host` is translated only after a
    // successful read and its starting 0 never passes for a mode.
    return impl() && impl()->readScreenMode(host) ? screenModeFromHost(host) : kScreenModeNone;
}

void DocumentView::setScreenMode(ScreenMode mode) {
    if (impl())
        impl()->setScreenMode(screenModeToHost(mode));
}

Point DocumentView::artboardPointToViewPoint(const ArtboardPoint& point) const {
    return impl() ? wrapPoint(impl()->artboardPointToViewPoint(pointImpl(point))) : Point(0, 0);
}

ArtboardPoint DocumentView::viewPointToArtboardPoint(const Point& point) const {
    return impl() ? wrapArtboardPoint(impl()->viewPointToArtboardPoint(pointImpl(point))) : ArtboardPoint(0, 0);
}

Rect DocumentView::artboardRectToViewRect(const ArtboardRect& rect) const {
    return impl() ? wrapRect(impl()->artboardRectToViewRect(rectImpl(rect))) : Rect();
}

ArtboardRect DocumentView::viewRectToArtboardRect(const Rect& rect) const {
    return impl() ? wrapArtboardRect(impl()->viewRectToArtboardRect(rectImpl(rect))) : ArtboardRect();
}

} // namespace vkc::core
