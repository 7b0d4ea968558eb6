/*
 * Passes web view calls from a public handle to the interface layer's view. Each forwarding method
 * asks __platform() for the view and, when that is null, does nothing or answers an empty string
 * or false. Text and tooltip are cut off here instead of being forwarded.
 */
#include "vkccoreWebView.h"

#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

WebView::WebView(const Rect& frame) : __WidgetHandle(__makeWidget, rectImpl(frame)) {}

WebView::~WebView() = default;

// A constant, so unlike Widget::type() it needs neither the globals nor a widget.
WidgetType WebView::type() const {
    return kWebViewWidgetType;
}

std::string WebView::text() const {
    return {};
}

// The empty body keeps the call from reaching Widget::setText(), which would pass the text on to
// the platform widget.
void WebView::setText(const std::string&) {}

std::string WebView::tooltip() const {
    return {};
}

void WebView::setTooltip(const std::string&) {}

std::string WebView::currentURL() const {
    pui::WebView* view = __platform();
    return view ? view->currentURL() : std::string();
}

void WebView::navigate(const std::string& address) {
    if (pui::WebView* view = __platform())
        view->navigate(address);
}

void WebView::stop() {
    if (pui::WebView* view = __platform())
        view->stop();
}

void WebView::reload() {
    if (pui::WebView* view = __platform())
        view->reload();
}

bool WebView::goBack() {
    pui::WebView* view = __platform();
    return view && view->goBack();
}

bool WebView::goForward() {
    pui::WebView* view = __platform();
    return view && view->goForward();
}

bool WebView::isBusy() const {
    pui::WebView* view = __platform();
    return view && view->isBusy();
}

void WebView::callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                             const Callback& completion) {
    // The copy is made only once a view is there to receive it, so an empty handle leaves no stray
    // callback behind.
    if (pui::WebView* view = __platform())
        view->callJavaScript(name, arguments, cloneCallback(completion));
}

std::string WebView::lastResult() const {
    const pui::WebView* view = __platform();
    return view ? view->lastResult() : std::string();
}

bool WebView::lastError(std::string& message) const {
    const pui::WebView* view = __platform();
    return view && view->lastError(message);
}

} // namespace vkc::core
