// A one-line text field. Its edit control reports each typed character (the last typed text and modifiers), every
// edit as value changing and the commit (focus loss, Enter outside dialogs) as value changed. A field may be linked
// to one label; clicking that label selects the field's whole text.
#pragma once

#include "vkcpuiDroppableWidget.h"
#include "vkcpuiTextWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class Label;

class TextField : public TextWidget,
                  public virtual Widget,
                  public DroppableWidget,
                  public ValueChangedWidget,
                  public ValueChangingWidget {
public:
    // The height a field is built with, and the room its control takes right of and below the frame for its border.
    static constexpr double kHeight = 20.0;
    static const aip::Rect kInset;

    // A field at `position`, `width` wide: its control is 2 wider and 20 high, left aligned, plain.
    TextField(const aip::Point& position, double width, const std::string& text);
    // A field whose control fills `frame` exactly (the frame it reports is 2 narrower and 2 lower).
    TextField(const aip::Rect& frame, const std::string& text);
    // Unlinks its label.
    ~TextField() override;

    // The frame, text and inset with copies of the value and drop callbacks; no label, the default text style.
    Widget* clone() const override;
    // Nothing: the edit control paints itself.
    void refresh() override;
    // Makes the edit control aligned as the text style says, 3 taller the first time the field is placed in a
    // dialog window, then the font, the common set-up and the text, which the control reports as set by the
    // framework. Nothing without the interface layer's record.
    void create(Window* window) override;

    // The text of the character typed in the keystroke being reported and the modifiers held for it (1 Shift,
    // 2 Alt, 4 Control); "" and 0 again after every value event.
    virtual std::string lastKeyText() const;
    virtual int32_t lastKeyModifiers() const;
    // The linked label (not owned), null when none.
    virtual Label* label() const;
    // Links through the label, which does the relinking; null unlinks this field from its label.
    virtual void setLabel(Label* label);
    // The selection in the control's characters; false unless the control exists and has the focus.
    virtual bool selection(int32_t& start, int32_t& length) const;
    // Focuses the field and selects `length` characters from `start`, scrolling the caret into view.
    virtual void setSelection(int32_t start, int32_t length);
    // Gives the control the focus with its whole text selected: a field the program hands the focus to (a check box
    // that enables it) is entered as a Tab enters it, so that what the user types next replaces the text.
    void focus() override;

    // Neither runs while the other's callback runs; both forget the last key afterwards.
    void fireValueChanged() override;
    void fireValueChanging() override;

    // Written by the native field at each typed character.
    void setLastKey(const std::string& text, int32_t modifiers);
    // The back-link only; the label calls it while it relinks.
    void setLabelLink(Label* label) { label_ = label; }

private:
    TextField(const TextField& other);

    Label* label_ = nullptr;
    std::string lastKeyText_;
    int32_t lastKeyModifiers_ = 0;
    // Set once the field has grown for a dialog, so that creating it again (a new alignment, another placement)
    // does not grow it further.
    bool grownForDialog_ = false;
};

} // namespace vkc::pui
