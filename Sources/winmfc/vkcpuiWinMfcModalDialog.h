// The dialog window of a vkc::pui::ModalDialog. Its owner creates it once, hidden, from dialog template 20; each
// DoModal then runs the modal loop on that same window and hides it again, so the dialog can be shown any number of
// times. Enter and Escape go to the owner, which presses the button they stand for and says whether the loop ends
// here as well (see vkc::pui::ModalDialog::pressDefault and pressCancel).
#pragma once

#include "afxwin.h"

namespace vkc::pui {

class ModalDialog;

class WinMfcModalDialog : public CDialog {
public:
    // Template 20 with `parent` as the owner window; the owner's window builder creates the window.
    WinMfcModalDialog(ModalDialog* owner, CWnd* parent);
    WinMfcModalDialog(const WinMfcModalDialog&) = delete;
    WinMfcModalDialog& operator=(const WinMfcModalDialog&) = delete;
    ~WinMfcModalDialog() override;

    // The end code given to EndDialog, or -1 when an exception left the loop.
    INT_PTR DoModal() override;
    // Tab and Shift+Tab pass by controls out of sight; the rest is the dialog manager's.
    BOOL PreTranslateMessage(MSG* msg) override;

    ModalDialog* owner() const { return owner_; }

protected:
    void OnOK() override;
    void OnCancel() override;
    // The owner window of the run; see __winMfcPreModal and __winMfcPostModal.
    virtual HWND PreModal();
    virtual void PostModal();

    DECLARE_MESSAGE_MAP()

private:
    // Gives the first enabled text field of the owner the focus with its whole text selected.
    void selectFirstTextField();

    ModalDialog* owner_; // not owned; may be null
};

} // namespace vkc::pui
