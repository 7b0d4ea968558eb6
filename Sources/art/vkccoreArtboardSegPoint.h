// Public segment point of a path in artboard coordinates: anchor, incoming and outgoing control points and the corner
// flag. The public members are authoritative; the owned implementation is brought up to date from them whenever it
// is used.
#pragma once

#include "vkccoreArtboardPoint.h"
#include "vkcgeo__InPlace.h"

#include <memory>

namespace vkc::aip {
class PathSegPoint;
}

namespace vkc::core {

class ArtboardSegPoint;

// Internal: a public segment point around a copy of the given one.
ArtboardSegPoint wrapArtboardSegPoint(const vkc::aip::PathSegPoint& impl);
// Internal: the working copy, refreshed from the public members.
vkc::aip::PathSegPoint& artboardSegPointImpl(const ArtboardSegPoint& point);

class ArtboardSegPoint {
public:
    ArtboardSegPoint();
    ArtboardSegPoint(const ArtboardSegPoint& other);
    explicit ArtboardSegPoint(const vkc::aip::PathSegPoint& impl);

    virtual ~ArtboardSegPoint();
    virtual ArtboardSegPoint& operator=(const ArtboardSegPoint& other);
    // Every point exactly, and the corner flag.
    virtual bool operator==(const ArtboardSegPoint& other) const;
    virtual bool operator!=(const ArtboardSegPoint& other) const;
    // False when the curve to next is a straight line: neither inner control point lies 0.01 or more from its
    // anchor in either coordinate.
    virtual bool isCurveWith(const ArtboardSegPoint& next) const;

    ArtboardPoint anchor;
    ArtboardPoint in;
    ArtboardPoint out;
    bool corner = false;

private:
    vkc::aip::PathSegPoint& refreshed() const;

    friend vkc::aip::PathSegPoint& artboardSegPointImpl(const ArtboardSegPoint& point);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::aip::PathSegPoint, 88, 8> impl_;
};

} // namespace vkc::core
