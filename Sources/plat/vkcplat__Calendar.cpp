/*
 * Translates between calendar fields, day numbers, microsecond counts and Boost points, all
 * measured from 1970-01-01. Fields and day numbers are checked against the supported years before
 * they reach a Boost date, which throws on values it cannot hold. pointOfMicros and microsOf
 * convert without such a check, so a caller that needs the range has to ask microsInRange itself.
 */
#include "vkcplat__Calendar.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace vkc::plat {

namespace {

namespace bg = boost::gregorian;
namespace bp = boost::posix_time;

constexpr int64_t kDaysIn400Years = 146097;
constexpr int kBoostLastYear = 9999;

const bg::date& epochDate() {
    static const bg::date epoch(1970, 1, 1);
    return epoch;
}

const bp::ptime& epochPoint() {
    static const bp::ptime epoch(epochDate());
    return epoch;
}

int64_t boostDayNumber(int year, int month, int day) {
    return (bg::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(day)) -
            epochDate())
        .days();
}

} // namespace

int64_t __Calendar::firstDay() {
    static const int64_t day = boostDayNumber(kFirstYear, 1, 1);
    return day;
}

int64_t __Calendar::lastDay() {
    // 10000-12-31 is counted as 9600-12-31 plus 146097 days.
    static const int64_t day = boostDayNumber(kLastYear - 400, 12, 31) + kDaysIn400Years;
    return day;
}

// The upper bound is the start of the day after the last and is itself excluded, so the last day
// counts to its final microsecond.
bool __Calendar::microsInRange(int64_t micros) {
    return micros >= firstDay() * kMicrosPerDay && micros < (lastDay() + 1) * kMicrosPerDay;
}

int __Calendar::daysInMonth(int year, int month) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) {
        return 0;
    }
    const int boostYear = year > kBoostLastYear ? year - 400 : year;
    return bg::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(boostYear),
                                                    static_cast<unsigned short>(month));
}

// On false, dayNumber is left as it was.
bool __Calendar::dayNumberOf(int year, int month, int day, int64_t& dayNumber) {
    const int length = daysInMonth(year, month);
    if (length == 0 || day < 1 || day > length) {
        return false;
    }
    if (year > kBoostLastYear) {
        dayNumber = boostDayNumber(year - 400, month, day) + kDaysIn400Years;
    } else {
        dayNumber = boostDayNumber(year, month, day);
    }
    return true;
}

__Calendar::DayFields __Calendar::fieldsOf(int64_t dayNumber) {
    DayFields fields;
    // A day out of range gives the defaults of DayFields, 1970-01-01.
    if (!dayInRange(dayNumber)) {
        return fields;
    }
    int yearShift = 0;
    if (dayNumber > boostDayNumber(kBoostLastYear, 12, 31)) {
        // The shift is 20871 whole weeks, so the weekday stays right: 10000-01-01 is read as
        // 9600-01-01, and both are Saturdays.
        dayNumber -= kDaysIn400Years;
        yearShift = 400;
    }
    const bg::date d = epochDate() + bg::date_duration(static_cast<long>(dayNumber));
    const bg::date::ymd_type ymd = d.year_month_day();
    fields.year = ymd.year + yearShift;
    fields.month = ymd.month;
    fields.day = ymd.day;
    fields.dayOfWeek = d.day_of_week();
    fields.isoWeek = d.week_number();
    fields.dayOfYear = d.day_of_year();
    fields.daysInMonth = d.end_of_month().day();
    return fields;
}

boost::posix_time::ptime __Calendar::pointOfMicros(int64_t micros) {
    return epochPoint() + bp::microseconds(micros);
}

int64_t __Calendar::microsOf(const boost::posix_time::ptime& point) {
    return (point - epochPoint()).total_microseconds();
}

int64_t __Calendar::floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // Division cuts toward zero, so with a remainder and unlike signs the quotient is one too
    // high: -1 by 86400 gives 0, corrected to -1. b must not be zero.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace vkc::plat
