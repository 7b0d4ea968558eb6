#include "vkcpui__WinMfcDialogKeys.h"

#include "afxwin.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpuiWindows.h"

#include <algorithm>
#include <string>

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

bool isInside(HWND inner, HWND outer) {
    for (HWND h = inner; h != nullptr; h = GetParent(h))
        if (h == outer)
            return true;
    return false;
}

// Whether some of `control` shows: its rectangle, clipped by each parent's client area up to `container`, keeps an
// area. A control placed outside its view or without a size is out of the user's sight.
bool inSight(HWND control, HWND container) {
    RECT seen{};
    if (!GetWindowRect(control, &seen))
        return false;
    for (HWND parent = GetParent(control); parent != nullptr; parent = GetParent(parent)) {
        RECT area{};
        GetClientRect(parent, &area);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&area), 2);
        seen = RECT{std::max(seen.left, area.left), std::max(seen.top, area.top), std::min(seen.right, area.right),
                    std::min(seen.bottom, area.bottom)};
        if (parent == container)
            break;
    }
    return seen.right > seen.left && seen.bottom > seen.top;
}

// Whether `control` is an edit: one that says it keeps a selection, or an edit control that does not say so because
// it answers the dialog code itself (the framework's text field and combo box field).
bool isEdit(HWND control) {
    if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
        return true;
    wchar_t name[8] = {};
    return GetClassNameW(control, name, 8) == 4 && std::wstring(name, 4) == L"EDIT";
}

// The focus moved to `next` by a Tab: an edit is entered with its whole text selected, as the dialog manager does,
// so that what the user types replaces it wherever the caret stood before.
void focusByTab(HWND next) {
    ::SetFocus(next);
    if (IsWindow(next) && isEdit(next))
        SendMessageW(next, EM_SETSEL, 0, -1);
}

void tabFrom(Widget& owner, Window& window, HWND from, bool backwards) {
    if (__tabAlongOrder(&owner, backwards))
        return;
    CWnd* view = window.nativeView();
    const HWND viewWindow = view ? view->GetSafeHwnd() : nullptr;
    if (!viewWindow)
        return;
    if (const HWND next = __nextTabStop(viewWindow, from, backwards))
        focusByTab(next);
    else
        SetForegroundWindow(viewWindow);
}

} // namespace

bool __tabAlongOrder(Widget* owner, bool backwards) {
    TabOrder* order = owner ? owner->tabOrder() : nullptr;
    if (!order)
        return false;
    if (backwards)
        order->focusPrevious(owner);
    else
        order->focusNext(owner);
    return true;
}

HWND __nextTabStop(HWND container, HWND from, bool backwards) {
    HWND first = nullptr;
    for (HWND at = from;;) {
        const HWND next = GetNextDlgTabItem(container, at, backwards ? TRUE : FALSE);
        if (next == nullptr || next == first)
            return nullptr;
        if (inSight(next, container))
            return next;
        if (first == nullptr)
            first = next;
        at = next;
    }
}

bool __dialogTabKey(HWND dialog, MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB || !IsWindow(dialog) ||
        !isInside(msg->hwnd, dialog))
        return false;
    const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if ((code & (DLGC_WANTALLKEYS | DLGC_WANTTAB)) != 0)
        return false;
    if (const HWND next = __nextTabStop(dialog, msg->hwnd, GetKeyState(VK_SHIFT) < 0))
        focusByTab(next);
    return true;
}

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
    // Shift as it stood when the Tab was pressed, not as it is now: a user may let go of it before the key is handled.
    tabFrom(owner, *window, from, GetKeyState(VK_SHIFT) < 0);
    return true;
}

} // namespace vkc::pui
