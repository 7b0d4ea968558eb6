#include "vkccoreSlider.h"

#include "vkcaipRect.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

pui::Slider* sliderOf(const Widget& handle) {
    if (!pui::__uiGlobals() || !__pluginGlobals())
        return nullptr;
    return dynamic_cast<pui::Slider*>(widgetImpl(handle));
}

} // namespace

Slider::Slider(const Rect& frame, double value) : __WidgetHandle(__makeWidget, rectImpl(frame), value) {}

Slider::~Slider() = default;

double Slider::value() const {
    const pui::Slider* slider = sliderOf(*this);
    return slider ? slider->value() : 0.0;
}

void Slider::setValue(double value) {
    if (pui::Slider* slider = sliderOf(*this))
        slider->setValue(value);
}

void Slider::valueChanging() {
    if (pui::Slider* slider = sliderOf(*this))
        slider->fireValueChanging();
}

Callback* Slider::valueChangingCallback() const {
    const pui::Slider* slider = sliderOf(*this);
    return slider ? slider->valueChangingCallback() : nullptr;
}

void Slider::setValueChangingCallback(const Callback& callback) {
    if (pui::Slider* slider = sliderOf(*this))
        slider->setValueChangingCallback(cloneCallback(callback));
}

} // namespace vkc::core
