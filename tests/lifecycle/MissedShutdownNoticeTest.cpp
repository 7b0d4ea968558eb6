// A host that will not add the application's shutdown notifier never says the plug-in is about to shut down: the
// pre-shutdown, where a plug-in saves its settings, runs at the shutdown instead, once, and never for a plug-in
// whose start-up was refused.
#include "LifecycleSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

constexpr char kShutdownNoticeMissing[] = "vkc: the host could not add the notifier of \"AI Application Shutdown "
                                          "Notifier\": what the plug-in does when it comes will run at the plug-in's "
                                          "shutdown instead\n";

size_t position(const std::vector<std::string>& log, const std::string& line) {
    return size_t(std::find(log.begin(), log.end(), line) - log.begin());
}

TEST_F(Lifecycle, APreShutdownTheHostCannotAnnounceRunsOnceAtTheShutdown) {
    enum Refused { None = 0, StartedNotice = 1, ShutdownNotice = 2 };
    struct Case {
        const char* name;
        Refused refused;    // the notifier add the host fails, by its place at start-up
        bool setupRefuses;  // the set-up hook answers false
        bool startupThrows; // the client's start-up callback throws
        bool notified;      // the host sends the application's shutdown notification all the same
        bool preShutdownThrows;
        std::vector<std::string> marks;
        HostErr shutdownAnswer;
    };
    const std::vector<std::string> whole = {"startup", "pre-shutdown", "shutdown"};
    const std::vector<std::string> noPre = {"startup", "shutdown"};
    const Case cases[] = {
        {"both notifiers, the host announces the shutdown", None, false, false, true, false, whole, kHostNoErr},
        {"both notifiers, the host does not announce it", None, false, false, false, false, noPre, kHostNoErr},
        {"no started notifier", StartedNotice, false, false, false, false, noPre, kHostNoErr},
        {"no shutdown notifier", ShutdownNotice, false, false, false, false, whole, kHostNoErr},
        {"no shutdown notifier, the step run already", ShutdownNotice, false, false, true, false, whole, kHostNoErr},
        {"no shutdown notifier, the pre-shutdown throws", ShutdownNotice, false, false, false, true, whole,
         kHostCallbackFailedErr},
        {"no shutdown notifier, the set-up refuses", ShutdownNotice, true, false, false, false, {}, kHostNoErr},
        {"no shutdown notifier, the start-up refuses", ShutdownNotice, false, true, false, false, noPre, kHostNoErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.marks.clear();
        client.withPreShutdown = true;
        client.setupResult = !c.setupRefuses;
        client.startupThrows = c.startupThrows;
        client.preShutdownThrows = c.preShutdownThrows;
        host.clearFailures();
        if (c.refused != None)
            host.failEntry("AI Notifier Suite", 3, 0, kHostBadParameterErr, c.refused);
        win32sim::clearDebugOutput();
        logLines();
        host.send(plugin, "SP Interface", "Startup");
        if (c.notified)
            notify("AI Application Shutdown Notifier");
        EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), c.shutdownAnswer);
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(client.marks, c.marks);

        // The framework's own pre-shutdown follows the client's, whole, and ends before the shutdown begins.
        const std::vector<std::string> log = logLines();
        const bool preShutdown = std::find(c.marks.begin(), c.marks.end(), "pre-shutdown") != c.marks.end();
        EXPECT_EQ(std::count(log.begin(), log.end(), "Beginning vkc_core plugin pre-shutdown"), preShutdown ? 1 : 0);
        if (preShutdown && !c.preShutdownThrows) {
            EXPECT_LT(position(log, "Ending base plugin pre-shutdown"),
                      position(log, "Beginning vkc_core plugin shutdown"))
                << ::testing::PrintToString(log);
        }
        const std::vector<std::string> output = win32sim::debugOutput();
        EXPECT_EQ(std::count(output.begin(), output.end(), kShutdownNoticeMissing),
                  c.refused == ShutdownNotice && !c.setupRefuses ? 1 : 0)
            << ::testing::PrintToString(output);
        if (c.preShutdownThrows) {
            EXPECT_EQ(std::count(output.begin(), output.end(),
                                 "Plug-in callback failed on \"SP Interface\"/\"Shutdown\": std::runtime_error: client "
                                 "pre-shutdown\n"),
                      1)
                << ::testing::PrintToString(output);
        }
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
    }
    host.clearFailures();
}

} // namespace
