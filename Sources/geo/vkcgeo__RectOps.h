// Rectangle arithmetic shared by the rectangle classes of the tiers. Every body works on any rectangle with
// origin.x, origin.y, size.width and size.height (and points with x and y), so each tier keeps its own class and
// virtual slots while the arithmetic, and its exact rounding, lives once. Where a body calls a member
// (right(), setLeft(), topLeft() ...) it does so through the rectangle, so overrides still take part.
#pragma once

#include "vkccoreRectPointType.h"
#include "vkcmath.h"

#include <cfloat>
#include <cmath>

namespace vkc::geo {

class __RectOps {
public:
    struct Edges {
        double left, top, right, bottom;
    };

    // Where an anchor lies on one axis.
    enum class Along { Near, Middle, Far };

    template <class R> static double right(const R& r) { return r.size.width + r.origin.x; }

    template <class R> static double bottom(const R& r) { return r.size.height + r.origin.y; }

    // setLeft and setTop keep the opposite edge; setRight and setBottom change the size.
    template <class R> static void setLeft(R& r, double v) {
        const double oldX = r.origin.x;
        r.origin.x = v;
        r.size.width = (oldX - v) + r.size.width;
    }

    template <class R> static void setTop(R& r, double v) {
        const double oldY = r.origin.y;
        r.origin.y = v;
        r.size.height = (oldY - v) + r.size.height;
    }

    template <class R> static void setRight(R& r, double v) { r.size.width = v - r.origin.x; }

    template <class R> static void setBottom(R& r, double v) { r.size.height = v - r.origin.y; }

    template <class P, class R> static P anchor(const R& r, Along h, Along v) {
        return P(along(r.origin.x, r.size.width, h), along(r.origin.y, r.size.height, v));
    }

    // Codes outside 2 to 9 give the top-left corner.
    template <class R> static auto point(const R& r, core::RectPointType code) {
        using core::RectPointType;
        switch (code) {
        case RectPointType::TopCenter:
            return r.topCenter();
        case RectPointType::TopRight:
            return r.topRight();
        case RectPointType::CenterLeft:
            return r.centerLeft();
        case RectPointType::Center:
            return r.center();
        case RectPointType::CenterRight:
            return r.centerRight();
        case RectPointType::BottomLeft:
            return r.bottomLeft();
        case RectPointType::BottomCenter:
            return r.bottomCenter();
        case RectPointType::BottomRight:
            return r.bottomRight();
        default:
            return r.topLeft();
        }
    }

    template <class R> static double area(const R& r) { return std::fabs(r.size.width * r.size.height); }

    template <class R> static double perimeter(const R& r) {
        return std::fabs(2 * r.size.height) + std::fabs(2 * r.size.width);
    }

    template <class R> static void circumscribedEllipseSize(const R& r, double& width, double& height) {
        const double w = std::fabs(2 * r.size.width) / kSqrt2;
        const double h = std::fabs(2 * r.size.height) / kSqrt2;
        width = w;
        height = h;
    }

    // Moves the nearer edge just far enough to reach (px, py); false when the point is already inside.
    template <class R> static bool includePoint(R& r, double px, double py) {
        const double x = r.origin.x, y = r.origin.y;
        const double rt = r.right(), b = r.bottom();
        const bool inX = math::min(x, rt) <= px && px <= math::max(x, rt);
        const bool inY = math::min(y, b) <= py && py <= math::max(y, b);
        if (inX && inY) {
            return false;
        }
        if (!inX) {
            if (std::fabs(px - x) < std::fabs(px - rt)) {
                r.setLeft(px);
            } else {
                r.setRight(px);
            }
        }
        if (!inY) {
            if (std::fabs(py - y) < std::fabs(py - b)) {
                r.setTop(py);
            } else {
                r.setBottom(py);
            }
        }
        return true;
    }

