// An instant as a calendar day and a time of day, without time zone: built from seconds since 1970 it reads in UTC.
#pragma once

#include "vkcplatDate.h"
#include "vkcplatDuration.h"
#include "vkcplatTime.h"

#include <cstdint>
#include <string>

namespace vkc::plat {

class DateTime {
public:
    // 1970-01-01 00:00:00.000000.
    DateTime();
    // Date and time each clamped by their own constructors.
    DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
             int32_t microsecond);
    // Exact up to 9999-12-31 23:59:59; in the year 10000, 9999-12-31 with the time of day; later,
    // 9999-12-31 23:59:59.999999; before 1970 (however far), 1970-01-01 with the time of day; NaN, the default.
    explicit DateTime(double secondsSince1970);
    DateTime(const DateTime& other);
    virtual ~DateTime();

    virtual DateTime& operator=(const DateTime& other);
    virtual bool operator==(const DateTime& other) const;
    virtual bool operator!=(const DateTime& other) const;
    virtual DateTime operator-(const Duration& d) const;
    virtual Duration operator-(const DateTime& other) const;
    virtual DateTime& operator-=(const Duration& d);
    virtual DateTime operator+(const Duration& d) const;
    virtual DateTime& operator+=(const Duration& d);
    virtual std::string format(const std::string& pattern) const;

    const Date& date() const { return date_; }
    const Time& time() const { return time_; }

private:
    static DateTime fromInstant(int64_t micros);
    DateTime shifted(const Duration& d, bool forward) const;

    Date date_;
    Time time_;
};

} // namespace vkc::plat
