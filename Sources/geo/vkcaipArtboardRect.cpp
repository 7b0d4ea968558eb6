#include "vkcaipArtboardRect.h"

#include "vkcgeoRect.h"
#include "vkcmath.h"

#include <cfloat>
#include <cmath>

namespace vkc::aip {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

bool crossing(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c, const ArtboardPoint& d,
              ArtboardPoint& at) {
    const double den = (a.y - b.y) * (c.x - d.x) - (a.x - b.x) * (c.y - d.y);
    if (math::approxEqual(den, 0, 1e-14)) {
        return false;
    }
    const double t = ((d.y - b.y) * (c.x - d.x) - (c.y - d.y) * (d.x - b.x)) / den;
    at = a * t + b * (1 - t);
    return true;
}

geo::Rect asGeo(const ArtboardRect& r) {
    return geo::Rect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

} // namespace

bool lineIntersection(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c, const ArtboardPoint& d,
                      ArtboardPoint& out) {
    ArtboardPoint at;
    if (!crossing(a, b, c, d, at)) {
        return false;
    }
    out.x = at.x;
    out.y = at.y;
    return true;
}

bool segmentIntersection(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c,
                         const ArtboardPoint& d, ArtboardPoint& out, bool& onBoth) {
    onBoth = false;
    ArtboardPoint at;
    if (!crossing(a, b, c, d, at)) {
        return false;
    }
    const double ea = (b.distanceTo(at) + a.distanceTo(at)) - a.distanceTo(b);
    const double ec = (d.distanceTo(at) + c.distanceTo(at)) - c.distanceTo(d);
    // out may be one of the inputs, so it is written last.
    out.x = at.x;
    out.y = at.y;
    onBoth = ea >= -0.001 && ea <= 1.001 && ec >= -0.001 && ec <= 1.001;
    return true;
}

ArtboardRect::ArtboardRect() = default;

ArtboardRect::ArtboardRect(const HostRealRect& host) {
    *this = host;
}

ArtboardRect::ArtboardRect(const ArtboardPoint& origin_, const Size& size_) : origin(origin_), size(size_) {}

ArtboardRect::ArtboardRect(const ArtboardPoint& topLeft_, const ArtboardPoint& bottomRight_)
    : origin(topLeft_), size(bottomRight_.x - topLeft_.x, bottomRight_.y - topLeft_.y) {}

ArtboardRect ArtboardRect::fromXYWH(double x, double y, double w, double h) {
    return ArtboardRect(ArtboardPoint(x, y), Size(w, h));
}

ArtboardRect ArtboardRect::fromEdges(double left, double top, double right, double bottom) {
    return fromXYWH(left, top, right - left, bottom - top);
}

double ArtboardRect::area() const {
    return std::fabs(size.width * size.height);
}

double ArtboardRect::perimeter() const {
    return std::fabs(2 * size.height) + std::fabs(2 * size.width);
}

bool ArtboardRect::overlaps(const ArtboardRect& other) const {
    return asGeo(*this).overlaps(asGeo(other));
}

bool ArtboardRect::contains(const ArtboardPoint& p) const {
    return asGeo(*this).contains(geo::Point(p.x, p.y));
}

ArtboardRect::~ArtboardRect() = default;

ArtboardRect& ArtboardRect::operator=(const HostRealRect& host) {
    origin.x = host.left;
    origin.y = -static_cast<double>(host.top);
    // The differences are the host's own, in float.
    size.width = static_cast<float>(host.right - host.left);
    size.height = static_cast<float>(host.top - host.bottom);
    return *this;
}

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
    return size.width + origin.x;
}

double ArtboardRect::bottom() const {
    return size.height + origin.y;
}

void ArtboardRect::setLeft(double v) {
    const double oldX = origin.x;
    origin.x = v;
    size.width = (oldX - v) + size.width;
}

void ArtboardRect::setTop(double v) {
    const double oldY = origin.y;
    origin.y = v;
    size.height = (oldY - v) + size.height;
}

void ArtboardRect::setRight(double v) {
    size.width = v - origin.x;
}

void ArtboardRect::setBottom(double v) {
    size.height = v - origin.y;
}

ArtboardRect ArtboardRect::inset(double dx, double dy) const {
    return ArtboardRect(origin.offset(dx, dy), Size(size.width - 2 * dx, size.height - 2 * dy));
}

ArtboardPoint ArtboardRect::topLeft() const {
    return origin;
}

ArtboardPoint ArtboardRect::topCenter() const {
    return ArtboardPoint(size.width * 0.5 + origin.x, origin.y);
}

ArtboardPoint ArtboardRect::topRight() const {
    return ArtboardPoint(size.width + origin.x, origin.y);
}

ArtboardPoint ArtboardRect::centerLeft() const {
    return ArtboardPoint(origin.x, size.height * 0.5 + origin.y);
}

ArtboardPoint ArtboardRect::center() const {
    return ArtboardPoint(size.width * 0.5 + origin.x, size.height * 0.5 + origin.y);
}

