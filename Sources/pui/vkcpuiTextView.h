// A multi-line text view, editable or read-only. Its edit control reports each typed character (the last typed
// text), every edit as value changing and the focus loss as value changed.
#pragma once

#include "vkcpuiTextWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class TextView : public TextWidget, public virtual Widget, public ValueChangedWidget, public ValueChangingWidget {
public:
    // A view whose control fills `frame`; read-only unless `editable`.
    TextView(const aip::Rect& frame, const std::string& text, bool editable);
    ~TextView() override;

    // The same frame, text and editable flag, with copies of the value callbacks.
    Widget* clone() const override;
    virtual bool isEditable() const;

    // The text of the last typed character, written by the native view.
    const std::string& lastKeyText() const { return lastKeyText_; }
    void setLastKeyText(const std::string& text) { lastKeyText_ = text; }

    // Makes the multi-line edit control (read-only unless editable, aligned as the text style says), then the font,
    // the common set-up and the text, which the control reports as set by the framework.
    void create(Window* window) override;

private:
    bool editable_ = false;
    std::string lastKeyText_;
};

} // namespace vkc::pui
