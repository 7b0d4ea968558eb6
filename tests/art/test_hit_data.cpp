// Hit tests against the simulated host's art: anchors, handles, curves and fills of paths, whole-object hits, what
// hides art from a test, clip masks, the tolerance in view units, the public result and the character under the
// point of a text frame.
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostText.h"
#include "PluginFixture.h"
#include "vkcATETextObjects.h"
#include "vkcaipArt.h"
#include "vkcaipBezier.h"
#include "vkcaipHitData.h"
#include "vkcaipLayer.h"
#include "vkcaipPath.h"
#include "vkcaipTextRange.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreArt.h"
#include "vkccoreBezier.h"
#include "vkccoreHitData.h"
#include "vkccoreTextRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace hs = hostsim;
using vkc::aip::ArtboardPoint;

// Cast to float for the zoom case of the view unit test. A NaN compares false with everything, so
// a plain check such as zoom <= 0 would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A segment at an artboard point (y down) with retracted handles, in the host's coordinates (y up).
HostPathSegment at(float x, float y) {
    // The y is negated here, so at(30, 30) is stored as (30, -30). Handles and rectangles written
    // straight as HostRealPoint or HostRealRect skip this step and have to carry the negated y
    // themselves.
    const HostRealPoint p{x, -y};
    return HostPathSegment{p, p, p, 1};
}

// Layer 0 holds the open path A (0, 0), (30, 0), (30, 30), (60, 30), its first out handle at (4, 0), and the filled
// closed square F (100, 0) to (200, 100). One view at zoom 1.
class HitTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor because GoogleTest constructs the fixture before it calls SetUp, so
    // the flag is already in place when PluginFixture::SetUp runs.
    HitTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        l0 = hs::layerGroupArt(host, hs::currentLayer(host));
        std::vector<HostPathSegment> a{at(0, 0), at(30, 0), at(30, 30), at(60, 30)};
        // Lies on the line from (0, 0) to (30, 0), so curve 0 stays straight while anchor 0 gets
        // the one handle of A that doesn't sit on its anchor.
        a[0].out = HostRealPoint{4, 0};
        A = hs::addPath(host, l0, a, false);
        F = hs::addPath(host, l0, {at(100, 0), at(200, 0), at(200, 100), at(100, 100)}, true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use A and
        // F without checking them again.
        ASSERT_TRUE(A && F);
    }
    // The leak checks run before the base class tears down, while the host and the plug-in's
    // globals can still be asked. Text ranges that a test leaves behind therefore fail that test.
    void TearDown() override {
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
        if (hostGlobals()) {
            EXPECT_TRUE(hostGlobals()->textRangeTable.isEmpty()) << "text ranges left registered";
        }
        PluginFixture::TearDown();
    }

    // The test on `art` (null: the whole document).
    std::unique_ptr<vkc::aip::HitData> hit(HostArtHandle art, ArtboardPoint point, int32_t flags,
                                           double tolerance = 3.0, bool viewUnits = false) {
        // The wrapper lives only until this function returns, while the HitData goes on to the
        // caller. Whatever a test reads from the result is read after the wrapper it was built
        // from is gone.
        std::unique_ptr<vkc::aip::Art> impl(art ? new vkc::aip::Art(art) : nullptr);
        return std::make_unique<vkc::aip::HitData>(impl.get(), point, flags, tolerance, viewUnits);
    }

    HostDocumentRef document = nullptr;
    HostArtHandle l0 = nullptr, A = nullptr, F = nullptr;
};

