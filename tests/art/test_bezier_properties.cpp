// Properties of curves and of point in path on random input from fixed seeds, against the test's own computations
// in double: a Bernstein evaluator with its derivatives, polylines of many chords, a flattened even-odd count.
// Coordinates are multiples of 1/8 within +-512, exact in the host's float record; curves whose derivative falls to
// 1 or below somewhere in [0.05, 0.95] are skipped, so parameters are well defined by the points they give.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipBezier.h"
#include "vkcaipPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using vkc::aip::ArtboardPoint;
using vkc::aip::Bezier;

// Number of random curves in each curve test; the minimum of compared radii further down is tied
// to it.
constexpr int kCurves = 200;
constexpr double kPi = std::numbers::pi;

// The test's own vector in double, so that the expected values do not come from the framework's
// point type or its arithmetic.
struct V {
    double x, y;
};

V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(double k, V a) {
    return {k * a.x, k * a.y};
}
// Signed area of the parallelogram of a and b: zero for parallel vectors, with the sign giving the
// direction of the turn.
double cross(V a, V b) {
    return a.x * b.y - a.y * b.x;
}
double norm(V a) {
    return std::hypot(a.x, a.y);
}

// The reference curve. It is evaluated here from its four points and turned into the framework's
// curve by bezier(), so both sides of a comparison start from the same numbers.
struct Cubic {
    V p[4];

    V at(double t) const {
        const double u = 1 - t;
        return (u * u * u) * p[0] + (3 * u * u * t) * p[1] + (3 * u * t * t) * p[2] + (t * t * t) * p[3];
    }
    // First derivative by t, so its length is the speed and not 1; the angle checks use only its
    // direction.
    V first(double t) const {
        const double u = 1 - t;
        return (3 * u * u) * (p[1] - p[0]) + (6 * u * t) * (p[2] - p[1]) + (3 * t * t) * (p[3] - p[2]);
    }
    V second(double t) const { return (6 * (1 - t)) * (p[2] - 2 * p[1] + p[0]) + (6 * t) * (p[3] - 2 * p[2] + p[1]); }
    // Sums straight chords between equal parameter steps. Chords cut corners, so the sum
    // approaches the true length from below and needs many of them to serve as a reference.
    double polyline(double a, double b, int chords) const {
        double sum = 0;
        V prev = at(a);
        for (int i = 1; i <= chords; ++i) {
            const V next = at(a + (b - a) * i / chords);
            sum += norm(next - prev);
            prev = next;
        }
        return sum;
    }
    Bezier bezier() const {
        return Bezier(ArtboardPoint(p[0].x, p[0].y), ArtboardPoint(p[1].x, p[1].y), ArtboardPoint(p[2].x, p[2].y),
                      ArtboardPoint(p[3].x, p[3].y));
    }
};

std::string text(const Cubic& c) {
    std::string s;
    for (const V& v : c.p)
        s += "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ") ";
    return s;
}

// Each test makes its own with its own seed, so that tests do not influence one another's input.
// The engine's sequence is fixed by the C++ standard but the distributions are not, so another
// standard library may draw other curves.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    // Draws a whole number of eighths and divides, which is exact: 4093 becomes 511.625, for
    // instance. Both limits can occur.
    double eighths(int lo, int hi) { return std::uniform_int_distribution<int>(lo * 8, hi * 8)(engine_) / 8.0; }
    double between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    // A braced list is evaluated from left to right, so x is always drawn before y and the input
    // stays reproducible.
    V point(int lo, int hi) { return {eighths(lo, hi), eighths(lo, hi)}; }
    // Keeps to the range in which curve() checks the speed; nearer the ends a retracted or short
    // handle could make the parameter ill-defined.
    double t() { return between(0.05, 0.95); }
    // A curve whose derivative stays longer than 1 over [0.05, 0.95].
    Cubic curve() {
        for (;;) {
            const Cubic c{{point(-512, 512), point(-512, 512), point(-512, 512), point(-512, 512)}};
            bool fast = true;
            // Looks at 91 parameters in steps of 0.01 and stops at the first slow one. A curve
            // that fails is thrown away whole and four new points are drawn.
            for (int i = 0; i <= 90 && fast; ++i)
                fast = norm(c.first(0.05 + i / 100.0)) > 1;
            if (fast)
                return c;
        }
    }

private:
    // Every draw advances this state, so adding or removing a draw in a test changes all input
    // that follows it.
    std::mt19937 engine_;
};

