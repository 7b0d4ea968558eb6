// Public rectangle: origin and size are authoritative; the owned implementation is a working copy of the four
// numbers, refreshed before each operation that runs through it.
#pragma once

#include "vkccoreAngle.h"
#include "vkccorePoint.h"
#include "vkccoreRectPointType.h"
#include "vkccoreSize.h"
#include "vkcgeo__InPlace.h"

#include <memory>

namespace vkc::aip {
class Rect;
}

namespace vkc::core {

class Rect;

// Internal: a public rectangle around a copy of the given one.
Rect wrapRect(const vkc::aip::Rect& impl);
// Internal: the working copy, refreshed from the public origin and size.
vkc::aip::Rect& rectImpl(const Rect& rect);

// Where the lines a-b and c-d cross; onBoth says whether the crossing lies on both segments, allowing a detour of
// up to 1.001 units through it. False, out untouched, for parallel lines or a degenerate segment.
bool segmentIntersection(const Point& a, const Point& b, const Point& c, const Point& d, Point& out, bool& onBoth);

class Rect {
public:
    Rect();
    Rect(double x, double y, double w, double h);
    Rect(const Rect& other);

    virtual ~Rect();
    virtual Rect& operator=(const Rect& other);
    // Origin and size each with the relative tolerance of the public point and size.
    virtual bool operator==(const Rect& other) const;
    virtual bool operator!=(const Rect& other) const;
    virtual Rect operator+(const Rect& other) const;
    virtual Rect& operator+=(const Rect& other);
    virtual Rect operator-(const Rect& other) const;
    virtual Rect& operator-=(const Rect& other);
    virtual void offset(double dx, double dy);
    virtual void setSize(double w, double h);
    virtual Rect inset(double dx, double dy) const;
    virtual Point topLeft() const;
    virtual Point topCenter() const;
    virtual Point topRight() const;
    virtual Point centerLeft() const;
    virtual Point center() const;
    virtual Point centerRight() const;
    virtual Point bottomLeft() const;
    virtual Point bottomCenter() const;
    virtual Point bottomRight() const;
    // Codes outside 2 to 9 give the top-left corner.
    virtual Point point(RectPointType code) const;
    virtual double left() const;
    virtual double top() const;
    virtual double right() const;
    virtual double bottom() const;
    // setLeft and setTop keep the opposite edge; setRight and setBottom change the size.
    virtual void setLeft(double v);
    virtual void setTop(double v);
    virtual void setRight(double v);
    virtual void setBottom(double v);
    virtual double area() const;
    virtual double perimeter() const;
    virtual bool contains(const Point& p) const;
    virtual bool overlaps(const Rect& other) const;
    // Moves the nearer edge just far enough to reach p; false when p is already inside.
    virtual bool includePoint(const Point& p);
    virtual Rect unionWith(const Rect& other) const;
    virtual Rect scaled(double sx, double sy) const;
    // On false out is all zero.
    virtual bool intersection(const Rect& other, Rect& out) const;
    virtual void circumscribedEllipseSize(double& width, double& height) const;
    // Crossings of the segment a-b with the outline rotated by angle about the centre: 0, 1 or 2. Outputs not
    // reached keep their values.
    virtual int lineIntersections(const Point& a, const Point& b, const Angle& angle, Point& out1, Point& out2) const;
    virtual int lineIntersections(const Point& a, const Point& b, Point& out1, Point& out2) const;

    Point origin;
    Size size;

private:
    explicit Rect(const vkc::aip::Rect& impl);
    vkc::aip::Rect& refreshed() const;
    void takeFromImpl();

    friend Rect wrapRect(const vkc::aip::Rect& impl);
    friend vkc::aip::Rect& rectImpl(const Rect& rect);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::aip::Rect, 56, 8> impl_;
};

} // namespace vkc::core
