// Art transforms over the simulated host: the matrix, line scale and options each operation hands the host's
// transform, the cases that make no call, and where the points end up.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkccore__ArtTransforms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::aip::Art;
using vkc::core::__ArtTransforms;
using Point = vkc::core::ArtboardPoint;
using vkc::core::Angle;
using vkc::core::RectPointType;

constexpr const char* kTransformSuite = "AI Transform Art Suite";

// Both handles sit on the anchor, which makes the sides straight, and the value-initialised
// segment leaves its remaining member zero. Coordinates are the host's, y up, so the artboard
// corner (10, 10) is written corner(10, -10).
HostPathSegment corner(float h, float v) {
    HostPathSegment s{};
    s.p = s.in = s.out = {h, v};
    return s;
}

// What the host's transform receives: the matrix, the line scale and the options.
struct Sent {
    HostRealMatrix matrix;
    float lineScale;
    int32_t flags;
};

class ArtTransformTest : public vkctest::PluginFixture {
protected:
    // The flag has to be in place before SetUp runs, so it is set on construction.
    ArtTransformTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        layerGroup = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        // Q: the artboard square (0, 0) to (10, 10), stroked 2 wide.
        q = hostsim::addPath(host, layerGroup, {corner(0, 0), corner(10, 0), corner(10, -10), corner(0, -10)}, true);
        ASSERT_NE(q, nullptr);
        // A stroke 2 wide reaches 1 beyond the path, so the visible bounds run from (-1, -1) to
        // (11, 11). The centre stays at (5, 5), but the corners differ from the path's, which
        // shows which bounds an operation used.
        ASSERT_TRUE(hostsim::setArtAttributes(host, q, {{"stroke", "#000000"}, {"stroke-width", "2"}}));
        art = std::make_unique<Art>(q);
        // Switched on last, so the calls that build Q are not in the log.
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    void TearDown() override {
        EXPECT_TRUE(host.deadHandleCalls().empty()) << "a call was given a dead handle";
        // Released before the base fixture takes the host down, so the art does not outlive it.
        art.reset();
        PluginFixture::TearDown();
    }
    // Picks out only the transform call itself; bounds queries and other traffic may be in the log
    // without affecting the count.
    std::vector<HostCall> transforms() const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == kTransformSuite && call.entry == 0)
                found.push_back(call);
        return found;
    }
    // The one transform sent since the log was last cleared, as its arguments read.
    void expectSent(const HostRealMatrix& m, float lineScale, int32_t flags) {
        // Exactly one transform may have been sent. The log is cleared at the end, so calls of
        // expectSent can follow one another, each checking the operation just before it. A failed
        // ASSERT returns early and leaves the log as it is.
        const std::vector<HostCall> sent = transforms();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].args.size(), 4u);
        EXPECT_EQ(sent[0].args[0], HostArg(q));
        EXPECT_EQ(sent[0].args[1], HostArg(m));
        EXPECT_EQ(sent[0].args[2], HostArg(lineScale));
        EXPECT_EQ(sent[0].args[3], HostArg(flags));
        host.clearCallLog();
    }
    // Read from the host on every call, so it shows the points after the latest transform, in host
    // coordinates.
    HostRealPoint anchor(size_t i) const { return hostsim::artInfo(host, q).segments.at(i).p; }

    HostDocumentRef document = nullptr;
    HostArtHandle layerGroup = nullptr;
    HostArtHandle q = nullptr;
    std::unique_ptr<Art> art;
};

