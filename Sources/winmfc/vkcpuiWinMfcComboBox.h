// The control of a combo box: a drop-down with an edit field. Its list keeps no texts: every row is painted from
// the owner's entries, and choosing a row writes that entry's text into the edit field. Edits report value
// changing; a choice and the loss of the focus report value changed.
#pragma once

#include "vkcpui__WinMfcEntryRows.h"
#include "vkcpui__WinMfcRoutedControl.h"

#include <memory>

namespace vkc::pui {

class ComboBox;
class __WinMfcComboBoxField;

class WinMfcComboBox : public __WinMfcRoutedControl<CComboBox> {
public:
    // `owner` (not owned; null allowed) creates the window and deletes this object.
    explicit WinMfcComboBox(ComboBox* owner);
    ~WinMfcComboBox() override;

    // The combo box, then the wrapper of its edit field when the new control has one.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

    ComboBox* owner() const { return owner_; }
    // Null until `Create` found the edit field.
    virtual __WinMfcComboBoxField* editField() const;

protected:
    void OnEditChange();
    void OnSelChange();
    void OnKillFocus();
    BOOL OnEraseBkgnd(CDC* dc);
    // The open list is cleared in the rows' colour.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    ComboBox* owner_;
    std::unique_ptr<__WinMfcComboBoxField> field_;
    __WinMfcEntryPaperBrush paper_;
};

} // namespace vkc::pui
