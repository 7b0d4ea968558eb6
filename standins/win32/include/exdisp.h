// The browser object of the HTML view. The stand-in's browser is headless: it keeps a history of addresses and
// loads each as an empty document (see afxhtml.h).
#pragma once

#include "win32_com.h"

inline constexpr IID IID_IWebBrowser2{0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

// Every method answers E_UNEXPECTED once the view that owned the browser is gone.
struct IWebBrowser2 : IDispatch {
    // Loads the previous (next) address of the history, busy until its completion arrives; E_FAIL, nothing done,
    // when there is none.
    virtual HRESULT GoBack() = 0;
    virtual HRESULT GoForward() = 0;
    // Loads the current address again, busy until its completion arrives; E_FAIL before the first navigation.
    virtual HRESULT Refresh() = 0;
    // Ends a pending load: the view is no longer busy and its completion never arrives; the address and the
    // document stay as they are.
    virtual HRESULT Stop() = 0;
    // Silent mode: pages raise no dialog boxes.
    virtual HRESULT put_Silent(VARIANT_BOOL silent) = 0;
    virtual HRESULT get_Silent(VARIANT_BOOL* silent) = 0;
    virtual HRESULT get_Busy(VARIANT_BOOL* busy) = 0;
    virtual HRESULT get_LocationURL(BSTR* url) = 0;

protected:
    ~IWebBrowser2() = default;
};
