// Bezier curves over the simulated host's curve suite: the public value and its host-side curve. Host-evaluated
// operations are checked against what the host's entries answer; the framework's own maths against values worked
// out by hand for the curves below.
#include "Host.h"
#include "HostBezier.h"
#include "PluginFixture.h"
#include "vkcaipBezier.h"
#include "vkcaipSuites.h"
#include "vkccoreBezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using vkc::core::ArtboardPoint;
using vkc::core::Bezier;

// Suite name by which calls() filters the host's log and failEntry() picks the entry to refuse.
constexpr const char* kBezierSuite = "AI Real Bezier Suite";
// Handle length for a quarter circle of radius 100: 4/3 * (sqrt(2) - 1) * 100, about 55.23.
constexpr double kK = 0.5522847498307935 * 100.0;
constexpr double kPi = std::numbers::pi;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Plain numbers in the order start, start control, end control, end. Being plain data, the curves
// can stand as constants at namespace scope, while the Bezier itself is built inside a test.
struct Points {
    double x0, y0, x1, y1, x2, y2, x3, y3;
};

Bezier curve(const Points& p) {
    Bezier b;
    b.set(ArtboardPoint(p.x0, p.y0), ArtboardPoint(p.x1, p.y1), ArtboardPoint(p.x2, p.y2), ArtboardPoint(p.x3, p.y3));
    return b;
}

// A quarter circle of radius 100 about the origin with the usual handle length.
const Points kQ{100, 0, 100, kK, kK, 100, 0, 100};
// Straight with retracted handles, and straight with its handles on the line between the anchors.
const Points kRetracted{0, 0, 0, 0, 30, 0, 30, 0};
const Points kStraight{0, 0, 10, 0, 20, 0, 30, 0};
// Turns once at its start, then runs straight up.
const Points kN{0, 0, 0.1, 0, 0.2, 0, 0, 10};

// Used in failure messages only; std::to_string shows six decimals, so tiny differences do not
// appear in the text.
std::string text(const ArtboardPoint& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// A tolerance of 0 asks for exactly equal coordinates; the tests use it where a curve must not
// have been touched at all.
void expectPoints(const Bezier& b, const ArtboardPoint& start, const ArtboardPoint& startControl,
                  const ArtboardPoint& endControl, const ArtboardPoint& end, double tol) {
    const ArtboardPoint got[] = {b.startPoint(), b.startControlPoint(), b.endControlPoint(), b.endPoint()};
    const ArtboardPoint want[] = {start, startControl, endControl, end};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + " " + text(got[i]));
        EXPECT_NEAR(got[i].x, want[i].x, tol);
        EXPECT_NEAR(got[i].y, want[i].y, tol);
    }
}

// Logs host calls for every test here, so a test can clear the log at some point and count what
// follows.
class BezierTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        host.setCallLogEnabled(true);
    }
    // Counts calls since the log was last cleared. With the default entry of -1 it counts the
    // whole suite, which is how a test shows that the host was not asked at all.
    int calls(int entry = -1) const {
        int n = 0;
        for (const hostsim::HostCall& call : host.callLog())
            n += call.suite == kBezierSuite && (entry < 0 || call.entry == entry);
        return n;
    }
};

// The cubic only approximates a circle: by its derivatives the radius at t = 0 is 100 * 1.5 *
// 0.5523^2 / (1 - 0.5523), about 102.2. A tolerance of 1e-9 around 100 therefore asks for the
// radius of the circle the curve stands for, not for the curvature formula's value.
TEST_F(BezierTest, AQuarterCircleIsAnArcOfItsRadiusEverywhere) {
    const Bezier q = curve(kQ);
    for (double t : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(t);
        double radius = 0;
        EXPECT_TRUE(q.radiusAt(t, radius));
        EXPECT_NEAR(radius, 100.0, 1e-9);
    }
    // Starts about 9.9 away from the origin, so a call that leaves the output alone fails the
    // distance check.
    ArtboardPoint centre(7, 7);
    EXPECT_TRUE(q.circleCenterAt(0.5, centre));
    EXPECT_LT(std::hypot(centre.x, centre.y), 0.2) << text(centre);
    // The answer has to hold on each of fifty asks about one unchanged curve; the first different
    // answer stops the test and its number is reported.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(q.isCircularArc()) << "ask " << i;
}

