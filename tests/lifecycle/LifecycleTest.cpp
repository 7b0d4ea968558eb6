/*
 * Drives whole start-up and shutdown sequences against the simulated host and defines the set-up
 * and destroy hooks the plug-in calls on its client. The hooks reach the running test through
 * gClient: they count their calls, register the log stream and the callbacks, and fail when the
 * test's flags say so. Tests on Lifecycle send messages through the entry point, while those on
 * LifecycleCodes build the facade by hand to see the codes its own steps return. Results are read
 * from the log, the client's marks and the host's records. Reading the log empties it, so a test
 * drains it before the step it wants to examine.
 */
#include "LifecycleSupport.h"

#include "HostEvents.h"
#include "StartupLogLines.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipSuite.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"
#include "vkccore__Callback.h"
#include "vkccore__IntPluginSubclass.h"
#include "win32_module.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace lifecycletest {

// Points at the client inside the running fixture, which owns it. SetUp sets it and TearDown
// clears it only after sending the shutdown, so the hooks still find their client then; with null
// they do nothing.
Client* gClient = nullptr;

// The mark and the flags are recorded before the throw, so a start-up that fails still shows that
// the client was reached.
void Client::onStartup() {
    marks.push_back("startup");
    // Used without a null check, so the instance must be set before the start-up runs. That is why
    // LifecycleCodes::make sets it.
    vkc::core::Plugin* p = vkc::core::Plugin::instance();
    flagsInStartup.emplace_back(p->isStartingUp(), p->isStartedUp());
    if (startupThrows)
        throw std::bad_alloc();
}

// Marked before the throw, so a failing shutdown still counts as having been called.
void Client::onShutdown() {
    marks.push_back("shutdown");
    if (shutdownThrows)
        throw std::runtime_error("client shutdown");
}

void Client::onPreShutdown() {
    marks.push_back("pre-shutdown");
    if (preShutdownThrows)
        throw std::runtime_error("client pre-shutdown");
}

} // namespace lifecycletest

namespace vkc::core {

// The count comes first, so refused set-ups are counted too. A throwing set-up leaves before
// anything is registered. One that answers false has already set its callbacks, which lets a test
// check that they stay unused after a refusal.
bool pluginSetup(Plugin* plugin) {
    using lifecycletest::gClient;
    if (!gClient)
        return true;
    ++gClient->setups;
    if (gClient->setupThrows)
        throw std::runtime_error("setup");
    // The stream is registered by address, so the client has to outlive the plug-in. The fixture
    // sees to that by shutting down in TearDown, before its members are destroyed.
    plugin->registerDebugStream("StartupLog", &gClient->log);
    plugin->setStartupCallback(__Callback<lifecycletest::Client>(gClient, &lifecycletest::Client::onStartup));
    plugin->setShutdownCallback(__Callback<lifecycletest::Client>(gClient, &lifecycletest::Client::onShutdown));
    if (gClient->withPreShutdown)
        plugin->setPreShutdownCallback(
            __Callback<lifecycletest::Client>(gClient, &lifecycletest::Client::onPreShutdown));
    return gClient->setupResult;
}

// Counted before the throw. It also runs after a refused set-up, so it can't rely on the set-up
// having finished.
void pluginDestroy(Plugin*) {
    if (!lifecycletest::gClient)
        return;
    ++lifecycletest::gClient->destroyed;
    if (lifecycletest::gClient->destroyThrows)
        throw std::runtime_error("destroy");
}

} // namespace vkc::core

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

