// The suites the host offers, as an in-process plug-in sees them through the basic suite: what is offered, counting
// per plug-in, refusal and injected failures, unwritten entries, the call log, and hooks.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "HostTestSupport.h"

using hostsim::Host;
using hostsim::HostCall;
using hostsim::kHostSuiteSlots;
using hosttest::acquire;

namespace {

// Each test gets a fresh Host, so counts, faults and the clock never carry over. The host member
// must stay declared before the plug-in, because the plug-in's initializer calls into it. Adding a
// plug-in also makes it the ambient caller, so suite calls in a test are charged to this one until
// another is added or setAmbientPlugin is called.
class HostSuites : public ::testing::Test {
protected:
    Host host;
    HostPluginRef plugin = host.addInProcessPlugin("InProcess");
};

// Calls entry `entry` of a table as a function of no arguments, as an unwritten slot is called whatever it is.
HostErr callSlot(const void* table, int entry) {
    // The table is read as a plain array of function pointers, so the entry number is a zero-based
    // index and has to stay below kHostSuiteSlots; nothing here checks it.
    auto slots = static_cast<HostErr (*const*)()>(table);
    return slots[entry]();
}

} // namespace

TEST_F(HostSuites, OffersEveryListedSuiteAndNoOther) {
    // A set drops repeated pairs, so the size check below also proves that the list holds 158
    // distinct (name, version) pairs.
    std::set<std::pair<std::string, int32_t>> listed;
#define HOST_TEST_LISTED(ident, name, version) listed.insert({name, version});
    HOST_SUITE_LIST(HOST_TEST_LISTED)
#undef HOST_TEST_LISTED
    ASSERT_EQ(listed.size(), 158u);
    // These two are offered besides the ones in HOST_SUITE_LIST, so they are added by hand after
    // the list's own size has been checked.
    listed.insert({"AI Document Suite", kHostDocumentSuiteVersion19});
    listed.insert({"AI Tag Suite", 3});
    // Collects table addresses: two suites sharing a table would leave this set smaller than the
    // set of pairs.
    std::set<const void*> tables;
    for (const auto& [name, version] : listed) {
        const void* table = acquire<void>(host, name.c_str(), version);
        EXPECT_NE(table, nullptr) << name << " " << version;
        tables.insert(table);
        // Each suite is released within its own turn, so a count of exactly 1 shows that earlier
        // turns added nothing to this pair.
        EXPECT_EQ(host.acquisitionCount(plugin, name, version), 1) << name;
        EXPECT_EQ(host.basicSuite()->releaseSuite(name.c_str(), version), kHostNoErr) << name;
    }
    EXPECT_EQ(tables.size(), listed.size()) << "every (name, version) has its own table";
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);

    // Spot checks against names that differ only slightly from offered ones.
    const void* table = &table;
    EXPECT_EQ(host.basicSuite()->acquireSuite("AI Isolation Mode Suite", 3, &table), kHostSuiteNotFoundErr);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(host.basicSuite()->acquireSuite("AI Document Suite", 14, &table), kHostSuiteNotFoundErr);
    // A null name is answered as a bad parameter, not as a suite that was not found.
    EXPECT_EQ(host.basicSuite()->acquireSuite(nullptr, 1, &table), kHostBadParameterErr);
    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Menu Suite", 10), kHostBadParameterErr) << "never acquired";
}

TEST_F(HostSuites, CountsEachPluginSeparately) {
    HostPluginRef other = host.addInProcessPlugin("Other"); // now the ambient caller
    ASSERT_NE(acquire<void>(host, "AI Menu Suite", 10), nullptr);
    ASSERT_NE(acquire<void>(host, "AI Menu Suite", 10), nullptr);
    host.setAmbientPlugin(plugin);
    ASSERT_NE(acquire<void>(host, "AI Menu Suite", 10), nullptr);
    // Counts follow whoever was ambient at each acquire: two were made while the other plug-in was
    // calling, and one after the switch.
    EXPECT_EQ(host.acquisitionCount(other, "AI Menu Suite", 10), 2);
    EXPECT_EQ(host.acquisitionCount(plugin, "AI Menu Suite", 10), 1);

    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Menu Suite", 10), kHostNoErr);
    // This plug-in's count went from 1 to 0 on the line above, so a second release is an error
    // even though the suite is still held twice elsewhere.
    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Menu Suite", 10), kHostBadParameterErr)
        << "the other plug-in's acquisitions are not this one's to release";
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
    // Still 2: the refused release did not take one of the other plug-in's acquisitions instead.
    EXPECT_EQ(host.outstandingAcquisitions(other), 2);
}

