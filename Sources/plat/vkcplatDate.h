// A day of the Gregorian calendar: clamped construction, whole-day arithmetic with durations, fields, ISO weeks and
// formatting by pattern letters with English names.
#pragma once

#include "vkcplatDuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace boost::posix_time {
class ptime;
}

namespace vkc::plat {

class Date {
public:
    // 1970-01-01.
    Date();
    // Years below 1970 give 1970-01-01, above 9999 give 9999-12-31; month and day are clamped, and a day the month
    // does not have gives 1970-01-01.
    Date(int16_t year, int16_t month, int16_t day);
    // "Y-m-d" and its kin with any of ",-. /" between the pieces and English month names; years 1400 to 10000 are
    // kept as read; anything else gives 1970-01-01.
    explicit Date(const std::string& text);
    Date(const Date& other);
    virtual ~Date();

    virtual Date& operator=(const Date& other);
    virtual bool operator==(const Date& other) const;
    virtual bool operator!=(const Date& other) const;
    virtual Date operator-(const Duration& d) const;
    virtual Duration operator-(const Date& other) const;
    virtual Date& operator-=(const Duration& d);
    virtual Date operator+(const Duration& d) const;
    virtual Date& operator+=(const Duration& d);
    virtual std::string format(const std::string& pattern) const;
    virtual uint16_t year() const;
    virtual void setYear(int16_t year);
    virtual uint16_t month() const;
    virtual void setMonth(int16_t month);
    virtual uint16_t day() const;
    virtual void setDay(int16_t day);
    virtual uint16_t dayOfWeek() const;
    virtual uint16_t isoWeek() const;
    virtual uint16_t daysInMonth() const;
    virtual uint16_t dayOfYear() const;

    // Days since 1970-01-01 (negative before it).
    int64_t dayNumber() const;
    // The day of that number, clamped into 1970-01-01..9999-12-31 as the field constructor clamps.
    static Date fromDayNumber(int64_t dayNumber);

private:
    void setDayNumber(int64_t dayNumber);
    // Moves by whole days; out of the supported years gives 9999-12-31 when moving later, else 1970-01-01.
    Date movedBy(double days, bool later) const;
    // Keeps the date when the fields name no day.
    void setFieldsIfValid(int year, int month, int day);

    std::unique_ptr<boost::posix_time::ptime> point_;
};

} // namespace vkc::plat
