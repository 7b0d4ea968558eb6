// Paths over the simulated host: counts and flags, reading and writing segment points through the host-side path and
// the public path facade, curves and their Beziers, area and length.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "ReplacedAllocator.h"
#include "vkcaipArt.h"
#include "vkcaipBezier.h"
#include "vkcaipPath.h"
#include "vkcaipPathSegPoint.h"
#include "vkccorePathArt.h"
#include "vkccore__ArtTransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using hostsim::HostCall;
using vkc::aip::Art;
using vkc::aip::ArtboardPoint;
using vkc::aip::PathSegPoint;
using vkc::core::ArtboardSegPoint;
using vkc::core::PathArt;

// Must match the suite name in the host's call log exactly, because calls() filters on it and
// failEntry() picks its target by it.
constexpr const char* kPathSuite = "AI Path Suite";
// The error the simulated host is told to return from a chosen entry when a test needs it to
// refuse.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Both handles lie on the anchor, so two neighbours made this way are joined by a straight line.
// The coordinates are the host's, with y up.
HostPathSegment corner(float h, float v) {
    HostPathSegment s{};
    s.p = s.in = s.out = {h, v};
    s.corner = 1;
    return s;
}

// Host coordinates: y up, so the artboard square (0, 0) to (10, 10) lies below the x axis.
std::vector<HostPathSegment> squareR() {
    // The four points differ in position, flag or handles, so a read from the wrong index gives a
    // different record.
    std::vector<HostPathSegment> r = {corner(0, 0), corner(10, 0), corner(10, -10), corner(0, -10)};
    // Only the last point keeps the corner flag, which leaves both flag values in the data.
    r[0].corner = r[1].corner = r[2].corner = 0;
    // The single handle off its anchor. It makes the curve from point 1 to point 2 bend and lets a
    // mix-up of the two handles show.
    r[1].out = {12.5f, -0.25f};
    return r;
}

// Expected values made here rest on setFromHost itself, so they show which point was read. Whether
// the conversion is right is checked against literal numbers in HostRecordsConvertExactlyBothWays.
PathSegPoint artboard(const HostPathSegment& s) {
    PathSegPoint point;
    point.setFromHost(s);
    return point;
}

// Compares bytes, not values, so 0 and -0 count as different, and so do corner flags 7 and 1. The
// sizes are compared first, which keeps memcmp from reading past the shorter list.
bool sameRecords(const std::vector<HostPathSegment>& a, const std::vector<HostPathSegment>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(HostPathSegment)) == 0;
}

// Each test starts with a new document whose first layer holds r, a closed path with the points of
// squareR(). Tests act through art or facade and check the outcome through records(), which asks
// the simulated host directly, and through calls(), which shows what was sent to it.
class PathTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor so that it already holds when PluginFixture::SetUp() runs.
    PathTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        // A failed ASSERT in SetUp() skips the test body, but TearDown() still runs, so everything
        // there has to cope with members that are still null.
        ASSERT_NE(document, nullptr);
        layerGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        r = hostsim::addPath(host, layerGroup, squareR(), true);
        ASSERT_NE(r, nullptr);
        art = std::make_unique<Art>(r);
        // The facade is given the address of slot while slot is still null. It looks through that
        // address when it is used, so filling slot on the next line is enough.
        facade = std::make_unique<PathArt>(&slot);
        slot = art.get();
    }
    void TearDown() override {
        // Looked at before the wrappers go, so it covers the calls made by SetUp() and the test
        // body.
        EXPECT_TRUE(host.deadHandleCalls().empty()) << "a call was given a dead handle";
        // The facade goes before the art it reaches through slot, and both go before the base
        // fixture is torn down.
        facade.reset();
        art.reset();
        PluginFixture::TearDown();
    }
    // Entry 2 reads segments and entry 3 writes them. Their arguments start with the art handle,
    // then the first index, then the count. The calls are copied out, so a result stays usable
    // after the next startLog().
    std::vector<HostCall> calls(int32_t entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == kPathSuite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    // Clearing as well as enabling makes the counts that follow cover only the calls made from
    // here on.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // Goes around the classes under test, so a fault in their reading cannot hide a fault in their
    // writing.
    std::vector<HostPathSegment> records(HostArtHandle path) const { return hostsim::artInfo(host, path).segments; }
    // The expected public point of a host record.
    static ArtboardSegPoint expected(const HostPathSegment& s) { return vkc::core::wrapArtboardSegPoint(artboard(s)); }

    HostDocumentRef document = nullptr;
    HostArtHandle layerGroup = nullptr;
    HostArtHandle r = nullptr;
    std::unique_ptr<Art> art;
    // Not an owner: it points at what art holds. The facade keeps the address of this member, so
    // it must stay in place as long as the facade is used.
    Art* slot = nullptr;
    std::unique_ptr<PathArt> facade;
};

