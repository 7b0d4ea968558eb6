// Two arrows, up above down. A press on the upper half runs the up callback, on the lower half the down callback,
// once per press: holding the button does not repeat. With the focus, Up and Page Up step up, Down and Page Down
// down, once per key press.
#pragma once

#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpui__FireGuard.h"

namespace vkc::pui {

class Stepper : public Widget, public CustomEventsWidget {
public:
    explicit Stepper(const aip::Rect& frame);
    ~Stepper() override;
    // The same frame and inset, with copies of both callbacks.
    Stepper(const Stepper& other);
    Stepper& operator=(const Stepper&) = delete;

    Widget* clone() const override;
    // Repaints the control.
    void refresh() override;
    // Makes the plain child control, then the font and the common set-up.
    void create(Window* window) override;

    virtual core::Callback* upCallback() const;
    // Takes over the callback (null allowed).
    virtual void setUpCallback(core::Callback* callback);
    virtual core::Callback* downCallback() const;
    virtual void setDownCallback(core::Callback* callback);

    // Records the stepper as the clicking widget and runs the callback of the half pressed: up when the press lies
    // no lower than half the frame's height.
    bool onMouseDown() override;
    // Records the stepper as the clicking widget; runs nothing.
    bool onMouseUp() override;
    // Records the stepper as the clicking widget and runs the up or the down callback within the host's context;
    // the stepper may be gone when this returns. Nothing for a disabled stepper.
    void step(bool up);
    // Whether a press at `y` (client pixels) lies on the upper half.
    bool isUpperHalf(double y) const;

private:
    __CallbackSlot up_;
    __CallbackSlot down_;
};

} // namespace vkc::pui
