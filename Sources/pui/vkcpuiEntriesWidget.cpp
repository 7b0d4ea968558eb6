/*
 * Keeps a vector of record pointers, a stored choice and an index of identifiers in step with a
 * native list. Single edits change the vector, tell the identifier index through slotsChanged,
 * then call the virtual slotEdited so that the concrete widget can update its control. Whole
 * replacements go through setEntries, which forgets the index, and then redraw. The combo helpers
 * map slot positions to row indexes one to one, which is why null slots also get rows.
 */
#include "vkcpuiEntriesWidget.h"

#include "afxwin.h"
#include "vkccoreBuiltinTexts.h"
#include "vkcplatStringUtils.h"
#include "vkcpui__ChoiceAfterEdit.h"
#include "vkcpui__PluginGlobals.h"

#include <set>

namespace vkc::pui {

namespace {

// 56 EN DASH characters: a separator row reads as a line, not as a hyphen.
const std::wstring kSeparatorLine(56, L'\u2013');

// Each record once, whatever number of slots point at it.
std::set<BaseEntryData*> distinctRecords(const EntryVector& entries) {
    // The set folds repeated pointers together, so a record held in two slots is deleted once and
    // not twice.
    std::set<BaseEntryData*> records(entries.begin(), entries.end());
    records.erase(nullptr);
    return records;
}

} // namespace

EntriesWidget::EntriesWidget() : entries_(std::make_unique<EntryVector>()) {}

EntriesWidget::~EntriesWidget() {
    // The interface record may already be gone when a widget dies late; the records are then left
    // alone.
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !globals->listEntriesOwned())
        return;
    for (BaseEntryData* record : distinctRecords(*entries_))
        delete record;
}

int32_t EntriesWidget::selectedIndex() {
    return -1;
}

bool EntriesWidget::selectIndex(int32_t index) {
    // The sign is tested before the cast, since -1 as an unsigned size would be huge. With three
    // slots, 0 to 2 pass and 3 is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_->size())
        return false;
    selectedIndex_ = index;
    customText_.clear();
    return true;
}

std::string EntriesWidget::selectedEntryID() {
    const int32_t index = selectedIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= entries_->size())
        return "";
    const BaseEntryData* record = entries_->at(static_cast<std::size_t>(index));
    return record ? record->id() : "";
}

bool EntriesWidget::selectEntryByID(const std::string& id) {
    const int32_t position = positionOfID(id);
    if (position < 0)
        return false;
    selectedIndex_ = -1;
    customText_.clear();
    // Virtual, so a concrete widget also moves its native selection. The position was just found
    // in the vector, and the result reported is that of the search.
    selectIndex(position);
    return true;
}

std::string EntriesWidget::currentText() {
    return text();
}

bool EntriesWidget::setCustomText(const std::string& text) {
    bool matched = false;
    for (const BaseEntryData* record : *entries_) {
        if (record && record->text() == text) {
            matched = true;
            break;
        }
    }
    // With rows "Red" and "Blue", "Red" is accepted by every type. "Green" is refused except on a
    // combo box, where it clears the stored index and leaves customText_ as it was.
    if (!matched && type() != kComboBoxWidget)
        return false;
    if (matched)
        customText_ = text;
    selectedIndex_ = -1;
    return true;
}

EntryVector* EntriesWidget::entries() {
    return entries_.get();
}

bool EntriesWidget::hasEntry(const std::string& id) {
    return holdsID(id);
}

void EntriesWidget::replaceEntries(const EntryVector& entries, bool deleteOld) {
    // Read before the records may go.
    const std::string chosen = selectedEntryID();
    // Positions may differ in the new vector, so the choice is carried over by identifier. The
    // rows are rebuilt first because selecting may address a native row that must already exist.
    setEntries(entries, deleteOld);
    redraw();
    if (!chosen.empty() && !selectEntryByID(chosen))
        setStoredSelectedIndex(-1);
}

