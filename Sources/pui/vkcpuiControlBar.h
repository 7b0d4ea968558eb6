// A control bar of the host, as the interface layer's record lists it: the brightness handler repaints the widgets
// of its window.
#pragma once

namespace vkc::pui {

class Window;

class ControlBar {
public:
    ControlBar() = default;
    ControlBar(const ControlBar&) = delete;
    ControlBar& operator=(const ControlBar&) = delete;
    virtual ~ControlBar() = default;

    // The bar's platform window; null when it has none.
    virtual Window* window() const = 0;
};

} // namespace vkc::pui