TEST_F(Lifecycle, StartupRunsTheThreeLayersInOrder) {
    host.send(plugin, "SP Interface", "Startup");
    // The expected log is put together in the order the layers run: head, base, core, then the
    // closing line. The whole log is compared, so an extra, missing or moved line fails the test.
    std::vector<std::string> expected;
    for (const auto* part : {&vkctest::kStartupHeadLines, &vkctest::kStartupBaseLines, &vkctest::kStartupCoreLines})
        expected.insert(expected.end(), part->begin(), part->end());
    expected.push_back(vkctest::kStartupLastLine);
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(client.marks, std::vector<std::string>{"startup"});
    EXPECT_EQ(host.lockCount(plugin), 1);
    EXPECT_EQ(host.pluginName(plugin), "Lifecycle Client");
    ASSERT_EQ(host.pluginGroups().size(), 1u);
    // The group's name and description are both built from the plug-in's name with " Custom Art"
    // added.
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
    // Only the number of lines and the first and last of them are fixed here, so a new step in the
    // post-start-up means changing the count.
    ASSERT_EQ(post.size(), 12u);
    EXPECT_EQ(post.front(), "Beginning vkc_core plugin post-startup");
    EXPECT_EQ(post.back(), "Ending vkc_core plugin post-startup");
    notify("AI Application Started Notifier");
    EXPECT_TRUE(logLines().empty()) << "a second notification of a finished step does nothing";

    notify("AI Application Shutdown Notifier");
    auto pre = logLines();
    ASSERT_EQ(pre.size(), 17u);
    // The line is written although this client has set no pre-shutdown callback.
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
    // The marks are not cleared on the way, so they show one complete cycle followed by the new
    // start-up.
    EXPECT_EQ(client.marks, (std::vector<std::string>{"startup", "shutdown", "startup"}));
}

TEST_F(Lifecycle, MessagesBeforeStartupAndIgnoredPairsMakeNothingAndAskNothing) {
    struct Case {
        const char* caller;
        const char* selector;
        bool afterStartup; // also ignored once the plug-in exists
    };
    // The menu pair is skipped in the second round: once a plug-in exists, a menu message is no
    // longer ignored.
    const Case cases[] = {{"AI Menu", "AI Go", false}, {"SP Access", "Reload", true}, {"SP Interface", "About", true}};
    // An ignored message must not cost the host a single call, not even to acquire a suite, and
    // only the call log can show that.
    host.setCallLogEnabled(true);
    for (Case c : cases) {
        host.clearCallLog();
        EXPECT_EQ(host.send(plugin, c.caller, c.selector), 0);
        EXPECT_EQ(Plugin::instance(), nullptr) << c.caller;
        EXPECT_TRUE(host.callLog().empty()) << c.caller;
    }
    EXPECT_EQ(client.setups, 0);

    host.send(plugin, "SP Interface", "Startup");
    Plugin* started = Plugin::instance();
    ASSERT_NE(started, nullptr);
    logLines();
    for (Case c : cases) {
        if (!c.afterStartup)
            continue;
        host.clearCallLog();
        EXPECT_EQ(host.send(plugin, c.caller, c.selector), 0);
        // Compared with the saved pointer, so a plug-in replaced by a new one would be noticed
        // too.
        EXPECT_EQ(Plugin::instance(), started) << c.caller;
        EXPECT_TRUE(host.callLog().empty()) << c.caller;
        EXPECT_TRUE(logLines().empty()) << c.caller;
    }
    EXPECT_EQ(client.setups, 1);
}

