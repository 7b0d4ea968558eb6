// The edit field of a combo box. Enter, Escape and Tab mean what they mean in a text field: in a modal dialog Enter
// and Escape act as its default and cancel buttons, Tab moves through the tab order (or the view's tab stops), and
// their characters never reach the edit. A character typed as two UTF-16 units is one edit of the text.
#pragma once

#include "afxwin.h"
#include "vkcpui__WinMfcTypedUnits.h"

namespace vkc::pui {

class ComboBox;

class __WinMfcComboBoxField : public CEdit {
public:
    // `owner` not owned; null allowed (then every key gets the edit's own processing).
    explicit __WinMfcComboBoxField(ComboBox* owner);
    __WinMfcComboBoxField(const __WinMfcComboBoxField&) = delete;
    __WinMfcComboBoxField& operator=(const __WinMfcComboBoxField&) = delete;
    ~__WinMfcComboBoxField() override;

    ComboBox* owner() const { return owner_; }
    // True while the first unit of a typed pair is inserted: the change it makes alone is not reported.
    bool insertingHalfACharacter() const { return typed_.quiet(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ComboBox* owner_;
    __WinMfcTypedUnits typed_;
};

} // namespace vkc::pui
