// The shared container behind column entry handles, listed in the core globals record's column-entry registry by
// identifier, and the data it owns: the row's platform record.
#pragma once

#include <cstdint>

namespace vkc::pui {
class ColumnEntryData;
}

namespace vkc::core {

class __IntColumnEntryData {
public:
    // Takes over the row (null allowed).
    explicit __IntColumnEntryData(pui::ColumnEntryData* row);
    __IntColumnEntryData(const __IntColumnEntryData&) = delete;
    __IntColumnEntryData& operator=(const __IntColumnEntryData&) = delete;
    virtual ~__IntColumnEntryData();

    pui::ColumnEntryData* row = nullptr; // owned
};

class __IntColumnEntryContainer {
public:
    // Takes the next identifier of the process; the first container gets 1, none is reused.
    __IntColumnEntryContainer();
    __IntColumnEntryContainer(const __IntColumnEntryContainer&) = delete;
    __IntColumnEntryContainer& operator=(const __IntColumnEntryContainer&) = delete;
    virtual ~__IntColumnEntryContainer();

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    __IntColumnEntryData* data = nullptr; // owned; null for an empty entry
};

} // namespace vkc::core
