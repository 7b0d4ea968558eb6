// The rectangle of every tier answers the same reference points, edges and measures for the same numbers, negative
// sizes included; the host and public points measure alike.
#include "vkcaipArtboardRect.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkcgeoRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkc::core::RectPointType;

// Checks three rectangle types and two point types against shared literal answers or against each
// other. The table gives nine reference points of one rectangle; the first test walks it, asking
// two types by enum code and the geo type through a member function pointer. The other tests
// compare edges, areas, setters and point measures, with a negative width or height where a sign
// could slip.
struct Anchor {
    RectPointType code;
    vkc::geo::Point (vkc::geo::Rect::*anchor)() const;
    double x, y;
};

// Origin (10, 20), size (30, -40): the bottom edge lies above the top one.
const Anchor kAnchors[] = {
    {RectPointType::TopLeft, &vkc::geo::Rect::topLeft, 10, 20},
    {RectPointType::TopCenter, &vkc::geo::Rect::topCenter, 25, 20},
    {RectPointType::TopRight, &vkc::geo::Rect::topRight, 40, 20},
    {RectPointType::CenterLeft, &vkc::geo::Rect::centerLeft, 10, 0},
    {RectPointType::Center, &vkc::geo::Rect::center, 25, 0},
    {RectPointType::CenterRight, &vkc::geo::Rect::centerRight, 40, 0},
    {RectPointType::BottomLeft, &vkc::geo::Rect::bottomLeft, 10, -20},
    {RectPointType::BottomCenter, &vkc::geo::Rect::bottomCenter, 25, -20},
    {RectPointType::BottomRight, &vkc::geo::Rect::bottomRight, 40, -20},
};

TEST(RectTiers, ReferencePointsAgreeInEveryTier) {
    const vkc::geo::Rect g(10, 20, 30, -40);
    const vkc::aip::ArtboardRect a = vkc::aip::ArtboardRect::fromXYWH(10, 20, 30, -40);
    const vkc::core::Rect c(10, 20, 30, -40);
    // Exact equality holds because the halves are whole numbers: the centre is 10 + 30 / 2 = 25
    // and 20 - 40 / 2 = 0. The printed code tells which row failed.
    for (const Anchor& k : kAnchors) {
        const vkc::geo::Point gp = (g.*k.anchor)();
        const vkc::aip::ArtboardPoint ap = a.point(k.code);
        const vkc::core::Point cp = c.point(k.code);
        EXPECT_EQ(gp.x, k.x) << static_cast<int>(k.code);
        EXPECT_EQ(gp.y, k.y) << static_cast<int>(k.code);
        EXPECT_EQ(ap.x, k.x) << static_cast<int>(k.code);
        EXPECT_EQ(ap.y, k.y) << static_cast<int>(k.code);
        EXPECT_EQ(cp.x, k.x) << static_cast<int>(k.code);
        EXPECT_EQ(cp.y, k.y) << static_cast<int>(k.code);
    }
}

TEST(RectTiers, EdgesAndMeasuresAgreeInEveryTier) {
    vkc::aip::ArtboardRect a = vkc::aip::ArtboardRect::fromXYWH(10, 20, -30, 40);
    vkc::core::Rect c(10, 20, -30, 40);
    const vkc::geo::Rect g(10, 20, -30, 40);
    EXPECT_EQ(a.right(), -20);
    EXPECT_EQ(c.right(), -20);
    EXPECT_EQ(a.bottom(), 60);
    EXPECT_EQ(c.bottom(), 60);
    // Measures take magnitudes: the signed product would be -1200, and a signed perimeter 20
    // instead of 2 * (30 + 40) = 140.
    for (double area : {a.area(), c.area(), g.area()}) {
        EXPECT_EQ(area, 1200);
    }
    for (double perimeter : {a.perimeter(), c.perimeter(), g.perimeter()}) {
        EXPECT_EQ(perimeter, 140);
    }

    // setBottom makes the height 70 - 20 = 50; setTop then moves the top to 25 and shortens it to
    // 45.
    a.setBottom(70);
    c.setBottom(70);
    a.setTop(25);
    c.setTop(25);
    for (double h : {a.size.height, c.size.height}) {
        EXPECT_EQ(h, 45) << "setTop keeps the bottom edge";
    }
    double aw = 0, ah = 0, cw = 0, ch = 0;
    a.circumscribedEllipseSize(aw, ah);
    c.circumscribedEllipseSize(cw, ch);
    // 60 / sqrt 2 equals 30 * sqrt 2, about 42.43, and is positive though the width is -30.
    EXPECT_DOUBLE_EQ(aw, 60 / 1.4142135623730951);
    EXPECT_EQ(aw, cw);
    EXPECT_EQ(ah, ch);
}

TEST(PointTiers, MeasuresAgreeInTheHostAndPublicTiers) {
    const vkc::aip::ArtboardPoint a(3, -4), b(-1, 2);
    const vkc::core::Point c(3, -4), d(-1, 2);
    EXPECT_EQ(a.dot(b), -11);
    EXPECT_EQ(c.dot(d), -11);
    EXPECT_EQ(a.distanceTo(b), c.distanceTo(d));
    // The differences are 4 and -6, so the squared distance is 16 + 36 = 52.
    EXPECT_DOUBLE_EQ(a.distanceTo(b), std::sqrt(52.0));
    EXPECT_TRUE(a.equalsWithin(vkc::aip::ArtboardPoint(3.05, -4.05), 0.1));
    EXPECT_FALSE(a.equalsWithin(vkc::aip::ArtboardPoint(3.05, -4.2), 0.1)) << "each coordinate within the tolerance";
    EXPECT_TRUE(c.equalsWithin(vkc::core::Point(3.05, -4.05), 0.1));
    EXPECT_FALSE(c.equalsWithin(vkc::core::Point(3.2, -4), 0.1));
}

} // namespace
