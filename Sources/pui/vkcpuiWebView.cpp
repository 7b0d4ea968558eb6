#include "vkcpuiWebView.h"

#include "afxhtml.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_TABSTOP.
constexpr DWORD kWebViewStyle = 0x50010000;
// The script engine resolves names in the system's default locale (LOCALE_SYSTEM_DEFAULT).
constexpr LCID kNameLocale = 0x800;

const char* const kNotFoundMessage = "The JavaScript function could not be found.";
const char* const kCallFailedMessage = "An unknown error occurred in calling the function.";
const char* const kNoBrowserMessage = "The web view is not in a window.";
const char* const kNotLoadedMessage = "The page has not finished loading.";
const char* const kNulNameMessage = "The function name holds a NUL character.";

// One reference of an interface, given back on every path.
struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T> using ComRef = std::unique_ptr<T, Releaser>;

struct BstrFree {
    void operator()(OLECHAR* text) const { SysFreeString(text); }
};
using BstrRef = std::unique_ptr<OLECHAR, BstrFree>;

// Whole texts both ways: a string and a BSTR both carry their length, so a NUL inside crosses like any character.
BstrRef makeBstr(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > static_cast<size_t>(INT32_MAX))
        return BstrRef(SysAllocStringLen(nullptr, 0));
    const int bytes = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    BstrRef text(SysAllocStringLen(nullptr, static_cast<UINT>(units > 0 ? units : 0)));
    if (text && units > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, text.get(), units);
    return text;
}

std::string utf8Of(const BSTR text) {
    const UINT units = SysStringLen(text);
    if (units == 0 || units > static_cast<UINT>(INT32_MAX))
        return {};
    const int length = static_cast<int>(units);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// A variant cleared when it goes.
struct OwnedVariant {
    VARIANT value;
    OwnedVariant() { VariantInit(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    ~OwnedVariant() { VariantClear(&value); }
};

// The text of a script result; types without one give "".
std::string resultText(const VARIANT& value) {
    switch (value.vt) {
    case VT_I2:
        return plat::int64ToString(value.iVal);
    case VT_I4:
        return plat::int64ToString(value.lVal);
    case VT_INT:
        return plat::int64ToString(value.intVal);
    case VT_UI2:
        return plat::uint64ToString(value.uiVal);
    case VT_UI4:
        return plat::uint64ToString(value.ulVal);
    case VT_UINT:
        return plat::uint64ToString(value.uintVal);
    case VT_I8:
        return plat::int64ToString(value.llVal);
    case VT_UI8:
        return plat::uint64ToString(value.ullVal);
    case VT_R4:
        return plat::floatToString(value.fltVal);
    case VT_R8:
        return plat::doubleToString(value.dblVal);
    case VT_BSTR:
        return utf8Of(value.bstrVal);
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE ? "true" : "false";
    default:
        return {};
    }
}

// The page's script object through its document; null when any step is missing or fails.
ComRef<IDispatch> scriptOf(CHtmlView& view) {
    ComRef<IDispatch> document(view.GetHtmlDocument());
    if (!document)
        return nullptr;
    IHTMLDocument2* html = nullptr;
    if (FAILED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))) || !html)
        return nullptr;
    ComRef<IHTMLDocument2> htmlRef(html);
    IDispatch* script = nullptr;
    if (FAILED(html->get_Script(&script)))
        return nullptr;
    return ComRef<IDispatch>(script);
}

} // namespace

WebView::WebView(const aip::Rect& frame) : Widget(kWebViewWidget, frame, "") {}

WebView::WebView(const WebView& other) : Widget(other, std::string()) {}

WebView::~WebView() {
    *alive_ = false;
    destroyBrowser();
}

Widget* WebView::clone() const {
    return new WebView(*this);
}

CWnd* WebView::nativeControl() const {
    return browserWindow_ && IsWindow(browserWindow_) ? Widget::nativeControl() : nullptr;
}

void WebView::detach(Window* window) {
    Widget::detach(window);
    if (window)
        destroyBrowser();
}

