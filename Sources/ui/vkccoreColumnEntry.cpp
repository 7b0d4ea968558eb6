/*
 * Implements a row handle as a pointer to a shared container whose data holds the platform row
 * record. The constructor builds the record and enters the container in the plug-in's registry;
 * copying, assigning and releasing go through the shared handle helper. All other access passes
 * through record(), whose null result marks an empty entry, for which getters return defaults and
 * setters do nothing.
 */
#include "vkccoreColumnEntry.h"

#include "vkccore__EntryHandle.h"
#include "vkccore__IntColumnEntryContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiColumnEntryData.h"

#include <memory>

namespace vkc::core {

namespace {

using Handle = __EntryHandle<__IntColumnEntryContainer>;
using Registry = Handle::Registry;

// Null once the plug-in's globals are gone, so entries that outlive them can still be destroyed:
// the destructor passes this result on as it is.
Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->columnEntryRegistry : nullptr;
}

} // namespace

ColumnEntry::ColumnEntry(const std::string& id, const std::vector<EntryValue>& values, const UserData& userData,
                         bool enabled)
    : container_(new __IntColumnEntryContainer) {
    // The container already exists here, but on the early return it gets no row and no place in
    // the registry. record() then finds nothing, which is what makes the entry empty for good:
    // setID cannot bring it to life later.
    Registry::Map* map = registry();
    if (id.empty() || !map)
        return;
    const __EntryCells cells = __cellsFromValues(values);
    // The record is built from one kind of picture only. With one SVG cell and one PNG cell,
    // hasSvg is true and the PNG identifier is not passed on.
    auto row = cells.hasSvg ? std::make_unique<pui::ColumnEntryData>(id, cells.texts, cells.svgIDs, enabled)
                            : std::make_unique<pui::ColumnEntryData>(id, cells.texts, cells.imageIDs, enabled);
    row->setUserData(userData);
    row->setEnabled(enabled);
    // The row leaves the unique_ptr here and belongs to the container's data from now on. The
    // container is filled before it is registered, so the registry is not given one without its
    // row.
    container_->data = new __IntColumnEntryData(row.release());
    map->add(container_->key, container_);
}

ColumnEntry::ColumnEntry(const ColumnEntry& other) : container_(Handle::copy(other.container_)) {}

ColumnEntry::~ColumnEntry() {
    Handle::release(registry(), container_);
}

ColumnEntry& ColumnEntry::operator=(const ColumnEntry& other) {
    Handle::assign(registry(), container_, other.container_);
    return *this;
}

pui::ColumnEntryData* ColumnEntry::record() const {
    return Handle::record(container_, &__IntColumnEntryData::row);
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
    // The three lists are parallel, one item per column, and are replaced together. Replacing only
    // some would leave a cell with its new text beside its old picture.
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
    // The caller gets a copy of the vector; editing it changes the row only after it is passed to
    // setUserData.
    return row ? *row->userData() : UserData();
}

void ColumnEntry::setUserData(const UserData& userData) {
    if (auto* row = record())
        row->setUserData(userData);
}

// Compares identity, not content: two entries built separately from the same identifier and values
// are unequal, while an entry and its copy are equal.
bool ColumnEntry::operator==(const ColumnEntry& other) const {
    return Handle::same(container_, other.container_);
}

bool ColumnEntry::operator!=(const ColumnEntry& other) const {
    return !(*this == other);
}

pui::ColumnEntryData* columnEntryData(const ColumnEntry& entry) {
    return entry.record();
}

} // namespace vkc::core
