// The public stepper: two arrows, up above down. A press on the upper half runs the up callback, on the lower half
// the down callback; the stepper keeps no value, so the application counts the presses itself.
#pragma once

#include "vkccoreCallback.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiStepper.h"

namespace vkc::core {

class Stepper : public __WidgetHandle<Stepper, pui::Stepper> {
public:
    Stepper() = default;
    Stepper(const Stepper& other) = default;
    explicit Stepper(const Rect& frame);
    ~Stepper() override;

    using __WidgetHandle::operator=;

    // Held by the stepper, a copy of what the setter was given.
    virtual Callback* upCallback() const;
    virtual void setUpCallback(const Callback& callback);
    virtual Callback* downCallback() const;
    virtual void setDownCallback(const Callback& callback);
};

} // namespace vkc::core
