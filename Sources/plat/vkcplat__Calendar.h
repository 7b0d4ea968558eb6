// Calendar arithmetic shared by the date and time classes, on day and microsecond counts from 1970-01-01.
// Boost Date_Time answers every calendar question; the range checks are ours, so that no Boost exception and no
// integer overflow decides a result. Boost refuses the year 10000, which the classes must hold: such a day is read
// as the day 400 Gregorian years earlier (146097 days, whole weeks) with 400 added to the year.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>

namespace vkc::plat {

class __Calendar {
public:
    static constexpr int64_t kSecondsPerDay = 86400;
    static constexpr int64_t kMicrosPerSecond = 1000000;
    static constexpr int64_t kMicrosPerDay = kSecondsPerDay * kMicrosPerSecond;
    static constexpr int kFirstYear = 1400;
    static constexpr int kLastYear = 10000;

    struct DayFields {
        int year = 1970;
        int month = 1;
        int day = 1;
        int dayOfWeek = 4; // 0 Sunday .. 6 Saturday
        int isoWeek = 1;
        int dayOfYear = 1;
        int daysInMonth = 31;
    };

    // Day numbers of 1400-01-01 and 10000-12-31, the range the classes support.
    static int64_t firstDay();
    static int64_t lastDay();
    static bool dayInRange(int64_t dayNumber) { return dayNumber >= firstDay() && dayNumber <= lastDay(); }
    static bool microsInRange(int64_t micros);

    // False when the fields name no day of the years 1400 to 10000.
    static bool dayNumberOf(int year, int month, int day, int64_t& dayNumber);
    // Days 28..31 of the month, 0 for a month or year outside the range.
    static int daysInMonth(int year, int month);
    // Expects a day in range.
    static DayFields fieldsOf(int64_t dayNumber);

    static boost::posix_time::ptime pointOfMicros(int64_t micros);
    static int64_t microsOf(const boost::posix_time::ptime& point);

    static int64_t floorDiv(int64_t a, int64_t b);
};

} // namespace vkc::plat
