// The geometry-tier point with the conversion from and to the host's and window system's integer point.
#pragma once

#include "HostGeometry.h"
#include "vkcgeoPoint.h"

namespace vkc::aip {

class Point : public vkc::geo::Point {
public:
    Point();
    Point(double x, double y);
    explicit Point(const HostIntPoint& host);
    Point(const Point& other);
    Point(const vkc::geo::Point& other);
    ~Point() override;

    using vkc::geo::Point::operator=;
    Point& operator=(const Point& other);

    // Rounds half away from zero and keeps the low 32 bits.
    HostIntPoint& toHostIntPoint(HostIntPoint& out) const;
};

} // namespace vkc::aip