    template <class R> static Edges unionEdges(const R& a, const R& b) {
        return Edges{math::minOfList(a.origin.x, b.origin.x, DBL_MAX), math::minOfList(a.origin.y, b.origin.y, DBL_MAX),
                     math::maxOfList(a.right(), b.right(), -DBL_MAX),
                     math::maxOfList(a.bottom(), b.bottom(), -DBL_MAX)};
    }

    // The common part's edges, meaningful only where the rectangles overlap.
    template <class R> static Edges commonEdges(const R& a, const R& b) {
        return Edges{math::maxOfList(a.origin.x, b.origin.x, -DBL_MAX),
                     math::maxOfList(a.origin.y, b.origin.y, -DBL_MAX), math::minOfList(a.right(), b.right(), DBL_MAX),
                     math::minOfList(a.bottom(), b.bottom(), DBL_MAX)};
    }

    // Where the lines a-b and c-d cross. False, x and y untouched, for parallel lines or a degenerate segment.
    template <class P> static bool crossing(const P& a, const P& b, const P& c, const P& d, double& x, double& y) {
        const double den = (a.y - b.y) * (c.x - d.x) - (a.x - b.x) * (c.y - d.y);
        if (math::approxEqual(den, 0, 1e-14)) {
            return false;
        }
        const double t = ((d.y - b.y) * (c.x - d.x) - (c.y - d.y) * (d.x - b.x)) / den;
        x = a.x * t + b.x * (1 - t);
        y = a.y * t + b.y * (1 - t);
        return true;
    }

    // As crossing; onBoth says whether the crossing lies on both segments, allowing a detour of up to 1.001 units
    // through it.
    template <class P>
    static bool segmentIntersection(const P& a, const P& b, const P& c, const P& d, P& out, bool& onBoth) {
        onBoth = false;
        double x = 0, y = 0;
        if (!crossing(a, b, c, d, x, y)) {
            return false;
        }
        const P at(x, y);
        const double ea = (b.distanceTo(at) + a.distanceTo(at)) - a.distanceTo(b);
        const double ec = (d.distanceTo(at) + c.distanceTo(at)) - c.distanceTo(d);
        // out may be one of the inputs, so it is written last.
        out.x = at.x;
        out.y = at.y;
        onBoth = ea >= -0.001 && ea <= 1.001 && ec >= -0.001 && ec <= 1.001;
        return true;
    }

    // Crossings of the segment a-b with the outline of r rotated by angle about its centre: 0, 1 or 2. Outputs not
    // reached keep their values.
    template <class R, class P, class A>
    static int lineIntersections(const R& r, const P& a, const P& b, const A& angle, P& out1, P& out2) {
        // Copies, so that outputs that alias the inputs cannot change the edges still to test.
        const P from(a), to(b);
        const P c = r.center();
        const P tl = r.topLeft().rotate(c, angle);
        const P tr = r.topRight().rotate(c, angle);
        const P bl = r.bottomLeft().rotate(c, angle);
        const P br = r.bottomRight().rotate(c, angle);
        const P* const edges[4][2] = {{&tl, &bl}, {&tl, &tr}, {&tr, &br}, {&bl, &br}};
        bool haveFirst = false;
        P first;
        for (const auto& edge : edges) {
            P p;
            bool onBoth = false;
            if (!segmentIntersection(from, to, *edge[0], *edge[1], p, onBoth) || !onBoth) {
                continue;
            }
            if (!haveFirst) {
                first = p;
                haveFirst = true;
                out1.x = first.x;
                out1.y = first.y;
            } else if (!p.equalsWithin(first, 0.001)) {
                out2.x = p.x;
                out2.y = p.y;
                return 2;
            }
        }
        return haveFirst ? 1 : 0;
    }

private:
    static constexpr double kSqrt2 = 1.4142135623730951;

    static double along(double start, double extent, Along where) {
        switch (where) {
        case Along::Middle:
            return extent * 0.5 + start;
        case Along::Far:
            return extent + start;
        default:
            return start;
        }
    }
};

} // namespace vkc::geo
