// The host's path, path style and transform entries as a plug-in calls them: segment ranges read and written as
// records, closed and guide flags, area and length, paint in use and stroke widths, transforms of art trees, and the
// bounds of what is seen of stroked paths. Results are read back through the model's inspectors.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Puts both handles on the anchor, so that neighbouring corners are joined by a straight line.
HostPathSegment corner(float x, float y) {
    return HostPathSegment{{x, y}, {x, y}, {x, y}, 1};
}

// The flag is 0 whatever the handles are; some tests pass a handle that lies on its anchor. The
// argument order is anchor, in, out, as in the record.
HostPathSegment smooth(HostRealPoint p, HostRealPoint in, HostRealPoint out) {
    return HostPathSegment{p, in, out, 0};
}

// The square (0, 0), (10, 0), (10, 10), (0, 10), counter-clockwise in host coordinates.
std::vector<HostPathSegment> square(float size = 10.0f) {
    // The order of the corners fixes the sign of the area: this one gives a positive area, and
    // reversing it a negative one.
    return {corner(0, 0), corner(size, 0), corner(size, size), corner(0, size)};
}

// Compares bytes rather than values, so 0 and -0 differ and the corner value counts as well.
bool sameBits(const HostPathSegment& a, const HostPathSegment& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

bool sameBits(const std::vector<HostPathSegment>& a, const std::vector<HostPathSegment>& b) {
    // The empty check comes before memcmp because the data pointer of an empty vector may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

// Members are initialised in the order they are declared, and later ones use earlier ones: host
// comes first, doc before l0, which is taken from the current layer, and rSegments before r.
// Reordering them would read members not yet constructed.
class HostPath : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Paths");
    const HostAIPathSuite* paths = acquire<HostAIPathSuite>(host, "AI Path Suite", 10);
    const HostAIPathStyleSuite* pathStyles = acquire<HostAIPathStyleSuite>(host, "AI Path Style Suite", 12);
    const HostAITransformArtSuite* transforms = acquire<HostAITransformArtSuite>(host, "AI Transform Art Suite", 2);
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle l0 = hs::layerGroupArt(host, hs::currentLayer(host));
    // R: closed, p1's out handle off its anchor, p3 a corner (corner flag 7 as the host keeps any value).
    std::vector<HostPathSegment> rSegments = {
        smooth({0, 0}, {-2.5f, 0.5f}, {2.5f, -0.5f}),
        smooth({10, 0}, {7.5f, -0.25f}, {12.5f, 0.25f}),
        smooth({10, 10}, {10, 7}, {10, 13}),
        HostPathSegment{{0, 10}, {0, 10}, {0, 10}, 7},
    };
    HostArtHandle r = hs::addPath(host, l0, rSegments, true);

    // A fatal failure here keeps the test body from running, so no test calls through a null suite
    // pointer.
    void SetUp() override { ASSERT_TRUE(paths && pathStyles && transforms && art); }
};

} // namespace

