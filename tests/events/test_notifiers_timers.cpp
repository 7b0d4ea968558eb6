// Notifiers, timers and scheduled callbacks over the simulated host.
#include "EventsTestSupport.h"
#include "PluginFixture.h"

#include "HostEvents.h"
#include "vkcaiError.h"
#include "vkcaipNotifier.h"
#include "vkcaipScheduledCallbackHelper.h"
#include "vkcaipSuite.h"
#include "vkcaipSuites.h"
#include "vkcaipTimer.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccoreTimer.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using vkctest::CallbackCounters;
using vkctest::callsOf;
using vkctest::CountingCallback;
using vkctest::CountingUtilsCallback;

constexpr const char* kNotifierSuite = "AI Notifier Suite";
constexpr const char* kTimerSuite = "AI Timer Suite";

// Callbacks of these tests report to `counters`. A host-layer object takes the raw pointer it is
// given and deletes it, while a public handle clones its argument and leaves the original to the
// caller.
class EventHandlesTest : public vkctest::PluginFixture {
protected:
    EventHandlesTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        host.setCallLogEnabled(true);
    }
    // Returns a copy, so the result does not depend on the list it came from; an unknown handle
    // gives a default-made record.
    hostsim::HostTimerInfo hostTimer(HostTimerHandle handle) {
        for (const auto& t : hostsim::hostTimers(host))
            if (t.handle == handle)
                return t;
        return {};
    }

    CallbackCounters counters;
};

TEST_F(EventHandlesTest, AHostLayerNotifierSubscribesAndStopsWhenDeleted) {
    auto notifier = std::make_unique<vkc::aip::Notifier>("Zähler", "AI Font List Changed Notifier",
                                                         new CountingUtilsCallback(counters));
    HostNotifierHandle handle = notifier->hostHandle();
    ASSERT_NE(handle, nullptr);
    auto subscriptions = hostsim::notifiers(host);
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0].name, "Zähler");
    EXPECT_EQ(subscriptions[0].type, "AI Font List Changed Notifier");
    EXPECT_EQ(subscriptions[0].owner, pluginRef);
    EXPECT_TRUE(notifier->isActive());
    EXPECT_EQ(notifier->name(), "Zähler");
    EXPECT_EQ(notifier->hostTypeName(), "AI Font List Changed Notifier");
    notifier->fire();
    EXPECT_EQ(counters.runs, 1);

    notifier->deactivate();
    EXPECT_FALSE(notifier->isActive());
    notifier->setActive(true);
    EXPECT_TRUE(notifier->isActive());

    host.clearCallLog();
    // Deleting the object deactivates the host notifier through entry 4 and deletes the callback.
    // The host keeps the subscription in its list, now inactive, which is why `bare` turns up at
    // index 1 below.
    notifier.reset();
    EXPECT_EQ(callsOf(host, kNotifierSuite, 4), 1);
    EXPECT_FALSE(hostsim::notifiers(host)[0].active);
    EXPECT_EQ(counters.live, 0);

    // Without a callback the host notifier is left as it is.
    auto bare = std::make_unique<vkc::aip::Notifier>("bare", "T", nullptr);
    host.clearCallLog();
    bare.reset();
    EXPECT_EQ(callsOf(host, kNotifierSuite, 4), 0);
    EXPECT_TRUE(hostsim::notifiers(host)[1].active);
}

TEST_F(EventHandlesTest, AHostLayerNotifierReadsEmptyOnHostFailures) {
    // Entry 2 reads the type, so its failure gives an empty string although the notifier was
    // added. Entry 0 does the adding; when that fails the host handle is null and the reads fall
    // back to false and an empty name.
    host.failEntry(kNotifierSuite, 3, 2, kHostBadParameterErr);
    vkc::aip::Notifier notifier("n", "T", nullptr);
    EXPECT_EQ(notifier.hostTypeName(), "");
    host.failEntry(kNotifierSuite, 3, 0, kHostBadParameterErr);
    vkc::aip::Notifier refused("n", "T", new CountingUtilsCallback(counters));
    EXPECT_EQ(refused.hostHandle(), nullptr);
    EXPECT_FALSE(refused.isActive());
    EXPECT_EQ(refused.name(), "");
}

