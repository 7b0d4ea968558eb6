// The value and host tiers where they differ from the public one, and the internal construction and access
// functions that cross between them.
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"
#include "vkcaipPoint.h"
#include "vkcaipRect.h"
#include "vkcaipTransformMatrix.h"
#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccoreSize.h"
#include "vkccoreTransformMatrix.h"
#include "vkcgeoAngle.h"
#include "vkcgeoSize.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Converts values between the public classes and the implementation types behind them, and checks
// what each side then sees. The wrap functions build a public value from an implementation one;
// pointImpl, rectImpl and their siblings lead back to the implementation. Later tests cover
// copying, and the host tier's own intersection, rotation and polar functions, whose y axis runs
// opposite to the host's.
TEST(Wrap, PublicValuesTakeTheImplementationsValues) {
    const vkc::core::Point p = vkc::core::wrapPoint(vkc::aip::Point(1.5, -2));
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2);
    const vkc::core::Size s = vkc::core::wrapSize(vkc::geo::Size(3, 4));
    EXPECT_EQ(s.height, 4);
    const vkc::core::Rect r = vkc::core::wrapRect(vkc::aip::Rect(1, 2, 3, 4));
    EXPECT_EQ(r.size.width, 3);
    // The y axis flips on the way in: the host's 20 becomes -20.
    const vkc::core::ArtboardPoint ap = vkc::core::wrapArtboardPoint(vkc::aip::ArtboardPoint(HostRealPoint{10, 20}));
    EXPECT_EQ(ap.y, -20);
    // The host's rectangle lists left, top, right, bottom with y growing upwards. Its top 50
    // becomes the origin's y of -50, and the height is 50 - 20 = 30.
    const vkc::core::ArtboardRect ar =
        vkc::core::wrapArtboardRect(vkc::aip::ArtboardRect(HostRealRect{10, 50, 30, 20}));
    EXPECT_EQ(ar.origin.y, -50);
    EXPECT_EQ(ar.size.height, 30);
    const vkc::core::Angle a = vkc::core::wrapAngle(vkc::geo::Angle(2, vkc::geo::Angle::Radians));
    EXPECT_EQ(a.radians(), 2);
}

TEST(Wrap, WrappedValuesOwnTheirOwnCopies) {
    vkc::aip::Point source(1, 1);
    vkc::core::Point p = vkc::core::wrapPoint(source);
    EXPECT_NE(&vkc::core::pointImpl(p), &source);
    source.x = 9;
    EXPECT_EQ(p.x, 1);
    {
        // The inner scope destroys the copy before p is read again, so a copy that shared and
        // freed p's implementation would show up in the last check.
        vkc::core::Point copy(p);
        EXPECT_NE(&vkc::core::pointImpl(copy), &vkc::core::pointImpl(p));
    }
    EXPECT_EQ(vkc::core::pointImpl(p).x, 1);
}

TEST(Access, ImplementationsShowThePublicFields) {
    vkc::core::Point p(1, 2);
    p.x = 7;
    EXPECT_EQ(vkc::core::pointImpl(p).x, 7);
    vkc::core::Size s(1, 2);
    s.height = 8;
    EXPECT_EQ(vkc::core::pointImpl(s).height, 8);
    vkc::core::ArtboardPoint ap(1, 2);
    ap.y = -3;
    EXPECT_EQ(vkc::core::pointImpl(ap).y, -3);
    vkc::core::Rect r(1, 2, 3, 4);
    r.size.width = 30;
    EXPECT_EQ(vkc::core::rectImpl(r).size.width, 30);
    vkc::core::ArtboardRect ar;
    ar.origin.x = 5;
    EXPECT_EQ(vkc::core::rectImpl(ar).origin.x, 5);
    vkc::core::TransformMatrix m;
    m.tx = 0.1;
    EXPECT_EQ(vkc::core::transformMatrixImpl(m).tx, 0.1);
    HostRealMatrix host{};
    vkc::core::transformMatrixImpl(m).toHostRealMatrix(host);
    // The expected value is narrowed first, because 0.1 has no exact binary form and its float and
    // double versions compare unequal.
    EXPECT_EQ(host.tx, static_cast<float>(0.1));
    const vkc::core::Angle a(3, vkc::core::Angle::Radians);
    EXPECT_EQ(vkc::core::directImpl(a)->radians(), 3);
}

