/*
 * Brackets a dialog's modal loop: the owner is disabled before it and enabled after it, and the
 * dialog's flags are saved and put back. The window handles are copied into the run, so the owner
 * can be restored even when the dialog object died in the loop. Whatever touches the dialog after
 * the loop asks the life token first.
 */
#include "vkcpui__WinMfcModalRun.h"

namespace vkc::pui {

namespace {

// With these flags the zero position and size passed along are ignored, and hiding changes neither
// the activation nor the stacking order.
constexpr UINT kHideFlags = SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;

} // namespace

HWND __winMfcPreModal(CDialog& dialog) {
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(FALSE);
    const HWND parent = dialog.m_pParentWnd ? dialog.m_pParentWnd->GetSafeHwnd() : nullptr;
    return CWnd::GetSafeOwner_(parent, &dialog.m_hWndTop);
}

void __winMfcPostModal(CDialog& dialog) {
    if (dialog.m_hWndTop && IsWindow(dialog.m_hWndTop))
        EnableWindow(dialog.m_hWndTop, TRUE);
    dialog.m_hWndTop = nullptr;
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(TRUE);
}

__WinMfcModalRun::__WinMfcModalRun(CDialog& dialog, HWND owner)
    : dialog_(dialog), dialogWindow_(dialog.GetSafeHwnd()), owner_(owner), alive_(dialog.GetLifeToken()) {
    // A plug-in has no MFC main frame window (AfxGetMainWnd is null): the owner is the only window to disable.
    if (owner_ && owner_ != GetDesktopWindow() && IsWindowEnabled(owner_)) {
        EnableWindow(owner_, FALSE);
        // Remembered so that an owner found already disabled, for example by an outer modal run,
        // stays disabled afterwards.
        ownerDisabled_ = true;
    }
    // Copied before the loop, because ending a modal loop clears WF_CONTINUEMODAL.
    savedFlags_ = dialog_.m_nFlags;
}

void __WinMfcModalRun::loop() {
    try {
        if (dialog_.m_nFlags & WF_CONTINUEMODAL) {
            DWORD flags = MLF_SHOWONIDLE;
            if (dialog_.GetStyle() & DS_NOIDLEMSG)
                flags |= MLF_NOIDLEMSG;
            dialog_.RunModalLoop(flags);
        }
        if (dialogAlive() && dialog_.m_hWnd)
            dialog_.SetWindowPos(nullptr, 0, 0, 0, 0, kHideFlags);
    } catch (...) {
        if (!dialogAlive())
            return;
        dialog_.m_nModalResult = kModalRunFailed;
        // The loop is gone: a window left on screen over enabled owners would take input no loop ends.
        if (dialog_.m_hWnd)
            dialog_.SetWindowPos(nullptr, 0, 0, 0, 0, kHideFlags);
    }
}

void __WinMfcModalRun::restoreWindows() {
    if (ownerDisabled_ && IsWindow(owner_))
        EnableWindow(owner_, TRUE);
    // The activation moves only if the dialog still holds it, and after the owner was enabled.
    if (owner_ && dialogWindow_ && GetActiveWindow() == dialogWindow_)
        SetActiveWindow(owner_);
}

void __WinMfcModalRun::restoreFlags() {
    if (dialogAlive())
        dialog_.m_nFlags = savedFlags_;
}

int __WinMfcModalRun::result() const {
    return dialogAlive() ? static_cast<int>(dialog_.m_nModalResult) : kModalRunFailed;
}

} // namespace vkc::pui