TEST_F(Lifecycle, ARefusedSetupStartsNothingAndGivesBackWhatItTook) {
    // Both ways of refusing run on the same host, so the second pass also shows that the first
    // left nothing behind. In that pass setupResult is false as well, but the throw comes before
    // it is read.
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "setup throws" : "setup answers false");
        client.setupResult = false;
        client.setupThrows = throws;
        client.marks.clear();
        client.destroyed = 0;
        win32sim::clearDebugOutput();
        // A false answer and a throw give the host the same code, and the debugger output prints
        // that same number.
        EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), 1398097477) << "the host hears of the refusal";
        auto out = win32sim::debugOutput();
        EXPECT_EQ(std::count(out.begin(), out.end(), "General plugin error: 1398097477\n"), 1);
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
        EXPECT_TRUE(client.marks.empty()) << "neither the start-up nor the shutdown callback runs";
        EXPECT_EQ(client.destroyed, 1);
        EXPECT_EQ(host.lockCount(plugin), 0);
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        // When the set-up throws, the stream was never registered and there may be no lines at
        // all. In the other pass a line that mentions the start-up would mean a layer had begun
        // it.
        for (const std::string& line : logLines())
            EXPECT_EQ(line.find("startup"), std::string::npos) << line;
        // Nothing is left to take a message; a later start-up whose set-up agrees starts whole.
        EXPECT_EQ(host.send(plugin, "AI Menu", "AI Go"), 0);
        EXPECT_EQ(Plugin::instance(), nullptr);
    }
    client.setupResult = true;
    client.setupThrows = false;
    EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    ASSERT_NE(Plugin::instance(), nullptr);
    EXPECT_TRUE(Plugin::instance()->isStartedUp());
    EXPECT_EQ(client.marks, std::vector<std::string>{"startup"});
}

// A start-up whose memory runs out (the client's loading of a huge file, say) is no success: the host hears the
// failure, and the debugger output names it, the first start-up as any other.
TEST_F(Lifecycle, AStartUpThatThrowsIsToldToTheHostAndTheDebuggerOutput) {
    client.startupThrows = true;
    EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostCallbackFailedErr);
    const std::vector<std::string> output = win32sim::debugOutput();
    // The line names both the message pair that failed and the exception, so the failing call can
    // be found from the output alone.
    EXPECT_NE(std::find(output.begin(), output.end(),
                        "Plug-in callback failed on \"SP Interface\"/\"Startup\": std::bad_alloc: std::bad_alloc\n"),
              output.end())
        << ::testing::PrintToString(output);
    // What the start-up took is given back: the client is shut down after it.
    EXPECT_EQ(client.marks, (std::vector<std::string>{"startup", "shutdown"}));
}

TEST_F(Lifecycle, AThrowingShutdownStepStillLetsTheLaterOnesRun) {
    struct Case {
        bool shutdownThrows, destroyThrows;
        int locksLeft; // only a core shutdown that runs whole unlocks the plug-in
    };
    // Only the first element names Case, which lets the type of the list be deduced; the bare
    // braces after it could not give it by themselves.
    for (Case c : {Case{true, false, 1}, {false, true, 0}, {true, true, 1}}) {
        SCOPED_TRACE(::testing::Message()
                     << "shutdown throws " << c.shutdownThrows << ", destroy throws " << c.destroyThrows);
        client.shutdownThrows = c.shutdownThrows;
        client.destroyThrows = c.destroyThrows;
        client.destroyed = 0;
        // The host is kept from case to case, and a shutdown that threw leaves its lock behind, so
        // each case counts from where the last one ended. The counts run from 0 to 1, stay at 1
        // for the second case, and end at 2.
        const int locks = host.lockCount(plugin);
        host.send(plugin, "SP Interface", "Startup");
        logLines();
        host.send(plugin, "SP Interface", "Shutdown");
        // The destroy hook has to run even when the shutdown callback threw before it.
        EXPECT_EQ(client.destroyed, 1);
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr) << "the plug-in object is deleted";
        auto log = logLines();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "Setting base plugin instance to NULL");
        EXPECT_EQ(host.send(plugin, "AI Menu", "AI Go"), 0);
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(host.lockCount(plugin), locks + c.locksLeft);
        // Whatever the shutdown left held goes with the object, without a word to the host.
        for (const auto& entry : vkc::aip::suiteTable())
            EXPECT_EQ(*entry.variable, nullptr) << entry.name;
    }
}