TEST_F(PathTest, CountsAndTheClosedFlagAreNeutralForArtThatIsNoPath) {
    const HostArtHandle group = hostsim::addGroup(host, layerGroup);
    // Same points as r, so only the closed flag tells the two apart.
    const HostArtHandle opened = hostsim::addPath(host, layerGroup, squareR(), false);
    Art groupArt(group);
    Art openArt(opened);
    Art* none = nullptr;
    struct Case {
        const char* what;
        // Two levels of nothing are possible: a slot that holds a null art, and no slot at all.
        // Both must give 0 and false without a crash.
        Art* const* slot;
        int count;
        bool closed;
    };
    Art* groupSlot = &groupArt;
    Art* openSlot = &openArt;
    const Case cases[] = {
        {"R", &slot, 4, true},
        {"R opened", &openSlot, 4, false},
        {"a group", &groupSlot, 0, false},
        {"an empty handle", &none, 0, false},
        {"no record", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PathArt path(c.slot);
        EXPECT_EQ(path.segmentCount(), c.count);
        EXPECT_EQ(path.closed(), c.closed);
    }
}

// The start is brought into the range of existing points first, then the count is cut to what is
// left. With four points, start 9 and count 1 reads point 3, start 3 and count 4 reads one point,
// and start -2 and count 2 reads points 0 and 1 in full.
TEST_F(PathTest, SegmentsReadOnlyThePointsThereAreInOneHostCall) {
    const std::vector<HostPathSegment> host4 = squareR();
    struct Case {
        const char* what;
        int16_t start, count;
        std::vector<int> points;
        int hostStart, hostCount; // -1: no host read
    };
    const Case cases[] = {
        {"more than there are", 0, 10, {0, 1, 2, 3}, 0, 4}, {"none", 0, 0, {}, -1, -1},
        {"running past the end", 3, 4, {3}, 3, 1},          {"starting past the end", 9, 1, {3}, 3, 1},
        {"starting before the first", -2, 2, {0, 1}, 0, 2}, {"a negative count", 0, -1, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLog();
        const std::vector<ArtboardSegPoint> read = facade->segments(c.start, c.count);
        // Has to stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(read.size(), c.points.size());
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_TRUE(read[i] == expected(host4[size_t(c.points[i])])) << "point " << i;
        const std::vector<HostCall> reads = calls(2);
        // With a count of 0 or less the host is not asked, so there are no arguments to look at.
        if (c.hostStart < 0) {
            EXPECT_TRUE(reads.empty());
            continue;
        }
        ASSERT_EQ(reads.size(), 1u);
        ASSERT_GE(reads[0].args.size(), 3u);
        // The host must be given the adjusted range, not the one the caller passed.
        EXPECT_EQ(reads[0].args[1], hostsim::HostArg(c.hostStart));
        EXPECT_EQ(reads[0].args[2], hostsim::HostArg(c.hostCount));
    }
}

// Reading or writing one point reads and writes what a list of one does, with the same host calls, and a point
// that is not there leaves the caller's value alone.
TEST_F(PathTest, OnePointReadsAndWritesAsAListOfOne) {
    Art group(hostsim::addGroup(host, layerGroup));
    Art* groupSlot = &group;
    // A second path with the same records as r, so that each way of writing gets a path of its own
    // to change.
    Art twin(hostsim::addPath(host, layerGroup, squareR(), true));
    Art* twinSlot = &twin;
    PathArt twinFacade(&twinSlot);
    const PathArt groupFacade(&groupSlot);
    const PathArt noRecord(nullptr);
    struct Case {
        const char* what;
        const PathArt* path;
        int16_t index;
        bool found;
        bool refused = false;
    };
    // Indexes 9 and -2 count as found, because they are moved to the last and the first point just
    // as segments() does. False is left for art without points and for a host that refuses.
    const Case cases[] = {
        {"the first", facade.get(), 0, true},
        {"the last", facade.get(), 3, true},
        {"past the end", facade.get(), 9, true},
        {"before the first", facade.get(), -2, true},
        {"a group", &groupFacade, 0, false},
        {"no record", &noRecord, 0, false},
        {"a refusing host", facade.get(), 1, false, true},
    };
    // No point of squareR() has this anchor, so a read that fails but still writes to its output
    // is noticed.
    ArtboardSegPoint marker;
    marker.anchor = vkc::core::ArtboardPoint(-7, 7);
    marker.corner = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refused)
            host.failEntry(kPathSuite, 10, 2, kRefused);
        startLog();
        // The list read comes first and serves as the expected result, in value and in host calls,
        // for the single read that follows.
        const std::vector<ArtboardSegPoint> list = c.path->segments(c.index, 1);
        const std::vector<HostCall> listReads = calls(2);
        startLog();
        ArtboardSegPoint one = marker;
        ASSERT_EQ(c.path->segment(c.index, one), c.found);
        const std::vector<HostCall> reads = calls(2);
        ASSERT_EQ(reads.size(), listReads.size());
        for (size_t i = 0; i < reads.size(); ++i)
            EXPECT_EQ(reads[i].args, listReads[i].args);
        ASSERT_EQ(list.size(), c.found ? 1u : 0u);
        // The front of the list is only taken when a point was found; otherwise the list is empty
        // and the marker must have survived.
        EXPECT_TRUE(one == (c.found ? list.front() : marker));
        if (c.refused)
            host.clearFailures();
    }

    // The same point written both ways onto two equal paths.
    ArtboardSegPoint moved;
    // This read needs the host to answer again, which is why the refusal is cleared at the end of
    // its case.
    ASSERT_TRUE(facade->segment(1, moved));
    moved.anchor = vkc::core::ArtboardPoint(4.25, 8.5);
    moved.out = vkc::core::ArtboardPoint(-1.5, 3);
    moved.corner = !moved.corner;
    startLog();
    facade->setSegments(1, {moved});
    const std::vector<HostCall> listWrites = calls(3);
    startLog();
    twinFacade.setSegment(1, moved);
    const std::vector<HostCall> writes = calls(3);
    ASSERT_EQ(listWrites.size(), 1u);
    ASSERT_EQ(writes.size(), 1u);
    // Past the art handle: the same start and count.
    ASSERT_GE(writes[0].args.size(), 3u);
    // The first argument is left out because the two paths have different handles.
    EXPECT_EQ(std::vector<hostsim::HostArg>(writes[0].args.begin() + 1, writes[0].args.end()),
              std::vector<hostsim::HostArg>(listWrites[0].args.begin() + 1, listWrites[0].args.end()));
    EXPECT_TRUE(sameRecords(records(twin.handle()), records(r)));
    // Without this check, two writes that both did nothing would also leave the paths equal.
    EXPECT_FALSE(sameRecords(records(twin.handle()), squareR()));
}

