// The basic-layer suites: host memory blocks, plug-in locks and plug-in records.
#pragma once

#include <cstddef>

#include "HostTypes.h"

extern "C" {

// "SP Blocks Suite" 2
struct HostSPBlocksSuite {
    HostErr (*allocateBlock)(size_t size, void** block);
    // Frees a block the host handed out; an unknown block is an error, not a crash.
    HostErr (*freeBlock)(void* block);
};
HOST_SUITE_ENTRY(HostSPBlocksSuite, allocateBlock, 0);
HOST_SUITE_ENTRY(HostSPBlocksSuite, freeBlock, 1);

// "SP Access Suite" 3. A plug-in that holds a lock is not unloaded.
struct HostSPAccessSuite {
    HostErr (*acquirePluginAccess)(HostPluginRef plugin, HostAccessRef* access);
    HostErr (*releasePluginAccess)(HostAccessRef access);
};
HOST_SUITE_ENTRY(HostSPAccessSuite, acquirePluginAccess, 0);
HOST_SUITE_ENTRY(HostSPAccessSuite, releasePluginAccess, 1);

// "SP Plug-ins Suite" 5
struct HostSPPluginsSuite {
    HOST_UNUSED_ENTRIES(unused0, 8);
    // The plug-in's file.
    HostErr (*getPluginFileSpecification)(HostPluginRef plugin, HostPlatformFileSpec* file);
    HOST_UNUSED_ENTRIES(unused9, 13);
    // *name points at the host's copy, valid until the name is set again or the plug-in is unloaded.
    HostErr (*getPluginName)(HostPluginRef plugin, const char** name);
    // name is platform text, zero-terminated.
    HostErr (*setPluginName)(HostPluginRef plugin, const char* name);
};
HOST_SUITE_ENTRY(HostSPPluginsSuite, getPluginFileSpecification, 8);
HOST_SUITE_ENTRY(HostSPPluginsSuite, getPluginName, 22);
HOST_SUITE_ENTRY(HostSPPluginsSuite, setPluginName, 23);
}
