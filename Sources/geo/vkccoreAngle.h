// Public angle value. It owns one geometry-tier angle and forwards every operation to it.
#pragma once

#include "vkcgeo__InPlace.h"

#include <cstdint>
#include <memory>

namespace vkc::geo {
class Angle;
}

namespace vkc::core {

class Angle;

// Internal: a public angle around a copy of the given value.
Angle wrapAngle(const vkc::geo::Angle& impl);
// Internal: the value behind a public angle, still owned by it.
vkc::geo::Angle* directImpl(const Angle& angle);

class Angle {
public:
    // Any other code passes through unchanged and acts as radians.
    enum Unit : int32_t { Radians = 1, Degrees = 2, Gradians = 3, Turns = 4 };

    Angle();
    Angle(double value, Unit unit);
    Angle(const Angle& other);

    virtual ~Angle();
    virtual bool equalsWithin(const Angle& other, const Angle& tolerance) const;
    virtual bool operator==(const Angle& other) const;
    virtual bool operator!=(const Angle& other) const;
    virtual bool operator<(const Angle& other) const;
    virtual bool operator<=(const Angle& other) const;
    virtual bool operator>(const Angle& other) const;
    virtual bool operator>=(const Angle& other) const;
    virtual Angle operator-(const Angle& other) const;
    virtual Angle operator-() const;
    virtual Angle operator+(const Angle& other) const;
    virtual Angle operator*(double factor) const;
    virtual Angle operator*(const Angle& other) const;
    virtual Angle operator/(double divisor) const;
    virtual Angle operator/(const Angle& other) const;
    virtual Angle& operator=(const Angle& other);
    virtual Angle& operator+=(const Angle& other);
    virtual Angle& operator-=(const Angle& other);
    virtual Angle& operator*=(double factor);
    virtual Angle& operator*=(const Angle& other);
    virtual Angle& operator/=(double divisor);
    virtual Angle& operator/=(const Angle& other);
    virtual double radians() const;
    virtual double degrees() const;
    virtual double gradians() const;
    virtual double turns() const;
    virtual double valueIn(Unit unit) const;
    virtual void setValue(double value, Unit unit);
    virtual Angle normalized() const;
    virtual Angle normalizedSigned() const;
    virtual Angle snappedTo45() const;
    virtual Angle wrappedToQuadrants12() const;
    virtual Angle wrappedToQuadrants23() const;
    virtual Angle wrappedToQuadrants34() const;
    virtual Angle wrappedToQuadrants41() const;
    virtual Angle bisector(const Angle& other) const;
    virtual Angle difference(const Angle& other) const;
    virtual bool isInQuadrant1() const;
    virtual bool isInQuadrant2() const;
    virtual bool isInQuadrant3() const;
    virtual bool isInQuadrant4() const;
    virtual int quadrant() const;
    virtual double sin(double eps) const;
    virtual double cos(double eps) const;
    virtual double tan(double eps) const;

    static Angle zero();

private:
    explicit Angle(const vkc::geo::Angle& impl);

    friend Angle wrapAngle(const vkc::geo::Angle& impl);
    friend vkc::geo::Angle* directImpl(const Angle& angle);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::geo::Angle, 16, 8> impl_;
};

} // namespace vkc::core
