// The host's curve entries as a plug-in calls them: evaluation, division, length, the parameter at a length and
// adjusting a curve through a point. Expectations come from the test's own Bernstein form and polyline, in double.
#include <cmath>
#include <string>
#include <vector>

#include "HostBezier.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Checks the curve suite against independent arithmetic: a Bernstein evaluation in double gives
// expected points, and a fine polyline over it gives expected lengths. Three shared curves feed
// most tests: a quarter circle, an evenly paced straight line and an S. Computed values are
// compared within tolerances, while end points that must be kept or shared are compared exactly.
// The last tests cover the extra answer bits and the call log. The constant is the control-handle
// length of the quarter circle, already scaled to its radius of 100.
constexpr double kK = 0.5522847498307935 * 100.0;

struct P {
    double x, y;
};

// Narrows to the float points the suite takes. The expectations are computed from these narrowed
// values as well, so both sides work on the same curve.
HostRealBezier curve(P a, P b, P c, P d) {
    auto f = [](P p) { return HostRealPoint{float(p.x), float(p.y)}; };
    return HostRealBezier{f(a), f(b), f(c), f(d)};
}

// The quarter circle of radius 100 about the origin, counter-clockwise from (100, 0).
const HostRealBezier kQuarter = curve({100, 0}, {100, kK}, {kK, 100}, {0, 100});
// Straight, with its control points a third of the way apart: the parameter runs at constant speed.
const HostRealBezier kEven = curve({0, 0}, {10, 0}, {20, 0}, {30, 0});
// The control points lie on opposite sides of the chord, so the curve bends both ways and crosses
// it at (50, 0) when t is 0.5.
const HostRealBezier kS = curve({0, 0}, {50, -50}, {50, 50}, {100, 0});

P bernstein(const HostRealBezier& b, double t) {
    const double u = 1 - t;
    // The four weights sum to 1 for any t. At t = 0.25 they are 0.421875, 0.421875, 0.140625 and
    // 0.015625, which puts the S at (29.6875, -14.0625).
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    const HostRealPoint* p[4] = {&b.p0, &b.p1, &b.p2, &b.p3};
    P out{0, 0};
    for (int i = 0; i < 4; ++i) {
        out.x += w[i] * p[i]->h;
        out.y += w[i] * p[i]->v;
    }
    return out;
}

// The length of the polyline through `chords` + 1 evenly spaced points of [a, b].
double polyline(const HostRealBezier& b, double a, double e, int chords = 20000) {
    // Chords cut across the bends, so the sum nears the arc length from below; the default of
    // 20000 keeps that gap well inside the tolerances used here.
    double sum = 0;
    P prev = bernstein(b, a);
    for (int i = 1; i <= chords; ++i) {
        // Each parameter is worked out from i instead of by adding a step, so rounding does not
        // build up along the curve.
        const P next = bernstein(b, a + (e - a) * i / chords);
        sum += std::hypot(next.x - prev.x, next.y - prev.y);
        prev = next;
    }
    return sum;
}

// Exact on purpose: used where a point must be carried over unchanged, so that even a rounding
// difference counts as a failure.
bool same(const HostRealPoint& a, const HostRealPoint& b) {
    return a.h == b.h && a.v == b.v;
}

class HostBezier : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Curves");
    const HostAIRealBezierSuite* bezier = acquire<HostAIRealBezierSuite>(host, "AI Real Bezier Suite", 3);

    void SetUp() override { ASSERT_TRUE(bezier); }
};

