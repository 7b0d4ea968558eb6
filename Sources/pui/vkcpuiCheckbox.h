// A check box: a mark picture for its state and a caption, owner-drawn. Its control toggles the state on a left
// release and then fires the click.
#pragma once

#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class Checkbox : public Widget, public ClickWidget, public CustomEventsWidget {
public:
    // States.
    enum : int32_t { kMixed = -1, kOff = 0, kOn = 1 };
    // The height of a check box's frame.
    static constexpr double kHeight = 20.0;

    // The control stands 3 above `position` (its mark sits 3 below its top), `width` wide, 20 high.
    Checkbox(const aip::Point& position, double width, const std::string& title, int32_t state);
    // The same frame, text, inset and state, with a copy of the click callback.
    Checkbox(const Checkbox& other);
    ~Checkbox() override;

    Widget* clone() const override;
    virtual int32_t state() const;
    // Stores the state unchecked and repaints the control; no callback runs.
    virtual void setState(int32_t state);
    // State 1 for true, 0 for false.
    virtual void setChecked(bool checked);
    // The click callback is the double-click callback too: a quick second click, which the control reports as a
    // double click, runs it as well.
    void setClickCallback(core::Callback* callback) override;

    // Makes the control with the text as caption, then the font, the common set-up and the state.
    void create(Window* window) override;

private:
    int32_t state_ = kOff;
};

} // namespace vkc::pui
