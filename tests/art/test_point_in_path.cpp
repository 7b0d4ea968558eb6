// Point in path: the crossings of a ray from the point towards decreasing x with a path's curves, counted in half
// units, and the even-odd rule over the simulated host's paths. The piece counts need no host and take segment
// points directly.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipPath.h"
#include "vkcaipPathSegPoint.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::aip::ArtboardPoint;
using vkc::aip::Path;
using vkc::aip::PathSegPoint;

constexpr const char* kPathSuite = "AI Path Suite";
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct XY {
    double x, y;
};

PathSegPoint anchor(XY p) {
    const ArtboardPoint a(p.x, p.y);
    return PathSegPoint(a, a, a, true);
}

std::string text(XY p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

TEST(LineCrossing, CountsHalfUnitsByDirectionAndEnds) {
    struct Case {
        XY a, b, point;
        int half;
    } const cases[] = {
        // Ending on the ray's height: half a crossing, so two pieces meeting there add up to 2, 0 or -2.
        {{0, 0}, {5, 5}, {10, 5}, 1},
        {{5, 5}, {10, 10}, {10, 5}, 1},
        {{5, 5}, {10, 0}, {10, 5}, -1},
        // Horizontal pieces never count.
        {{0, 5}, {10, 5}, {20, 5}, 0},
        {{0, 0}, {0, 10}, {5, 5}, 2},
        {{0, 10}, {0, 0}, {5, 5}, -2},
        // Right of the point: the ray does not reach it.
        {{0, 0}, {0, 10}, {-5, 5}, 0},
        {{0, 0}, {10, 10}, {5, 5}, 0},
        {{0, 0}, {10, 10}, {6, 5}, 2},
        {{0, 0}, {0, 10}, {5, 11}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.a) + " to " + text(c.b) + " at " + text(c.point));
        EXPECT_EQ(Path::lineCrossing(anchor(c.a), anchor(c.b), ArtboardPoint(c.point.x, c.point.y)), c.half);
    }
}

TEST(SegmentCrossings, CountsEveryCrossingOfTheCurve) {
    // A bulge to the right: from (0, 0) out to x = 7.5 at height 5 and back to (0, 10), crossing that height once,
    // towards increasing y.
    const PathSegPoint from(ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(10, 0), false);
    const PathSegPoint to(ArtboardPoint(0, 10), ArtboardPoint(10, 10), ArtboardPoint(0, 10), false);
    struct Case {
        XY point;
        int half;
    } const cases[] = {{{8, 5}, 2}, {{4, 5}, 0}, {{20, 5}, 2}, {{-1, 5}, 0}, {{8, 11}, 0}, {{7.4, 5}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.point));
        EXPECT_EQ(Path::segmentCrossings(from, to, ArtboardPoint(c.point.x, c.point.y)), c.half);
    }
    const PathSegPoint origin = anchor({0, 0});
    EXPECT_EQ(Path::segmentCrossings(origin, origin, ArtboardPoint(0, 0)), 0);
    // A coordinate that is not finite defeats every box test; it counts nothing rather than halving 2^40 times.
    for (double bad : {kNaN, std::numeric_limits<double>::infinity()}) {
        PathSegPoint broken = to;
        broken.in = ArtboardPoint(bad, 10);
        EXPECT_EQ(Path::segmentCrossings(from, broken, ArtboardPoint(8, 5)), 0);
    }
}

class PointInPathTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        HostDocumentRef document = host.openDocument();
        ASSERT_NE(document, nullptr);
        layerGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
    }
    void TearDown() override {
        arts.clear();
        PluginFixture::TearDown();
    }
    // A path of corners through artboard points (the host keeps y up).
    Path& path(const std::vector<XY>& points, bool closed) {
        std::vector<HostPathSegment> records;
        for (const XY& p : points) {
            const HostRealPoint h{float(p.x), float(-p.y)};
            records.push_back(HostPathSegment{h, h, h, 1});
        }
        arts.push_back(std::make_unique<vkc::aip::Art>(hostsim::addPath(host, layerGroup, records, closed)));
        return *arts.back()->path();
    }
    int pathCalls(int entry) const {
        int n = 0;
        for (const hostsim::HostCall& call : host.callLog())
            n += call.suite == kPathSuite && call.entry == entry;
        return n;
    }
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }

    HostArtHandle layerGroup = nullptr;
    std::vector<std::unique_ptr<vkc::aip::Art>> arts;
};

TEST_F(PointInPathTest, TheEvenOddRuleDecides) {
    const std::vector<XY> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<XY> eight = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const std::vector<XY> twice = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {1, 1}, {9, 1}, {9, 9}, {1, 9}};
    struct Case {
        const char* name;
        const std::vector<XY>* points;
        bool closed;
        XY point;
        int count;
        bool inside;
    } const cases[] = {
        {"square centre", &square, true, {5, 5}, -1, true},
        {"square on its corner's height", &square, true, {5, 0}, 0, false},
        {"open square", &square, false, {5, 5}, 0, false},
        {"figure eight, left loop", &eight, true, {2, 5}, -1, true},
        {"figure eight, right loop", &eight, true, {8, 5}, 1, true},
        {"wound twice", &twice, true, {5, 5}, -2, false},
        {"wound once", &twice, true, {9.5, 5}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path& p = path(*c.points, c.closed);
        const ArtboardPoint point(c.point.x, c.point.y);
        EXPECT_EQ(p.crossingCount(point), c.count);
        EXPECT_EQ(p.contains(point), c.inside);
    }
}

TEST_F(PointInPathTest, OutsideTheBoundsNothingIsCounted) {
    const Path& square = path({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    startLog();
    EXPECT_FALSE(square.contains(ArtboardPoint(15, 5)));
    EXPECT_EQ(pathCalls(2), 0);
    EXPECT_EQ(square.crossingCount(ArtboardPoint(kNaN, 5)), 0);
    EXPECT_FALSE(square.contains(ArtboardPoint(5, kNaN)));
    EXPECT_EQ(pathCalls(2), 0) << "a point that is not finite reads no curve";
}

TEST_F(PointInPathTest, AOnePointPathHoldsOnlyItsAnchor) {
    const Path& dot = path({{5, 5}}, false);
    struct Case {
        XY point;
        int count;
    } const cases[] = {{{5, 5.0000005}, 1}, {{5, 5.000002}, 0}, {{4.9999995, 5}, 1}, {{5.000002, 5}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.point));
        EXPECT_EQ(dot.crossingCount(ArtboardPoint(c.point.x, c.point.y)), c.count);
    }
    EXPECT_TRUE(dot.contains(ArtboardPoint(5, 5)));
    const Path& empty = path({}, false);
    EXPECT_EQ(empty.crossingCount(ArtboardPoint(0, 0)), 0);
    EXPECT_FALSE(empty.contains(ArtboardPoint(0, 0)));
}

} // namespace
