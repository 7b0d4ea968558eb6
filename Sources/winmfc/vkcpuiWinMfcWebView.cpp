/*
 * Keeps the owner pointer and hands a finished load to CHtmlView's own handling alone.
 */
#include "vkcpuiWinMfcWebView.h"

namespace vkc::pui {

WinMfcWebView::WinMfcWebView(WebView* owner) : owner_(owner) {}

WinMfcWebView::~WinMfcWebView() = default;

void WinMfcWebView::OnDocumentComplete(LPCTSTR url) {
    CHtmlView::OnDocumentComplete(url);
}

} // namespace vkc::pui
