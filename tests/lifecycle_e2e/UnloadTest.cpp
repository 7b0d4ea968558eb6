// Orthix.aip leaves the process when the host unloads it, after a session that wrote its preferences file: nothing
// the plug-in did on the host's thread may keep its code mapped, or its clean-up at unloading never runs.
#include <gtest/gtest.h>

#include "../env_guards.h"
#include "Host.h"
#include "HostEvents.h"
#include "TempFolder.h"
#include "win32sim.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool mapped(const std::string& file) {
    const std::string canonical = std::filesystem::canonical(file).string();
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= canonical.size() &&
            line.compare(line.size() - canonical.size(), canonical.size(), canonical) == 0)
            return true;
    return false;
}

TEST(OrthixUnload, TheModuleLeavesTheProcessAfterASessionThatSavedItsPreferences) {
    vkctest::TempFolder folder;
    testenv::EnvGuard dataHome("XDG_DATA_HOME");
    dataHome.set(folder.dir().string());
    ASSERT_FALSE(mapped(ORTHIX_PATH));

    hostsim::Host host;
    std::string error;
    HostPluginRef plugin = host.load(ORTHIX_PATH, &error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_TRUE(mapped(ORTHIX_PATH));
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    hostsim::broadcast(host, "AI Application Started Notifier");
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), kHostNoErr);
    win32sim::clearDebugOutput();
    ASSERT_TRUE(std::filesystem::exists(folder.path("Quazel/Orthix 16/Preferences")));

    ASSERT_TRUE(host.unload(plugin, &error)) << error;
    EXPECT_FALSE(mapped(ORTHIX_PATH));
}

} // namespace
