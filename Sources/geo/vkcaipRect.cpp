/*
 * Converts between the double rectangle of origin and size and the host's integer rectangle of
 * four edges, and leaves everything else to the geo base.
 */
#include "vkcaipRect.h"

#include "vkcmath.h"

namespace vkc::aip {

namespace {

// Subtracts as unsigned because signed overflow would be undefined: high 2147483647 and low -1
// give -2147483648.
double wrappingDifference(int32_t high, int32_t low) {
    return static_cast<int32_t>(static_cast<uint32_t>(high) - static_cast<uint32_t>(low));
}

} // namespace

Rect::Rect() = default;

Rect::Rect(double x, double y, double w, double h) : geo::Rect(x, y, w, h) {}

Rect::Rect(const HostIntRect& host)
    : geo::Rect(host.left, host.top, wrappingDifference(host.right, host.left),
                wrappingDifference(host.bottom, host.top)) {}

Rect::Rect(const Rect& other) = default;

Rect::Rect(const geo::Rect& other) : geo::Rect(other) {}

Rect::Rect(const Point& origin_, const Size& size_) : geo::Rect(origin_.x, origin_.y, size_.width, size_.height) {}

Rect::~Rect() = default;

Rect& Rect::operator=(const Rect& other) {
    geo::Rect::operator=(other);
    return *this;
}

HostIntRect& Rect::toHostIntRect(HostIntRect& out) const {
    out.left = static_cast<int32_t>(math::roundToInt(origin.x));
    out.top = static_cast<int32_t>(math::roundToInt(origin.y));
    // With x 0.4 and width 0.4 the edge is 0.8 and rounds to 1; adding separately rounded values
    // would give 0.
    out.right = static_cast<int32_t>(math::roundToInt(size.width + origin.x));
    out.bottom = static_cast<int32_t>(math::roundToInt(size.height + origin.y));
    return out;
}

} // namespace vkc::aip
