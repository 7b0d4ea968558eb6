/*
 * Keeps a radio button's state in a plain field and makes the rest of its group follow. Changes
 * from code come through setState and user clicks through clicked; both lead to synchronizeGroup,
 * which walks the group's list and writes states with storeState. The mix-in's click slot holds an
 * internal handler, while the application's callback waits in applicationClick_ and runs after the
 * group has followed. Button and group point at each other without owning, so each destructor
 * clears the other side's pointer.
 */
#include "vkcpuiRadioButton.h"

#include "afxwin.h"
#include "vkccore__Callback.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// Windows keeps no check state for an owner-drawn button, so state_ is the state and a repaint is
// what shows it.
constexpr DWORD kRadioStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
// A text radio button takes the check box's place: its mark sits 3 below the control's top.
const aip::Rect kTextRadioInset(0, -3, 0, 0);

} // namespace

RadioButton::RadioButton(const aip::Point& position, double width, const std::string& text, int32_t state, bool flag)
    : Widget(kRadioButtonWidget, aip::Rect(position.x, position.y + kTextRadioInset.origin.y, width, kHeight), text),
      ImageWidget(this), CustomEventsWidget(kRadioButtonWidget), flag_(flag) {
    setInset(kTextRadioInset);
    setText(text);
    setState(state);
    installClickHandler();
}

RadioButton::RadioButton(const aip::Rect& frame, const ImageIDRecord& ids, int32_t state, bool flag)
    : Widget(kRadioButtonWidget, frame, std::string()), ImageWidget(this, ids), CustomEventsWidget(kRadioButtonWidget),
      flag_(flag) {
    setState(state);
    installClickHandler();
}

RadioButton::~RadioButton() {
    // The double-click slot only refers to the internal handler, which the click slot deletes.
    ClickWidget::setDoubleClickCallback(nullptr);
    applicationClick_.set(nullptr);
    // The group holds plain pointers; staying listed or selected there would let a later
    // synchronization reach a destroyed button.
    if (group_)
        group_->remove(this);
}

RadioButton::RadioButton(const RadioButton& other)
    : Widget(other, const_cast<RadioButton&>(other).text()), ImageWidget(this), CustomEventsWidget(kRadioButtonWidget),
      flag_(other.flag_) {
    copyPicturesOf(other);
    clickHook(0, 0);
    storeState(other.state_);
    installClickHandler();
    // The copy gets a clone, so the two buttons' slots never hold the same callback object.
    if (const core::Callback* click = other.clickCallback())
        setClickCallback(click->clone());
}

Widget* RadioButton::clone() const {
    return new RadioButton(*this);
}

int32_t RadioButton::state() const {
    return state_;
}

void RadioButton::setState(int32_t state) {
    // Stored before the group is walked, because the walk counts this button too: its old "on"
    // would hide that nothing is on any more.
    storeState(state);
    if (group_)
        synchronizeGroup(this->state());
}

void RadioButton::setChecked(bool checked) {
    setState(checked ? kOn : kOff);
}

RadioButtonGroup* RadioButton::group() const {
    return group_;
}

bool RadioButton::flag() const {
    return flag_;
}

std::string RadioButton::text() {
    return hasImage() ? std::string() : Widget::text();
}

void RadioButton::setText(const std::string& text) {
    if (!hasImage())
        Widget::setText(text);
}

core::Callback* RadioButton::clickCallback() const {
    return applicationClick_.get();
}

void RadioButton::setClickCallback(core::Callback* callback) {
    applicationClick_.set(callback);
}

core::Callback* RadioButton::doubleClickCallback() const {
    return nullptr;
}

void RadioButton::setDoubleClickCallback(core::Callback*) {}

void RadioButton::create(Window* window) {
    const bool image = hasImage();
    const auto make = [this, image](__NativeControls& controls) {
        return image ? controls.newImageRadioButton(this) : controls.newTextRadioButton(this);
    };
    if (!placeButtonControl(window, make, image, kRadioStyle))
        return;
    // The value stays the same; the call is for the repaint, and unlike setState it leaves the
    // group's other buttons alone.
    storeState(state_);
    setCreated(true);
}

