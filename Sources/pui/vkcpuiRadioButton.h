// A radio button: a mark picture and a caption, or a framed picture that stays pressed while the button is on. Its
// control turns it on at a left release and then fires the click. Buttons of one RadioButtonGroup are exclusive.
#pragma once

#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiImageWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpui__FireGuard.h"
#include "vkcutilsList.h"

#include <memory>

namespace vkc::pui {

class RadioButtonGroup;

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
    // The same frame, inset, text, pictures, state and flag, with a copy of the click callback; in no group.
    RadioButton(const RadioButton& other);
    // Leaves its group; the group lives on.
    ~RadioButton() override;

    Widget* clone() const override;
    virtual int32_t state() const;
    // Stores the state unchecked and repaints the control; no callback runs. In a group the others follow: on
    // turns them off, mixed turns the one that is on mixed, and off brings the group's selected button back on
    // when nothing else is on or mixed, or a lone mixed button on.
    virtual void setState(int32_t state);
    // State 1 for true, 0 for false.
    virtual void setChecked(bool checked);
    // Set and cleared only by the group.
    virtual RadioButtonGroup* group() const;
    // Kept from creation for the public handle; nothing here reads it.
    virtual bool flag() const;

    // An image radio button shows no text: it reads "" and ignores a new text.
    std::string text() override;
    void setText(const std::string& text) override;

    // The application's callback, run after the group has followed a click. A double click runs it too.
    core::Callback* clickCallback() const override;
    void setClickCallback(core::Callback* callback) override;
    core::Callback* doubleClickCallback() const override;
    void setDoubleClickCallback(core::Callback* callback) override;

    // The image or the text control (the text one with its font), then the common set-up and the state.
    void create(Window* window) override;

private:
    friend class RadioButtonGroup;

    // Makes the mix-in's click and double-click run `clicked`.
    void installClickHandler();
    void clicked();
    // Writes the state and repaints, without the group following.
    void storeState(int32_t state);
    void synchronizeGroup(int32_t state);

    RadioButtonGroup* group_ = nullptr;
    bool flag_ = false;
    int32_t state_ = kOff;
    __CallbackSlot applicationClick_;
};

// Radio buttons of which at most one is on. It never owns its buttons and buttons never own it; a button leaves it
// when destroyed.
class RadioButtonGroup {
public:
    RadioButtonGroup();
    RadioButtonGroup(const RadioButtonGroup&) = delete;
    RadioButtonGroup& operator=(const RadioButtonGroup&) = delete;
    // Every member is left in no group; none is deleted.
    virtual ~RadioButtonGroup();

    // Ignored for null and for a button already in a group, this one or another.
    virtual void add(RadioButton* button);
    // Ignored for a button that is not listed. A removed selected button stops being selected.
    virtual void remove(RadioButton* button);
    virtual bool contains(RadioButton* button) const;
    // In order of addition.
    virtual utils::List<RadioButton*>* buttons();
    // The button an emptied group turns back on; clicks do not change it.
    virtual RadioButton* selectedButton() const;
    // Accepted when null or listed.
    virtual void setSelectedButton(RadioButton* button);

private:
    std::unique_ptr<utils::List<RadioButton*>> buttons_;
    RadioButton* selected_ = nullptr;
};

} // namespace vkc::pui