TEST_F(HostSuites, RefusesAndFailsOnRequest) {
    host.refuseSuite("AI Menu Suite", 10);
    const void* table = &table;
    EXPECT_EQ(host.basicSuite()->acquireSuite("AI Menu Suite", 10, &table), kHostSuiteNotFoundErr);
    EXPECT_EQ(table, nullptr);
    // A refused acquire must not be counted, or the plug-in would appear to owe a release for a
    // table it never got.
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);

    // An injected error replaces a written entry's work and an unwritten entry's own error alike.
    const char16_t text[] = u"x";
    // Entry 1 is initializeUTF16, called below. With no call number given, the failure stays in
    // force until clearFailures.
    host.failEntry("AI Unicode String Suite", 7, 1, kHostOutOfMemoryErr);
    host.failEntry("AI Menu Suite", 10, 5, kHostBadParameterErr);
    auto* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);
    ASSERT_NE(strings, nullptr);
    HostUnicodeStringRef str = nullptr;
    EXPECT_EQ(strings->initializeUTF16(&str, text, -1), kHostOutOfMemoryErr);
    // A null reference and no live strings together show that the entry's real work was skipped,
    // not done and then reported as failed.
    EXPECT_EQ(str, nullptr);
    EXPECT_EQ(host.liveStrings(), 0u);
    EXPECT_EQ(callSlot(host.suiteTable("AI Menu Suite", 10), 5), kHostBadParameterErr);

    // Lifts both kinds of request: the injected errors, as the next two calls show, and the
    // refusal of the Menu Suite, which can be acquired again further down.
    host.clearFailures();
    EXPECT_EQ(callSlot(host.suiteTable("AI Menu Suite", 10), 5), kHostNotImplementedErr);
    EXPECT_EQ(strings->initializeUTF16(&str, text, -1), kHostNoErr);
    EXPECT_EQ(strings->dispose(str), kHostNoErr);
    EXPECT_NE(acquire<void>(host, "AI Menu Suite", 10), nullptr);
    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Menu Suite", 10), kHostNoErr);
    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Unicode String Suite", 7), kHostNoErr);
}

TEST_F(HostSuites, FailsOnlyTheNthCallFromNowWhenAskedTo) {
    auto* runtime = acquire<HostAIRuntimeSuite>(host, "AI Runtime Suite", 11);
    ASSERT_NE(runtime, nullptr);
    host.setVersion(24, 1);
    runtime->getAppMajorVersion(); // calls before the request do not count
    // Entry 11 is getAppMajorVersion, and the final 3 picks the third call counted from here.
    host.failEntry("AI Runtime Suite", 11, 11, kHostOutOfMemoryErr, 3);
    std::vector<int32_t> majors;
    for (int i = 0; i < 5; ++i)
        majors.push_back(runtime->getAppMajorVersion());
    // Calls 1 and 2 answer 24, call 3 fails, and calls 4 and 5 answer 24 again, so the failure is
    // used up once it fires. The failed call gives 0, not the injected error, since this entry
    // returns a version number.
    EXPECT_EQ(majors, (std::vector<int32_t>{24, 24, 0, 24, 24}));
    EXPECT_EQ(runtime->getAppMinorVersion(), 1) << "other entries are left alone";
    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Runtime Suite", 11), kHostNoErr);
}

