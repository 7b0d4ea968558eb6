// "AI Timer Suite" 4 and the host's timers on the main-loop clock.
#include <algorithm>

#include "HostEvents.h"
#include "HostState.h"
#include "win32sim.h"

namespace hostsim {

namespace {

// Keeps plug-ins' timers in the events state and fires them as the simulated clock moves. The
// suite entries add a timer or change its record, and each change of period or activation works
// out a new due tick. advanceClockWithHostTimers does the firing: it asks nextDue for the next
// tick of interest, moves the clock there, and lets fireDue message the owners. Timers fire only
// through that function, so moving the clock in another way leaves them waiting.
constexpr const char* kTimer = "AI Timer Suite";
constexpr int32_t kTimerVersion = 4;

// A period of 0 or less would come due again at once; the host fires such a timer every tick.
uint64_t interval(int32_t period) {
    return uint64_t(std::max<int32_t>(period, 1));
}

// Due one period from now; a period of 0 or less is due at the next tick.
void arm(__HostTimer& timer) {
    uint64_t now = win32sim::clockTicks();
    timer.due = timer.period > 0 ? now + uint64_t(timer.period) : now;
}

// Finds the timer before the body runs, so a dead handle is reported ahead of a null output
// pointer. The body gets the stored record itself, and its changes take effect directly.
template <class Body> HostErr onTimer(int entry, HostTimerHandle timer, Body&& body) {
    return runEntry(kTimer, kTimerVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.events.timers.find(handleId(timer));
        if (it == s.events.timers.end())
            return kHostDeadHandleErr;
        return body(it->second);
    });
}

HostErr addTimer(HostPluginRef plugin, const char* name, int32_t period, HostTimerHandle* timer) {
    return runEntry(kTimer, kTimerVersion, 0, [&](__HostState& s) -> HostErr {
        if (!name || !timer)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        uint64_t id = newHandleId();
        // The record starts active with a due tick of 0, which would count as overdue, so arm must
        // follow. Added at tick 100 with period 30, it is first due at 130.
        __HostTimer& rec = s.events.timers[id] = __HostTimer{name, period, true, 0, handleId(plugin)};
        arm(rec);
        *timer = handleRef<HostTimerHandle>(id);
        return kHostNoErr;
    });
}

// The caller gets a pointer into the record's own string, not a copy, so it is good only as long
// as that record and its name stay as they are.
HostErr getTimerName(HostTimerHandle timer, const char** name) {
    return onTimer(1, timer, [&](__HostTimer& rec) -> HostErr {
        if (!name)
            return kHostBadParameterErr;
        *name = rec.name.c_str();
        return kHostNoErr;
    });
}

HostErr isTimerActive(HostTimerHandle timer, HostBool* active) {
    return onTimer(2, timer, [&](__HostTimer& rec) -> HostErr {
        if (!active)
            return kHostBadParameterErr;
        *active = rec.active;
        return kHostNoErr;
    });
}

HostErr setTimerActive(HostTimerHandle timer, HostBool active) {
    return onTimer(3, timer, [&](__HostTimer& rec) {
        rec.active = active != 0;
        // Activating restarts the wait from now, even for a timer that was already active.
        // Stopping leaves the due tick alone, since inactive timers are skipped.
        if (rec.active)
            arm(rec);
        return kHostNoErr;
    });
}

HostErr getTimerPeriod(HostTimerHandle timer, int32_t* period) {
    return onTimer(4, timer, [&](__HostTimer& rec) -> HostErr {
        if (!period)
            return kHostBadParameterErr;
        *period = rec.period;
        return kHostNoErr;
    });
}

HostErr setTimerPeriod(HostTimerHandle timer, int32_t period) {
    return onTimer(5, timer, [&](__HostTimer& rec) {
        rec.period = period;
        // The time already waited is dropped: a new period of 20 set at tick 100 makes the timer
        // due at 120, whatever was left of the old one. An inactive timer stays inactive.
        arm(rec);
        return kHostNoErr;
    });
}

// The first tick after `now` at which an active timer is due; 0 when none is active.
uint64_t nextDue(const __HostEventsState& e, uint64_t now) {
    uint64_t next = 0;
    for (const auto& [id, t] : e.timers) {
        if (!t.active)
            continue;
        // An overdue timer counts as due on the next tick, so the result lies past now and the
        // caller's loop moves on. With now at 100, a timer due at 100 gives 101.
        uint64_t at = std::max(t.due, now + 1);
        if (!next || at < next)
            next = at;
    }
    return next;
}

void fireDue(Host& host, uint64_t now) {
    // The ids are gathered first because handlers may add or change timers while messages go out.
    // A timer added by a handler is not in this list and waits for a later tick, even with period
    // 0.
    std::vector<uint64_t> due;
    for (const auto& [id, t] : host.state().events.timers)
        if (t.active && t.due <= now)
            due.push_back(id);
    for (uint64_t id : due) {
        auto& timers = host.state().events.timers;
        auto it = timers.find(id);
        // An earlier handler of this tick may have stopped or re-armed it.
        if (it == timers.end() || !it->second.active || it->second.due > now)
            continue;
        // Re-armed before the message, so a handler that changes the period re-arms it from now.
        it->second.due = now + interval(it->second.period);
        HostTimerMessage message{};
        message.timer = handleRef<HostTimerHandle>(id);
        // The handler's answer is not looked at, so one failing plug-in does not keep the other
        // timers from firing.
        host.send(handleRef<HostPluginRef>(it->second.owner), "AI Timer", "AI Go", &message);
    }
}

} // namespace

void installTimerSuite(Host& host) {
    HostAITimerSuite suite{};
    suite.addTimer = &addTimer;
    suite.getTimerName = &getTimerName;
    suite.isTimerActive = &isTimerActive;
    suite.setTimerActive = &setTimerActive;
    suite.getTimerPeriod = &getTimerPeriod;
    suite.setTimerPeriod = &setTimerPeriod;
    host.installSuite(kTimer, kTimerVersion, suite);
}

std::vector<HostTimerInfo> hostTimers(const Host& host) {
    std::vector<HostTimerInfo> out;
    for (const auto& [id, t] : host.state().events.timers)
        out.push_back(HostTimerInfo{handleRef<HostTimerHandle>(id), t.name, t.period, t.active, t.due,
                                    handleRef<HostPluginRef>(t.owner)});
    return out;
}

void advanceClockWithHostTimers(Host& host, uint64_t ticks) {
    while (ticks > 0) {
        uint64_t now = win32sim::clockTicks();
        uint64_t next = nextDue(host.state().events, now);
        // With no active timer, or none due within the ticks left, the rest passes in one move and
        // nothing fires.
        if (!next || next - now > ticks) {
            win32sim::advanceClock(ticks);
            return;
        }
        // Moving from due tick to due tick lets a timer fire several times in one call, each at
        // its own tick. From tick 100 with 50 to go and a period of 20 due at 120, it fires at 120
        // and 140, and the last 10 ticks pass silently.
        uint64_t step = next - now;
        win32sim::advanceClock(step);
        ticks -= step;
        fireDue(host, win32sim::clockTicks());
    }
}

} // namespace hostsim
