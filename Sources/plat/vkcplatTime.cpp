/*
 * Keeps a time of day as a Boost point, counted in microseconds from 1970-01-01 and owned by each
 * object. The getters cut their field out of microsOfDay, and the field setters read the other
 * fields back and rebuild the whole point through setFields. Adding or subtracting a duration goes
 * through seconds as a double, is wrapped around midnight and builds a new Time. Equality compares
 * the raw points, so it also sees the day a point lies on.
 */
#include "vkcplatTime.h"

#include "vkcmath.h"
#include "vkcplat__Calendar.h"
#include "vkcplat__FormatPattern.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cassert>
#include <cmath>

namespace vkc::plat {

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Hours 0 and 12 both give 12, and 13 gives 1.
int clock12(int hour) {
    return hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
}

} // namespace

Time::Time() : point_(std::make_unique<boost::posix_time::ptime>(__Calendar::pointOfMicros(0))) {}

// Delegates to the default constructor so that point_ exists before setFields writes through it.
Time::Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond) : Time() {
    setFields(vkc::math::clampInt(hour, 0, 23), vkc::math::clampInt(minute, 0, 59), vkc::math::clampInt(second, 0, 59),
              vkc::math::clampInt(microsecond, 0, 999999));
}

Time::Time(double secondsSinceMidnight) : Time() {
    setSecondsSinceMidnight(secondsSinceMidnight);
}

Time::Time(const Time& other) : point_(std::make_unique<boost::posix_time::ptime>(*other.point_)) {}

// Defaulted here, where ptime is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Time::~Time() = default;

Time& Time::operator=(const Time& other) {
    if (this != &other) {
        *point_ = *other.point_;
    }
    return *this;
}

bool Time::operator==(const Time& other) const {
    return *point_ == *other.point_;
}

bool Time::operator!=(const Time& other) const {
    return !(*this == other);
}

Time Time::operator-(const Duration& d) const {
    return wrapped(secondsSinceMidnight() - d.seconds());
}

// The difference is signed and not wrapped: 01:00 minus 23:00 passes on -79200 seconds, not 7200.
Duration Time::operator-(const Time& other) const {
    return Duration::fromSeconds(secondsSinceMidnight() - other.secondsSinceMidnight());
}

Time& Time::operator-=(const Duration& d) {
    return *this = *this - d;
}

Time Time::operator+(const Duration& d) const {
    return wrapped(secondsSinceMidnight() + d.seconds());
}

Time& Time::operator+=(const Duration& d) {
    return *this = *this + d;
}

std::string Time::format(const std::string& pattern) const {
    const int h = hour();
    return __FormatPattern::expand(pattern, [&](char c, std::string& out) {
        switch (c) {
        case 'G':
            out += std::to_string(h);
            return true;
        case 'H':
            out += twoDigits(h);
            return true;
        case 'g':
            out += std::to_string(clock12(h));
            return true;
        case 'h':
            out += twoDigits(clock12(h));
            return true;
        case 'a':
            out += h < 12 ? "am" : "pm";
            return true;
        case 'A':
            out += h < 12 ? "AM" : "PM";
            return true;
        case 'i':
            out += twoDigits(minute());
            return true;
        case 's':
            out += twoDigits(second());
            return true;
        case 'u': {
            const std::string digits = std::to_string(microsecond());
            // microsecond() is at most 999999, so there are no more than six digits and the
            // unsigned subtraction cannot wrap; 1500 gives "001500".
            out += std::string(6 - digits.size(), '0') + digits;
            return true;
        }
        default:
            return false;
        }
    });
}

uint16_t Time::hour() const {
    const int64_t rtn = microsOfDay() / (3600 * __Calendar::kMicrosPerSecond);
    assert(rtn >= 0);
    assert(rtn < 24);
    return static_cast<uint16_t>(rtn);
}

