// The control of a stepper: an up and a down button in one small window, painted through an off-screen bitmap in
// the host's interface colours with antialiased arrows, in the hot colours while the pointer is over it, the half
// held down in the pressed colours, and a focus rectangle while it has the focus. Presses and the arrow and page
// keys go to the owner, which steps once per press.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

namespace vkc::pui {

class Stepper;

class WinMfcStepper : public __WinMfcRoutedControl<CWnd> {
public:
    // `owner` (not owned; null allowed: then only default processing) creates the window and deletes this object.
    explicit WinMfcStepper(Stepper* owner);
    ~WinMfcStepper() override;

    Stepper* owner() const { return owner_; }

protected:
    // A left press takes the keyboard focus.
    void afterDefaultProcessing(Routed which) override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    // Up and Page Up step up, Down and Page Down down; a key held down steps once.
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    // The arrow keys are the stepper's, not the dialog's.
    UINT OnGetDlgCode();

    DECLARE_MESSAGE_MAP()

private:
    Stepper* owner_;
};

} // namespace vkc::pui
