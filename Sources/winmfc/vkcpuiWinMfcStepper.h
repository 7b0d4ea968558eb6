// The control of a stepper: an up and a down button in one small window, painted through an off-screen bitmap in
// the host's interface colours with antialiased arrows, lighter while the pointer is over it. Presses go to the
// owner, which steps once per press.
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
    void OnKillFocus(CWnd* newWnd);

    DECLARE_MESSAGE_MAP()

private:
    Stepper* owner_;
};

} // namespace vkc::pui
