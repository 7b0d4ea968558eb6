/*
 * Passes calls on the public slider through to the interface-layer slider that `__platform()`
 * returns. That pointer can be null: reads then give 0.0 or null, and the setters and
 * `valueChanging` do nothing.
 */
#include "vkccoreSlider.h"

#include "vkcaipRect.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

Slider::Slider(const Rect& frame, double value) : __WidgetHandle(__makeWidget, rectImpl(frame), value) {}

Slider::~Slider() = default;

double Slider::value() const {
    const pui::Slider* slider = __platform();
    return slider ? slider->value() : 0.0;
}

void Slider::setValue(double value) {
    if (pui::Slider* slider = __platform())
        slider->setValue(value);
}

void Slider::valueChanging() {
    if (pui::Slider* slider = __platform())
        slider->fireValueChanging();
}

Callback* Slider::valueChangingCallback() const {
    const pui::Slider* slider = __platform();
    return slider ? slider->valueChangingCallback() : nullptr;
}

// Hands the slider a clone from `cloneCallback`, so the caller's object is not what it holds.
void Slider::setValueChangingCallback(const Callback& callback) {
    if (pui::Slider* slider = __platform())
        slider->setValueChangingCallback(cloneCallback(callback));
}

} // namespace vkc::core
