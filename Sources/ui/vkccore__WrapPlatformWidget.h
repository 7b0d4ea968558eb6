// Public handles for interface-layer widgets known only by pointer. A widget whose handle is registered gets that
// handle's container; any other gets a container of its own that never deletes the widget (whoever made it still
// owns it) and is never registered.
#pragma once

#include "vkccoreWidget.h"
#include "vkccore__IntWidgetContainer.h"

#include <cstdint>
#include <span>

namespace vkc::core {

// One handle class: the interface-layer kind it wraps and its maker of an empty handle, which may refuse (null) a
// widget of that kind it does not take.
struct __WrapRow {
    int32_t platformType = 0;
    Widget* (*make)(pui::Widget& widget) = nullptr;
};

// The rows of the handle classes in this build.
std::span<const __WrapRow> __wrapRows();

// A new empty handle of the class the rows choose, and the container it is to share: the registered one, count
// unchanged, or a new unregistered one of count 0. False, nothing made, without the globals, for null, or for a kind
// no row takes.
bool __wrapPlatformWidget(std::span<const __WrapRow> rows, pui::Widget* widget, Widget*& handle,
                          __IntWidgetContainer*& container);
bool wrapPlatformWidget(pui::Widget* widget, Widget*& handle, __IntWidgetContainer*& container);

// The caller's side: a handle of class T holding one reference to the widget's container; null when no handle
// could be made or it is not a T (what was made for it is deleted, never the widget).
template <class T> T* __wrapAs(pui::Widget* widget, std::span<const __WrapRow> rows = __wrapRows()) {
    Widget* handle = nullptr;
    __IntWidgetContainer* container = nullptr;
    if (!__wrapPlatformWidget(rows, widget, handle, container))
        return nullptr;
    T* typed = dynamic_cast<T*>(handle);
    if (!typed) {
        delete handle;
        if (container->refCount <= 0 && container->data && !container->data->ownsWidget)
            delete container;
        return nullptr;
    }
    __IntWidgetContainer*& slot = __containerOf(*typed);
    delete slot;
    slot = container;
    ++container->refCount;
    return typed;
}

} // namespace vkc::core
