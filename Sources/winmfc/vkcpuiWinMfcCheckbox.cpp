#include "vkcpuiWinMfcCheckbox.h"

#include "vkcpuiCheckbox.h"
#include "vkcpuiWidget.h"
#include "vkcpui__WinMfcMarkedCaption.h"

namespace vkc::pui {

namespace {

// 14 x 14 marks: light 155 to 157, dark 158 to 160.
constexpr __WinMfcMarks kMarks{155, POINT{0, 3}};

} // namespace

BEGIN_MESSAGE_MAP(WinMfcCheckbox, __WinMfcRoutedButton)
END_MESSAGE_MAP()

// The state setter repaints; no routed message does.
WinMfcCheckbox::WinMfcCheckbox(Checkbox* owner) : __WinMfcRoutedButton(owner, 0), owner_(owner) {}

WinMfcCheckbox::~WinMfcCheckbox() = default;

void WinMfcCheckbox::changeStateOnLeftRelease() {
    if (owner_)
        owner_->setState(owner_->state() == 1 ? 0 : 1);
}

LRESULT WinMfcCheckbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_BUTTON;
    if (message == BM_GETCHECK)
        return __checkOf(owner_ ? owner_->state() : Checkbox::kOff);
    return __WinMfcRoutedButton::WindowProc(message, wParam, lParam);
}

void WinMfcCheckbox::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !owner_)
        return;
    __drawMarkedCaption(item->hDC, item->rcItem, *owner_, __enabledItself(m_hWnd), owner_->state(), kMarks);
    // The keyboard's place: a dotted frame round the caption, clear of the mark.
    if ((item->itemState & ODS_FOCUS) != 0) {
        constexpr int kCaptionLeft = 16;
        const RECT caption{item->rcItem.left + kCaptionLeft, item->rcItem.top, item->rcItem.right, item->rcItem.bottom};
        DrawFocusRect(item->hDC, &caption);
    }
}

} // namespace vkc::pui
