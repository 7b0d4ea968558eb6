// The edit field of a combo box. Enter, Escape and Tab mean what they mean in a text field: in a modal dialog Enter
// and Escape act as its default and cancel buttons, Tab moves through the tab order (or the view's tab stops), and
// their characters never reach the edit.
#pragma once

#include "afxwin.h"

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

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ComboBox* owner_;
};

} // namespace vkc::pui
