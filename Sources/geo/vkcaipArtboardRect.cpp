/*
 * Keeps a rectangle as an origin and a size with y growing downward, and works out the right and
 * bottom edges from them when asked. Host rectangles have their y negated on the way in and again
 * on the way out. Measures, edge setters and anchor points go to the shared templates in
 * geo::__RectOps, while overlap and containment tests go through a temporary geo::Rect. Union and
 * intersection are computed as four edges and turned back into origin and size by fromEdges.
 */
#include "vkcaipArtboardRect.h"

#include "vkcgeoRect.h"
#include "vkcgeo__RectOps.h"

namespace vkc::aip {

namespace {

using Ops = geo::__RectOps;

// Passes the size on with its sign; negative sizes are dealt with by the geo::Rect tests, not
// here.
geo::Rect asGeo(const ArtboardRect& r) {
    return geo::Rect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

} // namespace

bool lineIntersection(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c, const ArtboardPoint& d,
                      ArtboardPoint& out) {
    // The crossing lands in locals first, so out keeps its value on failure and may even be one of
    // the four input points.
    double x = 0, y = 0;
    if (!Ops::crossing(a, b, c, d, x, y)) {
        return false;
    }
    out.x = x;
    out.y = y;
    return true;
}

bool segmentIntersection(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c, const ArtboardPoint& d,
                         ArtboardPoint& out, bool& onBoth) {
    return Ops::segmentIntersection(a, b, c, d, out, onBoth);
}

ArtboardRect::ArtboardRect() = default;

// Goes through the host assignment so that the conversion is written once. Inside a constructor
// the virtual call resolves to this class's own version.
ArtboardRect::ArtboardRect(const HostRealRect& host) {
    *this = host;
}

ArtboardRect::ArtboardRect(const ArtboardPoint& origin_, const Size& size_) : origin(origin_), size(size_) {}

// The corners are not sorted: (10, 10) and (4, 30) give width -6 and height 20, with the origin
// still at (10, 10).
ArtboardRect::ArtboardRect(const ArtboardPoint& topLeft_, const ArtboardPoint& bottomRight_)
    : origin(topLeft_), size(bottomRight_.x - topLeft_.x, bottomRight_.y - topLeft_.y) {}

ArtboardRect ArtboardRect::fromXYWH(double x, double y, double w, double h) {
    return ArtboardRect(ArtboardPoint(x, y), Size(w, h));
}

// Edges 10, 20, 50, 80 give origin (10, 20), width 40 and height 60.
ArtboardRect ArtboardRect::fromEdges(double left, double top, double right, double bottom) {
    return fromXYWH(left, top, right - left, bottom - top);
}

double ArtboardRect::area() const {
    return Ops::area(*this);
}

double ArtboardRect::perimeter() const {
    return Ops::perimeter(*this);
}

bool ArtboardRect::overlaps(const ArtboardRect& other) const {
    return asGeo(*this).overlaps(asGeo(other));
}

bool ArtboardRect::contains(const ArtboardPoint& p) const {
    return asGeo(*this).contains(geo::Point(p.x, p.y));
}

ArtboardRect::~ArtboardRect() = default;

// Host top 100 and bottom 40 give origin y -100 and height 60, which puts the bottom edge at -40,
// the host's 40 negated.
ArtboardRect& ArtboardRect::operator=(const HostRealRect& host) {
    origin.x = host.left;
    origin.y = -static_cast<double>(host.top);
    // The differences are the host's own, in float.
    size.width = static_cast<float>(host.right - host.left);
    // Top minus bottom, because the host's y grows upward; this keeps the height positive for an
    // upright rectangle.
    size.height = static_cast<float>(host.top - host.bottom);
    return *this;
}

// The right and bottom edges are rebuilt from origin plus size and then narrowed to float, so a
// round trip can shift them by a rounding step.
HostRealRect& ArtboardRect::toHostRealRect(HostRealRect& out) const {
    out.left = static_cast<float>(left());
    out.top = static_cast<float>(-top());
    out.right = static_cast<float>(right());
    out.bottom = static_cast<float>(-bottom());
    return out;
}

double ArtboardRect::left() const {
    return origin.x;
}

double ArtboardRect::top() const {
    return origin.y;
}

double ArtboardRect::right() const {
    return Ops::right(*this);
}

double ArtboardRect::bottom() const {
    return Ops::bottom(*this);
}

void ArtboardRect::setLeft(double v) {
    Ops::setLeft(*this, v);
}

void ArtboardRect::setTop(double v) {
    Ops::setTop(*this, v);
}

void ArtboardRect::setRight(double v) {
    Ops::setRight(*this, v);
}

void ArtboardRect::setBottom(double v) {
    Ops::setBottom(*this, v);
}

// Both sides move in, hence twice the inset: width 100 with dx 10 becomes 80, starting 10 further
// right. Negative values enlarge the rectangle, and a dx above half the width makes the width
// negative.
ArtboardRect ArtboardRect::inset(double dx, double dy) const {
    return ArtboardRect(origin.offset(dx, dy), Size(size.width - 2 * dx, size.height - 2 * dy));
}

ArtboardPoint ArtboardRect::topLeft() const {
    return origin;
}

// The first Along picks the place across the width and the second the place down the height. Near
// means left or top, Far means right or bottom.
ArtboardPoint ArtboardRect::topCenter() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Middle, Ops::Along::Near);
}

