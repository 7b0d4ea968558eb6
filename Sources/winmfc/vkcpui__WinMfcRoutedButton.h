// The routing of the owner-drawn button-family controls (buttons, and later labels, check boxes and radio
// buttons): the shared mouse routing over the Windows button class.
#pragma once

#include "vkcpui__WinMfcRoutedControl.h"

namespace vkc::pui {

class __WinMfcRoutedButton : public __WinMfcRoutedControl<CButton> {
public:
    ~__WinMfcRoutedButton() override;

protected:
    template <class Owner>
    __WinMfcRoutedButton(Owner* owner, unsigned repaints) : __WinMfcRoutedControl<CButton>(owner, repaints) {}

    // The background is never erased on its own: DrawItem paints the whole item.
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()
};

} // namespace vkc::pui
