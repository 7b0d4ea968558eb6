// Public date-time: a handle owning one platform date-time, with ordering and the current UTC time.
#pragma once

#include "vkccoreDate.h"
#include "vkccoreDuration.h"
#include "vkccoreTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::plat {
class DateTime;
}

namespace vkc::core {

class DateTime {
public:
    // Now, in UTC; with addMicroseconds the fraction of the current second is kept too.
    explicit DateTime(bool addMicroseconds);
    DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
             int32_t microsecond);
    explicit DateTime(const vkc::plat::DateTime& value);
    DateTime(const DateTime& other);
    virtual ~DateTime();

    virtual DateTime& operator=(const DateTime& other);
    virtual bool operator==(const DateTime& other) const;
    virtual bool operator!=(const DateTime& other) const;
    virtual bool operator<(const DateTime& other) const;
    virtual bool operator<=(const DateTime& other) const;
    virtual bool operator>(const DateTime& other) const;
    virtual bool operator>=(const DateTime& other) const;
    virtual DateTime operator-(const Duration& d) const;
    virtual Duration operator-(const DateTime& other) const;
    virtual DateTime& operator-=(const Duration& d);
    virtual DateTime operator+(const Duration& d) const;
    virtual DateTime& operator+=(const Duration& d);
    virtual std::string format(const std::string& pattern) const;

    Date date() const;
    Time time() const;

    const vkc::plat::DateTime& platValue() const { return *value_; }

private:
    std::unique_ptr<vkc::plat::DateTime> value_;
};

} // namespace vkc::core
