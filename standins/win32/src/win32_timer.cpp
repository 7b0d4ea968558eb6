/*
 * Runs window timers on a simulated clock of 60 ticks a second, which moves only when a caller
 * advances it or pumps for a span of real time. Moving the clock stops at each due tick, posts
 * WM_TIMER messages to the owners' queues and pumps them before going on. Timers, clock and
 * failure switches live in the shared State and are guarded by its lock, which is released while
 * messages are pumped, since handlers may set or kill timers. Setting a timer also wakes waiting
 * pumps.
 */
#include "win32_state.h"
#include "win32sim.h"

#include <algorithm>
#include <limits>

using namespace win32impl;

namespace {

// Gives the largest uint64_t when there are no timers; pumpUntil tests for that value.
uint64_t earliestDue(const State& s) {
    uint64_t next = std::numeric_limits<uint64_t>::max();
    for (auto& [key, t] : s.timers)
        next = std::min(next, t.dueTick);
    return next;
}

// Moves the clock up to `target`, stopping at each due tick to fire and to let the caller pump; answers false, the
// clock where it stopped, as soon as `stop()` holds after a message.
bool moveClockTo(std::unique_lock<std::mutex>& lk, uint64_t target, const std::function<bool()>& stop = nullptr) {
    // Expects the lock to be held. It is still held when the answer is true, but released when the
    // answer is false.
    State& s = state();
    for (;;) {
        const uint64_t next = earliestDue(s);
        if (next > target)
            break;
        // A timer may be overdue already, and the clock must not go back to its due tick.
        s.ticks = std::max(s.ticks, next);
        fireDueTimers();
        // SetTimer and KillTimer take this same lock, so a handler calling them would deadlock if
        // it were held.
        lk.unlock();
        pumpPending(stop);
        if (stop && stop())
            return false;
        lk.lock();
    }
    s.ticks = std::max(s.ticks, target);
    fireDueTimers();
    return true;
}

} // namespace

// The caller must hold the state lock, as this function doesn't take it.
void win32impl::fireDueTimers() {
    State& s = state();
    bool posted = false;
    for (auto& [key, t] : s.timers) {
        if (t.dueTick > s.ticks)
            continue;
        // A timer has at most one message waiting; further due ticks are merged into it.
        if (!t.pending && t.owner->alive) {
            t.owner->posted.push_back(
                MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), clockMilliseconds(), {0, 0}});
            t.pending = true;
            posted = true;
        }
        // Counted from the present clock, not from the missed due tick, so a late timer doesn't
        // fire in a burst. This runs even if nothing was posted, which lets moveClockTo get past a
        // timer that is still pending.
        t.dueTick = s.ticks + win32sim::ticksForMilliseconds(t.effectiveMs);
    }
    if (posted)
        s.changed.notify_all();
}

DWORD win32impl::clockMilliseconds() {
    // 90 ticks give 1500 ms; the cast wraps the value at 32 bits. Reads the clock without locking,
    // so the caller needs the lock.
    return static_cast<DWORD>(state().ticks * 1000 / 60);
}

extern "C" UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // The switch clears itself, so just one call fails.
    if (s.failSetTimer) {
        s.failSetTimer = false;
        SetLastError(ERROR_NO_SYSTEM_RESOURCES);
        return 0;
    }
    std::shared_ptr<ThreadQueue> owner;
    if (hwnd != nullptr) {
        auto w = findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // Windows arms a timer only on a window of the calling thread; another thread has to ask that one to.
        if (w->owner->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
        owner = w->owner;
    } else {
        // A timer without a window belongs to the calling thread and gets an id of its own, as on Windows.
        owner = currentQueue();
        if (!owner) {
            SetLastError(ERROR_INVALID_THREAD_ID);
            return 0;
        }
        // The id passed in is ignored here.
        id = s.nextThreadTimer++;
    }
    // Setting an existing timer again replaces it, so a message left from the old one is removed
    // first.
    auto it = s.timers.find({hwnd, id});
    if (it != s.timers.end() && it->second.pending)
        purgeMessages(*it->second.owner, hwnd, WM_TIMER, false, id, false);
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.proc = proc;
    t.requestedMs = elapseMs;
    // Timing uses the clamped interval; the requested one is kept only for reporting by timers().
    t.effectiveMs = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    t.dueTick = s.ticks + win32sim::ticksForMilliseconds(t.effectiveMs);
    t.owner = owner;
    s.timers[{hwnd, id}] = t;
    s.changed.notify_all(); // a real-time pump may now have an earlier wake-up
    // 0 would mean failure, so a window timer with id 0 returns 1 while staying stored under 0.
    return id != 0 ? id : 1;
}

