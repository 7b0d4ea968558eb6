// What the suites of HostPluginSuites.cpp remember.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Host.h"

namespace hostsim {

struct __HostPluginSuitesState {
    std::map<uint64_t, int32_t> options; // per plug-in id
    int undoCount = 0;
    std::vector<int32_t> undoKinds;
    bool snapViewTest = true;
    std::optional<HostRealPoint> snapResult;
    std::vector<std::string> snapControls;
    std::vector<HostPluginGroupRecord> groups;
    std::map<std::pair<std::string, std::string>, bool> booleans;
};

} // namespace hostsim
