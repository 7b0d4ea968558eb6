// The public slider: a horizontal track whose value runs from 0.0 to 1.0. Its value-changing callback runs at every
// step of a user drag, the last one too; there is no separate value-changed callback.
#pragma once

#include "vkccoreCallback.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiSlider.h"

namespace vkc::core {

class Slider : public __WidgetHandle<Slider, pui::Slider> {
public:
    Slider() = default;
    Slider(const Slider& other) = default;
    // The value is clamped to 0.0 to 1.0; a NaN is refused (a new slider starts at 0.0, a slider keeps its value).
    Slider(const Rect& frame, double value);
    ~Slider() override;

    using __WidgetHandle::operator=;

    // In hundredths once the slider shows in a window.
    virtual double value() const;
    // Clamped to 0.0 to 1.0.
    virtual void setValue(double value);
    // Runs the value-changing callback as a drag would.
    virtual void valueChanging();
    virtual Callback* valueChangingCallback() const;
    virtual void setValueChangingCallback(const Callback& callback);
};

} // namespace vkc::core
