/*
 * Runs a modal loop on the dialog's window, with a set-up step before it and a matching clean-up
 * after it. OnOK and OnCancel run inside that loop and reach the base class, which ends it, only
 * when the owner agrees. Owner callbacks may delete this object, so the code checks that it still
 * exists before using a member again.
 */
#include "vkcpuiWinMfcModalDialog.h"

#include "vkcplatStringUtils.h"
#include "vkcpuiModalDialog.h"
#include "vkcpuiTextField.h"
#include "vkcpuiWidget.h"
#include "vkcpui__WinMfcDialogKeys.h"
#include "vkcpui__WinMfcLifeToken.h"
#include "vkcpui__WinMfcModalRun.h"

namespace vkc::pui {

namespace {

constexpr UINT kDialogTemplate = 20;

} // namespace

BEGIN_MESSAGE_MAP(WinMfcModalDialog, CDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

WinMfcModalDialog::WinMfcModalDialog(ModalDialog* owner, CWnd* parent)
    : CDialog(kDialogTemplate, parent), owner_(owner) {}

WinMfcModalDialog::~WinMfcModalDialog() = default;

INT_PTR WinMfcModalDialog::DoModal() {
    const HWND ownerWindow = PreModal();
    __WinMfcModalRun run(*this, ownerWindow);
    selectFirstTextField();
    run.loop();
    run.restoreWindows();
    // The result sits in the local run object, so it can be returned even when the dialog is gone;
    // PostModal would need the dialog itself.
    if (!run.dialogAlive())
        return run.result();
    PostModal();
    run.restoreFlags();
    return run.result();
}

HWND WinMfcModalDialog::PreModal() {
    return __winMfcPreModal(*this);
}

void WinMfcModalDialog::PostModal() {
    __winMfcPostModal(*this);
}

void WinMfcModalDialog::selectFirstTextField() {
    if (!owner_ || !owner_->widgets())
        return;
    for (Widget* widget : *owner_->widgets()) {
        if (!widget || widget->type() != kTextFieldWidget || !widget->isEnabled())
            continue;
        if (auto* field = dynamic_cast<TextField*>(widget)) {
            // Selection positions count UTF-16 units, as the edit control does.
            const auto length = static_cast<int>(plat::utf8ToWString(field->text()).size());
            // For the text "né", three bytes in UTF-8, length is 2.
            field->setSelection(0, length);
        }
        return;
    }
}

void WinMfcModalDialog::OnOK() {
    if (owner_) {
        // Taken before the call, since a deleted object could not be asked afterwards.
        const __LifeToken token = GetLifeToken();
        const bool ends = owner_->pressDefault();
        // The button's callback may have deleted the dialog with its window.
        if (!__alive(token) || !ends)
            return;
    }
    CDialog::OnOK();
}

void WinMfcModalDialog::OnCancel() {
    if (owner_) {
        const __LifeToken token = GetLifeToken();
        const bool ends = owner_->pressCancel();
        if (!__alive(token) || !ends)
            return;
    }
    CDialog::OnCancel();
}

BOOL WinMfcModalDialog::PreTranslateMessage(MSG* msg) {
    // TRUE marks the message as handled, so it is not dispatched to the focused control as well.
    if (__dialogTabKey(m_hWnd, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

} // namespace vkc::pui
