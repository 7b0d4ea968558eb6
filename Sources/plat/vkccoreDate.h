// Public calendar day: a handle owning one platform date, with ordering and today's UTC date.
#pragma once

#include "vkccoreDuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::plat {
class Date;
}

namespace vkc::core {

class Date {
public:
    // 1970-01-01.
    Date();
    Date(int16_t year, int16_t month, int16_t day);
    // Parsed as the platform date parses text; anything not a date gives 1970-01-01.
    explicit Date(const std::string& text);
    explicit Date(const vkc::plat::Date& value);
    Date(const Date& other);
    virtual ~Date();

    virtual Date& operator=(const Date& other);
    virtual bool operator==(const Date& other) const;
    virtual bool operator!=(const Date& other) const;
    virtual bool operator<(const Date& other) const;
    virtual bool operator<=(const Date& other) const;
    virtual bool operator>(const Date& other) const;
    virtual bool operator>=(const Date& other) const;
    virtual Date operator-(const Duration& d) const;
    virtual Duration operator-(const Date& other) const;
    virtual Date& operator-=(const Duration& d);
    virtual Date operator+(const Duration& d) const;
    virtual Date& operator+=(const Duration& d);
    virtual std::string format(const std::string& pattern) const;
    virtual uint16_t year() const;
    virtual void setYear(int16_t year);
    virtual uint16_t month() const;
    virtual void setMonth(int16_t month);
    virtual uint16_t day() const;
    virtual void setDay(int16_t day);
    virtual uint16_t dayOfWeek() const;
    virtual uint16_t isoWeek() const;
    virtual uint16_t daysInMonth() const;
    virtual uint16_t dayOfYear() const;

    // The UTC date now, whatever the local zone.
    static Date today();

    const vkc::plat::Date& platValue() const { return *value_; }

private:
    std::unique_ptr<vkc::plat::Date> value_;
};

} // namespace vkc::core
