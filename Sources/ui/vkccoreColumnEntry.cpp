#include "vkccoreColumnEntry.h"

#include "vkccore__IntColumnEntryContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"
#include "vkcpuiColumnEntryData.h"

#include <memory>

namespace vkc::core {

namespace {

using Registry = __Registry<int32_t, __IntColumnEntryContainer>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->columnEntryRegistry : nullptr;
}

} // namespace

ColumnEntry::ColumnEntry(const std::string& id, const std::vector<EntryValue>& values, const UserData& userData,
                         bool enabled)
    : container_(new __IntColumnEntryContainer) {
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    const __EntryCells cells = __cellsFromValues(values);
    auto row = cells.hasSvg ? std::make_unique<pui::ColumnEntryData>(id, cells.texts, cells.svgIDs, enabled)
                            : std::make_unique<pui::ColumnEntryData>(id, cells.texts, cells.imageIDs, enabled);
    row->setUserData(userData);
    row->setEnabled(enabled);
    container_->data = new __IntColumnEntryData(row.release());
    map->add(container_->key, container_);
}

ColumnEntry::ColumnEntry(const ColumnEntry& other) : container_(new __IntColumnEntryContainer) {
    // The handle's own container takes an identifier even when it gives way at once to the shared one.
    container_->refCount = 0;
    if (other.container_) {
        delete container_;
        container_ = other.container_;
        ++container_->refCount;
    }
}

ColumnEntry::~ColumnEntry() {
    release();
}

void ColumnEntry::release() {
    if (!container_)
        return;
    if (Registry::Map* map = registry()) {
        Registry::release(map, container_);
        return;
    }
    // After shutdown no record is freed; an empty entry's container holds nothing and goes with its last handle.
    if (--container_->refCount <= 0 && !container_->data)
        delete container_;
    container_ = nullptr;
}

ColumnEntry& ColumnEntry::operator=(const ColumnEntry& other) {
    Registry::Map* map = registry();
    if (this == &other || !map || !container_ || !other.container_)
        return *this;
    Registry::assign(map, container_, other.container_);
    return *this;
}

pui::ColumnEntryData* ColumnEntry::record() const {
    if (!container_ || !container_->data)
        return nullptr;
    return container_->data->row;
}

bool ColumnEntry::isEmpty() const {
    return !record();
}

std::string ColumnEntry::id() const {
    const auto* row = record();
    return row ? row->id() : "";
}

void ColumnEntry::setID(const std::string& id) {
    if (auto* row = record())
        row->setID(id);
}

std::vector<EntryValue> ColumnEntry::values() const {
    const auto* row = record();
    if (!row)
        return {};
    return __valuesFromCells(row->columnTexts(), row->columnImageIDs(), row->columnSvgIDs());
}

void ColumnEntry::setValues(const std::vector<EntryValue>& values) {
    auto* row = record();
    if (!row)
        return;
    const __EntryCells cells = __cellsFromValues(values);
    row->setColumnTexts(cells.texts);
    row->setColumnImageIDs(cells.imageIDs);
    row->setColumnSvgIDs(cells.svgIDs);
}

bool ColumnEntry::isEnabled() const {
    const auto* row = record();
    return row && row->isEnabled();
}

void ColumnEntry::setEnabled(bool enabled) {
    if (auto* row = record())
        row->setEnabled(enabled);
}

ColumnEntry::UserData ColumnEntry::userData() const {
    auto* row = record();
    return row ? *row->userData() : UserData();
}

void ColumnEntry::setUserData(const UserData& userData) {
    if (auto* row = record())
        row->setUserData(userData);
}

bool ColumnEntry::operator==(const ColumnEntry& other) const {
    const bool empty = isEmpty();
    if (empty || other.isEmpty())
        return empty && other.isEmpty();
    return container_->id == other.container_->id;
}

bool ColumnEntry::operator!=(const ColumnEntry& other) const {
    return !(*this == other);
}

pui::ColumnEntryData* columnEntryData(const ColumnEntry& entry) {
    return entry.record();
}

} // namespace vkc::core
