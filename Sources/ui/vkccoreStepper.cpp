/*
 * Passes the two arrow callbacks between the public stepper and its interface-layer stepper.
 * Without that stepper the getters return null and the setters do nothing.
 */
#include "vkccoreStepper.h"

#include "vkcaipRect.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::core {

Stepper::Stepper(const Rect& frame) : __WidgetHandle(__makeWidget, rectImpl(frame)) {}

Stepper::~Stepper() = default;

Callback* Stepper::upCallback() const {
    const pui::Stepper* stepper = __platform();
    return stepper ? stepper->upCallback() : nullptr;
}

// The stepper receives a clone, so a later `upCallback` does not return the caller's own object.
void Stepper::setUpCallback(const Callback& callback) {
    if (pui::Stepper* stepper = __platform())
        stepper->setUpCallback(cloneCallback(callback));
}

Callback* Stepper::downCallback() const {
    const pui::Stepper* stepper = __platform();
    return stepper ? stepper->downCallback() : nullptr;
}

void Stepper::setDownCallback(const Callback& callback) {
    if (pui::Stepper* stepper = __platform())
        stepper->setDownCallback(cloneCallback(callback));
}

} // namespace vkc::core
