/*
 * Combines a point and a size into a rectangle whose edges are worked out on demand, never stored.
 * Anchors and measures go to the shared rectangle arithmetic, while containment and overlap order
 * the edges here because a size may be negative. The compound operators assign the result of the
 * plain ones.
 */
#include "vkcgeoRect.h"

#include "vkcgeo__RectOps.h"
#include "vkcmath.h"

#include <cfloat>

namespace vkc::geo {

Rect::Rect() = default;

Rect::Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}

Rect::~Rect() = default;

Rect& Rect::operator=(const Rect& other) {
    origin = other.origin;
    size = other.size;
    return *this;
}

// Adds origins and sizes component by component; this is not a union of the two areas.
Rect Rect::operator+(const Rect& other) const {
    Rect r;
    r.origin = origin + other.origin;
    r.size = size + other.size;
    return r;
}

Rect& Rect::operator+=(const Rect& other) {
    return *this = *this + other;
}

Rect Rect::operator-(const Rect& other) const {
    Rect r;
    r.origin = origin - other.origin;
    r.size = size - other.size;
    return r;
}

Rect& Rect::operator-=(const Rect& other) {
    return *this = *this - other;
}

void Rect::offset(double dx, double dy) {
    origin.x += dx;
    origin.y += dy;
}

void Rect::setSize(double w, double h) {
    size.width = w;
    size.height = h;
}

// The size shrinks by twice the inset, so the centre stays put. Nothing is clamped: insetting a
// height of 6 by 4 gives -2.
Rect Rect::inset(double dx, double dy) const {
    return Rect(origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy);
}

Point Rect::topLeft() const {
    return origin;
}

// Anchors follow the sign of the size: with x = 10 and width -4, the middle is at 8 and the right
// anchor at 6, left of the origin.
Point Rect::topCenter() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Middle, __RectOps::Along::Near);
}

Point Rect::topRight() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Far, __RectOps::Along::Near);
}

Point Rect::centerLeft() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Near, __RectOps::Along::Middle);
}

Point Rect::center() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Middle, __RectOps::Along::Middle);
}

Point Rect::centerRight() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Far, __RectOps::Along::Middle);
}

Point Rect::bottomLeft() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Near, __RectOps::Along::Far);
}

Point Rect::bottomCenter() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Middle, __RectOps::Along::Far);
}

Point Rect::bottomRight() const {
    return __RectOps::anchor<Point>(*this, __RectOps::Along::Far, __RectOps::Along::Far);
}

double Rect::area() const {
    return __RectOps::area(*this);
}

double Rect::perimeter() const {
    return __RectOps::perimeter(*this);
}

bool Rect::contains(const Point& p) const {
    return containsX(p.x) && containsY(p.y);
}

bool Rect::overlaps(const Rect& other) const {
    struct Edges {
        double left, top, right, bottom;
    };
    // Orders each axis by the sign of its extent: x = 10 with w = -4 gives left 6 and right 10. A
    // zero extent puts both edges at the origin, so an empty rectangle can still overlap.
    const auto edges = [](const Rect& r) {
        const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        return Edges{w > 0 ? x : x + w, h > 0 ? y : y + h, w < 0 ? x : x + w, h < 0 ? y : y + h};
    };
    const Edges a = edges(*this);
    const Edges b = edges(other);
    return !(a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom);
}

// The smaller of x and x + w serves as the low edge, so x = 10 with w = -4 accepts 6 to 10.
bool Rect::containsX(double v) const {
    const double x = origin.x, w = size.width;
    return math::minOfList(x, x + w, DBL_MAX) <= v && v <= math::maxOfList(x, x + w, -DBL_MAX);
}

bool Rect::containsY(double v) const {
    const double y = origin.y, h = size.height;
    return math::minOfList(y, y + h, DBL_MAX) <= v && v <= math::maxOfList(y, y + h, -DBL_MAX);
}

} // namespace vkc::geo
