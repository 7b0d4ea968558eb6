/*
 * Ties the platform record's lifetime to its container, through the data between them.
 */
#include "vkccore__IntListEntryContainer.h"

#include "vkcpuiEntryData.h"

namespace vkc::core {

namespace {
uint32_t gLastListEntryId = 0;
} // namespace

__IntListEntryData::__IntListEntryData(pui::EntryData<void*>* record) : record(record) {}

__IntListEntryData::~__IntListEntryData() {
    // Deleting needs the complete type, hence the include of its header above.
    delete record;
}

__IntListEntryContainer::__IntListEntryContainer() : id(++gLastListEntryId), key(int32_t(id)) {}

__IntListEntryContainer::~__IntListEntryContainer() {
    delete data;
}

} // namespace vkc::core
