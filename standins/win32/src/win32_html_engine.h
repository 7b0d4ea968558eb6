// The headless browser engine behind one HTML view: an address, a busy flag, the current document and the browser
// object. It fetches nothing: navigating records the address and posts the completion to the view's window, whose
// arrival makes an empty document for the address. Documents draw only what drawHtmlPage understands.
#pragma once

#include "win32_com.h"
#include "win32_gdi.h"

#include <string>

namespace win32impl {

class HtmlDocument;
class HtmlBrowser;

class HtmlEngine {
public:
    HtmlEngine();
    ~HtmlEngine();
    HtmlEngine(const HtmlEngine&) = delete;
    HtmlEngine& operator=(const HtmlEngine&) = delete;

    // The registered message that carries a completion to the window given to navigate; wParam names the navigation.
    static UINT completionMessage();

    // Starts a navigation: the address is `url` from now on and the engine busy until the completion arrives.
    void navigate(HWND notify, const std::wstring& url);
    // A completion message arrived: true when it finishes the current navigation (a stale one or one arriving while
    // completions are switched off leaves the engine busy).
    bool complete(WPARAM navigation);

    const std::wstring& location() const { return location_; }
    bool busy() const { return busy_; }
    // The current document, referenced for the caller; null before the first navigation completed.
    IDispatch* document() const;
    // The browser object, referenced for the caller.
    IWebBrowser2* browser() const;
    bool silent() const { return silent_; }
    void setSilent(bool silent) { silent_ = silent; }

private:
    std::wstring location_;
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