// The host refusing a step: the codes of the facade's own steps, and what stays held.
class LifecycleCodes : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        // No message has come through the entry point yet, so the basic suite it would take from a
        // record is set by hand, and the host is told outside of any send which plug-in is meant.
        vkc::aip::sSPBasic = host.basicSuite();
        host.setAmbientPlugin(plugin);
    }
    void TearDown() override {
        // Must come first. The base TearDown sends a shutdown through the entry point if it still
        // finds an instance, and this object belongs to the fixture.
        drop();
        Lifecycle::TearDown();
    }
    // Shuts down before deleting, even if the test has already called shutdown, so a repeated
    // shutdown has to be harmless. The pointer is cleared, so a second drop only resets the
    // instance again.
    void drop() {
        if (facade) {
            facade->shutdown();
            delete facade;
        }
        facade = nullptr;
        Plugin::setInstance(nullptr);
    }
    // Takes the place of the set-up hook by registering the stream and the start-up callback
    // itself; no shutdown callback is set. It overwrites the facade pointer without deleting, so
    // an earlier facade has to be gone first.
    void make() {
        facade = new Plugin(plugin, "Lifecycle Client");
        // The client's callback reads the instance, as a client does.
        Plugin::setInstance(facade);
        facade->registerDebugStream("StartupLog", &client.log);
        facade->setStartupCallback(
            vkc::core::__Callback<lifecycletest::Client>(&client, &lifecycletest::Client::onStartup));
    }
    Plugin* facade = nullptr;
};

TEST_F(LifecycleCodes, RefusedLockAndNameGiveTheirCodesAndTheCoreRefusesTheStart) {
    struct Case {
        const char* suite;
        int32_t version;
        int entry;
        // What the host layer's start-up returns by itself; code is what the facade returns for
        // the same failure. A refused lock gives 1000 from both, while a refused name gives 1001
        // below and 1010 from the facade.
        int32_t hostLayerCode;
        int32_t code;
        const char* failure;
    };
    for (Case c : {Case{"SP Access Suite", 3, 0, 1000, 1000, "Locking plugin failed"},
                   Case{"SP Plug-ins Suite", 5, 23, 1001, 1010, "Setting plugin name failed"}}) {
        SCOPED_TRACE(c.failure);
        host.clearFailures();
        host.failEntry(c.suite, c.version, c.entry, kHostBadParameterErr);
        // An entry here means the client's start-up callback ran, so leftovers from the case
        // before would spoil the check below.
        client.flagsInStartup.clear();
        make();
        EXPECT_EQ(facade->startup(), c.code);
        auto log = logLines();
        auto at = std::find(log.begin(), log.end(), c.failure);
        ASSERT_NE(at, log.end());
        // Makes sure three lines follow before they are read. The failure is then reported once by
        // each layer on the way up: base, UI, core.
        ASSERT_GE(log.end() - at, 4);
        EXPECT_EQ(*(at + 1), "Base plugin startup failed");
        EXPECT_EQ(*(at + 2), "UI plugin startup failed");
        EXPECT_EQ(*(at + 3), "vkc_core plugin startup refused");
        // Without what the base start-up failed to get, the core refuses: the client is not started.
        EXPECT_TRUE(client.flagsInStartup.empty());
        EXPECT_FALSE(facade->isStartingUp());
        // True even though the start was refused, so this flag alone does not tell a caller that
        // the start-up succeeded.
        EXPECT_TRUE(facade->isStartedUp());
        // Lifted before the shutdown, so its result of 0 shows the plug-in's own state and not the
        // failure set up above.
        host.clearFailures();
        EXPECT_EQ(facade->shutdown(), 0);
        drop();
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
        EXPECT_EQ(host.lockCount(plugin), 0);

        // The host layer's own code, before the core maps it.
        host.failEntry(c.suite, c.version, c.entry, kHostBadParameterErr);
        make();
        // The qualified name calls the host layer's version directly and skips the overrides of
        // the layers above it.
        EXPECT_EQ(facade->object()->vkc::aip::BasePlugin::startup(), c.hostLayerCode);
        host.clearFailures();
        drop();
        logLines();
    }
}

