/*
 * Does planar point arithmetic on public coordinates backed by an owned working copy. Operations
 * that use the implementation first push x and y into the copy through refreshed(), then return a
 * new point or pull the result back with takeFromImpl(); the others hand the public points to
 * shared templates. Constructors with arguments run the other way, building the copy first and
 * reading the fields from it. Refreshing writes to mutable storage, so concurrent const calls on
 * one point need outside locking.
 */
#include "vkccorePoint.h"

#include "vkcaipPoint.h"
#include "vkcgeoTransformMatrix.h"
#include "vkcgeo__PointOps.h"
#include "vkcmath.h"

namespace vkc::core {

Point wrapPoint(const aip::Point& impl) {
    return Point(impl);
}

aip::Point& pointImpl(const Point& point) {
    return point.refreshed();
}

Point::Point() {}

Point::Point(double x_, double y_) : impl_(std::in_place, x_, y_) {
    takeFromImpl();
}

Point::Point(const Point& other) : impl_(std::in_place, other.x, other.y) {
    takeFromImpl();
}

Point::Point(const aip::Point& impl) : impl_(std::in_place, impl) {
    takeFromImpl();
}

Point::~Point() = default;

// The reference points into this object and dies with it; a later refresh overwrites whatever was
// written through it.
aip::Point& Point::refreshed() const {
    impl_->x = x;
    impl_->y = y;
    return *impl_;
}

void Point::takeFromImpl() {
    x = impl_->x;
    y = impl_->y;
}

// Leaves the working copy out of date, which works because refreshed() rewrites it before it is
// read.
Point& Point::operator=(const Point& other) {
    if (this != &other) {
        x = other.x;
        y = other.y;
    }
    return *this;
}

bool Point::operator==(const Point& other) const {
    return !math::detail::differsRelative(x, other.x) && !math::detail::differsRelative(y, other.y);
}

bool Point::operator!=(const Point& other) const {
    return !(*this == other);
}

Point Point::operator+(const Point& other) const {
    const aip::Point& o = other.refreshed();
    return Point(aip::Point(refreshed() + o));
}

Point& Point::operator+=(const Point& other) {
    const aip::Point& o = other.refreshed();
    refreshed() += o;
    // Without this the sum would stay in the working copy, and the next refresh would replace it
    // with the old x and y.
    takeFromImpl();
    return *this;
}

Point Point::operator-(const Point& other) const {
    const aip::Point& o = other.refreshed();
    return Point(aip::Point(refreshed() - o));
}

Point& Point::operator-=(const Point& other) {
    const aip::Point& o = other.refreshed();
    refreshed() -= o;
    takeFromImpl();
    return *this;
}

Angle Point::angleTo(const Point& other) const {
    return geo::__PointOps::angleTo<Angle>(*this, other);
}

double Point::distanceTo(const Point& other) const {
    return geo::__PointOps::distance(*this, other);
}

bool Point::equalsWithin(const Point& other, double tol) const {
    return geo::__PointOps::equalsWithin(*this, other, tol);
}

double Point::dot(const Point& other) const {
    return geo::__PointOps::dot(*this, other);
}

Point Point::offset(double dx, double dy) const {
    return Point(aip::Point(refreshed().offset(dx, dy)));
}

Point Point::rotate(const Point& origin, const Angle& angle) const {
    return geo::__PointOps::rotated<TransformMatrix>(*this, origin, angle);
}

Point Point::offsetPolar(double length, const Angle& angle) const {
    return *this + geo::__PointOps::polarStep<Point>(length, angle);
}

Point Point::transform(const TransformMatrix& m) const {
    return geo::__PointOps::transformed(*this, m);
}

bool Point::isInsidePolygon(const std::vector<Point>& polygon) const {
    // data() of an empty vector may be null, so the implementation is not called without vertices.
    if (polygon.empty()) {
        return false;
    }
    // The polygon test takes a contiguous array of geo::Point, so current coordinates are copied
    // out of the larger public objects.
    std::vector<geo::Point> vertices;
    vertices.reserve(polygon.size());
    for (const Point& p : polygon) {
        vertices.emplace_back(p.refreshed());
    }
    return refreshed().isInsidePolygon(vertices.data(), static_cast<unsigned>(vertices.size()));
}

} // namespace vkc::core
