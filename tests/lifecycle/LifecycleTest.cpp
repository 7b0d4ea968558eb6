#include <gtest/gtest.h>

#include "Host.h"
#include "HostNotifierSuite.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipSuite.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkccorePlugin.h"
#include "vkccore__Callback.h"
#include "vkccore__IntPluginSubclass.h"
#include "win32sim.h"

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using vkc::core::Plugin;

// What the hooks do, set by each test.
struct Client {
    std::ostringstream log;
    bool setupResult = true;
    bool setupThrows = false;
    bool shutdownThrows = false;
    int destroyed = 0;
    std::vector<std::pair<bool, bool>> flagsInStartup; // (isStartingUp, isStartedUp)
    std::vector<std::string> marks;

    void onStartup() {
        marks.push_back("startup");
        Plugin* p = Plugin::instance();
        flagsInStartup.emplace_back(p->isStartingUp(), p->isStartedUp());
    }
    void onShutdown() {
        marks.push_back("shutdown");
        if (shutdownThrows)
            throw std::runtime_error("client shutdown");
    }
};

Client* gClient = nullptr;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    if (!gClient)
        return true;
    if (gClient->setupThrows)
        throw std::runtime_error("setup");
    plugin->registerDebugStream("StartupLog", &gClient->log);
    plugin->setStartupCallback(__Callback<Client>(gClient, &Client::onStartup));
    plugin->setShutdownCallback(__Callback<Client>(gClient, &Client::onShutdown));
    return gClient->setupResult;
}

void pluginDestroy(Plugin*) {
    if (gClient)
        ++gClient->destroyed;
}

} // namespace vkc::core

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        gClient = &client;
        win32sim::clearDebugOutput();
    }
    void TearDown() override {
        if (Plugin::instance())
            host.send(plugin, "SP Interface", "Shutdown");
        gClient = nullptr;
        EXPECT_EQ(Plugin::instance(), nullptr);
        for (const auto& entry : vkc::aip::suiteTable())
            *entry.variable = nullptr;
        vkc::aip::sSPBasic = nullptr;
    }

    void notify(const char* type) {
        HostNotifierMessage record{};
        record.type = type;
        host.send(plugin, "AI Notifier", "AI Notify", &record);
    }

    std::vector<std::string> logLines() {
        auto all = lines(client.log.str());
        client.log.str("");
        return all;
    }

    Client client;
    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Lifecycle Client", &PluginMain);
};