// The tolerance applies to each coordinate separately, not to the distance.
void expectNear(const ArtboardPoint& got, V want, double tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// The test's angle of a direction, as displayed (y down): counter-clockwise positive.
double angleOf(V d) {
    // A direction up the screen is (0, -1): atan2 gives -pi/2 and the sign change makes it pi/2.
    return -std::atan2(d.y, d.x);
}

// Folds the difference into -pi to pi before taking its size, so angles on both sides of the jump
// count as close: 3.1 and -3.1 are about 0.083 apart, not 6.2.
double angleGap(double a, double b) {
    return std::fabs(std::remainder(a - b, 2 * kPi));
}

class BezierProperties : public vkctest::PluginFixture {};

TEST_F(BezierProperties, PointsLieOnTheCurveAndInItsBounds) {
    Random random(0x5eed0001);
    for (int i = 0; i < kCurves; ++i) {
        const Cubic c = random.curve();
        SCOPED_TRACE(text(c));
        const Bezier b = c.bezier();
        const double t = random.t();
        // The host calculates on float records, so the point is compared to a thousandth and not
        // to double precision.
        expectNear(b.pointAt(t), c.at(t), 1e-3);
        const vkc::aip::ArtboardRect box = b.bounds();
        for (int k = 0; k < 100; ++k) {
            // Dividing by 99 puts the first and the last of the 100 samples exactly on the two
            // anchors. A cubic stays within the box of its four points, so 1e-9 only has to absorb
            // rounding.
            const V p = c.at(k / 99.0);
            ASSERT_TRUE(p.x >= box.origin.x - 1e-9 && p.x <= box.origin.x + box.size.width + 1e-9 &&
                        p.y >= box.origin.y - 1e-9 && p.y <= box.origin.y + box.size.height + 1e-9)
                << "sample " << k;
        }
    }
}

TEST_F(BezierProperties, LengthsAddUpAndInvert) {
    Random random(0x5eed0002);
    for (int i = 0; i < kCurves; ++i) {
        const Cubic c = random.curve();
        SCOPED_TRACE(text(c));
        const Bezier b = c.bezier();
        const double whole = c.polyline(0, 1, 20000);
        // Relative to the curve's length, since lengths here range widely and a fixed tolerance
        // would be too strict for long curves or too loose for short ones.
        const double tol = 1e-3 * whole;
        EXPECT_NEAR(b.length(), whole, tol);
        EXPECT_NEAR(b.lengthBetween(0, 1), whole, tol);
        double t[3] = {random.t(), random.t(), random.t()};
        // Sorted because the two partial lengths add up to the whole only if the middle parameter
        // lies between the others.
        std::sort(t, t + 3);
        EXPECT_NEAR(b.lengthBetween(t[0], t[1]) + b.lengthBetween(t[1], t[2]), b.lengthBetween(t[0], t[2]), tol);
        // Exactly equal, because the order of the two parameters must not matter at all.
        EXPECT_EQ(b.lengthBetween(t[2], t[0]), b.lengthBetween(t[0], t[2]));
        // A round trip from parameter to length and back; the minimum speed of the drawn curves
        // keeps a small error in length from becoming a large one in t.
        EXPECT_NEAR(b.tAtLength(b.lengthBetween(0, t[1])), t[1], 1e-3);
    }
}

TEST_F(BezierProperties, SplitPiecesMeetOnTheCurveAndFollowIt) {
    Random random(0x5eed0003);
    for (int i = 0; i < kCurves; ++i) {
        const Cubic c = random.curve();
        SCOPED_TRACE(text(c));
        const Bezier b = c.bezier();
        const double t = random.t();
        std::unique_ptr<Bezier> first, second;
        b.split(t, first, second);
        ASSERT_TRUE(first && second);
        // These four are exact: the outer anchors are passed on unchanged, and both pieces share
        // the very point that pointAt(t) gives, so no gap can open between them.
        EXPECT_EQ(first->startPoint(), b.startPoint());
        EXPECT_EQ(second->endPoint(), b.endPoint());
        EXPECT_EQ(first->endPoint(), second->startPoint());
        EXPECT_EQ(first->endPoint(), b.pointAt(t));
        const double u = random.between(0, 1);
        // A piece has its own parameter from 0 to 1. With t = 0.5 and u = 0.5, the first piece is
        // compared with the curve at 0.25 and the second at 0.75.
        expectNear(first->pointAt(u), c.at(t * u), 1e-3);
        expectNear(second->pointAt(u), c.at(t + (1 - t) * u), 1e-3);
        const double whole = b.length();
        EXPECT_NEAR(first->length() + second->length(), whole, 1e-3 * whole);
    }
}

// Parameters on a 1/16 grid keep the host's division exact in float, so the ends' directions are the curve's own.
TEST_F(BezierProperties, SubCurvesRunBetweenTheirParametersAlongTheCurve) {
    Random random(0x5eed0004);
    for (int i = 0; i < kCurves; ++i) {
        const Cubic c = random.curve();
        SCOPED_TRACE(text(c));
        const Bezier b = c.bezier();
        int k1 = random.integer(1, 15), k2 = random.integer(1, 15);
        // Equal parameters give a single point, which has no tangent to compare.
        if (k1 == k2)
            continue;
        const double a = std::min(k1, k2) / 16.0, e = std::max(k1, k2) / 16.0;
        // The larger parameter is passed first on purpose; the piece must still run from a to e.
        // For k1 = 12 and k2 = 4 that is from 0.25 to 0.75.
        const std::unique_ptr<Bezier> part = b.subCurve(e, a);
        ASSERT_TRUE(part);
        expectNear(part->startPoint(), c.at(a), 1e-3);
        expectNear(part->endPoint(), c.at(e), 1e-3);
        EXPECT_LT(angleGap(part->tangentAngleAt(0).radians(), angleOf(c.first(a))), 1e-6);
        EXPECT_LT(angleGap(part->tangentAngleAt(1).radians(), angleOf(c.first(e))), 1e-6);
        EXPECT_TRUE(b.subCurve(0, 1)->equals(&b));
    }
}

TEST_F(BezierProperties, AdjustedCurvesPassThroughThePoint) {
    Random random(0x5eed0005);
    for (int i = 0; i < kCurves; ++i) {
        const Cubic c = random.curve();
        SCOPED_TRACE(text(c));
        Bezier b = c.bezier();
        const V target = random.point(-512, 512);
        // Kept away from the ends, where the handles have little or no pull on the curve and it
        // could not be bent to the target.
        const double t = random.t();
        b.adjustThroughPoint(ArtboardPoint(target.x, target.y), t);
        expectNear(b.pointAt(t), target, 1e-3);
        // Only the handles may move: the anchors have to come back exactly as they went in.
        EXPECT_EQ(b.startPoint(), ArtboardPoint(c.p[0].x, c.p[0].y));
        EXPECT_EQ(b.endPoint(), ArtboardPoint(c.p[3].x, c.p[3].y));
    }
}

// The test's own arc test: the end normals' meeting point is about as far from the curve's quarter points.
bool looksCircular(const Cubic& c) {
    // Directions of the two handles as seen from their anchors; turned by a quarter they give the
    // normals, which meet at the centre if the curve is an arc.
    const V d1 = c.p[1] - c.p[0], d4 = c.p[2] - c.p[3];
    const V n1{-d1.y, d1.x}, n4{-d4.y, d4.x};
    // Zero when the end tangents are parallel, or a handle is retracted, so that the normals have
    // no single meeting point; the centre then stays at (0, 0).
    const double det = cross(n1, n4);
    V o{0, 0};
    if (det != 0) {
        // Solves p0 + s * n1 = p3 + r * n4 for s. Taking the cross product with n4 removes the r
        // term.
        const double s = cross(c.p[3] - c.p[0], n4) / det;
        o = c.p[0] + s * n1;
    }
    // The distance of the start anchor is the radius the other four points are measured against,
    // each allowed to differ by a twenty-fourth: with 240 that is 10 either way.
    const double r1 = norm(c.p[0] - o);
    for (V q : {c.p[3], c.at(0.25), c.at(0.5), c.at(0.75)})
        if (std::fabs(norm(q - o) - r1) > r1 / 24)
            return false;
    return true;
}

TEST_F(BezierProperties, AnglesAndEndRadiiFollowTheDerivatives) {
    Random random(0x5eed0006);
    int radii = 0;
    for (int i = 0; i < kCurves; ++i) {
        const Cubic c = random.curve();
        SCOPED_TRACE(text(c));
        const Bezier b = c.bezier();
        const double t = random.t();
        const double tangent = b.tangentAngleAt(t).radians();
        EXPECT_LT(angleGap(tangent, angleOf(c.first(t))), 1e-9);
        EXPECT_EQ(b.normalAngleAt(t).radians(), tangent + kPi / 2);
        // For curves close to an arc radiusAt() may answer with the circle's radius instead of the
        // derivatives' value, so the formula below would not be a fair comparison.
        if (looksCircular(c))
            continue;
        for (double end : {0.0, 1.0}) {
            const V d1 = c.first(end), d2 = c.second(end);
            // Nearly parallel derivatives leave too few digits of the curvature for a tight comparison.
            if (std::fabs(cross(d1, d2)) < 1e-2 * norm(d1) * norm(d2))
                continue;
            double radius = 0;
            ASSERT_TRUE(b.radiusAt(end, radius)) << "at " << end;
            // Radius of curvature, |d1|^3 / |d1 x d2|: with d1 = (30, 0) and d2 = (0, 60) it is
            // 27000 / 1800 = 15.
            const double want = std::pow(norm(d1), 3) / std::fabs(cross(d1, d2));
            EXPECT_NEAR(radius, want, 1e-9 * want) << "at " << end;
            ++radii;
        }
    }
    // Two ends per curve allow 400 comparisons at most. Without this minimum the test would still
    // pass if the skips above left nothing to compare.
    EXPECT_GT(radii, kCurves) << "too few end radii were compared to mean anything";
}

// ---- point in path

struct Flattened {
    std::vector<V> points; // closed: the last joins the first
};

bool insideByParity(const Flattened& f, V p) {
    bool inside = false;
    const size_t n = f.points.size();
    for (size_t i = 0; i < n; ++i) {
        const V a = f.points[i], b = f.points[(i + 1) % n];
        // Counts edges crossed to the left of the point. Treating an end at exactly the point's
        // height as not above counts a shared corner once, and it leaves out horizontal edges, so
        // the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) < p.x)
            inside = !inside;
    }
    return inside;
}

double distanceTo(const Flattened& f, V p) {
    double best = INFINITY;
    const size_t n = f.points.size();
    for (size_t i = 0; i < n; ++i) {
        const V a = f.points[i], b = f.points[(i + 1) % n];
        const V ab = b - a;
        const double len2 = ab.x * ab.x + ab.y * ab.y;
        // Position of the nearest point along the chord, held between its ends. A chord of no
        // length gives 0, which makes it the distance to that point.
        const double s = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, norm(p - (a + s * ab)));
    }
    return best;
}

