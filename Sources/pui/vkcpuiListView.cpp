#include "vkcpuiListView.h"

#include "afxcmn.h"
#include "vkcpuiWindow.h"
#include "vkcpui__ListRows.h"
#include "vkcpui__NativeControls.h"
#include "vkcpui__PluginGlobals.h"

#include <iterator>

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
// LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER.
constexpr DWORD kListStyle = 0x50A0C00D;

} // namespace

ListView::ListView(const aip::Rect& frame, const EntryVector& entries, const std::string& initialID)
    : Widget(kListViewWidget, frame, std::string()), CustomEventsWidget(kListViewWidget) {
    setEntries(entries, false);
    rememberRows();
    selectEntryByID(initialID);
}

ListView::ListView(const ListView& other)
    : Widget(other, std::string()), EntriesWidget(), ValueChangedWidget(), CustomEventsWidget(kListViewWidget) {
    copyEntriesOf(const_cast<ListView&>(other));
    rememberRows();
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

template <class Edit> auto ListView::editAt(int32_t slot, Edit edit) {
    editedSlot_ = slot;
    auto result = edit();
    editedSlot_ = -1;
    return result;
}

void ListView::pushEntry(BaseEntryData* entry) {
    editAt(static_cast<int32_t>(entries()->size()), [&] {
        EntriesWidget::pushEntry(entry);
        return true;
    });
}

BaseEntryData* ListView::popEntry() {
    return editAt(static_cast<int32_t>(entries()->size()) - 1, [&] { return EntriesWidget::popEntry(); });
}

bool ListView::insertEntry(BaseEntryData* entry, const std::string& afterID) {
    const int32_t after = positionOfID(afterID);
    return editAt(after < 0 ? -1 : after + 1, [&] { return EntriesWidget::insertEntry(entry, afterID); });
}

BaseEntryData* ListView::removeEntry(const std::string& id) {
    return editAt(positionOfID(id), [&] { return EntriesWidget::removeEntry(id); });
}

void ListView::rememberRows() {
    shown_.clear();
    shown_.reserve(entries()->size());
    for (const BaseEntryData* record : *entries())
        shown_.push_back({record, record ? record->text() : std::string()});
}

void ListView::redraw() {
    const HWND list = nativeWindow();
    const EntryVector& now = *entries();
    const auto shownAs = [&now](size_t slot) {
        const BaseEntryData* record = now.at(slot);
        return ShownRow{record, record ? record->text() : std::string()};
    };
    const auto unchanged = [&](size_t row, size_t slot) {
        return shown_[row].record == now.at(slot) && shown_[row].text == shownAs(slot).text;
    };
    // Rows [first, oldEnd) of the control give way to slots [first, newEnd); the rows on either side stay.
    size_t first = 0;
    size_t oldEnd = shown_.size();
    size_t newEnd = now.size();
    const auto edited = static_cast<size_t>(editedSlot_);
    const bool added = editedSlot_ >= 0 && now.size() == shown_.size() + 1 && edited < now.size();
    const bool taken = editedSlot_ >= 0 && now.size() + 1 == shown_.size() && edited < shown_.size();
    if (added || taken) {
        first = edited;
        oldEnd = edited + (taken ? 1 : 0);
        newEnd = edited + (added ? 1 : 0);
    } else {
        while (first < oldEnd && first < newEnd && unchanged(first, first))
            ++first;
        while (oldEnd > first && newEnd > first && unchanged(oldEnd - 1, newEnd - 1)) {
            --oldEnd;
            --newEnd;
        }
    }
    // The selected row, as it was before the edit: the control's own, or the stored one without a control. A
    // single edit moves no selection on the control, so asking it is needed only for a wider change.
    const int32_t before = list && !added && !taken ? selectedIndex() : storedSelectedIndex();
    int32_t after = before;
    bool reselect = false;
    if (before >= 0 && static_cast<size_t>(before) < shown_.size()) {
        const auto row = static_cast<size_t>(before);
        if (row >= oldEnd) {
            after = static_cast<int32_t>(row - oldEnd + newEnd);
        } else if (row >= first) {
            // Its row goes; the record keeps the selection where it comes back among the new rows.
            after = -1;
            for (size_t slot = first; slot < newEnd && after < 0; ++slot)
                if (shown_[row].record && now.at(slot) == shown_[row].record)
                    after = static_cast<int32_t>(slot);
            reselect = after >= 0;
        }
    }
    if (list) {
        for (size_t row = oldEnd; row > first; --row)
            SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row - 1), 0);
        for (size_t slot = first; slot < newEnd; ++slot) {
            // Every slot gets its row, so a row's index is its slot's position.
            __insertListRow(list, static_cast<int32_t>(slot), shownAs(slot).text);
        }
        // Pictures and enabled flags are read when painting: rows whose text stayed may still look different.
        InvalidateRect(list, nullptr, TRUE);
    }
    std::vector<ShownRow> middle;
    middle.reserve(newEnd - first);
    for (size_t slot = first; slot < newEnd; ++slot)
        middle.push_back(shownAs(slot));
    const auto at = [this](size_t row) { return shown_.begin() + static_cast<std::ptrdiff_t>(row); };
    shown_.erase(at(first), at(oldEnd));
    shown_.insert(at(first), std::make_move_iterator(middle.begin()), std::make_move_iterator(middle.end()));
    setStoredSelectedIndex(after);
    if (reselect)
        __selectListRow(list, after, true);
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
    // The new control holds no row yet.
    shown_.clear();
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