void EntriesWidget::pushEntry(BaseEntryData* entry) {
    if (!entry)
        return;
    if (holdsID(entry->id())) {
        // A record the widget already holds is refused but stays: deleting it would leave its slot dangling.
        if (!entries_->contains(entry))
            delete entry;
        return;
    }
    // Read before the vector changes: slotEdited needs the choice as a position in the old order.
    // The same holds for the other single edits.
    const int32_t chosen = selectedIndex();
    entries_->pushBack(entry);
    slotsChanged(entry, 1);
    slotEdited(static_cast<int32_t>(entries_->size()) - 1, true, chosen);
}

BaseEntryData* EntriesWidget::popEntry() {
    if (entries_->isEmpty())
        return nullptr;
    const int32_t chosen = selectedIndex();
    BaseEntryData* entry = entries_->back();
    entries_->popBack();
    slotsChanged(entry, -1);
    // After the pop, the new size equals the position of the slot that went: popping from four
    // slots leaves three and reports slot 3.
    slotEdited(static_cast<int32_t>(entries_->size()), false, chosen);
    return entry;
}

bool EntriesWidget::insertEntry(BaseEntryData* entry, const std::string& afterID) {
    if (!entry)
        return false;
    const int32_t after = positionOfID(afterID);
    // An unknown afterID is refused even when the list is empty, so a first entry has to come
    // through pushEntry or setEntries.
    if (after < 0 || holdsID(entry->id())) {
        if (!entries_->contains(entry))
            delete entry;
        return false;
    }
    const int32_t chosen = selectedIndex();
    EntryVector::iterator inserted;
    // If afterID is at position 1, the record goes in at position 2 and later slots move up by
    // one.
    entries_->insert(entries_->begin() + after + 1, entry, inserted);
    slotsChanged(entry, 1);
    slotEdited(after + 1, true, chosen);
    return true;
}

BaseEntryData* EntriesWidget::removeEntry(const std::string& id) {
    const int32_t position = positionOfID(id);
    if (position < 0)
        return nullptr;
    const int32_t chosen = selectedIndex();
    // Fetched before removeAt, which drops the pointer's slot; the record itself is not deleted
    // here.
    BaseEntryData* entry = entries_->at(static_cast<std::size_t>(position));
    entries_->removeAt(static_cast<std::size_t>(position));
    slotsChanged(entry, -1);
    slotEdited(position, false, chosen);
    return entry;
}

void EntriesWidget::clearEntries(bool deleteOld) {
    replaceEntries(EntryVector(), deleteOld);
}

void EntriesWidget::updateNativeEntries() {}

void EntriesWidget::setEntries(const EntryVector& entries, bool deleteOld) {
    // The given vector may be this one or share records with it: take its pointers first, and never free a record
    // that stays in.
    const std::vector<BaseEntryData*> incoming(entries.begin(), entries.end());
    if (deleteOld) {
        // Holding A and B and given B and C, only A is deleted, because B is taken out of the
        // dropped set first.
        std::set<BaseEntryData*> dropped = distinctRecords(*entries_);
        for (BaseEntryData* record : incoming)
            dropped.erase(record);
        for (BaseEntryData* record : dropped)
            delete record;
    }
    entries_->clear();
    for (BaseEntryData* record : incoming)
        entries_->pushBack(record);
    // The edits here bypass slotsChanged, so the identifier index must be discarded or it would
    // answer for the old records.
    ids_.forget();
}

void EntriesWidget::redraw() {
    updateNativeEntries();
}

// The arguments go unused because every row is made again.
void EntriesWidget::slotEdited(int32_t, bool, int32_t) {
    redraw();
}

std::vector<EntriesWidget::NativeRow> EntriesWidget::nativeRows() const {
    std::vector<NativeRow> rows;
    rows.reserve(entries_->size());
    for (const BaseEntryData* record : *entries_) {
        if (record)
            rows.push_back({record->text(), record->isEnabled(), record->imageIDs()});
        else
            rows.push_back({});
    }
    return rows;
}

