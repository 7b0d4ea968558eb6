/*
 * Joins a Date and a Time into one instant and converts between that pair and a single count since
 * 1970. The constructor from seconds splits its count into a day and a second of day; shifting by
 * a Duration turns the pair into microseconds, adds the offset, checks the range and has
 * fromInstant split the sum again. A shift that leaves the range gives a fixed extreme, not an
 * error.
 */
#include "vkcplatDateTime.h"

#include "vkcmath.h"
#include "vkcplat__Calendar.h"
#include "vkcplat__FormatPattern.h"

#include <cmath>

namespace vkc::plat {

namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;

DateTime latest() {
    return DateTime(9999, 12, 31, 23, 59, 59, 999999);
}

} // namespace

DateTime::DateTime() = default;

DateTime::DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
                   int32_t microsecond)
    : date_(year, month, day), time_(hour, minute, second, microsecond) {}

DateTime::DateTime(double secondsSince1970) {
    // Tested first because NaN compares false with both bounds below and would reach the integer
    // conversion.
    if (std::isnan(secondsSince1970)) {
        return;
    }
    if (secondsSince1970 >= kTwoPow63) { // positive infinity included
        *this = latest();
        return;
    }
    int64_t whole = 0;
    int64_t micro = 0;
    // Only negative infinity can still arrive here; fmod would turn it into NaN, so the default
    // value is kept.
    if (std::isinf(secondsSince1970)) {
        return;
    }
    if (secondsSince1970 <= -kTwoPow63) {
        // Far beyond any calendar: only the time of day survives, and at this size the value is a whole number.
        whole = static_cast<int64_t>(std::fmod(secondsSince1970, 86400.0));
    } else {
        whole = vkc::math::truncateToInt(secondsSince1970);
        micro = vkc::math::roundToInt((secondsSince1970 - static_cast<double>(whole)) * 1000000.0);
    }
    // Flooring keeps the second of day in 0..86399 before 1970 too: -1 gives day -1 and second
    // 86399, which is 23:59:59.
    const int64_t day = __Calendar::floorDiv(whole, __Calendar::kSecondsPerDay);
    const int64_t secondOfDay = whole - day * __Calendar::kSecondsPerDay;
    if (day > __Calendar::lastDay()) {
        *this = latest();
        return;
    }
    // Clamps the calendar day only; the time fields come from secondOfDay, so a day before 1970
    // still keeps its time.
    const Date date = Date::fromDayNumber(day);
    const int64_t hour = secondOfDay / 3600;
    const int64_t minute = secondOfDay / 60 % 60;
    const int64_t second = secondOfDay % 60;
    *this = DateTime(static_cast<int16_t>(date.year()), static_cast<int16_t>(date.month()),
                     static_cast<int16_t>(date.day()), static_cast<int16_t>(hour), static_cast<int16_t>(minute),
                     static_cast<int16_t>(second), static_cast<int32_t>(micro));
}

DateTime::DateTime(const DateTime& other) = default;

DateTime::~DateTime() = default;

DateTime& DateTime::operator=(const DateTime& other) {
    if (this != &other) {
        date_ = other.date_;
        time_ = other.time_;
    }
    return *this;
}

bool DateTime::operator==(const DateTime& other) const {
    return date_ == other.date_ && time_ == other.time_;
}

bool DateTime::operator!=(const DateTime& other) const {
    return !(*this == other);
}

DateTime DateTime::operator-(const Duration& d) const {
    return shifted(d, false);
}

// The sum passes through a double number of seconds in Duration::operator+, whereas shifted stays
// in integers.
Duration DateTime::operator-(const DateTime& other) const {
    return (date_ - other.date_) + (time_ - other.time_);
}

DateTime& DateTime::operator-=(const Duration& d) {
    return *this = *this - d;
}

DateTime DateTime::operator+(const Duration& d) const {
    return shifted(d, true);
}

DateTime& DateTime::operator+=(const Duration& d) {
    return *this = *this + d;
}

std::string DateTime::format(const std::string& pattern) const {
    static const std::string dateLetters = "DFMNWYdjlmntyz";
    static const std::string timeLetters = "AGHaghisu";
    // Each letter goes back to its half as a one-letter pattern, so Date and Time alone decide its
    // spelling. The two sets share no letter; false reports one that neither knows.
    return __FormatPattern::expand(pattern, [&](char c, std::string& out) {
        if (dateLetters.find(c) != std::string::npos) {
            out += date_.format(std::string(1, c));
        } else if (timeLetters.find(c) != std::string::npos) {
            out += time_.format(std::string(1, c));
        } else {
            return false;
        }
        return true;
    });
}

DateTime DateTime::fromInstant(int64_t micros) {
    const int64_t day = __Calendar::floorDiv(micros, __Calendar::kMicrosPerDay);
    // Never negative, because the day was floored. For 90061000001 the day is 1 and 3661000001
    // remains: 01:01:01 and 1 microsecond.
    const int64_t microOfDay = micros - day * __Calendar::kMicrosPerDay;
    const int64_t secondOfDay = microOfDay / __Calendar::kMicrosPerSecond;
    const Date date = Date::fromDayNumber(day);
    return DateTime(static_cast<int16_t>(date.year()), static_cast<int16_t>(date.month()),
                    static_cast<int16_t>(date.day()), static_cast<int16_t>(secondOfDay / 3600),
                    static_cast<int16_t>(secondOfDay / 60 % 60), static_cast<int16_t>(secondOfDay % 60),
                    static_cast<int32_t>(microOfDay % __Calendar::kMicrosPerSecond));
}

DateTime DateTime::shifted(const Duration& d, bool forward) const {
    // The offset is taken from the duration's own fields, exactly, in 128 bits: no duration overflows it.
    __int128 offset = static_cast<__int128>(d.secondsField()) * __Calendar::kMicrosPerSecond + d.microsecondsField();
    // Negated in 128 bits, since Duration's unary minus falls one second short for the most
    // negative seconds field.
    if (!forward) {
        offset = -offset;
    }
    const __int128 instant =
        static_cast<__int128>(date_.dayNumber()) * __Calendar::kMicrosPerDay + time_.microsOfDay() + offset;
    const __int128 first = static_cast<__int128>(__Calendar::firstDay()) * __Calendar::kMicrosPerDay;
    const __int128 end = static_cast<__int128>(__Calendar::lastDay() + 1) * __Calendar::kMicrosPerDay;
    if (instant < first || instant >= end) {
        // The sign of the offset picks the extreme, not the operator: subtracting a hugely
        // negative duration moves later and gives latest().
        return offset > 0 ? latest() : DateTime();
    }
    // Narrowing is sound only after the range check; the end of 9999 lies about 2.5e17
    // microseconds after 1970, well under 2^63.
    return fromInstant(static_cast<int64_t>(instant));
}

} // namespace vkc::plat
