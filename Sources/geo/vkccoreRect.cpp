/*
 * Provides rectangle arithmetic, edges, reference points and intersection tests on a public origin
 * and size. Work takes one of two routes: through the owned working copy, which refreshed() loads
 * and takeFromImpl() reads back after a change, or through the Ops templates, which receive the
 * public rectangle itself. A mutating method on the first route must end with takeFromImpl(), or
 * its result is lost at the next refresh. Const methods on that route still write to the mutable
 * copy, so sharing one rectangle between threads needs a lock.
 */
#include "vkccoreRect.h"

#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkcgeo__RectOps.h"

namespace vkc::core {

namespace {

using Ops = geo::__RectOps;

// The corner and centre methods of the implementation yield a geo::Point, which has to become an
// aip::Point before wrapPoint() accepts it.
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
    return Ops::segmentIntersection(a, b, c, d, out, onBoth);
}

Rect::Rect() {}

Rect::Rect(double x, double y, double w, double h) : impl_(std::in_place, x, y, w, h) {
    takeFromImpl();
}

Rect::Rect(const Rect& other)
    : impl_(std::in_place, other.origin.x, other.origin.y, other.size.width, other.size.height) {
    takeFromImpl();
}

Rect::Rect(const aip::Rect& impl) : impl_(std::in_place, impl) {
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

// Writes straight into the fields of origin and size. Their own nested working copies are not
// touched here and catch up when those objects are next refreshed.
void Rect::takeFromImpl() {
    origin.x = impl_->origin.x;
    origin.y = impl_->origin.y;
    size.width = impl_->size.width;
    size.height = impl_->size.height;
}

Rect& Rect::operator=(const Rect& other) {
    if (this != &other) {
        // The working copy of other is assigned whole below, so it must first receive any edits
        // made to other's public fields.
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
    // For r += r, o and the left operand are the same working copy, so the implementation's +=
    // sees one object on both sides.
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

// Moves this rectangle in place, unlike Point::offset, which returns a moved copy.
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
    return Ops::point(*this, code);
}

double Rect::left() const {
    return origin.x;
}

double Rect::top() const {
    return origin.y;
}

double Rect::right() const {
    return Ops::right(*this);
}

double Rect::bottom() const {
    return Ops::bottom(*this);
}

// No takeFromImpl() follows in the four edge setters, because Ops is given the public rectangle
// and not the working copy.
void Rect::setLeft(double v) {
    Ops::setLeft(*this, v);
}

void Rect::setTop(double v) {
    Ops::setTop(*this, v);
}

void Rect::setRight(double v) {
    Ops::setRight(*this, v);
}

void Rect::setBottom(double v) {
    Ops::setBottom(*this, v);
}

double Rect::area() const {
    return refreshed().area();
}

double Rect::perimeter() const {
    return refreshed().perimeter();
}

bool Rect::contains(const Point& p) const {
    // Two working copies are refreshed here: this rectangle's and, through pointImpl(), the one
    // inside p.
    return refreshed().contains(pointImpl(p));
}

bool Rect::overlaps(const Rect& other) const {
    const aip::Rect& o = other.refreshed();
    return refreshed().overlaps(o);
}

bool Rect::includePoint(const Point& p) {
    return Ops::includePoint(*this, p.x, p.y);
}

Rect Rect::unionWith(const Rect& other) const {
    const Ops::Edges e = Ops::unionEdges(*this, other);
    // Turns edges back into origin and size: left 2, top 3, right 10, bottom 7 become Rect(2, 3,
    // 8, 4).
    return Rect(e.left, e.top, e.right - e.left, e.bottom - e.top);
}

// Scales about the origin corner, which stays put: (1, 2, 10, 20) scaled by 2 and 0.5 is built as
// (1, 2, 20, 10). The factors are not checked for sign or zero.
Rect Rect::scaled(double sx, double sy) const {
    return Rect(origin.x, origin.y, size.width * sx, size.height * sy);
}

bool Rect::intersection(const Rect& other, Rect& out) const {
    // Everything is read before out changes: out may be this rectangle or other.
    const bool overlapping = overlaps(other);
    // Computed even when there is no overlap, since out may alias an input and is cleared next.
    // The edges are used only after the overlap test has passed.
    const Ops::Edges e = Ops::commonEdges(*this, other);
    // Clearing ahead of the test gives the false return its all-zero result.
    out.origin.x = 0;
    out.origin.y = 0;
    out.size.width = 0;
    out.size.height = 0;
    if (!overlapping) {
        return false;
    }
    out = Rect(e.left, e.top, e.right - e.left, e.bottom - e.top);
    return true;
}

void Rect::circumscribedEllipseSize(double& width, double& height) const {
    Ops::circumscribedEllipseSize(*this, width, height);
}

int Rect::lineIntersections(const Point& a, const Point& b, const Angle& angle, Point& out1, Point& out2) const {
    return Ops::lineIntersections(*this, a, b, angle, out1, out2);
}

int Rect::lineIntersections(const Point& a, const Point& b, Point& out1, Point& out2) const {
    // Goes through the virtual overload that takes an angle, so overriding that one changes this
    // one too.
    return lineIntersections(a, b, Angle::zero(), out1, out2);
}

} // namespace vkc::core