// Takes a non-const record because showing a separator also disables it, a change that stays on
// the record.
std::wstring EntriesWidget::comboRowText(BaseEntryData* record, const ComboRows& rows) {
    // A null slot still takes a row, so that a row's index is its slot's position; it never reads as a separator.
    if (!record)
        return std::wstring();
    if (rows.separators && record->text() == core::kSeparatorText) {
        record->setEnabled(false);
        return kSeparatorLine;
    }
    return rows.text(record->text());
}

void EntriesWidget::addComboRows(HWND combo, const ComboRows& rows) {
    for (BaseEntryData* record : *entries_) {
        const std::wstring text = comboRowText(record, rows);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void EntriesWidget::editComboRow(HWND combo, const ComboRows& rows, int32_t slot, bool added, int32_t chosen) {
    if (combo) {
        if (added) {
            const std::wstring text = comboRowText(entries_->at(static_cast<std::size_t>(slot)), rows);
            // CB_INSERTSTRING puts the row at the given index even on a sorted control, which
            // keeps row and slot positions equal.
            SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(text.c_str()));
        } else {
            SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(slot), 0);
        }
    }
    // Runs without a control too, so the stored choice follows its entry: choice 3 becomes 2 when
    // slot 1 is removed.
    const int32_t after = __choiceAfterEdit(chosen, slot, added);
    setStoredSelectedIndex(after);
    if (combo)
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(after), 0);
}

void EntriesWidget::rebuildComboRows(HWND combo, const ComboRows& rows) {
    if (!combo)
        return;
    SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    addComboRows(combo, rows);
    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself, hence the explicit invalidation.
    InvalidateRect(combo, nullptr, FALSE);
}

void EntriesWidget::copyEntriesOf(EntriesWidget& source) {
    EntryVector records;
    for (const BaseEntryData* record : *source.entries())
        if (record)
            records.pushBack(record->clone());
    // The clones exist before this call deletes the old records, so the source is read while still
    // intact.
    setEntries(records, true);
    updateNativeEntries();
    selectIndex(source.selectedIndex());
}

int32_t EntriesWidget::comboSelectedIndex() {
    // CB_GETCURSEL returns CB_ERR, which is -1, when nothing is selected, the same value the
    // stored index uses for no choice.
    if (const HWND control = nativeWindow())
        return static_cast<int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    return storedSelectedIndex();
}

bool EntriesWidget::comboSelectIndex(int32_t index) {
    // The qualified call avoids virtual dispatch, so an override of selectIndex can call this
    // helper without recursing. A refused index never reaches the control.
    if (!EntriesWidget::selectIndex(index))
        return false;
    if (const HWND control = nativeWindow())
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

// The choice is taken from the stored index because the new control has no selection of its own
// yet. Rows must be added before it is set, as CB_SETCURSEL fails for a row that is not there.
void EntriesWidget::placeComboControl(Window* window, CWnd* made, const ComboRows& rows) {
    adoptNativeControl(made);
    const HWND control = made->GetSafeHwnd();
    SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    addComboRows(control, rows);
    // The choice made before the control existed shows at once.
    if (storedSelectedIndex() >= 0)
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(storedSelectedIndex()), 0);
    applyFont();
    Widget::create(window);
    setCreated(true);
    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(control, nullptr, FALSE);
}

bool EntriesWidget::holdsID(const std::string& id) const {
    // The rename count is passed so that the index can notice a setID made directly on a record,
    // which bypasses this class.
    return ids_.holds(*entries_, id, __entryRenames());
}

void EntriesWidget::slotsChanged(const BaseEntryData* record, int change) {
    // Must be called after the vector was edited, since the size passed is the new one.
    ids_.changed(record, change, entries_->size(), __entryRenames());
}

int32_t EntriesWidget::positionOfID(const std::string& id) const {
    return ids_.position(*entries_, id, __entryRenames());
}

} // namespace vkc::pui
