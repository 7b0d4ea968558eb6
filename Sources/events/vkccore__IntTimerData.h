// The shared record behind public timer handles, registered in the core globals record under the host timer, and
// the host-layer callback through which a public timer runs its client's callback.
#pragma once

#include "HostTimerSuite.h"
#include "vkcutilsCallback.h"

#include <cstdint>
#include <memory>

namespace vkc::aip {
class Timer;
}

namespace vkc::core {

class Callback;

// Owns the client's clone; the public timer hands it back as the timer's callback.
class __TimerCallbackAdapter : public utils::Callback {
public:
    explicit __TimerCallbackAdapter(core::Callback* client);
    ~__TimerCallbackAdapter() override;
    void execute() override;
    utils::Callback* clone() const override;
    core::Callback* client() const { return client_.get(); }

private:
    std::unique_ptr<core::Callback> client_;
};

class __IntTimerData {
public:
    __IntTimerData() = default;
    __IntTimerData(const __IntTimerData&) = delete;
    __IntTimerData& operator=(const __IntTimerData&) = delete;
    virtual ~__IntTimerData();

    int32_t refCount = 1;
    HostTimerHandle key = nullptr;
    aip::Timer* timer = nullptr; // owned
};

// What the core layer's shutdown does to timers whose handles outlive it, before the suites go: every registered
// timer is destroyed as Timer::destroy does, so the host keeps none of them active.
void __destroyRegisteredTimers();

} // namespace vkc::core
