// The segment point of a path against the host's segment record: exact conversions both ways, and when the curve
// between two points counts as straight; the public segment point over it, and the curve two points make.
#include "vkcaipBezier.h"
#include "vkcaipPathSegPoint.h"
#include "vkccoreArtboardSegPoint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

using vkc::aip::ArtboardPoint;
using vkc::aip::PathSegPoint;

// The braces zero the whole record first, so any field not set here has a known value. The corner
// stays a plain integer, which lets the cases pass words other than 0 and 1.
HostPathSegment record(float ax, float ay, float ix, float iy, float ox, float oy, int32_t corner) {
    HostPathSegment host{};
    host.p = {ax, ay};
    host.in = {ix, iy};
    host.out = {ox, oy};
    host.corner = corner;
    return host;
}

TEST(PathSegPoint, ReadsTheHostRecordWithYDownAndWritesItBackBitForBit) {
    struct Case {
        const char* what;
        HostPathSegment host;
        bool corner;
    };
    // The last row uses floats that are awkward in decimal or near the limits of the type. A
    // double holds every float exactly, so going through doubles and back must lose nothing. The
    // literal 16777217.0f is itself already rounded to 16777216, before the conversion begins.
    const Case cases[] = {
        {"smooth", record(10, -20, 5, -20, 15, -20, 0), false},
        {"corner", record(0, 0, 0, 0, 0, 0, 1), true},
        {"any non-zero word is a corner", record(1, 2, 3, 4, 5, 6, 7), true},
        {"values no decimal fraction holds", record(0.1f, -1e-7f, 3.4e38f, -3.4e38f, 1.0f / 3, 16777217.0f, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathSegPoint point;
        point.setFromHost(c.host);
        // The vertical value changes sign on reading: a host point (10, -20) becomes (10, 20).
        EXPECT_EQ(point.anchor, ArtboardPoint(c.host.p.h, -double(c.host.p.v)));
        EXPECT_EQ(point.in, ArtboardPoint(c.host.in.h, -double(c.host.in.v)));
        EXPECT_EQ(point.out, ArtboardPoint(c.host.out.h, -double(c.host.out.v)));
        EXPECT_EQ(point.corner, c.corner);

        const HostPathSegment back = point.toHost();
        // Compares bytes, not values, so even a zero that came back with the wrong sign would
        // fail; the corner record's zeros are negated twice on the way. It stops before the corner
        // field because that one is not kept bit for bit.
        EXPECT_EQ(std::memcmp(&back, &c.host, offsetof(HostPathSegment, corner)), 0);
        // The corner is reduced to a flag, so the record that came in with 7 goes back with 1.
        EXPECT_EQ(back.corner, c.corner ? 1 : 0);
    }
}

TEST(PathSegPoint, CopiesAndAssignsEveryField) {
    const PathSegPoint source(ArtboardPoint(1, 2), ArtboardPoint(3, 4), ArtboardPoint(5, 6), true);
    const PathSegPoint copy(source);
    PathSegPoint assigned;
    assigned = source;
    // The cast gives both list entries the same pointer type, which the deduced initializer list
    // needs.
    for (const PathSegPoint* p : {&copy, static_cast<const PathSegPoint*>(&assigned)}) {
        EXPECT_EQ(p->anchor, ArtboardPoint(1, 2));
        EXPECT_EQ(p->in, ArtboardPoint(3, 4));
        EXPECT_EQ(p->out, ArtboardPoint(5, 6));
        EXPECT_TRUE(p->corner);
    }
}

TEST(PathSegPoint, ACurveIsStraightOnlyWhenBothInnerHandlesLieWithinAHundredthOfTheirAnchors) {
    const ArtboardPoint a(10, 10);
    const ArtboardPoint b(50, 10);
    struct Case {
        const char* what;
        ArtboardPoint out; // of the first point
        ArtboardPoint in;  // of the second
        bool curve;
    };
    // Each axis is measured from the handle's own anchor, and one axis or one handle is enough to
    // make a curve. An in of x = 49.98 is 0.02 from the anchor at 50 and counts; 10.009 in y is
    // only 0.009 from 10 and does not.
    const Case cases[] = {
        {"both handles on their anchors", a, b, false},
        {"out 0.005 off in x", ArtboardPoint(10.005, 10), b, false},
        {"out 0.005 off in both", ArtboardPoint(10.005, 9.995), b, false},
        {"out 0.02 off", ArtboardPoint(10.02, 10), b, true},
        {"out 0.02 off in y only", ArtboardPoint(10, 10.02), b, true},
        {"in 0.02 off", a, ArtboardPoint(49.98, 10), true},
        {"in 0.009 off", a, ArtboardPoint(50, 10.009), false},
        {"both far out", ArtboardPoint(20, 0), ArtboardPoint(40, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outer handles (the first point's in, the second's out) play no part.
        const PathSegPoint first(a, ArtboardPoint(-100, -100), c.out, false);
        const PathSegPoint second(b, c.in, ArtboardPoint(100, 100), true);
        EXPECT_EQ(first.isCurveWith(second), c.curve);
    }
}

// ---- the public segment point

using CorePoint = vkc::core::ArtboardPoint;
using vkc::core::ArtboardSegPoint;

// Fills the public members one by one, which is all that is needed, since the implementation is
// brought up to date from them when it is asked for.
ArtboardSegPoint segPoint(CorePoint anchor, CorePoint in, CorePoint out, bool corner) {
    ArtboardSegPoint point;
    point.anchor = anchor;
    point.in = in;
    point.out = out;
    point.corner = corner;
    return point;
}

TEST(ArtboardSegPoint, TakesItsMembersFromTheHostSidePointAndHandsBackAnImplementationOfItsCurrentMembers) {
    const PathSegPoint host(ArtboardPoint(10.5, -20.25), ArtboardPoint(1, 2), ArtboardPoint(3, 4), true);
    ArtboardSegPoint point = vkc::core::wrapArtboardSegPoint(host);
    // Both sides use artboard coordinates, so the sign of y stays as it is; it changes only
    // between the host's record and PathSegPoint.
    EXPECT_EQ(point.anchor, CorePoint(10.5, -20.25));
    EXPECT_EQ(point.in, CorePoint(1, 2));
    EXPECT_EQ(point.out, CorePoint(3, 4));
    EXPECT_TRUE(point.corner);

    // The members are what counts: the implementation follows them whenever it is handed out.
    point.anchor.x = 7;
    point.out = CorePoint(-1, -2);
    point.corner = false;
    // Asked for after the changes above, so it must show them: x is now 7, while y = -20.25 and
    // the in point were not touched and stay.
    const PathSegPoint& impl = vkc::core::artboardSegPointImpl(point);
    EXPECT_EQ(impl.anchor, ArtboardPoint(7, -20.25));
    EXPECT_EQ(impl.in, ArtboardPoint(1, 2));
    EXPECT_EQ(impl.out, ArtboardPoint(-1, -2));
    EXPECT_FALSE(impl.corner);
}

TEST(ArtboardSegPoint, CopiesAreIndependentValues) {
    const ArtboardSegPoint source = segPoint(CorePoint(1, 2), CorePoint(3, 4), CorePoint(5, 6), true);
    ArtboardSegPoint copy(source);
    ArtboardSegPoint assigned;
    assigned = source;
    EXPECT_TRUE(copy == source);
    EXPECT_TRUE(assigned == source);
    // Equal values but separate implementation objects; if the copy shared one, refreshing it for
    // one point would overwrite the other's.
    EXPECT_NE(&vkc::core::artboardSegPointImpl(copy), &vkc::core::artboardSegPointImpl(source));

    copy.in.y = 40;
    assigned.corner = false;
    EXPECT_EQ(source.in, CorePoint(3, 4));
    EXPECT_TRUE(source.corner);
    EXPECT_EQ(vkc::core::artboardSegPointImpl(assigned).anchor, ArtboardPoint(1, 2));
    // Assigning a point to itself must leave its members as they were.
    assigned = std::as_const(assigned);
    EXPECT_EQ(assigned.out, CorePoint(5, 6));
}

TEST(ArtboardSegPoint, EqualityNeedsEveryPointAndTheCornerFlag) {
    const ArtboardSegPoint base = segPoint(CorePoint(1, 2), CorePoint(3, 4), CorePoint(5, 6), false);
    struct Case {
        const char* what;
        ArtboardSegPoint other;
        bool equal;
    };
    // The comparison is much finer than the straightness test: a difference of 0.0000001 in one
    // coordinate already makes the points unequal. The swapped row holds the same three points, so
    // each must match in its own place.
    const Case cases[] = {
        {"the same", base, true},
        {"corner only", segPoint(CorePoint(1, 2), CorePoint(3, 4), CorePoint(5, 6), true), false},
        {"anchor", segPoint(CorePoint(1, 2.0000001), CorePoint(3, 4), CorePoint(5, 6), false), false},
        {"in", segPoint(CorePoint(1, 2), CorePoint(3.5, 4), CorePoint(5, 6), false), false},
        {"out", segPoint(CorePoint(1, 2), CorePoint(3, 4), CorePoint(5, -6), false), false},
        {"in and out swapped", segPoint(CorePoint(1, 2), CorePoint(5, 6), CorePoint(3, 4), false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(base == c.other, c.equal);
        // Checks the second operator on each row too, so that it stays the exact opposite of the
        // first.
        EXPECT_EQ(base != c.other, !c.equal);
    }
}

TEST(ArtboardSegPoint, CurvesAreJudgedOnTheMembersAsTheyStandNow) {
    ArtboardSegPoint first = segPoint(CorePoint(0, 0), CorePoint(0, 0), CorePoint(0.005, 0), false);
    const ArtboardSegPoint second = segPoint(CorePoint(10, 0), CorePoint(10, 0), CorePoint(10, 0), false);
    struct Case {
        double outX;
        bool curve;
    };
    // The limit itself counts as a curve: 0.01 gives true and 0.005 false. The closing 0.0 follows
    // two curves, so an answer kept from an earlier round would fail there.
    const Case cases[] = {{0.005, false}, {0.01, true}, {0.02, true}, {0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outX);
        // Changes the same point between calls. The second point's in handle lies on its anchor
        // throughout, so this x alone decides the answer.
        first.out.x = c.outX;
        EXPECT_EQ(first.isCurveWith(second), c.curve);
    }
}

// ---- the curve of two points

TEST(Bezier, RunsFromTheFirstAnchorOutOfItAndIntoTheSecondAnchor) {
    // The first point's in and the second's out lie outside the stretch between the two anchors.
    // Their values, (-9, -9) and (99, 99), must not appear among the curve's four points.
    const PathSegPoint from(ArtboardPoint(1, 2), ArtboardPoint(-9, -9), ArtboardPoint(3, 4), false);
    const PathSegPoint to(ArtboardPoint(7, 8), ArtboardPoint(5, 6), ArtboardPoint(99, 99), true);
    const vkc::aip::Bezier curve(from, to);
    EXPECT_EQ(curve.startPoint(), ArtboardPoint(1, 2));
    EXPECT_EQ(curve.startControlPoint(), ArtboardPoint(3, 4));
    EXPECT_EQ(curve.endControlPoint(), ArtboardPoint(5, 6));
    EXPECT_EQ(curve.endPoint(), ArtboardPoint(7, 8));

    vkc::aip::Bezier copy(curve);
    // The arguments go in the order of travel: start, start control, end control, end. All eight
    // numbers differ, so two swapped arguments would be noticed.
    copy.set(ArtboardPoint(0, 1), ArtboardPoint(2, 3), ArtboardPoint(4, 5), ArtboardPoint(6, 7));
    EXPECT_EQ(copy.startPoint(), ArtboardPoint(0, 1));
    EXPECT_EQ(copy.startControlPoint(), ArtboardPoint(2, 3));
    EXPECT_EQ(copy.endControlPoint(), ArtboardPoint(4, 5));
    EXPECT_EQ(copy.endPoint(), ArtboardPoint(6, 7));
    // The original keeps its end point after the copy was changed, so the two do not share their
    // points.
    EXPECT_EQ(curve.endPoint(), ArtboardPoint(7, 8));
}

} // namespace