TEST_F(LifecycleCodes, RefusedUnlockKeepsEverySuiteHeld) {
    make();
    ASSERT_EQ(facade->startup(), 0);
    // Set only after a good start-up, so the lock is really held when the unlock is refused.
    host.failEntry("SP Access Suite", 3, 1, kHostBadParameterErr);
    logLines();
    EXPECT_EQ(facade->shutdown(), 4000);
    auto log = logLines();
    auto at = std::find(log.begin(), log.end(), "Unlocking plugin failed");
    ASSERT_NE(at, log.end());
    ASSERT_GE(log.end() - at, 4);
    EXPECT_EQ(*(at - 1), "Unlocking the plugin (to allow unloading)");
    EXPECT_EQ(*(at + 1), "Base plugin shutdown failed");
    EXPECT_EQ(*(at + 2), "UI plugin shutdown failed");
    // The core still writes its ending line, although the shutdown returns 4000.
    EXPECT_EQ(*(at + 3), "Ending vkc_core plugin shutdown");
    // While the host keeps the plug-in locked, its suites are not released: the count stays above
    // zero and the variables still point at them.
    EXPECT_GT(host.outstandingAcquisitions(plugin), 0);
    for (const void* suite :
         {static_cast<const void*>(vkc::aip::sSPAccess), static_cast<const void*>(vkc::aip::sSPPlugins),
          static_cast<const void*>(vkc::aip::sAIUndo), static_cast<const void*>(vkc::aip::sAIFilePath)})
        EXPECT_NE(suite, nullptr);
    EXPECT_EQ(host.lockCount(plugin), 1);
    // Destroying the object afterwards asks the host nothing more and leaves no suite variable behind.
    host.setCallLogEnabled(true);
    // Deleted directly and not through drop, which would call shutdown again and put calls in the
    // log that has to stay empty.
    delete facade;
    facade = nullptr;
    Plugin::setInstance(nullptr);
    EXPECT_TRUE(host.callLog().empty());
    for (const auto& entry : vkc::aip::suiteTable())
        EXPECT_EQ(*entry.variable, nullptr) << entry.name;
}