TEST_F(Lifecycle, StartupRunsTheThreeLayersInOrder) {
    host.send(plugin, "SP Interface", "Startup");
    const std::vector<std::string> expected = {
        "Beginning vkc_core plugin startup",
        "Passing startup event to intermediate plugin",
        "Beginning intermediate plugin startup",
        "Passing startup event to UI plugin",
        "Beginning UI plugin startup",
        "Passing startup event to base plugin",
        "Beginning base plugin startup",
        "Locking plugin (to prevent unloading)",
        "Plugin locked",
        "Setting plugin name",
        "Subscribing to post-startup and pre-shutdown notifiers",
        "Subscribing to required messages",
        "Subscribing to tool messages",
        "Subscribing to document and layer changed notifiers",
        "Ending base plugin startup",
        "Subscribing to UI brightness change notifier",
        "Ending intermediate plugin startup",
        "Subscribing to document open/close notifiers",
        "Subscribing to font list changed notifier",
        "Building cached platform font list",
        "Starting intermediate plugin font list change handler",
        "Ending intermediate plugin font list change handler",
        "Registering generic plugin custom art group",
        "Passing startup event to client of vkc_core plugin",
        "Ending vkc_core plugin startup",
    };
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(client.marks, std::vector<std::string>{"startup"});
    EXPECT_EQ(host.lockCount(plugin), 1);
    EXPECT_EQ(host.pluginName(plugin), "Lifecycle Client");
    ASSERT_EQ(host.pluginGroups().size(), 1u);
    EXPECT_EQ(host.pluginGroups()[0].name, "Lifecycle Client Custom Art");
    EXPECT_EQ(host.pluginGroups()[0].description, "Lifecycle Client Custom Art");
    EXPECT_EQ(host.pluginGroups()[0].options, 0x1000);
    // Inside the client's callback the core layer is still starting; afterwards it is done.
    EXPECT_EQ(client.flagsInStartup, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_FALSE(Plugin::instance()->isStartingUp());
    EXPECT_TRUE(Plugin::instance()->isStartedUp());
}

TEST_F(Lifecycle, ApplicationNotificationsRunOnceAndShutdownTakesEverythingDown) {
    host.send(plugin, "SP Interface", "Startup");
    logLines();
    notify("AI Application Started Notifier");
    auto post = logLines();
    ASSERT_EQ(post.size(), 12u);
    EXPECT_EQ(post.front(), "Beginning vkc_core plugin post-startup");
    EXPECT_EQ(post.back(), "Ending vkc_core plugin post-startup");
    notify("AI Application Started Notifier");
    EXPECT_TRUE(logLines().empty()) << "a second notification of a finished step does nothing";

    notify("AI Application Shutdown Notifier");
    auto pre = logLines();
    ASSERT_EQ(pre.size(), 17u);
    EXPECT_EQ(pre[1], "Passing pre-shutdown event to client of vkc_core plugin");
    EXPECT_EQ(pre.back(), "Ending vkc_core plugin pre-shutdown");

    host.send(plugin, "SP Interface", "Shutdown");
    auto down = logLines();
    EXPECT_EQ(down.front(), "Beginning vkc_core plugin shutdown");
    EXPECT_NE(std::find(down.begin(), down.end(), "Cleaning up preferences object"), down.end());
    EXPECT_NE(std::find(down.begin(), down.end(), "Ending UI plugin shutdown"), down.end());
    // The destructors' lines end the log: the static stream outlives the plug-in object.
    ASSERT_GE(down.size(), 2u);
    EXPECT_EQ(down[down.size() - 2], "Cleaning up globals");
    EXPECT_EQ(host.lockCount(plugin), 0);
    EXPECT_EQ(down.back(), "Setting base plugin instance to NULL");
    EXPECT_EQ(client.destroyed, 1);
    EXPECT_EQ(Plugin::instance(), nullptr);
    EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));

    // After shutdown the plug-in is as before start-up: only a new start-up acts.
    host.send(plugin, "AI Menu", "AI Go");
    EXPECT_EQ(Plugin::instance(), nullptr);
    host.send(plugin, "SP Interface", "Startup");
    EXPECT_NE(Plugin::instance(), nullptr);
    EXPECT_EQ(client.marks, (std::vector<std::string>{"startup", "shutdown", "startup"}));
}

TEST_F(Lifecycle, MessagesBeforeStartupAndIgnoredPairsMakeNothing) {
    struct Case {
        const char* caller;
        const char* selector;
    };
    for (Case c : {Case{"AI Menu", "AI Go"}, {"SP Access", "Reload"}, {"SP Interface", "About"}}) {
        host.setCallLogEnabled(true);
        host.clearCallLog();
        EXPECT_EQ(host.send(plugin, c.caller, c.selector), 0);
        EXPECT_EQ(Plugin::instance(), nullptr) << c.caller;
        EXPECT_TRUE(host.callLog().empty()) << c.caller;
    }
    EXPECT_EQ(PluginMain(nullptr, "Startup", nullptr), 0);
    EXPECT_EQ(PluginMain("SP Interface", "Startup", nullptr), 0);
    EXPECT_EQ(Plugin::instance(), nullptr);
}