// A range is valid when start and count are not negative and their sum is at most the path's four
// segments. Start 4 with count 0 is therefore accepted and start 5 with count 0 is not. Each case
// tries the same range for reading and then for writing.
TEST_F(HostPath, SegmentRangesLieWithinThePathOrNothingIsReadOrWritten) {
    // Its values occur nowhere in R, so a record that the host left alone can be told from one it
    // filled.
    const HostPathSegment sentinel{{-7, -7}, {-7, -7}, {-7, -7}, -7};
    const HostPathSegment a = smooth({1.5f, 2.25f}, {1, 2}, {2, 3});
    const HostPathSegment b = corner(-4, 8);
    struct Case {
        // 32767 with count 1 checks the sum beyond 16 bits: wrapped to an int16_t it would be
        // negative and look small enough.
        int16_t start, count;
        bool ok;
    } const cases[] = {
        {0, 4, true},   {3, 1, true},      {0, 0, true},   {4, 0, true},  {1, 2, true},
        {-1, 1, false}, {0, -1, false},    {3, 2, false},  {0, 5, false}, {5, 0, false},
        {-2, 2, false}, {32767, 1, false}, {1, -1, false}, {2, 3, false}, {0, 32767, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.count));
        // Six records are more than the path has, so writing past the requested count shows up.
        // The oversized counts must be refused before any record is touched, since the buffer
        // holds only these six.
        std::vector<HostPathSegment> read(6, sentinel);
        EXPECT_EQ(paths->getPathSegments(r, c.start, c.count, read.data()), c.ok ? kHostNoErr : kHostOutOfRangeErr);
        for (int i = 0; i < 6; ++i) {
            // For start 1 and count 2, records 0 and 1 must be R's segments 1 and 2, and records 2
            // to 5 must still be the sentinel.
            const bool filled = c.ok && i < c.count;
            EXPECT_TRUE(sameBits(read[size_t(i)], filled ? rSegments[size_t(c.start + i)] : sentinel))
                << "record " << i;
        }

        const std::vector<HostPathSegment> written(6, a);
        EXPECT_EQ(paths->setPathSegments(r, c.start, c.count, written.data()), c.ok ? kHostNoErr : kHostOutOfRangeErr);
        std::vector<HostPathSegment> expected = rSegments;
        if (c.ok)
            std::fill_n(expected.begin() + c.start, c.count, a);
        EXPECT_TRUE(sameBits(hs::artInfo(host, r).segments, expected)) << "never grows, written only when in range";
        // Puts R back, so that each case starts from the same four segments whatever the previous
        // write did.
        ASSERT_TRUE(hs::setPathSegments(host, r, rSegments, true));
    }

    // Two different records are used here, because the loop above writes equal ones and would not
    // notice a swapped order.
    const HostPathSegment two[] = {a, b};
    ASSERT_EQ(paths->setPathSegments(r, 2, 2, two), kHostNoErr);
    std::vector<HostPathSegment> back(2);
    ASSERT_EQ(paths->getPathSegments(r, 2, 2, back.data()), kHostNoErr);
    EXPECT_TRUE(sameBits(back[0], a) && sameBits(back[1], b)) << "records come back exactly as written";
    // A null buffer is refused only when there are records to copy; with count 0 the same pointer
    // is accepted.
    EXPECT_EQ(paths->getPathSegments(r, 0, 1, nullptr), kHostBadParameterErr);
    EXPECT_EQ(paths->getPathSegments(r, 0, 0, nullptr), kHostNoErr) << "no records asked for, none needed";
}

