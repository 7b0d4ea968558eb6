#include "vkccoreRect.h"

#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkcmath.h"

#include <cfloat>
#include <cmath>

namespace vkc::core {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

Point fromGeo(const geo::Point& p) {
    return wrapPoint(aip::Point(p));
}

} // namespace

Rect wrapRect(const aip::Rect& impl) {
    return Rect(impl);
}

aip::Rect& rectImpl(const Rect& rect) {
    return rect.refreshed();
}

bool segmentIntersection(const Point& a, const Point& b, const Point& c, const Point& d, Point& out, bool& onBoth) {
    onBoth = false;
    const double den = (a.y - b.y) * (c.x - d.x) - (a.x - b.x) * (c.y - d.y);
    if (math::approxEqual(den, 0, 1e-14)) {
        return false;
    }
    const double t = ((d.y - b.y) * (c.x - d.x) - (c.y - d.y) * (d.x - b.x)) / den;
    const Point p(t * a.x + (1 - t) * b.x, t * a.y + (1 - t) * b.y);
    const double ea = (b.distanceTo(p) + a.distanceTo(p)) - a.distanceTo(b);
    const double ec = (d.distanceTo(p) + c.distanceTo(p)) - c.distanceTo(d);
    // out may be one of the inputs, so it is written last.
    out.x = p.x;
    out.y = p.y;
    onBoth = ea >= -0.001 && ea <= 1.001 && ec >= -0.001 && ec <= 1.001;
    return true;
}

Rect::Rect() : impl_(std::make_unique<aip::Rect>()) {}

Rect::Rect(double x, double y, double w, double h) : impl_(std::make_unique<aip::Rect>(x, y, w, h)) {
    takeFromImpl();
}

Rect::Rect(const Rect& other)
    : impl_(std::make_unique<aip::Rect>(other.origin.x, other.origin.y, other.size.width, other.size.height)) {
    takeFromImpl();
}

Rect::Rect(const aip::Rect& impl) : impl_(std::make_unique<aip::Rect>(impl)) {
    takeFromImpl();
}

Rect::~Rect() = default;

aip::Rect& Rect::refreshed() const {
    impl_->origin.x = origin.x;
    impl_->origin.y = origin.y;
    impl_->size.width = size.width;
    impl_->size.height = size.height;
    return *impl_;
}

void Rect::takeFromImpl() {
    origin.x = impl_->origin.x;
    origin.y = impl_->origin.y;
    size.width = impl_->size.width;
    size.height = impl_->size.height;
}

Rect& Rect::operator=(const Rect& other) {
    if (this != &other) {
        other.refreshed();
        *impl_ = *other.impl_;
        takeFromImpl();
    }
    return *this;
}

bool Rect::operator==(const Rect& other) const {
    return origin == other.origin && size == other.size;
}

bool Rect::operator!=(const Rect& other) const {
    return !(*this == other);
}

Rect Rect::operator+(const Rect& other) const {
    const aip::Rect& o = other.refreshed();
    return Rect(aip::Rect(refreshed() + o));
}

Rect& Rect::operator+=(const Rect& other) {
    const aip::Rect& o = other.refreshed();
    refreshed() += o;
    takeFromImpl();
    return *this;
}

Rect Rect::operator-(const Rect& other) const {
    const aip::Rect& o = other.refreshed();
    return Rect(aip::Rect(refreshed() - o));
}

Rect& Rect::operator-=(const Rect& other) {
    const aip::Rect& o = other.refreshed();
    refreshed() -= o;
    takeFromImpl();
    return *this;
}

void Rect::offset(double dx, double dy) {
    refreshed().offset(dx, dy);
    takeFromImpl();
}

void Rect::setSize(double w, double h) {
    refreshed().setSize(w, h);
    takeFromImpl();
}

Rect Rect::inset(double dx, double dy) const {
    return Rect(aip::Rect(refreshed().inset(dx, dy)));
}

Point Rect::topLeft() const {
    return fromGeo(refreshed().topLeft());
}

Point Rect::topCenter() const {
    return fromGeo(refreshed().topCenter());
}

Point Rect::topRight() const {
    return fromGeo(refreshed().topRight());
}

Point Rect::centerLeft() const {
    return fromGeo(refreshed().centerLeft());
}

Point Rect::center() const {
    return fromGeo(refreshed().center());
}

Point Rect::centerRight() const {
    return fromGeo(refreshed().centerRight());
}

Point Rect::bottomLeft() const {
    return fromGeo(refreshed().bottomLeft());
}

Point Rect::bottomCenter() const {
    return fromGeo(refreshed().bottomCenter());
}

Point Rect::bottomRight() const {
    return fromGeo(refreshed().bottomRight());
}

