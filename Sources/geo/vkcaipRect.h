// The geometry-tier rectangle with the conversion from and to the window system's integer rectangle.
#pragma once

#include "HostGeometry.h"
#include "vkcaipPoint.h"
#include "vkcaipSize.h"
#include "vkcgeoRect.h"

namespace vkc::aip {

class Rect : public vkc::geo::Rect {
public:
    Rect();
    Rect(double x, double y, double w, double h);
    // Width and height are the edge differences in 32 bits, wrapping rather than overflowing.
    explicit Rect(const HostIntRect& host);
    Rect(const Rect& other);
    Rect(const vkc::geo::Rect& other);
    Rect(const Point& origin, const Size& size);
    ~Rect() override;

    using vkc::geo::Rect::operator=;
    Rect& operator=(const Rect& other);

    // Right and bottom are rounded from the edge sums, not from the rounded size.
    HostIntRect& toHostIntRect(HostIntRect& out) const;
};

} // namespace vkc::aip
