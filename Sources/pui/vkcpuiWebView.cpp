#include "vkcpuiWebView.h"

#include "afxhtml.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_TABSTOP.
constexpr DWORD kWebViewStyle = 0x50010000;

} // namespace

WebView::WebView(const aip::Rect& frame) : Widget(kWebViewWidget, frame, "") {}

WebView::WebView(const WebView& other) : Widget(kWebViewWidget, other.frameInWindow(nullptr), "") {
    setInset(other.inset());
}

WebView::~WebView() {
    letGoOfBrowser();
}

Widget* WebView::clone() const {
    return new WebView(*this);
}

CWnd* WebView::nativeControl() const {
    return browserWindow_ && IsWindow(browserWindow_) ? Widget::nativeControl() : nullptr;
}

void WebView::detach(Window* window) {
    Widget::detach(window);
    if (!window)
        return;
    if (browser()) {
        navigate("about:blank");
        ShowWindow(browserWindow_, SW_HIDE);
    }
    letGoOfBrowser();
}

void WebView::create(Window* window) {
    // An earlier browser stays while there is nowhere to place a new one.
    if (!window || !window->nativeView() || !__nativeControls())
        return;
    // Only one browser of this widget is ever in place: an earlier one goes with its window, which owns the view.
    if (browser())
        DestroyWindow(browserWindow_);
    letGoOfBrowser();
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        return controls.createWebView(this, kWebViewStyle, creationRect(window), &view, controlID());
    };
    CHtmlView* made = placeNativeControl<CHtmlView>(window, make);
    if (!made)
        return;
    browser_ = made;
    browserWindow_ = made->GetSafeHwnd();
    if (made->m_pBrowserApp)
        made->m_pBrowserApp->put_Silent(VARIANT_TRUE);
    Widget::create(window);
    setCreated(true);
}

void WebView::navigate(const std::string& address) {
    if (CHtmlView* view = browser())
        view->Navigate(plat::utf8ToWString(address).c_str(), 0, nullptr, nullptr, nullptr, 0);
}

std::string WebView::currentURL() {
    CHtmlView* view = browser();
    return view ? plat::cstringToUTF8(view->GetLocationURL()) : std::string();
}

void WebView::stop() {
    if (CHtmlView* view = browser(); view && view->m_pBrowserApp)
        view->m_pBrowserApp->Stop();
}

void WebView::reload() {
    if (CHtmlView* view = browser(); view && view->m_pBrowserApp)
        view->m_pBrowserApp->Refresh();
}

bool WebView::goBack() {
    CHtmlView* view = browser();
    return view && view->m_pBrowserApp && SUCCEEDED(view->m_pBrowserApp->GoBack());
}

bool WebView::goForward() {
    CHtmlView* view = browser();
    return view && view->m_pBrowserApp && SUCCEEDED(view->m_pBrowserApp->GoForward());
}

bool WebView::isBusy() {
    CHtmlView* view = browser();
    return view && view->GetBusy() != FALSE;
}

CHtmlView* WebView::browser() {
    // A destroyed browser window has deleted its view, and window handles are never reused.
    if (browser_ && !IsWindow(browserWindow_))
        letGoOfBrowser();
    return browser_;
}

void WebView::letGoOfBrowser() {
    if (browser_)
        forgetNativeControl();
    browser_ = nullptr;
    browserWindow_ = nullptr;
}

} // namespace vkc::pui
