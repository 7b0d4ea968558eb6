// A plug-in's resources as it exports them to the host: one table of typed entries, built into the plug-in from its
// resource list (cmake/VkcResources.cmake). The host finds the plug-in's property list in it.
#pragma once

#include <cstdint>
#include <cstring>

#include "HostTypes.h"

extern "C" {

struct HostResourceEntry {
    uint32_t type;     // four-character code, first character in the high byte
    int32_t id;        // meaningful when name is null
    const char* name;  // null for a resource known by id
    uint16_t language; // Windows language id, 1033 for every resource we build
    const uint8_t* data;
    uint32_t size;
};

struct HostResourceTable {
    uint32_t count;
    const HostResourceEntry* entries;
};

// The one symbol (besides the entry point) a plug-in exports for the host.
typedef const HostResourceTable* (*HostResourceTableProc)();
}

constexpr const char* kHostResourceTableSymbol = "VkcResourceTable";
constexpr uint32_t kHostPropertyListType = hostFourCC("PIPL");
constexpr int32_t kHostPropertyListId = 16000;
constexpr uint16_t kHostLanguageEnglishUS = 1033;

// The entry of (type, id) or, when name is given, of (type, name); null when there is none.
inline const HostResourceEntry* hostFindResource(const HostResourceTable* table, uint32_t type, int32_t id,
                                                 const char* name = nullptr) {
    if (!table || !table->entries)
        return nullptr;
    for (uint32_t i = 0; i < table->count; ++i) {
        const HostResourceEntry& e = table->entries[i];
        if (e.type != type)
            continue;
        if (name ? (e.name && std::strcmp(e.name, name) == 0) : (!e.name && e.id == id))
            return &e;
    }
    return nullptr;
}
