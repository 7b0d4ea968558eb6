/*
 * Holds a check box's state and repaints its control when the state is set. setChecked() goes
 * through setState(), which before a control exists just stores the value for create() to apply.
 * One callback serves clicks and double clicks: the click slot owns it and the double-click slot
 * only refers to it.
 */
#include "vkcpuiCheckbox.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// A tab stop, as a button is, so the keyboard reaches the box and Space toggles it.
constexpr DWORD kCheckboxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
// Raises the frame above the given position: a y of 100 gives a frame top of 97.
const aip::Rect kCheckboxInset(0, -3, 0, 0);

} // namespace

Checkbox::Checkbox(const aip::Point& position, double width, const std::string& title, int32_t state)
    : Widget(kCheckboxWidget, aip::Rect(position.x, position.y + kCheckboxInset.origin.y, width, kHeight), title),
      CustomEventsWidget(kCheckboxWidget) {
    setInset(kCheckboxInset);
    setText(title);
    setState(state);
}

Checkbox::~Checkbox() {
    // The double-click slot only refers to the click callback, which the click slot deletes.
    ClickWidget::setDoubleClickCallback(nullptr);
}

Checkbox::Checkbox(const Checkbox& other)
    : Widget(other, const_cast<Checkbox&>(other).text()), CustomEventsWidget(kCheckboxWidget), state_(other.state_) {
    // The copy needs a callback of its own, since each box's click slot deletes the one it holds.
    if (const core::Callback* click = other.clickCallback())
        setClickCallback(click->clone());
}

Widget* Checkbox::clone() const {
    return new Checkbox(*this);
}

int32_t Checkbox::state() const {
    return state_;
}

void Checkbox::setState(int32_t state) {
    state_ = state;
    if (const HWND control = nativeWindow())
        InvalidateRect(control, nullptr, FALSE);
}

void Checkbox::setChecked(bool checked) {
    setState(checked ? kOn : kOff);
}

void Checkbox::setClickCallback(core::Callback* callback) {
    ClickWidget::setClickCallback(callback);
    shareClickWithDoubleClick();
}

void Checkbox::create(Window* window) {
    const auto make = [this](__NativeControls& controls) { return controls.newCheckbox(this); };
    if (!placeButtonControl(window, make, false, kCheckboxStyle))
        return;
    // Run again after the control is placed, so that the repaint reaches it.
    setState(state_);
    setCreated(true);
}

} // namespace vkc::pui
