// A browser placed on a window's view and driven by its owner: navigation, the current address, history, stop,
// reload, the busy state, and calls of the page's script functions. No event of the page reaches the widget. The
// browser object deletes itself when its window is destroyed: the widget destroys the window when it is removed or
// deleted (a view has at most one browser), and lets go of a browser whose window went with its parent view.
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
    // Destroys the browser's window first, so the common destruction finds no control of its own to delete.
    ~WebView() override;

    Widget* clone() const override;
    // Without a browser: null, also once its window is gone.
    CWnd* nativeControl() const override;
    // Removal from `window`: the browser goes with its window, so putting the view back makes the only one.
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
    // result as text, or `lastError` answers true with the reason. Every call is answered: an unknown function, a
    // failed call, a name holding a NUL, a view outside a window and a page that has not finished loading are
    // errors. Texts cross whole both ways, NULs included. A call made inside a completion has its own outcome; the
    // enclosing call's comes back when it is done. `completion` is taken over and deleted when the call is done.
    virtual void callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                                core::Callback* completion);
    // Empty outside a completion callback.
    virtual std::string lastResult() const;
    // The error message goes to `message` ("" outside a failed call's completion callback).
    virtual bool lastError(std::string& message) const;

private:
    // The browser while its window lives; one whose window was destroyed with its view is let go of.
    CHtmlView* browser();
    void destroyBrowser();
    void letGoOfBrowser();

    struct Outcome {
        bool error = false;
        std::string message;
        std::string result;
    };
    Outcome runScript(const std::string& name, const std::vector<std::string>& arguments);
    void complete(core::Callback& completion, Outcome outcome);

    CHtmlView* browser_ = nullptr;
    HWND browserWindow_ = nullptr;
    // The outcome of the call whose completion runs now; empty outside completions.
    Outcome outcome_;
    // Lowered by the destructor: a completion may destroy its view.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vkc::pui
