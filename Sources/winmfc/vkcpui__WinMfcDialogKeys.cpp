#include "vkcpui__WinMfcDialogKeys.h"

#include "afxwin.h"
#include "vkcplatSystemInfo.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"

namespace vkc::pui {

namespace {

constexpr wchar_t kWindowProperty[] = L"VKC_PUI_WINDOW_ID";

// The native dialog of the modal dialog whose view carries `window`; null when there is none.
CDialog* modalDialogOf(Window& window) {
    if (window.type() != kModalDialogWindow)
        return nullptr;
    CWnd* view = window.nativeView();
    if (!view || !view->GetSafeHwnd())
        return nullptr;
    auto* dialog = static_cast<ModalDialog*>(GetPropW(view->GetSafeHwnd(), kWindowProperty));
    CDialog* native = dialog ? dialog->nativeDialog() : nullptr;
    return native && native->GetSafeHwnd() ? native : nullptr;
}

void tabFrom(Widget& owner, Window& window, HWND from, bool backwards) {
    if (TabOrder* order = owner.tabOrder()) {
        if (backwards)
            order->focusPrevious(&owner);
        else
            order->focusNext(&owner);
        return;
    }
    CWnd* view = window.nativeView();
    const HWND viewWindow = view ? view->GetSafeHwnd() : nullptr;
    if (!viewWindow)
        return;
    if (const HWND next = GetNextDlgTabItem(viewWindow, from, backwards ? TRUE : FALSE))
        ::SetFocus(next);
    else
        SetForegroundWindow(viewWindow);
}

} // namespace

bool __escapeClosesPopup(const Widget* owner, WPARAM key) {
    return key == VK_ESCAPE && owner && closeBorderlessPanelOf(owner->window());
}

bool __isPopupEscapeChar(const Widget* owner, WPARAM character) {
    constexpr WPARAM kEscapeChar = 0x1B;
    const Window* window = owner ? owner->window() : nullptr;
    return character == kEscapeChar && window && window->type() == kBorderlessPanelWindow;
}

bool __dialogKeyDown(Widget& owner, HWND from, WPARAM key) {
    Window* window = owner.window();
    if (!window)
        return false;
    if (__escapeClosesPopup(&owner, key))
        return true;
    if (key == VK_RETURN || key == VK_ESCAPE) {
        CDialog* dialog = modalDialogOf(*window);
        if (!dialog)
            return false;
        // The dialog, and this control with it, may be gone when this returns; nothing is touched afterwards.
        if (key == VK_RETURN)
            dialog->OnOK();
        else
            dialog->OnCancel();
        return true;
    }
    if (key != VK_TAB)
        return false;
    tabFrom(owner, *window, from, (plat::modifierKeys() & plat::kModifierShift) != 0);
    return true;
}

} // namespace vkc::pui
