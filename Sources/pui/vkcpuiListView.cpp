#include "vkcpuiListView.h"

#include "afxcmn.h"
#include "vkcpuiWindow.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__ListRows.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
// LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER.
constexpr DWORD kListStyle = 0x50A0C00D;

} // namespace

ListView::ListView(const aip::Rect& frame, const EntryVector& entries, const std::string& initialID)
    : Widget(kListViewWidget, frame, std::string()), CustomEventsWidget(kListViewWidget) {
    setEntries(entries, false);
    selectEntryByID(initialID);
}

ListView::ListView(const ListView& other)
    : Widget(other, std::string()), EntriesWidget(), ValueChangedWidget(), CustomEventsWidget(kListViewWidget) {
    copyEntriesOf(const_cast<ListView&>(other));
}

ListView::~ListView() = default;

Widget* ListView::clone() const {
    return new ListView(*this);
}

int32_t ListView::selectedIndex() {
    if (const HWND list = nativeWindow())
        return static_cast<int32_t>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return storedSelectedIndex();
}

bool ListView::selectIndex(int32_t index) {
    deselectAll();
    if (!EntriesWidget::selectIndex(index))
        return false;
    __selectListRow(nativeWindow(), index, true);
    return true;
}

bool ListView::selectEntryByID(const std::string& id) {
    deselectAll();
    return EntriesWidget::selectEntryByID(id);
}

bool ListView::setCustomText(const std::string& text) {
    deselectAll();
    if (!EntriesWidget::setCustomText(text))
        return false;
    int32_t position = 0;
    for (const BaseEntryData* record : *entries()) {
        if (record && record->text() == text)
            break;
        ++position;
    }
    selectIndex(position);
    return true;
}

void ListView::setText(const std::string& text) {
    Widget::setText(text);
    setCustomText(text);
}

void ListView::deselectAll() {
    if (!nativeWindow())
        return;
    setStoredSelectedIndex(-1);
    const auto count = static_cast<int32_t>(entries()->size());
    for (int32_t row = 0; row < count; ++row)
        __selectListRow(nativeWindow(), row, false);
}

std::string ListView::text() {
    const int32_t index = selectedIndex();
    EntryVector* records = entries();
    if (index < 0 || static_cast<size_t>(index) >= records->size() || !records->at(static_cast<size_t>(index)))
        return "";
    return records->at(static_cast<size_t>(index))->text();
}

void ListView::updateNativeEntries() {}

void ListView::redraw() {
    const HWND list = nativeWindow();
    if (!list)
        return;
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    int32_t row = 0;
    for (const BaseEntryData* record : *entries()) {
        // Every slot gets its row, so a row's index is its slot's position.
        __insertListRow(list, row++, record ? record->text() : std::string());
    }
}

void ListView::refresh() {
    const HWND list = nativeWindow();
    if (!list || !window())
        return;
    __applyListBackground(list, this);
}

void ListView::create(Window* window) {
    const auto make = [this](__NativeControls& controls, CWnd&) { return controls.newListView(this); };
    const auto place = [this, window](CListCtrl& list, CWnd& view) {
        return list.Create(kListStyle, creationRect(window), &view, controlID()) != FALSE;
    };
    CListCtrl* list = placeNativeControl<CListCtrl>(window, make, place);
    if (!list)
        return;
    const HWND native = list->GetSafeHwnd();
    __prepareList(native, this);
    // One column as wide as the widget holds the rows' texts.
    __insertListColumn(native, 0, std::string(), frameInWindow(window).size.width * scaleFactor(window));
    const int32_t stored = storedSelectedIndex();
    redraw();
    applyFont();
    // The common set-up replays the text, which clears the selection: the one made before the control existed
    // shows after it, without a report.
    Widget::create(window);
    setCreated(true);
    if (stored >= 0 && EntriesWidget::selectIndex(stored))
        __selectListRow(nativeWindow(), stored, true);
}

} // namespace vkc::pui