TEST_F(HostPath, CountsAndFlagsAreThePathsAndOtherArtIsRefused) {
    HostArtHandle open = hs::addPath(host, l0, square(), false);
    HostArtHandle guide = hs::addPath(host, l0, {}, false);
    ASSERT_TRUE(hs::setPathGuide(host, guide, true));
    HostArtHandle group = hs::addGroup(host, l0);
    // Two subpaths in one text make a compound path, which the path entries refuse just as they
    // refuse a group.
    HostArtHandle compound = hs::addPathData(host, l0, "M0 0 L1 1 M5 5 L6 6");
    struct Case {
        const char* what;
        HostArtHandle of;
        HostErr error;
        int16_t count;
        HostBool closed, guide;
    } const cases[] = {
        {"closed", r, kHostNoErr, 4, 1, 0},
        {"open", open, kHostNoErr, 4, 0, 0},
        {"empty guide", guide, kHostNoErr, 0, 0, 1},
        {"group", group, kHostWrongArtTypeErr, 9, 9, 9},
        {"compound path", compound, kHostWrongArtTypeErr, 9, 9, 9},
        {"layer group", l0, kHostWrongArtTypeErr, 9, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 9s are no valid answer for any case, so finding them afterwards proves that a
        // refused call wrote nothing.
        int16_t count = 9;
        HostBool closed = 9, isGuide = 9;
        EXPECT_EQ(paths->getPathSegmentCount(c.of, &count), c.error);
        EXPECT_EQ(paths->getPathClosed(c.of, &closed), c.error);
        EXPECT_EQ(paths->getPathGuide(c.of, &isGuide), c.error);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(isGuide, c.guide);
    }
    EXPECT_EQ(paths->getPathSegmentCount(r, nullptr), kHostBadParameterErr);
    // Art of the wrong type is still live art, so these refusals must not be recorded as dead
    // handle calls.
    EXPECT_TRUE(host.deadHandleCalls().empty());
}

TEST_F(HostPath, DeadArtAnswersDeadWritesNothingAndIsCounted) {
    HostArtHandle gone = hs::addPath(host, l0, square(), true);
    ASSERT_EQ(art->disposeArt(gone), kHostNoErr);
    // The address of the host object was never given out as art. Together with the disposed handle
    // and null, it covers the three ways a handle can be dead.
    HostArtHandle never = reinterpret_cast<HostArtHandle>(&host);
    const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
    struct Case {
        const char* what;
        // Wraps entries of different signatures in one shape. Their other arguments are
        // acceptable, such as count 0 with a null buffer or a flatness of 0.01, so the handle
        // alone is the reason for the refusal.
        std::function<HostErr(HostArtHandle, void*)> call;
    } const cases[] = {
        {"count",
         [&](HostArtHandle h, void* out) { return paths->getPathSegmentCount(h, static_cast<int16_t*>(out)); }},
        {"read", [&](HostArtHandle h,
                     void* out) { return paths->getPathSegments(h, 0, 0, static_cast<HostPathSegment*>(out)); }},
        {"write", [&](HostArtHandle h, void*) { return paths->setPathSegments(h, 0, 0, nullptr); }},
        {"closed", [&](HostArtHandle h, void* out) { return paths->getPathClosed(h, static_cast<HostBool*>(out)); }},
        {"guide", [&](HostArtHandle h, void* out) { return paths->getPathGuide(h, static_cast<HostBool*>(out)); }},
        {"area", [&](HostArtHandle h, void* out) { return paths->getPathArea(h, static_cast<float*>(out)); }},
        {"length",
         [&](HostArtHandle h, void* out) { return paths->getPathLength(h, static_cast<float*>(out), 0.01f); }},
        {"style",
         [&](HostArtHandle h, void* out) { return pathStyles->getPathStyle(h, static_cast<HostPathStyle*>(out)); }},
        {"transform", [&](HostArtHandle h, void*) { return transforms->transformArt(h, &identity, 1.0f, 0x11); }},
    };
    size_t expectedDead = 0;
    for (const Case& c : cases) {
        for (HostArtHandle dead : {gone, never, HostArtHandle(nullptr)}) {
            SCOPED_TRACE(c.what);
            unsigned char out[64];
            // A fixed byte pattern over the whole buffer reveals a write of any size, whichever
            // type the entry takes the pointer for.
            std::memset(out, 0xA5, sizeof(out));
            EXPECT_EQ(c.call(dead, out), kHostDeadHandleErr);
            for (unsigned char byte : out)
                ASSERT_EQ(byte, 0xA5) << "nothing written";
            // Each refused call must add exactly one record, so nine entries with three handles
            // each end at 27.
            ++expectedDead;
            ASSERT_EQ(host.deadHandleCalls().size(), expectedDead);
            EXPECT_EQ(host.deadHandleCalls().back().args.front(), hs::HostArg(dead));
        }
    }
    // The injected error carries the same code as a dead handle, but r is alive. The count must
    // follow the handle, not the returned code.
    host.failEntry("AI Path Suite", 10, 0, kHostDeadHandleErr);
    int16_t count = 0;
    EXPECT_EQ(paths->getPathSegmentCount(r, &count), kHostDeadHandleErr);
    EXPECT_EQ(host.deadHandleCalls().size(), expectedDead) << "an injected failure is no dead handle";
    host.clearDeadHandleCalls();
    EXPECT_TRUE(host.deadHandleCalls().empty());
}

// The area is signed, and an open path is measured as if a straight line led back to its start.
// That is why the open square also gives 100. Fewer than two points give 0 rather than an error.
TEST_F(HostPath, AreaIsPositiveCounterClockwiseAndAnOpenPathClosesWithALine) {
    // A bump from (0, 0) over to (10, 0) whose controls stand 10 above: 0.6 of the 10 x 10 box lies under it.
    const std::vector<HostPathSegment> bump = {smooth({0, 0}, {0, 0}, {0, 10}), smooth({10, 0}, {10, 10}, {10, 0})};
    std::vector<HostPathSegment> reversedSquare = square();
    std::reverse(reversedSquare.begin(), reversedSquare.end());
    struct Case {
        const char* what;
        std::vector<HostPathSegment> segments;
        bool closed;
        float area;
    } const cases[] = {
        {"square", square(), true, 100},
        {"square open", square(), false, 100},
        {"clockwise", reversedSquare, true, -100},
        {"bump, clockwise over its chord", bump, false, -60},
        {"bump closed", bump, true, -60},
        {"triangle from (2, 3)", {corner(2, 3), corner(6, 3), corner(2, 8)}, false, 10},
        {"one point", {corner(5, 5)}, true, 0},
        {"none", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostArtHandle p = hs::addPath(host, l0, c.segments, c.closed);
        // Starts at -1 so that an expected 0 has to be written by the host and cannot be left
        // over.
        float area = -1;
        ASSERT_EQ(paths->getPathArea(p, &area), kHostNoErr);
        EXPECT_NEAR(area, c.area, 1e-4);
    }
}

// Unlike the area, the length of an open path leaves out the closing side: 30 for the open square
// against 40 for the closed one. Flatness bounds the error accepted for curves.
TEST_F(HostPath, LengthFollowsTheCurvesWithinTheFlatness) {
    // (0, 0) to (10, 0) with controls (0, 10), (10, 10), measured against a fine polyline.
    double reference = 0.0;
    {
        // The Bezier formula for each coordinate, with the terms dropped whose control value is 0.
        auto point = [](double t, double* x, double* y) {
            double u = 1.0 - t;
            *x = 3 * u * t * t * 10 + t * t * t * 10;
            *y = 3 * u * u * t * 10 + 3 * u * t * t * 10;
        };
        double px = 0, py = 0;
        // With 200000 chords the polyline's own error is far below the tightest tolerance of 0.01,
        // so the sum can stand for the true length.
        for (int i = 1; i <= 200000; ++i) {
            double x, y;
            point(i / 200000.0, &x, &y);
            reference += std::hypot(x - px, y - py);
            px = x;
            py = y;
        }
    }
    const std::vector<HostPathSegment> bump = {smooth({0, 0}, {0, 0}, {0, 10}), smooth({10, 0}, {10, 10}, {10, 0})};
    struct Case {
        const char* what;
        std::vector<HostPathSegment> segments;
        bool closed;
        float flatness;
        // A `within` of 0 asks for the exact float, which straight pieces must give even when
        // their handles lie along the line.
        double length, within;
    } const cases[] = {
        {"square closed", square(), true, 0.01f, 40, 0},
        {"square open", square(), false, 0.01f, 30, 0},
        {"straight with handles along it",
         {smooth({0, 0}, {0, 0}, {3, 0}), smooth({10, 0}, {7, 0}, {10, 0})},
         false,
         0.01f,
         10,
         0},
        {"bump", bump, false, 0.01f, reference, 0.01},
        {"bump coarse", bump, false, 1.0f, reference, 1.0},
        {"bump closed: the chord back", bump, true, 0.01f, reference + 10, 0.01},
        {"one point", {corner(3, 3)}, true, 0.01f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostArtHandle p = hs::addPath(host, l0, c.segments, c.closed);
        float length = -1;
        ASSERT_EQ(paths->getPathLength(p, &length, c.flatness), kHostNoErr);
        if (c.within == 0)
            EXPECT_EQ(length, float(c.length));
        else
            EXPECT_NEAR(length, c.length, c.within);
    }
    float length = -1;
    // NaN is tried on its own because every ordered comparison with it is false, so a test for
    // flatness <= 0 would let it pass.
    for (float flatness : {0.0f, -1.0f, NAN})
        EXPECT_EQ(paths->getPathLength(r, &length, flatness), kHostBadParameterErr) << flatness;
    EXPECT_EQ(length, -1);
}

// Paint and width are resolved through the parent: a declaration in the style beats an attribute,
// and the art's own value beats an inherited one. With nothing said the path is filled, unstroked
// and 1 wide. The width is reported even where no stroke is painted.
TEST_F(HostPath, PathStyleSaysWhatIsPaintedAndTheStrokeWidthInherited) {
    HostArtHandle group = hs::addGroup(host, l0);
    struct Case {
        const char* what;
        hs::ArtAttributes parent, own;
        const char* data;
        HostPathStyle expected;
    } const cases[] = {
        {"nothing said: filled, unstroked, width 1", {}, {}, "M0 0 L1 1", {1, 0, 1}},
        {"stroked by its parent, its own width",
         {{"stroke", "red"}},
         {{"stroke-width", "2.5"}},
         "M0 0 L1 1",
         {1, 1, 2.5f}},
        {"width inherited", {{"stroke-width", "3"}}, {{"stroke", "red"}, {"fill", "none"}}, "M0 0 L1 1", {0, 1, 3}},
        {"style outweighs attribute",
         {},
         {{"style", "stroke:#000;stroke-width:4"}, {"stroke-width", "9"}},
         "M0 0 L1 1",
         {1, 1, 4}},
        {"unreadable width", {}, {{"stroke-width", "thick"}}, "M0 0 L1 1", {1, 0, 1}},
        {"compound path", {}, {{"stroke", "red"}}, "M0 0 L1 1 M3 3 L4 4", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share this group, so its attributes must be replaced and not added to.
        // Otherwise the width 3 of an earlier case would reach the unreadable one, which expects
        // 1.
        hs::setArtAttributes(host, group, c.parent);
        HostArtHandle p = hs::addPathData(host, group, c.data);
        hs::setArtAttributes(host, p, c.own);
        HostPathStyle style{9, 9, -1};
        ASSERT_EQ(pathStyles->getPathStyle(p, &style), kHostNoErr);
        EXPECT_EQ(style.fillPaint, c.expected.fillPaint);
        EXPECT_EQ(style.strokePaint, c.expected.strokePaint);
        EXPECT_EQ(style.strokeWidth, c.expected.strokeWidth);
        // The suite entry and the model's inspector must agree on the same resolved width.
        EXPECT_EQ(hs::strokeWidth(host, p), c.expected.strokeWidth);
    }
    HostPathStyle style{9, 9, -1};
    // The style entry accepts a group and reports no paint, whereas the path entries refuse one
    // with a wrong type error.
    ASSERT_EQ(pathStyles->getPathStyle(group, &style), kHostNoErr);
    EXPECT_EQ(style.fillPaint + style.strokePaint, 0) << "a group paints nothing itself";
    EXPECT_EQ(pathStyles->getPathStyle(r, nullptr), kHostBadParameterErr);
}

// One call on the group must reach its whole tree: paths, placed art, symbol instances and a
// plug-in group's result. The symbol's definition and art outside the group must stay as they are.
TEST_F(HostPath, TransformsMoveEveryPointOfTheTreeInHostCoordinates) {
    HostArtHandle group = hs::addGroup(host, l0);
    HostArtHandle inner = hs::addPath(host, group, rSegments, false);
    HostArtHandle placed = hs::addRectArt(host, group, kHostPlacedArt, {0, 10, 20, 0});
    HostPatternHandle symbol = hs::addSymbol(host, doc);
    HostArtHandle definitionPath = hs::addPath(host, hs::symbolDefinition(host, symbol), square(), true);
    HostArtHandle instance = hs::addSymbolInstance(host, group, symbol, {2, 0, 0, 1, 100, 0});
    HostArtHandle foreign = hs::addForeignArt(host, group, "<text>x</text>");
    HostArtHandle plug = hs::addPluginGroup(host, group);
    HostArtHandle inResult = hs::addPath(host, hs::artInfo(host, plug).result, square(), true);

    // (x, y) -> (-y + 5, x + 7): a quarter turn and a shift.
    const HostRealMatrix m{0, 1, -1, 0, 5, 7};
    host.setCallLogEnabled(true);
    ASSERT_EQ(transforms->transformArt(group, &m, 1.0f, 0x1), kHostNoErr);
    // Only the caller's one call is logged, however many pieces of art it moves.
    ASSERT_EQ(host.callLog().size(), 1u);
    EXPECT_EQ(host.callLog()[0].args, (std::vector<hs::HostArg>{group, m, 1.0f, 0x1}));

    // Written out by hand instead of through the matrix, so the expected points do not depend on
    // the code under test. The values are small binary fractions, which keeps the results exact
    // enough to compare by bytes.
    auto turned = [](const HostRealPoint& p) { return HostRealPoint{-p.v + 5, p.h + 7}; };
    const std::vector<HostPathSegment> moved = hs::artInfo(host, inner).segments;
    ASSERT_EQ(moved.size(), rSegments.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        // The corner value is carried over unchanged, including the 7 of the last segment.
        const HostPathSegment want{turned(rSegments[i].p), turned(rSegments[i].in), turned(rSegments[i].out),
                                   rSegments[i].corner};
        EXPECT_TRUE(sameBits(moved[i], want));
    }
    // Corner (0, 10) goes to (-5, 7) and (20, 0) goes to (5, 27). The rectangle must be put in
    // order again afterwards, with top above bottom.
    const HostRealRect rect = hs::artInfo(host, placed).rect;
    EXPECT_EQ(rect.left, -5);
    EXPECT_EQ(rect.top, 27);
    EXPECT_EQ(rect.right, 5);
    EXPECT_EQ(rect.bottom, 7);
    // An instance keeps its points in the symbol, so its matrix changes instead. Its own matrix
    // applies first: (2x + 100, y) becomes (-y + 5, 2x + 107).
    const HostRealMatrix composed = hs::artInfo(host, instance).matrix;
    const float expected[] = {0, 2, -1, 0, 5, 107}; // (2x + 100, y) turned
    const float got[] = {composed.a, composed.b, composed.c, composed.d, composed.tx, composed.ty};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], expected[i]) << "matrix member " << i;
    EXPECT_TRUE(sameBits(hs::artInfo(host, definitionPath).segments, square())) << "the symbol's own art stays";
    EXPECT_EQ(hs::artInfo(host, foreign).xml, "<text>x</text>");
    EXPECT_EQ(hs::artInfo(host, inResult).segments[1].p.h, 5) << "(10, 0) of the plug-in group's result";
    EXPECT_EQ(hs::artInfo(host, inResult).segments[1].p.v, 17);
    EXPECT_TRUE(sameBits(hs::artInfo(host, r).segments, rSegments)) << "art outside the tree stays";

    const std::vector<HostPathSegment> before = hs::artInfo(host, inner).segments;
    // Bit 0x1 is what moves points. None of these values has it set, so the call succeeds and the
    // matrix has no effect on them.
    for (int32_t flags : {0x0, 0x40, 0x100, 0x10})
        ASSERT_EQ(transforms->transformArt(group, &m, 1.0f, flags), kHostNoErr);
    EXPECT_TRUE(sameBits(hs::artInfo(host, inner).segments, before)) << "without 0x1 the points stay";
    EXPECT_EQ(transforms->transformArt(group, nullptr, 1.0f, 0x1), kHostBadParameterErr);
    // A single NaN member makes the whole matrix unusable; the call is refused before any point
    // changes.
    const HostRealMatrix bad{NAN, 0, 0, 1, 0, 0};
    EXPECT_EQ(transforms->transformArt(group, &bad, 1.0f, 0x1), kHostBadParameterErr);
    EXPECT_TRUE(sameBits(hs::artInfo(host, inner).segments, before));
}

// Anchor (10, 0) goes to (30, 20), (10, 40), (-10, 20) and back to (10, 0). R's coordinates are
// multiples of a quarter, so each step is exact in single precision and the bytes can be compared.
TEST_F(HostPath, FourQuarterTurnsAboutAnIntegerPivotGiveBackEveryRecord) {
    // About (10, 20): (x, y) -> (-y + 30, x + 10).
    const HostRealMatrix quarter{0, 1, -1, 0, 30, 10};
    const std::vector<HostPathSegment> start = hs::artInfo(host, r).segments;
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(transforms->transformArt(r, &quarter, 1.0f, 0x1), kHostNoErr);
    EXPECT_TRUE(sameBits(hs::artInfo(host, r).segments, start));

    // A turn that is not exact, and back: within rounding of single precision.
    const double angle = -0.5235987755982988, px = 37.5, py = -12.25;
    // Turns by `a` about (px, py): the shift is the pivot minus its rotated image, so the pivot
    // maps to itself. The arithmetic is done in double and rounded to float once for each member.
    auto about = [&](double a) {
        const double c = std::cos(a), s = std::sin(a);
        return HostRealMatrix{
            float(c), float(s), float(-s), float(c), float(px - c * px + s * py), float(py - s * px - c * py)};
    };
    const HostRealMatrix there = about(angle), back = about(-angle);
    ASSERT_EQ(transforms->transformArt(r, &there, 1.0f, 0x1), kHostNoErr);
    ASSERT_EQ(transforms->transformArt(r, &back, 1.0f, 0x1), kHostNoErr);
    const std::vector<HostPathSegment> end = hs::artInfo(host, r).segments;
    for (size_t i = 0; i < end.size(); ++i) {
        EXPECT_NEAR(end[i].p.h, start[i].p.h, 1e-4);
        EXPECT_NEAR(end[i].p.v, start[i].p.v, 1e-4);
        EXPECT_NEAR(end[i].out.h, start[i].out.h, 1e-4);
        EXPECT_NEAR(end[i].in.v, start[i].in.v, 1e-4);
    }
}

// With flag 0x10, each stroked path gets its resolved width times the scale as an attribute of its
// own: the inherited 3 becomes 6. Groups and unstroked paths keep what they have.
TEST_F(HostPath, LineScaleGivesEachStrokedPathItsScaledWidth) {
    HostArtHandle group = hs::addGroup(host, l0);
    hs::setArtAttributes(host, group, {{"stroke", "red"}, {"stroke-width", "3"}});
    HostArtHandle inherits = hs::addPath(host, group, square(), true);
    HostArtHandle declares = hs::addPath(host, group, square(), true);
    // The style's 2 outweighs the attribute's 8, so scaling by 2 must give 4 and not 16.
    hs::setArtAttributes(host, declares, {{"id", "D"}, {"style", "stroke-width:2;fill:none"}, {"stroke-width", "8"}});
    HostArtHandle declaresOnly = hs::addPath(host, group, square(), true);
    hs::setArtAttributes(host, declaresOnly, {{"style", "stroke-width: 2"}});
    HostArtHandle unstroked = hs::addPath(host, group, square(), true);
    hs::setArtAttributes(host, unstroked, {{"stroke", "none"}});
    HostArtHandle outside = hs::addPath(host, l0, square(), true);
    hs::setArtAttributes(host, outside, {{"stroke", "red"}});

    const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
    // 0x11 joins 0x1 for points with 0x10 for widths. The identity matrix leaves the points in
    // place, so only the widths can change.
    ASSERT_EQ(transforms->transformArt(group, &identity, 2.0f, 0x11), kHostNoErr);
    EXPECT_EQ(hs::strokeWidth(host, inherits), 6);
    EXPECT_EQ(hs::artInfo(host, inherits).attributes, (hs::ArtAttributes{{"stroke-width", "6"}}));
    // The width leaves the style, where it would outweigh the new attribute, and the other
    // declarations stay.
    EXPECT_EQ(hs::artInfo(host, declares).attributes,
              (hs::ArtAttributes{{"id", "D"}, {"style", "fill:none"}, {"stroke-width", "4"}}));
    // A style that held only the width disappears altogether once it is taken out, instead of
    // staying as an empty attribute.
    EXPECT_EQ(hs::artInfo(host, declaresOnly).attributes, (hs::ArtAttributes{{"stroke-width", "4"}}));
    EXPECT_EQ(hs::artInfo(host, unstroked).attributes, (hs::ArtAttributes{{"stroke", "none"}}));
    // The inheriting path now has its own 6, so scaling the group's 3 as well is not needed for
    // it.
    EXPECT_EQ(hs::strokeWidth(host, group), 3) << "the group's own width stays";
    EXPECT_EQ(hs::strokeWidth(host, outside), 1);
    EXPECT_TRUE(sameBits(hs::artInfo(host, inherits).segments, square())) << "points kept";

    // Scaling starts from the width the path now has, 6 * 0.5 = 3, and works on a single path as
    // well as on a group.
    ASSERT_EQ(transforms->transformArt(inherits, &identity, 0.5f, 0x10), kHostNoErr);
    EXPECT_EQ(hs::strokeWidth(host, inherits), 3);
    EXPECT_EQ(transforms->transformArt(inherits, &identity, NAN, 0x10), kHostBadParameterErr);
    EXPECT_EQ(hs::strokeWidth(host, inherits), 3);
}

TEST_F(HostPath, WhatIsSeenOfAStrokedPathReachesHalfItsStrokeWidthFurther) {
    HostArtHandle q = hs::addPath(host, l0, square(), true);
    hs::setArtAttributes(host, q, {{"stroke", "#000"}, {"stroke-width", "2"}});
    // The data's y of -5 becomes 5 in the host, so the lines lie at 0 and 5. Half of the width 4
    // is added on each side: 18 to 32 across and -2 to 7 upwards.
    HostArtHandle compound = hs::addPathData(host, l0, "M20 0 L30 0 M20 -5 L30 -5");
    hs::setArtAttributes(host, compound, {{"stroke", "#000"}, {"stroke-width", "4"}});
    HostArtHandle group = hs::addGroup(host, l0);
    HostArtHandle plain = hs::addPath(host, group, square(), true);
    // Moves the square to 5..15 by -5..5. Half of the stroke width 2 then gives left 4, top 6,
    // right 16 and bottom -6.
    const HostRealMatrix shift{1, 0, 0, 1, 5, -5};
    struct Case {
        const char* what;
        HostArtHandle of;
        const HostRealMatrix* matrix;
        // Bit 0x2 adds the stroke, with or without 0x40. An unstroked path gives its plain
        // geometry even then, although its width resolves to 1.
        int32_t flags;
        HostRealRect expected;
    } const cases[] = {
        {"geometry", q, nullptr, 0x40, {0, 10, 10, 0}},
        {"seen", q, nullptr, 0x42, {-1, 11, 11, -1}},
        {"seen, bit alone", q, nullptr, 0x2, {-1, 11, 11, -1}},
        {"seen, shifted", q, &shift, 0x2, {4, 6, 16, -6}},
        {"compound path's paths stroked", compound, nullptr, 0x2, {18, 7, 32, -2}},
        {"unstroked", plain, nullptr, 0x2, {0, 10, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRealRect out{};
        ASSERT_EQ(art->getArtTransformBounds(c.of, c.matrix, c.flags, &out), kHostNoErr);
        EXPECT_EQ(out.left, c.expected.left);
        EXPECT_EQ(out.top, c.expected.top);
        EXPECT_EQ(out.right, c.expected.right);
        EXPECT_EQ(out.bottom, c.expected.bottom);
    }
}
