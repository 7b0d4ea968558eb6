// Sending messages to a loaded plug-in: the header the host fills, the globals it keeps, re-entrant messages sent
// from inside a suite call, and the suites a plug-in leaves held.
#include <string>

#include "HostTestSupport.h"
#include "win32sim.h"

using hostsim::Host;

namespace {

// Loads the test plug-in into a new host for each test but does not start it, so a test that needs
// it running sends the Startup message first. Suite counts, globals and the plug-in's log
// therefore begin empty every time. TearDown doubles as a leak check for every test in the group.
class HostMessaging : public ::testing::Test {
protected:
    void SetUp() override {
        win32sim::clearDebugOutput();
        std::string error;
        plugin = host.load(HOST_TEST_PLUGIN, &error);
        ASSERT_NE(plugin, nullptr) << error;
    }
    void TearDown() override {
        // A test may already have unloaded the plug-in, and then there is nothing to shut down.
        // The result of Shutdown is ignored because a test may have sent it already. The two
        // counts below are read after the unload, so a suite or a memory block still held by then
        // fails the test.
        if (host.isAlive(plugin)) {
            host.send(plugin, "SP Interface", "Shutdown");
            EXPECT_TRUE(host.unload(plugin));
        }
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_EQ(host.liveBlocks(), 0u);
    }
    // Sends a report message with a fresh record, which the plug-in fills in from its globals. It
    // works only between Startup and Shutdown, and it adds a line of its own to the log it
    // returns.
    TestPluginRecord report() {
        TestPluginRecord rec;
        EXPECT_EQ(host.send(plugin, kTestCaller, kTestReport, &rec), kHostNoErr);
        return rec;
    }

    Host host;
    HostPluginRef plugin = nullptr;
};

} // namespace

TEST_F(HostMessaging, StartsUpKeepsItsGlobalsAndShutsDown) {
    // Nothing before start-up: the plug-in has no globals yet and refuses.
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestReport), kTestPluginRefusedErr);

    // The header is passed in so that the fields the host filled and the globals the plug-in
    // stored can be read back after the call.
    HostMessageData header{};
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup", &header), kHostNoErr);
    EXPECT_EQ(header.checkWord, 0x5350436Bu);
    EXPECT_EQ(header.self, plugin);
    EXPECT_EQ(header.basic, host.basicSuite());
    EXPECT_NE(header.globals, nullptr);
    // The blocks suite stays held from start-up to shutdown, so it counts as one in every later
    // total.
    EXPECT_EQ(host.acquisitionCount(plugin, "SP Blocks Suite", 2), 1);
    EXPECT_EQ(host.acquisitionCount(plugin, "SP Plug-ins Suite", 5), 0) << "acquired and released at start-up";

    // A fresh record gets the globals the plug-in left behind, so it answers.
    TestPluginRecord rec = report();
    EXPECT_STREQ(rec.name, "HostTestPlugin");
    // The number after @ is the nesting depth of the message, 1 for one sent from outside. The
    // report refused before start-up is not in the log, as there were no globals to keep it in.
    EXPECT_STREQ(rec.log, "SP Interface/Startup@1\nTest/Report@1\n");
    EXPECT_EQ(rec.headersGood, 1);

    ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), kHostNoErr);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
    // SetUp clears the debug output before loading, so an exact comparison holds whichever tests
    // ran earlier.
    EXPECT_EQ(win32sim::debugOutput(),
              (std::vector<std::string>{"TestPlugin started as HostTestPlugin", "TestPlugin shut down"}));
}

TEST_F(HostMessaging, APluginIsReenteredFromInsideASuiteCall) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    host.setVersion(24, 2);
    TestPluginRecord inner;
    int hookRuns = 0;
    // The arguments are the suite name, its version and the entry number; version and entry both
    // happen to be 11 here.
    host.setEntryHook("AI Runtime Suite", 11, 11, [&] {
        ++hookRuns;
        EXPECT_EQ(host.callingPlugin(), plugin);
        EXPECT_EQ(host.send(plugin, kTestCaller, kTestReport, &inner), kHostNoErr);
    });
    TestPluginRecord outer;
    // The plug-in handles this message by calling the runtime suite, the hook runs inside that
    // call, and the hook sends Report to the same plug-in before the version is returned.
    ASSERT_EQ(host.send(plugin, kTestCaller, kTestAskVersion, &outer), kHostNoErr);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(outer.value, 24);
    // The inner report was taken while AskVersion was still running, so AskVersion stands at depth
    // 1 and the report itself at depth 2.
    EXPECT_STREQ(inner.log, "SP Interface/Startup@1\nTest/AskVersion@1\nTest/Report@2\n");
    EXPECT_EQ(inner.maxDepth, 2);
    EXPECT_EQ(host.acquisitionCount(plugin, "AI Runtime Suite", 11), 0);

    // The outer message's globals survive the nested one: the plug-in still answers afterwards.
    host.setEntryHook("AI Runtime Suite", 11, 11, nullptr);
    // This report runs at depth 1, so the 2 is the deepest nesting so far, kept in the globals.
    EXPECT_EQ(report().maxDepth, 2);
}

