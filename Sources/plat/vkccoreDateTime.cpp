/*
 * Reads the system clock as seconds since 1970 and wraps the platform date-time built from it, or
 * from given fields, in a copyable handle. Arithmetic, equality and formatting are the platform's.
 * Ordering is put together here from the core Date and Time that date() and time() split off, so
 * it follows their comparison rules.
 */
#include "vkccoreDateTime.h"

#include "vkcplatDateTime.h"

#include <windows.h>

#include <ctime>

namespace vkc::core {

namespace {

// Seconds since 1970 now. With the fraction, seconds and fraction come from one system-time reading, so they
// cannot straddle a second boundary; the C clock alone stands in when that reading fails.
double secondsNow(bool addMicroseconds) {
    // SYSTEMTIME carries milliseconds, so the fraction moves in steps of 1000 microseconds.
    if (addMicroseconds) {
        SYSTEMTIME st{};
        GetSystemTime(&st);
        FILETIME ft{};
        if (SystemTimeToFileTime(&st, &ft)) {
            // FILETIME counts 100-nanosecond units from 1601 in two 32-bit halves; the subtraction
            // moves the origin to 1970.
            const int64_t units =
                static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) -
                116444736000000000LL;
            // Ten units make a microsecond: 15000000 units give 1500000 microseconds, returned as
            // 1 + 0.5 = 1.5 seconds. Whole seconds and remainder are split as integers before
            // either becomes a double.
            const int64_t micros = units / 10;
            return static_cast<double>(micros / 1000000) + static_cast<double>(micros % 1000000) / 1000000.0;
        }
    }
    // Reached when no fraction is wanted or the conversion failed; the result is in whole seconds
    // either way.
    return static_cast<double>(::time(nullptr));
}

} // namespace

DateTime::DateTime(bool addMicroseconds) : value_(std::make_unique<vkc::plat::DateTime>(secondsNow(addMicroseconds))) {}

DateTime::DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
                   int32_t microsecond)
    : value_(std::make_unique<vkc::plat::DateTime>(year, month, day, hour, minute, second, microsecond)) {}

DateTime::DateTime(const vkc::plat::DateTime& value) : value_(std::make_unique<vkc::plat::DateTime>(value)) {}

DateTime::DateTime(const DateTime& other) : DateTime(*other.value_) {}

DateTime::~DateTime() = default;

DateTime& DateTime::operator=(const DateTime& other) {
    if (this != &other) {
        *value_ = *other.value_;
    }
    return *this;
}

bool DateTime::operator==(const DateTime& other) const {
    return *value_ == *other.value_;
}

bool DateTime::operator!=(const DateTime& other) const {
    return *value_ != *other.value_;
}

// The day decides first and the time counts only on equal days: 23:00 on one day is still before
// 01:00 on the next.
bool DateTime::operator<(const DateTime& other) const {
    const Date mine = date();
    const Date theirs = other.date();
    return mine < theirs || (mine == theirs && time() < other.time());
}

bool DateTime::operator<=(const DateTime& other) const {
    return *this == other || *this < other;
}

bool DateTime::operator>(const DateTime& other) const {
    return other < *this;
}

bool DateTime::operator>=(const DateTime& other) const {
    return *this == other || *this > other;
}

DateTime DateTime::operator-(const Duration& d) const {
    return DateTime(*value_ - d.platValue());
}

Duration DateTime::operator-(const DateTime& other) const {
    return Duration(*value_ - *other.value_);
}

// Assigns into the owned platform object instead of replacing it, so references from platValue()
// stay valid.
DateTime& DateTime::operator-=(const Duration& d) {
    *value_ = *value_ - d.platValue();
    return *this;
}

DateTime DateTime::operator+(const Duration& d) const {
    return DateTime(*value_ + d.platValue());
}

DateTime& DateTime::operator+=(const Duration& d) {
    *value_ = *value_ + d.platValue();
    return *this;
}

std::string DateTime::format(const std::string& pattern) const {
    return value_->format(pattern);
}

Date DateTime::date() const {
    return Date(value_->date());
}

Time DateTime::time() const {
    return Time(value_->time());
}

} // namespace vkc::core
