#include <gtest/gtest.h>

#include "Host.h"
#include "HostEvents.h"
#include "win32sim.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The debugger output since the last call, without the empty chunks a flush of the stream adds.
std::vector<std::string> takeOutput() {
    std::vector<std::string> out;
    for (const std::string& chunk : win32sim::debugOutput())
        if (!chunk.empty())
            out.push_back(chunk);
    win32sim::clearDebugOutput();
    return out;
}

size_t withoutClientMarks(const std::vector<std::string>& lines) {
    return size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("client: ", 0); }));
}

size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { win32sim::clearDebugOutput(); }
    void TearDown() override { unsetenv("LIFECYCLE_CLIENT"); }

    HostPluginRef load(const char* path) {
        std::string error;
        HostPluginRef plugin = host.load(path, &error);
        EXPECT_NE(plugin, nullptr) << error;
        return plugin;
    }

    void expectAllReleased(HostPluginRef plugin) {
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_EQ(host.lockCount(plugin), 0);
        EXPECT_EQ(host.liveBlocks(), 0u);
        EXPECT_EQ(host.liveStrings(), 0u);
        EXPECT_EQ(host.openFilters(), 0u);
        EXPECT_EQ(host.contextDepth(), 0);
        EXPECT_TRUE(host.unimplementedCalls().empty());
    }

    hostsim::Host host;
};

TEST_F(EndToEnd, TheClientRunsItsWholeLifeAndLeavesNothing) {
    HostPluginRef plugin = load(LIFECYCLE_CLIENT_PATH);
    ASSERT_NE(plugin, nullptr);
    host.setCallLogEnabled(true);
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    auto start = takeOutput();
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.front(), "client: setup\n");
    EXPECT_EQ(start[1], "Beginning vkc_core plugin startup\n");
    EXPECT_EQ(start.back(), "Ending vkc_core plugin startup\n");
    EXPECT_LT(indexOf(start, "Passing startup event to client of vkc_core plugin\n"), indexOf(start, "client: startup\n"));
    // The layers' 23 lines and the font handler's two.
    EXPECT_EQ(withoutClientMarks(start), 25u);
    EXPECT_EQ(host.pluginName(plugin), "Lifecycle Client");
    ASSERT_EQ(host.pluginGroups().size(), 1u);
    EXPECT_EQ(host.pluginGroups()[0].name, "Lifecycle Client Custom Art");
    EXPECT_EQ(host.pluginGroups()[0].major, 1);
    EXPECT_EQ(host.pluginGroups()[0].options, 0x1000);
    // The plug-in's notifier names end in its path with every space an underscore.
    std::vector<std::string> names;
    for (const auto& n : hostsim::notifiers(host))
        if (n.owner == plugin)
            names.push_back(n.name);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0].rfind("VKCAppStartedNotifier", 0), 0u);
    EXPECT_NE(names[0].find("Plug_ins"), std::string::npos) << names[0];
    EXPECT_EQ(names[0].find(' '), std::string::npos) << names[0];

    hostsim::broadcast(host, "AI Application Started Notifier");
    auto post = takeOutput();
    EXPECT_EQ(withoutClientMarks(post), 12u);
    EXPECT_NE(indexOf(post, "client: postStartup\n"), post.size());

    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    auto pre = takeOutput();
    EXPECT_EQ(withoutClientMarks(pre), 17u);
    EXPECT_EQ(pre[2], "client: preShutdown\n");

    ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);
    auto down = takeOutput();
    EXPECT_EQ(down.front(), "Beginning vkc_core plugin shutdown\n");
    EXPECT_NE(indexOf(down, "client: destroy\n"), down.size());
    EXPECT_EQ(down.back(), "Setting base plugin instance to NULL\n");
    expectAllReleased(plugin);
    int accessLocks = 0, accessUnlocks = 0;
    for (const auto& call : host.callLog()) {
        accessLocks += call.suite == "SP Access Suite" && call.entry == 0;
        accessUnlocks += call.suite == "SP Access Suite" && call.entry == 1;
    }
    EXPECT_EQ(accessLocks, 1);
    EXPECT_EQ(accessUnlocks, 1);
    std::string error;
    EXPECT_TRUE(host.unload(plugin, &error)) << error;
}

TEST_F(EndToEnd, ASecondLifeInTheSameLibraryAndAReloadRunTheSameWay) {
    HostPluginRef plugin = load(LIFECYCLE_CLIENT_PATH);
    ASSERT_NE(plugin, nullptr);
    std::vector<size_t> counts;
    for (int life = 0; life < 2; ++life) {
        host.send(plugin, "SP Interface", "Startup");
        counts.push_back(takeOutput().size());
        host.send(plugin, "SP Interface", "Shutdown");
        takeOutput();
        expectAllReleased(plugin);
    }
    EXPECT_EQ(counts[0], counts[1]);
    ASSERT_TRUE(host.unload(plugin));
    plugin = load(LIFECYCLE_CLIENT_PATH);
    ASSERT_NE(plugin, nullptr);
    host.send(plugin, "SP Interface", "Startup");
    EXPECT_EQ(takeOutput().size(), counts[0]);
    host.send(plugin, "SP Interface", "Shutdown");
    expectAllReleased(plugin);
    EXPECT_TRUE(host.unload(plugin));
}

TEST_F(EndToEnd, RefusedStepsLogTheirFailureAndKeepOrFreeWhatTheySay) {
    struct Case {
        const char* suite;
        int32_t version;
        int entry;
        const char* failure;
        bool unloadable;
    };
    for (Case c : {Case{"SP Access Suite", 3, 0, "Locking plugin failed\n", true},
                   {"SP Plug-ins Suite", 5, 23, "Setting plugin name failed\n", true},
                   {"SP Access Suite", 3, 1, "Unlocking plugin failed\n", false}}) {
        hostsim::Host local;
        std::string error;
        HostPluginRef plugin = local.load(LIFECYCLE_CLIENT_PATH, &error);
        ASSERT_NE(plugin, nullptr) << error;
        local.failEntry(c.suite, c.version, c.entry, kHostBadParameterErr);
        local.send(plugin, "SP Interface", "Startup");
        local.send(plugin, "SP Interface", "Shutdown");
        auto all = takeOutput();
        EXPECT_NE(indexOf(all, c.failure), all.size()) << c.failure;
        EXPECT_EQ(local.unload(plugin), c.unloadable) << c.failure;
        if (c.unloadable)
            EXPECT_EQ(local.outstandingAcquisitions(plugin), 0) << c.failure;
        else
            EXPECT_GT(local.outstandingAcquisitions(plugin), 0) << c.failure;
    }
}

TEST_F(EndToEnd, OrthixRunsAloneAndSaysThereIsNoApplication) {
    HostPluginRef plugin = load(ORTHIX_PATH);
    ASSERT_NE(plugin, nullptr);
    host.send(plugin, "SP Interface", "Startup");
    hostsim::broadcast(host, "AI Application Started Notifier");
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    host.send(plugin, "SP Interface", "Shutdown");
    EXPECT_EQ(takeOutput(), std::vector<std::string>{"General plugin error: 1398097477\n"});
    EXPECT_EQ(host.pluginName(plugin), "Orthix");
    ASSERT_EQ(host.pluginGroups().size(), 1u);
    EXPECT_EQ(host.pluginGroups()[0].name, "Orthix Custom Art");
    expectAllReleased(plugin);
    EXPECT_TRUE(host.unload(plugin));
}

} // namespace
