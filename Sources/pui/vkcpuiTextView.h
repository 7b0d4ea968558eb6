// A multi-line text view, editable or read-only. Its edit control reports each typed character (the last typed
// text), every edit as value changing and the focus loss as value changed. Line breaks are CR LF inside; a view may
// be linked to one label, which selects its whole text when clicked.
#pragma once

#include "vkcpuiTextWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"

namespace vkc::pui {

class Label;

class TextView : public TextWidget, public virtual Widget, public ValueChangedWidget, public ValueChangingWidget {
public:
    // A view whose control fills `frame`; read-only unless `editable`.
    TextView(const aip::Rect& frame, const std::string& text, bool editable);
    // Unlinks its label.
    ~TextView() override;

    // The same frame, text, inset and editable flag, with copies of the value callbacks; no label.
    Widget* clone() const override;
    // Every line break, CR LF, lone CR or lone LF, reads back and is stored as CR LF.
    std::string text() override;
    void setText(const std::string& text) override;
    // Nothing: the edit control paints itself.
    void refresh() override;
    // Makes the multi-line edit control (read-only unless editable, aligned as the text style says), then the font,
    // the common set-up and the text, which the control reports as set by the framework.
    void create(Window* window) override;

    virtual bool isEditable() const;
    // The text of the character typed in the keystroke being reported; "" again after every value event.
    virtual std::string lastKeyText() const;
    // The linked label (not owned), null when none.
    virtual Label* label() const;
    // Links through the label, which does the relinking; null unlinks this view from its label.
    virtual void setLabel(Label* label);
    // As the text field's.
    virtual bool selection(int32_t& start, int32_t& length) const;
    virtual void setSelection(int32_t start, int32_t length);

    // Neither runs while the other's callback runs; both forget the last key afterwards.
    void fireValueChanged() override;
    void fireValueChanging() override;

    // Written by the native view at each typed character.
    void setLastKeyText(const std::string& text) { lastKeyText_ = text; }
    // The back-link only; the label calls it while it relinks.
    void setLabelLink(Label* label) { label_ = label; }

private:
    TextView(const TextView& other);

    Label* label_ = nullptr;
    bool editable_ = false;
    std::string lastKeyText_;
};

// Line breaks of a text view: every CR LF and lone CR or LF becomes CR LF.
std::string crlfLineBreaks(const std::string& text);

} // namespace vkc::pui
