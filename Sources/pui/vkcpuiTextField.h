// A one-line text field. Its edit control reports each typed character (the last typed text and modifiers), every
// edit as value changing and the commit (focus loss, Enter outside dialogs) as value changed.
#pragma once

#include "vkcpuiDroppableWidget.h"
#include "vkcpuiTextWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class TextField : public TextWidget,
                  public virtual Widget,
                  public DroppableWidget,
                  public ValueChangedWidget,
                  public ValueChangingWidget {
public:
    TextField(const aip::Rect& frame, const std::string& text);
    ~TextField() override;

    Widget* clone() const override;
    // Makes the edit control aligned as the text style says, 3 taller the first time the field is placed in a
    // dialog window, then the font, the common set-up and the text, which the control reports as set by the
    // framework. Nothing without the interface layer's record.
    void create(Window* window) override;

    // Focuses the field and selects `length` characters from `start`, scrolling the caret into view; nothing
    // without a native control.
    virtual void setSelection(int32_t start, int32_t length);

    // The last typed text and modifiers, written by the native field.
    const std::string& lastKeyText() const { return lastKeyText_; }
    int32_t lastKeyModifiers() const { return lastKeyModifiers_; }
    void setLastKey(const std::string& text, int32_t modifiers) {
        lastKeyText_ = text;
        lastKeyModifiers_ = modifiers;
    }

private:
    std::string lastKeyText_;
    int32_t lastKeyModifiers_ = 0;
    // Set once the field has grown for a dialog, so that creating it again (a new alignment, another placement)
    // does not grow it further.
    bool grownForDialog_ = false;
};

} // namespace vkc::pui
