// The public one-line text field. Every user edit runs the value-changing callback; the value-changed callback runs
// when the focus leaves the field and on Enter outside a modal dialog (the Enter is not inserted). Inside a modal
// dialog Enter and Escape act on the dialog. Text set by the program runs neither, and while one of the two runs the
// other is not started. The selection is readable in the control's characters and in UTF-8 bytes of the text.
#pragma once

#include "vkccoreCallback.h"
#include "vkccorePoint.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiTextField.h"

#include <cstdint>
#include <string>

namespace vkc::core {

class Label;

class TextField : public __WidgetHandle<TextField, pui::TextField> {
public:
    TextField() = default;
    TextField(const TextField& other) = default;
    // A field `width` wide and 20 high at `position`.
    TextField(const Point& position, const std::string& text, double width);
    ~TextField() override;

    using __WidgetHandle::operator=;

    // 10 left, 20 centre, 30 right; 0 when unknown.
    virtual int32_t alignment() const;
    // 20 centres, 30 aligns right, anything else aligns left. A placed field makes its control anew.
    virtual void setAlignment(int32_t alignment);
    virtual bool isBold() const;
    virtual void setBold(bool bold);
    virtual bool isItalic() const;
    virtual void setItalic(bool italic);
    // A new handle of the linked label (the caller deletes it); null when none.
    virtual Label* label() const;
    // Ignored unless `label` has a widget.
    virtual void setLabel(Label& label);
    virtual void clearLabel();
    // The selection in UTF-8 bytes: false, the outputs untouched, for a caret, a selection past the text or a field
    // without the focus.
    virtual bool selection(int32_t& start, int32_t& length) const;
    // Selects the bytes from `start` over `length`, a caret when only one end lies in the text, nothing when none.
    virtual void setSelection(int32_t start, int32_t length);
    // The selection in the control's characters: false, the outputs untouched, unless the field has the focus.
    virtual bool platformSelection(int32_t& start, int32_t& length) const;
    // Focuses the field and selects in its characters.
    virtual void setPlatformSelection(int32_t start, int32_t length);
    // The text typed by the keystroke being reported ("\n" for the committing Enter); "" after each event.
    virtual std::string lastKeyText() const;
    virtual void valueChanging();
    virtual Callback* valueChangingCallback() const;
    virtual void setValueChangingCallback(const Callback& callback);
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    virtual void setValueChangedCallback(const Callback& callback);
    virtual bool isDroppable() const;
    virtual void setDroppable(bool droppable);
    virtual Callback* dropCallback() const;
    virtual void setDropCallback(const Callback& callback);
    // Meaningful while the drop callback runs.
    virtual std::string droppedText() const;
    virtual Point dropPoint() const;
};

} // namespace vkc::core
