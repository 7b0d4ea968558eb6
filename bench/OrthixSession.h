// What the benchmarks of the built Orthix.aip on the simulated host share: the plug-in loaded with its preferences
// in a folder of the run, its unload checked for what it left behind, and path geometry compared to the bit.
#pragma once

#include "Host.h"
#include "HostGeometry.h"
#include "win32sim.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orthixbench {

// The plug-in's preferences file written with `prefs` into a new folder made from `pattern` (mkdtemp's, ending in
// XXXXXX) that becomes the data home; false with the reason in *error.
inline bool writePreferences(const char* pattern, const char* prefs, std::filesystem::path& folder,
                             std::string* error) {
    std::string name = pattern;
    if (!mkdtemp(name.data())) {
        *error = "no temporary folder";
        return false;
    }
    folder = name;
    std::filesystem::create_directories(folder / "Quazel/Orthix 16");
    std::ofstream(folder / "Quazel/Orthix 16/Preferences") << prefs;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    return true;
}

// The built plug-in, loaded after its preferences were written (writePreferences); null with the reason in *error.
inline HostPluginRef loadWithPreferences(hostsim::Host& host, const char* pattern, const char* prefs,
                                         std::filesystem::path& folder, std::string* error) {
    return writePreferences(pattern, prefs, folder, error) ? host.load(ORTHIX_PATH, error) : nullptr;
}

// Unloads the plug-in once it has shut down and removes the preferences folder; false with the reason in *error
// when the unload failed, suites are left acquired or the host recorded a fault.
inline bool unloadClean(hostsim::Host& host, HostPluginRef plugin, const std::filesystem::path& folder,
                        std::string* error) {
    win32sim::clearDebugOutput();
    bool clean = host.unload(plugin, error);
    if (clean && host.outstandingAcquisitions(plugin) != 0) {
        *error = "suites left acquired";
        clean = false;
    }
    if (clean && !host.faults().empty()) {
        *error = host.faults().front();
        clean = false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return clean;
}

// The same segments, bit for bit, path by path.
inline bool sameSegments(const std::vector<std::vector<HostPathSegment>>& a,
                         const std::vector<std::vector<HostPathSegment>>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t p = 0; p < a.size(); ++p)
        if (a[p].size() != b[p].size() ||
            std::memcmp(a[p].data(), b[p].data(), a[p].size() * sizeof(HostPathSegment)) != 0)
            return false;
    return true;
}

} // namespace orthixbench
