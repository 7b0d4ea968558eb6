// One segment point of a path in artboard coordinates: the anchor, the control point of the curve arriving at it
// (in), that of the curve leaving it (out), and whether it is a corner. Converts exactly to and from the host's
// segment record.
#pragma once

#include "HostGeometry.h"
#include "vkcaipArtboardPoint.h"

namespace vkc::aip {

class PathSegPoint {
public:
    PathSegPoint() = default;
    PathSegPoint(const ArtboardPoint& anchor, const ArtboardPoint& in, const ArtboardPoint& out, bool corner);
    PathSegPoint(const PathSegPoint& other) = default;

    virtual ~PathSegPoint();
    virtual void setFromHost(const HostPathSegment& host);
    virtual PathSegPoint& operator=(const PathSegPoint& other);
    // The corner goes out as 0 or 1.
    virtual HostPathSegment toHost() const;
    // False when the curve to next is a straight line: neither inner control point lies 0.01 or more from its
    // anchor in either coordinate.
    virtual bool isCurveWith(const PathSegPoint& next) const;

    ArtboardPoint anchor;
    ArtboardPoint in;
    ArtboardPoint out;
    bool corner = false;
};

} // namespace vkc::aip
