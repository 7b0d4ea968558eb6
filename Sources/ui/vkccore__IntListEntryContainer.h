// The shared container behind list entry handles, listed in the core globals record's list-entry registry by
// identifier, and the data it owns: the entry's platform record.
#pragma once

#include <cstdint>

namespace vkc::pui {
template <class T> class EntryData;
}

namespace vkc::core {

class __IntListEntryData {
public:
    // Takes over the record (null allowed).
    explicit __IntListEntryData(pui::EntryData<void*>* record);
    __IntListEntryData(const __IntListEntryData&) = delete;
    __IntListEntryData& operator=(const __IntListEntryData&) = delete;
    virtual ~__IntListEntryData();

    pui::EntryData<void*>* record = nullptr; // owned
};

class __IntListEntryContainer {
public:
    // Takes the next identifier of the process; the first container gets 1, none is reused.
    __IntListEntryContainer();
    __IntListEntryContainer(const __IntListEntryContainer&) = delete;
    __IntListEntryContainer& operator=(const __IntListEntryContainer&) = delete;
    virtual ~__IntListEntryContainer();

    uint32_t id = 0;
    int32_t key = 0; // the identifier as the registry keys it
    int32_t refCount = 1;
    __IntListEntryData* data = nullptr; // owned; null for an empty entry
};

} // namespace vkc::core
