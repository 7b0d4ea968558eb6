// A time of day to the microsecond: clamped construction, arithmetic that wraps around midnight, fields and
// formatting on the 24-hour and 12-hour clock.
#pragma once

#include "vkcplatDuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace boost::posix_time {
class ptime;
}

namespace vkc::plat {

class Time {
public:
    // 00:00:00.000000.
    Time();
    // Each field clamped: hour 0..23, minute and second 0..59, microsecond 0..999999.
    Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond);
    // Clamped to [0, 86400]; 86400, or a fraction that rounds up to it, lies at the following midnight: it reads
    // 00:00 but differs from a time built from 0.
    explicit Time(double secondsSinceMidnight);
    Time(const Time& other);
    virtual ~Time();

    virtual Time& operator=(const Time& other);
    virtual bool operator==(const Time& other) const;
    virtual bool operator!=(const Time& other) const;
    virtual Time operator-(const Duration& d) const;
    virtual Duration operator-(const Time& other) const;
    virtual Time& operator-=(const Duration& d);
    virtual Time operator+(const Duration& d) const;
    virtual Time& operator+=(const Duration& d);
    virtual std::string format(const std::string& pattern) const;
    virtual uint16_t hour() const;
    virtual void setHour(int16_t hour);
    virtual uint16_t minute() const;
    virtual void setMinute(int16_t minute);
    virtual uint16_t second() const;
    virtual void setSecond(int16_t second);
    virtual uint32_t microsecond() const;
    virtual void setMicrosecond(int32_t microsecond);
    virtual double secondsSinceMidnight() const;
    virtual void setSecondsSinceMidnight(double seconds);

    // Microseconds since midnight, 0..86399999999 (the following midnight reads 0).
    int64_t microsOfDay() const;

private:
    void setFields(int hour, int minute, int second, int microsecond);
    Time wrapped(double seconds) const;

    std::unique_ptr<boost::posix_time::ptime> point_;
};

} // namespace vkc::plat