TEST_F(EventHandlesTest, NamesThatAreNotUtf8ThrowBeforeTheHostIsAsked) {
    // No destructor runs for an object whose constructor throws, so the callback already handed
    // over must be freed on the way out; the live count of 0 at the end checks that.
    EXPECT_THROW(vkc::aip::Notifier("\xff", "T", new CountingUtilsCallback(counters)), ai::Error);
    EXPECT_THROW(vkc::aip::Timer("\xff", 1.0, new CountingUtilsCallback(counters)), ai::Error);
    EXPECT_THROW(vkc::core::Timer("\xff", 1.0, CountingCallback(counters)), ai::Error);
    EXPECT_EQ(callsOf(host, kNotifierSuite, 0), 0);
    EXPECT_EQ(callsOf(host, kTimerSuite, 0), 0);
    EXPECT_TRUE(hostsim::notifiers(host).empty());
    EXPECT_TRUE(hostsim::hostTimers(host).empty());
    EXPECT_EQ(counters.live, 0);
    EXPECT_TRUE(coreGlobals()->timerRegistry.isEmpty());
}

TEST_F(EventHandlesTest, PublicNotifiersShareFlagAndCallbackThroughCopies) {
    using vkc::core::Notifier;
    using vkc::core::NotifierType;
    CountingCallback callback(counters);
    {
        Notifier a(NotifierType(190), callback);
        EXPECT_TRUE(a.isActive());
        EXPECT_EQ(a.type(), 190);
        // A copy shares the record, so deactivating it shows in `a`; `separate` has the same type
        // but a record of its own and therefore differs.
        Notifier copy(a);
        Notifier separate(NotifierType(190), callback);
        EXPECT_EQ(copy, a);
        EXPECT_NE(separate, a);
        copy.deactivate();
        EXPECT_FALSE(a.isActive());
        EXPECT_EQ(copy.callback(), a.callback());
        EXPECT_EQ(coreGlobals()->notifierRegistry.size(), 2u);

        // Replacing the callback stores a new clone and deletes the old one once. The assignment
        // after it gives up the last handle on the second record, which then leaves the registry.
        copy.setCallback(callback);
        EXPECT_EQ(counters.deleted, 1);
        separate = a;
        EXPECT_EQ(coreGlobals()->notifierRegistry.size(), 1u);
        EXPECT_EQ(separate, a);
        EXPECT_EQ(host.callLog().size(), 0u); // nothing of this reaches the host

        Notifier empty, other;
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_EQ(empty.type(), 0);
        EXPECT_FALSE(empty.isActive());
        EXPECT_EQ(empty.callback(), nullptr);
        empty.activate();
        EXPECT_FALSE(empty.isActive());
        EXPECT_EQ(empty, other);
        EXPECT_NE(empty, a);
    }
    EXPECT_TRUE(coreGlobals()->notifierRegistry.isEmpty());
    EXPECT_EQ(counters.live, 1); // only the test's own
}

