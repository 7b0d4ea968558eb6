#include "vkcaipArtboardPoint.h"

#include "vkcmath.h"

#include <cmath>

namespace vkc::aip {

namespace {

constexpr double kTrigEps = 1e-10;

} // namespace

ArtboardPoint::ArtboardPoint() = default;

ArtboardPoint::ArtboardPoint(double x_, double y_) : x(x_), y(y_) {}

ArtboardPoint::ArtboardPoint(const HostRealPoint& host) : x(host.h), y(-static_cast<double>(host.v)) {}

ArtboardPoint ArtboardPoint::polar(double length, const geo::Angle& angle) {
    return ArtboardPoint(length * angle.cos(kTrigEps), -(length * angle.sin(kTrigEps)));
}

ArtboardPoint::~ArtboardPoint() = default;

ArtboardPoint& ArtboardPoint::operator=(const HostRealPoint& host) {
    x = host.h;
    y = -static_cast<double>(host.v);
    return *this;
}

HostRealPoint& ArtboardPoint::toHostRealPoint(HostRealPoint& out) const {
    out.h = static_cast<float>(x);
    out.v = static_cast<float>(-y);
    return out;
}

bool ArtboardPoint::equalsWithin(const ArtboardPoint& other, double tol) const {
    return math::approxEqual(x, other.x, tol) && math::approxEqual(y, other.y, tol);
}

double ArtboardPoint::dot(const ArtboardPoint& other) const {
    return x * other.x + y * other.y;
}

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const {
    return ArtboardPoint(x + dx, y + dy);
}

ArtboardPoint ArtboardPoint::rotate(const ArtboardPoint& origin, const geo::Angle& angle) const {
    // The matrix turns y-down points clockwise as displayed, hence the negated angle.
    geo::TransformMatrix m;
    m.setTranslation(-origin.x, origin.y);
    m.concatRotation(-angle);
    m.concatTranslation(origin.x, -origin.y);
    return transform(m);
}

ArtboardPoint ArtboardPoint::offsetPolar(double length, const geo::Angle& angle) const {
    return *this + polar(length, angle);
}

ArtboardPoint ArtboardPoint::transform(const geo::TransformMatrix& m) const {
    return ArtboardPoint(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
}

bool ArtboardPoint::operator==(const ArtboardPoint& other) const {
    return x == other.x && y == other.y;
}

bool ArtboardPoint::operator!=(const ArtboardPoint& other) const {
    return !(*this == other);
}

bool ArtboardPoint::operator<(const ArtboardPoint& o) const {
    return x < o.x && y < o.y;
}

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

ArtboardPoint ArtboardPoint::operator/(const ArtboardPoint& o) const {
    return ArtboardPoint(x / o.x, y / o.y);
}

ArtboardPoint ArtboardPoint::operator/(double s) const {
    return ArtboardPoint(x / s, y / s);
}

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
    return geo::Angle(-std::atan2(o.y - y, o.x - x), geo::Angle::Radians);
}

double ArtboardPoint::distanceTo(const ArtboardPoint& o) const {
    const double dx = o.x - x;
    const double dy = o.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace vkc::aip
