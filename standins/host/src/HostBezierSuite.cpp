// "AI Real Bezier Suite" 3: the maths of one cubic curve, computed in double from the float record and answered in
// float. Every call is logged like any other entry.
//
// Lengths are integrated, not flattened: five-point Gauss-Legendre over halves of the parameter range, refined until
// two levels agree to 1e-10 relatively, which is finer than any flatness a caller asks for; the flatness argument is
// therefore only logged. The parameter at a length bisects that measure to 1e-7. Adjusting through a point moves the
// two inner control points by the least-squares share of the miss (see adjustThroughPoint); a test can set a word
// that is ORed into every answer of that entry (setBezierAdjustWord).
#include <algorithm>
#include <array>
#include <cmath>

#include "HostBezier.h"
#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kBezier = "AI Real Bezier Suite";
constexpr int32_t kBezierVersion = 3;

struct Vec {
    double x, y;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}

Vec at(const HostRealPoint& p) {
    return {p.h, p.v};
}

HostRealPoint toFloat(Vec v) {
    return HostRealPoint{float(v.x), float(v.y)};
}

struct Cubic {
    std::array<Vec, 4> p;
};

Cubic cubic(const HostRealBezier& b) {
    return Cubic{{at(b.p0), at(b.p1), at(b.p2), at(b.p3)}};
}

Vec pointAt(const Cubic& c, double t) {
    const double u = 1.0 - t;
    return (u * u * u) * c.p[0] + (3.0 * u * u * t) * c.p[1] + (3.0 * u * t * t) * c.p[2] + (t * t * t) * c.p[3];
}

// De Casteljau's construction at t: the inner points of both pieces and the point where they meet. Evaluation
// takes the same point, so a curve's point at t is exactly where its division at t puts the ends.
struct Division {
    Vec first1, first2, split, second1, second2;
};

Division division(const Cubic& c, double t) {
    auto lerp = [t](Vec a, Vec b) { return (1.0 - t) * a + t * b; };
    const Vec a = lerp(c.p[0], c.p[1]), b = lerp(c.p[1], c.p[2]), d = lerp(c.p[2], c.p[3]);
    const Vec e = lerp(a, b), f = lerp(b, d);
    return Division{a, e, lerp(e, f), f, d};
}

double speedAt(const Cubic& c, double t) {
    const double u = 1.0 - t;
    const Vec d =
        (3.0 * u * u) * (c.p[1] - c.p[0]) + (6.0 * u * t) * (c.p[2] - c.p[1]) + (3.0 * t * t) * (c.p[3] - c.p[2]);
    return std::hypot(d.x, d.y);
}

// Five-point Gauss-Legendre over [a, b].
double gauss(const Cubic& c, double a, double b) {
    static const double kOuter = std::sqrt(5.0 + 2.0 * std::sqrt(10.0 / 7.0)) / 3.0;
    static const double kInner = std::sqrt(5.0 - 2.0 * std::sqrt(10.0 / 7.0)) / 3.0;
    static const double kOuterWeight = (322.0 - 13.0 * std::sqrt(70.0)) / 900.0;
    static const double kInnerWeight = (322.0 + 13.0 * std::sqrt(70.0)) / 900.0;
    constexpr double kCentreWeight = 128.0 / 225.0;
    const double mid = (a + b) / 2.0, half = (b - a) / 2.0;
    const double sum = kCentreWeight * speedAt(c, mid) +
                       kInnerWeight * (speedAt(c, mid - half * kInner) + speedAt(c, mid + half * kInner)) +
                       kOuterWeight * (speedAt(c, mid - half * kOuter) + speedAt(c, mid + half * kOuter));
    return sum * half;
}

// The cusp of a curve whose derivative vanishes converges slowly; the depth bounds the work there.
double arcLength(const Cubic& c, double a, double b, double whole, int depth = 0) {
    const double mid = (a + b) / 2.0;
    const double left = gauss(c, a, mid), right = gauss(c, mid, b);
    const double refined = left + right;
    if (depth >= 18 || !std::isfinite(refined) || std::fabs(refined - whole) <= 1e-10 * std::fabs(refined))
        return refined;
    return arcLength(c, a, mid, left, depth + 1) + arcLength(c, mid, b, right, depth + 1);
}

