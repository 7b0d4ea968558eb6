#include "vkcpuiComboBox.h"

#include "afxwin.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED |
// CBS_DROPDOWN, without CBS_HASSTRINGS: the control draws its rows from the records.
constexpr DWORD kComboStyle = 0x50A10052;
// The control stands one unit right of and below the combo box's frame.
const aip::Rect kComboInset(1, 1, 0, 0);

} // namespace

ComboBox::ComboBox(const aip::Point& position, double width, const EntryVector& entries,
                   const std::string& initialID)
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

ComboBox::~ComboBox() = default;

Widget* ComboBox::clone() const {
    auto* self = const_cast<ComboBox*>(this);
    EntryVector records;
    for (const BaseEntryData* record : *self->entries())
        if (record)
            records.pushBack(record->clone());
    const aip::Rect source = frameInWindow(nullptr);
    auto* copy = new ComboBox(aip::Point(source.origin.x - kComboInset.origin.x, source.origin.y - kComboInset.origin.y),
                              source.size.width - kComboInset.size.width, records, std::string());
    copy->selectIndex(self->selectedIndex());
    copy->Widget::setText(self->text());
    if (const core::Callback* changed = valueChangedCallback())
        copy->setValueChangedCallback(changed->clone());
    if (const core::Callback* changing = valueChangingCallback())
        copy->setValueChangingCallback(changing->clone());
    return copy;
}

int32_t ComboBox::selectedIndex() {
    return comboSelectedIndex();
}

bool ComboBox::selectIndex(int32_t index) {
    return comboSelectIndex(index);
}

void ComboBox::updateNativeEntries() {
    rebuildComboRows(nativeWindow(), false);
}

void ComboBox::create(Window* window) {
    const auto make = [this, window](__NativeControls& controls, CWnd& view) {
        return controls.createComboBox(this, kComboStyle, creationRect(window), &view, controlID());
    };
    if (CWnd* combo = placeNativeControl<CWnd>(window, make))
        placeComboControl(window, combo, false);
}

} // namespace vkc::pui
