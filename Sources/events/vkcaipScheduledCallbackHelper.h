// Callbacks run once, after a delay, on the main thread through the platform scheduler, between a push and a pop of
// the host application context (host suites need one outside host messages).
#pragma once

#include <cstdint>
#include <memory>

namespace vkc::utils {
class Callback;
}

namespace vkc::aip {

// Holds one scheduled callback.
class ScheduledCallbackHelper {
public:
    explicit ScheduledCallbackHelper(utils::Callback* callback);
    ScheduledCallbackHelper(const ScheduledCallbackHelper&) = delete;
    ScheduledCallbackHelper& operator=(const ScheduledCallbackHelper&) = delete;
    virtual ~ScheduledCallbackHelper();

    // Runs the callback inside the application context. The context is popped on every way out, and what the
    // callback throws goes no further: the scheduler's message loop must keep running.
    virtual void run();
    utils::Callback* callback() const;

private:
    std::unique_ptr<utils::Callback> callback_;
};

// Takes over the callback in every case: it runs once after `delaySeconds` and is deleted, or is deleted when it is
// cancelled or cannot be scheduled. The scheduler's id, 0 when nothing was scheduled (a null callback included).
uint32_t scheduleCallback(utils::Callback* callback, double delaySeconds);

} // namespace vkc::aip
