// Task dialogs: a modal message with a title and buttons of the caller's labels. Headless, nothing is drawn: the
// stand-in's alert responder (win32sim.h) picks the button, from a test's script or else the default one, and keeps a
// record of every dialog it answered.
#pragma once

#include "win32_types.h"

#ifndef S_OK
#define S_OK static_cast<HRESULT>(0)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG static_cast<HRESULT>(0x80070057u)
#endif
#ifndef E_NOTIMPL
#define E_NOTIMPL static_cast<HRESULT>(0x80004001u)
#endif
#ifndef IDOK
#define IDOK 1
#endif

struct TASKDIALOG_BUTTON {
    int nButtonID;
    LPCWSTR pszButtonText;
};

// The members callers set, in their documented order; the stand-in's record ends after the default button.
struct TASKDIALOGCONFIG {
    UINT cbSize;
    HWND hwndParent;
    HINSTANCE hInstance;
    DWORD dwFlags;
    DWORD dwCommonButtons; // the stand-in offers none of the common buttons: any bit is refused
    LPCWSTR pszWindowTitle;
    HICON hMainIcon;
    LPCWSTR pszMainInstruction;
    LPCWSTR pszContent;
    UINT cButtons;
    const TASKDIALOG_BUTTON* pButtons;
    int nDefaultButton; // a button id; one no button has (or 0) makes the first button the default
};

extern "C" {
// Shows the dialog modally and writes the chosen button's id to *button (when given). Without buttons of its own the
// dialog has one OK button (IDOK). E_INVALIDARG for a missing or short record or a button without text, E_NOTIMPL for
// common buttons; nothing is shown then.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton, BOOL* verificationChecked);
}