TEST_F(HitTest, FindsAnchorsHandlesCurvesAndFillsOfPaths) {
    // One hit test and its expected answer. As the cases show, kind 10 is an anchor, 30 a handle,
    // 40 a curve and 50 a fill; flag 1 asks for anchors, 8 for curves and 16 for fills.
    struct Case {
        const char* name;
        bool onA;
        ArtboardPoint point;
        int32_t flags;
        double tolerance;
        int32_t kind; // 0: no hit
        ArtboardPoint hitPoint;
        // Both are -1 on a miss and for a fill. An open path of four anchors has three curves, so
        // its last anchor is segment 3 but belongs to curve 2.
        int16_t segment, curve;
        // With parameterWithin at 0 the parameter must match exactly; any larger value is the
        // allowed difference.
        double parameter, parameterWithin;
    };
    // The distances decide the near misses. (-2, 1) is about 2.24 from the start of A and hits
    // within 3, while (-2.5, 2) is about 3.2 away and misses. (2, 0) is 2 from both the anchor (0,
    // 0) and the handle (4, 0), so only the order of the search picks the handle. (45, 28) lies 2
    // from the middle of the curve (30, 30) to (60, 30), which gives parameter 0.5. End anchors
    // report a parameter just inside the curve, a middle anchor reports 0 on the curve that it
    // starts.
    const Case cases[] = {
        {"first anchor", true, {0.5, 0.5}, 1, 3, 10, {0, 0}, 0, 0, 9.999999999999999e-05, 0},
        {"last anchor of an open path", true, {60, 29}, 1, 3, 10, {60, 30}, 3, 2, 0.9999, 0},
        {"handle and anchor alike near: handles first",
         true,
         {2, 0},
         1 | 4,
         3,
         30,
         {4, 0},
         0,
         0,
         9.999999999999999e-05,
         0},
        {"a handle on its anchor is none", true, {30, 1}, 2, 3, 0, {}, -1, -1, 0, 0},
        {"a middle anchor", true, {30, 1}, 1 | 2, 3, 10, {30, 0}, 1, 1, 0, 0},
        {"a straight curve", true, {45, 28}, 8, 3, 40, {45, 30}, 2, 2, 0.5, 1e-4},
        {"beyond the chord's start: its start", true, {-2, 1}, 8, 3, 40, {0, 0}, 0, 0, 0, 1e-9},
        {"beyond the chord and the tolerance", true, {-2.5, 2}, 8, 3, 0, {}, -1, -1, 0, 0},
        {"fill", false, {150, 50}, 16, 3, 50, {150, 50}, -1, -1, 0, 0},
        {"outside the fill", false, {250, 50}, 16, 3, 0, {}, -1, -1, 0, 0},
        {"a negative tolerance counts as positive", true, {0, 2.5}, 1, -3, 10, {0, 0}, 0, 0, 9.999999999999999e-05, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = hit(c.onA ? A : F, c.point, c.flags, c.tolerance);
        EXPECT_EQ(result->isHit(), c.kind != 0);
        EXPECT_EQ(result->requestFlags(), c.flags);
        if (c.kind) {
            EXPECT_EQ(result->hitKind(), c.kind);
        }
        // Checked on a miss too: the indices must then be -1 and the parameter 0, so a failed test
        // can't leave half-filled values behind.
        EXPECT_EQ(result->segmentIndex(), c.segment);
        EXPECT_EQ(result->curveIndex(), c.curve);
        if (c.parameterWithin > 0) {
            EXPECT_NEAR(result->parameter(), c.parameter, c.parameterWithin);
        } else {
            // An exact comparison: 9.999999999999999e-05 and 1e-4 are different doubles, so even a
            // change in how the end parameter is rounded shows up here.
            EXPECT_EQ(result->parameter(), c.parameter);
        }
        if (c.kind) {
            EXPECT_NEAR(result->point().x, c.hitPoint.x, 1e-6);
            EXPECT_NEAR(result->point().y, c.hitPoint.y, 1e-6);
            EXPECT_EQ(result->art()->handle(), c.onA ? A : F);
        }
        if (c.kind == 50) {
            EXPECT_EQ(result->bezier(), nullptr) << "a fill names no curve";
        }
    }
}

TEST_F(HitTest, AnAnchorFoundEndsTheSearchBeforeAnyCurveIsMeasured) {
    startLog();
    // (30, 1) is 1 away from the anchor and also from the curves that meet there, so a curve hit
    // was possible as well. That no Bezier call is logged proves the anchors are tried first and
    // end the search.
    auto result = hit(A, {30, 1}, 1 | 8);
    EXPECT_EQ(result->hitKind(), 10);
    EXPECT_EQ(calls("AI Real Bezier Suite"), 0u);
}

TEST_F(HitTest, AnUnfilledPathHasNoFillToHit) {
    // (150, 50) hits F while it is filled, as the table of path cases shows, so the miss below
    // comes from the missing fill alone.
    ASSERT_TRUE(hs::setArtAttributes(host, F, {{"fill", "none"}}));
    EXPECT_FALSE(hit(F, {150, 50}, 16)->isHit());
}

// (2, 0.5) is about 2.06 from the first anchor. A tolerance of 3 reaches it at zoom 1, but at zoom
// 2 it shrinks to 1.5 and misses. At zoom 0.5 it grows to 6 and reaches (5, 0), which a plain 3
// would not. With a zoom of 0, NaN or -1, or with no view at all, the test must still hit as it
// does at zoom 1.
TEST_F(HitTest, ViewUnitsDivideByAZoomThatCanScaleOnly) {
    struct Case {
        const char* name;
        float zoom;
        bool noView;
        ArtboardPoint point;
        bool hit;
    };
    const Case cases[] = {
        {"zoom 1", 1.0f, false, {2, 0.5}, true},
        {"zoom 2 halves it", 2.0f, false, {2, 0.5}, false},
        {"zoom 0", 0.0f, false, {2, 0.5}, true},
        {"zoom NaN", float(kNaN), false, {2, 0.5}, true},
        {"zoom -1", -1.0f, false, {2, 0.5}, true},
        {"zoom 0.5 doubles it", 0.5f, false, {5, 0}, true},
        {"no view (last: the views go)", 1.0f, true, {2, 0.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostDocumentViewHandle view = hs::currentView(host);
        if (c.noView) {
            // Removing one view may leave another as the current one, so this goes on until none
            // is left. No later case could set a zoom after that, which is why this case has to
            // stay last.
            while (hs::currentView(host))
                hs::removeView(host, hs::currentView(host));
        } else {
            ASSERT_TRUE(view);
            hs::setViewZoom(host, view, c.zoom);
        }
        EXPECT_EQ(hit(A, c.point, 1, 3.0, true)->isHit(), c.hit);
    }
}

TEST_F(HitTest, LockedHiddenAndUnguidedArtIsNeverHit) {
    HostArtHandle group = hs::addGroup(host, l0);
    // Starts at (0, 0) like A, so the same test point is near an anchor whichever art a case uses.
    HostArtHandle inner = hs::addPath(host, group, {at(0, 0), at(10, 0)}, false);
    ASSERT_TRUE(inner);
    struct Case {
        const char* name;
        HostArtHandle changed;
        int32_t word;
    };
    const Case cases[] = {{"locked", A, kHostArtLocked},
                          {"hidden", A, kHostArtHidden},
                          {"in a locked group", group, kHostArtLocked},
                          {"in a hidden group", group, kHostArtHidden}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setArtWord(host, c.changed, c.word));
        // For a group case the group itself is tested, so the state has to be noticed on the way
        // down to the path inside it.
        EXPECT_FALSE(hit(c.changed == A ? A : group, {0.5, 0.5}, 1)->isHit());
        // Cleared so that the next case sees only its own change; a lock left on A would let the
        // hidden case pass for the wrong reason.
        hs::setArtWord(host, c.changed, 0);
    }
    ASSERT_TRUE(hs::setPathGuide(host, A, true));
    EXPECT_FALSE(hit(A, {0, 0}, 1)->isHit()) << "a guide without the guide bit";
    // 0x10000 is the guide bit. It lets guides be hit but names no part of a path, so the anchor
    // flag is still needed beside it.
    EXPECT_EQ(hit(A, {0, 0}, 1 | 0x10000)->hitKind(), 10);
}

TEST_F(HitTest, ArtOfAHiddenOrLockedLayerOrSublayerIsNeverHit) {
    // A's first anchor lies in layer 0; S's in a sublayer of it. The layers' own flags only, as the host sets them.
    const HostLayerHandle layer = hs::currentLayer(host);
    const HostLayerHandle sublayer = hs::addSublayer(host, layer);
    // Placed at x = 400, far from A, so each test point can reach only one of the two paths.
    const HostArtHandle S = hs::addPath(host, hs::layerGroupArt(host, sublayer), {at(400, 0), at(410, 0)}, false);
    ASSERT_TRUE(S);
    struct Case {
        const char* name;
        HostLayerHandle closed;
        bool visible, editable;
        HostArtHandle art;
        ArtboardPoint point;
        bool hit;
    };
    // The open cases come first and prove that both points hit at all; without them the misses
    // below would prove nothing. The last case closes the parent layer and tests S, whose own
    // sublayer stays open, so the state of the layers above counts too.
    const Case cases[] = {
        {"open layer", layer, true, true, A, {0.5, 0.5}, true},
        {"open sublayer", sublayer, true, true, S, {400.5, 0.5}, true},
        {"hidden layer", layer, false, true, A, {0.5, 0.5}, false},
        {"not editable layer", layer, true, false, A, {0.5, 0.5}, false},
        {"hidden sublayer", sublayer, false, true, S, {400.5, 0.5}, false},
        {"not editable sublayer", sublayer, true, false, S, {400.5, 0.5}, false},
        {"in a hidden layer", layer, false, true, S, {400.5, 0.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setLayerVisible(host, c.closed, c.visible));
        ASSERT_TRUE(hs::setLayerEditable(host, c.closed, c.editable));
        auto result = hit(nullptr, c.point, 1);
        EXPECT_EQ(result->isHit(), c.hit);
        // The result is asked again because EXPECT_EQ doesn't stop the test, and after an
        // unexpected miss there may be no art to read.
        if (c.hit && result->isHit()) {
            EXPECT_EQ(result->art()->handle(), c.art);
        }
        // Both flags go back to open, whichever the case changed, so that the cases don't depend
        // on their order.
        ASSERT_TRUE(hs::setLayerVisible(host, c.closed, true));
        ASSERT_TRUE(hs::setLayerEditable(host, c.closed, true));
    }
    // Hidden or locked through the layer object, as the application does it.
    vkc::aip::Layer hidden(layer);
    hidden.hide();
    EXPECT_FALSE(hit(nullptr, {0.5, 0.5}, 1)->isHit());
    EXPECT_TRUE(vkc::aip::Art(A).ancestorHidden());
    // Shown again before it is locked, so the last miss is due to the lock alone.
    hidden.show();
    hidden.setLocked(true);
    EXPECT_FALSE(hit(nullptr, {0.5, 0.5}, 1)->isHit());
}

TEST_F(HitTest, AClipMaskHidesWhatLiesOutsideIt) {
    // The mask covers (0, 0) to (50, 50) and is a path, a text frame, or a compound path whose own part carries the
    // mask bit too (tested through the compound path, not alone).
    enum Mask { path, text, compound };
    for (Mask kind : {path, text, compound}) {
        SCOPED_TRACE(kind);
        HostArtHandle clip = hs::addGroup(host, l0, true);
        const std::vector<HostPathSegment> square{at(0, 0), at(50, 0), at(50, 50), at(0, 50)};
        // In front of the mask: a text frame is hit as a whole wherever it stands.
        HostArtHandle painted = hs::addPath(host, clip, {at(0, 0), at(100, 0), at(100, 100), at(0, 100)}, true);
        // The rectangle is in host coordinates, so a bottom of -50 means 50 down the artboard, the
        // same area as the square used for the other two kinds.
        HostArtHandle mask = kind == text   ? hs::addRectArt(host, clip, kHostTextFrameArt, {0, 0, 50, -50})
                             : kind == path ? hs::addPath(host, clip, square, true)
                                            : hs::addCompoundPath(host, clip);
        if (kind == compound) {
            HostArtHandle part = hs::addPath(host, mask, square, true);
            ASSERT_TRUE(hs::setArtWord(host, part, kHostArtIsClipMask));
            ASSERT_TRUE(hs::setArtAttributes(host, part, {{"fill", "none"}}));
        }
        ASSERT_TRUE(hs::setArtWord(host, mask, kHostArtIsClipMask));
        // Without a fill the mask paints nothing, yet it must still clip by its outline.
        ASSERT_TRUE(hs::setArtAttributes(host, mask, {{"fill", "none"}}));
        // (75, 75) lies inside the painted square, which reaches to 100, but outside the mask,
        // which ends at 50. Only the mask can cause this miss.
        EXPECT_FALSE(hit(clip, {75, 75}, 16)->isHit());
        auto inside = hit(clip, {25, 25}, 16);
        EXPECT_EQ(inside->hitKind(), 50);
        ASSERT_TRUE(inside->art());
        EXPECT_EQ(inside->art()->handle(), painted);
        hs::setArtWord(host, clip, kHostArtHidden);
    }
}

TEST_F(HitTest, ACompoundPathIsFilledWhereItPaintsSoArtShowsThroughItsHole) {
    // A ring: the square (300, 0) to (400, 100) with the hole (330, 30) to (370, 70), in front of the square B that
    // shows through the hole. As a clip mask, the same ring lets content be hit only where the ring is painted.
    auto square = [](float x0, float y0, float x1, float y1) {
        return std::vector{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    };
    // Returns the compound path, which is needed to make it a mask, and its outer part, which is
    // what a hit on the ring reports. EXPECT_TRUE is used because a GoogleTest ASSERT returns
    // without a value and wouldn't compile in a lambda that returns one.
    auto ring = [&](HostArtHandle container) {
        HostArtHandle compound = hs::addCompoundPath(host, container);
        HostArtHandle outer = hs::addPath(host, compound, square(300, 0, 400, 100), true);
        HostArtHandle hole = hs::addPath(host, compound, square(330, 30, 370, 70), true);
        EXPECT_TRUE(outer && hole);
        return std::pair{compound, outer};
    };
    const HostArtHandle group = hs::addGroup(host, l0);
    const HostArtHandle outer = ring(group).second;
    const HostArtHandle B = hs::addPath(host, group, square(320, 20, 380, 80), true);
    const HostArtHandle clip = hs::addGroup(host, l0, true);
    // Larger than the ring on every side, so it covers the hole as well; a miss there can come
    // only from the mask.
    const HostArtHandle content = hs::addPath(host, clip, square(290, -10, 410, 110), true);
    const HostArtHandle mask = ring(clip).first;
    ASSERT_TRUE(B && content && mask);
    for (HostArtHandle part : hs::artInfo(host, mask).children)
        ASSERT_TRUE(hs::setArtAttributes(host, part, {{"fill", "none"}}));
    ASSERT_TRUE(hs::setArtWord(host, mask, kHostArtIsClipMask));
    struct Case {
        const char* name;
        ArtboardPoint point;
        HostArtHandle inGroup, inClip; // null: nothing hit
    };
    // Both points in the hole also lie inside B, which spans (320, 20) to (380, 80). In the plain
    // group they fall through the ring to B. In the clip group they hit nothing, although the
    // content is painted there.
    const Case cases[] = {
        {"on the ring", {310, 50}, outer, content},
        {"in the hole", {350, 50}, B, nullptr},
        {"in the hole, beside B", {335, 35}, B, nullptr},
        {"outside", {450, 50}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [tested, expected] : {std::pair{group, c.inGroup}, std::pair{clip, c.inClip}}) {
            auto result = hit(tested, c.point, 16, 1.0);
            // Asserted, so that the art is read below only after a real hit.
            ASSERT_EQ(result->isHit(), expected != nullptr);
            if (expected) {
                EXPECT_EQ(result->art()->handle(), expected);
            }
        }
    }
}

TEST_F(HitTest, AnInnerClipGroupsMaskClipsOnlyItsOwnContent) {
    // Clip group G1 (mask (0, 0) to (100, 100)) holds the square Y (50, 50) to (90, 90) and clip group G2 (mask
    // (0, 0) to (20, 20)) with the square X (0, 0) to (60, 60).
    auto square = [](float from, float to) {
        return std::vector{at(from, from), at(to, from), at(to, to), at(from, to)};
    };
    auto mask = [&](HostArtHandle group, float to) {
        HostArtHandle m = hs::addPath(host, group, square(0, to), true);
        ASSERT_TRUE(hs::setArtWord(host, m, kHostArtIsClipMask));
        ASSERT_TRUE(hs::setArtAttributes(host, m, {{"fill", "none"}}));
    };
    const HostArtHandle G1 = hs::addGroup(host, l0, true);
    mask(G1, 100);
    const HostArtHandle G2 = hs::addGroup(host, G1, true);
    mask(G2, 20);
    const HostArtHandle X = hs::addPath(host, G2, square(0, 60), true);
    const HostArtHandle Y = hs::addPath(host, G1, square(50, 90), true);
    ASSERT_TRUE(X && Y);
    struct Case {
        const char* name;
        ArtboardPoint point;
        HostArtHandle hit; // null: none
    };
    // (70, 70) is outside the mask of G2, which ends at 20, but still hits Y, so an inner mask
    // doesn't reach the art of the outer group. (30, 30) is inside X and the outer mask but
    // outside X's own mask, and Y starts only at 50, so nothing is hit.
    const Case cases[] = {
        {"outer content outside the inner mask", {70, 70}, Y},
        {"inner content inside both masks", {10, 10}, X},
        {"inner content outside its own mask", {30, 30}, nullptr},
        {"outside the outer mask", {150, 150}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = hit(G1, c.point, 16);
        ASSERT_EQ(result->isHit(), c.hit != nullptr);
        if (c.hit) {
            EXPECT_EQ(result->art()->handle(), c.hit);
        }
    }
}

TEST_F(HitTest, WithoutArtTheLayersAreTestedInOrderAndWholeObjectsAtThePoint) {
    HostArtHandle l1 = hs::layerGroupArt(host, hs::addLayer(host, document));
    // Its first anchor is at the same place as A's, so only the order of the layers can decide
    // which of the two is reported.
    ASSERT_TRUE(hs::addPath(host, l1, {at(0, 0), at(10, 0)}, false));
    auto first = hit(nullptr, {0, 0}, 1);
    ASSERT_TRUE(first->isHit());
    EXPECT_EQ(first->art()->handle(), A);

    // A plug-in group is hit through the art it shows; a compound path through its parts.
    HostArtHandle plugin = hs::addPluginGroup(host, l0);
    // The path goes into the plug-in group's result art and not into the group itself, as that is
    // the part the hit test has to enter.
    HostArtHandle shown = hs::addPath(host, hs::artInfo(host, plugin).result, {at(400, 0), at(410, 0)}, false);
    HostArtHandle compound = hs::addCompoundPath(host, l0);
    HostArtHandle part = hs::addPath(host, compound, {at(500, 0), at(510, 0)}, false);
    ASSERT_TRUE(shown && part);
    struct Case {
        HostArtHandle tested, expected;
        ArtboardPoint point;
    };
    // Each point is 1 away from an anchor of the nested path. The hit must name that path, not the
    // container that was tested.
    for (const Case& c : {Case{plugin, shown, {400, 1}}, Case{compound, part, {510, 1}}}) {
        auto result = hit(c.tested, c.point, 1);
        ASSERT_TRUE(result->isHit());
        EXPECT_EQ(result->art()->handle(), c.expected);
    }

    HostArtHandle placed = hs::addRectArt(host, l0, kHostPlacedArt, HostRealRect{300, 0, 350, -50});
    // Only anchors are asked for, yet the placed art answers with kind 50 and the test point
    // itself. Art without path segments is hit as a whole even when the fill flag is missing.
    auto whole = hit(placed, {320, 20}, 1);
    EXPECT_EQ(whole->hitKind(), 50);
    EXPECT_EQ(whole->point().x, 320);
    EXPECT_EQ(whole->point().y, 20);
    EXPECT_EQ(whole->curveIndex(), -1);
}

TEST_F(HitTest, WithoutADocumentTheResultIsEmpty) {
    ASSERT_TRUE(host.closeDocument(document));
    auto result = hit(nullptr, {0, 0}, 1);
    EXPECT_FALSE(result->isHit());
    EXPECT_EQ(result->hitKind(), 0);
    EXPECT_EQ(result->segmentIndex(), -1);
    EXPECT_EQ(result->curveIndex(), -1);
    EXPECT_EQ(result->parameter(), 0.0);
}

TEST_F(HitTest, ThePublicResultAnswersCopiesAndCompares) {
    struct FlagCase {
        int32_t flags, expected;
    };
    // Of 0x3FFFF only the five lowest bits and the guide bit 0x10000 are reported back. -65537,
    // which has every bit set except 0x10000, comes back unchanged.
    for (const FlagCase c : {FlagCase{0x3FFFF, 0x1001F}, FlagCase{-65537, -65537}}) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(vkc::core::wrapHitData(*hit(A, {0, 0}, c.flags)).requestFlags(), c.expected);
    }
    const vkc::core::HitData empty, alsoEmpty;
    const vkc::core::HitData miss = vkc::core::wrapHitData(*hit(A, {500, 500}, 1));
    auto anchorHit = hit(A, {0.5, 0.5}, 1);
    const vkc::core::HitData full = vkc::core::wrapHitData(*anchorHit);
    // Wrapped a second time from the same result: the two must compare equal although they are
    // separate public objects.
    const vkc::core::HitData again = vkc::core::wrapHitData(*anchorHit);
    const vkc::core::HitData elsewhere = vkc::core::wrapHitData(*hit(A, {60, 29}, 1));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.segmentIndex(), -1);
    EXPECT_TRUE(empty == alsoEmpty);
    EXPECT_TRUE(empty != full);
    EXPECT_TRUE(full == again);
    EXPECT_TRUE(full != elsewhere) << "results differing in the point";

    // 7 is a marker that no result here contains, so the checks below show that a miss leaves the
    // caller's point untouched.
    vkc::core::ArtboardPoint p(7, 7);
    EXPECT_FALSE(miss.pointIfHit(p));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 7);
    // The kind has to match exactly. The anchor hit refuses 60 and accepts 10, and then writes the
    // anchor (0, 0), not the tested point (0.5, 0.5).
    EXPECT_FALSE(full.pointIfKind(60, p));
    EXPECT_TRUE(full.pointIfKind(10, p));
    EXPECT_EQ(p.x, 0);

    auto copy = std::make_unique<vkc::core::HitData>(full);
    vkc::core::HitData assigned;
    assigned = full;
    // Copying and assigning must give each object its own implementation. Destroying the copy then
    // leaves both the source and the assigned object usable, which the comparison after the reset
    // relies on.
    EXPECT_NE(copy->impl(), full.impl());
    EXPECT_NE(assigned.impl(), full.impl());
    copy.reset();
    EXPECT_TRUE(assigned == full);
    // The caller owns the art and the Bezier objects that the public result hands out, hence the
    // unique_ptr around each.
    std::unique_ptr<vkc::core::Art> art(assigned.art());
    EXPECT_NE(art, nullptr);

    const vkc::core::HitData curve = vkc::core::wrapHitData(*hit(A, {45, 28}, 8));
    std::unique_ptr<vkc::core::Bezier> bezier(curve.bezier());
    std::unique_ptr<vkc::aip::Bezier> expected(vkc::aip::Art(A).path()->bezierAt(2));
    ASSERT_TRUE(bezier && expected);
    EXPECT_TRUE(*bezier == vkc::core::wrapBezier(*expected));
    EXPECT_EQ(std::unique_ptr<vkc::core::Bezier>(full.bezier())->startPoint().x, 0) << "anchor 0 on curve 0";
}

// Points within 1 of a quarter circle of radius 100 hit the curve at its nearest point.
TEST_F(HitTest, CurveHitsLandOnTheNearestPoint) {
    // The usual handle length for drawing a quarter circle as one cubic curve, 4/3 * (sqrt(2) - 1)
    // times the radius, here about 55.23.
    const double k = 0.5522847498307935 * 100;
    std::vector<HostPathSegment> arc{at(100, 0), at(0, 100)};
    // Set in host coordinates, so the y is negated by hand; p1 and p2 below are the same two
    // handles with y down.
    arc[0].out = HostRealPoint{100, float(-k)};
    arc[1].in = HostRealPoint{float(k), -100};
    HostArtHandle quarter = hs::addPath(host, l0, arc, false);
    const ArtboardPoint p0(100, 0), p1(100, k), p2(k, 100), p3(0, 100);
    // Evaluates the cubic independently of the plug-in, so the reported parameter and the reported
    // point can be checked against each other.
    auto bernstein = [&](double t) {
        const double u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    std::mt19937 random(2323);
    // The angles stay clear of 0 and of pi/2, about 1.571, so that the nearest point lies within
    // the curve and not at one of its ends.
    std::uniform_real_distribution<double> angle(0.1, 1.47), offset(-1.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        const double a = angle(random), r = 100 + offset(random);
        const ArtboardPoint point(r * std::cos(a), r * std::sin(a));
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        // A tolerance of 2 is well above the largest offset of 1 plus the small gap between the
        // cubic and a true circle, so each of the points has to hit.
        auto result = hit(quarter, point, 8, 2.0);
        ASSERT_EQ(result->hitKind(), 40);
        const ArtboardPoint expected = bernstein(result->parameter());
        EXPECT_NEAR(result->point().x, expected.x, 1e-3);
        EXPECT_NEAR(result->point().y, expected.y, 1e-3);
        double nearest = std::numeric_limits<double>::infinity();
        // A brute-force search for the true distance. The curve is about 157 long, so 20000 steps
        // are roughly 0.008 apart and the best sample is close enough for the limit of 0.01 below.
        for (int s = 0; s <= 20000; ++s)
            nearest = std::min(nearest, bernstein(s / 20000.0).distanceTo(point));
        EXPECT_NEAR(result->point().distanceTo(point), nearest, 0.01);
    }
}

} // namespace

namespace {

// The text frame T, (0, 0) to (60, 30), hit as a whole with flags 16 and tolerance 3; its character under the point.
class TextHitTest : public HitTest {
protected:
    void SetUp() override {
        // Has to run first, since it opens the document and sets l0, the container the frame is
        // added to.
        HitTest::SetUp();
        T = hs::addRectArt(host, l0, kHostTextFrameArt, HostRealRect{0, 0, 60, -30});
        ASSERT_TRUE(T);
    }
    HostArtHandle T = nullptr;
};

TEST_F(TextHitTest, NamesTheCharacterOfTheGlyphUnderThePoint) {
    struct Case {
        const char* name;
        std::u16string text;
        ArtboardPoint point;
        std::string character;
        // Positions count UTF-16 units of the whole text. In the case with U+1F600 that character
        // takes units 1 and 2, so b is 3 to 4; the space in "ab c" and the line break in "a\rb"
        // count as one each.
        int32_t start, end;
    };
    // The space in "ab c" has no glyph to hit. Between b and c the nearer centre decides, and the
    // choice flips at about x = 24: 24.5 gives c, 23.5 gives b.
    const Case cases[] = {
        {"on a glyph", u"ab c", {34, 6}, "c", 3, 4},
        {"within the second test's tolerance", u"ab c", {29, 6}, "c", 3, 4},
        {"no glyph near: the nearest centre", u"ab c", {24.5, 6}, "c", 3, 4},
        {"no glyph near, the other side", u"ab c", {23.5, 6}, "b", 1, 2},
        {"in a hole: the compound glyph", u"bo", {14, 6}, "o", 1, 2},
        {"after a character outside the BMP", u"a\U0001F600b", {24, 6}, "b", 3, 4},
        {"on the next line", u"a\rb", {4, 20}, "b", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setFrameText(host, T, c.text));
        const size_t artBefore = hs::liveArtCount(host);
        // Logging starts before the hit test, so the counts below cover both the test and the
        // request for the character.
        startLog();
        auto result = hit(T, c.point, 16);
        ASSERT_EQ(result->hitKind(), 50);
        vkc::aip::TextRange* range = result->textRange();
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(calls("AI Art Suite", 3), 1u) << "one duplicate";
        EXPECT_EQ(calls("AI Expand Suite", 0), 1u);
        for (const hs::HostCall& call : host.callLog()) {
            if (call.suite == "AI Expand Suite") {
                // The first argument is compared with itself, because it is the handle of a
                // duplicate that the test can't know beforehand. Only the other two, 2 and 1, are
                // really checked.
                EXPECT_EQ(call.args, (std::vector<hs::HostArg>{call.args.at(0), 2, 1}));
            }
        }
        EXPECT_EQ(hs::liveArtCount(host), artBefore) << "no outline art is left";
        EXPECT_EQ(range->contents("\n"), c.character);
        const auto span = hs::textRangeSpan(host, range->ateObject().ref());
        ASSERT_TRUE(span);
        EXPECT_EQ(*span, std::pair(c.start, c.end));

        host.clearCallLog();
        // The same pointer and an empty call log together show that the outlines aren't made a
        // second time.
        EXPECT_EQ(result->textRange(), range);
        EXPECT_TRUE(host.callLog().empty()) << "a second request is the cached range";

        const vkc::core::HitData pub = vkc::core::wrapHitData(*result);
        std::unique_ptr<vkc::core::TextRange> handle(pub.textRange());
        ASSERT_TRUE(handle && !handle->isNull());
        EXPECT_EQ(handle->wrapper(), range) << "the public range shares the wrapper";
        // The range must not depend on the HitData that found it, so its contents are read again
        // once that object is destroyed.
        result.reset();
        EXPECT_EQ(handle->wrapper()->contents("\n"), c.character) << "the handle outlives the result";
    }
}

TEST_F(TextHitTest, TheCharacterStepLeavesTheDocumentAsItWasWhateverItsLayer) {
    ASSERT_TRUE(hs::setFrameText(host, T, u"ab c"));
    const HostLayerHandle layer = hs::currentLayer(host);
    struct Case {
        const char* name;
        bool visible, editable;
    };
    const Case cases[] = {{"open", true, true}, {"locked", true, false}, {"hidden", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setLayerVisible(host, layer, c.visible));
        ASSERT_TRUE(hs::setLayerEditable(host, layer, c.editable));
        const size_t artBefore = hs::liveArtCount(host);
        // Keeps the handles in their order, so the comparison at the end also notices art that was
        // moved or replaced while the count stayed the same.
        const std::vector<HostArtHandle> before = hs::artInfo(host, l0).children;
        // T is passed directly and must be hit even on a locked or hidden layer, unlike in a
        // search of the whole document, which skips the art of such layers.
        auto result = hit(T, {34, 6}, 16);
        ASSERT_TRUE(result->isHit());
        vkc::aip::TextRange* range = result->textRange();
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->contents("\n"), "c");
        EXPECT_EQ(hs::layers(host, document).size(), 1u) << "no layer made for the outlines";
        EXPECT_EQ(hs::liveArtCount(host), artBefore);
        EXPECT_EQ(hs::artInfo(host, l0).children, before);
    }
}

TEST_F(TextHitTest, NoCharacterForOtherArtOrWhenTheOutlinesCannotBeMade) {
    ASSERT_TRUE(hs::setFrameText(host, T, u"ab"));
    startLog();
    // F is hit by its fill, with the same kind 50 as a text frame, so the kind alone can't decide
    // whether there is a character to look for.
    EXPECT_EQ(hit(F, {150, 50}, 16)->textRange(), nullptr);
    EXPECT_EQ(calls("AI Art Suite", 3), 0u) << "no duplicate for a path";

    const size_t artBefore = hs::liveArtCount(host);
    // Makes the host refuse the expansion, so the step fails after the duplicate has been made.
    // That is the moment when the duplicate could be left in the document.
    host.failEntry("AI Expand Suite", 3, 0, kHostBadParameterErr);
    auto result = hit(T, {4, 6}, 16);
    // The failure costs only the character: the hit itself still stands and textRange() answers
    // null.
    ASSERT_TRUE(result->isHit());
    EXPECT_EQ(result->textRange(), nullptr);
    EXPECT_EQ(calls("AI Art Suite", 3), 1u);
    EXPECT_EQ(hs::liveArtCount(host), artBefore) << "the duplicate is gone";
}

} // namespace
