/*
 * Converts one path point, an anchor with its two control points and a corner flag, between the
 * host's record and the framework's type. No scaling happens here; a caller that needs the
 * document scale applies it itself.
 */
#include "vkcaipPathSegPoint.h"

namespace vkc::aip {

namespace {

// Closer than this, a control point counts as lying on its anchor.
constexpr double kRetractedHandleTolerance = 0.01;

} // namespace

PathSegPoint::PathSegPoint(const ArtboardPoint& anchor, const ArtboardPoint& in, const ArtboardPoint& out, bool corner)
    : anchor(anchor), in(in), out(out), corner(corner) {}

PathSegPoint::~PathSegPoint() = default;

void PathSegPoint::setFromHost(const HostPathSegment& host) {
    anchor = ArtboardPoint(host.p);
    in = ArtboardPoint(host.in);
    out = ArtboardPoint(host.out);
    corner = host.corner != 0;
}

PathSegPoint& PathSegPoint::operator=(const PathSegPoint& other) {
    anchor = other.anchor;
    in = other.in;
    out = other.out;
    corner = other.corner;
    return *this;
}

HostPathSegment PathSegPoint::toHost() const {
    HostPathSegment host{};
    anchor.toHostRealPoint(host.p);
    in.toHostRealPoint(host.in);
    out.toHostRealPoint(host.out);
    host.corner = corner ? 1 : 0;
    return host;
}

bool PathSegPoint::isCurveWith(const PathSegPoint& next) const {
    return !(anchor.equalsWithin(out, kRetractedHandleTolerance) &&
             next.anchor.equalsWithin(next.in, kRetractedHandleTolerance));
}

} // namespace vkc::aip
