// A signed span of time kept as whole seconds plus microseconds; all arithmetic goes through a double number
// of seconds.
#pragma once

#include <cstdint>

namespace vkc::plat {

class Duration {
public:
    Duration();
    Duration(int64_t seconds, int32_t microseconds);
    Duration(const Duration& other);
    virtual ~Duration();

    virtual Duration& operator=(const Duration& other);
    virtual bool operator==(const Duration& other) const;
    virtual bool operator!=(const Duration& other) const;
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

    // Whole seconds toward zero, the rest as rounded microseconds of the same sign. Never fails: NaN gives zero,
    // values beyond the 64-bit seconds field give its extreme.
    static Duration fromSeconds(double value);

    int64_t secondsField() const { return seconds_; }
    int32_t microsecondsField() const { return microseconds_; }

private:
    int64_t seconds_;
    int32_t microseconds_;
};

} // namespace vkc::plat
