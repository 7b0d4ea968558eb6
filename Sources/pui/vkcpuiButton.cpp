#include "vkcpuiButton.h"

#include "afxwin.h"
#include "vkcaipSuites.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// A tab stop, unlike the style the framework once gave its buttons: without one a user on the keyboard could never
// reach the button.
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
// Room the control takes beyond the logical frame.
const aip::Rect kButtonInset(0, 0, 2, 0);

} // namespace

Button::Button(const aip::Point& position, double width, const std::string& title, core::Callback* clickCallback)
    : Widget(kButtonWidget,
             aip::Rect(position.x + kButtonInset.origin.x, position.y + kButtonInset.origin.y,
                       width + kButtonInset.size.width, kHeight),
             title),
      ImageWidget(this), CustomEventsWidget(kButtonWidget) {
    // The painters read the interface colours through it.
    aip::acquireSuite(aip::sAIUserInterfaceTheme);
    setInset(kButtonInset);
    // A new button highlights its background while the pointer is over it.
    ImageIDRecord png;
    png.rolloverBackground = true;
    setImageIDs(png);
    SVGIDRecord svg;
    svg.rolloverBackground = true;
    setSVGIDs(svg);
    setText(title);
    setClickCallback(clickCallback);
}

Button::~Button() = default;

Button::Button(const Button& other)
    : Widget(other, const_cast<Button&>(other).text()), ImageWidget(this), CustomEventsWidget(kButtonWidget) {
    copyPicturesOf(other);
    if (const core::Callback* click = other.clickCallback())
        setClickCallback(click->clone());
}

Widget* Button::clone() const {
    return new Button(*this);
}

int32_t Button::style() const {
    return style_;
}

void Button::setStyle(int32_t style) {
    style_ = style;
    if (const HWND control = nativeWindow())
        InvalidateRect(control, nullptr, FALSE);
}

std::string Button::text() {
    return hasImage() ? std::string() : Widget::text();
}

void Button::setText(const std::string& text) {
    if (!hasImage())
        Widget::setText(text);
}

void Button::create(Window* window) {
    const bool image = hasImage();
    const auto make = [this, image](__NativeControls& controls) {
        return image ? controls.newImageButton(this) : controls.newTextButton(this);
    };
    if (!placeButtonControl(window, make, image, kButtonStyle))
        return;
    setStyle(style_);
    setCreated(true);
}

Button* __enterButton(const utils::List<Widget*>& widgets) {
    Button* styled = nullptr;
    for (Widget* widget : widgets) {
        auto* button = dynamic_cast<Button*>(widget);
        if (!button)
            continue;
        if (button->hasFocus())
            return button;
        if (!styled && button->style() == Button::kDefaultStyle)
            styled = button;
    }
    return styled;
}

} // namespace vkc::pui
