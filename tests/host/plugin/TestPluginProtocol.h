// What the host tests and the test plug-in agree on: the selectors the plug-in answers under the caller "Test" and
// the record they carry.
#pragma once

#include <cstdint>

#include "HostTypes.h"

constexpr const char* kTestCaller = "Test";
// Acquire / Release the suite named in the record (through the basic suite), answering the host's result.
constexpr const char* kTestAcquire = "Acquire";
constexpr const char* kTestRelease = "Release";
// Asks the host for its major version through "AI Runtime Suite" 11 (acquired and released around the call), so a
// test can hook that entry and re-enter the plug-in from inside it.
constexpr const char* kTestAskVersion = "AskVersion";
// Lock / Unlock the plug-in through "SP Access Suite" 3.
constexpr const char* kTestLock = "Lock";
constexpr const char* kTestUnlock = "Unlock";
// Fills the record's report.
constexpr const char* kTestReport = "Report";
// Throws std::runtime_error("asked to throw"), or the record's value as an int when it is not 0.
constexpr const char* kTestThrow = "Throw";

// The plug-in answers this for messages it cannot take (before start-up, unknown selectors).
constexpr HostErr kTestPluginRefusedErr = hostErrCode("TREF");

struct TestPluginRecord {
    HostMessageData header;
    const char* suite = nullptr;
    int32_t version = 0;
    int32_t value = 0; // AskVersion: the major version
    // Report: every message since start-up as "caller/selector@depth" lines, the deepest nesting seen, the name the
    // host gave, and whether every header so far was filled correctly.
    char log[2048] = {};
    int32_t maxDepth = 0;
    char name[64] = {};
    int32_t headersGood = 0;
};
