/*
 * Keeps an ordered list of row-record pointers, the index of the chosen one and a look-up from
 * identifier to slot, and holds the three in step. An edit of one slot takes a fixed path: read
 * the choice, change the vector, tell the look-up, then hand the slot to `slotEdited`, which a
 * subclass can override to touch one native row. A whole replacement goes through `setEntries` and
 * a redraw instead, and finds the choice again by identifier.
 */
#include "vkcpuiColumnEntriesWidget.h"

#include "vkcpui__ChoiceAfterEdit.h"
#include "vkcpui__PluginGlobals.h"

#include <set>
#include <vector>

namespace vkc::pui {

namespace {

// Each record once, whatever number of slots point at it.
std::set<BaseColumnEntryData*> distinctRecords(const ColumnEntryVector& rows) {
    std::set<BaseColumnEntryData*> records(rows.begin(), rows.end());
    records.erase(nullptr);
    return records;
}

} // namespace

ColumnEntriesWidget::ColumnEntriesWidget(uint16_t columnCount)
    : columnNames_(std::make_unique<utils::Vector<std::string>>()), rows_(std::make_unique<ColumnEntryVector>()) {
    for (uint16_t c = 0; c < columnCount; ++c)
        columnNames_->pushBack(std::string());
}

ColumnEntriesWidget::~ColumnEntriesWidget() {
    __PluginGlobals* globals = __uiGlobals();
    if (!globals || !globals->columnEntriesOwned())
        return;
    for (BaseColumnEntryData* record : distinctRecords(*rows_))
        delete record;
}

int32_t ColumnEntriesWidget::selectedIndex() {
    return selectedIndex_;
}

bool ColumnEntriesWidget::selectIndex(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= rows_->size())
        return false;
    selectedIndex_ = index;
    return true;
}

std::string ColumnEntriesWidget::selectedEntryID() {
    // Asked through the virtual call, so a subclass with a control answers from it; the index is
    // therefore checked against the rows again.
    const int32_t index = selectedIndex();
    if (index < 0 || static_cast<size_t>(index) >= rows_->size())
        return "";
    const BaseColumnEntryData* row = rows_->at(static_cast<size_t>(index));
    return row ? row->id() : "";
}

bool ColumnEntriesWidget::selectEntryByID(const std::string& id) {
    const int32_t index = indexOf(id);
    if (index < 0)
        return false;
    // The old choice goes before the virtual `selectIndex` runs, whose result is not passed on:
    // true means only that a row has the identifier.
    selectedIndex_ = -1;
    selectIndex(index);
    return true;
}

bool ColumnEntriesWidget::headerShown() const {
    return headerShown_;
}

int32_t ColumnEntriesWidget::columnCount() const {
    return static_cast<int32_t>(columnNames_->size());
}

utils::Vector<std::string>* ColumnEntriesWidget::columnNames() {
    return headerShown_ ? columnNames_.get() : nullptr;
}

ColumnEntryVector* ColumnEntriesWidget::entries() {
    return rows_.get();
}

bool ColumnEntriesWidget::hasEntry(const std::string& id) {
    // The rename count goes along because a record can get a new identifier without the widget
    // hearing of it, which would leave the look-up stale.
    return ids_.holds(*rows_, id, __columnEntryRenames());
}

int32_t ColumnEntriesWidget::indexOf(const std::string& id) const {
    return ids_.position(*rows_, id, __columnEntryRenames());
}

void ColumnEntriesWidget::dropRefused(BaseColumnEntryData* row) const {
    // A row handed in twice is already shown: deleting it would leave its slot dangling.
    if (row && !rows_->contains(row))
        delete row;
}

void ColumnEntriesWidget::pushEntry(BaseColumnEntryData* row) {
    if (!row || hasEntry(row->id())) {
        dropRefused(row);
        return;
    }
    // Must be read before the rows or the control change, as `slotEdited` works out the new index
    // from the old one.
    const int32_t chosen = selectedIndex();
    rows_->pushBack(row);
    ids_.changed(row, 1, rows_->size(), __columnEntryRenames());
    slotEdited(static_cast<int32_t>(rows_->size()) - 1, true, chosen);
}

bool ColumnEntriesWidget::insertEntry(BaseColumnEntryData* row, const std::string& afterID) {
    const int32_t after = indexOf(afterID);
    // The look-up of `afterID` also fails on an empty list, so a first row has to come in another
    // way, such as `pushEntry`.
    if (!row || hasEntry(row->id()) || after < 0) {
        dropRefused(row);
        return false;
    }
    const int32_t chosen = selectedIndex();
    ColumnEntryVector::iterator placed;
    rows_->insert(rows_->begin() + after + 1, row, placed);
    ids_.changed(row, 1, rows_->size(), __columnEntryRenames());
    slotEdited(after + 1, true, chosen);
    return true;
}

BaseColumnEntryData* ColumnEntriesWidget::popEntry() {
    if (rows_->isEmpty())
        return nullptr;
    const int32_t chosen = selectedIndex();
    BaseColumnEntryData* row = rows_->back();
    rows_->popBack();
    ids_.changed(row, -1, rows_->size(), __columnEntryRenames());
    // The size after the removal is the slot that went: three rows leave two, and slot 2 is gone.
    slotEdited(static_cast<int32_t>(rows_->size()), false, chosen);
    return row;
}

BaseColumnEntryData* ColumnEntriesWidget::removeEntry(const std::string& id) {
    const int32_t index = indexOf(id);
    if (index < 0)
        return nullptr;
    const int32_t chosen = selectedIndex();
    BaseColumnEntryData* row = rows_->at(static_cast<size_t>(index));
    rows_->removeAt(static_cast<size_t>(index));
    ids_.changed(row, -1, rows_->size(), __columnEntryRenames());
    slotEdited(index, false, chosen);
    return row;
}

void ColumnEntriesWidget::clearEntries(bool deleteOld) {
    replaceEntries(ColumnEntryVector(), deleteOld);
}

void ColumnEntriesWidget::replaceEntries(const ColumnEntryVector& rows, bool deleteOld) {
    // Read before the records may go.
    const std::string chosen = selectedEntryID();
    setEntries(rows, deleteOld);
    // The rows must be on the control before the choice is looked up, because a subclass selects
    // the native row too. The slot can differ: a record chosen in slot 2 may come back in slot 0.
    redraw();
    if (!chosen.empty() && !selectEntryByID(chosen))
        selectedIndex_ = -1;
}

void ColumnEntriesWidget::updateNativeEntries() {}

void ColumnEntriesWidget::slotEdited(int32_t slot, bool added, int32_t chosen) {
    selectedIndex_ = __choiceAfterEdit(chosen, slot, added);
    redraw();
}

void ColumnEntriesWidget::setEntries(const ColumnEntryVector& rows, bool deleteOld) {
    // The given vector may be this one or share records with it: take its pointers first, and never free a record
    // that stays in.
    const std::vector<BaseColumnEntryData*> incoming(rows.begin(), rows.end());
    // From rows A, B, B with B and C coming in, only A is deleted. Without `deleteOld` the dropped
    // pointers are just forgotten, so someone else must own them.
    if (deleteOld) {
        std::set<BaseColumnEntryData*> dropped = distinctRecords(*rows_);
        for (BaseColumnEntryData* record : incoming)
            dropped.erase(record);
        for (BaseColumnEntryData* record : dropped)
            delete record;
    }
    rows_->clear();
    for (BaseColumnEntryData* record : incoming)
        rows_->pushBack(record);
    ids_.forget();
}

} // namespace vkc::pui
