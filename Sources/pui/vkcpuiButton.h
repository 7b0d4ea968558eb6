// A push button: a text button, or an image button when it has pictures. Its control is owner-drawn and reports
// clicks to the click mix-in.
#pragma once

#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiImageWidget.h"
#include "vkcpuiWidget.h"
#include "vkcutilsList.h"

namespace vkc::pui {

class Button : public Widget, public ClickWidget, public ImageWidget, public CustomEventsWidget {
public:
    // Styles: 3 plain, 2 a dialog's default button, 1 its cancel button.
    enum : int32_t { kCancelStyle = 1, kDefaultStyle = 2, kPlainStyle = 3 };
    // The fixed height of a button's frame.
    static constexpr double kHeight = 21.0;

    // At `position`, 2 wider than `width` (the control's room for its focus frame), 21 high. Takes over the
    // click callback (null allowed).
    Button(const aip::Point& position, double width, const std::string& title, core::Callback* clickCallback);
    // The source's frame, inset, text and one kind of picture, with a copy of the click callback; plain style and
    // no double-click callback.
    Button(const Button& other);
    ~Button() override;

    Widget* clone() const override;
    virtual int32_t style() const;
    // Stores the style unchecked and repaints the control.
    virtual void setStyle(int32_t style);

    // An image button shows no text: it reads "" and ignores a new text.
    std::string text() override;
    void setText(const std::string& text) override;

    // Makes the text or image control on the window's view, then the common set-up and the style.
    void create(Window* window) override;

private:
    int32_t style_ = kPlainStyle;
};

// The button among `widgets` that Enter presses, as the dialog manager shows it with the emphasised frame: the one
// holding the keyboard focus, else the first default-styled one; null for none.
Button* __enterButton(const utils::List<Widget*>& widgets);

} // namespace vkc::pui