TEST_F(Lifecycle, AFailedOrThrowingSetupIsReportedOnceAndStartupFollows) {
    for (bool throws : {false, true}) {
        client.setupResult = false;
        client.setupThrows = throws;
        win32sim::clearDebugOutput();
        host.send(plugin, "SP Interface", "Startup");
        auto out = win32sim::debugOutput();
        EXPECT_EQ(std::count(out.begin(), out.end(), "General plugin error: 1398097477\n"), 1) << throws;
        ASSERT_NE(Plugin::instance(), nullptr);
        EXPECT_TRUE(Plugin::instance()->isStartedUp()) << throws;
        host.send(plugin, "SP Interface", "Shutdown");
        EXPECT_EQ(Plugin::instance(), nullptr);
    }
}

TEST_F(Lifecycle, AThrowingShutdownCallbackStillDestroysAndDeletes) {
    client.shutdownThrows = true;
    host.send(plugin, "SP Interface", "Startup");
    host.send(plugin, "SP Interface", "Shutdown");
    EXPECT_EQ(client.destroyed, 1);
    EXPECT_EQ(Plugin::instance(), nullptr);
    EXPECT_EQ(host.send(plugin, "AI Menu", "AI Go"), 0);
    EXPECT_EQ(Plugin::instance(), nullptr);
    // The layers' shutdown never ran: the host still counts the lock, and nothing of the framework is left to
    // give it back.
    EXPECT_EQ(host.lockCount(plugin), 1);
    for (const auto& entry : vkc::aip::suiteTable())
        EXPECT_EQ(*entry.variable, nullptr) << entry.name;
}

// The host refusing a step: the codes of the facade's own steps, and what stays held.
class LifecycleCodes : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        vkc::aip::sSPBasic = host.basicSuite();
        host.setAmbientPlugin(plugin);
    }
    void TearDown() override {
        if (facade) {
            facade->shutdown();
            delete facade;
        }
        Lifecycle::TearDown();
    }
    void make() {
        facade = new Plugin(plugin, "Lifecycle Client");
        facade->registerDebugStream("StartupLog", &client.log);
    }
    Plugin* facade = nullptr;
};

TEST_F(LifecycleCodes, RefusedLockAndNameGiveTheirCodesAndTheCoreGoesOn) {
    struct Case {
        const char* suite;
        int32_t version;
        int entry;
        int32_t code;
        const char* failure;
    };
    for (Case c : {Case{"SP Access Suite", 3, 0, 1000, "Locking plugin failed"},
                   Case{"SP Plug-ins Suite", 5, 23, 1010, "Setting plugin name failed"}}) {
        host.clearFailures();
        host.failEntry(c.suite, c.version, c.entry, kHostBadParameterErr);
        make();
        EXPECT_EQ(facade->startup(), c.code) << c.failure;
        auto log = logLines();
        auto at = std::find(log.begin(), log.end(), c.failure);
        ASSERT_NE(at, log.end()) << c.failure;
        EXPECT_EQ(*(at + 1), "Base plugin startup failed");
        EXPECT_EQ(*(at + 2), "UI plugin startup failed");
        EXPECT_EQ(*(at + 3), "Subscribing to document open/close notifiers");
        EXPECT_TRUE(facade->isStartedUp()) << "a refused start-up still ends started";
        host.clearFailures();
        EXPECT_EQ(facade->shutdown(), 0);
        delete facade;
        facade = nullptr;
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << c.failure;
        EXPECT_EQ(host.lockCount(plugin), 0) << c.failure;
    }
}

TEST_F(LifecycleCodes, RefusedUnlockKeepsEverySuiteHeld) {
    make();
    ASSERT_EQ(facade->startup(), 0);
    host.failEntry("SP Access Suite", 3, 1, kHostBadParameterErr);
    logLines();
    EXPECT_EQ(facade->shutdown(), 4000);
    auto log = logLines();
    auto at = std::find(log.begin(), log.end(), "Unlocking plugin failed");
    ASSERT_NE(at, log.end());
    EXPECT_EQ(*(at + 1), "Base plugin shutdown failed");
    EXPECT_EQ(*(at + 2), "UI plugin shutdown failed");
    EXPECT_GT(host.outstandingAcquisitions(plugin), 0);
    EXPECT_NE(vkc::aip::sSPAccess, nullptr);
    EXPECT_EQ(host.lockCount(plugin), 1);
    // Destroying the object afterwards asks the host nothing more and leaves no suite variable behind.
    host.setCallLogEnabled(true);
    delete facade;
    facade = nullptr;
    EXPECT_TRUE(host.callLog().empty());
    for (const auto& entry : vkc::aip::suiteTable())
        EXPECT_EQ(*entry.variable, nullptr) << entry.name;
}

