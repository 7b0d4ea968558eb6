/*
 * Adds conversions from and to the host's integer points to geo::Point, which holds the
 * coordinates. Here y keeps its sign, unlike in ArtboardPoint.
 */
#include "vkcaipPoint.h"

#include "vkcmath.h"

namespace vkc::aip {

Point::Point() = default;

Point::Point(double x_, double y_) : geo::Point(x_, y_) {}

Point::Point(const HostIntPoint& host) : geo::Point(host.h, host.v) {}

Point::Point(const Point& other) = default;

Point::Point(const geo::Point& other) : geo::Point(other) {}

Point::~Point() = default;

Point& Point::operator=(const Point& other) {
    geo::Point::operator=(other);
    return *this;
}

// Coordinates go through roundToInt before the cast, which alone would drop the fraction.
HostIntPoint& Point::toHostIntPoint(HostIntPoint& out) const {
    out.h = static_cast<int32_t>(math::roundToInt(x));
    out.v = static_cast<int32_t>(math::roundToInt(y));
    return out;
}

} // namespace vkc::aip
