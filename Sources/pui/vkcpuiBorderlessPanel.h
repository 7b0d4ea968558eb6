// A panel without a frame: a pop-up window next to the widget that opened it, closed when the user clicks elsewhere.
// Each one is listed in the interface layer's record for as long as it lives, so the plug-in can hide and delete the
// ones still open.
#pragma once

#include "vkcaipPoint.h"
#include "vkcaipSize.h"
#include "windows.h"

#include <memory>

class CDialog;

namespace vkc::pui {

class Window;

// Seconds since 1970-01-01 UTC, to the microsecond. The close times of borderless panels and the openers' test
// against them use this one clock.
double currentTime();

class BorderlessPanel {
public:
    // Listed, without a window: shows nothing.
    BorderlessPanel();
    // Listed, with its native pop-up window (created hidden at the screen origin) when the interface layer and the
    // controls' makers exist. A modal panel runs a modal loop while shown.
    BorderlessPanel(bool modal, const aip::Point& position, const aip::Size& size);
    BorderlessPanel(const BorderlessPanel&) = delete;
    BorderlessPanel& operator=(const BorderlessPanel&) = delete;
    // Unlists the panel, hides it, deletes its platform window and destroys the native window.
    virtual ~BorderlessPanel();

    // A modal panel runs its window's modal loop and returns once it is hidden; any other is shown. Nothing without
    // a window.
    virtual void show();
    // Ends a modal panel's loop or hides the window; the last close time stays.
    virtual void hide();
    // The native window exists and is visible.
    bool isVisible() const;

    bool isModal() const { return modal_; }
    double lastCloseTime() const { return lastCloseTime_; }
    void setLastCloseTime(double seconds) { lastCloseTime_ = seconds; }
    // The panel whose window holds the widget that opened this one (not owned; null: none).
    BorderlessPanel* parentPanel() const { return parentPanel_; }
    void setParentPanel(BorderlessPanel* panel) { parentPanel_ = panel; }

    Window* window() const { return window_.get(); }
    CDialog* nativeDialog() const { return dialog_.get(); }
    const aip::Point& storedPosition() const { return position_; }
    const aip::Size& storedSize() const { return size_; }

    // Set to survive the next loss of activation; whoever consumes it clears it.
    bool keepOpenOnce = false;

private:
    // The native pop-up under the active window (a modal panel while a modal dialog runs) or the host's main window,
    // style WS_POPUP alone, the Tahoma font, and a view inset by one pixel carrying a platform window of kind -1.
    void createWindow();

    std::unique_ptr<Window> window_;
    std::unique_ptr<CDialog> dialog_;
    bool modal_ = false;
    aip::Point position_;
    aip::Size size_;
    double lastCloseTime_ = 0.0;
    BorderlessPanel* parentPanel_ = nullptr;
    HFONT font_ = nullptr;
};

} // namespace vkc::pui
