/*
 * Implements the calendar day as a boost time point that is set to midnight of a day number
 * counted from 1970-01-01. Fields are worked out from that number through __Calendar whenever they
 * are asked for, and setters turn changed fields back into a number. Constructors and arithmetic
 * end in setDayNumber or keep the default day. Numeric years and shifts are held between
 * 1970-01-01 and 9999-12-31 by clamping, so callers get a date and not an error.
 */
#include "vkcplatDate.h"

#include "vkcmath.h"
#include "vkcplatStringUtils.h"
#include "vkcplat__Calendar.h"
#include "vkcplat__FormatPattern.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/tokenizer.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace vkc::plat {

namespace {

// The lower limit matches day number 0, the default date.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 9999;

// Indexed by dayOfWeek, where 0 is Sunday.
const std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// 1..12, or 0 when the text is no English month name, full or of three letters.
int monthFromName(const std::string& text) {
    // Without the locale: under a Turkish one "I" does not lower to "i".
    const std::string wanted = toLowerCase(text);
    for (size_t i = 0; i < kMonthNames.size(); ++i) {
        const std::string full = toLowerCase(kMonthNames[i]);
        // "mar" and "MARCH" both give 3; "marc" matches neither form and ends as 0.
        if (wanted == full || wanted == full.substr(0, 3)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Digits with an optional sign, read the same under every locale.
bool parseNumber(const std::string& piece, int& value) {
    // from_chars takes a minus but no plus, so a leading plus is stepped over. In "+-5" it is
    // kept, which makes the parse fail instead of reading -5.
    const char* begin = piece.data() + (piece.size() > 1 && piece[0] == '+' && piece[1] != '-' ? 1 : 0);
    const char* end = piece.data() + piece.size();
    const auto result = std::from_chars(begin, end, value);
    // The whole piece must be used up: "12a" is refused although 12 was read.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

// Expects year, month and day in that order, the month as digits or an English name. "2024-Mar-5
// 10:30" gives 2024, 3 and 5, and the rest is ignored. dayNumber matters to the caller only when
// the result is true.
bool parseDate(const std::string& text, int64_t& dayNumber) {
    const std::string trimmed = trimWhitespace(text);
    // Runs of separators yield no empty pieces, so reading the first character of the month piece
    // below is valid. A minus is a separator as well and cannot act as a sign here.
    const boost::char_separator<char> separators(",-. /");
    const boost::tokenizer<boost::char_separator<char>> tokens(trimmed, separators);
    std::vector<std::string> pieces;
    for (const std::string& piece : tokens) {
        pieces.push_back(piece);
        if (pieces.size() == 3) {
            break;
        }
    }
    if (pieces.size() < 3) {
        return false;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (!parseNumber(pieces[0], year) || !parseNumber(pieces[2], day)) {
        return false;
    }
    if (pieces[1][0] >= '0' && pieces[1][0] <= '9') {
        if (!parseNumber(pieces[1], month)) {
            return false;
        }
    } else {
        month = monthFromName(pieces[1]);
    }
    // An unknown month name arrives here as month 0; dayNumberOf has the last word on whether the
    // three numbers form a date.
    return __Calendar::dayNumberOf(year, month, day, dayNumber);
}

// Falls back to day 0, 1970-01-01, when dayNumberOf refuses the fields.
int64_t epochDayOf(int year, int month, int day) {
    int64_t dayNumber = 0;
    return __Calendar::dayNumberOf(year, month, day, dayNumber) ? dayNumber : 0;
}

} // namespace

Date::Date() : point_(std::make_unique<boost::posix_time::ptime>(__Calendar::pointOfMicros(0))) {}

// A year before 1970 gives 1970-01-01 and one after 9999 gives 9999-12-31, whatever the month and
// day. Otherwise month and day are clamped separately, so month 15 becomes 12; if dayNumberOf
// still refuses the combination, the default from Date() stays.
Date::Date(int16_t year, int16_t month, int16_t day) : Date() {
    if (year < kMinYear) {
        return;
    }
    if (year > kMaxYear) {
        setDayNumber(epochDayOf(kMaxYear, 12, 31));
        return;
    }
    const int m = vkc::math::clampInt(month, 1, 12);
    const int d = vkc::math::clampInt(day, 1, 31);
    int64_t dayNumber = 0;
    if (__Calendar::dayNumberOf(year, m, d, dayNumber)) {
        setDayNumber(dayNumber);
    }
}

Date::Date(const std::string& text) : Date() {
    int64_t dayNumber = 0;
    if (parseDate(text, dayNumber)) {
        setDayNumber(dayNumber);
    }
}

Date::Date(const Date& other) : point_(std::make_unique<boost::posix_time::ptime>(*other.point_)) {}

Date::~Date() = default;

Date& Date::operator=(const Date& other) {
    if (this != &other) {
        *point_ = *other.point_;
    }
    return *this;
}

bool Date::operator==(const Date& other) const {
    return *point_ == *other.point_;
}

bool Date::operator!=(const Date& other) const {
    return !(*this == other);
}

// Rounds up, so a begun day counts in full: 2024-03-10 minus 36 hours is noon on the 8th, and
// ceil(1.5) = 2 lands on 2024-03-08. Subtracting a negative duration moves forward, hence the
// later flag.
Date Date::operator-(const Duration& d) const {
    return movedBy(-std::ceil(d.days()), d.seconds() < 0);
}

// Both sides are whole days, so the result is a multiple of 86400 seconds, negative when other is
// later.
Duration Date::operator-(const Date& other) const {
    return Duration((dayNumber() - other.dayNumber()) * __Calendar::kSecondsPerDay, 0);
}

Date& Date::operator-=(const Duration& d) {
    return *this = *this - d;
}

// Rounds down to the day reached: 36 hours after 2024-03-10 is 2024-03-11, while adding -36 hours
// gives floor(-1.5) = -2 and 2024-03-08, the same as subtracting 36 hours.
Date Date::operator+(const Duration& d) const {
    return movedBy(std::floor(d.days()), d.seconds() > 0);
}

Date& Date::operator+=(const Duration& d) {
    return *this = *this + d;
}

std::string Date::format(const std::string& pattern) const {
    const __Calendar::DayFields f = __Calendar::fieldsOf(dayNumber());
    const auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // The callback appends the text for one pattern letter and returns true; false tells expand
    // that the letter has no meaning for a date.
    return __FormatPattern::expand(pattern, [&](char c, std::string& out) {
        switch (c) {
        case 'D':
            out += std::string(kDayNames[f.dayOfWeek]).substr(0, 3);
            return true;
        case 'l':
            out += kDayNames[f.dayOfWeek];
            return true;
        case 'N':
            // Numbers the week from Monday as 1, so Sunday's 0 becomes 7.
            out += std::to_string(f.dayOfWeek == 0 ? 7 : f.dayOfWeek);
            return true;
        case 'd':
            out += twoDigits(f.day);
            return true;
        case 'j':
            out += std::to_string(f.day);
            return true;
        case 'z':
            out += std::to_string(f.dayOfYear);
            return true;
        case 'W':
            out += std::to_string(f.isoWeek);
            return true;
        case 'F':
            out += kMonthNames[f.month - 1];
            return true;
        case 'M':
            out += std::string(kMonthNames[f.month - 1]).substr(0, 3);
            return true;
        case 'm':
            out += twoDigits(f.month);
            return true;
        case 'n':
            out += std::to_string(f.month);
            return true;
        case 't':
            out += std::to_string(f.daysInMonth);
            return true;
        case 'Y':
            out += std::to_string(f.year);
            return true;
        case 'y':
            // Cutting two characters gives the short year because years have four digits: 2024
            // becomes "24".
            out += std::to_string(f.year).substr(2);
            return true;
        default:
            return false;
        }
    });
}

uint16_t Date::year() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).year);
}

// Clamps the year and keeps month and day. If dayNumberOf refuses the new combination the date
// stays unchanged, so when several fields are set in turn, each step in between has to be a real
// date too.
void Date::setYear(int16_t year) {
    setFieldsIfValid(vkc::math::clampInt(year, kMinYear, kMaxYear), month(), day());
}

uint16_t Date::month() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).month);
}

