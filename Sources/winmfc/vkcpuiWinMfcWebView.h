// The browser window of a web view: an HTML view on a window's view, driven entirely by its owner. Loads end without
// an event, and the object deletes itself when its window is destroyed, so it may outlive its owner, which it
// never touches.
#pragma once

#include "afxhtml.h"

namespace vkc::pui {

class WebView;

class WinMfcWebView : public CHtmlView {
public:
    // `owner` is kept for identification only; the view makes no call on it.
    explicit WinMfcWebView(WebView* owner);
    ~WinMfcWebView() override;

    // The base handling and nothing more: no event of the page reaches the owner.
    void OnDocumentComplete(LPCTSTR url) override;

    WebView* owner() const { return owner_; }

private:
    WebView* const owner_;
};

} // namespace vkc::pui
