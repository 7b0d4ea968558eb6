#include "vkcpuiWinMfcComboBox.h"

#include "vkcaiError.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiComboBox.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcComboBoxField.h"
#include "vkcpui__WinMfcEntryRows.h"

#include <string>

namespace vkc::pui {

namespace {

// The entry painted in row `row`; null when the owner's entries do not describe it.
BaseEntryData* entryAt(ComboBox* owner, int32_t row) {
    EntryVector* entries = owner ? owner->entries() : nullptr;
    if (!entries || row < 0 || static_cast<size_t>(row) >= entries->size())
        return nullptr;
    return entries->at(static_cast<size_t>(row));
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcComboBox, __WinMfcRoutedControl<CComboBox>)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocus)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

WinMfcComboBox::WinMfcComboBox(ComboBox* owner) : __WinMfcRoutedControl<CComboBox>(owner, owner, 0), owner_(owner) {}

WinMfcComboBox::~WinMfcComboBox() {
    // The field's window goes with the combo's; only then its wrapper.
    if (m_hWnd)
        DestroyWindow();
}

BOOL WinMfcComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL made = __WinMfcRoutedControl<CComboBox>::Create(style, rect, parent, id);
    if (!made)
        return made;
    if (const HWND edit = ::GetTopWindow(m_hWnd)) {
        auto field = std::make_unique<__WinMfcComboBoxField>(owner_);
        if (field->SubclassWindow(edit))
            field_ = std::move(field);
    }
    return made;
}

__WinMfcComboBoxField* WinMfcComboBox::editField() const {
    return field_.get();
}

void WinMfcComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item)
        return;
    const auto row = static_cast<int32_t>(item->itemID);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (row >= 0) {
        if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
            const BaseEntryData* entry = entryAt(owner_, row);
            if (!entry)
                return; // a row the entries do not describe shows nothing, not even the focus
            const bool enabled = __enabledItself(m_hWnd) && isEntryEnabled(owner_, row);
            __drawEntryRow(*item, plat::utf8ToCString(entry->text()).GetString(), enabled, selected,
                           __entryRowPaper(owner_));
        }
    } else {
        // The selection field shows the window text.
        CString text;
        GetWindowText(text);
        __drawEntryRow(*item, text.GetString(), true, selected, __entryRowPaper(owner_));
    }
    if (item->itemAction & ODA_FOCUS)
        ::DrawFocusRect(item->hDC, &item->rcItem);
}

void WinMfcComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (item)
        item->itemHeight = static_cast<UINT>(__entryRowHeight(owner_));
}

void WinMfcComboBox::OnEditChange() {
    if (owner_ && !(field_ && field_->insertingHalfACharacter()))
        owner_->fireValueChanging();
}

void WinMfcComboBox::OnSelChange() {
    if (!owner_)
        return;
    const BaseEntryData* entry = entryAt(owner_, GetCurSel());
    if (entry && field_ && field_->GetSafeHwnd()) {
        try {
            const std::wstring text = aip::utf8ToUnicodeString(entry->text()).wide();
            field_->SetWindowText(text.c_str());
        } catch (const ai::Error&) {
            // Text the host cannot take leaves the field as it is; the choice is still reported.
        }
    }
    owner_->fireValueChanged();
}

void WinMfcComboBox::OnKillFocus() {
    // As the text controls: a focus the framework moves itself commits nothing.
    __PluginGlobals* globals = __uiGlobals();
    if (owner_ && !(globals && globals->selectingByProgram()))
        owner_->fireValueChanged();
}

BOOL WinMfcComboBox::OnEraseBkgnd(CDC*) {
    return TRUE;
}

HBRUSH WinMfcComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_LISTBOX)
        return paper_.brushFor(owner_, dc ? dc->GetSafeHdc() : nullptr);
    return CWnd::OnCtlColor(dc, wnd, ctlColor);
}

} // namespace vkc::pui
