// "AI Runtime Suite" 11: what the framework asks of the running host.
#pragma once

#include "HostTypes.h"

extern "C" {

struct HostAIRuntimeSuite {
    HOST_UNUSED_ENTRIES(unused0, 11);
    // Both answer the number itself, not an error code.
    int32_t (*getAppMajorVersion)();
    int32_t (*getAppMinorVersion)();
};
HOST_SUITE_ENTRY(HostAIRuntimeSuite, getAppMajorVersion, 11);
HOST_SUITE_ENTRY(HostAIRuntimeSuite, getAppMinorVersion, 12);
}