TEST_F(HostSuites, UnwrittenEntriesSayWhichSuiteAndEntryWasCalled) {
    EXPECT_EQ(callSlot(host.suiteTable("AI Menu Suite", 10), 5), kHostNotImplementedErr);
    EXPECT_EQ(callSlot(host.suiteTable("AI Document Suite", 19), 0), kHostNotImplementedErr);
    // The last index a table has. Unwritten entries answer right up to the end of the table.
    EXPECT_EQ(callSlot(host.suiteTable("ATE ArrayKashidaWidth Suite", 1), kHostSuiteSlots - 1), kHostNotImplementedErr);
    EXPECT_EQ(callSlot(host.basicSuite(), 2), kHostNotImplementedErr);
    // Unimplemented calls are kept in call order, without the call log being switched on and
    // without the suites being acquired first.
    EXPECT_EQ(host.unimplementedCalls(), (std::vector<HostCall>{{"AI Menu Suite", 10, 5},
                                                                {"AI Document Suite", 19, 0},
                                                                {"ATE ArrayKashidaWidth Suite", 1, kHostSuiteSlots - 1},
                                                                {kHostBasicSuiteName, kHostBasicSuiteVersion, 2}}));
}

// Stands in for a real entry; its distinctive result shows that the installed function is what
// ran.
HostErr fortyTwo() {
    return 42;
}

TEST_F(HostSuites, LogsCallsOnlyWhenAskedAndTakesRealEntries) {
    auto* runtime = acquire<HostAIRuntimeSuite>(host, "AI Runtime Suite", 11);
    ASSERT_NE(runtime, nullptr);
    // Made before logging is enabled, so it must be missing from the log checked at the end.
    runtime->getAppMajorVersion();
    EXPECT_TRUE(host.callLog().empty());

    host.setCallLogEnabled(true);
    host.setVersion(24, 1);
    EXPECT_EQ(runtime->getAppMajorVersion(), 24);
    EXPECT_EQ(runtime->getAppMinorVersion(), 1);
    // The cast gives the function the one generic pointer type that installEntry takes for entries
    // of whatever signature.
    ASSERT_TRUE(host.installEntry("AI Menu Suite", 10, 7, reinterpret_cast<void (*)()>(&fortyTwo)));
    EXPECT_EQ(callSlot(host.suiteTable("AI Menu Suite", 10), 7), 42);
    EXPECT_EQ(host.basicSuite()->releaseSuite("AI Runtime Suite", 11), kHostNoErr);
    // The call to the installed entry 7 returned 42 but is absent here, so calls to installed
    // functions are not logged. The release is present as entry 1 of the basic suite, which is
    // logged like other suites.
    EXPECT_EQ(host.callLog(), (std::vector<HostCall>{{"AI Runtime Suite", 11, 11},
                                                     {"AI Runtime Suite", 11, 12},
                                                     {kHostBasicSuiteName, kHostBasicSuiteVersion, 1}}));
    // Valid indexes end at kHostSuiteSlots - 1, so this one is just past the end and is turned
    // down, as is the unknown version on the next line.
    EXPECT_FALSE(host.installEntry("AI Menu Suite", 10, kHostSuiteSlots, reinterpret_cast<void (*)()>(&fortyTwo)));
    EXPECT_FALSE(host.installEntry("AI Menu Suite", 9, 0, reinterpret_cast<void (*)()>(&fortyTwo)));
}

// A call's site names the place it was made from, by the chain of callers: a loop's turns share one; another line,
// or the same line reached through another caller, has its own.
[[gnu::noinline]] int32_t majorVersionFrom(const HostAIRuntimeSuite* runtime) {
    return runtime->getAppMajorVersion();
}

TEST_F(HostSuites, TheCallLogTellsTheSiteOfEachCall) {
    auto* runtime = acquire<HostAIRuntimeSuite>(host, "AI Runtime Suite", 11);
    ASSERT_NE(runtime, nullptr);
    host.setCallLogEnabled(true);
    // Counts the compiler cannot see, so that no loop is unrolled into calls from several places.
    volatile int three = 3, two = 2;
    for (int turn = 0; turn < three; ++turn)
        runtime->getAppMajorVersion();
    runtime->getAppMajorVersion();
    for (int turn = 0; turn < two; ++turn)
        majorVersionFrom(runtime);
    majorVersionFrom(runtime);
    const std::vector<HostCall>& log = host.callLog();
    // The calls are 0 to 2 from the first loop, 3 on its own, 4 and 5 through the helper in the
    // second loop, and 6 through the helper again. This has to be an ASSERT, since the pairs below
    // index up to 6.
    ASSERT_EQ(log.size(), 7u);
    const struct {
        size_t call, other;
        bool same;
    } kPairs[] = {
        {1, 0, true},  {2, 0, true},  // a loop's turns
        {3, 0, false},                // another line
        {4, 0, false}, {4, 3, false}, // another function's line
        {5, 4, true},                 // its loop's turns
        {6, 4, false},                // its line, reached from another line
    };
    for (const auto& pair : kPairs)
        EXPECT_EQ(log[pair.call].site == log[pair.other].site, pair.same) << pair.call << " and " << pair.other;
}