ArtboardPoint ArtboardRect::centerRight() const {
    return ArtboardPoint(size.width + origin.x, size.height * 0.5 + origin.y);
}

ArtboardPoint ArtboardRect::bottomLeft() const {
    return ArtboardPoint(origin.x, size.height + origin.y);
}

ArtboardPoint ArtboardRect::bottomCenter() const {
    return ArtboardPoint(size.width * 0.5 + origin.x, size.height + origin.y);
}

ArtboardPoint ArtboardRect::bottomRight() const {
    return ArtboardPoint(size.width + origin.x, size.height + origin.y);
}

ArtboardPoint ArtboardRect::point(core::RectPointType code) const {
    using core::RectPointType;
    switch (code) {
    case RectPointType::TopCenter:
        return topCenter();
    case RectPointType::TopRight:
        return topRight();
    case RectPointType::CenterLeft:
        return centerLeft();
    case RectPointType::Center:
        return center();
    case RectPointType::CenterRight:
        return centerRight();
    case RectPointType::BottomLeft:
        return bottomLeft();
    case RectPointType::BottomCenter:
        return bottomCenter();
    case RectPointType::BottomRight:
        return bottomRight();
    default:
        return topLeft();
    }
}

bool ArtboardRect::equalsWithin(const ArtboardRect& other, double tol) const {
    return topLeft().equalsWithin(other.topLeft(), tol) && bottomRight().equalsWithin(other.bottomRight(), tol);
}

bool ArtboardRect::includePoint(const ArtboardPoint& p) {
    const double px = p.x, py = p.y;
    const double x = origin.x, y = origin.y;
    const double r = right(), b = bottom();
    const bool inX = math::min(x, r) <= px && px <= math::max(x, r);
    const bool inY = math::min(y, b) <= py && py <= math::max(y, b);
    if (inX && inY) {
        return false;
    }
    if (!inX) {
        if (std::fabs(px - x) < std::fabs(px - r)) {
            setLeft(px);
        } else {
            setRight(px);
        }
    }
    if (!inY) {
        if (std::fabs(py - y) < std::fabs(py - b)) {
            setTop(py);
        } else {
            setBottom(py);
        }
    }
    return true;
}

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& other) const {
    return fromEdges(math::minOfList(origin.x, other.origin.x, DBL_MAX),
                     math::minOfList(origin.y, other.origin.y, DBL_MAX),
                     math::maxOfList(right(), other.right(), -DBL_MAX),
                     math::maxOfList(bottom(), other.bottom(), -DBL_MAX));
}

ArtboardRect ArtboardRect::scaled(double sx, double sy) const {
    return fromXYWH(origin.x, origin.y, size.width * sx, size.height * sy);
}

bool ArtboardRect::intersection(const ArtboardRect& other, ArtboardRect& out) const {
    // Everything is read before out changes: out may be this rectangle or other.
    const bool overlapping = overlaps(other);
    const ArtboardRect common = fromEdges(
        math::maxOfList(origin.x, other.origin.x, -DBL_MAX), math::maxOfList(origin.y, other.origin.y, -DBL_MAX),
        math::minOfList(right(), other.right(), DBL_MAX), math::minOfList(bottom(), other.bottom(), DBL_MAX));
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
    const double w = std::fabs(2 * size.width) / kSqrt2;
    const double h = std::fabs(2 * size.height) / kSqrt2;
    width = w;
    height = h;
}

int ArtboardRect::lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, const geo::Angle& angle,
                                    ArtboardPoint& out1, ArtboardPoint& out2) const {
    // Copies, so that outputs that alias the inputs cannot change the edges still to test.
    const ArtboardPoint from(a), to(b);
    const ArtboardPoint c = center();
    const ArtboardPoint tl = topLeft().rotate(c, angle);
    const ArtboardPoint tr = topRight().rotate(c, angle);
    const ArtboardPoint bl = bottomLeft().rotate(c, angle);
    const ArtboardPoint br = bottomRight().rotate(c, angle);
    const ArtboardPoint* const edges[4][2] = {{&tl, &bl}, {&tl, &tr}, {&tr, &br}, {&bl, &br}};
    bool haveFirst = false;
    ArtboardPoint first;
    for (const auto& edge : edges) {
        ArtboardPoint p;
        bool onBoth = false;
        if (!segmentIntersection(from, to, *edge[0], *edge[1], p, onBoth) || !onBoth) {
            continue;
        }
        if (!haveFirst) {
            first = p;
            haveFirst = true;
            out1.x = first.x;
            out1.y = first.y;
        } else if (!p.equalsWithin(first, 0.001)) {
            out2.x = p.x;
            out2.y = p.y;
            return 2;
        }
    }
    return haveFirst ? 1 : 0;
}

int ArtboardRect::lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const {
    return lineIntersections(a, b, geo::Angle(), out1, out2);
}

} // namespace vkc::aip