double arcLength(const Cubic& c, double a, double b) {
    return arcLength(c, a, b, gauss(c, a, b));
}

HostErr evaluate(const HostRealBezier* bezier, float t, HostRealPoint* point) {
    return runEntry(kBezier, kBezierVersion, 3, {bezier, t}, [&](__HostState&) {
        if (!bezier || !point)
            return kHostBadParameterErr;
        *point = toFloat(division(cubic(*bezier), t).split);
        return kHostNoErr;
    });
}

HostErr divide(const HostRealBezier* bezier, float t, HostRealBezier* first, HostRealBezier* second) {
    return runEntry(kBezier, kBezierVersion, 6, {bezier, t}, [&](__HostState&) {
        if (!bezier || !first || !second)
            return kHostBadParameterErr;
        const Division d = division(cubic(*bezier), t);
        // One division point for both pieces, so they meet exactly.
        const HostRealPoint split = toFloat(d.split);
        const HostRealPoint start = bezier->p0, end = bezier->p3;
        *first = HostRealBezier{start, toFloat(d.first1), toFloat(d.first2), split};
        *second = HostRealBezier{split, toFloat(d.second1), toFloat(d.second2), end};
        return kHostNoErr;
    });
}

float length(const HostRealBezier* bezier, float flatness) {
    return runValueEntry(kBezier, kBezierVersion, 8, {bezier, flatness}, 0.0f,
                         [&](__HostState&) { return bezier ? float(arcLength(cubic(*bezier), 0.0, 1.0)) : 0.0f; });
}

// With b1 and b2 the weights of the inner control points at t, moving them by d b1 / (b1^2 + b2^2) and
// d b2 / (b1^2 + b2^2) moves B(t) by exactly d, the miss: the smallest such change.
int16_t adjustThroughPoint(HostRealBezier* bezier, const HostRealPoint* point, float t) {
    return runValueEntry(kBezier, kBezierVersion, 10, {bezier, point, t}, int16_t(0), [&](__HostState& s) {
        int16_t moved = 0;
        if (bezier && point && t > 0.0f && t < 1.0f) {
            const Cubic c = cubic(*bezier);
            const double u = t;
            const double b1 = 3.0 * u * (1.0 - u) * (1.0 - u), b2 = 3.0 * u * u * (1.0 - u);
            const double norm = b1 * b1 + b2 * b2;
            const Vec d = at(*point) - pointAt(c, u);
            const HostRealPoint p1 = toFloat(c.p[1] + (b1 / norm) * d), p2 = toFloat(c.p[2] + (b2 / norm) * d);
            if (p1.h != bezier->p1.h || p1.v != bezier->p1.v)
                moved |= 1;
            if (p2.h != bezier->p2.h || p2.v != bezier->p2.v)
                moved |= 2;
            bezier->p1 = p1;
            bezier->p2 = p2;
        }
        return int16_t(moved | s.bezierAdjustWord);
    });
}

HostErr tAtLength(const HostRealBezier* bezier, float length, float total, float flatness, float* t) {
    return runEntry(kBezier, kBezierVersion, 11, {bezier, length, total, flatness}, [&](__HostState&) {
        if (!bezier || !t)
            return kHostBadParameterErr;
        if (!(length > 0.0f)) {
            *t = 0.0f;
            return kHostNoErr;
        }
        if (length >= total) {
            *t = 1.0f;
            return kHostNoErr;
        }
        const Cubic c = cubic(*bezier);
        double lo = 0.0, hi = 1.0;
        while (hi - lo > 1e-7) {
            const double mid = (lo + hi) / 2.0;
            (arcLength(c, 0.0, mid) < length ? lo : hi) = mid;
        }
        *t = float((lo + hi) / 2.0);
        return kHostNoErr;
    });
}

} // namespace

void setBezierAdjustWord(Host& host, int16_t word) {
    host.state().bezierAdjustWord = word;
}

void installBezierSuite(Host& host) {
    HostAIRealBezierSuite suite{};
    suite.evaluate = &evaluate;
    suite.divide = &divide;
    suite.length = &length;
    suite.adjustThroughPoint = &adjustThroughPoint;
    suite.tAtLength = &tAtLength;
    host.installSuite(kBezier, kBezierVersion, suite);
}

} // namespace hostsim
