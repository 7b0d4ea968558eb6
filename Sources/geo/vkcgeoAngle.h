// Plane angle in radians, stored exactly as set; the geometry tier's angle value.
#pragma once

#include <cstdint>

namespace vkc::geo {

class Angle {
public:
    // Codes outside these four are taken as radians both ways.
    enum Unit : int32_t { Radians = 1, Degrees = 2, Gradians = 3, Turns = 4 };

    Angle();
    Angle(double value, Unit unit);
    Angle(const Angle& other) = default;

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
    // Products and quotients of angles are formed in turns of the normalised values.
    virtual Angle operator*(const Angle& other) const;
    virtual Angle operator/(const Angle& other) const;
    virtual Angle& operator=(const Angle& other);
    virtual Angle& operator+=(const Angle& other);
    virtual Angle& operator-=(const Angle& other);
    virtual Angle& operator*=(const Angle& other);
    virtual Angle& operator/=(const Angle& other);
    virtual double radians() const;
    virtual double degrees() const;
    virtual double gradians() const;
    virtual double turns() const;
    virtual double valueIn(Unit unit) const;
    virtual void setValue(double value, Unit unit);

    // Into [0, 2pi]; NaN and infinities give NaN.
    Angle normalized() const;
    // Into [-pi, pi]; NaN and infinities give NaN.
    Angle normalizedSigned() const;
    // Folds the normalised value into [lo, hi] by steps of the span; a zero span gives lo.
    Angle wrappedToRange(double lo, double hi) const;
    Angle wrappedToQuadrants12() const;
    Angle wrappedToQuadrants23() const;
    Angle wrappedToQuadrants34() const;
    Angle wrappedToQuadrants41() const;
    Angle snappedTo45() const;
    Angle bisector(const Angle& other) const;
    Angle difference(const Angle& other) const;
    bool isInQuadrant1() const;
    bool isInQuadrant2() const;
    bool isInQuadrant3() const;
    bool isInQuadrant4() const;
    // 1 to 4, and 0 only for NaN.
    int quadrant() const;
    double sin(double eps) const;
    double cos(double eps) const;
    double tan(double eps) const;

    static Angle pi();
    static Angle twoPi();
    static Angle zero();

    static double toRadians(double value, Unit unit);
    static double fromRadians(double radians, Unit unit);

private:
    double radians_ = 0;
};

} // namespace vkc::geo
