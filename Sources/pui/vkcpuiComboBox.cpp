#include "vkcpuiComboBox.h"

#include "afxwin.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED |
// CBS_DROPDOWN, without CBS_HASSTRINGS: the control draws its rows from the records.
constexpr DWORD kComboStyle = 0x50A10052;
// The control stands one unit right of and below the combo box's frame.
const aip::Rect kComboInset(1, 1, 0, 0);
// The rows show the records' texts as they are; a "-" is a text like any other.
constexpr EntriesWidget::ComboRows kComboRows{&plat::utf8ToWString, false};

// The field's text set by the program: the controls report no edit for it.
void setWindowTextQuietly(HWND window, const std::string& text) {
    if (!window)
        return;
    const __FlagScope setting(&__PluginGlobals::settingTextByProgram, true);
    SetWindowTextW(window, plat::utf8ToWString(text).c_str());
}

} // namespace

ComboBox::ComboBox(const aip::Point& position, double width, const EntryVector& entries, const std::string& initialID)
    : Widget(kComboBoxWidget,
             aip::Rect(position.x + kComboInset.origin.x, position.y + kComboInset.origin.y,
                       width + kComboInset.size.width, kHeight),
             std::string()),
      CustomEventsWidget(kComboBoxWidget) {
    setInset(kComboInset);
    setEntries(entries, false);
    updateNativeEntries();
    selectEntryByID(initialID);
}

ComboBox::ComboBox(const ComboBox& other)
    : Widget(other, const_cast<ComboBox&>(other).text()), EntriesWidget(), TextWidget(), ValueChangedWidget(),
      ValueChangingWidget(), CustomEventsWidget(kComboBoxWidget) {
    copyEntriesOf(const_cast<ComboBox&>(other));
    if (const core::Callback* changed = other.valueChangedCallback())
        setValueChangedCallback(changed->clone());
    if (const core::Callback* changing = other.valueChangingCallback())
        setValueChangingCallback(changing->clone());
}

ComboBox::~ComboBox() {
    discardNativeControlQuietly();
}

Widget* ComboBox::clone() const {
    return new ComboBox(*this);
}

int32_t ComboBox::selectedIndex() {
    return comboSelectedIndex();
}

bool ComboBox::selectIndex(int32_t index) {
    if (!comboSelectIndex(index))
        return false;
    // The control draws its rows from the records and knows none of their texts: the field is told the chosen
    // one's, or it would stay blank after the rows were given anew.
    const EntryVector* records = entries();
    if (index >= 0 && static_cast<size_t>(index) < records->size() && records->at(static_cast<size_t>(index)))
        setWindowTextQuietly(nativeWindow(), records->at(static_cast<size_t>(index))->text());
    return true;
}

bool ComboBox::setCustomText(const std::string& text) {
    if (!EntriesWidget::setCustomText(text))
        return false;
    setText(text);
    return true;
}

void ComboBox::setText(const std::string& text) {
    const HWND combo = nativeWindow();
    if (!combo)
        return;
    int32_t match = -1;
    int32_t position = 0;
    for (const BaseEntryData* record : *entries()) {
        if (record && record->text() == text) {
            match = position;
            break;
        }
        ++position;
    }
    {
        const __FlagScope byProgram(&__PluginGlobals::selectingByProgram, true);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
    }
    // The combo's window text is its field's.
    Widget::setText(text);
}

void ComboBox::updateNativeEntries() {
    rebuildComboRows(nativeWindow(), kComboRows);
}

void ComboBox::slotEdited(int32_t slot, bool added, int32_t chosen) {
    const HWND combo = nativeWindow();
    const std::string shown = combo ? text() : std::string();
    {
        const __FlagScope byProgram(&__PluginGlobals::selectingByProgram, true);
        editComboRow(combo, kComboRows, slot, added, chosen);
    }
    // The row that went may have been the one chosen: the control then empties its field.
    if (combo && text() != shown)
        setWindowTextQuietly(combo, shown);
}

void ComboBox::refresh() {}

void ComboBox::attachTo(Window* window) {
    const int32_t index = storedSelectedIndex();
    const std::string custom = customText();
    // Without a choice or a custom text the field shows the cached text (a copy's, or the one typed before the
    // control went), rather than losing it.
    std::string shown = Widget::text();
    Widget::attachTo(window);
    if (index < 0 && !custom.empty()) {
        setCustomText(custom);
        shown = custom;
    } else if (index >= 0) {
        selectIndex(index);
        const EntryVector* records = entries();
        if (static_cast<size_t>(index) < records->size() && records->at(static_cast<size_t>(index)))
            shown = records->at(static_cast<size_t>(index))->text();
    }
    if (const HWND combo = nativeWindow()) {
        setWindowTextQuietly(combo, shown);
        InvalidateRgn(combo, nullptr, FALSE);
    }
}

void ComboBox::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        return controls.createComboBox(this, kComboStyle, creationRect(window), &view, controlID());
    };
    if (CWnd* combo = placeNativeControl<CWnd>(window, make))
        placeComboControl(window, combo, kComboRows);
}

} // namespace vkc::pui
