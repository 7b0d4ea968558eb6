// Public duration: a handle owning one platform duration, with ordering and whole-day construction.
#pragma once

#include <cstdint>
#include <memory>

namespace vkc::plat {
class Duration;
}

namespace vkc::core {

class Date;
class Time;
class DateTime;

class Duration {
public:
    Duration();
    Duration(int64_t seconds, int32_t microseconds);
    explicit Duration(const vkc::plat::Duration& value);
    Duration(const Duration& other);
    virtual ~Duration();

    virtual Duration& operator=(const Duration& other);
    virtual bool operator==(const Duration& other) const;
    virtual bool operator!=(const Duration& other) const;
    virtual bool operator<(const Duration& other) const;
    virtual bool operator<=(const Duration& other) const;
    virtual bool operator>(const Duration& other) const;
    virtual bool operator>=(const Duration& other) const;
    virtual Duration operator-(const Duration& other) const;
    virtual Duration operator-() const;
    virtual Duration& operator-=(const Duration& other);
    virtual Duration operator+(const Duration& other) const;
    virtual Duration& operator+=(const Duration& other);
    virtual Duration operator*(double factor) const;
    virtual Duration& operator*=(double factor);
    virtual Duration operator/(double divisor) const;
    virtual Duration& operator/=(double divisor);
    virtual double years() const;
    virtual double days() const;
    virtual double hours() const;
    virtual double minutes() const;
    virtual double seconds() const;

    // days x 86400 seconds exactly; beyond the 64-bit seconds field it saturates.
    static Duration fromDays(int64_t days);
    // Local time minus UTC now, positive east of Greenwich.
    static Duration localTimeZoneOffset();

    const vkc::plat::Duration& platValue() const { return *value_; }

private:
    std::unique_ptr<vkc::plat::Duration> value_;
};

} // namespace vkc::core
