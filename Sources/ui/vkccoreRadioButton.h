// The public radio button: a caption beside a mark, or pictures, with three states, -1 mixed, 0 off, 1 on. A user
// click turns it on and then runs the click callback; a double click runs the callback too. The public API makes no
// radio groups: buttons are exclusive only in groups the interface layer builds for them.
#pragma once

#include "vkccoreCallback.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiRadioButton.h"

#include <string>

namespace vkc::core {

// The record a public radio group would keep with each of its buttons. No public group exists, so no button has
// one; the last handle of a button deletes one it finds.
class __IntRadioGroupContainer {
public:
    __IntRadioGroupContainer() = default;
    __IntRadioGroupContainer(const __IntRadioGroupContainer&) = delete;
    __IntRadioGroupContainer& operator=(const __IntRadioGroupContainer&) = delete;
    virtual ~__IntRadioGroupContainer();
};

class RadioButton : public __WidgetHandle<RadioButton, pui::RadioButton> {
public:
    RadioButton() = default;
    RadioButton(const RadioButton& other) = default;
    // A caption `width` wide with its mark at `position`. A state other than -1 and 1 is 0; the flag means nothing
    // to the framework and is only kept.
    RadioButton(const Point& position, const std::string& text, double width, int32_t state = 0, bool flag = false);
    // A picture button filling `frame`.
    RadioButton(const Rect& frame, const ImageWithRolloverIDs& ids, int32_t state = 0, bool flag = false);
    // The last handle deletes the button's group record, when it has one. The text of a picture button is "" and
    // a new one is ignored.
    ~RadioButton() override;

    using __WidgetHandle::operator=;

    // A stored code other than -1 and 1 reads as 0.
    virtual int32_t state() const;
    // A state other than -1 and 1 is 0. The other buttons of the button's group follow.
    virtual void setState(int32_t state);
    virtual void setChecked(bool checked);
    virtual bool flag() const;
    virtual __IntRadioGroupContainer* group() const;
    // Runs what a user click runs (the group follows, then the click callback) without turning the button on.
    virtual void click();
    virtual Callback* clickCallback() const;
    virtual void setClickCallback(const Callback& callback);
    virtual ImageWithRolloverIDs imageIDs() const;
    // Keeps the current rollover-background flag.
    virtual void setImageIDs(const ImageWithRolloverIDs& ids);
    virtual SVGWithRolloverIDs svgIDs() const;
    virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
    // Whether either picture record asks for the hovered background.
    virtual bool hasRolloverBackground() const;
    // Sets the flag in both records.
    virtual void setRolloverBackground(bool rollover);
};

} // namespace vkc::core