TEST_F(LifecycleCodes, OptionsAndUndoKindsMapToTheHostsWords) {
    make();
    facade->setOptions(3);
    EXPECT_EQ(host.pluginOptions(plugin), 6);
    struct Word {
        int32_t host;
        int32_t options;
    };
    for (Word w : {Word{6, 3}, {1, 0}, {2, 1}, {4, 2}}) {
        ASSERT_EQ(vkc::aip::sAIPlugin->setPluginOptions(plugin, w.host), kHostNoErr);
        EXPECT_EQ(facade->options(), w.options) << w.host;
    }
    struct Kind {
        int32_t kind;
        bool accepted;
    };
    for (Kind k : {Kind{10, true}, {20, true}, {30, true}, {15, false}})
        EXPECT_EQ(facade->setUndoKind(k.kind), k.accepted) << k.kind;
    EXPECT_EQ(host.undoKinds(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(LifecycleCodes, FastExitIsTurnedOffOnlyOnTwentyFiveOne) {
    struct Version {
        int major, minor;
        bool set;
    };
    for (Version v : {Version{25, 1, true}, {25, 0, false}, {25, 2, false}, {24, 1, false}}) {
        host.clearPluginSuiteRecords();
        host.setVersion(v.major, v.minor);
        make();
        facade->startup();
        bool value = true;
        EXPECT_EQ(host.booleanPreference("", "AiFastExit", &value), v.set) << v.major << "." << v.minor;
        if (v.set) {
            EXPECT_FALSE(value);
        }
        facade->shutdown();
        delete facade;
        facade = nullptr;
    }
}

TEST_F(LifecycleCodes, SettingAStoredCallbackFromItsOwnGetterIsSafe) {
    make();
    int runs = 0;
    struct Counter {
        int* runs;
        void run() { ++*runs; }
    } counter{&runs};
    facade->setGoCallback(vkc::core::__Callback<Counter>(&counter, &Counter::run));
    vkc::core::Callback* first = facade->goCallback();
    facade->setGoCallback(*facade->goCallback());
    ASSERT_NE(facade->goCallback(), nullptr);
    EXPECT_NE(facade->goCallback(), first);
    facade->goCallback()->execute();
    EXPECT_EQ(runs, 1);
}

TEST(LifecycleTools, ControlTextFollowsTheFlagsAndTheViewTest) {
    struct Case {
        bool af, l, pm, g, view;
        const char* text;
    };
    for (Case c : {Case{true, true, true, true, true, "AFGLPM v i o"}, {true, true, true, true, false, "G"},
                   {false, true, false, true, true, "GL v i o"}, {true, true, true, false, false, ""},
                   {false, false, false, false, true, " v i o"}})
        EXPECT_EQ(vkc::aip::BasePlugin::snapControlText(c.view, c.af, c.l, c.pm, c.g), c.text) << c.text;
}

TEST(LifecycleTools, DragsWithinTheZoomedSquareAreDropped) {
    using vkc::aip::ArtboardPoint;
    using vkc::core::__IntPluginSubclass;
    struct Case {
        double zoom, x, y;
        bool leaves;
    };
    const ArtboardPoint down(10, 10);
    for (Case c : {Case{4, 10.4, 9.6, false}, {4, 10.6, 10, true}, {0, 11, 10, false}, {0, 12.5, 10, true},
                   {-1, 12.5, 10, true}})
        EXPECT_EQ(__IntPluginSubclass::dragLeavesSquare(down, ArtboardPoint(c.x, c.y), c.zoom), c.leaves)
            << c.zoom << " " << c.x;
}

} // namespace