TEST_F(EventHandlesTest, PeriodsAreAtLeastOneTickAndNaNOrNegativeOnesAreRefused) {
    struct Case {
        double seconds;
        int32_t ticks; // 0: refused
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A tick is 1/60 s. 0.02 s is 1.2 ticks and becomes 1; 1/120 s is half a tick and is raised to
    // 1; 1e10 s is capped at the largest int32_t. -0.025 s is -1.5 ticks and refused, whereas -0.0
    // is not less than zero and is treated as 0. NaN is not less than zero either, so a plain sign
    // test would let it through.
    const Case cases[] = {
        {0.02, 1},          {0.5, 30},         {1.0 / 120, 1}, {0.0083, 1}, {0.0, 1},          {-0.0, 1},
        {1e10, 2147483647}, {inf, 2147483647}, {-0.025, 0},    {-1e10, 0},  {std::nan(""), 0}, {-inf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        vkc::aip::Timer made("t", c.seconds, nullptr);
        EXPECT_EQ(made.hostHandle() != nullptr, c.ticks != 0);
        if (made.hostHandle()) {
            EXPECT_EQ(hostTimer(made.hostHandle()).period, c.ticks);
            // The period reads back from whole ticks, so 0.02 s comes back as 1/60 s.
            EXPECT_DOUBLE_EQ(made.period(), c.ticks / 60.0);
        }
        // Set later, a refused period leaves the one the timer had.
        vkc::aip::Timer timer("t", 1.0, nullptr);
        EXPECT_EQ(timer.setPeriod(c.seconds), c.ticks != 0);
        EXPECT_EQ(hostTimer(timer.hostHandle()).period, c.ticks ? c.ticks : 60);
        vkc::core::Timer handle("p", 1.0, CountingCallback(counters));
        EXPECT_EQ(handle.setPeriod(c.seconds), c.ticks != 0);
        EXPECT_DOUBLE_EQ(handle.period(), (c.ticks ? c.ticks : 60) / 60.0);
        handle.destroy();
    }
}

TEST_F(EventHandlesTest, APublicTimerRefusedByTheHostIsEmpty) {
    host.failEntry(kTimerSuite, 4, 0, kHostBadParameterErr);
    vkc::core::Timer timer("t", 0.5, CountingCallback(counters));
    EXPECT_TRUE(timer.isEmpty());
    EXPECT_EQ(timer.name(), "");
    EXPECT_EQ(timer.period(), 0.0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.callback(), nullptr);
    EXPECT_EQ(counters.live, 0);
    EXPECT_EQ(counters.deleted, 2); // the test's temporary and the clone
    EXPECT_TRUE(coreGlobals()->timerRegistry.isEmpty());
}

TEST_F(EventHandlesTest, APublicTimerRunsItsCallbackAndDestroyEmptiesItsSharers) {
    CountingCallback callback(counters);
    vkc::core::Timer timer("Zeitgeber ä", 0.5, callback);
    ASSERT_FALSE(timer.isEmpty());
    EXPECT_EQ(timer.name(), "Zeitgeber ä");
    EXPECT_TRUE(timer.isActive());
    EXPECT_DOUBLE_EQ(timer.period(), 0.5);
    HostTimerHandle handle = timer.hostHandle();
    EXPECT_EQ(coreGlobals()->timerRegistry.size(), 1u);

    vkc::core::Timer sharer;
    sharer = timer;
    EXPECT_EQ(sharer, timer);
    EXPECT_NE(sharer, vkc::core::Timer());
    ASSERT_NE(timer.callback(), nullptr);
    timer.callback()->execute();
    EXPECT_EQ(counters.runs, 1);

    timer.setCallback(callback);
    timer.setCallback(callback);
    EXPECT_EQ(counters.deleted, 2); // the first two clones, once each
    EXPECT_EQ(counters.live, 2);

    // Destroying through one sharer stops the host timer, deletes the third clone and empties both
    // handles, which then compare equal as two empty ones.
    sharer.destroy();
    EXPECT_TRUE(timer.isEmpty());
    EXPECT_TRUE(sharer.isEmpty());
    EXPECT_FALSE(hostTimer(handle).active);
    EXPECT_EQ(counters.live, 1);
    EXPECT_TRUE(coreGlobals()->timerRegistry.isEmpty());
    EXPECT_EQ(timer, sharer);

    host.clearCallLog();
    // Calls on emptied handles must neither reach the host nor delete the clone again: the
    // deletion count stays at 3, two replaced and one destroyed.
    sharer.destroy();
    timer.setPeriod(1.0);
    { vkc::core::Timer last(timer); }
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(counters.deleted, 3);
}

TEST_F(EventHandlesTest, AHostLayerTimerFiresItsCallback) {
    vkc::aip::Timer timer("t", 0.1, new CountingUtilsCallback(counters));
    timer.fire();
    EXPECT_EQ(counters.runs, 1);
    timer.setActive(false);
    EXPECT_FALSE(timer.isActive());
    // Passing the current pointer back must be noticed before the old callback is deleted, or the
    // timer would keep a dangling pointer.
    timer.setCallback(timer.callback()); // the same one is kept, not deleted
    EXPECT_EQ(counters.deleted, 0);
    timer.setCallback(nullptr);
    EXPECT_EQ(counters.deleted, 1);
    timer.fire();
    EXPECT_EQ(counters.runs, 1);
}

TEST_F(EventHandlesTest, TimersReleasedAfterTheSweepCallAndAcquireNothing) {
    auto timer = std::make_unique<vkc::core::Timer>("t", 0.5, CountingCallback(counters));
    // Once the suites are released, the timer must still free its callback, but without the host:
    // no call may acquire the suite again just to stop the timer, so sAITimer stays null.
    vkc::aip::releaseAllSuites();
    host.clearCallLog();
    EXPECT_FALSE(timer->isActive());
    timer->activate();
    timer->destroy();
    timer.reset();
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(vkc::aip::sAITimer, nullptr);
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0);
    EXPECT_EQ(counters.live, 0);
}

// Creates the hidden window before a test schedules anything. A fatal ASSERT in SetUp makes
// GoogleTest skip the test body, so no test here runs without the window.
class ScheduleTest : public EventHandlesTest {
protected:
    void SetUp() override {
        EventHandlesTest::SetUp();
        vkc::plat::createHiddenWindow();
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
    }
};

TEST_F(ScheduleTest, ACallbackRunsOnceInsideTheApplicationContext) {
    EXPECT_EQ(vkc::aip::scheduleCallback(nullptr, 0.1), 0u);
    // Stays -1 if the callback never runs, which keeps that case apart from a run outside the
    // context at depth 0.
    int depthSeen = -1;
    counters.onRun = [&] { depthSeen = host.contextDepth(); };
    uint32_t id = vkc::aip::scheduleCallback(new CountingUtilsCallback(counters), 0.1);
    EXPECT_NE(id, 0u);
    // 0.1 s is 6 ticks: after 5 nothing has run, and the sixth runs the callback. The context is
    // entered for the run (depth 1) and left again (depth 0); the callback is deleted afterwards,
    // so 30 more ticks change nothing.
    host.advance(5);
    EXPECT_EQ(counters.runs, 0);
    host.advance(1);
    EXPECT_EQ(counters.runs, 1);
    EXPECT_EQ(depthSeen, 1);
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_EQ(counters.live, 0);
    EXPECT_EQ(counters.deleted, 1);
    host.advance(30);
    EXPECT_EQ(counters.runs, 1);
}

TEST_F(ScheduleTest, CancelledOrRefusedCallbacksAreDeletedUnrun) {
    uint32_t id = vkc::aip::scheduleCallback(new CountingUtilsCallback(counters), 0.1);
    EXPECT_TRUE(vkc::plat::cancelScheduledCallback(id));
    EXPECT_EQ(counters.deleted, 1);
    // Scheduling takes ownership even when it fails: if the timer cannot be set, the id is 0 and
    // the callback is deleted at once. The 30 ticks below go well past the 6 that either callback
    // would have needed.
    win32sim::failNext(win32sim::Failure::SetTimer);
    EXPECT_EQ(vkc::aip::scheduleCallback(new CountingUtilsCallback(counters), 0.1), 0u);
    EXPECT_EQ(counters.deleted, 2);
    host.advance(30);
    EXPECT_EQ(counters.runs, 0);
    EXPECT_EQ(counters.live, 0);
}

TEST_F(ScheduleTest, AThrowingCallbackLeavesTheContextAndThePumpIntact) {
    CallbackCounters later;
    counters.onRun = [] { throw std::runtime_error("client fault"); };
    // The two are due after 3 and 6 ticks, so 10 ticks cover both. The exception from the first
    // must not escape: otherwise the context could stay entered, the callback leak and the second
    // one never run.
    vkc::aip::scheduleCallback(new CountingUtilsCallback(counters), 0.05);
    vkc::aip::scheduleCallback(new CountingUtilsCallback(later), 0.1);
    host.advance(10);
    EXPECT_EQ(counters.runs, 1);
    EXPECT_EQ(counters.live, 0);
    EXPECT_EQ(counters.deleted, 1);
    EXPECT_EQ(later.runs, 1);
    EXPECT_EQ(host.contextDepth(), 0);
}

} // namespace