// An hour out of range is clamped, not carried: 25 gives 23. Rebuilding from the fields also
// brings a time at the following midnight back to the first day.
void Time::setHour(int16_t hour) {
    setFields(vkc::math::clampInt(hour, 0, 23), minute(), second(), static_cast<int>(microsecond()));
}

uint16_t Time::minute() const {
    const int64_t rtn = microsOfDay() / (60 * __Calendar::kMicrosPerSecond) % 60;
    assert(rtn >= 0);
    assert(rtn < 60);
    return static_cast<uint16_t>(rtn);
}

void Time::setMinute(int16_t minute) {
    setFields(hour(), vkc::math::clampInt(minute, 0, 59), second(), static_cast<int>(microsecond()));
}

uint16_t Time::second() const {
    const int64_t rtn = microsOfDay() / __Calendar::kMicrosPerSecond % 60;
    assert(rtn >= 0);
    assert(rtn < 60);
    return static_cast<uint16_t>(rtn);
}

void Time::setSecond(int16_t second) {
    setFields(hour(), minute(), vkc::math::clampInt(second, 0, 59), static_cast<int>(microsecond()));
}

uint32_t Time::microsecond() const {
    return static_cast<uint32_t>(microsOfDay() % __Calendar::kMicrosPerSecond);
}

void Time::setMicrosecond(int32_t microsecond) {
    setFields(hour(), minute(), second(), vkc::math::clampInt(microsecond, 0, 999999));
}

// Built from the fields, so a time at the following midnight gives 0, not 86400, and its
// difference from 00:00 is zero though the two compare unequal.
double Time::secondsSinceMidnight() const {
    return hour() * 3600.0 + minute() * 60.0 + second() + microsecond() / 1000000.0;
}

void Time::setSecondsSinceMidnight(double seconds) {
    // NaN would survive the clamp and reach the integer conversions; it stands for midnight.
    double v = std::isnan(seconds) ? 0.0 : vkc::math::clamp(seconds, 0.0, kSecondsPerDay);
    // Each step takes out the whole units and leaves the rest: 3661.5 gives h 1, m 1, s 1 and us
    // 500000.
    const int64_t h = vkc::math::truncateToInt(v / 3600.0);
    v -= static_cast<double>(h) * 3600.0;
    const int64_t m = vkc::math::truncateToInt(v / 60.0);
    v -= static_cast<double>(m) * 60.0;
    const int64_t s = vkc::math::truncateToInt(v);
    const int64_t us = vkc::math::roundToInt((v - static_cast<double>(s)) * 1000000.0);
    // Added as they are: 86400 s, or a microsecond part of 1000000, moves on to the next second or midnight.
    *point_ = __Calendar::pointOfMicros(((h * 60 + m) * 60 + s) * __Calendar::kMicrosPerSecond + us);
}

int64_t Time::microsOfDay() const {
    // The whole days are taken off, so 86400000000 leaves 0. Floor division keeps the result from
    // going below 0 for a negative count too, where plain division would not.
    const int64_t micros = __Calendar::microsOf(*point_);
    return micros - __Calendar::floorDiv(micros, __Calendar::kMicrosPerDay) * __Calendar::kMicrosPerDay;
}

// Does no range check of its own; the callers clamp first.
void Time::setFields(int hour, int minute, int second, int microsecond) {
    *point_ = __Calendar::pointOfMicros(((int64_t(hour) * 60 + minute) * 60 + second) * __Calendar::kMicrosPerSecond +
                                        microsecond);
}

Time Time::wrapped(double seconds) const {
    // fmod is exact, so the result lies in [0, 86400) however long the duration.
    double v = std::fmod(seconds, kSecondsPerDay);
    // fmod keeps the sign of its first argument: 00:30 less one hour is -1800, which becomes
    // 84600, or 23:30.
    if (v < 0) {
        v += kSecondsPerDay;
    }
    return Time(v);
}

} // namespace vkc::plat