Point Rect::point(RectPointType code) const {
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

double Rect::left() const {
    return origin.x;
}

double Rect::top() const {
    return origin.y;
}

double Rect::right() const {
    return size.width + origin.x;
}

double Rect::bottom() const {
    return size.height + origin.y;
}

void Rect::setLeft(double v) {
    const double oldX = origin.x;
    origin.x = v;
    size.width = (oldX - v) + size.width;
}

void Rect::setTop(double v) {
    const double oldY = origin.y;
    origin.y = v;
    size.height = (oldY - v) + size.height;
}

void Rect::setRight(double v) {
    size.width = v - origin.x;
}

void Rect::setBottom(double v) {
    size.height = v - origin.y;
}

double Rect::area() const {
    return refreshed().area();
}

double Rect::perimeter() const {
    return refreshed().perimeter();
}

bool Rect::contains(const Point& p) const {
    return refreshed().contains(pointImpl(p));
}

bool Rect::overlaps(const Rect& other) const {
    const aip::Rect& o = other.refreshed();
    return refreshed().overlaps(o);
}

bool Rect::includePoint(const Point& p) {
    const double px = p.x, py = p.y;
    const double r = right(), b = bottom();
    const bool inX = math::min(origin.x, r) <= px && px <= math::max(origin.x, r);
    const bool inY = math::min(origin.y, b) <= py && py <= math::max(origin.y, b);
    if (inX && inY) {
        return false;
    }
    if (!inX) {
        if (std::fabs(px - origin.x) < std::fabs(px - r)) {
            setLeft(px);
        } else {
            setRight(px);
        }
    }
    if (!inY) {
        if (std::fabs(py - origin.y) < std::fabs(py - b)) {
            setTop(py);
        } else {
            setBottom(py);
        }
    }
    return true;
}

Rect Rect::unionWith(const Rect& other) const {
    const double l = math::minOfList(origin.x, other.origin.x, DBL_MAX);
    const double t = math::minOfList(origin.y, other.origin.y, DBL_MAX);
    const double r = math::maxOfList(right(), other.right(), -DBL_MAX);
    const double b = math::maxOfList(bottom(), other.bottom(), -DBL_MAX);
    return Rect(l, t, r - l, b - t);
}

Rect Rect::scaled(double sx, double sy) const {
    return Rect(origin.x, origin.y, size.width * sx, size.height * sy);
}

bool Rect::intersection(const Rect& other, Rect& out) const {
    // Everything is read before out changes: out may be this rectangle or other.
    const bool overlapping = overlaps(other);
    const double l = math::maxOfList(origin.x, other.origin.x, -DBL_MAX);
    const double t = math::maxOfList(origin.y, other.origin.y, -DBL_MAX);
    const double r = math::minOfList(right(), other.right(), DBL_MAX);
    const double b = math::minOfList(bottom(), other.bottom(), DBL_MAX);
    out.origin.x = 0;
    out.origin.y = 0;
    out.size.width = 0;
    out.size.height = 0;
    if (!overlapping) {
        return false;
    }
    out = Rect(l, t, r - l, b - t);
    return true;
}

void Rect::circumscribedEllipseSize(double& width, double& height) const {
    const double w = std::fabs(2 * size.width) / kSqrt2;
    const double h = std::fabs(2 * size.height) / kSqrt2;
    width = w;
    height = h;
}

int Rect::lineIntersections(const Point& a, const Point& b, const Angle& angle, Point& out1, Point& out2) const {
    // Copies, so that outputs that alias the inputs cannot change the edges still to test.
    const Point from(a), to(b);
    const Point c = center();
    const Point tl = topLeft().rotate(c, angle);
    const Point tr = topRight().rotate(c, angle);
    const Point bl = bottomLeft().rotate(c, angle);
    const Point br = bottomRight().rotate(c, angle);
    const Point* const edges[4][2] = {{&tl, &bl}, {&tl, &tr}, {&tr, &br}, {&bl, &br}};
    bool haveFirst = false;
    Point first;
    for (const auto& edge : edges) {
        Point p;
        bool onBoth = false;
        if (!segmentIntersection(from, to, *edge[0], *edge[1], p, onBoth) || !onBoth) {
            continue;
        }
        if (!haveFirst) {
            first = p;
            haveFirst = true;
            out1 = first;
        } else if (!p.equalsWithin(first, 0.001)) {
            out2 = p;
            return 2;
        }
    }
    return haveFirst ? 1 : 0;
}

int Rect::lineIntersections(const Point& a, const Point& b, Point& out1, Point& out2) const {
    return lineIntersections(a, b, Angle::zero(), out1, out2);
}

} // namespace vkc::core
