// The notifiers the framework adds for itself at start-up, each refused by the host in turn: every one is told on the
// debugger output with what will not work, and the plug-in starts without it.
#include "LifecycleSupport.h"

#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

constexpr char kNotifierSuite[] = "AI Notifier Suite";

TEST_F(Lifecycle, EachNotifierOfTheFrameworksOwnTheHostWillNotAddIsTold) {
    struct Case {
        const char* type;
        const char* without;
    };
    const Case cases[] = {
        {"AI Application Started Notifier", "what the plug-in does when it comes will not run"},
        {"AI Application Shutdown Notifier",
         "what the plug-in does when it comes will run at the plug-in's shutdown instead"},
        {"AI Document Changed Notifier", "the framework will not hear that another document became current"},
        {"AI Current Layer Notifier", "the framework will not hear that another layer became current"},
        {"AI UI Brightness Changed Notifier",
         "the plug-in's windows will not follow the brightness of the host's interface"},
        {"AI Document Opened Notifier", "the framework will not find the windows of documents opened"},
        {"AI Document About To Close Notifier", "the framework will not forget the windows of documents closed"},
        {"AI Document Closed Notifier", "the framework will not let go of what it holds of documents closed"},
        {"AI Font List Changed Notifier", "the framework's list of fonts will not follow fonts added or removed"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
        expected.push_back(std::string("vkc: the host could not add the notifier of \"") + c.type + "\": " + c.without +
                           "\n");

    // How many notifiers the start-up adds, the client's among them.
    host.setCallLogEnabled(true);
    host.clearCallLog();
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    int adds = 0;
    for (const hostsim::HostCall& call : host.callLog())
        adds += call.suite == kNotifierSuite && call.entry == 0;
    host.send(plugin, "SP Interface", "Shutdown");
    host.setCallLogEnabled(false);
    ASSERT_GE(adds, int(std::size(cases)));

    // Each add refused alone: what the debugger output says of it, in the order of the adds.
    std::vector<std::string> told;
    for (int nth = 1; nth <= adds; ++nth) {
        SCOPED_TRACE("add " + std::to_string(nth));
        host.clearFailures();
        host.failEntry(kNotifierSuite, 3, 0, kHostBadParameterErr, nth);
        win32sim::clearDebugOutput();
        host.send(plugin, "SP Interface", "Startup");
        EXPECT_NE(Plugin::instance(), nullptr) << "the plug-in starts without the notifier";
        for (const std::string& line : win32sim::debugOutput())
            if (line.rfind("vkc: the host could not add the notifier", 0) == 0)
                told.push_back(line);
        host.send(plugin, "SP Interface", "Shutdown");
    }
    host.clearFailures();
    EXPECT_EQ(told, expected);
}

} // namespace