TEST_F(HostSuites, RecordsEveryCallToASuiteNoLoadedPluginHoldsAndStillRunsIt) {
    host.setVersion(24, 1);
    // Fetches the table straight from the host, which is not an acquisition, so no plug-in holds
    // the suite when the steps begin.
    auto* runtime = static_cast<const HostAIRuntimeSuite*>(host.suiteTable("AI Runtime Suite", 11));
    ASSERT_NE(runtime, nullptr);
    // Builds the exact text the host records, for instance: "AI Runtime Suite" 11 entry 12 called
    // while no loaded plug-in holds the suite.
    auto fault = [](const char* suite, int32_t version, int entry) {
        return "\"" + std::string(suite) + "\" " + std::to_string(version) + " entry " + std::to_string(entry) +
               " called while no loaded plug-in holds the suite";
    };
    HostPluginRef other = host.addInProcessPlugin("Other");
    // Steps build on one another: each starts from the acquisitions the previous ones left, so
    // they cannot be reordered or dropped singly. An ASSERT inside a step's function leaves only
    // that function, and the checks in the loop still run.
    struct Step {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> faults; // recorded by one call of entries 11 and 12 after `before`
    };
    const std::string major = fault("AI Runtime Suite", 11, 11), minor = fault("AI Runtime Suite", 11, 12);
    const Step steps[] = {
        {"before any acquisition", [] {}, {major, minor}},
        {"held by the caller",
         [&] {
             // Needed because adding the second plug-in made it the ambient caller.
             host.setAmbientPlugin(plugin);
             ASSERT_NE(acquire<void>(host, "AI Runtime Suite", 11), nullptr);
         },
         {}},
        {"acquired twice by the caller and released once",
         [&] {
             ASSERT_NE(acquire<void>(host, "AI Runtime Suite", 11), nullptr);
             // The caller's count goes 1, 2, 1, so it still holds the suite and no fault is due;
             // the next step takes it to 0.
             ASSERT_EQ(host.basicSuite()->releaseSuite("AI Runtime Suite", 11), kHostNoErr);
         },
         {}},
        {"released by the caller",
         [&] { ASSERT_EQ(host.basicSuite()->releaseSuite("AI Runtime Suite", 11), kHostNoErr); },
         {major, minor}},
        {"held by another plug-in only",
         [&] {
             host.setAmbientPlugin(other);
             ASSERT_NE(acquire<void>(host, "AI Runtime Suite", 11), nullptr);
             // The calls that follow come from a plug-in holding nothing, yet no fault is
             // expected: it is enough that some loaded plug-in holds the suite, whoever calls.
             host.setAmbientPlugin(plugin);
         },
         {}},
        {"held by both plug-ins, then released by the caller",
         [&] {
             ASSERT_NE(acquire<void>(host, "AI Runtime Suite", 11), nullptr);
             ASSERT_EQ(host.basicSuite()->releaseSuite("AI Runtime Suite", 11), kHostNoErr);
         },
         {}},
        {"its holder unloaded without releasing it",
         [&] {
             ASSERT_TRUE(host.unload(other));
             // Unloading does not clear the count, so a leaked acquisition can still be seen, but
             // an unloaded plug-in no longer counts as a holder and the calls become faults again.
             EXPECT_EQ(host.acquisitionCount(other, "AI Runtime Suite", 11), 1);
         },
         {major, minor}},
        {"acquired while no plug-in was calling",
         [&] {
             // With no ambient plug-in the acquire still succeeds, but it is credited to nobody,
             // so it does not make the suite held.
             host.setAmbientPlugin(nullptr);
             ASSERT_NE(acquire<void>(host, "AI Runtime Suite", 11), nullptr);
             host.setAmbientPlugin(plugin);
         },
         {major, minor}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before the step's own function runs, so the emptiness check after it covers the
        // acquires and releases made there.
        host.clearFaults();
        step.before();
        EXPECT_TRUE(host.faults().empty()) << "the basic suite's own entries are no fault";
        EXPECT_EQ(runtime->getAppMajorVersion(), 24) << "recorded, not refused";
        EXPECT_EQ(runtime->getAppMinorVersion(), 1);
        EXPECT_EQ(host.faults(), step.faults);
    }
    // An entry nobody wrote is a fault like any other, so is one failing by injection, and holding another version
    // of a suite is not holding this one.
    host.clearFaults();
    // Version 13 is now held by the calling plug-in while version 19 is not, which is what
    // separates the two Document Suite calls below.
    ASSERT_NE(acquire<void>(host, "AI Document Suite", 13), nullptr);
    host.failEntry("AI Menu Suite", 10, 0, kHostBadParameterErr);
    EXPECT_EQ(callSlot(host.suiteTable("AI Menu Suite", 10), kHostSuiteSlots - 1), kHostNotImplementedErr);
    EXPECT_EQ(callSlot(host.suiteTable("AI Menu Suite", 10), 0), kHostBadParameterErr);
    EXPECT_EQ(callSlot(host.suiteTable("AI Document Suite", 19), kHostSuiteSlots - 1), kHostNotImplementedErr);
    EXPECT_EQ(callSlot(host.suiteTable("AI Document Suite", 13), kHostSuiteSlots - 1), kHostNotImplementedErr);
    // Four calls, three faults: the one to version 13 is missing because that version is held,
    // although its entry is just as unwritten.
    EXPECT_EQ(host.faults(),
              (std::vector<std::string>{fault("AI Menu Suite", 10, kHostSuiteSlots - 1), fault("AI Menu Suite", 10, 0),
                                        fault("AI Document Suite", 19, kHostSuiteSlots - 1)}));
}

TEST_F(HostSuites, RunsTheMainLoopUntilDoneOrOutOfTicks) {
    const uint64_t start = host.clockTicks();
    // The condition comes true after 5 ticks, well inside the limit of 100, and the clock stops
    // there without using up the rest.
    EXPECT_TRUE(host.runUntil([&] { return host.clockTicks() >= start + 5; }, 100));
    EXPECT_EQ(host.clockTicks(), start + 5);
    EXPECT_FALSE(host.runUntil([] { return false; }, 7));
    // The condition never held, so all 7 allowed ticks were spent: 5 + 7 = 12 from the start.
    EXPECT_EQ(host.clockTicks(), start + 12);
    EXPECT_TRUE(host.runUntil([] { return true; }, 1000, true)) << "done at once: no tick, no wait";
    EXPECT_EQ(host.clockTicks(), start + 12);
}

// Does not use the fixture, whose own Host would still be alive at the end and keep current() from
// becoming null.
TEST(HostCurrent, IsTheNewestLiveHostWhateverOrderHostsGoIn) {
    auto first = std::make_unique<Host>();
    auto second = std::make_unique<Host>();
    auto third = std::make_unique<Host>();
    EXPECT_EQ(Host::current(), third.get());
    // Removing a host from the middle leaves the newest one current, and when that goes too,
    // current() must skip the one already gone and fall back to the first.
    second.reset();
    EXPECT_EQ(Host::current(), third.get());
    third.reset();
    EXPECT_EQ(Host::current(), first.get());
    // Suite calls reach the current host; without one they answer an error instead of crashing.
    auto acquireSuite = first->basicSuite()->acquireSuite;
    first.reset();
    EXPECT_EQ(Host::current(), nullptr);
    const void* table = nullptr;
    EXPECT_EQ(acquireSuite("AI Menu Suite", 10, &table), kHostNotImplementedErr);
}