TEST(ValueSemantics, PublicValuesCopyDeeplyAndHaveNoMoves) {
    static_assert(std::is_copy_constructible_v<vkc::core::ArtboardRect>);
    static_assert(!std::is_trivially_copy_constructible_v<vkc::core::Point>);
    vkc::core::ArtboardRect a;
    a.size.width = 4;
    // With no move constructor to pick, std::move ends in the copy constructor, so the source must
    // keep its width of 4.
    vkc::core::ArtboardRect moved(std::move(a));
    EXPECT_EQ(moved.size.width, 4);
    EXPECT_EQ(a.size.width, 4) << "a move is a copy; the source keeps a working value";
    // Only the width was set, so the area is 4 * 0; the call also shows that the source still
    // works.
    EXPECT_EQ(a.area(), 0);
    vkc::core::Angle angle(1, vkc::core::Angle::Radians);
    vkc::core::Angle other(std::move(angle));
    EXPECT_EQ(angle.radians(), 1);
    EXPECT_EQ(other.radians(), 1);
}

TEST(HostTier, ArtboardLineIntersection) {
    using vkc::aip::ArtboardPoint;
    ArtboardPoint out(-1, -1);
    EXPECT_TRUE(vkc::aip::lineIntersection(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(5, -5),
                                           ArtboardPoint(5, 5), out));
    EXPECT_EQ(out, ArtboardPoint(5, 0));
    // The marker value shows that parallel lines leave out as it was.
    out = ArtboardPoint(-1, -1);
    EXPECT_FALSE(vkc::aip::lineIntersection(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(0, 1),
                                            ArtboardPoint(10, 1), out));
    EXPECT_EQ(out, ArtboardPoint(-1, -1));
    bool onBoth = false;
    EXPECT_TRUE(vkc::aip::segmentIntersection(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(5, -5),
                                              ArtboardPoint(5, 5), out, onBoth));
    EXPECT_TRUE(onBoth);
    // The first end point is also the output here, so the result must not be written while the
    // inputs are still needed.
    ArtboardPoint a(0, 0);
    EXPECT_TRUE(
        vkc::aip::segmentIntersection(a, ArtboardPoint(10, 0), ArtboardPoint(5, -5), ArtboardPoint(5, 5), a, onBoth))
        << "out may be an input";
    EXPECT_TRUE(onBoth);
    EXPECT_EQ(a, ArtboardPoint(5, 0));
}

TEST(HostTier, ArtboardRectIntersectionZeroesOutOnFailure) {
    using vkc::aip::ArtboardRect;
    // Starting from non-zero numbers proves that a failed intersection clears out, unlike
    // lineIntersection, which leaves it alone.
    ArtboardRect out = ArtboardRect::fromXYWH(1, 2, 3, 4);
    EXPECT_FALSE(ArtboardRect::fromXYWH(0, 0, 10, 10).intersection(ArtboardRect::fromXYWH(20, 0, 5, 5), out));
    EXPECT_EQ(out.origin, vkc::aip::ArtboardPoint(0, 0));
    EXPECT_EQ(out.size.width, 0);
    // The arguments run left, top, right, bottom: the height is 10 - 2 = 8.
    EXPECT_EQ(ArtboardRect::fromEdges(1, 2, 4, 10).size.height, 8);
    const ArtboardRect corners(vkc::aip::ArtboardPoint(1, 1), vkc::aip::ArtboardPoint(4, 5));
    EXPECT_EQ(corners.size.width, 3);
    EXPECT_EQ(corners.point(vkc::core::RectPointType::BottomCenter), vkc::aip::ArtboardPoint(2.5, 5));
}

TEST(HostTier, ArtboardPointRotationAndPolar) {
    using vkc::aip::ArtboardPoint;
    const vkc::geo::Angle quarter(90, vkc::geo::Angle::Degrees);
    // With y growing downwards, a positive quarter turn takes (1, 0) to (0, -1), which is up on
    // the artboard. The cosine of a double's pi / 2 is about 6e-17, so the rotation or the
    // comparison has to absorb that residue.
    EXPECT_EQ(ArtboardPoint(1, 0).rotate(ArtboardPoint(0, 0), quarter), ArtboardPoint(0, -1));
    EXPECT_EQ(ArtboardPoint::polar(2, quarter), ArtboardPoint(0, -2));
    HostRealPoint host{};
    ArtboardPoint(0, -1).toHostRealPoint(host);
    EXPECT_EQ(host.v, 1.0f) << "a quarter turn counter-clockwise in the host's coordinates";
}

} // namespace
