// A browser placed on a window's view and driven by its owner: navigation, the current address, history, stop,
// reload, the busy state, and calls of the page's script functions. No event of the page reaches the widget. The
// browser window belongs to its parent view, which deletes it: the widget never destroys or deletes it, it only lets go
// of it.
#pragma once

#include "vkccoreCallback.h"
#include "vkcpuiWidget.h"

#include <memory>
#include <string>
#include <vector>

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

    // Calls the page's script function `name` (every "()" in it removed) with `arguments` as its string parameters,
    // synchronously, then runs `completion` once on this thread: while it runs, `lastResult` holds the function's
    // result as text, or `lastError` answers true with the reason when the function is unknown or its call failed.
    // Without a browser, or a page whose document offers no script, nothing runs. `completion` is taken over and
    // deleted when the call is done, whether it ran or not.
    virtual void callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                                core::Callback* completion);
    // Empty outside a completion callback.
    virtual std::string lastResult() const;
    // The error message goes to `message` ("" outside a failed call's completion callback).
    virtual bool lastError(std::string& message) const;

private:
    // The browser while its window lives; one whose window was destroyed with its view is let go of.
    CHtmlView* browser();
    void letGoOfBrowser();

    // Runs the completion with the outcome set, then clears what only the callback may read (unless the callback
    // destroyed the view).
    void complete(core::Callback& completion, bool error, const std::string& message, const std::string& result);

    CHtmlView* browser_ = nullptr;
    HWND browserWindow_ = nullptr;
    bool error_ = false;
    std::string errorMessage_;
    std::string result_;
    // Lowered by the destructor: a completion may destroy its view.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vkc::pui
