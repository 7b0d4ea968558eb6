#include "vkcpuiCustomWidget.h"

#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

constexpr DWORD kCustomWidgetStyle = WS_CHILD | WS_VISIBLE;

} // namespace

CustomWidget::CustomWidget(const aip::Rect& frame)
    : Widget(kCustomWidget, frame, ""), CustomEventsWidget(kCustomWidget) {
    setCustomEventsEnabled(true);
}

CustomWidget::CustomWidget(const CustomWidget& other)
    : Widget(kCustomWidget, other.frameInWindow(nullptr), const_cast<CustomWidget&>(other).text()),
      CustomEventsWidget(kCustomWidget) {
    setCustomEventsEnabled(true);
    setInset(other.inset());
    for (auto [from, to] : {std::pair{&other.mouseEnter_, &mouseEnter_}, std::pair{&other.mouseLeave_, &mouseLeave_},
                            std::pair{&other.draw_, &draw_}})
        if (const core::Callback* callback = from->get())
            to->set(callback->clone());
    if (const core::Callback* drop = other.dropCallback())
        setDropCallback(drop->clone());
}

CustomWidget::~CustomWidget() = default;

Widget* CustomWidget::clone() const {
    return new CustomWidget(*this);
}

core::Callback* CustomWidget::drawCallback() const {
    return draw_.get();
}

void CustomWidget::setDrawCallback(core::Callback* callback) {
    draw_.set(callback);
}

core::Callback* CustomWidget::mouseEnterCallback() const {
    return mouseEnter_.get();
}

void CustomWidget::setMouseEnterCallback(core::Callback* callback) {
    mouseEnter_.set(callback);
}

core::Callback* CustomWidget::mouseLeaveCallback() const {
    return mouseLeave_.get();
}

void CustomWidget::setMouseLeaveCallback(core::Callback* callback) {
    mouseLeave_.set(callback);
}

CDC* CustomWidget::drawingContext() const {
    return isPainting() ? drawingContext_ : nullptr;
}

bool CustomWidget::fireHook(__CallbackSlot& slot, Widget*& (__PluginGlobals::*record)()) {
    if (slot.isFiring() || !slot.get())
        return false;
    if (__PluginGlobals* globals = __uiGlobals())
        (globals->*record)() = this;
    slot.fire();
    return true;
}

bool CustomWidget::fireMouseEnter() {
    return fireHook(mouseEnter_, &__PluginGlobals::mouseEnterWidget);
}

bool CustomWidget::fireMouseLeave() {
    return fireHook(mouseLeave_, &__PluginGlobals::mouseLeaveWidget);
}

bool CustomWidget::paintWith(CDC* dc) {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || draw_.isFiring() || !draw_.get())
        return true;
    color_ = aip::Color::black();
    globals->drawingWidget() = this;
    drawingContext_ = dc;
    if (!draw_.fire())
        return false;
    drawingContext_ = nullptr;
    return true;
}

void CustomWidget::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        return controls.createCustomWidget(this, kCustomWidgetStyle, creationRect(window), &view, controlID());
    };
    if (!placeNativeControl<CWnd>(window, make))
        return;
    applyFont();
    Widget::create(window);
    setCreated(true);
}

} // namespace vkc::pui
