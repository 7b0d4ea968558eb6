// A browser placed on a window's view and driven by its owner: navigation, the current address, history, stop,
// reload and the busy state. No event of the page reaches the widget. The browser window belongs to its parent view,
// which deletes it: the widget never destroys or deletes it, it only lets go of it.
#pragma once

#include "vkcpuiWidget.h"

#include <string>

class CHtmlView;

namespace vkc::pui {

class WebView : public virtual Widget {
public:
    explicit WebView(const aip::Rect& frame);
    // The other's frame and inset with an empty text; no page, address or history, and no browser until created.
    WebView(const WebView& other);
    // Lets go of the browser first, so the common destruction leaves its window in place.
    ~WebView() override;

    Widget* clone() const override;
    // Without a browser: null, also once its window is gone.
    CWnd* nativeControl() const override;
    // Removal from `window`: the page is blanked ("about:blank"), the browser window hidden and then let go of; it
    // stays on the view, which still deletes it.
    void detach(Window* window) override;
    // Nothing when the window has no view; otherwise the browser in the widget's frame, put into silent mode (pages
    // show no dialog boxes), then the common set-up.
    void create(Window* window) override;

    // Each does nothing without a browser; the queries then answer false or an empty text.
    virtual void navigate(const std::string& address);
    virtual std::string currentURL();
    virtual void stop();
    virtual void reload();
    // Whether the browser moved: false without history in that direction.
    virtual bool goBack();
    virtual bool goForward();
    virtual bool isBusy();

private:
    // The browser while its window lives; one whose window was destroyed with its view is let go of.
    CHtmlView* browser();
    void letGoOfBrowser();

    CHtmlView* browser_ = nullptr;
    HWND browserWindow_ = nullptr;
};

} // namespace vkc::pui
