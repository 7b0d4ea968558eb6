/*
 * Does arithmetic on time spans by turning both fields into a double number of seconds, computing
 * there, and splitting the result in fromSeconds, which also absorbs NaN and overflow. The
 * compound operators reuse the plain ones. Equality and unary minus work on the stored fields
 * directly.
 */
#include "vkcplatDuration.h"

#include "vkcmath.h"

#include <cmath>
#include <limits>

namespace vkc::plat {

namespace {
// 2^63, the first double above the int64_t range, whose own maximum has no exact double.
constexpr double kTwoPow63 = 9223372036854775808.0;
}

Duration::Duration() : seconds_(0), microseconds_(0) {}

// Stores the fields as given, without carrying microseconds into seconds.
Duration::Duration(int64_t seconds, int32_t microseconds) : seconds_(seconds), microseconds_(microseconds) {}

Duration::Duration(const Duration& other) = default;

Duration::~Duration() = default;

Duration& Duration::operator=(const Duration& other) {
    if (this != &other) {
        seconds_ = other.seconds_;
        microseconds_ = other.microseconds_;
    }
    return *this;
}

// Compares fields, not lengths: 0 s with 1000000 us differs from 1 s with 0 us.
bool Duration::operator==(const Duration& other) const {
    return seconds_ == other.seconds_ && microseconds_ == other.microseconds_;
}

bool Duration::operator!=(const Duration& other) const {
    return !(*this == other);
}

Duration Duration::operator-(const Duration& other) const {
    return fromSeconds(seconds() - other.seconds());
}

Duration Duration::operator-() const {
    // Negating the most negative count of either field would overflow; the nearest representable value stands in,
    // so the result still has the opposite sign.
    const int64_t s = seconds_ == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -seconds_;
    const int32_t us =
        microseconds_ == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -microseconds_;
    return Duration(s, us);
}

Duration& Duration::operator-=(const Duration& other) {
    return *this = *this - other;
}

Duration Duration::operator+(const Duration& other) const {
    return fromSeconds(seconds() + other.seconds());
}

Duration& Duration::operator+=(const Duration& other) {
    return *this = *this + other;
}

Duration Duration::operator*(double factor) const {
    return fromSeconds(seconds() * factor);
}

Duration& Duration::operator*=(double factor) {
    return *this = *this * factor;
}

// A zero divisor gives an infinity, which fromSeconds turns into the extreme of that sign; zero
// divided by zero is NaN and gives a zero duration.
Duration Duration::operator/(double divisor) const {
    return fromSeconds(seconds() / divisor);
}

Duration& Duration::operator/=(double divisor) {
    return *this = *this / divisor;
}

// A year is a fixed 365 days, so leap days are not counted.
double Duration::years() const {
    return days() / 365.0;
}

double Duration::days() const {
    return hours() / 24.0;
}

double Duration::hours() const {
    return minutes() / 60.0;
}

double Duration::minutes() const {
    return seconds() / 60.0;
}

double Duration::seconds() const {
    return microseconds_ / 1000000.0 + static_cast<double>(seconds_);
}

Duration Duration::fromSeconds(double value) {
    // NaN must go first: it fails both range comparisons and would reach the integer conversion.
    if (std::isnan(value)) {
        return Duration();
    }
    if (value >= kTwoPow63) {
        return Duration(std::numeric_limits<int64_t>::max(), 0);
    }
    if (value <= -kTwoPow63) {
        return Duration(std::numeric_limits<int64_t>::min(), 0);
    }
    // The fraction keeps the sign of the value: -1.25 gives -1 s and -250000 us, which seconds()
    // adds back to -1.25.
    const int64_t whole = vkc::math::truncateToInt(value);
    const int64_t micro = vkc::math::roundToInt((value - static_cast<double>(whole)) * 1000000.0);
    return Duration(whole, static_cast<int32_t>(micro));
}

} // namespace vkc::plat