TEST_F(BezierTest, StraightCurvesDoNotTurnAndAreArcsOnlyWithHandlesOut) {
    const Bezier retracted = curve(kRetracted);
    const Bezier straight = curve(kStraight);
    EXPECT_FALSE(retracted.isCurved());
    EXPECT_FALSE(straight.isCurved());
    // The 7s are markers: when no circle is found the outputs have to be overwritten with 0 and
    // not left as they came in.
    double radius = 7;
    ArtboardPoint centre(7, 7);
    EXPECT_FALSE(retracted.circleAt(0.5, radius, centre));
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(centre, ArtboardPoint(0, 0));
    // Cleared directly before the ask, so that the count of 0 speaks for isCircularArc() alone.
    host.clearCallLog();
    EXPECT_FALSE(retracted.isCircularArc());
    EXPECT_EQ(calls(), 0) << "a retracted handle decides before any radius is asked for";
    // Every radius is 0, so all ten agree.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(straight.isCircularArc()) << "ask " << i;
}

TEST_F(BezierTest, CurvesOfChangingCurvatureAreNoArcs) {
    // The first curve is a quarter circle flattened to a height of 90. The second is an S that
    // bends one way and then the other. Their last y values, 90 and 0, tell them apart in the
    // trace.
    const Points cases[] = {
        {100, 0, 100, 0.9 * kK, kK, 90, 0, 90},
        {0, 0, 50, -50, 50, 50, 100, 0},
    };
    for (const Points& p : cases) {
        SCOPED_TRACE(p.y3);
        const Bezier b = curve(p);
        for (int i = 0; i < 50; ++i)
            ASSERT_FALSE(b.isCircularArc()) << "ask " << i;
    }
}

// At t = 0 the second derivative of N is zero, so there is no turn and no circle. At t = 1 the
// derivatives are (-0.6, 30) and (-1.8, 60): their cross product is -36 + 54 = 18, and 30.006^3 /
// 18 gives the radius of about 1500.9 in the table.
TEST_F(BezierTest, TheCurvatureCircleComesFromTheParameterTheWalkFinds) {
    struct Case {
        const char* name;
        Points p;
        double t;
        bool found;
        double radius;
    } const cases[] = {
        // Near the start the walk stays at 0, where the curve does not turn yet.
        {"N at 0.5", kN, 0.5, false, 0},
        // Further on it overshoots to 1.
        {"N at 0.9", kN, 0.9, true, 1500.9000899929},
        {"N at 1", kN, 1.0, true, 1500.9000899929},
        {"N at NaN (0)", kN, kNaN, false, 0},
        {"N ending at (0, NaN)", {0, 0, 0.1, 0, 0.2, 0, 0, kNaN}, 0.9, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marker values again: a case without a circle must come back with radius 0 and centre (0,
        // 0), which the checks below would miss if the outputs started at zero.
        double radius = 7;
        ArtboardPoint centre(7, 7);
        EXPECT_EQ(curve(c.p).circleAt(c.t, radius, centre), c.found);
        EXPECT_NEAR(radius, c.radius, 1e-6);
        if (!c.found) {
            EXPECT_EQ(centre, ArtboardPoint(0, 0));
        }
    }
}

// A walk that never ends is caught by the test run's time-out; no clock here, so a slow or instrumented run
// cannot fail it.
TEST_F(BezierTest, TheWalkEndsOnHugeCurves) {
    // At 1e12 neighbouring float values lie 65536 apart, so small steps along such a curve can
    // vanish in rounding.
    const Bezier huge = curve({0, 0, 1e12, 0, 1e12, 1e12, 0, 1e12});
    double radius = 0;
    ArtboardPoint centre;
    // The result is ignored on purpose: whether a circle is found is left open, only finite
    // outputs are required.
    huge.circleAt(0.9, radius, centre);
    EXPECT_TRUE(std::isfinite(radius));
    EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y));
}

