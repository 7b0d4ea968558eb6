/*
 * Wraps the platform date in a value type that can be copied, compared and shifted without
 * exposing the platform class. Parsing, arithmetic, field access and formatting go to the owned
 * platform object, and new dates or durations come back in handles of their own. Equality is the
 * platform's too, while ordering is built here from year, month and day. Range and validity rules
 * are therefore those of vkc::plat::Date.
 */
#include "vkccoreDate.h"

#include "vkccoreDateTime.h"
#include "vkcplatDate.h"

#include <tuple>

namespace vkc::core {

Date::Date() : value_(std::make_unique<vkc::plat::Date>()) {}

Date::Date(int16_t year, int16_t month, int16_t day) : value_(std::make_unique<vkc::plat::Date>(year, month, day)) {}

Date::Date(const std::string& text) : value_(std::make_unique<vkc::plat::Date>(text)) {}

Date::Date(const vkc::plat::Date& value) : value_(std::make_unique<vkc::plat::Date>(value)) {}

// Builds a second platform object, so a setter called on one copy leaves the other as it was.
Date::Date(const Date& other) : Date(*other.value_) {}

Date::~Date() = default;

Date& Date::operator=(const Date& other) {
    if (this != &other) {
        *value_ = *other.value_;
    }
    return *this;
}

bool Date::operator==(const Date& other) const {
    return *value_ == *other.value_;
}

bool Date::operator!=(const Date& other) const {
    return *value_ != *other.value_;
}

// Tuples compare from the left, so 2024-01-31 sorts before 2024-02-01: the month decides and the
// day is not looked at.
bool Date::operator<(const Date& other) const {
    return std::make_tuple(year(), month(), day()) < std::make_tuple(other.year(), other.month(), other.day());
}

bool Date::operator<=(const Date& other) const {
    return *this == other || *this < other;
}

bool Date::operator>(const Date& other) const {
    return other < *this;
}

bool Date::operator>=(const Date& other) const {
    return *this == other || *this > other;
}

Date Date::operator-(const Duration& d) const {
    return Date(*value_ - d.platValue());
}

Duration Date::operator-(const Date& other) const {
    return Duration(*value_ - *other.value_);
}

// The result is assigned into the object already owned, so a reference taken through platValue()
// stays valid and shows the new date.
Date& Date::operator-=(const Duration& d) {
    *value_ = *value_ - d.platValue();
    return *this;
}

Date Date::operator+(const Duration& d) const {
    return Date(*value_ + d.platValue());
}

Date& Date::operator+=(const Duration& d) {
    *value_ = *value_ + d.platValue();
    return *this;
}

std::string Date::format(const std::string& pattern) const {
    return value_->format(pattern);
}

uint16_t Date::year() const {
    return value_->year();
}

void Date::setYear(int16_t year) {
    value_->setYear(year);
}

uint16_t Date::month() const {
    return value_->month();
}

void Date::setMonth(int16_t month) {
    value_->setMonth(month);
}

uint16_t Date::day() const {
    return value_->day();
}

void Date::setDay(int16_t day) {
    value_->setDay(day);
}

uint16_t Date::dayOfWeek() const {
    return value_->dayOfWeek();
}

uint16_t Date::isoWeek() const {
    return value_->isoWeek();
}

uint16_t Date::daysInMonth() const {
    return value_->daysInMonth();
}

uint16_t Date::dayOfYear() const {
    return value_->dayOfYear();
}

// Whole seconds are enough, as the time of day is dropped.
Date Date::today() {
    return DateTime(false).date();
}

} // namespace vkc::core
