// Public artboard rectangle. Artboard y grows downward, as on the screen: top() is the smallest y and bottom() the
// largest (the host's own y grows upward; points turn over as they cross). Origin and size are authoritative; every
// operation but assignment and comparison runs through the owned implementation after the public values of every
// operand have been copied into theirs.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreRectPointType.h"
#include "vkccoreSize.h"
#include "vkcgeo__InPlace.h"

#include <memory>

namespace vkc::aip {
class ArtboardRect;
}

namespace vkc::core {

class ArtboardRect;

// Internal: a public artboard rectangle around a copy of the given one.
ArtboardRect wrapArtboardRect(const vkc::aip::ArtboardRect& impl);
// Internal: the working copy, refreshed from the public origin and size.
vkc::aip::ArtboardRect& rectImpl(const ArtboardRect& rect);

class ArtboardRect {
public:
    ArtboardRect();
    // A deep copy: the new rectangle gets its own implementation.
    ArtboardRect(const ArtboardRect& other);

    virtual ~ArtboardRect();
    virtual ArtboardRect& operator=(const ArtboardRect& other);
    // Origins exactly, sizes with the relative tolerance of the public size.
    virtual bool operator==(const ArtboardRect& other) const;
    virtual bool operator!=(const ArtboardRect& other) const;
    virtual double left() const;
    virtual double top() const;
    virtual double right() const;
    virtual double bottom() const;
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
    // Code 0 gives (0, 0); other codes outside 2 to 9 give the top-left corner.
    virtual ArtboardPoint point(RectPointType code) const;
    virtual double area() const;
    virtual double perimeter() const;
    virtual bool equalsWithin(const ArtboardRect& other, double tol) const;
    virtual bool contains(const ArtboardPoint& p) const;
    virtual bool overlaps(const ArtboardRect& other) const;
    virtual bool includePoint(const ArtboardPoint& p);
    virtual ArtboardRect unionWith(const ArtboardRect& other) const;
    virtual ArtboardRect scaled(double sx, double sy) const;
    // On false out keeps its values.
    virtual bool intersection(const ArtboardRect& other, ArtboardRect& out) const;
    virtual void circumscribedEllipseSize(double& width, double& height) const;
    // 0, 1 or 2; both outputs are always written, (0, 0) where no crossing was found.
    virtual int lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, const Angle& angle,
                                  ArtboardPoint& out1, ArtboardPoint& out2) const;
    virtual int lineIntersections(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                  ArtboardPoint& out2) const;

    ArtboardPoint origin;
    Size size;

private:
    explicit ArtboardRect(const vkc::aip::ArtboardRect& impl);
    vkc::aip::ArtboardRect& refreshed() const;
    void takeFromImpl();

    friend ArtboardRect wrapArtboardRect(const vkc::aip::ArtboardRect& impl);
    friend vkc::aip::ArtboardRect& rectImpl(const ArtboardRect& rect);

    // Room for the implementation, checked where it is complete.
    mutable vkc::geo::__InPlace<vkc::aip::ArtboardRect, 56, 8> impl_;
};

} // namespace vkc::core
