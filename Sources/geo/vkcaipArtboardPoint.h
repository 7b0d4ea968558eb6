// A document position in artboard coordinates: the host's document coordinates with y negated, so y grows
// downward. Compares exactly, unlike the other points.
#pragma once

#include "HostGeometry.h"
#include "vkcgeoAngle.h"
#include "vkcgeoTransformMatrix.h"

namespace vkc::aip {

class ArtboardPoint {
public:
    ArtboardPoint();
    ArtboardPoint(double x, double y);
    explicit ArtboardPoint(const HostRealPoint& host);
    ArtboardPoint(const ArtboardPoint& other) = default;
    ArtboardPoint& operator=(const ArtboardPoint& other) = default;

    // (length cos, -(length sin)): a positive angle points up on the screen.
    static ArtboardPoint polar(double length, const vkc::geo::Angle& angle);

    virtual ~ArtboardPoint();
    virtual ArtboardPoint& operator=(const HostRealPoint& host);
    virtual HostRealPoint& toHostRealPoint(HostRealPoint& out) const;
    virtual bool equalsWithin(const ArtboardPoint& other, double tol) const;
    virtual double dot(const ArtboardPoint& other) const;
    virtual ArtboardPoint offset(double dx, double dy) const;
    // Counter-clockwise as displayed, which is counter-clockwise in the host's own coordinates too.
    virtual ArtboardPoint rotate(const ArtboardPoint& origin, const vkc::geo::Angle& angle) const;
    virtual ArtboardPoint offsetPolar(double length, const vkc::geo::Angle& angle) const;
    // The matrix's stored values as they stand, with no flip of y.
    virtual ArtboardPoint transform(const vkc::geo::TransformMatrix& m) const;
    virtual bool operator==(const ArtboardPoint& other) const;
    virtual bool operator!=(const ArtboardPoint& other) const;
    // Component-wise: both coordinates must satisfy the relation. Not an ordering.
    virtual bool operator<(const ArtboardPoint& other) const;
    virtual bool operator<=(const ArtboardPoint& other) const;
    virtual bool operator>(const ArtboardPoint& other) const;
    virtual bool operator>=(const ArtboardPoint& other) const;
    virtual ArtboardPoint operator+(const ArtboardPoint& other) const;
    virtual ArtboardPoint operator+(double s) const;
    virtual ArtboardPoint operator-(const ArtboardPoint& other) const;
    virtual ArtboardPoint operator-(double s) const;
    virtual ArtboardPoint operator*(const ArtboardPoint& other) const;
    virtual ArtboardPoint operator*(double s) const;
    // No check for zero: infinities and NaN stand.
    virtual ArtboardPoint operator/(const ArtboardPoint& other) const;
    virtual ArtboardPoint operator/(double s) const;
    virtual ArtboardPoint& operator+=(const ArtboardPoint& other);
    virtual ArtboardPoint& operator+=(double s);
    virtual ArtboardPoint& operator-=(const ArtboardPoint& other);
    virtual ArtboardPoint& operator-=(double s);
    virtual ArtboardPoint& operator*=(const ArtboardPoint& other);
    virtual ArtboardPoint& operator*=(double s);
    virtual ArtboardPoint& operator/=(const ArtboardPoint& other);
    virtual ArtboardPoint& operator/=(double s);
    virtual vkc::geo::Angle angleTo(const ArtboardPoint& other) const;
    virtual double distanceTo(const ArtboardPoint& other) const;

    double x = 0;
    double y = 0;
};

} // namespace vkc::aip
