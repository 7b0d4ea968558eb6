/*
 * Implements the public artboard point on top of an aip::ArtboardPoint held in impl_. Callers may
 * write x and y directly, so operations other than assignment first push these fields into impl_
 * through refreshed(), compute there and wrap the result. Compound operators then pull the changed
 * coordinates back with takeFromImpl(). Since refreshing writes to mutable state, even const calls
 * modify the object, and threads that share a point need their own locking.
 */
#include "vkccoreArtboardPoint.h"

#include "vkcaipArtboardPoint.h"
#include "vkcaipTransformMatrix.h"
#include "vkcgeoPoint.h"

namespace vkc::core {

ArtboardPoint wrapArtboardPoint(const aip::ArtboardPoint& impl) {
    return ArtboardPoint(impl);
}

// The reference leads into the point's own storage. Writes through it do not reach x and y and are
// lost at the next refresh.
aip::ArtboardPoint& pointImpl(const ArtboardPoint& point) {
    return point.refreshed();
}

// x and y start at 0 through their member initialisers. impl_ needs no matching here, because
// refreshed() overwrites its coordinates before use.
ArtboardPoint::ArtboardPoint() {}

ArtboardPoint::ArtboardPoint(double x_, double y_) : impl_(std::in_place, x_, y_) {
    takeFromImpl();
}

// Reads the public fields of other rather than its impl_, which lags behind if a caller has set x
// or y since the last operation.
ArtboardPoint::ArtboardPoint(const ArtboardPoint& other) : impl_(std::in_place, other.x, other.y) {
    takeFromImpl();
}

ArtboardPoint::ArtboardPoint(const aip::ArtboardPoint& impl) : impl_(std::in_place, impl) {
    takeFromImpl();
}

ArtboardPoint::~ArtboardPoint() = default;

// After p.x = 5, impl_->x keeps the old value until this copy runs, so go through here before
// reading impl_. The returned reference is to the one working copy, which the next call
// overwrites.
aip::ArtboardPoint& ArtboardPoint::refreshed() const {
    impl_->x = x;
    impl_->y = y;
    return *impl_;
}

// The reverse copy, needed after impl_ was changed in place. Without it the next refreshed() would
// replace the result with the old x and y.
void ArtboardPoint::takeFromImpl() {
    x = impl_->x;
    y = impl_->y;
}

bool ArtboardPoint::equalsWithin(const ArtboardPoint& other, double tol) const {
    // If other is this same point, both calls return the same working copy with the same values,
    // so comparing a point with itself works.
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed().equalsWithin(o, tol);
}

double ArtboardPoint::dot(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed().dot(o);
}

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const {
    return ArtboardPoint(refreshed().offset(dx, dy));
}

ArtboardPoint ArtboardPoint::rotate(const ArtboardPoint& origin, const Angle& angle) const {
    const aip::ArtboardPoint& o = origin.refreshed();
    // directImpl needs no refresh step, because an Angle keeps its value only in its
    // implementation.
    return ArtboardPoint(refreshed().rotate(o, *directImpl(angle)));
}

ArtboardPoint ArtboardPoint::offsetPolar(double length, const Angle& angle) const {
    return ArtboardPoint(refreshed().offsetPolar(length, *directImpl(angle)));
}

ArtboardPoint ArtboardPoint::transform(const TransformMatrix& m) const {
    return ArtboardPoint(refreshed().transform(transformMatrixImpl(m)));
}

bool ArtboardPoint::isInsidePolygon(const std::vector<ArtboardPoint>& polygon) const {
    // An empty polygon contains no point. Returning here also keeps the data() pointer of an empty
    // vector, which may be null, from being passed on.
    if (polygon.empty()) {
        return false;
    }
    // The geo routine takes a contiguous array of geo::Point, so the current coordinates of each
    // vertex are copied in order: three corners become an array of three. The vector must live
    // until the call returns, as only a pointer and a count are passed.
    std::vector<geo::Point> vertices;
    vertices.reserve(polygon.size());
    for (const ArtboardPoint& p : polygon) {
        const aip::ArtboardPoint& v = p.refreshed();
        vertices.emplace_back(v.x, v.y);
    }
    const aip::ArtboardPoint& self = refreshed();
    return geo::Point(self.x, self.y).isInsidePolygon(vertices.data(), static_cast<unsigned>(vertices.size()));
}

// Copies the public fields only; impl_ catches up at the next refreshed().
ArtboardPoint& ArtboardPoint::operator=(const ArtboardPoint& other) {
    if (this != &other) {
        x = other.x;
        y = other.y;
    }
    return *this;
}

bool ArtboardPoint::operator==(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed() == o;
}

bool ArtboardPoint::operator!=(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed() != o;
}

// Under the component-wise rule (1, 5) is neither less nor greater than (2, 3), so a false result
// here does not imply >=.
bool ArtboardPoint::operator<(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed() < o;
}

bool ArtboardPoint::operator<=(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed() <= o;
}

bool ArtboardPoint::operator>(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed() > o;
}

bool ArtboardPoint::operator>=(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed() >= o;
}

ArtboardPoint ArtboardPoint::operator+(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return ArtboardPoint(refreshed() + o);
}

ArtboardPoint ArtboardPoint::operator+(double s) const {
    return ArtboardPoint(refreshed() + s);
}

ArtboardPoint ArtboardPoint::operator-(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return ArtboardPoint(refreshed() - o);
}

ArtboardPoint ArtboardPoint::operator-(double s) const {
    return ArtboardPoint(refreshed() - s);
}

ArtboardPoint ArtboardPoint::operator*(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return ArtboardPoint(refreshed() * o);
}

ArtboardPoint ArtboardPoint::operator*(double s) const {
    return ArtboardPoint(refreshed() * s);
}

ArtboardPoint ArtboardPoint::operator/(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return ArtboardPoint(refreshed() / o);
}

ArtboardPoint ArtboardPoint::operator/(double s) const {
    return ArtboardPoint(refreshed() / s);
}

ArtboardPoint& ArtboardPoint::operator+=(const ArtboardPoint& other) {
    // When other is this same point, o and the target below are one object, so the aip operator
    // reads and writes the same coordinates.
    const aip::ArtboardPoint& o = other.refreshed();
    refreshed() += o;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator+=(double s) {
    refreshed() += s;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator-=(const ArtboardPoint& other) {
    const aip::ArtboardPoint& o = other.refreshed();
    refreshed() -= o;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator-=(double s) {
    refreshed() -= s;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator*=(const ArtboardPoint& other) {
    const aip::ArtboardPoint& o = other.refreshed();
    refreshed() *= o;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator*=(double s) {
    refreshed() *= s;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator/=(const ArtboardPoint& other) {
    const aip::ArtboardPoint& o = other.refreshed();
    refreshed() /= o;
    takeFromImpl();
    return *this;
}

ArtboardPoint& ArtboardPoint::operator/=(double s) {
    refreshed() /= s;
    takeFromImpl();
    return *this;
}

// The result goes through wrapAngle because the Angle constructor that takes a geo angle is
// private.
Angle ArtboardPoint::angleTo(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return wrapAngle(refreshed().angleTo(o));
}

double ArtboardPoint::distanceTo(const ArtboardPoint& other) const {
    const aip::ArtboardPoint& o = other.refreshed();
    return refreshed().distanceTo(o);
}

} // namespace vkc::core
