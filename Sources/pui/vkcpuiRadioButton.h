// A radio button: a mark picture and a caption, or a framed picture that stays pressed while the button is on. Its
// control turns it on at a left release and then fires the click.
#pragma once

#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiImageWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class RadioButton : public Widget, public ClickWidget, public ImageWidget, public CustomEventsWidget {
public:
    // States.
    enum : int32_t { kMixed = -1, kOff = 0, kOn = 1 };
    // The height of a text radio button's frame.
    static constexpr double kHeight = 20.0;

    // A text radio button placed as a check box: the control stands 3 above `position`, `width` wide, 20 high.
    RadioButton(const aip::Point& position, double width, const std::string& text, int32_t state, bool flag);
    // An image radio button whose control fills `frame`.
    RadioButton(const aip::Rect& frame, const ImageIDRecord& ids, int32_t state, bool flag);
    ~RadioButton() override;

    // The same frame, text, pictures, state and flag, with a copy of the click callback.
    Widget* clone() const override;
    virtual int32_t state() const;
    // Stores the state unchecked and repaints the control; no callback runs.
    virtual void setState(int32_t state);
    // Kept from creation for the public handle; nothing here reads it.
    virtual bool flag() const;

    // An image radio button shows no text: it reads "" and ignores a new text.
    std::string text() override;
    void setText(const std::string& text) override;

    // The image or the text control (the text one with its font), then the common set-up and the state.
    void create(Window* window) override;

private:
    bool flag_ = false;
    int32_t state_ = kOff;
};

} // namespace vkc::pui