TEST_F(HostMessaging, CountsAcquisitionsPerSuiteAndRefusesOverRelease) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    TestPluginRecord rec;
    rec.suite = "AI Menu Suite";
    rec.version = 10;
    ASSERT_EQ(host.send(plugin, kTestCaller, kTestAcquire, &rec), kHostNoErr);
    ASSERT_EQ(host.send(plugin, kTestCaller, kTestAcquire, &rec), kHostNoErr);
    EXPECT_EQ(host.acquisitionCount(plugin, "AI Menu Suite", 10), 2);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 3); // with the blocks suite held since start-up
    // Each line is name, version and count. The blocks suite was acquired first but is listed
    // second, so the list is not in order of acquisition.
    EXPECT_EQ(host.outstandingSuites(plugin),
              (std::vector<std::string>{"AI Menu Suite 10: 2", "SP Blocks Suite 2: 1"}));

    ASSERT_EQ(host.send(plugin, kTestCaller, kTestRelease, &rec), kHostNoErr);
    ASSERT_EQ(host.send(plugin, kTestCaller, kTestRelease, &rec), kHostNoErr);
    // Two acquisitions allow two releases. The third is refused, and the count stays at 0 instead
    // of going below it.
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestRelease, &rec), kHostBadParameterErr);
    EXPECT_EQ(host.acquisitionCount(plugin, "AI Menu Suite", 10), 0);

    // An unknown name, or a known name in a version not offered, is not found.
    rec.version = 9;
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestAcquire, &rec), kHostSuiteNotFoundErr);
    rec.suite = "AI Nonexistent Suite";
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestAcquire, &rec), kHostSuiteNotFoundErr);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 1);
}

TEST_F(HostMessaging, ARefusedSuiteLeavesNoCountAndTheRestWorks) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    host.refuseSuite("AI Runtime Suite", 11);
    TestPluginRecord rec;
    // The plug-in hands the failed acquire back as the result of the message, which is how the
    // test sees it.
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestAskVersion, &rec), kHostSuiteNotFoundErr);
    EXPECT_EQ(host.acquisitionCount(plugin, "AI Runtime Suite", 11), 0);

    host.clearFailures();
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestAskVersion, &rec), kHostNoErr);
    // This test never calls setVersion, so the value is the host's own default.
    EXPECT_EQ(rec.value, 16);
}

TEST_F(HostMessaging, AFailedReleaseLeavesTheSuiteCounted) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    // Entry 1 of the basic suite is its release. The acquire and the version call still succeed,
    // and only giving the suite back fails, which leaves the count at 1.
    host.failEntry(kHostBasicSuiteName, kHostBasicSuiteVersion, 1, kHostBadParameterErr);
    TestPluginRecord rec;
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestAskVersion, &rec), kHostBadParameterErr);
    EXPECT_EQ(host.acquisitionCount(plugin, "AI Runtime Suite", 11), 1);
    host.clearFailures();
    // The suite is released by hand here, since TearDown expects nothing to be outstanding.
    rec.suite = "AI Runtime Suite";
    rec.version = 11;
    EXPECT_EQ(host.send(plugin, kTestCaller, kTestRelease, &rec), kHostNoErr);
}

TEST_F(HostMessaging, AnEntryPointThatThrowsLeavesTheHostAsAReturnDoes) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    struct Case {
        int32_t value;
        const char* what;
    } const cases[] = {
        {0, "asked to throw"},
        {7, "an exception of a type that is not std::exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPluginRecord rec;
        // The value selects what the plug-in throws. With 0 the exception's own text comes
        // through; with 7 it is not a std::exception, so a fixed text stands in for it.
        rec.value = c.value;
        try {
            host.send(plugin, kTestCaller, kTestThrow, &rec);
            // Reached only when send returns normally, which would mean the exception was
            // swallowed.
            ADD_FAILURE() << "the exception did not reach the caller";
        } catch (const hostsim::PluginThrew& e) {
            EXPECT_EQ(e.caller(), kTestCaller);
            EXPECT_EQ(e.selector(), kTestThrow);
            EXPECT_STREQ(e.what(), c.what);
        }
        EXPECT_EQ(host.callingPlugin(), nullptr) << "suite calls after the message are no longer the plug-in's";
    }
    // Its globals are kept as after a return, and nothing says it is still inside a message.
    EXPECT_STREQ(report().name, "HostTestPlugin");
    // Shutdown and unload are done in the test itself, to show that a plug-in that threw can still
    // be unloaded. TearDown then finds it no longer alive and skips both.
    ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), kHostNoErr);
    std::string error;
    EXPECT_TRUE(host.unload(plugin, &error)) << error;
}

TEST_F(HostMessaging, ACallHookRunsOnceInsideTheCountedSuiteCallWhateverItIs) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    std::vector<hostsim::HostCall> seen;
    TestPluginRecord inner;
    // The second call of the message below is the runtime suite's version entry, after the basic suite's acquire.
    host.setCallHook(2, [&](const hostsim::HostCall& call) {
        seen.push_back(call);
        EXPECT_EQ(host.send(plugin, kTestCaller, kTestReport, &inner), kHostNoErr);
    });
    TestPluginRecord rec;
    ASSERT_EQ(host.send(plugin, kTestCaller, kTestAskVersion, &rec), kHostNoErr);
    // The same message again makes the same calls, but the hook has been used up, so only one call
    // is recorded below.
    ASSERT_EQ(host.send(plugin, kTestCaller, kTestAskVersion, &rec), kHostNoErr);
    EXPECT_EQ(seen, (std::vector<hostsim::HostCall>{{"AI Runtime Suite", 11, 11}}));
    EXPECT_STREQ(inner.log, "SP Interface/Startup@1\nTest/AskVersion@1\nTest/Report@2\n");
}
