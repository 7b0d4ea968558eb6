/*
 * Checks delayed callbacks against a simulated clock. Each becomes a timer on the main thread's
 * hidden window, and its callback object is deleted once, whether it runs or is cancelled. Most
 * tests step the clock by hand to fix the order of events, while the last one lets several workers
 * race the main thread. The CallbackRecord outlives the callback object and keeps the counts of
 * runs and deletions that the tests compare.
 */
#include "RecordingCallback.h"
#include "vkcplatScheduler.h"

#include <win32sim.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace plat = vkc::plat;
using namespace std::chrono_literals;

namespace {

// Matches the window as well as the id, because a timer id is unique only within its window. An
// empty result means that the timer is not armed yet or is already gone.
std::optional<win32sim::TimerInfo> timerOf(uint32_t id) {
    for (const auto& timer : win32sim::timers())
        if (timer.hwnd == plat::hiddenWindowHandle.load() && timer.id == id)
            return timer;
    return std::nullopt;
}

// Counts ticks of the simulated clock, not milliseconds. A missing timer also gives 0, so a caller
// that needs a real wait has to rule that out.
uint64_t ticksUntilDue(uint32_t id) {
    const auto timer = timerOf(id);
    return timer ? timer->dueTick - win32sim::clockTicks() : 0;
}

class Scheduling : public ::testing::Test {
protected:
    void SetUp() override {
        // The window must exist before anything is scheduled, since the timers are set on it.
        plat::createHiddenWindow();
        ASSERT_NE(plat::hiddenWindowHandle.load(), nullptr);
        // Drops simulated failures still pending from an earlier test, which could otherwise hit
        // the first calls of this one.
        win32sim::clearFailures();
    }
};

TEST_F(Scheduling, DelayBecomesTheArmedInterval) {
    struct Case {
        double delay;
        UINT ms;
    };
    // Seconds become whole milliseconds with the fraction cut off: 0.0015 gives 1 and 0.0004 gives
    // 0. A delay of practically zero, such as 1e-7, and NaN give 1 instead. The sign is dropped,
    // so -2.0 waits 2000, and values too large for the range stop at 2147483647.
    const Case cases[] = {
        {0.0, 1},
        {1e-7, 1},
        {-0.0, 1},
        {1e-6, 0},
        {0.0004, 0},
        {0.0015, 1},
        {0.02, 20},
        {-2.0, 2000},
        {std::nan(""), 1},
        {1e10, 2147483647},
        {std::numeric_limits<double>::infinity(), 2147483647},
    };
    for (const auto& c : cases) {
        CallbackRecord record;
        const uint32_t id = plat::scheduleCallback(new RecordingCallback(&record), c.delay);
        ASSERT_NE(id, 0u) << c.delay;
        const auto timer = timerOf(id);
        ASSERT_TRUE(timer.has_value()) << c.delay;
        // Compares the interval asked for, not the due time, because Windows raises very short
        // intervals to USER_TIMER_MINIMUM.
        EXPECT_EQ(timer->requestedMs, c.ms) << c.delay;
        // Cancelling also deletes the callback while its record, local to this round of the loop,
        // still exists.
        EXPECT_TRUE(plat::cancelScheduledCallback(id));
        EXPECT_EQ(record.deletions.load(), 1);
    }
}

TEST_F(Scheduling, RunsOnceOnTheMainThreadPastItsDueTime) {
    CallbackRecord record;
    const uint32_t id = plat::scheduleCallback(new RecordingCallback(&record), 0.5);
    ASSERT_NE(id, 0u);
    const uint64_t due = ticksUntilDue(id);
    // With fewer than two ticks there would be no step of due - 1 that moves the clock and still
    // stops short of the due time.
    ASSERT_GE(due, 2u);

    win32sim::advanceClock(due - 1);
    EXPECT_EQ(record.runs.load(), 0);
    win32sim::advanceClock(1);
    EXPECT_EQ(record.runs.load(), 1);
    EXPECT_EQ(record.runThread.load(), std::this_thread::get_id());
    EXPECT_EQ(record.deletions.load(), 1);
    EXPECT_FALSE(timerOf(id).has_value());

    // A Windows timer repeats until it is killed, so a second run would show up here if the first
    // had left it armed.
    win32sim::advanceClock(2 * due);
    EXPECT_EQ(record.runs.load(), 1);
    EXPECT_FALSE(plat::cancelScheduledCallback(id));
}

TEST_F(Scheduling, CancelDeletesAtOnceAndTheTimerDiesWhenItFires) {
    // Ids that name no pending callback are refused without harm; 0 is also what the tests take as
    // a failed scheduling.
    EXPECT_FALSE(plat::cancelScheduledCallback(0));
    EXPECT_FALSE(plat::cancelScheduledCallback(0xFFFFFFF0u));

    CallbackRecord record;
    const uint32_t id = plat::scheduleCallback(new RecordingCallback(&record), 0.1);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(plat::cancelScheduledCallback(id));
    EXPECT_EQ(record.deletions.load(), 1);
    EXPECT_FALSE(plat::cancelScheduledCallback(id));

    const uint64_t due = ticksUntilDue(id);
    // Cancelling removed only the callback. The timer stays armed until it fires, finds nothing to
    // run and is then removed, without a second deletion.
    ASSERT_TRUE(timerOf(id).has_value());
    win32sim::advanceClock(due);
    EXPECT_FALSE(timerOf(id).has_value());
    EXPECT_EQ(record.runs.load(), 0);
    EXPECT_EQ(record.deletions.load(), 1);
}

TEST_F(Scheduling, CallbackSchedulesAndCancelsFromItsOwnRun) {
    CallbackRecord outer, later, pending;
    uint32_t outerId = 0, pendingId = 0, laterId = 0;
    // The starting values are the opposite of what is expected, or impossible counts, so the
    // checks cannot pass if the callbacks never ran.
    bool cancelledPending = false, cancelledSelf = true;
    int laterRunsDuringOuter = -1, outerDeletionsWhenLaterRan = -1;
    outer.onRun = [&] {
        laterId = plat::scheduleCallback(new RecordingCallback(&later), 0.0);
        cancelledPending = plat::cancelScheduledCallback(pendingId);
        // A callback that is already running no longer counts as pending, so it cannot cancel
        // itself; a deletion here would destroy the object in the middle of its own run.
        cancelledSelf = plat::cancelScheduledCallback(outerId);
        laterRunsDuringOuter = later.runs.load();
    };
    later.onRun = [&] { outerDeletionsWhenLaterRan = outer.deletions.load(); };
    outerId = plat::scheduleCallback(new RecordingCallback(&outer), 0.0);
    pendingId = plat::scheduleCallback(new RecordingCallback(&pending), 1.0);
    ASSERT_NE(outerId, 0u);
    ASSERT_NE(pendingId, 0u);

    win32sim::advanceClock(ticksUntilDue(outerId));
    EXPECT_EQ(outer.runs.load(), 1);
    EXPECT_EQ(outer.deletions.load(), 1);
    EXPECT_NE(laterId, 0u);
    EXPECT_TRUE(cancelledPending);
    EXPECT_FALSE(cancelledSelf);
    EXPECT_EQ(pending.deletions.load(), 1);
    EXPECT_EQ(laterRunsDuringOuter, 0);

    // The new callback runs on its own timer, after the one that scheduled it has finished and gone.
    win32sim::advanceClock(win32sim::ticksForMilliseconds(USER_TIMER_MINIMUM) + 1);
    EXPECT_EQ(later.runs.load(), 1);
    EXPECT_EQ(later.deletions.load(), 1);
    EXPECT_EQ(outerDeletionsWhenLaterRan, 1);
    // Runs the clock on to show that the cancelled callback stays silent and that the other two do
    // not repeat.
    win32sim::advanceClock(120);
    EXPECT_EQ(pending.runs.load(), 0);
    EXPECT_EQ(outer.runs.load(), 1);
    EXPECT_EQ(later.runs.load(), 1);
}

// A worker may not arm a timer on the main thread's window: the main thread arms it when it takes the worker's
// hand-over from its queue, and a callback cancelled before that is deleted there, never run.
TEST_F(Scheduling, AWorkersCallbackIsArmedByTheMainThreadOrDeletedByItsCancel) {
    struct Case {
        const char* name;
        bool cancel;
    } const cases[] = {{"left to run", false}, {"cancelled before the main thread takes it", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallbackRecord record;
        uint32_t id = 0;
        bool cancelled = false;
        // The thread is joined at once, so id and cancelled can be read without a lock, and the
        // hand-over is still waiting because the main thread has not pumped yet.
        std::thread([&] {
            id = plat::scheduleCallback(new RecordingCallback(&record), 0.05);
            if (c.cancel)
                cancelled = plat::cancelScheduledCallback(id);
        }).join();
        ASSERT_NE(id, 0u);
        EXPECT_EQ(cancelled, c.cancel);
        EXPECT_FALSE(timerOf(id).has_value()) << "armed by the worker";
        // Taking the hand-over arms the timer in the first case and deletes the cancelled callback
        // in the second.
        win32sim::pumpMessages();
        EXPECT_EQ(timerOf(id).has_value(), !c.cancel);
        EXPECT_EQ(record.deletions.load(), c.cancel ? 1 : 0);
        win32sim::advanceClock(win32sim::ticksForMilliseconds(50) + 1);
        EXPECT_EQ(record.runs.load(), c.cancel ? 0 : 1);
        EXPECT_EQ(record.deletions.load(), 1) << "run or deleted by the cancel, once";
        if (!c.cancel) {
            EXPECT_EQ(record.runThread.load(), std::this_thread::get_id());
        }
        EXPECT_FALSE(timerOf(id).has_value());
    }
}

// Eight workers schedule (and optionally cancel) while the main thread pumps in real time.
class WorkerScheduling : public Scheduling, public ::testing::WithParamInterface<bool> {};

TEST_P(WorkerScheduling, EveryCallbackRunsOrIsCancelledExactlyOnce) {
    const bool cancelEveryOther = GetParam();
    constexpr int kWorkers = 8;
    constexpr int kPerWorker = 50;
    constexpr int kTotal = kWorkers * kPerWorker;
    std::deque<CallbackRecord> records(kTotal);
    std::mutex idsMutex;
    std::vector<uint32_t> ids;
    std::atomic<int> cancelled{0};
    std::atomic<int> deletions{0};
    std::atomic<int> workersDone{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPerWorker; ++i) {
                // Gives each callback its own record: worker 2 with i = 3 uses 2 * 50 + 3 = 103.
                CallbackRecord& record = records[w * kPerWorker + i];
                const uint32_t id = plat::scheduleCallback(new RecordingCallback(&record), 0.0);
                {
                    std::lock_guard<std::mutex> lock(idsMutex);
                    ids.push_back(id);
                }
                // With no delay the main thread may have run the callback already, so a refused
                // cancel is normal and only a successful one is counted.
                if (cancelEveryOther && i % 2 == 0 && plat::cancelScheduledCallback(id))
                    cancelled.fetch_add(1);
            }
            workersDone.fetch_add(1);
        });
    }
    // The total can be final only after all workers are done, so that is checked first. The sum is
    // kept for the failure message; as one double deletion could hide one missing, each record is
    // checked again below.
    auto settled = [&] {
        if (workersDone.load() != kWorkers)
            return false;
        int sum = 0;
        for (const auto& record : records)
            sum += record.deletions.load();
        deletions = sum;
        return sum == kTotal;
    };
    // Callbacks run on this thread only, so it has to pump while the workers are still scheduling.
    // The limit keeps a lost callback from hanging the test.
    const bool finished = win32sim::pumpUntil(settled, 20s);
    // Joins before the assertion, because a failing ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the process.
    for (auto& worker : workers)
        worker.join();
    ASSERT_TRUE(finished) << "deleted " << deletions.load() << " of " << kTotal;

    std::set<uint32_t> distinct(ids.begin(), ids.end());
    // Ids must not repeat even when earlier callbacks have already finished.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kTotal));
    EXPECT_EQ(distinct.count(0u), 0u);
    int runs = 0;
    for (const auto& record : records) {
        EXPECT_LE(record.runs.load(), 1);
        EXPECT_EQ(record.deletions.load(), 1);
        if (record.runs.load() == 1) {
            EXPECT_EQ(record.runThread.load(), std::this_thread::get_id());
        }
        runs += record.runs.load();
    }
    // Each callback ends in one of two ways. When cancelling, at most 8 * 25 = 200 can be
    // cancelled, so at least 200 still run.
    EXPECT_EQ(runs + cancelled.load(), kTotal);
    if (!cancelEveryOther) {
        EXPECT_EQ(runs, kTotal);
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, WorkerScheduling, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CancellingEveryOther" : "RunningAll"; });

} // namespace
