// A panel without a frame. Each one is listed in the interface layer's record for as long as it lives, so the
// plug-in can hide and delete the ones still open.
#pragma once

namespace vkc::pui {

class BorderlessPanel {
public:
    BorderlessPanel();
    BorderlessPanel(const BorderlessPanel&) = delete;
    BorderlessPanel& operator=(const BorderlessPanel&) = delete;
    virtual ~BorderlessPanel();

    // Ends a modal panel's loop or hides the window.
    virtual void hide();
};

} // namespace vkc::pui