TEST_F(BezierTest, TangentsFollowTheHandlesAtTheEndsAndNormalsAddAQuarterTurn) {
    struct Case {
        const char* name;
        Points p;
        double t;
        // Counter-clockwise is positive as displayed, with y downwards. Q leaves its start towards
        // (0, 1), which is down on the screen, hence -pi/2; a retracted start handle aims at (10,
        // -10), up and to the right, hence pi/4.
        double tangent;
    } const cases[] = {
        // A retracted start handle: towards the end control point instead.
        {"retracted start", {0, 0, 0, 0, 10, -10, 20, 0}, 0, kPi / 4},
        {"Q at its start", kQ, 0, -kPi / 2},
        {"Q at its end", kQ, 1, -kPi},
        {"Q below the start (clamped)", kQ, -3, -kPi / 2},
        {"Q at NaN (0)", kQ, kNaN, -kPi / 2},
        {"retracted end", {0, 0, 10, 10, 20, 0, 20, 0}, 1, kPi / 4},
        {"straight inside", kStraight, 0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bezier b = curve(c.p);
        EXPECT_NEAR(b.tangentAngleAt(c.t).radians(), c.tangent, 1e-12);
        // Compared exactly, because the normal is the tangent plus pi/2 with no folding into a
        // range afterwards: at the end of Q, -pi becomes -pi/2.
        EXPECT_EQ(b.normalAngleAt(c.t).radians(), b.tangentAngleAt(c.t).radians() + kPi / 2) << "not normalised";
    }
}

TEST_F(BezierTest, ParameterAtALengthAsksTheHostOnlyWithinTheCurve) {
    const Bezier q = curve(kQ);
    const double length = q.length();
    ASSERT_GT(length, 0);
    struct Case {
        const char* name;
        double length;
        double t;
    } const cases[] = {{"negative", -1, 0}, {"beyond", 2 * length, 1}, {"NaN", kNaN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, as q.length() and earlier cases have already left calls in the
        // log.
        host.clearCallLog();
        EXPECT_EQ(q.tAtLength(c.length), c.t);
        // Outside the curve the answer is known without the host: 0 for a negative or NaN length,
        // 1 for one beyond the end. Entry 11 is the host's search for the parameter.
        EXPECT_EQ(calls(11), 0);
    }
    host.clearCallLog();
    const double t = q.tAtLength(length);
    EXPECT_EQ(calls(11), 1);
    // The host's own answer for the same record.
    const HostRealBezier record = vkc::core::directImpl(q)->toHost();
    float hostT = -1;
    // Both length arguments are equal because the parameter at the full length was asked for. The
    // host answers in float, and the framework's result must be that very value widened to double.
    ASSERT_EQ(vkc::aip::sAIRealBezier->tAtLength(&record, float(length), float(length), 0.01f, &hostT), kHostNoErr);
    EXPECT_EQ(t, hostT);
    EXPECT_NEAR(q.tAtLength(length / 2), 0.5, 1e-6) << "the quarter circle is symmetric";
}

// The box covers the control points too, not just the drawn curve: x runs from -10 to 50 and y
// from -30 to 20, which gives 60 by 50.
TEST_F(BezierTest, BoundsSpanTheFourPoints) {
    const vkc::core::ArtboardRect box = curve({0, 0, -10, 20, 50, -30, 40, 0}).bounds();
    EXPECT_EQ(box.origin, ArtboardPoint(-10, -30));
    EXPECT_EQ(box.size.width, 60);
    EXPECT_EQ(box.size.height, 50);
}

TEST_F(BezierTest, CurvesAreEqualWithinATenThousandth) {
    const Bezier q = curve(kQ);
    struct Case {
        double dx, dy;
        // Index of the point that is shifted, in the order start, start control, end control, end;
        // the other three stay as they are.
        int point;
        bool equal;
    } const cases[] = {{5e-5, 0, 0, true},  {0, -5e-5, 3, true}, {5e-5, 5e-5, 1, true},
                       {2e-4, 0, 0, false}, {0, 2e-4, 2, false}, {0, -2e-4, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point) + " by " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        ArtboardPoint p[4] = {q.startPoint(), q.startControlPoint(), q.endControlPoint(), q.endPoint()};
        p[c.point] = ArtboardPoint(p[c.point].x + c.dx, p[c.point].y + c.dy);
        Bezier moved;
        moved.set(p[0], p[1], p[2], p[3]);
        EXPECT_EQ(moved == q, c.equal);
        // Checked separately so that the two operators cannot drift apart.
        EXPECT_EQ(moved != q, !c.equal);
    }
}

TEST_F(BezierTest, AdjustingPassesOnTheHostsFourLowFlagBits) {
    // The caller is expected to get 0x3 for the host's 0x30: the flags arrive four bits lower than
    // the host holds them.
    hostsim::setBezierAdjustWord(host, 0x30);
    Bezier q = curve(kQ);
    EXPECT_EQ(q.adjustThroughPoint(ArtboardPoint(0, 0), 0.5), 0x3);
    const ArtboardPoint at = q.pointAt(0.5);
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
    Bezier unchanged = curve(kQ);
    // At t = 0 the curve is at its start anchor, which the handles cannot move. The host's word is
    // still 0x30, so a result of 0 shows that it was not passed on for this refused parameter.
    EXPECT_EQ(unchanged.adjustThroughPoint(ArtboardPoint(0, 0), 0), 0);
    expectPoints(unchanged, ArtboardPoint(100, 0), ArtboardPoint(100, kK), ArtboardPoint(kK, 100),
                 ArtboardPoint(0, 100), 0.0);
}

TEST_F(BezierTest, SplitMayWriteIntoTheCurveItself) {
    Bezier q = curve(kQ);
    // A separate copy is needed because q is overwritten by the split and the expected points are
    // still read afterwards.
    const Bezier whole = q;
    Bezier other;
    const ArtboardPoint mid = whole.pointAt(0.5);
    // The source is also the first output. Both pieces must be worked out before either is
    // written, or the second would come from a curve already cut.
    q.split(0.5, q, other);
    EXPECT_EQ(q.startPoint(), whole.startPoint());
    EXPECT_EQ(q.endPoint(), mid);
    EXPECT_EQ(other.startPoint(), mid);
    EXPECT_EQ(other.endPoint(), whole.endPoint());
    // One curve given as both outputs ends up as the second piece.
    Bezier both = whole;
    both.split(0.5, both, both);
    EXPECT_TRUE(both == other);
}

TEST_F(BezierTest, SubCurvesOfASingleParameterAreAPoint) {
    const Bezier q = curve(kQ);
    const ArtboardPoint at = q.pointAt(0.3);
    struct Case {
        const char* name;
        double t1, t2;
        ArtboardPoint point;
    } const cases[] = {
        {"0.3", 0.3, 0.3, at},
        {"the end", 1, 1, ArtboardPoint(0, 100)},
        {"beyond the end, either way", 3, 1, ArtboardPoint(0, 100)},
        {"the start", 0, 0, ArtboardPoint(100, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four points fall together, so the piece has no handles and no direction, whichever
        // order the two parameters come in.
        expectPoints(q.subCurve(c.t1, c.t2), c.point, c.point, c.point, c.point, 1e-9);
    }
    EXPECT_TRUE(q.subCurve(0, 1) == q);
    // Swapped parameters give the same piece, not a reversed one: the result still runs from the
    // start of q to its end.
    EXPECT_TRUE(q.subCurve(1, 0) == q);
}

TEST_F(BezierTest, SubCurveHandlesScaleWithTheLengthTaken) {
    // At constant speed the length ratio is the parameter ratio, so the sub-curve is the exact piece.
    expectPoints(curve(kStraight).subCurve(0.6, 0.2), ArtboardPoint(6, 0), ArtboardPoint(10, 0), ArtboardPoint(14, 0),
                 ArtboardPoint(18, 0), 1e-4);
}

TEST_F(BezierTest, EachParameterIsClampedBeforeTheTwoAreOrdered) {
    // A straight curve at constant speed: the length from t = 0 to t is 30 t.
    const Bezier straight = curve(kStraight);
    // A NaN counts as 0. With (0.5, NaN) it has to become 0 before the ordering, since comparisons
    // with NaN are false; the range is then 0 to 0.5 with length 15. Likewise (3, 0.5) becomes 0.5
    // to 1.
    struct Case {
        const char* name;
        double t1, t2;
        double from, to; // the parameters they stand for
    } const cases[] = {
        {"NaN first", kNaN, 0.5, 0, 0.5}, {"NaN second", 0.5, kNaN, 0, 0.5},        {"both NaN", kNaN, kNaN, 0, 0},
        {"below and above", -1, 2, 0, 1}, {"both above, reversed", 3, 0.5, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(straight.lengthBetween(c.t1, c.t2), 30 * (c.to - c.from), 1e-3);
        const Bezier piece = straight.subCurve(c.t1, c.t2);
        EXPECT_NEAR(piece.startPoint().x, 30 * c.from, 1e-3);
        EXPECT_NEAR(piece.endPoint().x, 30 * c.to, 1e-3);
    }
}

TEST_F(BezierTest, ARefusingHostGivesDefaultsAndLeavesCurvesAlone) {
    constexpr HostErr kRefused = hostErrCode("NOPE");
    const Bezier q = curve(kQ);
    // Taken before any entry is refused, so that length / 2 below surely lies within the curve and
    // the host really is asked.
    const double length = q.length();
    const Bezier mark = curve(kStraight);
    {
        host.failEntry(kBezierSuite, 3, 3, kRefused);
        EXPECT_EQ(q.pointAt(0.5), ArtboardPoint(0, 0));
    }
    {
        host.failEntry(kBezierSuite, 3, 6, kRefused);
        // Filled with a recognisable curve, so that outputs reset to a default would show up as
        // well as outputs half written.
        Bezier first = mark, second = mark;
        q.split(0.5, first, second);
        EXPECT_TRUE(first == mark && second == mark) << "the outputs keep their curves";
        // With nothing to return, the sub-curve is a default-constructed one; this goes through
        // the same host entry as the split.
        EXPECT_EQ(q.subCurve(0.2, 0.4), Bezier());
    }
    {
        host.failEntry(kBezierSuite, 3, 11, kRefused);
        EXPECT_EQ(q.tAtLength(length / 2), 0.0);
    }
    {
        host.failEntry(kBezierSuite, 3, 10, kRefused);
        Bezier adjusted = q;
        EXPECT_EQ(adjusted.adjustThroughPoint(ArtboardPoint(0, 0), 0.5), 0);
        expectPoints(adjusted, ArtboardPoint(100, 0), ArtboardPoint(100, kK), ArtboardPoint(kK, 100),
                     ArtboardPoint(0, 100), 0.0);
    }
    // Refusing the length entry also changes tAtLength(): the total is then 0, so a length of 1
    // counts as beyond the end and gives 1, not the 0 of a failed search.
    host.failEntry(kBezierSuite, 3, 8, kRefused);
    EXPECT_EQ(q.length(), 0.0);
    EXPECT_EQ(q.tAtLength(1), 1.0) << "beyond a curve of no length";
}

TEST_F(BezierTest, CopiesHoldTheirOwnCurve) {
    Bezier q = curve(kQ);
    Bezier copy(q);
    Bezier assigned;
    assigned = q;
    // Self-assignment through a pointer; the curve has to survive it, which the exact comparison
    // below shows.
    auto* alias = &assigned;
    assigned = *alias;
    // Changed only after the copies were made, so a copy that still shared the curve would show
    // these new points.
    q.set(ArtboardPoint(1, 1), ArtboardPoint(2, 2), ArtboardPoint(3, 3), ArtboardPoint(4, 4));
    EXPECT_NE(vkc::core::directImpl(copy), vkc::core::directImpl(q));
    EXPECT_NE(vkc::core::directImpl(assigned), vkc::core::directImpl(q));
    for (const Bezier* b : {&copy, &assigned})
        expectPoints(*b, ArtboardPoint(100, 0), ArtboardPoint(100, kK), ArtboardPoint(kK, 100), ArtboardPoint(0, 100),
                     0.0);
    const vkc::aip::Bezier impl(vkc::aip::ArtboardPoint(1, 2), vkc::aip::ArtboardPoint(3, 4),
                                vkc::aip::ArtboardPoint(5, 6), vkc::aip::ArtboardPoint(7, 8));
    const Bezier wrapped = vkc::core::wrapBezier(impl);
    // Wrapping copies the implementation, so the local object stays the test's own and the public
    // value does not depend on its lifetime.
    EXPECT_NE(vkc::core::directImpl(wrapped), &impl);
    expectPoints(wrapped, ArtboardPoint(1, 2), ArtboardPoint(3, 4), ArtboardPoint(5, 6), ArtboardPoint(7, 8), 0.0);
}

} // namespace
