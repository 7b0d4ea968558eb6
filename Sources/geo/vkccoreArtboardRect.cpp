/*
 * Implements the public artboard rectangle on top of an aip::ArtboardRect held in impl_. Callers
 * may edit origin and size directly, so refreshed() copies those four numbers in before the
 * implementation works, and operations that change the rectangle copy them back with
 * takeFromImpl(). Resulting points and rectangles are wrapped into new public objects. Equality
 * works straight on the public members. The origin is itself an ArtboardPoint with its own working
 * copy, so only its x and y are exchanged here.
 */
#include "vkccoreArtboardRect.h"

#include "vkcaipArtboardRect.h"

namespace vkc::core {

ArtboardRect wrapArtboardRect(const aip::ArtboardRect& impl) {
    return ArtboardRect(impl);
}

// Changes made through this reference do not reach origin and size, and the next refresh
// overwrites them.
aip::ArtboardRect& rectImpl(const ArtboardRect& rect) {
    return rect.refreshed();
}

ArtboardRect::ArtboardRect() {}

// fromXYWH receives the public numbers of other, so edits that its implementation has not seen yet
// are included.
ArtboardRect::ArtboardRect(const ArtboardRect& other)
    : impl_(std::in_place,
            aip::ArtboardRect::fromXYWH(other.origin.x, other.origin.y, other.size.width, other.size.height)) {
    takeFromImpl();
}

ArtboardRect::ArtboardRect(const aip::ArtboardRect& impl) : impl_(std::in_place, impl) {
    takeFromImpl();
}

ArtboardRect::~ArtboardRect() = default;

// After r.size.width = 10, this is the step that lets right() see the new width.
aip::ArtboardRect& ArtboardRect::refreshed() const {
    impl_->origin.x = origin.x;
    impl_->origin.y = origin.y;
    impl_->size.width = size.width;
    impl_->size.height = size.height;
    return *impl_;
}

// Writing origin.x and origin.y leaves the working copy inside origin behind; the point refreshes
// it before its own next operation.
void ArtboardRect::takeFromImpl() {
    origin.x = impl_->origin.x;
    origin.y = impl_->origin.y;
    size.width = impl_->size.width;
    size.height = impl_->size.height;
}

ArtboardRect& ArtboardRect::operator=(const ArtboardRect& other) {
    // Refreshing other first brings along direct edits to its origin and size.
    if (this != &other) {
        *impl_ = other.refreshed();
        takeFromImpl();
    }
    return *this;
}

// Because sizes compare with a tolerance, a == b and b == c do not guarantee a == c.
bool ArtboardRect::operator==(const ArtboardRect& other) const {
    return origin == other.origin && size == other.size;
}

bool ArtboardRect::operator!=(const ArtboardRect& other) const {
    return !(*this == other);
}

double ArtboardRect::left() const {
    return refreshed().left();
}

double ArtboardRect::top() const {
    return refreshed().top();
}

double ArtboardRect::right() const {
    return refreshed().right();
}

double ArtboardRect::bottom() const {
    return refreshed().bottom();
}

// The implementation decides how origin and size change, so all four numbers are copied back, not
// just the edge. The other edge setters follow the same pattern.
void ArtboardRect::setLeft(double v) {
    refreshed().setLeft(v);
    takeFromImpl();
}

void ArtboardRect::setTop(double v) {
    refreshed().setTop(v);
    takeFromImpl();
}

void ArtboardRect::setRight(double v) {
    refreshed().setRight(v);
    takeFromImpl();
}

void ArtboardRect::setBottom(double v) {
    refreshed().setBottom(v);
    takeFromImpl();
}

ArtboardRect ArtboardRect::inset(double dx, double dy) const {
    return ArtboardRect(refreshed().inset(dx, dy));
}

ArtboardPoint ArtboardRect::topLeft() const {
    return wrapArtboardPoint(refreshed().topLeft());
}

ArtboardPoint ArtboardRect::topCenter() const {
    return wrapArtboardPoint(refreshed().topCenter());
}

ArtboardPoint ArtboardRect::topRight() const {
    return wrapArtboardPoint(refreshed().topRight());
}

ArtboardPoint ArtboardRect::centerLeft() const {
    return wrapArtboardPoint(refreshed().centerLeft());
}

ArtboardPoint ArtboardRect::center() const {
    return wrapArtboardPoint(refreshed().center());
}

ArtboardPoint ArtboardRect::centerRight() const {
    return wrapArtboardPoint(refreshed().centerRight());
}

ArtboardPoint ArtboardRect::bottomLeft() const {
    return wrapArtboardPoint(refreshed().bottomLeft());
}

ArtboardPoint ArtboardRect::bottomCenter() const {
    return wrapArtboardPoint(refreshed().bottomCenter());
}

ArtboardPoint ArtboardRect::bottomRight() const {
    return wrapArtboardPoint(refreshed().bottomRight());
}

ArtboardPoint ArtboardRect::point(RectPointType code) const {
    // Answered before the code is translated: the result is (0, 0) wherever the rectangle lies,
    // not its origin.
    if (static_cast<int32_t>(code) == 0) {
        return ArtboardPoint(0, 0);
    }
    // The cast only carries the number from boundsPointToHost in the parameter's type, so the
    // value must no longer be read by its public enumerator name.
    return wrapArtboardPoint(refreshed().point(static_cast<RectPointType>(boundsPointToHost(code))));
}

double ArtboardRect::area() const {
    return refreshed().area();
}

double ArtboardRect::perimeter() const {
    return refreshed().perimeter();
}

bool ArtboardRect::equalsWithin(const ArtboardRect& other, double tol) const {
    const aip::ArtboardRect& o = other.refreshed();
    return refreshed().equalsWithin(o, tol);
}

bool ArtboardRect::contains(const ArtboardPoint& p) const {
    return refreshed().contains(pointImpl(p));
}

bool ArtboardRect::overlaps(const ArtboardRect& other) const {
    const aip::ArtboardRect& o = other.refreshed();
    return refreshed().overlaps(o);
}

bool ArtboardRect::includePoint(const ArtboardPoint& p) {
    // pointImpl refreshes the point's own working copy, which is separate from this rectangle's,
    // so even this rectangle's origin can be passed as p.
    const bool grown = refreshed().includePoint(pointImpl(p));
    // On false the public origin and size are left as they were.
    if (grown) {
        takeFromImpl();
    }
    return grown;
}

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& other) const {
    const aip::ArtboardRect& o = other.refreshed();
    return ArtboardRect(refreshed().unionWith(o));
}

