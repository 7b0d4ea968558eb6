// The headless browser engine behind one HTML view: an address with its back and forward history, a busy flag, the
// current document and the browser object. It fetches nothing: each load posts the completion to the view's window,
// whose arrival makes an empty document for the address. Documents draw only what drawHtmlPage understands. Every
// call is logged with the view's window (win32sim_html.h).
#pragma once

#include "exdisp.h"
#include "win32_gdi.h"

#include <string>
#include <vector>

namespace win32impl {

class HtmlDocument;
class HtmlBrowser;

class HtmlEngine {
public:
    HtmlEngine();
    ~HtmlEngine();
    HtmlEngine(const HtmlEngine&) = delete;
    HtmlEngine& operator=(const HtmlEngine&) = delete;

    // The registered message that carries a completion to the view's window; wParam names the load.
    static UINT completionMessage();

    // The view's window: completions go there and the log names it.
    void setWindow(HWND window);
    HWND window() const { return window_; }

    // Starts a navigation: the address is `url` from now on, the one before it joins the back history, the forward
    // history is cleared, and the engine is busy until the completion arrives.
    void navigate(const std::wstring& url);
    // A completion message arrived: true when it finishes the current load (a stale one or one arriving while
    // completions are switched off leaves the engine busy).
    bool complete(WPARAM navigation);
    // The browser's calls; see IWebBrowser2.
    HRESULT goBack();
    HRESULT goForward();
    HRESULT refresh();
    HRESULT stop();
    // Forces the busy flag for tests; clearing it drops a pending completion.
    void setBusy(bool busy);

    const std::wstring& location() const { return location_; }
    bool busy() const { return busy_; }
    size_t backCount() const { return back_.size(); }
    size_t forwardCount() const { return forward_.size(); }
    // The current document, referenced for the caller; null before the first navigation completed.
    IDispatch* document() const;
    // The browser object, held by the engine for its lifetime (no reference is taken for the caller).
    IWebBrowser2* browser() const;
    bool silent() const { return silent_; }
    void setSilent(bool silent);

    // The engine of a view's window; null for any other window.
    static HtmlEngine* ofWindow(HWND window);

private:
    // Posts the completion of a new load of the current address.
    void load();
    void log(const char* call, const std::wstring& detail, HRESULT result) const;

    HWND window_ = nullptr;
    std::wstring location_;
    bool hasPage_ = false;              // an address was navigated to (location_ may be empty text)
    std::vector<std::wstring> back_;    // most recent last
    std::vector<std::wstring> forward_; // most recent last
    bool busy_ = false;
    bool silent_ = false;
    WPARAM navigation_ = 0;
    HtmlDocument* document_ = nullptr; // one reference held
    HtmlBrowser* browser_ = nullptr;   // one reference held
};

// Draws an HTML body of the one page form the stand-in renders (a page background colour, then an inline SVG in a
// sized box at the page's top left) into `bounds` of the DC. False, drawing nothing, for any other body.
bool drawHtmlPage(const std::wstring& body, HDC hdc, const RECT& bounds);

} // namespace win32impl
