/*
 * Runs click and double-click callbacks through one routine, which first records the widget in the
 * interface layer's globals, where clickingWidget() finds it.
 */
#include "vkcpuiClickWidget.h"

#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

// The common fire of clicks and double clicks: `record` names the globals' slot for the firing widget.
void fireClickKind(ClickWidget* self, __CallbackSlot& slot, Widget*& (__PluginGlobals::*record)()) {
    // Keeps a callback that clicks its own widget from recursing.
    if (slot.isFiring())
        return;
    __PluginGlobals* globals = __uiGlobals();
    if (!globals)
        return;
    // ClickWidget is not itself a Widget, so this casts across the object; a null result is still
    // recorded and skips the enabled test.
    Widget* widget = dynamic_cast<Widget*>(self);
    (globals->*record)() = widget;
    if ((widget && !widget->isEnabled()) || !slot.get())
        return;
    // Kept last: the callback may destroy the widget, so neither self nor slot may be used
    // afterwards.
    slot.fire();
}

} // namespace

ClickWidget::~ClickWidget() = default;

void ClickWidget::fireClick() {
    fireClickKind(this, click_, &__PluginGlobals::clickingWidget);
}

core::Callback* ClickWidget::clickCallback() const {
    return click_.get();
}

void ClickWidget::setClickCallback(core::Callback* callback) {
    click_.set(callback);
}

void ClickWidget::fireDoubleClick() {
    fireClickKind(this, doubleClick_, &__PluginGlobals::doubleClickingWidget);
}

core::Callback* ClickWidget::doubleClickCallback() const {
    return doubleClick_.get();
}

void ClickWidget::setDoubleClickCallback(core::Callback* callback) {
    doubleClick_.set(callback);
}

void ClickWidget::clickHook(int32_t, int32_t) {}

Widget* clickingWidget() {
    __PluginGlobals* globals = __uiGlobals();
    return globals ? globals->clickingWidget() : nullptr;
}

} // namespace vkc::pui