TEST_F(LifecycleCodes, OptionsAndUndoKindsMapToTheHostsWords) {
    make();
    facade->setOptions(3);
    // In these cases the host's word is the facade's moved up one bit: 3 becomes 6. Reading goes
    // the other way, so 6 gives 3, 4 gives 2, and the host's lowest bit is lost: 1 gives 0.
    EXPECT_EQ(host.pluginOptions(plugin), 6);
    struct Word {
        int32_t host;
        int32_t options;
    };
    for (Word w : {Word{6, 3}, {1, 0}, {2, 1}, {4, 2}}) {
        // Written straight to the host's suite, so options() is tested without help from
        // setOptions.
        ASSERT_EQ(vkc::aip::sAIPlugin->setPluginOptions(plugin, w.host), kHostNoErr);
        EXPECT_EQ(facade->options(), w.options) << w.host;
    }
    struct Kind {
        int32_t kind;
        bool accepted;
        int calls; // of the undo suite's entry 5
    };
    host.setCallLogEnabled(true);
    // The kinds 10, 20 and 30 reach the host as 0, 1 and 2. 15 lies between two of them and is
    // refused before any call is made, not rounded to a neighbour.
    for (Kind k : {Kind{10, true, 1}, {20, true, 1}, {30, true, 1}, {15, false, 0}}) {
        host.clearCallLog();
        EXPECT_EQ(facade->setUndoKind(k.kind), k.accepted) << k.kind;
        EXPECT_EQ(std::count(host.callLog().begin(), host.callLog().end(), hostsim::HostCall{"AI Undo Suite", 6, 5}),
                  k.calls)
            << k.kind;
    }
    EXPECT_EQ(host.undoKinds(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(LifecycleCodes, FastExitIsTurnedOffOnlyOnTwentyFiveOne) {
    struct Version {
        int major, minor;
        bool set;
    };
    // The neighbours check both parts of the version: 25.0 and 25.2 differ in the minor number,
    // 24.1 only in the major one.
    for (Version v : {Version{25, 1, true}, {25, 0, false}, {25, 2, false}, {24, 1, false}}) {
        // The case that writes the preference comes first, so its record must be cleared or the
        // later versions would seem to have written it too.
        host.clearPluginSuiteRecords();
        host.setVersion(v.major, v.minor);
        make();
        facade->startup();
        // Starts as true, so the false expected below can only have been read from the stored
        // preference.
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

TEST_F(LifecycleCodes, EverySetterTakesWhatItsOwnGetterGives) {
    make();
    int runs = 0;
    struct Counter {
        int* runs;
        void run() { ++*runs; }
    } counter{&runs};
    using Getter = vkc::core::Callback* (Plugin::*)() const;
    using Setter = void (Plugin::*)(const vkc::core::Callback&);
    // Pairs each getter with its own setter, so a setter that stored into another slot would leave
    // its getter without the new callback.
    struct Slot {
        const char* name;
        Getter get;
        Setter set;
    };
    const Slot slots[] = {
        {"startup", &Plugin::startupCallback, &Plugin::setStartupCallback},
        {"postStartup", &Plugin::postStartupCallback, &Plugin::setPostStartupCallback},
        {"preShutdown", &Plugin::preShutdownCallback, &Plugin::setPreShutdownCallback},
        {"shutdown", &Plugin::shutdownCallback, &Plugin::setShutdownCallback},
        {"go", &Plugin::goCallback, &Plugin::setGoCallback},
        {"menuUpdate", &Plugin::menuUpdateCallback, &Plugin::setMenuUpdateCallback},
        {"brightness", &Plugin::brightnessCallback, &Plugin::setBrightnessCallback},
        {"beforeSelect", &Plugin::beforeSelectCallback, &Plugin::setBeforeSelectCallback},
        {"afterEditOptions", &Plugin::afterEditOptionsCallback, &Plugin::setAfterEditOptionsCallback},
    };
    for (const Slot& slot : slots) {
        runs = 0;
        (facade->*slot.set)(vkc::core::__Callback<Counter>(&counter, &Counter::run));
        vkc::core::Callback* first = (facade->*slot.get)();
        ASSERT_NE(first, nullptr) << slot.name;
        (facade->*slot.set)(*first);
        // The setter has just been given the very object it stores, so it must clone before
        // deleting the old one, or it would copy from a dead object. From here on first serves
        // only as an address to compare.
        vkc::core::Callback* second = (facade->*slot.get)();
        ASSERT_NE(second, nullptr) << slot.name;
        EXPECT_NE(second, first) << slot.name << ": a clone is stored";
        // Runs the clone of a clone, which must still reach the counter on this stack: runs goes
        // from 0 to 1.
        second->execute();
        EXPECT_EQ(runs, 1) << slot.name;
    }

    // Handles: a copy is stored, taken before the old one goes.
    facade->setAboutDialog(vkc::core::ModalDialog());
    facade->setPrefsDialog(vkc::core::ModalDialog());
    facade->setAboutMenuItem(vkc::core::MenuItem());
    facade->setPrefsMenuItem(vkc::core::MenuItem());
    // Kept only to compare addresses. Once the setters below have replaced the objects, these must
    // not be followed.
    vkc::core::ModalDialog* about = facade->aboutDialog();
    vkc::core::MenuItem* item = facade->aboutMenuItem();
    facade->setAboutDialog(*facade->aboutDialog());
    facade->setPrefsDialog(*facade->prefsDialog());
    facade->setAboutMenuItem(*facade->aboutMenuItem());
    facade->setPrefsMenuItem(*facade->prefsMenuItem());
    EXPECT_NE(facade->aboutDialog(), nullptr);
    EXPECT_NE(facade->aboutDialog(), about);
    EXPECT_NE(facade->prefsDialog(), nullptr);
    EXPECT_NE(facade->aboutMenuItem(), nullptr);
    EXPECT_NE(facade->aboutMenuItem(), item);
    EXPECT_NE(facade->prefsMenuItem(), nullptr);
    drop(); // the callbacks reach the counter on this stack
}

TEST_F(Lifecycle, TheModuleHandleIsTheFileHoldingThePluginsCode) {
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    void* module = Plugin::instance()->object()->moduleHandle();
    ASSERT_NE(module, nullptr);
    WCHAR path[520] = {};
    // The call returns the length written, or 0 when it fails.
    ASSERT_GT(GetModuleFileNameW(static_cast<HMODULE>(module), path, 520), 0u);
    std::string narrow;
    // Cuts each wide character down to one char, which is enough for the plain ASCII file name
    // compared below.
    for (const WCHAR* c = path; *c; ++c)
        narrow += char(*c);
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is compared.
    // The name expected is the test program's, because the plug-in's code is linked into it.
    EXPECT_EQ(narrow.substr(narrow.rfind('/') + 1), "test_lifecycle");
}

TEST_F(Lifecycle, PluginErrorsAreWrittenInDecimalWithTheirSign) {
    struct Case {
        int32_t code;
        const char* line;
    };
    // Zero is written like other codes and not passed over. INT32_MIN has no positive counterpart
    // in 32 bits, so code that printed a minus sign and then negated the value would overflow on
    // it.
    for (Case c : {Case{1398097477, "General plugin error: 1398097477\n"},
                   {0, "General plugin error: 0\n"},
                   {-25, "General plugin error: -25\n"},
                   {INT32_MIN, "General plugin error: -2147483648\n"}}) {
        // The whole output is compared with a single line, so lines from the case before must go
        // first.
        win32sim::clearDebugOutput();
        vkc::aip::reportPluginError(c.code);
        EXPECT_EQ(win32sim::debugOutput(), std::vector<std::string>{c.line});
    }
}

TEST_F(Lifecycle, WithoutTheFilesPathTheNotifierNamesAreTheBarePrefixes) {
    // With this entry failing the plug-in has no file path. The path would normally be part of its
    // notifier names, so only the prefixes are left.
    host.failEntry("SP Plug-ins Suite", 5, 8, kHostBadParameterErr);
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    EXPECT_EQ(Plugin::instance()->filePathAlt(), "");
    std::vector<std::string> names;
    // rfind with position 0 can match only at the very start, so this keeps the plug-in's own
    // names that begin with "VKC". Their order is checked as well.
    for (const auto& n : hostsim::notifiers(host))
        if (n.owner == plugin && n.name.rfind("VKC", 0) == 0)
            names.push_back(n.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"VKCAppStartedNotifier", "VKCAppShutdownNotifier", "VKCDocChangedNotifier",
                                        "VKCCurrentLayerNotifier", "VKCUIThemeChangedNotifier"}));
}

TEST_F(LifecycleCodes, AfterTheShutdownsSweepNoSuiteIsAskedFor) {
    make();
    ASSERT_EQ(facade->startup(), 0);
    ASSERT_EQ(facade->shutdown(), 0);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
    host.setCallLogEnabled(true);
    // After the sweep an acquisition answers null without asking the host, so a late call can't
    // take a suite that nobody would give back.
    EXPECT_EQ(vkc::aip::acquireSuite(vkc::aip::sAIUndo), nullptr);
    facade->undo();
    // 10 is a kind that is accepted while the plug-in runs, so this refusal comes from the missing
    // suite and not from the value.
    EXPECT_FALSE(facade->setUndoKind(10));
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
    // A new plug-in object acquires again.
    drop();
    make();
    // No start-up has been called on the new object, so making it is enough for suites to be
    // acquired again.
    EXPECT_NE(vkc::aip::sSPAccess, nullptr);
}

TEST_F(Lifecycle, TheCoresNotifiersReachTheDocumentAndFontListHandlers) {
    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    logLines();
    struct Case {
        const char* type;
        const char* first;
        bool document; // the host-side dispatcher passes a document's notifications only with a current document
    };
    for (Case c :
         {Case{"AI Font List Changed Notifier", "Starting intermediate plugin font list change handler", false},
          {"AI Document Opened Notifier", "Starting intermediate plugin doc opened handler", true},
          {"AI Document About To Close Notifier", "Starting intermediate plugin doc closed handler", true}}) {
        // Opens a document only if none is current, so the closing case can use the one the
        // opening case left.
        if (c.document && !host.currentDocument())
            host.openDocument();
        EXPECT_EQ(hostsim::broadcast(host, c.type), 1) << c.type;
        auto log = logLines();
        ASSERT_FALSE(log.empty()) << c.type;
        // Only the first line is fixed; what the handlers log after it is left open.
        EXPECT_EQ(log.front(), c.first);
    }
}

TEST_F(Lifecycle, TheDialogsGoAtPreShutdownAndTheMenuItemsAtShutdown) {
    host.send(plugin, "SP Interface", "Startup");
    Plugin* facade = Plugin::instance();
    ASSERT_NE(facade, nullptr);
    // The menu items need a callback to be made, but none of them is ever chosen.
    struct Nothing {
        void run() {}
    } nothing;
    facade->setAboutDialog(vkc::core::ModalDialog());
    facade->setPrefsDialog(vkc::core::ModalDialog());
    {
        // The callback and the temporary items end with this block. The count of 2 afterwards
        // shows that the setters kept copies and that destroying a MenuItem handle does not remove
        // the item from the host.
        vkc::core::__Callback<Nothing> callback(&nothing, &Nothing::run);
        facade->setAboutMenuItem(vkc::core::MenuItem(vkc::core::BuiltinMenuGroup(790), "About", callback));
        facade->setPrefsMenuItem(vkc::core::MenuItem(vkc::core::BuiltinMenuGroup(790), "Prefs", callback));
    }
    auto items = [this] {
        int count = 0;
        for (const auto& item : hostsim::menuItems(host))
            count += item.owner == plugin;
        return count;
    };
    ASSERT_EQ(items(), 2);
    logLines();

    notify("AI Application Shutdown Notifier");
    auto pre = logLines();
    const auto at = std::find(pre.begin(), pre.end(), "Passing pre-shutdown event to client of vkc_core plugin");
    // Also fails when the line was not found, since the distance is then 0, so the reads past at
    // stay inside the log.
    ASSERT_GE(pre.end() - at, 4);
    EXPECT_EQ(*(at + 1), "Cleaning up \"about\" dialog");
    EXPECT_EQ(*(at + 2), "Cleaning up prefs dialog");
    EXPECT_EQ(*(at + 3), "Passing pre-shutdown event to intermediate plugin");
    // The handles stay until the object goes.
    EXPECT_NE(facade->aboutDialog(), nullptr);
    EXPECT_NE(facade->prefsDialog(), nullptr);

    host.send(plugin, "SP Interface", "Shutdown");
    auto down = logLines();
    const auto item = std::find(down.begin(), down.end(), "Cleaning up \"about\" menu item");
    ASSERT_GE(down.end() - item, 3);
    // The client hears of the shutdown before its menu items go, and the event dispatcher is
    // cleaned up only after both of them.
    EXPECT_EQ(*(item - 1), "Passing shutdown event to client of vkc_core plugin");
    EXPECT_EQ(*(item + 1), "Cleaning up prefs menu item");
    EXPECT_EQ(*(item + 2), "Cleaning up event dispatcher");
    // Shutdown removes the items from the host itself, not only the plug-in's handles to them.
    EXPECT_EQ(items(), 0);
}

} // namespace
