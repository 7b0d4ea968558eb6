/*
 * Maps a value between 0 and 1 onto the whole positions of a Windows track bar and back. Before
 * the control exists, setValue only fills value_; create then makes the control and sends the kept
 * value to it. From then on value reads the thumb's position, so a drag by the user is seen
 * although value_ is not updated by it.
 */
#include "vkcpuiSlider.h"

#include "afxcmn.h"
#include "vkcmath.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

#include <algorithm>
#include <cmath>

namespace vkc::pui {

namespace {

constexpr DWORD kSliderStyle = WS_CHILD | WS_VISIBLE | TBS_TRANSPARENTBKGND | TBS_FIXEDLENGTH | TBS_NOTICKS;
constexpr int kThumbLength = 16;

} // namespace

Slider::Slider(const aip::Rect& frame, double value)
    : Widget(kSliderWidget, frame, std::string()), CustomEventsWidget(kSliderWidget) {
    setValue(value);
}

Slider::~Slider() {
    // The double-click slot only refers to the click callback, which the click slot deletes.
    ClickWidget::setDoubleClickCallback(nullptr);
}

Slider::Slider(const Slider& other) : Widget(other, std::string()), CustomEventsWidget(kSliderWidget) {
    clickHook(0, 0);
    valueChangingHook();
    // Read through value(), so a copy of a slider with a control takes the thumb's present
    // position, not the number last set.
    setValue(other.value());
    if (const core::Callback* changing = other.valueChangingCallback())
        setValueChangingCallback(changing->clone());
    if (const core::Callback* click = other.clickCallback())
        setClickCallback(click->clone());
}

Widget* Slider::clone() const {
    return new Slider(*this);
}

void Slider::refresh() {
    if (const HWND control = track()) {
        const auto min = SendMessageW(control, TBM_GETRANGEMIN, 0, 0);
        const auto max = SendMessageW(control, TBM_GETRANGEMAX, 0, 0);
        SendMessageW(control, TBM_SETRANGE, TRUE, MAKELONG(min, max));
    }
}

void Slider::create(Window* window) {
    const auto make = [this](__NativeControls& controls, CWnd&) { return controls.newSlider(this); };
    const auto place = [this, window](CSliderCtrl& slider, CWnd& view) {
        return slider.Create(kSliderStyle, creationRect(window), &view, controlID()) != FALSE;
    };
    CSliderCtrl* slider = placeNativeControl<CSliderCtrl>(window, make, place);
    if (!slider)
        return;
    Widget::create(window);
    // The track bar ignores a thumb length unless it has this style, so the style comes first.
    slider->ModifyStyle(0, TBS_FIXEDLENGTH);
    slider->SetThumbLength(kThumbLength);
    // The control now exists, so the same call that only stored the value before also moves the
    // thumb.
    setValue(value_);
    setCreated(true);
}

double Slider::value() const {
    const HWND control = track();
    if (!control)
        return value_;
    const auto position = SendMessageW(control, TBM_GETPOS, 0, 0);
    const auto min = SendMessageW(control, TBM_GETRANGEMIN, 0, 0);
    const auto max = SendMessageW(control, TBM_GETRANGEMAX, 0, 0);
    // An empty range has one position: the start.
    if (max == min)
        return 0.0;
    // Converted before dividing, since whole numbers would give 0 for everything below the end: 37
    // in 0 to 100 gives 0.37.
    return static_cast<double>(position - min) / static_cast<double>(max - min);
}

void Slider::setValue(double value) {
    // No number is no position: the slider stays where it was.
    if (std::isnan(value))
        return;
    value_ = std::max(std::min(value, 1.0), 0.0);
    if (const HWND control = track()) {
        const auto min = SendMessageW(control, TBM_GETRANGEMIN, 0, 0);
        const auto max = SendMessageW(control, TBM_GETRANGEMAX, 0, 0);
        // In a range of 0 to 100, 0.256 becomes position 26, and value() then answers 0.26.
        const auto position = min + math::roundToInt(static_cast<double>(max - min) * value_);
        SendMessageW(control, TBM_SETPOS, TRUE, static_cast<LPARAM>(position));
    }
}

void Slider::setClickCallback(core::Callback* callback) {
    ClickWidget::setClickCallback(callback);
    // Repeated for each new callback, because the double-click slot only refers to the one held by
    // the click slot.
    shareClickWithDoubleClick();
}

core::Callback* Slider::doubleClickCallback() const {
    return nullptr;
}

void Slider::setDoubleClickCallback(core::Callback*) {}

} // namespace vkc::pui
