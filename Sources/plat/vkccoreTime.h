// Public time of day: a handle owning one platform time, with ordering by its fields.
#pragma once

#include "vkccoreDuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::plat {
// A forward declaration is enough for the pointer and reference uses below; code that works with
// the platform value itself includes vkcplatTime.h.
class Time;
}

namespace vkc::core {

// Has value semantics despite the pointer inside: copying duplicates the platform object. The
// declared copy operations suppress implicit moves, so moving a Time copies it and leaves the
// source usable.
class Time {
public:
    // 00:00:00.000000.
    Time();
    Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond);
    explicit Time(double secondsSinceMidnight);
    explicit Time(const vkc::plat::Time& value);
    Time(const Time& other);
    // Defined in the source file, because unique_ptr needs the complete platform type to delete
    // it.
    virtual ~Time();

    virtual Time& operator=(const Time& other);
    virtual bool operator==(const Time& other) const;
    virtual bool operator!=(const Time& other) const;
    virtual bool operator<(const Time& other) const;
    virtual bool operator<=(const Time& other) const;
    virtual bool operator>(const Time& other) const;
    virtual bool operator>=(const Time& other) const;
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

    // The reference lives as long as this object; assignment and setters change the value behind
    // it.
    const vkc::plat::Time& platValue() const { return *value_; }

private:
    // Filled by each constructor and not reset afterwards, so methods dereference it without a
    // null check.
    std::unique_ptr<vkc::plat::Time> value_;
};

} // namespace vkc::core
