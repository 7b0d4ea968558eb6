// The shared container behind window handles, listed in the core globals record's window registry by identifier.
#pragma once

#include <cstdint>
#include <vector>

namespace vkc::core {

class Flyout;
class TabOrder;
class Widget;
class Window;

// What one window holds: its interface-layer window, one clone of every widget added to it, its tab order, and the
// handle its widgets name as their window.
class __IntWindowData {
public:
    // Window kinds of the interface layer: 1 panel, 2 modal dialog, 3 control bar, 4 floating dialog, 0 none.
    explicit __IntWindowData(int32_t kind = 0);
    __IntWindowData(const __IntWindowData&) = delete;
    __IntWindowData& operator=(const __IntWindowData&) = delete;
    // The tab order (when the release has not taken it yet), then the widget clones (whose widgets go before the
    // window that shows them), then the interface-layer window. Widgets added here no longer name this window.
    virtual ~__IntWindowData();

    // The interface-layer window becomes the record's; it goes with the record.
    template <class P> void setPlatformWindow(P* window) {
        deletePlatformWindow();
        platformWindow = window;
        deleter = nullptr;
        if (window)
            deleter = [](void* owned) { delete static_cast<P*>(owned); };
    }
    void deletePlatformWindow();
    // Lets every widget clone go; the widgets no longer name this window.
    void releaseWidgets();

    int32_t kind = 0;
    void* platformWindow = nullptr; // owned, deleted through `deleter`
    void (*deleter)(void*) = nullptr;
    std::vector<Widget*> widgets; // owned clones
    TabOrder* tabOrder = nullptr; // owned
    Flyout* flyout = nullptr;     // owned: the panel's copy, deleted after the platform window
    // A handle of the window's own class sharing the container without counting: widgets added through a short-lived
    // handle still find a live one. It lives and dies with this record.
    Window* holder = nullptr;
};

class __IntWindowContainer {
public:
    // Takes the next identifier of the process; the first container gets 1, none is reused.
    __IntWindowContainer();
    __IntWindowContainer(const __IntWindowContainer&) = delete;
    __IntWindowContainer& operator=(const __IntWindowContainer&) = delete;
    virtual ~__IntWindowContainer();

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    __IntWindowData* data = nullptr; // owned
};

} // namespace vkc::core
