// The file path the layers' notifier names end in, when the host cannot turn the plug-in's path into the second form
// of its text: the names are the bare prefixes, start-up goes on, and nothing the attempt made is left at the host.
#include "LifecycleSupport.h"

#include "HostEvents.h"

#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

TEST_F(Lifecycle, AFilePathTheHostCannotConvertGivesTheBarePrefixes) {
    struct Case {
        const char* step;
        int entry; // of "AI File Path Suite" 3
    };
    for (Case c : {Case{"making the path from its text", 15}, Case{"reading its full path", 17}}) {
        SCOPED_TRACE(c.step);
        host.clearFailures();
        host.failEntry("AI File Path Suite", 3, c.entry, kHostBadParameterErr);
        host.send(plugin, "SP Interface", "Startup");
        ASSERT_NE(Plugin::instance(), nullptr);
        EXPECT_NE(Plugin::instance()->filePath(), "");
        EXPECT_EQ(Plugin::instance()->filePathAlt(), "");
        EXPECT_TRUE(Plugin::instance()->isStartedUp());
        std::vector<std::string> names;
        for (const auto& n : hostsim::notifiers(host))
            if (n.owner == plugin && n.name.rfind("VKC", 0) == 0)
                names.push_back(n.name);
        // Earlier lives leave their host subscriptions: look at this life's five.
        ASSERT_GE(names.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()),
                  (std::vector<std::string>{"VKCAppStartedNotifier", "VKCAppShutdownNotifier", "VKCDocChangedNotifier",
                                            "VKCCurrentLayerNotifier", "VKCUIThemeChangedNotifier"}));
        host.clearFailures();
        host.send(plugin, "SP Interface", "Shutdown");
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(host.livePaths(), 0u);
        EXPECT_EQ(host.liveStrings(), 0u);
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
    }
}

} // namespace
