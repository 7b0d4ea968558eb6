// A public host timer: fires its callback every period (in seconds) while active. Handles share one record.
#pragma once

#include "HostTimerSuite.h"

#include <string>

namespace vkc::core {

class Callback;
class __IntTimerData;

class Timer {
public:
    Timer();
    // Adds the timer at the host; a refusal, or a NaN or negative period, leaves the handle empty. A name that is not
    // UTF-8 throws ai::Error.
    Timer(const std::string& name, double seconds, const Callback& callback);
    Timer(const Timer& other);
    virtual ~Timer();

    virtual Timer& operator=(const Timer& other);
    virtual bool operator==(const Timer& other) const;
    virtual bool operator!=(const Timer& other) const;
    // Stops the host timer and empties every sharing handle; the host keeps the timer, inactive.
    virtual void destroy();
    virtual HostTimerHandle hostHandle() const;
    virtual bool isEmpty() const;
    virtual std::string name() const;
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual void activate();
    virtual void deactivate();
    virtual double period() const;
    // At least one tick (1/60 s). False when the period is NaN or negative or the timer is empty: the period stays.
    virtual bool setPeriod(double seconds);
    // The client's callback, owned by the timer; null when empty.
    virtual Callback* callback() const;
    virtual void setCallback(const Callback& callback);

private:
    __IntTimerData* data_;
};

} // namespace vkc::core
