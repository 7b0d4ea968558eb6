/*
 * Fires a control's callback for intermediate changes, skipping nested fires, and records the
 * widget apart from the committed event's.
 */
#include "vkcpuiValueChangingWidget.h"

#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

ValueChangingWidget::~ValueChangingWidget() = default;

void ValueChangingWidget::fireValueChanging() {
    if (slot_.isFiring())
        return;
    // Recorded ahead of the callback, which can then look up its sender; the cast gives null when
    // the object is no Widget.
    if (__PluginGlobals* globals = __uiGlobals())
        globals->valueChangingWidget() = dynamic_cast<Widget*>(this);
    if (!slot_.get())
        return;
    slot_.fire();
}

core::Callback* ValueChangingWidget::valueChangingCallback() const {
    return slot_.get();
}

void ValueChangingWidget::setValueChangingCallback(core::Callback* callback) {
    slot_.set(callback);
}

void ValueChangingWidget::valueChangingHook() {}

Widget* valueChangingWidget() {
    __PluginGlobals* globals = __uiGlobals();
    return globals ? globals->valueChangingWidget() : nullptr;
}

} // namespace vkc::pui
