/*
 * Fires a control's committed-change callback through a slot that blocks re-entry, and records
 * which widget fired last.
 */
#include "vkcpuiValueChangedWidget.h"

#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

ValueChangedWidget::~ValueChangedWidget() = default;

void ValueChangedWidget::fireValueChanged() {
    if (slot_.isFiring())
        return;
    // Set before the callback runs, so that it can ask valueChangedWidget() who fired; a widget
    // without a callback is recorded too.
    if (__PluginGlobals* globals = __uiGlobals())
        globals->valueChangedWidget() = dynamic_cast<Widget*>(this);
    if (!slot_.get())
        return;
    slot_.fire();
}

core::Callback* ValueChangedWidget::valueChangedCallback() const {
    return slot_.get();
}

void ValueChangedWidget::setValueChangedCallback(core::Callback* callback) {
    slot_.set(callback);
}

void ValueChangedWidget::valueChangedHook() {}

Widget* valueChangedWidget() {
    __PluginGlobals* globals = __uiGlobals();
    return globals ? globals->valueChangedWidget() : nullptr;
}

} // namespace vkc::pui
