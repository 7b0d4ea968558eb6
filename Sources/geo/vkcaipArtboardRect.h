// A document rectangle in artboard coordinates (y down, origin top-left) with the conversions from and to the
// host's real rectangle (y up).
#pragma once

#include "HostGeometry.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipSize.h"
#include "vkccoreRectPointType.h"
#include "vkcgeoAngle.h"

namespace vkc::aip {

// Where the lines a-b and c-d cross. False, out untouched, for parallel lines or a degenerate segment.
bool lineIntersection(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c, const ArtboardPoint& d,
                      ArtboardPoint& out);
// As lineIntersection; onBoth says whether the crossing lies on both segments, allowing a detour of up to 1.001
// units through it.
bool segmentIntersection(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& c, const ArtboardPoint& d,
                         ArtboardPoint& out, bool& onBoth);

class ArtboardRect {
public:
    ArtboardRect();
    // The width and height are the host's edge differences taken in float.
    explicit ArtboardRect(const HostRealRect& host);
    ArtboardRect(const ArtboardRect& other) = default;
    ArtboardRect(const ArtboardPoint& origin, const Size& size);
    ArtboardRect(const ArtboardPoint& topLeft, const ArtboardPoint& bottomRight);
    ArtboardRect& operator=(const ArtboardRect& other) = default;

    static ArtboardRect fromXYWH(double x, double y, double w, double h);
    static ArtboardRect fromEdges(double left, double top, double right, double bottom);

    double area() const;
    double perimeter() const;
    // Edges normalised for negative sizes; touching counts.
    bool overlaps(const ArtboardRect& other) const;
    // Inclusive at every edge, whatever the size's sign.
    bool contains(const ArtboardPoint& p) const;

    virtual ~ArtboardRect();
    virtual ArtboardRect& operator=(const HostRealRect& host);
    virtual HostRealRect& toHostRealRect(HostRealRect& out) const;
    virtual double left() const;
    virtual double top() const;
    virtual double right() const;
    virtual double bottom() const;
    // setLeft and setTop keep the opposite edge; setRight and setBottom change the size.
    virtual void setLeft(double v);
    virtual void setTop(double v);
    virtual void setRight(double v);
    virtual void setBottom(double v);
    virtual ArtboardRect inset(double dx, double dy) const;
    virtual ArtboardPoint topLeft() const;
    virtual ArtboardPoint topCenter() const;
    virtual ArtboardPoint topRight() const;
    virtual ArtboardPoint centerLeft() const;
    virtual ArtboardPoint center() const;
    virtual ArtboardPoint centerRight() const;
    virtual ArtboardPoint bottomLeft() const;
    virtual ArtboardPoint bottomCenter() const;
    virtual ArtboardPoint bottomRight() const;
    // Codes outside 2 to 9 give the top-left corner.
    virtual ArtboardPoint point(vkc::core::RectPointType code) const;
    virtual bool equalsWithin(const ArtboardRect& other, double tol) const;
    // Moves the nearer edge just far enough to reach p; false when p is already inside.
    virtual bool includePoint(const ArtboardPoint& p);
    virtual ArtboardRect unionWith(const ArtboardRect& other) const;
    virtual ArtboardRect scaled(double sx, double sy) const;
    // out is all zero on false.
    virtual bool intersection(const ArtboardRect& other, ArtboardRect& out) const;
    virtual void circumscribedEllipseSize(double& width, double& height) const;
    // Crossings of the segment a-b with the outline rotated by angle about the centre: 0, 1 or 2. Outputs not
    // reached keep their values.
    virtual int lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, const vkc::geo::Angle& angle,
                                  ArtboardPoint& out1, ArtboardPoint& out2) const;
    virtual int lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                  ArtboardPoint& out2) const;

    ArtboardPoint origin;
    Size size;
};

} // namespace vkc::aip
