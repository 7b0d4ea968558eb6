// What the host application's own suites were asked, for tests that check the arguments a plug-in passed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "HostAppSuites.h"

namespace hostsim {

struct HostPreferenceAccess {
    char kind = 0; // 'i' integer read, 'I' integer write, 'r' real read
    bool nullPrefix = false;
    std::string prefix;
    std::string suffix;
};

struct HostAppObservations {
    std::vector<std::pair<bool, int32_t>> themeColorReads; // (panel flag, selector)
    std::vector<HostAppContextRef> pushedContexts;         // as given out
    std::vector<HostAppContextRef> poppedContexts;         // as asked, popped or not
    std::vector<HostPreferenceAccess> preferenceAccesses;
    std::vector<int32_t> filterSeeks; // positions asked
    std::vector<int32_t> filterReads; // room asked
};

} // namespace hostsim
