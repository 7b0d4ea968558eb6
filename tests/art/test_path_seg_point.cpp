// The segment point of a path against the host's segment record: exact conversions both ways, and when the curve
// between two points counts as straight.
#include "vkcaipPathSegPoint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using vkc::aip::ArtboardPoint;
using vkc::aip::PathSegPoint;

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
        EXPECT_EQ(point.anchor, ArtboardPoint(c.host.p.h, -double(c.host.p.v)));
        EXPECT_EQ(point.in, ArtboardPoint(c.host.in.h, -double(c.host.in.v)));
        EXPECT_EQ(point.out, ArtboardPoint(c.host.out.h, -double(c.host.out.v)));
        EXPECT_EQ(point.corner, c.corner);

        const HostPathSegment back = point.toHost();
        EXPECT_EQ(std::memcmp(&back, &c.host, offsetof(HostPathSegment, corner)), 0);
        EXPECT_EQ(back.corner, c.corner ? 1 : 0);
    }
}

TEST(PathSegPoint, CopiesAndAssignsEveryField) {
    const PathSegPoint source(ArtboardPoint(1, 2), ArtboardPoint(3, 4), ArtboardPoint(5, 6), true);
    const PathSegPoint copy(source);
    PathSegPoint assigned;
    assigned = source;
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

} // namespace