void RadioButton::installClickHandler() {
    // The qualified call is needed: this class's own setClickCallback fills applicationClick_
    // instead. The handler must be in place before it is shared with the double click.
    ClickWidget::setClickCallback(new core::__Callback<RadioButton>(this, &RadioButton::clicked));
    shareClickWithDoubleClick();
}

// A click that arrives while the application's callback is still running moves the group but does
// not run the callback again.
void RadioButton::clicked() {
    // The control has already turned the button on for a user click; the group follows whatever the state is.
    synchronizeGroup(state());
    // The click fire has pushed the application context; the button may be gone once the callback returns.
    if (applicationClick_.get() && !applicationClick_.isFiring())
        applicationClick_.fire(false);
}

void RadioButton::storeState(int32_t state) {
    state_ = state;
    if (const HWND control = nativeWindow())
        InvalidateRect(control, nullptr, FALSE);
}

// With A on, B.setState(kOn) turns A, B and C off in the loop, and the last line turns B on again.
// With A on and B selected, A.setState(kOff) counts 0 on and 0 mixed, so B comes on.
void RadioButton::synchronizeGroup(int32_t state) {
    RadioButtonGroup* group = group_;
    if (!group)
        return;
    // The counts wrap at 16 bits.
    uint16_t on = 0;
    uint16_t mixed = 0;
    RadioButton* lastMixed = nullptr;
    for (RadioButton* button : *group->buttons()) {
        switch (state) {
        case kMixed:
            if (button->state() == kOn)
                button->storeState(kMixed);
            break;
        case kOn:
            // This button is turned off here as well. Using setState instead would start another
            // walk of the group for each button.
            button->storeState(kOff);
            break;
        case kOff:
            if (button->state() == kOn) {
                ++on;
            } else if (button->state() == kMixed) {
                ++mixed;
                lastMixed = button;
            }
            break;
        default:
            break;
        }
    }
    if (state == kOff) {
        // Without a selected button nothing is turned on, not even a lone mixed one. The setState
        // below re-enters this method once, with kOn, and that branch only stores.
        if (RadioButton* selected = group->selectedButton()) {
            if (on == 0 && mixed == 0)
                selected->storeState(kOn);
            else if (mixed == 1 && lastMixed)
                lastMixed->setState(kOn);
        }
    }
    storeState(state);
}

RadioButtonGroup::RadioButtonGroup() : buttons_(std::make_unique<utils::List<RadioButton*>>()) {}

RadioButtonGroup::~RadioButtonGroup() {
    // Buttons may outlive the group; a pointer left behind would make their destructors call
    // remove on a dead group.
    for (RadioButton* button : *buttons_)
        button->group_ = nullptr;
    buttons_->clear();
}

// Only links the two: no state changes here, and the others follow at the next setState or click.
void RadioButtonGroup::add(RadioButton* button) {
    if (!button || button->group_ || buttons_->contains(button))
        return;
    buttons_->pushBack(button);
    button->group_ = this;
}

void RadioButtonGroup::remove(RadioButton* button) {
    if (!button || !buttons_->contains(button))
        return;
    buttons_->remove(button);
    button->group_ = nullptr;
    // A selected button outside the group could be destroyed unseen; the group must never turn it on.
    if (selected_ == button)
        selected_ = nullptr;
}

bool RadioButtonGroup::contains(RadioButton* button) const {
    return button && buttons_->contains(button);
}

utils::List<RadioButton*>* RadioButtonGroup::buttons() {
    return buttons_.get();
}

RadioButton* RadioButtonGroup::selectedButton() const {
    return selected_;
}

// Changes no button's state; the choice matters only when a button of the group goes off.
void RadioButtonGroup::setSelectedButton(RadioButton* button) {
    if (!button || buttons_->contains(button))
        selected_ = button;
}

} // namespace vkc::pui
