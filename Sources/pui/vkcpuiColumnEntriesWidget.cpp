#include "vkcpuiColumnEntriesWidget.h"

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

void ColumnEntriesWidget::replaceEntries(const ColumnEntryVector& rows, bool deleteOld) {
    setEntries(rows, deleteOld);
    redraw();
}

void ColumnEntriesWidget::updateNativeEntries() {}

void ColumnEntriesWidget::setEntries(const ColumnEntryVector& rows, bool deleteOld) {
    // The given vector may be this one or share records with it: take its pointers first, and never free a record
    // that stays in.
    const std::vector<BaseColumnEntryData*> incoming(rows.begin(), rows.end());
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
}

} // namespace vkc::pui
