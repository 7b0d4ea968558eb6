#include "vkcpui__WinMfcComboBoxField.h"

#include "vkcpuiComboBox.h"
#include "vkcpui__WinMfcDialogKeys.h"

namespace vkc::pui {

__WinMfcComboBoxField::__WinMfcComboBoxField(ComboBox* owner) : owner_(owner) {}

__WinMfcComboBoxField::~__WinMfcComboBoxField() = default;

LRESULT __WinMfcComboBoxField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return __kDialogKeysCode;
    case WM_KEYDOWN:
        if (owner_ && __dialogKeyDown(*owner_, m_hWnd, wParam))
            return 0;
        break;
    case WM_CHAR:
        // No beep and no character for the keys that act on the dialog.
        if (wParam == L'\t' || wParam == L'\r' || wParam == 0x1B)
            return 0;
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

} // namespace vkc::pui
