// "AI Data Filter Suite" 7: a plug-in's resources read as data filters.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostDataFilterOpaque* HostDataFilterRef;

struct HostAIDataFilterSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    // Closes the filter; *next receives the filter chained behind it (null: none).
    HostErr (*unlinkDataFilter)(HostDataFilterRef filter, HostDataFilterRef* next);
    // In: room in buffer; out: bytes read (0 at the end, which is not an error).
    HostErr (*readDataFilter)(HostDataFilterRef filter, char* buffer, int32_t* count);
    HOST_UNUSED_ENTRIES(unused3, 1);
    // A position past the end is refused and the position left as it was.
    HostErr (*seekDataFilter)(HostDataFilterRef filter, int32_t* position);
    HOST_UNUSED_ENTRIES(unused5, 9);
    // The resource (type, id) when id is not 0, else (type, name), of the plug-in's own resources.
    HostErr (*newResourceDataFilter)(HostPluginRef plugin, uint32_t type, int16_t id, const char* name,
                                     HostDataFilterRef* filter);
};
HOST_SUITE_ENTRY(HostAIDataFilterSuite, unlinkDataFilter, 1);
HOST_SUITE_ENTRY(HostAIDataFilterSuite, readDataFilter, 2);
HOST_SUITE_ENTRY(HostAIDataFilterSuite, seekDataFilter, 4);
HOST_SUITE_ENTRY(HostAIDataFilterSuite, newResourceDataFilter, 14);
}
