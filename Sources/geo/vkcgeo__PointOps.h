// Point arithmetic shared by the artboard point of the host tier and the public point: both are y-down points with
// x and y, so measures, rotation and the polar step live once. Bodies call members through the point or matrix
// given, so overrides still take part.
#pragma once

#include "vkcmath.h"

#include <cmath>

namespace vkc::geo {

class __PointOps {
public:
    // The sine and cosine tolerance of polar steps: values this close to 0 or 1 snap there.
    static constexpr double kTrigEps = 1e-10;

    template <class P> static double distance(const P& from, const P& to) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    template <class P> static bool equalsWithin(const P& a, const P& b, double tol) {
        return math::approxEqual(a.x, b.x, tol) && math::approxEqual(a.y, b.y, tol);
    }

    template <class P> static double dot(const P& a, const P& b) { return a.x * b.x + a.y * b.y; }

    // Counter-clockwise as displayed, so with y down the mathematical angle is negated.
    template <class A, class P> static A angleTo(const P& from, const P& to) {
        return A(-std::atan2(to.y - from.y, to.x - from.x), A::Radians);
    }

    // The step of the given length toward angle, counter-clockwise as displayed.
    template <class P, class A> static P polarStep(double length, const A& angle) {
        return P(length * angle.cos(kTrigEps), -(length * angle.sin(kTrigEps)));
    }

    template <class P, class M> static P transformed(const P& p, const M& m) {
        return P(m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty);
    }

    // The matrix turns y-down points clockwise as displayed, hence the negated angle.
    template <class M, class P, class A> static P rotated(const P& p, const P& origin, const A& angle) {
        M m;
        m.setTranslation(-origin.x, origin.y);
        m.concatRotation(-angle);
        m.concatTranslation(origin.x, -origin.y);
        return p.transform(m);
    }
};

} // namespace vkc::geo
