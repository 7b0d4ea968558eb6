/*
 * Runs one of two callbacks from a plain child window: a press goes from onMouseDown through
 * isUpperHalf to step, which fires the matching slot. Mouse down and mouse up both return true,
 * and both record the widget in the shared plug-in globals when those exist. The slots take over
 * the callbacks they are given, so a copied stepper receives clones.
 */
#include "vkcpuiStepper.h"

#include "afxwin.h"
#include "vkcaipIllustrator.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

constexpr DWORD kStepperStyle = WS_CHILD | WS_VISIBLE;

void recordClicking(Widget* widget) {
    if (__PluginGlobals* globals = __uiGlobals())
        globals->clickingWidget() = widget;
}

} // namespace

Stepper::Stepper(const aip::Rect& frame)
    : Widget(kStepperWidget, frame, std::string()), CustomEventsWidget(kStepperWidget) {
    setCustomEventsEnabled(true);
}

Stepper::~Stepper() = default;

Stepper::Stepper(const Stepper& other) : Widget(other, std::string()), CustomEventsWidget(kStepperWidget) {
    setCustomEventsEnabled(true);
    if (const core::Callback* up = other.upCallback())
        setUpCallback(up->clone());
    if (const core::Callback* down = other.downCallback())
        setDownCallback(down->clone());
}

Widget* Stepper::clone() const {
    return new Stepper(*this);
}

void Stepper::refresh() {
    redraw();
}

void Stepper::create(Window* window) {
    const auto make = [this](__NativeControls& controls, CWnd&) { return controls.newStepper(this); };
    // The null class name leaves the window class to MFC's PreCreateWindow.
    const auto place = [this, window](CWnd& stepper, CWnd& view) {
        return stepper.CreateEx(0, nullptr, nullptr, kStepperStyle, creationRect(window), &view, controlID()) != FALSE;
    };
    if (!placeNativeControl<CWnd>(window, make, place))
        return;
    applyFont();
    Widget::create(window);
    setCreated(true);
}

core::Callback* Stepper::upCallback() const {
    return up_.get();
}

void Stepper::setUpCallback(core::Callback* callback) {
    up_.set(callback);
}

core::Callback* Stepper::downCallback() const {
    return down_.get();
}

void Stepper::setDownCallback(core::Callback* callback) {
    down_.set(callback);
}

bool Stepper::onMouseDown() {
    step(isUpperHalf(downPoint().y));
    return true;
}

bool Stepper::isUpperHalf(double y) const {
    // The middle counts as up: with a height of 20, a press at 10 steps up and one at 11 steps
    // down.
    return y <= frameInWindow(nullptr).size.height * 0.5;
}

void Stepper::step(bool up) {
    if (!isEnabled())
        return;
    // Recorded first, so that the callback can already find this stepper as the clicking widget.
    recordClicking(this);
    aip::AppContextBracket context;
    // A slot that is already firing is skipped, so a callback that steps the same way again does
    // not re-enter itself.
    __CallbackSlot& slot = up ? up_ : down_;
    // The stepper may be gone once the callback returns.
    if (slot.get() && !slot.isFiring())
        slot.fire(false);
}

bool Stepper::onMouseUp() {
    recordClicking(this);
    // Bracketed like the press, though nothing runs.
    aip::AppContextBracket context;
    return true;
}

} // namespace vkc::pui
