// The public multi-line text view. Events and selections as for the text field, except that Enter breaks the line
// and only the focus leaving commits. Its read-only state is fixed when its widget is made.
#pragma once

#include "vkccoreCallback.h"
#include "vkccore__WidgetHandle.h"
#include "vkcpuiTextView.h"

#include <cstdint>
#include <string>

namespace vkc::core {

class Label;

class TextView : public __WidgetHandle<TextView, pui::TextView> {
public:
    TextView() = default;
    TextView(const TextView& other) = default;
    // A view filling `frame` that shows `text`; the user may change the text only when `editable`.
    TextView(const Rect& frame, const std::string& text, bool editable);
    ~TextView() override;

    using __WidgetHandle::operator=;

    virtual bool isEditable() const;
    // As the text field's.
    virtual int32_t alignment() const;
    virtual void setAlignment(int32_t alignment);
    virtual bool isBold() const;
    virtual void setBold(bool bold);
    virtual bool isItalic() const;
    virtual void setItalic(bool italic);
    virtual Label* label() const;
    virtual void setLabel(Label& label);
    virtual void clearLabel();
    virtual bool selection(int32_t& start, int32_t& length) const;
    virtual void setSelection(int32_t start, int32_t length);
    virtual bool platformSelection(int32_t& start, int32_t& length) const;
    virtual void setPlatformSelection(int32_t start, int32_t length);
    virtual std::string lastKeyText() const;
    virtual void valueChanging();
    virtual Callback* valueChangingCallback() const;
    virtual void setValueChangingCallback(const Callback& callback);
    virtual void valueChanged();
    virtual Callback* valueChangedCallback() const;
    virtual void setValueChangedCallback(const Callback& callback);
};

} // namespace vkc::core
