// The public radio button: a caption beside a mark, or pictures, with three states, -1 mixed, 0 off, 1 on. A user
// click turns it on and then runs the click callback; a double click runs the callback too. Buttons put in one
// RadioGroup are exclusive: the user's clicks and keys and `setState` turn the others off.
#pragma once

#include "vkccoreCallback.h"
#include "vkccoreImageWithRolloverIDs.h"
#include "vkccoreSVGWithRolloverIDs.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiRadioButton.h"

#include <memory>
#include <string>

namespace vkc::core {

// The record a button put in a RadioGroup keeps: a share of the group's platform group, so the group lives while any
// of its buttons or group handles does. The last handle of a button deletes it.
class __IntRadioGroupContainer {
public:
    __IntRadioGroupContainer() = default;
    explicit __IntRadioGroupContainer(std::shared_ptr<pui::RadioButtonGroup> group) : group(std::move(group)) {}
    __IntRadioGroupContainer(const __IntRadioGroupContainer&) = delete;
    __IntRadioGroupContainer& operator=(const __IntRadioGroupContainer&) = delete;
    virtual ~__IntRadioGroupContainer();

    std::shared_ptr<pui::RadioButtonGroup> group;
};

class RadioButton;

// A public radio group: radio buttons of which at most one is on. Copies share the group.
class RadioGroup {
public:
    RadioGroup();
    // Puts the button in the group; a button that is on turns the others off. False for an empty handle and for a
    // button already in a group, this one or another.
    bool add(RadioButton& button);
    bool contains(const RadioButton& button) const;

private:
    std::shared_ptr<pui::RadioButtonGroup> group_;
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

private:
    friend class RadioGroup;
};

} // namespace vkc::core
