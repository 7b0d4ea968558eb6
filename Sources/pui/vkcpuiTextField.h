// A one-line text field. Its native control comes with the text controls; until then it keeps its settings.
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
};

} // namespace vkc::pui
