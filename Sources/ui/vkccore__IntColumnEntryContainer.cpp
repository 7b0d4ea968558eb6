/*
 * Ties the row's lifetime to its container: deleting the container deletes the data, and that
 * deletes the row.
 */
#include "vkccore__IntColumnEntryContainer.h"

#include "vkcpuiColumnEntryData.h"

namespace vkc::core {

namespace {
uint32_t gLastColumnEntryId = 0;
} // namespace

__IntColumnEntryData::__IntColumnEntryData(pui::ColumnEntryData* row) : row(row) {}

__IntColumnEntryData::~__IntColumnEntryData() {
    delete row;
}

// The key reads the identifier, which is declared first and so initialised first.
__IntColumnEntryContainer::__IntColumnEntryContainer() : id(++gLastColumnEntryId), key(int32_t(id)) {}

__IntColumnEntryContainer::~__IntColumnEntryContainer() {
    delete data;
}

} // namespace vkc::core