ArtboardRect ArtboardRect::scaled(double sx, double sy) const {
    return ArtboardRect(refreshed().scaled(sx, sy));
}

bool ArtboardRect::intersection(const ArtboardRect& other, ArtboardRect& out) const {
    const aip::ArtboardRect& o = other.refreshed();
    // The result is built in a local, so out may be this rectangle or other: both are read before
    // out is written. On a hit, out gets its implementation first and its public fields from that.
    aip::ArtboardRect common;
    const bool found = refreshed().intersection(o, common);
    if (found) {
        *out.impl_ = common;
        out.takeFromImpl();
    }
    return found;
}

void ArtboardRect::circumscribedEllipseSize(double& width, double& height) const {
    refreshed().circumscribedEllipseSize(width, height);
}

int ArtboardRect::lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, const Angle& angle,
                                    ArtboardPoint& out1, ArtboardPoint& out2) const {
    // Collecting into locals lets out1 or out2 be the same object as a or b, since the inputs are
    // used before any output is assigned.
    aip::ArtboardPoint first, second;
    const int found = refreshed().lineIntersections(pointImpl(a), pointImpl(b), *directImpl(angle), first, second);
    out1 = wrapArtboardPoint(first);
    out2 = wrapArtboardPoint(second);
    // Only 1 and 2 pass through; any other count, such as -1 or 3, is reported as 0.
    return found == 1 || found == 2 ? found : 0;
}

// Calls the other overload virtually, so a subclass that overrides it changes this result as well.
int ArtboardRect::lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const {
    return lineIntersections(a, b, Angle::zero(), out1, out2);
}

} // namespace vkc::core
