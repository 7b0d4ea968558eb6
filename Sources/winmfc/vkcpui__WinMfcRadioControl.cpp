#include "vkcpui__WinMfcRadioControl.h"

#include "vkcpuiRadioButton.h"
#include "vkcpui__WinMfcMarkedCaption.h"

#include <vector>

namespace vkc::pui {

namespace {

// The next usable button of `from`'s group after it (`step` 1) or before it (-1), wrapping round; null when the
// button is in no group or no other member can take the focus.
RadioButton* neighbour(RadioButton& from, int step) {
    RadioButtonGroup* group = from.group();
    if (!group)
        return nullptr;
    const std::vector<RadioButton*> members(group->buttons()->begin(), group->buttons()->end());
    const int count = static_cast<int>(members.size());
    int at = 0;
    while (at < count && members[static_cast<size_t>(at)] != &from)
        ++at;
    if (at == count)
        return nullptr;
    for (int i = 1; i < count; ++i) {
        RadioButton* candidate = members[static_cast<size_t>(((at + step * i) % count + count) % count)];
        if (candidate->isEnabled() && candidate->isVisible() && candidate->window())
            return candidate;
    }
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(__WinMfcRadioControl, __WinMfcRoutedButton)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
END_MESSAGE_MAP()

__WinMfcRadioControl::__WinMfcRadioControl(RadioButton* owner, unsigned repaints)
    : __WinMfcRoutedButton(owner, repaints), owner_(owner) {}

__WinMfcRadioControl::~__WinMfcRadioControl() = default;

LRESULT __WinMfcRadioControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_RADIOBUTTON;
    if (message == BM_GETCHECK)
        return __checkOf(owner_ ? owner_->state() : RadioButton::kOff);
    return __WinMfcRoutedButton::WindowProc(message, wParam, lParam);
}

void __WinMfcRadioControl::changeStateOnLeftRelease() {
    if (owner_)
        owner_->setState(RadioButton::kOn);
}

void __WinMfcRadioControl::select(RadioButton& button) {
    button.setState(RadioButton::kOn);
    button.fireClick();
}

void __WinMfcRadioControl::OnKeyDown(UINT key, UINT, UINT) {
    const int step = key == VK_DOWN || key == VK_RIGHT ? 1 : key == VK_UP || key == VK_LEFT ? -1 : 0;
    if (step == 0 || !owner_) {
        Default(); // Space presses the button as the button class does
        return;
    }
    if (RadioButton* next = neighbour(*owner_, step)) {
        // The click may delete this control; nothing of it is touched after the focus moved.
        next->focus();
        select(*next);
    }
}

void __WinMfcRadioControl::OnKeyUp(UINT key, UINT, UINT) {
    // A Space release ends a press the button class made (a Space press, or a mouse press still held); that press
    // is what clicks, as a left release over the button does.
    const bool clicks = key == VK_SPACE && owner_ && (GetState() & BST_PUSHED) != 0;
    const __LifeToken token = GetLifeToken();
    Default();
    if (clicks && __alive(token))
        select(*owner_);
}

} // namespace vkc::pui
