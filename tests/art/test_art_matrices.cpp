// The matrices the art transforms hand the host, as the host receives them (single precision, y up), and what they
// do to points in artboard coordinates.
#include "vkcaip__ArtTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using vkc::aip::ArtboardPoint;
using vkc::aip::TransformMatrix;
using vkc::geo::Angle;

// Kept in float because the host's matrix is single precision, so the comparisons below can be
// exact rather than within a tolerance.
struct Six {
    float a, b, c, d, tx, ty;
};

// Converts the matrix the way a transform would and compares member by member. EXPECT_EQ on floats
// treats -0 and 0 as equal, so a negated zero translation still passes.
void expectHost(const TransformMatrix& m, const Six& expected) {
    HostRealMatrix host{};
    m.toHostRealMatrix(host);
    EXPECT_EQ(host.a, expected.a);
    EXPECT_EQ(host.b, expected.b);
    EXPECT_EQ(host.c, expected.c);
    EXPECT_EQ(host.d, expected.d);
    EXPECT_EQ(host.tx, expected.tx);
    EXPECT_EQ(host.ty, expected.ty);
}

// Where the host puts an artboard point under the matrix: y flipped into the host's sense and back.
ArtboardPoint moved(const TransformMatrix& m, const ArtboardPoint& p) {
    // The matrix members already work in the host's y-up sense, so the point is flipped before
    // they apply and the result flipped back. For the quarter turn about (10, 20), {0, 1, -1, 0,
    // -10, -30}, the point (10, 0) gives x = -10 and host y = 10 - 30 = -20, which reads back as
    // (-10, 20).
    const double hx = p.x;
    const double hy = -p.y;
    return ArtboardPoint(m.a * hx + m.c * hy + m.tx, -(m.b * hx + m.d * hy + m.ty));
}

TEST(ArtMatrices, AreTheHostMatricesOfEachTransform) {
    const Angle quarter(90, Angle::Degrees);
    struct Case {
        const char* what;
        TransformMatrix matrix;
        Six host;
    };
    // The translations follow from keeping the pivot fixed in host coordinates. The pivot (10, 20)
    // is (10, -20) there; a quarter turn takes it to (20, 10), so (-10, -30) brings it back.
    // Scaling by (2, 3) takes it to (20, -60), so (-10, 40) does. The full turn must give exact
    // zeros, although the sine of the double nearest 2π is not itself zero.
    const Case cases[] = {
        {"quarter turn about (10, 20)",
         vkc::aip::__rotationAbout(quarter, ArtboardPoint(10, 20)),
         {0, 1, -1, 0, -10, -30}},
        {"full turn",
         vkc::aip::__rotationAbout(Angle(2 * std::numbers::pi, Angle::Radians), ArtboardPoint(10, 20)),
         {1, 0, 0, 1, 0, 0}},
        {"quarter turn about (-1, -1)", vkc::aip::__rotationAbout(quarter, ArtboardPoint(-1, -1)), {0, 1, -1, 0, 0, 2}},
        {"quarter turn about (5, 5)", vkc::aip::__rotationAbout(quarter, ArtboardPoint(5, 5)), {0, 1, -1, 0, 0, -10}},
        {"scale (2, 3) about (10, 20)", vkc::aip::__scaleAbout(2, 3, ArtboardPoint(10, 20)), {2, 0, 0, 3, -10, 40}},
        {"offset (5, 7)", vkc::aip::__offsetBy(5, 7), {1, 0, 0, 1, 5, -7}},
        {"move (10, 20) onto (30, 40)",
         vkc::aip::__moveOnto(ArtboardPoint(30, 40), ArtboardPoint(10, 20)),
         {1, 0, 0, 1, 20, -20}},
        {"move the centre (5, 5) onto the origin",
         vkc::aip::__moveOnto(ArtboardPoint(0, 0), ArtboardPoint(5, 5)),
         {1, 0, 0, 1, -5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectHost(c.matrix, c.host);
    }
}

TEST(ArtMatrices, MoveTheSourceOntoTheDestination) {
    struct Case {
        ArtboardPoint destination, source;
    };
    // The values are exact in binary, so equality can be demanded. In the last case the move is
    // (-19.5, 11.25) on the artboard, a host ty of -11.25, and (7, -8.25) lands on (-12.5, 3).
    const Case cases[] = {
        {{30, 40}, {10, 20}},
        {{0, 0}, {5, 5}},
        {{-12.5, 3}, {7, -8.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.x << ", " << c.source.y);
        EXPECT_EQ(moved(vkc::aip::__moveOnto(c.destination, c.source), c.source), c.destination);
    }
}

TEST(ArtMatrices, TurnCounterClockwiseOnTheScreenAboutThePivot) {
    const TransformMatrix quarter = vkc::aip::__rotationAbout(Angle(90, Angle::Degrees), ArtboardPoint(10, 20));
    // Artboard y grows downwards, so (10, 0) lies 20 above the pivot, and landing at (-10, 20), 20
    // to its left, is a counter-clockwise turn as seen on the screen.
    EXPECT_EQ(moved(quarter, ArtboardPoint(10, 0)), ArtboardPoint(-10, 20));
    EXPECT_EQ(moved(quarter, ArtboardPoint(10, 20)), ArtboardPoint(10, 20));

    // Four quarter turns about an integer pivot come back exactly.
    ArtboardPoint p(3.5, -7.25);
    // Each turn takes (x, y) to (y - 10, 30 - x): (3.5, -7.25), (-17.25, 26.5), (16.5, 47.25),
    // (37.25, 13.5) and home. This holds exactly only while the matrix has true zeros and ones.
    for (int i = 0; i < 4; ++i)
        p = moved(quarter, p);
    EXPECT_EQ(p, ArtboardPoint(3.5, -7.25));

    // Other angles there and back, through the host's single precision.
    const ArtboardPoint pivot(37.5, -12.25);
    const TransformMatrix there = vkc::aip::__rotationAbout(Angle(-30, Angle::Degrees), pivot);
    const TransformMatrix back = vkc::aip::__rotationAbout(Angle(30, Angle::Degrees), pivot);
    HostRealMatrix t{}, b{};
    there.toHostRealMatrix(t);
    back.toHostRealMatrix(b);
    for (const ArtboardPoint& start : {ArtboardPoint(-100, 100), ArtboardPoint(99.5, -3.25), ArtboardPoint(0, 0)}) {
        const ArtboardPoint turned = moved(TransformMatrix(t), start);
        // The intermediate point is rounded to float as well as the matrices, so the trip loses
        // what it would lose if the host stored the point between two transforms.
        const ArtboardPoint returned = moved(TransformMatrix(b), ArtboardPoint(float(turned.x), float(turned.y)));
        EXPECT_NEAR(returned.x, start.x, 1e-4);
        EXPECT_NEAR(returned.y, start.y, 1e-4);
    }
}

TEST(ArtMatrices, ScaleAboutThePivotKeepsItInPlace) {
    const ArtboardPoint pivot(10, 20);
    const TransformMatrix m = vkc::aip::__scaleAbout(2, 3, pivot);
    EXPECT_EQ(moved(m, pivot), pivot);
    // The point is one unit from the pivot on each axis, so the factors show directly: 10 + 2 and
    // 20 + 3.
    EXPECT_EQ(moved(m, ArtboardPoint(11, 21)), ArtboardPoint(12, 23));
}

} // namespace
