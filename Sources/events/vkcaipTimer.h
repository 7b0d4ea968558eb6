// One host timer with the callback to run when it fires. Periods are seconds here and ticks of 1/60 s at the host.
#pragma once

#include "HostTimerSuite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::utils {
class Callback;
}

namespace vkc::aip {

// Seconds to host ticks, halves away from zero, at least one tick; periods beyond the host's range saturate. False,
// with `ticks` untouched, for NaN and negative periods.
bool __secondsToTicks(double seconds, int32_t& ticks);

class Timer {
public:
    // Takes over the callback, also when it throws: ai::Error for a name that is not UTF-8, before the host is
    // asked. A refusal at the host, or a NaN or negative period, leaves the handle null.
    Timer(const std::string& name, double seconds, utils::Callback* callback);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    // Sets the host timer inactive; the host keeps it.
    virtual ~Timer();

    virtual HostTimerHandle hostHandle() const;
    virtual void fire();
    // The host's bytes, as it keeps them.
    virtual std::string name() const;
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual void activate();
    virtual void deactivate();
    // Seconds; 0.0 when the host cannot say.
    virtual double period() const;
    // False when the period is NaN or negative, or the host refuses: the timer keeps its period.
    virtual bool setPeriod(double seconds);
    // Owned by the timer.
    virtual utils::Callback* callback() const;
    virtual void setCallback(utils::Callback* callback);

private:
    HostTimerHandle handle_ = nullptr;
    std::unique_ptr<utils::Callback> callback_;
};

} // namespace vkc::aip
