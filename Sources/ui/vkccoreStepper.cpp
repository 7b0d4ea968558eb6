#include "vkccoreStepper.h"

#include "vkcaipRect.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

namespace {

pui::Stepper* stepperOf(const Widget& handle) {
    if (!pui::__uiGlobals() || !__pluginGlobals())
        return nullptr;
    return dynamic_cast<pui::Stepper*>(widgetImpl(handle));
}

} // namespace

Stepper::Stepper(const Rect& frame) : __WidgetHandle(__makeWidget, rectImpl(frame)) {}

Stepper::~Stepper() = default;

Callback* Stepper::upCallback() const {
    const pui::Stepper* stepper = stepperOf(*this);
    return stepper ? stepper->upCallback() : nullptr;
}

void Stepper::setUpCallback(const Callback& callback) {
    if (pui::Stepper* stepper = stepperOf(*this))
        stepper->setUpCallback(cloneCallback(callback));
}

Callback* Stepper::downCallback() const {
    const pui::Stepper* stepper = stepperOf(*this);
    return stepper ? stepper->downCallback() : nullptr;
}

void Stepper::setDownCallback(const Callback& callback) {
    if (pui::Stepper* stepper = stepperOf(*this))
        stepper->setDownCallback(cloneCallback(callback));
}

} // namespace vkc::core
