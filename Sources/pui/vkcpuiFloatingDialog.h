// A floating (modeless) dialog, as the interface layer's record lists it: the brightness handler repaints its view
// and the widgets of its window.
#pragma once

namespace vkc::pui {

class Window;

class FloatingDialog {
public:
    FloatingDialog() = default;
    FloatingDialog(const FloatingDialog&) = delete;
    FloatingDialog& operator=(const FloatingDialog&) = delete;
    virtual ~FloatingDialog() = default;

    // The dialog's platform window; null when it has none.
    virtual Window* window() const = 0;
};

} // namespace vkc::pui
