// Public artboard point: y grows downward, as on the screen (the host's own y grows upward, and the point turns over
// as it crosses). x and y are authoritative; every operation but assignment runs through the owned
// implementation after the public fields of every operand have been copied into theirs.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreTransformMatrix.h"
#include "vkcgeo__InPlace.h"

#include <memory>
#include <vector>

namespace vkc::aip {
class ArtboardPoint;
}

namespace vkc::core {

class ArtboardPoint;

// Internal: a public artboard point around a copy of the given one.
ArtboardPoint wrapArtboardPoint(const vkc::aip::ArtboardPoint& impl);
// Internal: the working copy, refreshed from the public fields.
vkc::aip::ArtboardPoint& pointImpl(const ArtboardPoint& point);

class ArtboardPoint {
public:
    ArtboardPoint();
    ArtboardPoint(double x, double y);
    ArtboardPoint(const ArtboardPoint& other);

    virtual ~ArtboardPoint();
    virtual bool equalsWithin(const ArtboardPoint& other, double tol) const;
    virtual double dot(const ArtboardPoint& other) const;
    virtual ArtboardPoint offset(double dx, double dy) const;
    virtual ArtboardPoint rotate(const ArtboardPoint& origin, const Angle& angle) const;
    virtual ArtboardPoint offsetPolar(double length, const Angle& angle) const;
    virtual ArtboardPoint transform(const TransformMatrix& m) const;
    virtual bool isInsidePolygon(const std::vector<ArtboardPoint>& polygon) const;
    virtual ArtboardPoint& operator=(const ArtboardPoint& other);
    // Exact comparison.
    virtual bool operator==(const ArtboardPoint& other) const;
    virtual bool operator!=(const ArtboardPoint& other) const;
    // Component-wise: both coordinates must satisfy the relation. Not an ordering; never a sort comparator.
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
    virtual Angle angleTo(const ArtboardPoint& other) const;
    virtual double distanceTo(const ArtboardPoint& other) const;

    double x = 0;
    double y = 0;

private:
    explicit ArtboardPoint(const vkc::aip::ArtboardPoint& impl);
    vkc::aip::ArtboardPoint& refreshed() const;
    void takeFromImpl();

    friend ArtboardPoint wrapArtboardPoint(const vkc::aip::ArtboardPoint& impl);
    friend vkc::aip::ArtboardPoint& pointImpl(const ArtboardPoint& point);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::aip::ArtboardPoint, 24, 8> impl_;
};

} // namespace vkc::core
