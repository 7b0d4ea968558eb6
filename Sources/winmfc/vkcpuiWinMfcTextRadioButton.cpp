#include "vkcpuiWinMfcTextRadioButton.h"

#include "vkcpuiRadioButton.h"
#include "vkcpuiWidget.h"
#include "vkcpui__WinMfcMarkedCaption.h"

namespace vkc::pui {

namespace {

// 12 x 13 marks: light 161 to 163, dark 164 to 166.
constexpr __WinMfcMarks kMarks{161, POINT{2, 5}};

} // namespace

BEGIN_MESSAGE_MAP(WinMfcTextRadioButton, __WinMfcRadioControl)
END_MESSAGE_MAP()

// The state setter repaints; no routed message does.
WinMfcTextRadioButton::WinMfcTextRadioButton(RadioButton* owner) : __WinMfcRadioControl(owner, 0) {}

WinMfcTextRadioButton::~WinMfcTextRadioButton() = default;

void WinMfcTextRadioButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !owner())
        return;
    __drawMarkedCaption(item->hDC, item->rcItem, *owner(), __enabledItself(m_hWnd), owner()->state(), kMarks);
}

} // namespace vkc::pui
