#include "vkcpuiPopupMenu.h"

#include "afxwin.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST.
constexpr DWORD kMenuStyle = 0x50200213;
// The control stands one unit right of and below the menu's frame.
const aip::Rect kMenuInset(1, 1, 0, 0);

} // namespace

PopupMenu::PopupMenu(const aip::Point& position, double width, const EntryVector& entries,
                     const std::string& initialID)
    : Widget(kPopupMenuWidget,
             aip::Rect(position.x + kMenuInset.origin.x, position.y + kMenuInset.origin.y,
                       width + kMenuInset.size.width, kHeight),
             std::string()),
      CustomEventsWidget(kPopupMenuWidget) {
    setInset(kMenuInset);
    setEntries(entries, true);
    updateNativeEntries();
    selectEntryByID(initialID);
}

PopupMenu::~PopupMenu() = default;

Widget* PopupMenu::clone() const {
    auto* self = const_cast<PopupMenu*>(this);
    EntryVector records;
    for (const BaseEntryData* record : *self->entries())
        if (record)
            records.pushBack(record->clone());
    const aip::Rect source = frameInWindow(nullptr);
    auto* copy = new PopupMenu(aip::Point(source.origin.x - kMenuInset.origin.x, source.origin.y - kMenuInset.origin.y),
                               source.size.width - kMenuInset.size.width, records, std::string());
    copy->selectIndex(self->selectedIndex());
    if (const core::Callback* changed = valueChangedCallback())
        copy->setValueChangedCallback(changed->clone());
    return copy;
}

int32_t PopupMenu::selectedIndex() {
    return comboSelectedIndex();
}

bool PopupMenu::selectIndex(int32_t index) {
    return comboSelectIndex(index);
}

void PopupMenu::updateNativeEntries() {
    rebuildComboRows(nativeWindow(), true);
}

void PopupMenu::create(Window* window) {
    if (!window)
        return;
    discardNativeControl();
    __NativeControls* controls = __nativeControls();
    CWnd* view = window->nativeView();
    if (!controls || !view)
        return;
    CWnd* menu = controls->createPopupMenu(this, kMenuStyle, creationRect(window), view, controlID());
    if (!menu)
        return;
    placeComboControl(window, menu, true);
}

} // namespace vkc::pui
