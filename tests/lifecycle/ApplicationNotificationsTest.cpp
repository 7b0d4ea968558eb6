// The host's application-started and application-shutdown notifications: the entry point runs the core's steps for
// them and keeps them from the client's notifiers, and one arriving while its step runs changes nothing.
#include "LifecycleSupport.h"

#include "HostEvents.h"
#include "vkcaipNotifier.h"
#include "vkcaip__EventDispatcher.h"
#include "vkccoreNotifierType.h"
#include "vkccore__Callback.h"
#include "vkccore__IntPluginSubclass.h"
#include "vkcutils__Callback.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

class ApplicationNotifications : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        ASSERT_NE(host.openDocument(), nullptr);
        host.send(plugin, "SP Interface", "Startup");
        ASSERT_NE(Plugin::instance(), nullptr);
        logLines();
    }

    size_t linesStartingWith(const std::vector<std::string>& log, const std::string& text) {
        return size_t(
            std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; }));
    }

    struct Counter {
        int runs = 0;
        void run() { ++runs; }
    };
    Counter counters[3];
};

// Runs a piece of the test from inside a lifecycle callback.
struct During {
    std::function<void()> body;
    int runs = 0;
    void run() {
        ++runs;
        body();
    }
};

TEST_F(ApplicationNotifications, OneArrivingWhileItsStepRunsIsIgnored) {
    using Setter = void (Plugin::*)(const vkc::core::Callback&);
    struct Case {
        const char* type;
        Setter set;
        const char* begin; // the core layer's first line of the step
        size_t lines;      // the step's lines, run once
    };
    const Case cases[] = {
        {"AI Application Started Notifier", &Plugin::setPostStartupCallback, "Beginning vkc_core plugin post-startup",
         12},
        {"AI Application Shutdown Notifier", &Plugin::setPreShutdownCallback, "Beginning vkc_core plugin pre-shutdown",
         17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        During nested;
        nested.body = [&] { notify(c.type); };
        (Plugin::instance()->*c.set)(vkc::core::__Callback<During>(&nested, &During::run));
        notify(c.type);
        EXPECT_EQ(nested.runs, 1);
        auto log = logLines();
        EXPECT_EQ(log.size(), c.lines);
        EXPECT_EQ(linesStartingWith(log, c.begin), 1u);
        // Done now: a later one does nothing either.
        notify(c.type);
        EXPECT_EQ(nested.runs, 1);
        EXPECT_TRUE(logLines().empty());
        (Plugin::instance()->*c.set)(vkc::core::__Callback<During>(nullptr, nullptr));
    }
}

TEST_F(ApplicationNotifications, NeverReachTheHostSideNotifiersWhileOtherTypesDo) {
    // Client notifiers cannot even name these two types; a host-side one can, and still never runs.
    struct Case {
        const char* type;
        bool reaches;
    };
    const Case cases[] = {
        {"AI Application Started Notifier", false},
        {"AI Application Shutdown Notifier", false},
        {"AI Art Selection Changed Notifier", true},
    };
    vkc::aip::__EventDispatcher* events = Plugin::instance()->object()->eventDispatcher();
    ASSERT_NE(events, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        if (!c.reaches) {
            EXPECT_EQ(int32_t(vkc::core::notifierTypeForName(c.type)), 0);
        }
        // The dispatcher owns it; the counter lives in the fixture, past the shutdown that deletes it.
        events->addNotifier(new vkc::aip::Notifier(std::string("Watch ") + c.type, c.type,
                                                   new vkc::utils::__Callback<Counter>(&counters[i], &Counter::run)));
        ASSERT_GE(hostsim::broadcast(host, c.type), 1);
        EXPECT_EQ(counters[i].runs, c.reaches ? 1 : 0);
    }
    // The two steps ran all the same.
    EXPECT_TRUE(Plugin::instance()->isPostStartedUp());
    EXPECT_TRUE(Plugin::instance()->isPreShutDown());
}

} // namespace
