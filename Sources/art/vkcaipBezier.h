// One cubic piece of a path in artboard coordinates: the first anchor, its outgoing handle, the second anchor's
// incoming handle and the second anchor. A plain value; nothing is shared or registered.
//
// Evaluation, division, length, the parameter at a length and adjusting through a point are the host's curve
// suite's; angles, the curvature circle, the circular-arc test, sub-curves, bounds and equality are worked out here
// from the four stored points. Parameters are clamped to [0, 1], NaN counting as 0, so none reaches the host.
#pragma once

#include "HostBezierSuite.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcgeoAngle.h"

#include <cstdint>
#include <memory>

namespace vkc::aip {

class PathSegPoint;

class Bezier {
public:
    // Each constructor takes the host's curve suite when it is not held yet.
    Bezier();
    Bezier(const Bezier& other);
    Bezier(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
           const ArtboardPoint& end);
    explicit Bezier(const HostRealBezier& host);
    // The curve from `from`'s anchor to `to`'s: from's out and to's in are the control points.
    Bezier(const PathSegPoint& from, const PathSegPoint& to);
    Bezier& operator=(const Bezier&) = delete;

    virtual ~Bezier();
    virtual ArtboardPoint startPoint() const;
    virtual ArtboardPoint startControlPoint() const;
    virtual ArtboardPoint endControlPoint() const;
    virtual ArtboardPoint endPoint() const;
    // The host's answer (its flag bits), the curve taking the host's adjusted record; 0 when the host refuses.
    virtual int16_t adjustThroughPoint(const ArtboardPoint& point, double t);
    // The pieces from 0 to t and from t to 1, new; both null when the host refuses.
    virtual void split(double t, std::unique_ptr<Bezier>& first, std::unique_ptr<Bezier>& second) const;
    // The part between the two parameters, taken either way round, with handles scaled to its length.
    virtual std::unique_ptr<Bezier> subCurve(double t1, double t2) const;
    virtual ArtboardPoint pointAt(double t) const;
    virtual double length() const;
    // Taken either way round: (b, a) is exactly (a, b).
    virtual double lengthBetween(double t1, double t2) const;
    // 0 for a negative length or NaN, 1 beyond the whole length, else the host's parameter.
    virtual double tAtLength(double length) const;
    // The host's record as it stands: no scaling.
    virtual void setFromHost(const HostRealBezier& host);
    virtual void set(const ArtboardPoint& start, const ArtboardPoint& startControl, const ArtboardPoint& endControl,
                     const ArtboardPoint& end);
    virtual vkc::geo::Angle tangentAngleAt(double t) const;
    // The tangent angle plus a quarter turn, not normalised.
    virtual vkc::geo::Angle normalAngleAt(double t) const;
    // Whether the control polygon turns (points within 0.01 count as one).
    virtual bool isCurved() const;
    virtual bool radiusAt(double t, double& radius) const;
    virtual bool circleCenterAt(double t, ArtboardPoint& centre) const;
    // The circle of curvature at t. False, with radius 0 and centre (0, 0), for a curve that does not turn there.
    virtual bool circleAt(double t, double& radius, ArtboardPoint& centre) const;
    // Ten radii from a random start agree. Asks the shared pseudo-random generator.
    virtual bool isCircularArc() const;
    // The box of the four points, handles included: origin at the minima, never a negative size.
    virtual ArtboardRect bounds() const;
    // All four points within 9.999999999999999e-05 in each coordinate; false for null.
    virtual bool equals(const Bezier* other) const;

    // The record the host's suite takes: y up, divided by the document scale.
    HostRealBezier toHost() const;

private:
    ArtboardPoint start_;
    ArtboardPoint startControl_;
    ArtboardPoint endControl_;
    ArtboardPoint end_;
};

} // namespace vkc::aip
