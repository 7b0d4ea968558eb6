// The control of a check box: its mark for the state (off, on, mixed) and theme, and its caption. A left release
// toggles the state before the click fires; the state setter repaints.
#pragma once

#include "vkcpui__WinMfcRoutedButton.h"

namespace vkc::pui {

class Checkbox;

class WinMfcCheckbox : public __WinMfcRoutedButton {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcCheckbox(Checkbox* owner);
    ~WinMfcCheckbox() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // Tells the dialog manager and any reader that it is a check box (DLGC_BUTTON alone), and its state
    // (BM_GETCHECK), as the platform's check box does.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    Checkbox* owner() const { return owner_; }

protected:
    // Off and mixed become on, on becomes off.
    void changeStateOnLeftRelease() override;

    DECLARE_MESSAGE_MAP()

private:
    Checkbox* owner_;
};

} // namespace vkc::pui
