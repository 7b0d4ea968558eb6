/*
 * Hands one Tab step to the owner's tab order, or lets Windows choose among the view's tab stops.
 */
#include "vkcpui__WinMfcTabStep.h"

#include "afxwin.h"
#include "vkcpuiTabOrder.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"

namespace vkc::pui {

void __tabFrom(Widget& owner, Window& window, HWND from, bool backwards) {
    if (TabOrder* order = owner.tabOrder()) {
        if (backwards)
            order->focusPrevious(&owner);
        else
            order->focusNext(&owner);
        // Having a tab order rules out the view's tab stops, whatever the order did with the step.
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

} // namespace vkc::pui
