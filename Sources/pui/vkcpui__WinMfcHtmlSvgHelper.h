// The hidden HTML view the SVG rasteriser draws with. It tells when its document has completed, so the first
// rendering can wait for the blank page before it writes into it.
#pragma once

#include <afxhtml.h>

namespace vkc::pui {

class __WinMfcHtmlSvgHelper : public CHtmlView {
public:
    __WinMfcHtmlSvgHelper() = default;
    ~__WinMfcHtmlSvgHelper() override = default;

    void OnDocumentComplete(LPCWSTR url) override;
    // Not ready until the document navigated to completes.
    virtual void navigate(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrameName = nullptr, LPCWSTR headers = nullptr,
                          LPVOID postData = nullptr, DWORD postDataLength = 0);

    bool ready = false;
};

} // namespace vkc::pui
