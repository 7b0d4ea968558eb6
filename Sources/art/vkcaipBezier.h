// One cubic piece of a path in artboard coordinates: the first anchor, its outgoing handle, the second anchor's
// incoming handle and the second anchor. A plain value; nothing is shared or registered.
//
// Only what the path needs stands so far: the curve is made from its four points or from two segment points and
// reads them back.
#pragma once

#include "vkcaipArtboardPoint.h"

namespace vkc::aip {

class PathSegPoint;

class Bezier {
public:
    // Each constructor takes the host's curve suite when it is not held yet.
    Bezier();
    Bezier(const Bezier& other);
    Bezier(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
           const ArtboardPoint& end);
    // The curve from `from`'s anchor to `to`'s: from's out and to's in are the control points.
    Bezier(const PathSegPoint& from, const PathSegPoint& to);
    Bezier& operator=(const Bezier&) = delete;

    virtual ~Bezier();
    virtual ArtboardPoint startPoint() const;
    virtual ArtboardPoint startControlPoint() const;
    virtual ArtboardPoint endControlPoint() const;
    virtual ArtboardPoint endPoint() const;
    virtual void set(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
                     const ArtboardPoint& end);

private:
    ArtboardPoint start_;
    ArtboardPoint startControl_;
    ArtboardPoint endControl_;
    ArtboardPoint end_;
};

} // namespace vkc::aip