extern "C" BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.timers.find({hwnd, id});
    if (it == s.timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Keeps an already queued message from arriving after the timer is gone; this has to come
    // before the erase, which invalidates the iterator.
    purgeMessages(*it->second.owner, hwnd, WM_TIMER, false, id, false);
    s.timers.erase(it);
    return TRUE;
}

namespace win32sim {

uint64_t clockTicks() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().ticks;
}

// Rounds up, so a timer is never early: 10 ms is 1 tick, 17 ms is 2 and 1000 ms is 60.
uint64_t ticksForMilliseconds(uint64_t ms) {
    return (ms * 60 + 999) / 1000;
}

void advanceClock(uint64_t ticks) {
    std::unique_lock<std::mutex> lk(state().lock);
    const uint64_t now = state().ticks;
    const uint64_t target =
        ticks > std::numeric_limits<uint64_t>::max() - now ? std::numeric_limits<uint64_t>::max() : now + ticks;
    moveClockTo(lk, target);
    lk.unlock();
    // Also handles messages that no timer caused, even if no timer was due on the way.
    pumpPending();
}

size_t pumpMessages() {
    return pumpPending();
}

// Lets the simulated clock follow real time until done() holds (true) or the timeout passes
// (false). An empty done can end only by timeout.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    constexpr auto pollStep = std::chrono::milliseconds(5);
    const auto start = Clock::now();
    const auto deadline = start + timeout;
    State& s = state();
    // Nothing more runs once what is waited for came, not even what is already queued: what the caller does next
    // comes before whatever other threads finish meanwhile, however fast they are.
    if (done && done())
        return true;
    std::unique_lock<std::mutex> lk(s.lock);
    const uint64_t baseTicks = s.ticks;
    for (;;) {
        const auto now = Clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - start).count();
        // After 250000 microseconds the target is 15 ticks past the base.
        if (!moveClockTo(lk, baseTicks + static_cast<uint64_t>(elapsed) * 60 / 1000000, done))
            return true; // unlocked
        lk.unlock();
        pumpPending(done);
        if (done && done())
            return true;
        // Tested after pumping, so even a zero timeout handles messages once.
        if (Clock::now() >= deadline)
            return false;
        lk.lock();
        // Wakes at least every 5 ms, so done() is asked again even if nothing signals a change.
        auto wake = std::min(deadline, Clock::now() + pollStep);
        const uint64_t next = earliestDue(s);
        if (next != std::numeric_limits<uint64_t>::max()) {
            // A timer due 30 ticks after the base is due 500000 microseconds after the start. The
            // inner min keeps the unsigned subtraction from wrapping for a timer due before the
            // base.
            const auto dueAt = start + std::chrono::microseconds((next - std::min(next, baseTicks)) * 1000000 / 60);
            wake = std::min(wake, dueAt);
        }
        auto me = currentQueue();
        // Sleeps only if this thread's queue is empty; the wait releases the lock so other threads
        // can post.
        if (!me || (me->posted.empty() && me->sent.empty() && !me->quitPosted))
            s.changed.wait_until(lk, wake);
    }
}

void pumpFor(std::chrono::milliseconds duration) {
    pumpUntil(nullptr, duration);
}

std::vector<TimerInfo> timers() {
    std::lock_guard<std::mutex> guard(state().lock);
    std::vector<TimerInfo> out;
    for (auto& [key, t] : state().timers)
        out.push_back(TimerInfo{t.hwnd, t.id, t.requestedMs, t.effectiveMs, t.dueTick, t.pending});
    return out;
}

void failNext(Failure what) {
    // This switch is an atomic kept outside State, so it needs no lock.
    if (what == Failure::ThreadSnapshot) {
        failNextThreadSnapshot();
        return;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    switch (what) {
    case Failure::RegisterClass:
        state().failRegisterClass = true;
        break;
    case Failure::CreateWindow:
        state().failCreateWindow = true;
        break;
    case Failure::SetTimer:
        state().failSetTimer = true;
        break;
    case Failure::ThreadSnapshot:
        break;
    }
}

void clearFailures() {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().failRegisterClass = state().failCreateWindow = state().failSetTimer = false;
    }
    clearThreadSnapshotFailure();
}

} // namespace win32sim