class PointInPathProperties : public vkctest::PluginFixture {};

TEST_F(PointInPathProperties, ContainsAgreesWithTheParityOfAFlattenedOutline) {
    Random random(0x5eed0007);
    const HostDocumentRef document = host.openDocument();
    ASSERT_NE(document, nullptr);
    const HostArtHandle layer = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
    int compared = 0;
    for (int k = 0; k < 20; ++k) {
        const int n = random.integer(3, 7);
        std::vector<HostPathSegment> records;
        std::vector<V> anchors, ins, outs;
        for (int i = 0; i < n; ++i) {
            anchors.push_back(random.point(0, 100));
            // Handles are absolute positions drawn independently of their anchor, not offsets, so
            // outlines often cross themselves and the even-odd rule is really put to use.
            ins.push_back(random.point(0, 100));
            outs.push_back(random.point(0, 100));
            // The host's y grows upwards, so it is negated here while the outline keeps the public
            // coordinates. Inside this loop the name hides the fixture's host.
            auto host = [](V v) { return HostRealPoint{float(v.x), float(-v.y)}; };
            records.push_back(HostPathSegment{host(anchors.back()), host(ins.back()), host(outs.back()), 0});
        }
        Flattened outline;
        // About 2000 chords per outline however many segments there are: 666 for each of 3, or 285
        // for each of 7.
        const int chords = 2000 / n;
        for (int i = 0; i < n; ++i) {
            // Runs from one anchor to the next, using the outgoing handle of the first and the
            // incoming handle of the second. The remainder joins the last anchor to the first,
            // matching the path being closed.
            const Cubic c{{anchors[i], outs[i], ins[(i + 1) % n], anchors[(i + 1) % n]}};
            // Stops short of t = 1, because that point is the next segment's first; it would only
            // add a chord of no length.
            for (int j = 0; j < chords; ++j)
                outline.points.push_back(c.at(double(j) / chords));
        }
        vkc::aip::Art art(hostsim::addPath(host, layer, records, true));
        const vkc::aip::Path& path = *art.path();
        for (int j = 0; j < 200; ++j) {
            // Reaches 10 beyond the 0 to 100 square that holds all points, so some samples are
            // certain to lie outside the outline.
            const V p{random.between(-10, 110), random.between(-10, 110)};
            // So near the edge, the chords and the host's float coordinates could put a point on
            // different sides, so no answer is demanded there.
            if (distanceTo(outline, p) < 0.5)
                continue;
            ASSERT_EQ(path.contains(ArtboardPoint(p.x, p.y)), insideByParity(outline, p))
                << "path " << k << " at (" << p.x << ", " << p.y << ")";
            ++compared;
        }
    }
    // Of the 20 * 200 = 4000 samples more than half must have been compared; otherwise the
    // skipping could hollow out the test unnoticed.
    EXPECT_GT(compared, 2000);
}

} // namespace
