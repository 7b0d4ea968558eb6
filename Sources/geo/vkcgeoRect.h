// Platform-neutral axis-aligned rectangle: origin is the top-left corner (y grows downward); the size may be
// negative, and each operation says how it takes that.
#pragma once

#include "vkcgeoPoint.h"
#include "vkcgeoSize.h"

namespace vkc::geo {

class Rect {
public:
    Rect();
    Rect(double x, double y, double w, double h);
    Rect(const Rect& other) = default;

    virtual ~Rect();
    virtual Rect& operator=(const Rect& other);
    virtual Rect operator+(const Rect& other) const;
    virtual Rect& operator+=(const Rect& other);
    virtual Rect operator-(const Rect& other) const;
    virtual Rect& operator-=(const Rect& other);
    // In place, unlike the point's offset.
    virtual void offset(double dx, double dy);
    virtual void setSize(double w, double h);
    // Negative insets grow the rectangle.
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
    virtual double area() const;
    virtual double perimeter() const;
    // Inclusive at every edge, whatever the size's sign.
    virtual bool contains(const Point& p) const;
    // Edges normalised for negative sizes; touching counts.
    virtual bool overlaps(const Rect& other) const;
    virtual bool containsX(double v) const;
    virtual bool containsY(double v) const;

    Point origin;
    Size size;
};

} // namespace vkc::geo
