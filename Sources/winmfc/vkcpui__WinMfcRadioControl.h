// What the two radio button controls share: a left release turns the button on before its click fires, and the
// keys work as on a Windows radio button in a group. Space pressed and released on the button clicks it; an arrow
// key moves to the next (Down, Right) or previous (Up, Left) usable button of its group, wrapping round, gives it
// the focus, turns it on and fires its click, as an automatic radio button does when the arrows reach it.
#pragma once

#include "vkcpui__WinMfcRoutedButton.h"

namespace vkc::pui {

class RadioButton;

class __WinMfcRadioControl : public __WinMfcRoutedButton {
public:
    ~__WinMfcRadioControl() override;
    RadioButton* owner() const { return owner_; }
    // Tells the dialog manager and any reader that it is a radio button (DLGC_RADIOBUTTON) and whether it is on
    // (BM_GETCHECK).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // `owner` (not owned) creates the window and deletes this object.
    __WinMfcRadioControl(RadioButton* owner, unsigned repaints);

    void changeStateOnLeftRelease() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    // What a click does, by mouse or key: the button turns on (its group follows), then the click fires.
    static void select(RadioButton& button);

    RadioButton* owner_;
};

} // namespace vkc::pui
