#include "vkcpui__WinMfcComboBoxField.h"

#include "vkcpuiComboBox.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcTabStep.h"

namespace vkc::pui {

namespace {

// Claimed so that the dialog manager leaves Enter, Escape and Tab to the field.
constexpr LRESULT kFieldDialogCode = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;

constexpr wchar_t kWindowProperty[] = L"VKC_PUI_WINDOW_ID";

// The native dialog of the modal dialog whose view carries `window`; null when there is none.
CDialog* modalDialogOf(Window* window) {
    CWnd* view = window ? window->nativeView() : nullptr;
    if (!view || !view->GetSafeHwnd())
        return nullptr;
    auto* dialog = static_cast<ModalDialog*>(GetPropW(view->GetSafeHwnd(), kWindowProperty));
    CDialog* native = dialog ? dialog->nativeDialog() : nullptr;
    return native && native->GetSafeHwnd() ? native : nullptr;
}

} // namespace

__WinMfcComboBoxField::__WinMfcComboBoxField(ComboBox* owner) : owner_(owner) {}

__WinMfcComboBoxField::~__WinMfcComboBoxField() = default;

LRESULT __WinMfcComboBoxField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return kFieldDialogCode;
    case WM_KEYDOWN:
        if ((wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) && keyDown(wParam))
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

bool __WinMfcComboBoxField::keyDown(WPARAM key) {
    Window* window = owner_ ? owner_->window() : nullptr;
    if (!window)
        return false;
    if (key == VK_RETURN || key == VK_ESCAPE) {
        if (window->type() != kModalDialogWindow)
            return false;
        if (CDialog* dialog = modalDialogOf(window)) {
            // The dialog may be gone when this returns; nothing here is touched afterwards.
            if (key == VK_RETURN)
                dialog->OnOK();
            else
                dialog->OnCancel();
        }
        return true;
    }
    const bool backwards = GetAsyncKeyState(VK_SHIFT) != 0;
    __tabFrom(*owner_, *window, m_hWnd, backwards);
    return true;
}

} // namespace vkc::pui