TEST_F(HostBezier, EvaluatesTheBernsteinPoint) {
    struct Case {
        const char* name;
        HostRealBezier b;
        float t;
    } const cases[] = {
        {"quarter at 0", kQuarter, 0.0f}, {"quarter at 0.5", kQuarter, 0.5f},
        {"quarter at 1", kQuarter, 1.0f}, {"S at 0.25", kS, 0.25f},
        {"S at 0.8", kS, 0.8f},           {"even at 0.4", kEven, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither coordinate is -7 in any case's answer, so a call that returned success without
        // writing the point would be caught.
        HostRealPoint p{-7, -7};
        ASSERT_EQ(bezier->evaluate(&c.b, c.t, &p), kHostNoErr);
        const P want = bernstein(c.b, c.t);
        EXPECT_NEAR(p.h, want.x, 1e-4);
        EXPECT_NEAR(p.v, want.y, 1e-4);
    }
    HostRealPoint p{};
    EXPECT_EQ(bezier->evaluate(nullptr, 0.5f, &p), kHostBadParameterErr);
    EXPECT_EQ(bezier->evaluate(&kS, 0.5f, nullptr), kHostBadParameterErr);
}

TEST_F(HostBezier, DivisionGivesPiecesThatMeetExactlyAndFollowTheWhole) {
    for (float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        HostRealBezier first{}, second{};
        ASSERT_EQ(bezier->divide(&kS, t, &first, &second), kHostNoErr);
        EXPECT_TRUE(same(first.p0, kS.p0));
        EXPECT_TRUE(same(second.p3, kS.p3));
        // Both pieces must hold the very same joint, or a path built from them would have a tiny
        // gap.
        EXPECT_TRUE(same(first.p3, second.p0));
        const P mid = bernstein(kS, t);
        EXPECT_NEAR(first.p3.h, mid.x, 1e-4);
        EXPECT_NEAR(first.p3.v, mid.y, 1e-4);
        for (double u : {0.25, 0.5, 0.75}) {
            // The first piece covers 0 to t of the whole and the second t to 1, so a piece's own u
            // has to be mapped back. For t = 0.3 and u = 0.5 these are 0.15 and 0.3 + 0.7 * 0.5 =
            // 0.65.
            const P a = bernstein(first, u), wa = bernstein(kS, t * u);
            const P b = bernstein(second, u), wb = bernstein(kS, t + (1 - t) * u);
            EXPECT_NEAR(a.x, wa.x, 1e-3);
            EXPECT_NEAR(a.y, wa.y, 1e-3);
            EXPECT_NEAR(b.x, wb.x, 1e-3);
            EXPECT_NEAR(b.y, wb.y, 1e-3);
        }
    }
    HostRealBezier out{};
    EXPECT_EQ(bezier->divide(&kS, 0.5f, &out, nullptr), kHostBadParameterErr);
}

TEST_F(HostBezier, LengthIsTheArcLengthToAMillionthWhateverTheFlatness) {
    // The speed of this curve drops to zero at t = 0.5, where it turns back sharply, which makes
    // its length harder to integrate than that of a smooth curve.
    const HostRealBezier cusp = curve({0, 0}, {100, 100}, {0, 100}, {100, 0});
    const HostRealBezier point = curve({3, 4}, {3, 4}, {3, 4}, {3, 4});
    for (const HostRealBezier* b : {&kQuarter, &kEven, &kS, &cusp}) {
        const double want = polyline(*b, 0, 1);
        for (float flatness : {0.0099999998f, 1.0f}) {
            SCOPED_TRACE(std::to_string(want) + " at flatness " + std::to_string(flatness));
            // The tolerance is relative, 0.00003 for the straight curve of length 30, and is the
            // same for both flatness values. A curve of length zero would leave no tolerance at
            // all, so the single point is checked exactly below.
            EXPECT_NEAR(bezier->length(b, flatness), want, 1e-6 * want);
        }
    }
    EXPECT_EQ(bezier->length(&point, 0.01f), 0.0f);
    EXPECT_EQ(bezier->length(nullptr, 0.01f), 0.0f);
}

TEST_F(HostBezier, ParameterAtALengthBisectsTheArcLength) {
    struct Case {
        const char* name;
        const HostRealBezier* b;
        float length, total;
        // On the even curve length is 30 * t, so 12 gives 0.4. Lengths at or below zero give 0,
        // and those at or beyond the total give 1.
        double want; // negative: find it from the polyline
    } const cases[] = {
        {"none", &kEven, 0.0f, 30.0f, 0.0},     {"negative", &kEven, -5.0f, 30.0f, 0.0},
        {"all", &kEven, 30.0f, 30.0f, 1.0},     {"beyond", &kEven, 31.0f, 30.0f, 1.0},
        {"even 12", &kEven, 12.0f, 30.0f, 0.4}, {"quarter 40", &kQuarter, 40.0f, 157.08f, -1},
        {"S 70", &kS, 70.0f, 141.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float t = -1.0f;
        ASSERT_EQ(bezier->tAtLength(c.b, c.length, c.total, 0.0099999998f, &t), kHostNoErr);
        if (c.want >= 0)
            EXPECT_NEAR(t, c.want, 1e-6);
        else
            EXPECT_NEAR(polyline(*c.b, 0, t), c.length, 1e-4 * c.length);
    }
}

TEST_F(HostBezier, AdjustingMovesTheInnerControlPointsSoTheCurvePassesThroughThePoint) {
    struct Case {
        const char* name;
        HostRealBezier b;
        HostRealPoint target;
        float t;
        int16_t answer;
        // A changed curve answers 3 and an untouched one 0. The even curve is already at (12, 0)
        // when t is 0.4. At t = 0 and t = 1 the inner control points have zero weight, so moving
        // them could not bring the curve to the target.
        bool changes;
    } const cases[] = {
        {"quarter to the origin at 0.5", kQuarter, {0, 0}, 0.5f, 3, true},
        {"S up at 0.2", kS, {20, 30}, 0.2f, 3, true},
        {"already on it", kEven, {12, 0}, 0.4f, 0, false},
        {"t at the start", kQuarter, {0, 0}, 0.0f, 0, false},
        {"t at the end", kQuarter, {0, 0}, 1.0f, 0, false},
        {"t beyond", kQuarter, {0, 0}, 1.5f, 0, false},
        {"t NaN", kQuarter, {0, 0}, std::nanf(""), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry edits the curve in place, so it works on a copy and the case keeps the
        // original for comparison.
        HostRealBezier b = c.b;
        EXPECT_EQ(bezier->adjustThroughPoint(&b, &c.target, c.t), c.answer);
        EXPECT_TRUE(same(b.p0, c.b.p0) && same(b.p3, c.b.p3)) << "the anchors stay";
        EXPECT_EQ(!(same(b.p1, c.b.p1) && same(b.p2, c.b.p2)), c.changes);
        if (c.changes) {
            const P p = bernstein(b, c.t);
            EXPECT_NEAR(p.x, c.target.h, 1e-3);
            EXPECT_NEAR(p.y, c.target.v, 1e-3);
        }
    }
}

TEST_F(HostBezier, AnAdjustWordIsOredIntoEveryAnswer) {
    hs::setBezierAdjustWord(host, 0x30);
    HostRealBezier b = kQuarter;
    const HostRealPoint origin{0, 0};
    // 0x30 | 3 is 0x33. The next call has t at the start and changes nothing, so its answer is
    // 0x30 | 0, the word alone.
    EXPECT_EQ(bezier->adjustThroughPoint(&b, &origin, 0.5f), 0x33);
    EXPECT_EQ(bezier->adjustThroughPoint(&b, &origin, 0.0f), 0x30);
}

TEST_F(HostBezier, EveryCallIsLogged) {
    host.setCallLogEnabled(true);
    HostRealPoint p{};
    HostRealBezier a{}, b = kS;
    float t = 0;
    bezier->evaluate(&kS, 0.5f, &p);
    bezier->divide(&kS, 0.5f, &a, &b);
    bezier->length(&kS, 0.01f);
    bezier->adjustThroughPoint(&b, &p, 0.5f);
    bezier->tAtLength(&kS, 1.0f, 141.0f, 0.01f, &t);
    std::vector<int32_t> entries;
    for (const hs::HostCall& call : host.callLog())
        if (call.suite == "AI Real Bezier Suite")
            entries.push_back(call.entry);
    // Entry indexes in the order of the calls above, which is why adjustThroughPoint's 10 comes
    // before tAtLength's 11. The filter by suite name keeps calls to other suites out of the
    // comparison.
    EXPECT_EQ(entries, (std::vector<int32_t>{3, 6, 8, 10, 11}));
}

} // namespace
