/*
 * Converts between host points and artboard points by negating y, and does the point arithmetic in
 * double. Dot product, distance, angles, rotation and matrix work are handed to the shared
 * templates in geo::__PointOps, while comparisons and the plain operators are worked out here one
 * coordinate at a time. The compound assignments are built on the matching binary operators, so a
 * change to one of those reaches both forms.
 */
#include "vkcaipArtboardPoint.h"

#include "vkcgeo__PointOps.h"

namespace vkc::aip {

using Ops = geo::__PointOps;

ArtboardPoint::ArtboardPoint() = default;

ArtboardPoint::ArtboardPoint(double x_, double y_) : x(x_), y(y_) {}

// Host (3, 5) becomes (3, -5). A host v of 0 becomes -0.0, which still compares equal to 0.
ArtboardPoint::ArtboardPoint(const HostRealPoint& host) : x(host.h), y(-static_cast<double>(host.v)) {}

ArtboardPoint ArtboardPoint::polar(double length, const geo::Angle& angle) {
    return Ops::polarStep<ArtboardPoint>(length, angle);
}

ArtboardPoint::~ArtboardPoint() = default;

// Repeats the flip of the host constructor; the two must stay in step.
ArtboardPoint& ArtboardPoint::operator=(const HostRealPoint& host) {
    x = host.h;
    y = -static_cast<double>(host.v);
    return *this;
}

// Undoes the flip and narrows to float, so a coordinate with more digits than a float holds is
// rounded.
HostRealPoint& ArtboardPoint::toHostRealPoint(HostRealPoint& out) const {
    out.h = static_cast<float>(x);
    out.v = static_cast<float>(-y);
    return out;
}

bool ArtboardPoint::equalsWithin(const ArtboardPoint& other, double tol) const {
    return Ops::equalsWithin(*this, other, tol);
}

double ArtboardPoint::dot(const ArtboardPoint& other) const {
    return Ops::dot(*this, other);
}

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const {
    return ArtboardPoint(x + dx, y + dy);
}

ArtboardPoint ArtboardPoint::rotate(const ArtboardPoint& origin, const geo::Angle& angle) const {
    return Ops::rotated<geo::TransformMatrix>(*this, origin, angle);
}

// The step from polar already has its y flipped, so a plain addition is enough: length 10 at 90
// degrees lowers y by 10.
ArtboardPoint ArtboardPoint::offsetPolar(double length, const geo::Angle& angle) const {
    return *this + polar(length, angle);
}

ArtboardPoint ArtboardPoint::transform(const geo::TransformMatrix& m) const {
    return Ops::transformed(*this, m);
}

// No tolerance is applied, so results that differ only by rounding are unequal, and a point with a
// NaN coordinate does not even equal itself.
bool ArtboardPoint::operator==(const ArtboardPoint& other) const {
    return x == other.x && y == other.y;
}

bool ArtboardPoint::operator!=(const ArtboardPoint& other) const {
    return !(*this == other);
}

// For (1, 5) and (2, 3) neither < nor > holds, so this cannot serve as a sort order, and a false
// result does not imply >=.
bool ArtboardPoint::operator<(const ArtboardPoint& o) const {
    return x < o.x && y < o.y;
}

// This is wider than "less or equal" built from the other operators: (1, 2) <= (1, 3) holds
// although neither < nor == does.
bool ArtboardPoint::operator<=(const ArtboardPoint& o) const {
    return x <= o.x && y <= o.y;
}

bool ArtboardPoint::operator>(const ArtboardPoint& o) const {
    return x > o.x && y > o.y;
}

bool ArtboardPoint::operator>=(const ArtboardPoint& o) const {
    return x >= o.x && y >= o.y;
}

ArtboardPoint ArtboardPoint::operator+(const ArtboardPoint& o) const {
    return ArtboardPoint(x + o.x, y + o.y);
}

ArtboardPoint ArtboardPoint::operator+(double s) const {
    return ArtboardPoint(x + s, y + s);
}

ArtboardPoint ArtboardPoint::operator-(const ArtboardPoint& o) const {
    return ArtboardPoint(x - o.x, y - o.y);
}

ArtboardPoint ArtboardPoint::operator-(double s) const {
    return ArtboardPoint(x - s, y - s);
}

ArtboardPoint ArtboardPoint::operator*(const ArtboardPoint& o) const {
    return ArtboardPoint(x * o.x, y * o.y);
}

ArtboardPoint ArtboardPoint::operator*(double s) const {
    return ArtboardPoint(x * s, y * s);
}

// Divides each coordinate by its counterpart: (1, 0) / (0, 0) gives an infinite x and a NaN y.
ArtboardPoint ArtboardPoint::operator/(const ArtboardPoint& o) const {
    return ArtboardPoint(x / o.x, y / o.y);
}

ArtboardPoint ArtboardPoint::operator/(double s) const {
    return ArtboardPoint(x / s, y / s);
}

// The sum comes from the virtual binary operator, so overriding that in a derived class changes
// this result too. The other compound operators follow the same pattern.
ArtboardPoint& ArtboardPoint::operator+=(const ArtboardPoint& o) {
    const ArtboardPoint r = *this + o;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator+=(double s) {
    const ArtboardPoint r = *this + s;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator-=(const ArtboardPoint& o) {
    const ArtboardPoint r = *this - o;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator-=(double s) {
    const ArtboardPoint r = *this - s;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator*=(const ArtboardPoint& o) {
    const ArtboardPoint r = *this * o;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator*=(double s) {
    const ArtboardPoint r = *this * s;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator/=(const ArtboardPoint& o) {
    const ArtboardPoint r = *this / o;
    x = r.x;
    y = r.y;
    return *this;
}

ArtboardPoint& ArtboardPoint::operator/=(double s) {
    const ArtboardPoint r = *this / s;
    x = r.x;
    y = r.y;
    return *this;
}

geo::Angle ArtboardPoint::angleTo(const ArtboardPoint& o) const {
    return Ops::angleTo<geo::Angle>(*this, o);
}

double ArtboardPoint::distanceTo(const ArtboardPoint& o) const {
    return Ops::distance(*this, o);
}

} // namespace vkc::aip
