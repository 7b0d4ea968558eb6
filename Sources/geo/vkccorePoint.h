// Public point: x and y are authoritative; the owned implementation is a working copy refreshed before use.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreTransformMatrix.h"
#include "vkcgeo__InPlace.h"

#include <memory>
#include <vector>

namespace vkc::aip {
class Point;
}

namespace vkc::core {

class Point;

// Internal: a public point around a copy of the given one.
Point wrapPoint(const vkc::aip::Point& impl);
// Internal: the working copy, refreshed from the public fields.
vkc::aip::Point& pointImpl(const Point& point);

class Point {
public:
    Point();
    Point(double x, double y);
    Point(const Point& other);

    virtual ~Point();
    virtual Point& operator=(const Point& other);
    // Relative tolerance of ten double epsilons per coordinate.
    virtual bool operator==(const Point& other) const;
    virtual bool operator!=(const Point& other) const;
    virtual Point operator+(const Point& other) const;
    virtual Point& operator+=(const Point& other);
    virtual Point operator-(const Point& other) const;
    virtual Point& operator-=(const Point& other);
    // Counter-clockwise as displayed: toward (0, -1) from the origin is +pi/2.
    virtual Angle angleTo(const Point& other) const;
    virtual double distanceTo(const Point& other) const;
    virtual bool equalsWithin(const Point& other, double tol) const;
    virtual double dot(const Point& other) const;
    virtual Point offset(double dx, double dy) const;
    // Counter-clockwise as displayed for a positive angle.
    virtual Point rotate(const Point& origin, const Angle& angle) const;
    virtual Point offsetPolar(double length, const Angle& angle) const;
    // Applies the matrix's six public values as they stand.
    virtual Point transform(const TransformMatrix& m) const;
    virtual bool isInsidePolygon(const std::vector<Point>& polygon) const;

    double x = 0;
    double y = 0;

private:
    explicit Point(const vkc::aip::Point& impl);
    vkc::aip::Point& refreshed() const;
    void takeFromImpl();

    friend Point wrapPoint(const vkc::aip::Point& impl);
    friend vkc::aip::Point& pointImpl(const Point& point);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::aip::Point, 24, 8> impl_;
};

} // namespace vkc::core
