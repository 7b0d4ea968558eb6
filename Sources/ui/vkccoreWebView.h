// The public web view: an embedded page that navigates, moves through its history, stops and reloads, and calls
// functions of the page's script. It shows no text and no tooltip.
#pragma once

#include "vkccoreCallback.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiWebView.h"

#include <string>
#include <vector>

namespace vkc::core {

class WebView : public __WidgetHandle<WebView, pui::WebView> {
public:
    WebView() = default;
    WebView(const WebView& other) = default;
    // A view in `frame` that loads nothing until it is in a window and told where to go.
    explicit WebView(const Rect& frame);
    ~WebView() override;

    using __WidgetHandle::operator=;

    // 180, also for an empty handle.
    WidgetType type() const override;
    // Always "": a web view has neither; the setters do nothing.
    std::string text() const override;
    void setText(const std::string& text) override;
    std::string tooltip() const override;
    void setTooltip(const std::string& tooltip) override;

    // UTF-8 addresses. Until the view is in a window nothing is loaded and the address is "". An address holding a NUL
    // loads nothing (said on the debugger output).
    virtual std::string currentURL() const;
    virtual void navigate(const std::string& address);
    virtual void stop();
    virtual void reload();
    // Whether the view moved: false without history in that direction.
    virtual bool goBack();
    virtual bool goForward();
    virtual bool isBusy() const;
    // Calls `name` of the page's script with `arguments` and runs a copy of `completion` once before returning;
    // only inside it do `lastResult` and `lastError` tell that call's outcome. Every call of a view is answered, with
    // an error when the page cannot run it (see pui::WebView); an empty handle runs nothing.
    virtual void callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                                const Callback& completion);
    virtual std::string lastResult() const;
    // `message` is untouched for an empty handle.
    virtual bool lastError(std::string& message) const;
};

} // namespace vkc::core
