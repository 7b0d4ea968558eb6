/*
 * Tracks whether the view's latest navigation has completed.
 */
#include "vkcpui__WinMfcHtmlSvgHelper.h"

namespace vkc::pui {

void __WinMfcHtmlSvgHelper::OnDocumentComplete(LPCWSTR url) {
    CHtmlView::OnDocumentComplete(url);
    ready = true;
}

void __WinMfcHtmlSvgHelper::navigate(LPCWSTR url, DWORD flags, LPCWSTR targetFrameName, LPCWSTR headers,
                                     LPVOID postData, DWORD postDataLength) {
    // Cleared before navigating, so that a completion arriving during the call is not overwritten.
    ready = false;
    Navigate2(url, flags, targetFrameName, headers, postData, postDataLength);
}

} // namespace vkc::pui