ArtboardPoint ArtboardRect::topRight() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Far, Ops::Along::Near);
}

ArtboardPoint ArtboardRect::centerLeft() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Near, Ops::Along::Middle);
}

ArtboardPoint ArtboardRect::center() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Middle, Ops::Along::Middle);
}

ArtboardPoint ArtboardRect::centerRight() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Far, Ops::Along::Middle);
}

ArtboardPoint ArtboardRect::bottomLeft() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Near, Ops::Along::Far);
}

ArtboardPoint ArtboardRect::bottomCenter() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Middle, Ops::Along::Far);
}

ArtboardPoint ArtboardRect::bottomRight() const {
    return Ops::anchor<ArtboardPoint>(*this, Ops::Along::Far, Ops::Along::Far);
}

ArtboardPoint ArtboardRect::point(core::RectPointType code) const {
    return Ops::point(*this, code);
}

// Compares opposite corners rather than origin and size, so the tolerance applies to where the far
// edges lie, not to the difference in width or height.
bool ArtboardRect::equalsWithin(const ArtboardRect& other, double tol) const {
    return topLeft().equalsWithin(other.topLeft(), tol) && bottomRight().equalsWithin(other.bottomRight(), tol);
}

bool ArtboardRect::includePoint(const ArtboardPoint& p) {
    return Ops::includePoint(*this, p.x, p.y);
}

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& other) const {
    const Ops::Edges e = Ops::unionEdges(*this, other);
    return fromEdges(e.left, e.top, e.right, e.bottom);
}

// Only the size is scaled and the top-left corner stays put: a 30 by 40 rectangle scaled by 2 and
// 0.5 becomes 60 by 20 at the same origin.
ArtboardRect ArtboardRect::scaled(double sx, double sy) const {
    return fromXYWH(origin.x, origin.y, size.width * sx, size.height * sy);
}

bool ArtboardRect::intersection(const ArtboardRect& other, ArtboardRect& out) const {
    // Everything is read before out changes: out may be this rectangle or other.
    const bool overlapping = overlaps(other);
    // These edges are taken before the overlap result is acted on; for separate rectangles they
    // are simply discarded.
    const Ops::Edges e = Ops::commonEdges(*this, other);
    const ArtboardRect common = fromEdges(e.left, e.top, e.right, e.bottom);
    // Clearing comes before the overlap check so that the false path leaves zeros. Touching
    // rectangles pass the check, so true can come with a zero width or height.
    out.origin = ArtboardPoint();
    out.size = Size();
    if (!overlapping) {
        return false;
    }
    out.origin = common.origin;
    out.size = common.size;
    return true;
}

void ArtboardRect::circumscribedEllipseSize(double& width, double& height) const {
    Ops::circumscribedEllipseSize(*this, width, height);
}

int ArtboardRect::lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, const geo::Angle& angle,
                                    ArtboardPoint& out1, ArtboardPoint& out2) const {
    return Ops::lineIntersections(*this, a, b, angle, out1, out2);
}

// Calls the rotated form virtually with a default-constructed angle, so overriding that form
// changes this one as well.
int ArtboardRect::lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const {
    return lineIntersections(a, b, geo::Angle(), out1, out2);
}

} // namespace vkc::aip