void Date::setMonth(int16_t month) {
    setFieldsIfValid(year(), vkc::math::clampInt(month, 1, 12), day());
}

uint16_t Date::day() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).day);
}

void Date::setDay(int16_t day) {
    setFieldsIfValid(year(), month(), vkc::math::clampInt(day, 1, 31));
}

uint16_t Date::dayOfWeek() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).dayOfWeek);
}

uint16_t Date::isoWeek() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).isoWeek);
}

uint16_t Date::daysInMonth() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).daysInMonth);
}

uint16_t Date::dayOfYear() const {
    return static_cast<uint16_t>(__Calendar::fieldsOf(dayNumber()).dayOfYear);
}

// Drops any time of day in the point; floor division would also put a moment before 1970 on its
// own day, not the following one.
int64_t Date::dayNumber() const {
    return __Calendar::floorDiv(__Calendar::microsOf(*point_), __Calendar::kMicrosPerDay);
}

Date Date::fromDayNumber(int64_t dayNumber) {
    Date date;
    if (dayNumber < 0) {
        return date;
    }
    // The limit from lastDay() is tested first, so fieldsOf is not asked about a number past the
    // calendar's end.
    if (dayNumber > __Calendar::lastDay() || __Calendar::fieldsOf(dayNumber).year > kMaxYear) {
        date.setDayNumber(epochDayOf(kMaxYear, 12, 31));
    } else {
        date.setDayNumber(dayNumber);
    }
    return date;
}

// Does no range check itself; callers pass numbers already limited or accepted by dayNumberOf,
// which keeps the product within 64 bits.
void Date::setDayNumber(int64_t dayNumber) {
    *point_ = __Calendar::pointOfMicros(dayNumber * __Calendar::kMicrosPerDay);
}

Date Date::movedBy(double days, bool later) const {
    // Compared as doubles first: a duration of any length must not overflow the day count.
    const double current = static_cast<double>(dayNumber());
    const double target = current + days;
    // Written as a negated range test so that NaN also takes this branch; converting NaN or an
    // oversized double to int64_t would be undefined.
    if (!(target >= static_cast<double>(__Calendar::firstDay()) &&
          target <= static_cast<double>(__Calendar::lastDay()))) {
        // The direction picks the end: the last supported day when moving forward, 1970-01-01 when
        // moving back.
        return later ? fromDayNumber(epochDayOf(kMaxYear, 12, 31)) : Date();
    }
    // Both callers pass whole days, so the cast cuts off no fraction; fromDayNumber then applies
    // the year limits.
    return fromDayNumber(static_cast<int64_t>(target));
}

// Writes all three fields at once or nothing, so a refused combination cannot leave a half-changed
// date.
void Date::setFieldsIfValid(int year, int month, int day) {
    int64_t dayNumber = 0;
    if (__Calendar::dayNumberOf(year, month, day, dayNumber)) {
        setDayNumber(dayNumber);
    }
}

} // namespace vkc::plat
