// The control of a radio button with a picture: a framed face that stays pressed while the button is selected,
// the picture centred on it; disabled, a faded copy on the background inside a thin border. Moves, leaves and the
// left release repaint it.
#pragma once

#include "vkcpui__WinMfcRadioControl.h"

namespace vkc::pui {

class RadioButton;

class WinMfcImageRadioButton : public __WinMfcRadioControl {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcImageRadioButton(RadioButton* owner);
    ~WinMfcImageRadioButton() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    DECLARE_MESSAGE_MAP()
};

} // namespace vkc::pui