TEST_F(ArtTransformTest, EachTransformSendsItsMatrixWithTheCallersOption) {
    const Angle quarter(90, Angle::Degrees);
    struct Case {
        const char* what;
        // A plain function pointer, which only a lambda without captures converts to, so the art
        // and the angle are passed as arguments.
        void (*run)(Art*, const Angle&);
        HostRealMatrix matrix;
        int32_t flags;
    };
    // In these cases the line scale is 1 and the flags are 0x1, with 0x40 added when the option is
    // true. The scale by a hair is judged in double: 1.0000001 is not 1, so it is sent, with the
    // translation worked out as 4 * 1.0000001 - 4 and only then rounded to float.
    const Case cases[] = {
        {"rotate a quarter about (10, 20)",
         [](Art* a, const Angle& t) { __ArtTransforms::rotate(a, t, Point(10, 20), false); },
         {0, 1, -1, 0, -10, -30},
         0x1},
        {"the same with the option",
         [](Art* a, const Angle& t) { __ArtTransforms::rotate(a, t, Point(10, 20), true); },
         {0, 1, -1, 0, -10, -30},
         0x41},
        {"a full turn is still sent",
         [](Art* a, const Angle&) {
             // Only a zero angle is skipped. A full turn is not zero, so it goes out, as an exact
             // identity matrix.
             __ArtTransforms::rotate(a, Angle(2 * std::numbers::pi, Angle::Radians), Point(10, 20), false);
         },
         {1, 0, 0, 1, 0, 0},
         0x1},
        {"scale (2, 3) about (10, 20)",
         [](Art* a, const Angle&) { __ArtTransforms::scale(a, 2, 3, Point(10, 20), false); },
         {2, 0, 0, 3, -10, 40},
         0x1},
        {"scale by a hair",
         [](Art* a, const Angle&) { __ArtTransforms::scale(a, 1, 1.0000001, Point(3, 4), false); },
         {1, 0, 0, 1.0000001f, 0, float(4 * 1.0000001 - 4)},
         0x1},
        {"offset (5, 7)",
         [](Art* a, const Angle&) { __ArtTransforms::offset(a, 5, 7, false); },
         {1, 0, 0, 1, 5, -7},
         0x1},
        {"move (10, 20) onto (30, 40)",
         [](Art* a, const Angle&) { __ArtTransforms::move(a, Point(30, 40), Point(10, 20), false); },
         {1, 0, 0, 1, 20, -20},
         0x1},
        {"move the visible centre onto the origin",
         [](Art* a, const Angle&) { __ArtTransforms::moveBoundsPointTo(a, Point(0, 0), RectPointType::Center, false); },
         {1, 0, 0, 1, -5, 5},
         0x1},
        {"rotate about the centre",
         [](Art* a, const Angle& t) { __ArtTransforms::rotateAboutCenter(a, t, false); },
         {0, 1, -1, 0, 0, -10},
         0x1},
        {"rotate about code 12, read as the top-left corner",
         [](Art* a, const Angle& t) {
             // The code 12 falls back to the top-left corner of the visible bounds, (-1, -1),
             // which gives the translation (0, 2). The path's own corner (0, 0) would have given
             // (0, 0).
             __ArtTransforms::rotateAboutBoundsPoint(a, t, static_cast<RectPointType>(12), false);
         },
         {0, 1, -1, 0, 0, 2},
         0x1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from Q as it was.
        ASSERT_TRUE(
            hostsim::setPathSegments(host, q, {corner(0, 0), corner(10, 0), corner(10, -10), corner(0, -10)}, true));
        // Restoring the points is host traffic too, so the log is cleared after it and before the
        // run.
        host.clearCallLog();
        c.run(art.get(), quarter);
        expectSent(c.matrix, 1.0f, c.flags);
    }
}

TEST_F(ArtTransformTest, NothingToDoMakesNoCall) {
    // The same values as in the move case below, where the destination equals the source and the
    // translation is therefore zero.
    const Point p(10, 20);
    struct Case {
        const char* what;
        void (*run)(Art*, const Point&);
    };
    // Two reasons to send nothing: the transform would change nothing, or the point code 0 names
    // no point of the bounds. The option does not matter, as the centre rotation by 0 has it set.
    const Case cases[] = {
        {"rotate by 0", [](Art* a, const Point& p) { __ArtTransforms::rotate(a, Angle(0, Angle::Radians), p, false); }},
        {"rotate about the centre by 0",
         [](Art* a, const Point&) { __ArtTransforms::rotateAboutCenter(a, Angle(0, Angle::Degrees), true); }},
        {"rotate about no point",
         [](Art* a, const Point&) {
             // The angle is not zero, so only the missing point can stop this call; the factors of
             // 2 in the scale case serve the same end.
             __ArtTransforms::rotateAboutBoundsPoint(a, Angle(1, Angle::Radians), static_cast<RectPointType>(0), false);
         }},
        {"scale (1, 1)", [](Art* a, const Point& p) { __ArtTransforms::scale(a, 1, 1, p, false); }},
        {"scale uniformly by 1 about the centre",
         [](Art* a, const Point&) { __ArtTransforms::scaleUniformAboutCenter(a, 1, false); }},
        {"scale about no point",
         [](Art* a, const Point&) {
             __ArtTransforms::scaleAboutBoundsPoint(a, 2, 2, static_cast<RectPointType>(0), false);
         }},
        {"offset (0, 0)", [](Art* a, const Point&) { __ArtTransforms::offset(a, 0, 0, false); }},
        {"move a point onto itself", [](Art* a, const Point& p) { __ArtTransforms::move(a, p, Point(10, 20), false); }},
        {"move no point",
         [](Art* a, const Point& p) {
             __ArtTransforms::moveBoundsPointTo(a, p, static_cast<RectPointType>(0), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run(art.get(), p);
        // The log needs no clearing between cases, because a transform sent by one of them fails
        // the test there and then.
        EXPECT_TRUE(transforms().empty());
    }
}

TEST_F(ArtTransformTest, PointsLandWhereTheTransformSays) {
    __ArtTransforms::offset(art.get(), 5, 7, false);
    // The artboard offset (5, 7) is (5, -7) at the host, where y grows upwards.
    EXPECT_EQ(anchor(0).h, 5.0f);
    EXPECT_EQ(anchor(0).v, -7.0f);

    // Starts from the result of the offset: the anchor at (5, 7) is the source, and the move by
    // (15, 13) takes it to (20, 20).
    __ArtTransforms::move(art.get(), Point(20, 20), Point(5, 7), false);
    EXPECT_EQ(anchor(0).h, 20.0f);
    EXPECT_EQ(anchor(0).v, -20.0f);

    // Anchor (10, 0) of Q turned a quarter about (10, 20) goes to (-10, 20).
    ASSERT_TRUE(
        hostsim::setPathSegments(host, q, {corner(0, 0), corner(10, 0), corner(10, -10), corner(0, -10)}, true));
    __ArtTransforms::rotate(art.get(), Angle(90, Angle::Degrees), Point(10, 20), false);
    EXPECT_EQ(anchor(1).h, -10.0f);
    EXPECT_EQ(anchor(1).v, -20.0f);
}

TEST_F(ArtTransformTest, FourQuarterTurnsAndTurnsThereAndBackComeHome) {
    // Host coordinates without symmetry, with handles away from their anchors, so a mistake in a
    // handle or in an axis cannot cancel out. The fractions are exact in binary, as the byte
    // comparison below needs.
    const std::vector<HostPathSegment> curved = {
        {{-80.5f, 60.25f}, {-90, 40}, {-70, 75.5f}, 1},
        {{30, 99}, {10, 99}, {50, 99}, 0},
        {{95.75f, -20}, {95.75f, 10}, {95.75f, -50}, 0},
        {{-10, -100}, {20, -100}, {-40, -100}, 0},
    };
    ASSERT_TRUE(hostsim::setPathSegments(host, q, curved, true));
    // At the host each turn takes (h, v) to (-v - 10, h - 30). The first anchor goes (-80.5,
    // 60.25), (-70.25, -110.5), (100.5, -100.25), (90.25, 70.5) and back, with no rounding on the
    // way.
    for (int i = 0; i < 4; ++i)
        __ArtTransforms::rotate(art.get(), Angle(90, Angle::Degrees), Point(10, 20), false);
    const std::vector<HostPathSegment> turned = hostsim::artInfo(host, q).segments;
    // Checked with ASSERT because the memcmp below reads as many segments as curved has.
    ASSERT_EQ(turned.size(), curved.size());
    EXPECT_EQ(std::memcmp(turned.data(), curved.data(), curved.size() * sizeof(HostPathSegment)), 0);

    const Point pivot(37.5, -12.25);
    // These angles have no exact sine and cosine in float, and the host stores the points in
    // single precision between the two turns, so the result is compared within 1e-4.
    __ArtTransforms::rotate(art.get(), Angle(-30, Angle::Degrees), pivot, false);
    __ArtTransforms::rotate(art.get(), Angle(30, Angle::Degrees), pivot, false);
    const std::vector<HostPathSegment> back = hostsim::artInfo(host, q).segments;
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        // The in and out handles are compared along with the anchor, since a transform has to
        // carry all three.
        for (auto [got, want] : {std::pair{back[i].p, curved[i].p}, std::pair{back[i].in, curved[i].in},
                                 std::pair{back[i].out, curved[i].out}}) {
            EXPECT_NEAR(got.h, want.h, 1e-4);
            EXPECT_NEAR(got.v, want.v, 1e-4);
        }
    }
}

TEST_F(ArtTransformTest, MatricesWithOptionsAndStrokeWidthsGoStraightToTheHost) {
    vkc::core::TransformMatrix m;
    m.setScale(2, 0.5);
    // Given in artboard terms, so the 4 reaches the host as -4; the scale factors keep their sign.
    m.setTranslation(3, 4);
    const HostRealMatrix hostM{2, 0, 0, 0.5f, 3, -4};
    __ArtTransforms::transform(art.get(), m, true);
    expectSent(hostM, 1.0f, 0x41);
    __ArtTransforms::transform(art.get(), m, false);
    expectSent(hostM, 1.0f, 0x1);
    // The options are translated, not passed on as they are: 0x9 goes out as 0x401.
    __ArtTransforms::transformWithFlags(art.get(), m, static_cast<vkc::core::TransformOptions>(0x9));
    expectSent(hostM, 1.0f, 0x401);
    // An option with no host counterpart is dropped, and the call is still made, with flags of 0.
    // Unlike an identity operation, it does not suppress the transform.
    __ArtTransforms::transformWithFlags(art.get(), m, static_cast<vkc::core::TransformOptions>(0x100));
    expectSent(hostM, 1.0f, 0);

    ASSERT_TRUE(
        hostsim::setPathSegments(host, q, {corner(0, 0), corner(10, 0), corner(10, -10), corner(0, -10)}, true));
    // The transforms above moved Q, so its points were put back; the log is cleared so that the
    // next expectSent counts only the stroke call.
    host.clearCallLog();
    const std::vector<HostPathSegment> before = hostsim::artInfo(host, q).segments;
    // A stroke scale goes out as an identity matrix with the factor in the line scale, so an
    // identity matrix alone is no reason to skip a call. The flags are 0x11, and the option again
    // adds 0x40.
    __ArtTransforms::scaleStrokeWidths(art.get(), 2.0, false);
    expectSent({1, 0, 0, 1, 0, 0}, 2.0f, 0x11);
    __ArtTransforms::scaleStrokeWidths(art.get(), 0.5, true);
    expectSent({1, 0, 0, 1, 0, 0}, 0.5f, 0x51);
    __ArtTransforms::scaleStrokeWidths(art.get(), 2.0, false);
    host.clearCallLog();
    const vkc::aip::ArtboardRect visible = art->visibleBounds();
    // The stroke has gone from 2 to 4, back to 2 and to 4 again, the earlier matrices having left
    // it alone with their line scale of 1. Half of 4 lies outside the square, so the bounds start
    // at -2 and are 10 + 2 + 2 = 14 wide.
    EXPECT_EQ(visible.origin.x, -2.0);
    EXPECT_EQ(visible.origin.y, -2.0);
    EXPECT_EQ(visible.size.width, 14.0);
    EXPECT_EQ(visible.size.height, 14.0);
    const std::vector<HostPathSegment> after = hostsim::artInfo(host, q).segments;
    // Byte for byte the same segments: scaling the stroke must not touch the path.
    EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(HostPathSegment)), 0);
}

TEST_F(ArtTransformTest, NoArtOrADisposedArtCallsNothing) {
    // A separate open path, so that disposing of it leaves the fixture's Q alone.
    Art disposed(hostsim::addPath(host, layerGroup, {corner(0, 0), corner(1, 1)}, false));
    ASSERT_TRUE(disposed.dispose());
    vkc::core::TransformMatrix m;
    // The cast gives both list elements the type Art*; a bare nullptr would keep the list's type
    // from being deduced.
    for (Art* target : {static_cast<Art*>(nullptr), &disposed}) {
        SCOPED_TRACE(target ? "disposed" : "no art");
        // Cleared on each pass, which also removes the calls made to create and dispose of the
        // path.
        host.clearCallLog();
        // The angles, factors and offsets are ones that would be sent for a live art, so the
        // silence comes from the target and not from a transform with nothing to do.
        __ArtTransforms::rotate(target, Angle(1, Angle::Radians), Point(1, 2), false);
        __ArtTransforms::rotateAboutCenter(target, Angle(1, Angle::Radians), false);
        __ArtTransforms::scaleAboutCenter(target, 2, 3, false);
        __ArtTransforms::offset(target, 1, 2, false);
        __ArtTransforms::move(target, Point(1, 2), Point(3, 4), false);
        __ArtTransforms::moveBoundsPointTo(target, Point(1, 2), RectPointType::Center, false);
        __ArtTransforms::transform(target, m, false);
        __ArtTransforms::transformWithFlags(target, m, static_cast<vkc::core::TransformOptions>(0x1));
        __ArtTransforms::scaleStrokeWidths(target, 2, false);
        // The whole log has to be empty, not just the transform entry: the operations that work
        // from the bounds must notice the missing art before they ask the host for them, as a
        // disposed handle must not reach it.
        EXPECT_TRUE(host.callLog().empty());
    }
}

} // namespace
