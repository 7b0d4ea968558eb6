#include "vkcpui__WinMfcComboBoxField.h"

#include "vkcpuiComboBox.h"
#include "vkcpui__WinMfcDialogKeys.h"
#include "vkcpui__WinMfcEntryRows.h"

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
        // Up and Down choose rows, passing over those that cannot be chosen; Home and End stay caret keys.
        if (owner_ && __chooseRowByKey(::GetParent(m_hWnd), owner_, static_cast<UINT>(wParam), false))
            return 0;
        break;
    case WM_CHAR:
        // No beep and no character for the keys that act on the dialog.
        if (wParam == L'\t' || wParam == L'\r' || wParam == 0x1B)
            return 0;
        if (!typed_.complete(static_cast<wchar_t>(wParam)))
            return 0;
        return typed_.insert([this, lParam](wchar_t unit) { return CEdit::WindowProc(WM_CHAR, unit, lParam); });
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

} // namespace vkc::pui
