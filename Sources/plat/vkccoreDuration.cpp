/*
 * Wraps the platform duration in a copyable handle and adds two constructions of its own: a
 * saturating one from whole days and the current offset of the local zone. Arithmetic, equality
 * and unit conversion are left to the platform object. The four ordering operators compare the
 * length in seconds, read as a double. Date, Time and DateTime pass durations down through
 * platValue() and wrap the platform's differences in this type.
 */
#include "vkccoreDuration.h"

#include "vkcplatDuration.h"

#include <windows.h>

#include <ctime>
#include <limits>

namespace vkc::core {

Duration::Duration() : value_(std::make_unique<vkc::plat::Duration>()) {}

Duration::Duration(int64_t seconds, int32_t microseconds)
    : value_(std::make_unique<vkc::plat::Duration>(seconds, microseconds)) {}

Duration::Duration(const vkc::plat::Duration& value) : value_(std::make_unique<vkc::plat::Duration>(value)) {}

Duration::Duration(const Duration& other) : Duration(*other.value_) {}

Duration::~Duration() = default;

// Copies the value into the platform object already owned; both sides keep separate objects.
Duration& Duration::operator=(const Duration& other) {
    if (this != &other) {
        *value_ = *other.value_;
    }
    return *this;
}

bool Duration::operator==(const Duration& other) const {
    return *value_ == *other.value_;
}

bool Duration::operator!=(const Duration& other) const {
    return *value_ != *other.value_;
}

// A negative duration sorts before a zero one, since the signed length is compared, not its size.
bool Duration::operator<(const Duration& other) const {
    return seconds() < other.seconds();
}

bool Duration::operator<=(const Duration& other) const {
    return seconds() <= other.seconds();
}

bool Duration::operator>(const Duration& other) const {
    return other.seconds() < seconds();
}

bool Duration::operator>=(const Duration& other) const {
    return seconds() >= other.seconds();
}

Duration Duration::operator-(const Duration& other) const {
    return Duration(*value_ - *other.value_);
}

Duration Duration::operator-() const {
    return Duration(-*value_);
}

Duration& Duration::operator-=(const Duration& other) {
    *value_ = *value_ - *other.value_;
    return *this;
}

Duration Duration::operator+(const Duration& other) const {
    return Duration(*value_ + *other.value_);
}

Duration& Duration::operator+=(const Duration& other) {
    *value_ = *value_ + *other.value_;
    return *this;
}

Duration Duration::operator*(double factor) const {
    return Duration(*value_ * factor);
}

Duration& Duration::operator*=(double factor) {
    *value_ = *value_ * factor;
    return *this;
}

Duration Duration::operator/(double divisor) const {
    return Duration(*value_ / divisor);
}

Duration& Duration::operator/=(double divisor) {
    *value_ = *value_ / divisor;
    return *this;
}

double Duration::years() const {
    return value_->years();
}

double Duration::days() const {
    return value_->days();
}

double Duration::hours() const {
    return value_->hours();
}

double Duration::minutes() const {
    return value_->minutes();
}

double Duration::seconds() const {
    return value_->seconds();
}

Duration Duration::fromDays(int64_t days) {
    constexpr int64_t kSecondsPerDay = 86400;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // Tested by division before multiplying, because signed overflow is undefined. The largest
    // count that still fits is 106751991167300 days; one more returns the maximum.
    if (days > kMax / kSecondsPerDay) {
        return Duration(kMax, 0);
    }
    // Integer division truncates toward zero, so the lower limit is -106751991167300 days and the
    // product below cannot overflow on either side.
    if (days < kMin / kSecondsPerDay) {
        return Duration(kMin, 0);
    }
    return Duration(days * kSecondsPerDay, 0);
}

Duration Duration::localTimeZoneOffset() {
    const time_t now = ::time(nullptr);
    tm local{};
    // Without a broken-down local time the offset is reported as zero, the same as for UTC.
    if (!localtime_r(&now, &local)) {
        return Duration();
    }
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    // The biases are minutes to add to local time to get UTC. The daylight part applies only when
    // tm_isdst is positive; zero or an unknown (negative) state counts as standard time.
    const LONG bias = zone.Bias + (local.tm_isdst > 0 ? zone.DaylightBias : zone.StandardBias);
    // The sign turns because the result is local minus UTC. With Bias -60 and DaylightBias -60 in
    // summer, bias is -120 and the offset +7200 seconds.
    return Duration(-static_cast<int64_t>(bias) * 60, 0);
}

} // namespace vkc::core
