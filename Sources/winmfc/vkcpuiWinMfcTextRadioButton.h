// The control of a radio button without a picture: its mark for the state and theme, and its caption. A left
// release selects it before the click fires (the click callback keeps its group exclusive); the state setter
// repaints.
#pragma once

#include "vkcpui__WinMfcRadioControl.h"

namespace vkc::pui {

class RadioButton;

class WinMfcTextRadioButton : public __WinMfcRadioControl {
public:
    // `owner` (not owned) creates the window and deletes this object.
    explicit WinMfcTextRadioButton(RadioButton* owner);
    ~WinMfcTextRadioButton() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    DECLARE_MESSAGE_MAP()
};

} // namespace vkc::pui