void WebView::create(Window* window) {
    // An earlier browser stays while there is nowhere to place a new one.
    if (!window || !window->nativeView() || !__nativeControls())
        return;
    destroyBrowser();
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
    // The address would be cut at its NUL and load another page than the one asked for: it loads none.
    if (address.find('\0') != std::string::npos) {
        OutputDebugStringA("The web view loads no address holding a NUL character.");
        return;
    }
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

void WebView::callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                             core::Callback* completion) {
    std::unique_ptr<core::Callback> owned(completion);
    Outcome outcome = runScript(name, arguments);
    if (owned)
        complete(*owned, std::move(outcome));
}

WebView::Outcome WebView::runScript(const std::string& name, const std::vector<std::string>& arguments) {
    // The look-up takes a name that ends at its first NUL: the call would reach another function.
    if (name.find('\0') != std::string::npos)
        return {true, kNulNameMessage, ""};
    CHtmlView* view = browser();
    if (!view)
        return {true, kNoBrowserMessage, ""};
    // A page being loaded would run the call in the document it is leaving.
    if (view->GetBusy())
        return {true, kNotLoadedMessage, ""};
    const ComRef<IDispatch> script = scriptOf(*view);
    if (!script)
        return {true, kNotLoadedMessage, ""};

    // "foo()" and "foo" name the same function.
    BstrRef bareName = makeBstr(plat::replaceAll(name, "()", ""));
    LPOLESTR names[] = {bareName.get()};
    DISPID id = 0;
    const HRESULT found = script->GetIDsOfNames(IID_NULL, names, 1, kNameLocale, &id);
    if (FAILED(found) || id == 0)
        return {true, kNotFoundMessage, ""};

    // Invoke takes the arguments last first.
    std::vector<VARIANT> laid(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        VARIANT& slot = laid[arguments.size() - 1 - i];
        VariantInit(&slot);
        slot.vt = VT_BSTR;
        slot.bstrVal = makeBstr(arguments[i]).release();
    }
    DISPPARAMS params{laid.empty() ? nullptr : laid.data(), nullptr, static_cast<UINT>(laid.size()), 0};
    OwnedVariant answer;
    EXCEPINFO exception{};
    UINT argumentError = static_cast<UINT>(-1);
    const HRESULT called =
        script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &answer.value, &exception, &argumentError);
    for (VARIANT& argument : laid)
        VariantClear(&argument);
    // Nothing of the exception record is read, but what the engine put there is ours to free.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);

    if (FAILED(called))
        return {true, kCallFailedMessage, ""};
    return {false, "", resultText(answer.value)};
}

std::string WebView::lastResult() const {
    return outcome_.result;
}

bool WebView::lastError(std::string& message) const {
    message = outcome_.message;
    return outcome_.error;
}

void WebView::complete(core::Callback& completion, Outcome outcome) {
    // The view answers for this call only while its completion runs: a call made inside it has an outcome of its
    // own, and afterwards the enclosing call's comes back, also when the completion throws. A completion may
    // destroy the view.
    struct Scope {
        WebView& view;
        const std::shared_ptr<bool> alive;
        Outcome enclosing;
        ~Scope() {
            if (*alive)
                view.outcome_ = std::move(enclosing);
        }
    } scope{*this, alive_, std::exchange(outcome_, std::move(outcome))};
    completion.execute();
}

CHtmlView* WebView::browser() {
    // A destroyed browser window has deleted its view, and window handles are never reused.
    if (browser_ && !IsWindow(browserWindow_))
        letGoOfBrowser();
    return browser_;
}

void WebView::destroyBrowser() {
    // The browser object deletes itself with its window.
    if (browser())
        DestroyWindow(browserWindow_);
    letGoOfBrowser();
}

void WebView::letGoOfBrowser() {
    if (browser_)
        forgetNativeControl();
    browser_ = nullptr;
    browserWindow_ = nullptr;
}

} // namespace vkc::pui
