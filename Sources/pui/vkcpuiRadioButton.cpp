#include "vkcpuiRadioButton.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

constexpr DWORD kRadioStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
// A text radio button takes the check box's place: its mark sits 3 below the control's top.
const aip::Rect kTextRadioInset(0, -3, 0, 0);

} // namespace

RadioButton::RadioButton(const aip::Point& position, double width, const std::string& text, int32_t state,
                         bool flag)
    : Widget(kRadioButtonWidget, aip::Rect(position.x, position.y + kTextRadioInset.origin.y, width, kHeight), text),
      ImageWidget(this), CustomEventsWidget(kRadioButtonWidget), flag_(flag) {
    setInset(kTextRadioInset);
    setText(text);
    setState(state);
}

RadioButton::RadioButton(const aip::Rect& frame, const ImageIDRecord& ids, int32_t state, bool flag)
    : Widget(kRadioButtonWidget, frame, std::string()), ImageWidget(this, ids),
      CustomEventsWidget(kRadioButtonWidget), flag_(flag) {
    setState(state);
}

RadioButton::~RadioButton() = default;

Widget* RadioButton::clone() const {
    const aip::Rect source = frameInWindow(nullptr);
    RadioButton* copy = nullptr;
    if (hasImage()) {
        copy = new RadioButton(source, ImageIDRecord{}, state_, flag_);
        copy->setImageSize(imageSize());
        if (hasSVGImages())
            copy->setSVGIDs(svgIDs());
        else
            copy->setImageIDs(imageIDs());
    } else {
        copy = new RadioButton(aip::Point(source.origin.x, source.origin.y - kTextRadioInset.origin.y),
                               source.size.width, const_cast<RadioButton*>(this)->text(), state_, flag_);
    }
    if (const core::Callback* click = clickCallback())
        copy->setClickCallback(click->clone());
    return copy;
}

int32_t RadioButton::state() const {
    return state_;
}

void RadioButton::setState(int32_t state) {
    state_ = state;
    if (const HWND control = nativeWindow())
        InvalidateRect(control, nullptr, FALSE);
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

void RadioButton::create(Window* window) {
    const bool image = hasImage();
    const auto make = [this, image](__NativeControls& controls) {
        return image ? controls.newImageRadioButton(this) : controls.newTextRadioButton(this);
    };
    if (!placeButtonControl(window, make, image, kRadioStyle))
        return;
    setState(state_);
    setCreated(true);
}

} // namespace vkc::pui
