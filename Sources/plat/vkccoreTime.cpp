/*
 * Wraps the platform time of day in a copyable handle. Construction, arithmetic, field access and
 * formatting are passed to the owned platform object, which thereby sets how out-of-range fields
 * and steps past midnight are treated. Ordering is done here on the four fields, while equality
 * compares the platform values directly.
 */
#include "vkccoreTime.h"

#include "vkcplatTime.h"

#include <tuple>

namespace vkc::core {

namespace {
// Lists the fields from most to least significant; operator< depends on that order. The getters
// return copies, so the tuple holds values and no references into the time.
auto fieldsOf(const Time& t) {
    return std::make_tuple(t.hour(), t.minute(), t.second(), t.microsecond());
}
} // namespace

Time::Time() : value_(std::make_unique<vkc::plat::Time>()) {}

Time::Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond)
    : value_(std::make_unique<vkc::plat::Time>(hour, minute, second, microsecond)) {}

Time::Time(double secondsSinceMidnight) : value_(std::make_unique<vkc::plat::Time>(secondsSinceMidnight)) {}

Time::Time(const vkc::plat::Time& value) : value_(std::make_unique<vkc::plat::Time>(value)) {}

// Delegates to the constructor taking a platform value, which allocates a new object; copies share
// nothing.
Time::Time(const Time& other) : Time(*other.value_) {}

Time::~Time() = default;

Time& Time::operator=(const Time& other) {
    if (this != &other) {
        *value_ = *other.value_;
    }
    return *this;
}

bool Time::operator==(const Time& other) const {
    return *value_ == *other.value_;
}

bool Time::operator!=(const Time& other) const {
    return *value_ != *other.value_;
}

// 09:59:59 is before 10:00:00 because the hours already differ; microseconds count only when hour,
// minute and second are equal.
bool Time::operator<(const Time& other) const {
    return fieldsOf(*this) < fieldsOf(other);
}

bool Time::operator<=(const Time& other) const {
    return *this == other || *this < other;
}

bool Time::operator>(const Time& other) const {
    return other < *this;
}

bool Time::operator>=(const Time& other) const {
    return *this == other || *this > other;
}

Time Time::operator-(const Duration& d) const {
    return Time(*value_ - d.platValue());
}

// The sign follows the operand order, with the platform subtraction supplying the length.
Duration Time::operator-(const Time& other) const {
    return Duration(*value_ - *other.value_);
}

// Computes first and then assigns into the owned object, so the handle keeps the same platform
// object and platValue() references stay valid.
Time& Time::operator-=(const Duration& d) {
    *value_ = *value_ - d.platValue();
    return *this;
}

Time Time::operator+(const Duration& d) const {
    return Time(*value_ + d.platValue());
}

Time& Time::operator+=(const Duration& d) {
    *value_ = *value_ + d.platValue();
    return *this;
}

std::string Time::format(const std::string& pattern) const {
    return value_->format(pattern);
}

uint16_t Time::hour() const {
    return value_->hour();
}

void Time::setHour(int16_t hour) {
    value_->setHour(hour);
}

uint16_t Time::minute() const {
    return value_->minute();
}

void Time::setMinute(int16_t minute) {
    value_->setMinute(minute);
}

uint16_t Time::second() const {
    return value_->second();
}

void Time::setSecond(int16_t second) {
    value_->setSecond(second);
}

uint32_t Time::microsecond() const {
    return value_->microsecond();
}

void Time::setMicrosecond(int32_t microsecond) {
    value_->setMicrosecond(microsecond);
}

double Time::secondsSinceMidnight() const {
    return value_->secondsSinceMidnight();
}

void Time::setSecondsSinceMidnight(double seconds) {
    value_->setSecondsSinceMidnight(seconds);
}

} // namespace vkc::core
