/*
 * Keeps a segment point's public members and its in-place implementation in step. Use of the
 * implementation goes through refreshed(), which writes the public coordinates and the corner flag
 * into it and returns it, while comparison and assignment work on the public members alone.
 * Construction from an implementation is the one place where values flow the other way.
 */
#include "vkccoreArtboardSegPoint.h"

#include "vkcaipPathSegPoint.h"

#include <utility>

namespace vkc::core {

ArtboardSegPoint wrapArtboardSegPoint(const aip::PathSegPoint& impl) {
    return ArtboardSegPoint(impl);
}

aip::PathSegPoint& artboardSegPointImpl(const ArtboardSegPoint& point) {
    return point.refreshed();
}

ArtboardSegPoint::ArtboardSegPoint() {}

// The implementation is built by default rather than copied from other, whose own may lag behind
// its members, and is then filled in from the members just copied.
ArtboardSegPoint::ArtboardSegPoint(const ArtboardSegPoint& other)
    : anchor(other.anchor), in(other.in), out(other.out), corner(other.corner) {
    refreshed();
}

ArtboardSegPoint::ArtboardSegPoint(const aip::PathSegPoint& impl)
    : anchor(impl.anchor.x, impl.anchor.y), in(impl.in.x, impl.in.y), out(impl.out.x, impl.out.y), corner(impl.corner),
      impl_(std::in_place, impl) {}

ArtboardSegPoint::~ArtboardSegPoint() = default;

aip::PathSegPoint& ArtboardSegPoint::refreshed() const {
    // Straight from the public coordinates: the points' own working copies need not be brought up to date first.
    for (auto [to, from] : {std::pair{&impl_->anchor, &anchor}, {&impl_->in, &in}, {&impl_->out, &out}}) {
        to->x = from->x;
        to->y = from->y;
    }
    impl_->corner = corner;
    return *impl_;
}

ArtboardSegPoint& ArtboardSegPoint::operator=(const ArtboardSegPoint& other) {
    // The implementation catches up at its next use.
    if (this != &other) {
        anchor = other.anchor;
        in = other.in;
        out = other.out;
        corner = other.corner;
    }
    return *this;
}

bool ArtboardSegPoint::operator==(const ArtboardSegPoint& other) const {
    return anchor == other.anchor && in == other.in && out == other.out && corner == other.corner;
}

bool ArtboardSegPoint::operator!=(const ArtboardSegPoint& other) const {
    return !(*this == other);
}

bool ArtboardSegPoint::isCurveWith(const ArtboardSegPoint& next) const {
    // Both points are refreshed, because the test reads the implementations alone and either may
    // be out of date.
    const aip::PathSegPoint& following = next.refreshed();
    return refreshed().isCurveWith(following);
}

} // namespace vkc::core
