// The basic suite: the one table every message brings, through which every other suite is acquired.
#pragma once

#include "HostTypes.h"

extern "C" {

struct HostBasicSuite {
    // Fills *suite with the table of (name, version); 0 on success.
    HostErr (*acquireSuite)(const char* name, int32_t version, const void** suite);
    // Gives back one acquisition of (name, version); 0 on success.
    HostErr (*releaseSuite)(const char* name, int32_t version);
    HOST_UNUSED_ENTRIES(reserved, 6);
};
HOST_SUITE_ENTRY(HostBasicSuite, acquireSuite, 0);
HOST_SUITE_ENTRY(HostBasicSuite, releaseSuite, 1);
}

constexpr const char* kHostBasicSuiteName = "SP Basic Suite";
// The version the host logs and keys failure injection under for the basic suite.
constexpr int32_t kHostBasicSuiteVersion = 1;
