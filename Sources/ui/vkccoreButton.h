// The public push button: a titled button, or an image button when it has pictures by the time it is added to a
// window. It runs a click callback and, separately, a double-click callback.
#pragma once

#include "vkccoreCallback.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiButton.h"

#include <string>

namespace vkc::core {

// Public button styles; the interface layer numbers them 1, 2, 3.
enum ButtonStyle : int32_t {
    kNoButtonStyle = 0,
    // Closes a borderless pop-up when clicked there.
    kCancelButtonStyle = 10,
    // Drawn with an emphasised outer frame; closes a borderless pop-up when clicked there.
    kDefaultButtonStyle = 20,
    kPlainButtonStyle = 30,
};

class Button : public __WidgetHandle<Button, pui::Button> {
public:
    Button() = default;
    Button(const Button& other) = default;
    // `width` wide at `position`; the frame's height is the button's fixed one.
    Button(const Point& position, const std::string& title, double width);
    ~Button() override;

    using __WidgetHandle::operator=;

    // 0 for a style code the table does not know.
    virtual ButtonStyle style() const;
    // Any code but 10 and 20 gives the plain style.
    virtual void setStyle(ButtonStyle style);
    // Runs the click callback as a user click would.
    virtual void click();
    // Held by the widget.
    virtual Callback* clickCallback() const;
    virtual void setClickCallback(const Callback& callback);
    virtual void doubleClick();
    virtual Callback* doubleClickCallback() const;
    virtual void setDoubleClickCallback(const Callback& callback);
    virtual ImageWithRolloverIDs imageIDs() const;
    // Keeps the current rollover-background flag. Pictures set after the button joined a window leave its text
    // control in place, which then shows no caption.
    virtual void setImageIDs(const ImageWithRolloverIDs& ids);
    virtual SVGWithRolloverIDs svgIDs() const;
    virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
    // Whether either picture record asks for the hovered background.
    virtual bool hasRolloverBackground() const;
    // Sets the flag in both records.
    virtual void setRolloverBackground(bool rollover);
};

} // namespace vkc::core