// A walk over a path point by point, as the squaring command makes, allocates nothing on the framework's side.
TEST_F(PathTest, OnePointIsReadAndWrittenWithoutAHeapAllocation) {
    if (!VKC_TEST_REPLACES_ALLOCATOR)
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    // A logged call is stored with its arguments, and that storage would be counted along with the
    // framework's own allocations.
    host.setCallLogEnabled(false);
    ArtboardSegPoint point;
    // Done before counting starts. It also supplies the point that the writing case puts back.
    ASSERT_TRUE(facade->segment(2, point));
    struct Case {
        const char* what;
        int16_t index;
        bool write;
    };
    const Case cases[] = {
        {"reading the first", 0, false},
        {"reading the last", 3, false},
        {"reading past the end", 7, false},
        {"writing one", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vkctest::tAllocations = 0;
        vkctest::tCountAllocations = true;
        if (c.write)
            facade->setSegment(c.index, point);
        else
            facade->segment(c.index, point);
        // Switched off before the check, so that nothing the test framework allocates is counted.
        vkctest::tCountAllocations = false;
        EXPECT_EQ(vkctest::tAllocations, 0);
    }
}

TEST_F(PathTest, SegmentsOfAGroupOrOfARefusingHostAreEmpty) {
    Art group(hostsim::addGroup(host, layerGroup));
    Art* groupSlot = &group;
    EXPECT_TRUE(PathArt(&groupSlot).segments(0, 1).empty());

    // The arguments are the suite, its version, the entry and the error to return. Here each
    // segment read is refused.
    host.failEntry(kPathSuite, 10, 2, kRefused);
    EXPECT_TRUE(facade->segments(0, 4).empty());
}

TEST_F(PathTest, WritingBackWhatWasReadLeavesTheRecordsBitForBit) {
    const std::vector<HostPathSegment> before = records(r);
    startLog();
    // The y of a point at 0 has to come back as 0 and not as -0, since the comparison below is
    // made on bytes.
    facade->setSegments(0, facade->segments(0, 4));
    ASSERT_EQ(calls(3).size(), 1u);
    EXPECT_EQ(calls(3)[0].args[1], hostsim::HostArg(0));
    EXPECT_EQ(calls(3)[0].args[2], hostsim::HostArg(4));
    EXPECT_TRUE(sameRecords(records(r), before));

    // Two points from the last one on: the host refuses, nothing changes.
    ArtboardSegPoint a;
    a.anchor = vkc::core::ArtboardPoint(50, 50);
    // A write is not trimmed the way a read is. The call goes out with both points, which is why
    // the log grows to two, and the host turns it down as a whole.
    facade->setSegments(3, {a, a});
    EXPECT_EQ(calls(3).size(), 2u);
    EXPECT_TRUE(sameRecords(records(r), before));

    // More points than the host's counts hold: not even asked.
    facade->setSegments(0, std::vector<ArtboardSegPoint>(32768));
    // 32768 is one more than an int16_t can hold, so the log still shows two calls.
    EXPECT_EQ(calls(3).size(), 2u);
    EXPECT_TRUE(sameRecords(records(r), before));
}

// The list and the one-point road each convert on their own: both must turn y over, keep float32 values exactly and
// write any non-zero corner back as 1.
TEST_F(PathTest, HostRecordsConvertExactlyBothWays) {
    struct Case {
        const char* what;
        bool onePoint;
    };
    const Case cases[] = {{"a list", false}, {"one point", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostPathSegment s = corner(10.5f, 20.25f);
        // 1e-7 has no exact float form, so rounding on the way through would show in the bytes.
        s.in = {-3.125f, 1e-7f};
        s.out = {1e30f, -0.5f};
        s.corner = 7;
        // Replaces the four points of r with this one, and makes the path open.
        ASSERT_TRUE(hostsim::setPathSegments(host, r, {s}, false));
        ArtboardSegPoint read;
        if (c.onePoint) {
            ASSERT_TRUE(facade->segment(0, read));
        } else {
            const std::vector<ArtboardSegPoint> list = facade->segments(0, 1);
            ASSERT_EQ(list.size(), 1u);
            read = list[0];
        }
        EXPECT_EQ(read.anchor, vkc::core::ArtboardPoint(10.5, -20.25));
        // The expected value is the float widened to double. The double literal 1e-7 is a slightly
        // different number and would not compare equal.
        EXPECT_EQ(read.in, vkc::core::ArtboardPoint(-3.125, -double(1e-7f)));
        EXPECT_EQ(read.out, vkc::core::ArtboardPoint(double(1e30f), 0.5));
        EXPECT_TRUE(read.corner);
        if (c.onePoint)
            facade->setSegment(0, read);
        else
            facade->setSegments(0, {read});
        const std::vector<HostPathSegment> back = records(r);
        ASSERT_EQ(back.size(), 1u);
        // The one permitted change: the 7 was read as true and goes back as 1.
        s.corner = 1;
        EXPECT_TRUE(sameRecords(back, {s}));
    }
}

// Four points make four curves when closed, because the last joins the first, and three when open.
// A path without points has none.
TEST_F(PathTest, CurvesOfClosedAndOpenPaths) {
    const HostArtHandle opened = hostsim::addPath(host, layerGroup, squareR(), false);
    const HostArtHandle empty = hostsim::addPath(host, layerGroup, {}, false);
    Art openArt(opened);
    Art emptyArt(empty);
    EXPECT_EQ(art->path()->curveCount(), 4);
    EXPECT_EQ(openArt.path()->curveCount(), 3);
    EXPECT_EQ(emptyArt.path()->curveCount(), 0);

    const std::vector<HostPathSegment> h = squareR();
    struct Case {
        const char* what;
        Art* art;
        int first, second;
    };
    // Index -1 stands for the closing curve, from point 3 back to point 0, on the closed path. On
    // the open one it is moved up to the first curve.
    const Case cases[] = {{"closed: the closing curve", art.get(), 3, 0}, {"open: the first curve", &openArt, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One curve fills two entries, its start point and its end point.
        PathSegPoint ends[2];
        c.art->path()->curveSegments(-1, 1, ends);
        EXPECT_TRUE(vkc::core::wrapArtboardSegPoint(ends[0]) == expected(h[size_t(c.first)]));
        EXPECT_TRUE(vkc::core::wrapArtboardSegPoint(ends[1]) == expected(h[size_t(c.second)]));
    }

    // Index 99 is brought down to the last curve of the open path, from point 2 to point 3. The
    // caller owns the Bezier it gets.
    std::unique_ptr<vkc::aip::Bezier> last(openArt.path()->bezierAt(99));
    ASSERT_NE(last, nullptr);
    const PathSegPoint p2 = artboard(h[2]);
    const PathSegPoint p3 = artboard(h[3]);
    EXPECT_EQ(last->startPoint(), p2.anchor);
    // A curve uses the outgoing handle of its start point and the incoming handle of its end
    // point; the other two belong to the neighbouring curves.
    EXPECT_EQ(last->startControlPoint(), p2.out);
    EXPECT_EQ(last->endControlPoint(), p3.in);
    EXPECT_EQ(last->endPoint(), p3.anchor);
    EXPECT_EQ(emptyArt.path()->bezierAt(0), nullptr);
}

TEST_F(PathTest, AreaIsSignedByWindingAndLengthCountsTheClosingCurve) {
    const std::vector<HostPathSegment> square = {corner(0, 0), corner(10, 0), corner(10, -10), corner(0, -10)};
    const std::vector<HostPathSegment> reversed(square.rbegin(), square.rend());
    Art closed(hostsim::addPath(host, layerGroup, square, true));
    Art back(hostsim::addPath(host, layerGroup, reversed, true));
    Art open(hostsim::addPath(host, layerGroup, square, false));
    // With y up these points run clockwise. The cross products of neighbouring points add up to
    // -200, and half of that is -100. Reversing the order only changes the sign.
    EXPECT_EQ(closed.path()->area(), -100.0);
    EXPECT_EQ(back.path()->area(), 100.0);
    // The area of the art is the size without the sign.
    EXPECT_EQ(closed.area(), 100.0);
    EXPECT_NEAR(closed.path()->length(), 40.0, 1e-4);
    // The open path lacks the closing side of 10, so 40 becomes 30.
    EXPECT_NEAR(open.path()->length(), 30.0, 1e-4);

    // A hole wound the other way takes its area off the compound path's.
    const HostArtHandle compound = hostsim::addCompoundPath(host, layerGroup);
    hostsim::addPath(host, compound, square, true);
    // The hole is 4 by 4 and runs counterclockwise, so the sum is -100 + 16 = -84, reported as 84.
    hostsim::addPath(host, compound, {corner(3, -3), corner(3, -7), corner(7, -7), corner(7, -3)}, true);
    EXPECT_EQ(Art(compound).area(), 84.0);
}

TEST_F(PathTest, GuideFlagAndPathStyleComeFromTheHost) {
    // Set on the layer's group, so both paths get the width of 2.5 from there. The second path
    // overrides only the stroke itself.
    ASSERT_TRUE(hostsim::setArtAttributes(host, layerGroup, {{"stroke", "#000000"}, {"stroke-width", "2.5"}}));
    ASSERT_TRUE(hostsim::setPathGuide(host, r, true));
    const HostArtHandle plain = hostsim::addPath(host, layerGroup, squareR(), true);
    ASSERT_TRUE(hostsim::setArtAttributes(host, plain, {{"stroke", "none"}}));
    Art plainArt(plain);
    struct Case {
        const char* what;
        Art* art;
        bool guide, stroked;
        float width;
    };
    const Case cases[] = {
        {"a stroked guide, its width inherited", art.get(), true, true, 2.5f},
        {"no stroke of its own", &plainArt, false, false, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.art->path()->isGuide(), c.guide);
        HostPathStyle style{};
        c.art->path()->pathStyle(&style);
        EXPECT_EQ(style.strokePaint != 0, c.stroked);
        EXPECT_EQ(style.strokeWidth, c.width);
    }

    // A disposed art leaves the record as it was.
    ASSERT_TRUE(plainArt.dispose());
    HostPathStyle untouched{};
    // A width no case here produces, so a write to the record would be noticed.
    untouched.strokeWidth = -3;
    plainArt.path()->pathStyle(&untouched);
    EXPECT_EQ(untouched.strokeWidth, -3.0f);
    EXPECT_FALSE(plainArt.path()->isGuide());
}

TEST_F(PathTest, RotatingRewritingPointByPointAndRotatingBackKeepsTheAnchorsAndCollapsesTheHandles) {
    // Uneven coordinates, and handles well away from their anchors, so that the collapse below
    // really changes the records.
    const std::vector<HostPathSegment> curved = {
        {{-80.5f, 60.25f}, {-90, 40}, {-70, 75.5f}, 1},
        {{30, 99}, {10, 99}, {50, 99}, 0},
        {{95.75f, -20}, {95.75f, 10}, {95.75f, -50}, 0},
        {{-10, -100}, {20, -100}, {-40, -100}, 0},
    };
    ASSERT_TRUE(hostsim::setPathSegments(host, r, curved, true));
    const vkc::core::ArtboardPoint pivot(7.5, -3.25);
    startLog();
    vkc::core::__ArtTransforms::rotate(art.get(), vkc::core::Angle(-30, vkc::core::Angle::Degrees), pivot, false);
    ASSERT_TRUE(facade->closed());
    // One read and one write for each point, which is where the expected call counts below come
    // from.
    for (int16_t i = 0; i < facade->segmentCount(); ++i) {
        std::vector<ArtboardSegPoint> one = facade->segments(i, 1);
        ASSERT_EQ(one.size(), 1u);
        one[0].in = one[0].anchor;
        one[0].out = one[0].anchor;
        facade->setSegments(i, one);
    }
    // Same pivot and the opposite angle, so the two rotations cancel out for the anchors.
    vkc::core::__ArtTransforms::rotate(art.get(), vkc::core::Angle(30, vkc::core::Angle::Degrees), pivot, false);

    EXPECT_EQ(std::count_if(host.callLog().begin(), host.callLog().end(),
                            [](const HostCall& call) { return call.suite == "AI Transform Art Suite"; }),
              2);
    // Also shows that neither the rotations nor segmentCount() read segments through this entry:
    // four points, four reads.
    EXPECT_EQ(calls(2).size(), curved.size());
    EXPECT_EQ(calls(3).size(), curved.size());
    for (const HostCall& call : calls(3))
        EXPECT_EQ(call.args.at(2), hostsim::HostArg(1));
    const std::vector<HostPathSegment> after = records(r);
    ASSERT_EQ(after.size(), curved.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        // The anchors are rounded to float after each rotation, so they come back close but not
        // exact.
        EXPECT_NEAR(after[i].p.h, curved[i].p.h, 1e-4);
        EXPECT_NEAR(after[i].p.v, curved[i].p.v, 1e-4);
        // The handles went down on the anchors and turned with them, so they stay there to the bit.
        EXPECT_EQ(after[i].in.h, after[i].p.h);
        EXPECT_EQ(after[i].in.v, after[i].p.v);
        EXPECT_EQ(after[i].out.h, after[i].p.h);
        EXPECT_EQ(after[i].out.v, after[i].p.v);
    }
}

} // namespace
