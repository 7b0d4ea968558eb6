// The public Bezier curve: a value that owns one host-side curve and forwards every operation to it. Copies are
// deep, in the copy constructor as in assignment; nothing is shared or registered.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"

#include <cstdint>
#include <memory>

namespace vkc::aip {
class Bezier;
}

namespace vkc::core {

class Bezier;

// Internal: a public curve around a copy of the given one.
Bezier wrapBezier(const vkc::aip::Bezier& impl);
// Internal: the curve behind a public curve, still owned by it.
vkc::aip::Bezier* directImpl(const Bezier& bezier);

class Bezier {
public:
    // All four points at (0, 0).
    Bezier();
    // A copy of impl; the caller keeps its own.
    explicit Bezier(const vkc::aip::Bezier& impl);
    Bezier(const Bezier& other);

    virtual ~Bezier();
    virtual Bezier& operator=(const Bezier& other);
    virtual ArtboardPoint startPoint() const;
    virtual ArtboardPoint startControlPoint() const;
    virtual ArtboardPoint endControlPoint() const;
    virtual ArtboardPoint endPoint() const;
    // The host's flag bits 1, 2, 4 and 8 only.
    virtual int16_t adjustThroughPoint(const ArtboardPoint& point, double t);
    // Both pieces are worked out from this curve as it stands before either output changes, so an output may be
    // this curve; one object given as both ends up as the second piece.
    virtual void split(double t, Bezier& first, Bezier& second) const;
    virtual Bezier subCurve(double t1, double t2) const;
    virtual ArtboardPoint pointAt(double t) const;
    virtual double length() const;
    virtual double lengthBetween(double t1, double t2) const;
    virtual double tAtLength(double length) const;
    virtual void set(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
                     const ArtboardPoint& end);
    virtual Angle tangentAngleAt(double t) const;
    virtual Angle normalAngleAt(double t) const;
    virtual bool isCurved() const;
    virtual bool radiusAt(double t, double& radius) const;
    virtual bool circleCenterAt(double t, ArtboardPoint& centre) const;
    virtual bool circleAt(double t, double& radius, ArtboardPoint& centre) const;
    virtual bool isCircularArc() const;
    virtual ArtboardRect bounds() const;
    // The four points within 9.999999999999999e-05.
    virtual bool operator==(const Bezier& other) const;
    virtual bool operator!=(const Bezier& other) const;

private:
    friend vkc::aip::Bezier* directImpl(const Bezier& bezier);

    std::unique_ptr<vkc::aip::Bezier> impl_;
};

} // namespace vkc::core
