// A horizontal track with a thumb, valued 0 to 1. Until its control exists the value is kept here; from then on the
// control's position is the value, in hundredths (the track keeps its range of 0 to 100).
#pragma once

#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class Slider : public Widget, public ClickWidget, public ValueChangingWidget, public CustomEventsWidget {
public:
    Slider(const aip::Rect& frame, double value);
    ~Slider() override;
    // The same frame, inset and value, with copies of the value-changing and click callbacks.
    Slider(const Slider& other);
    Slider& operator=(const Slider&) = delete;

    Widget* clone() const override;
    // Sets the range again with a redraw, so the track repaints in the current interface colours.
    void refresh() override;
    // Makes the track (no ticks, a transparent background, a fixed thumb 16 long), then the kept value.
    void create(Window* window) override;

    virtual double value() const;
    // Clamps to 0..1 and keeps it; with a control, moves the thumb to the nearest whole position. A NaN is refused:
    // the value stays what it was.
    virtual void setValue(double value);

    // The click callback is the double-click callback too.
    void setClickCallback(core::Callback* callback) override;
    // Double clicks run the click callback only.
    core::Callback* doubleClickCallback() const override;
    void setDoubleClickCallback(core::Callback* callback) override;

private:
    HWND track() const { return nativeWindow(); }

    double value_ = 0.0;
};

} // namespace vkc::pui
