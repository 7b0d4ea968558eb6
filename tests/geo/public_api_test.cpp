// Uses nothing but the public headers: clients see the geometry values without their implementations.
#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardRect.h"
#include "vkccorePoint.h"
#include "vkccoreRect.h"
#include "vkccoreSize.h"
#include "vkccoreTransformMatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using vkc::core::Angle;
using vkc::core::ArtboardPoint;
using vkc::core::ArtboardRect;
using vkc::core::Point;
using vkc::core::Rect;
using vkc::core::RectPointType;
using vkc::core::Size;

constexpr double kPi = 3.141592653589793;
using Four = std::array<double, 4>;

// Origin and size as one array, so a failed comparison prints the four numbers together.
Four valuesOf(const Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

Four valuesOf(const ArtboardRect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Fills the public fields directly, which the operations must then use.
ArtboardRect artboardRect(double x, double y, double w, double h) {
    ArtboardRect r;
    r.origin.x = x;
    r.origin.y = y;
    r.size.width = w;
    r.size.height = h;
    return r;
}

TEST(PublicPoint, RelativeEqualityAndStrictTolerance) {
    // Equality is relative: 1e5 against 1e20 is a few rounding steps, while 1e-300 against 0
    // differs completely, however small it is.
    EXPECT_TRUE(Point(1e20, 0) == Point(1e20 + 1e5, 0));
    EXPECT_TRUE(Point(0, 0) != Point(1e-300, 0));
    EXPECT_TRUE(Point(std::nan(""), 1) == Point(5, 1)) << "NaN never differs";
    // A difference equal to the tolerance is refused.
    EXPECT_FALSE(Point(0, 0).equalsWithin(Point(0.5, 0), 0.5));
    // The sign of the tolerance is ignored, and x and y are tested separately. The straight
    // distance, about 0.57, would exceed 0.5.
    EXPECT_TRUE(Point(0, 0).equalsWithin(Point(0.4, -0.4), -0.5));
    EXPECT_TRUE(Size(3, 4) == Size(3, 4 + 1e-15));
    EXPECT_TRUE(Size(0, 4) != Size(1e-300, 4));
}

TEST(PublicPoint, DirectionsCountCounterClockwiseAsDisplayed) {
    const Point o(0, 0);
    // y grows downward on display, so (0, -1) lies above the origin and its direction is +π/2.
    EXPECT_NEAR(o.angleTo(Point(0, -1)).radians(), kPi / 2, 1e-12);
    // Straight left is reported as -π and not as π.
    EXPECT_NEAR(o.angleTo(Point(-1, 0)).radians(), -kPi, 1e-12);
    EXPECT_NEAR(o.angleTo(Point(0, 1)).radians(), -kPi / 2, 1e-12);

    // x must be exactly 0, although cos(π/2) in doubles leaves a residue of about 6e-17.
    const Point moved = o.offsetPolar(10, Angle(kPi / 2, Angle::Radians));
    EXPECT_EQ(moved.x, 0.0);
    EXPECT_EQ(moved.y, -10.0);

    const Angle quarter(kPi / 2, Angle::Radians);
    // A displayed quarter turn takes an offset (x, y) to (y, -x). For (3, 2) around (1, 1) the
    // offset (2, 1) becomes (1, -2), which gives (2, -1).
    const struct {
        Point p, origin;
        double x, y;
    } rotations[] = {{Point(1, 0), Point(0, 0), 0, -1}, {Point(3, 2), Point(1, 1), 2, -1}};
    for (const auto& r : rotations) {
        const Point q = r.p.rotate(r.origin, quarter);
        EXPECT_EQ(q.x, r.x);
        EXPECT_EQ(q.y, r.y);
    }
}

TEST(PublicPoint, PublicFieldsAreAuthoritative) {
    Point a(1, 2);
    Point b(a);
    b += Point(10, 10);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(b.x, 11);
    // Written straight into the field; the sum below must use it: 5 + 11 = 16.
    a.x = 5;
    const Point sum = a + b;
    EXPECT_EQ(sum.x, 16);
    EXPECT_EQ(sum.y, 14);
    b = std::as_const(b);
    EXPECT_EQ(b.y, 12);
    // offset() returns a new point and leaves a as it was, which the next line confirms with 5 -
    // 11 = -6.
    EXPECT_EQ(a.offset(1, -1).y, 1);
    EXPECT_EQ((a - b).x, -6);
    vkc::core::TransformMatrix m;
    // Fields set directly take effect as stored: x is 5 + 3 = 8 and y is 2 * 2 = 4.
    m.tx = 3;
    m.d = 2;
    const Point t = a.transform(m);
    EXPECT_EQ(t.x, 8);
    EXPECT_EQ(t.y, 4);
}

TEST(PublicPoint, EvenOddPolygon) {
    const std::vector<Point> square = {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)};
    // A polygon without points contains nothing.
    EXPECT_FALSE(Point(5, 5).isInsidePolygon({}));
    EXPECT_TRUE(Point(5, 5).isInsidePolygon(square));
    EXPECT_FALSE(Point(11, 5).isInsidePolygon(square));
    // Listed in the opposite direction to the square above; the winding must not change the
    // answer.
    const std::vector<ArtboardPoint> artSquare = {ArtboardPoint(0, 0), ArtboardPoint(0, 10), ArtboardPoint(10, 10),
                                                  ArtboardPoint(10, 0)};
    EXPECT_TRUE(ArtboardPoint(5, 5).isInsidePolygon(artSquare));
    EXPECT_FALSE(ArtboardPoint(5, -1).isInsidePolygon(artSquare));
    EXPECT_FALSE(ArtboardPoint(5, 5).isInsidePolygon({}));
}

TEST(PublicSize, AngleOfZeroWidthAndLength) {
    // A width of zero is replaced by a tiny positive one, so the angle comes out just short of
    // -π/2. The height is negated because y grows downward.
    EXPECT_EQ(Size(0, 5).angle().radians(), std::atan2(-5.0, 9.999999999999999e-6));
    EXPECT_EQ(Size(3, 4).length(), 5);
    EXPECT_EQ(Size(3, 4).angle().radians(), std::atan2(-4.0, 3.0));
    Size s(1, 2);
    s -= Size(3, 3);
    // Sizes may become negative; subtraction does not stop at zero.
    EXPECT_EQ(s.width, -2);
    EXPECT_EQ(s.height, -1);
}

TEST(PublicRect, IncludePointMovesTheNearerEdge) {
    // Point 0 moves the left edge of 10..30 and gives width 30; point 35 moves the right edge and
    // gives width 25. With zero width, a point to the left moves the right edge, so the width
    // becomes -2. The last row moves two edges at once.
    const struct {
        Four rect;
        Point p;
        bool grown;
        Four expected;
    } cases[] = {
        {{10, 0, 20, 5}, Point(15, 2), false, {10, 0, 20, 5}}, {{10, 0, 20, 5}, Point(0, 2), true, {0, 0, 30, 5}},
        {{10, 0, 20, 5}, Point(35, 2), true, {10, 0, 25, 5}},  {{10, 0, 20, 5}, Point(15, 9), true, {10, 0, 20, 9}},
        {{10, 0, 0, 5}, Point(8, 2), true, {10, 0, -2, 5}},    {{10, 0, 20, 5}, Point(0, -3), true, {0, -3, 30, 8}},
    };
    for (const auto& c : cases) {
        Rect r(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        EXPECT_EQ(r.includePoint(c.p), c.grown);
        EXPECT_EQ(valuesOf(r), c.expected) << c.p.x << ", " << c.p.y;
    }
}

TEST(PublicRect, EdgesReferencePointsAndNegativeSizes) {
    Rect r(10, 0, 20, 5);
    // Moving one edge keeps the opposite one: the right edge stays at 30, so the width becomes 30
    // - 4 = 26.
    r.setLeft(4);
    EXPECT_EQ(valuesOf(r), (Four{4, 0, 26, 5}));
    r.setRight(40);
    EXPECT_EQ(r.size.width, 36);
    // The bottom stays at 5, so the height grows to 10.
    r.setTop(-5);
    EXPECT_EQ(valuesOf(r), (Four{4, -5, 36, 10}));

    const Rect s(10, 20, 30, 40);
    // The codes 0, 10 and -3 give the same corner as code 1, the rectangle's origin.
    for (int code : {0, 1, 10, -3}) {
        const Point p = s.point(static_cast<RectPointType>(code));
        EXPECT_EQ(p.x, 10) << code;
        EXPECT_EQ(p.y, 20) << code;
    }
    EXPECT_EQ(s.point(RectPointType::Center).x, 25);
    EXPECT_EQ(s.point(RectPointType::BottomRight).y, 60);

    // A width of -10 from x = 10 covers 0 to 10. Containment and overlap must work on that span,
    // edges included.
    const Rect negative(10, 0, -10, 5);
    EXPECT_TRUE(negative.contains(Point(5, 2)));
    EXPECT_TRUE(negative.contains(Point(0, 5)));
    EXPECT_FALSE(negative.contains(Point(11, 2)));
    EXPECT_TRUE(negative.overlaps(Rect(-1, -1, 2, 2)));
}

TEST(PublicRect, IntersectionUnionAndFailure) {
    const Rect a(0, 0, 10, 10);
    Rect out(1, 2, 3, 4);
    EXPECT_TRUE(a.intersection(Rect(10, 0, 5, 5), out)) << "a shared edge overlaps";
    // Touching at x = 10 gives an intersection of zero width.
    EXPECT_EQ(valuesOf(out), (Four{10, 0, 0, 5}));
    EXPECT_TRUE(a.intersection(Rect(5, 5, 10, 10), out));
    EXPECT_EQ(valuesOf(out), (Four{5, 5, 5, 5}));
    // Preset so that the next check shows the failing call clearing it to zeros. ArtboardRect
    // behaves differently here and leaves the output alone.
    out = Rect(1, 2, 3, 4);
    EXPECT_FALSE(a.intersection(Rect(20, 0, 5, 5), out));
    EXPECT_EQ(valuesOf(out), (Four{0, 0, 0, 0}));
    Rect self(0, 0, 10, 10);
    EXPECT_TRUE(self.intersection(Rect(5, 5, 10, 10), self)) << "out may be this rectangle";
    EXPECT_EQ(valuesOf(self), (Four{5, 5, 5, 5}));
    // The union spans x 0 to 25 and y -5 to 10, hence 25 by 15.
    EXPECT_EQ(valuesOf(a.unionWith(Rect(20, -5, 5, 5))), (Four{0, -5, 25, 15}));
    double w = 0, h = 0;
    // The ellipse around a rectangle is larger by the square root of 2 in both directions, so 2 by
    // 1 becomes about 2.83 by 1.41.
    Rect(0, 0, 2, 1).circumscribedEllipseSize(w, h);
    EXPECT_NEAR(w, 2.8284271247461903, 1e-12);
    EXPECT_NEAR(h, 1.4142135623730951, 1e-12);
}

TEST(PublicRect, CopiesAreDeep) {
    Rect a(1, 2, 3, 4);
    Rect b(a);
    // Moving the copy must not move the original.
    b.offset(10, 10);
    EXPECT_EQ(valuesOf(a), (Four{1, 2, 3, 4}));
    EXPECT_EQ(valuesOf(b), (Four{11, 12, 3, 4}));
    a = b;
    b.setSize(0, 0);
    EXPECT_EQ(valuesOf(a), (Four{11, 12, 3, 4}));
    a.size.width = 7;
    // The inset takes 1 from both sides: 7 - 2 = 5.
    EXPECT_EQ(a.inset(1, 1).size.width, 5) << "the public width counts";
    EXPECT_TRUE(Rect(0, 0, 1, 1) == Rect(0, 0, 1, 1 + 1e-16));
}

TEST(SegmentIntersection, CrossingAndDetour) {
    Point out(-7, -7);
    // Starts true, so the false expected below has to be written by the call.
    bool onBoth = true;
    // The lines cross at (5, 0), beyond the first segment's end at x = 1. The return value says
    // that the lines cross, and onBoth says whether the point lies on both segments.
    EXPECT_TRUE(vkc::core::segmentIntersection(Point(0, 0), Point(1, 0), Point(5, -1), Point(5, 1), out, onBoth));
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 0);
    EXPECT_FALSE(onBoth);
    out = Point(-7, -7);
    // Parallel lines have no crossing, and the output point keeps its old value.
    EXPECT_FALSE(vkc::core::segmentIntersection(Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1), out, onBoth));
    EXPECT_EQ(out.x, -7);
    EXPECT_EQ(out.y, -7);
}

// A segment, the number of outline crossings expected and where they lie. A value of -9 marks an
// output that has no crossing.
struct Crossing {
    double ax, ay, bx, by;
    int count;
    std::array<double, 4> outs; // out1 x, y, out2 x, y
};

// The diagonal passes through two corners, where edges meet, and still counts two crossings. The
// segment ending at 9.6 stops short of the right edge at 10 yet reports that crossing, while the
// one ending at 5 does not.
const Crossing kSquareCrossings[] = {
    {-5, 5, 15, 5, 2, {0, 5, 10, 5}},      {-1, -1, 11, 11, 2, {0, 0, 10, 10}}, {-5, 5, 5, 5, 1, {0, 5, -9, -9}},
    {-5, -3, 15, -3, 0, {-9, -9, -9, -9}}, {-5, 5, 9.6, 5, 2, {0, 5, 10, 5}},
};

TEST(LineIntersections, SquareOutline) {
    const Rect square(0, 0, 10, 10);
    for (const auto& c : kSquareCrossings) {
        // Preset to the -9 marker, so an output without a crossing must come back untouched.
        Point out1(-9, -9), out2(-9, -9);
        EXPECT_EQ(square.lineIntersections(Point(c.ax, c.ay), Point(c.bx, c.by), out1, out2), c.count) << c.bx;
        EXPECT_NEAR(out1.x, c.outs[0], 1e-12);
        EXPECT_NEAR(out1.y, c.outs[1], 1e-12);
        EXPECT_NEAR(out2.x, c.outs[2], 1e-12);
        EXPECT_NEAR(out2.y, c.outs[3], 1e-12);
    }
}

TEST(LineIntersections, ArtboardOutlineWritesZeroForMissingCrossings) {
    const ArtboardRect square = artboardRect(0, 0, 10, 10);
    for (const auto& c : kSquareCrossings) {
        ArtboardPoint out1(-9, -9), out2(-9, -9);
        EXPECT_EQ(square.lineIntersections(ArtboardPoint(c.ax, c.ay), ArtboardPoint(c.bx, c.by), out1, out2), c.count);
        // The artboard version overwrites unused outputs with zero, so the marker is turned into 0
        // before comparing.
        const auto expected = [](double v) { return v == -9 ? 0 : v; };
        EXPECT_NEAR(out1.x, expected(c.outs[0]), 1e-12);
        EXPECT_NEAR(out1.y, expected(c.outs[1]), 1e-12);
        EXPECT_NEAR(out2.x, expected(c.outs[2]), 1e-12);
        EXPECT_NEAR(out2.y, expected(c.outs[3]), 1e-12);
    }
    ArtboardPoint out1, out2;
    const Angle eighth(45, Angle::Degrees);
    // The outline is turned by 45 degrees around its centre (5, 5). The horizontal line then meets
    // the corners at 5 minus and plus 5√2, about -2.07 and 12.07.
    EXPECT_EQ(square.lineIntersections(ArtboardPoint(-5, 5), ArtboardPoint(15, 5), eighth, out1, out2), 2);
    EXPECT_NEAR(out1.x, 5 - 5 * std::sqrt(2.0), 1e-9) << "the diamond's left corner";
    EXPECT_NEAR(out2.x, 5 + 5 * std::sqrt(2.0), 1e-9);
}

TEST(PublicArtboardPoint, ExactComparisonAndComponentWiseOperators) {
    EXPECT_TRUE(ArtboardPoint(1, 2) == ArtboardPoint(1, 2));
    // Unlike Point, this type compares without tolerance.
    EXPECT_FALSE(ArtboardPoint(1, 2) == ArtboardPoint(1, 2 + 1e-15));
    // An ordering holds when it holds for x and y together. (1, 5) and (2, 3) disagree, so neither
    // < nor >= is true in either direction, and "not less" must not be read as "greater or equal".
    EXPECT_FALSE(ArtboardPoint(1, 5) < ArtboardPoint(2, 3));
    EXPECT_FALSE(ArtboardPoint(2, 3) < ArtboardPoint(1, 5));
    EXPECT_FALSE(ArtboardPoint(1, 5) >= ArtboardPoint(2, 3));
    EXPECT_FALSE(ArtboardPoint(2, 3) >= ArtboardPoint(1, 5));
    EXPECT_TRUE(ArtboardPoint(1, 1) <= ArtboardPoint(1, 2));
    // Division by a zero component follows floating-point rules and gives infinity.
    const ArtboardPoint q = ArtboardPoint(1, 1) / ArtboardPoint(0, 2);
    EXPECT_EQ(q.x, std::numeric_limits<double>::infinity());
    EXPECT_EQ(q.y, 0.5);
    EXPECT_TRUE(ArtboardPoint(2, 3) + 1 == ArtboardPoint(3, 4));
    EXPECT_TRUE(ArtboardPoint(2, 3) * ArtboardPoint(4, 5) == ArtboardPoint(8, 15));
    ArtboardPoint p(2, 3);
    p *= 2;
    p -= ArtboardPoint(1, 1);
    // (2, 3) * 2 - (1, 1) = (3, 5).
    EXPECT_TRUE(p == ArtboardPoint(3, 5));
}

TEST(PublicArtboardPoint, DirectionsMatricesAndOrigins) {
    EXPECT_NEAR(ArtboardPoint(0, 0).angleTo(ArtboardPoint(1, -1)).radians(), kPi / 4, 1e-12);
    const ArtboardPoint up = ArtboardPoint(0, 0).offsetPolar(2, Angle(kPi / 2, Angle::Radians));
    // The comparison is exact, so x must be a true zero here as well.
    EXPECT_TRUE(up == ArtboardPoint(0, -2));

    vkc::core::TransformMatrix stored;
    stored.tx = 5;
    stored.ty = 7;
    // Values written into the fields are applied as they stand: 1 + 7 = 8.
    EXPECT_TRUE(ArtboardPoint(1, 1).transform(stored) == ArtboardPoint(6, 8));
    vkc::core::TransformMatrix set;
    set.setTranslation(5, 7);
    // setTranslation stores y negated, so the same numbers now give 1 - 7 = -6.
    EXPECT_TRUE(ArtboardPoint(1, 1).transform(set) == ArtboardPoint(6, -6));

    ArtboardPoint origin(100, 100);
    // The rotation must use the assigned centre (1, 1) and not the one given at construction.
    origin = ArtboardPoint(1, 1);
    const ArtboardPoint r = ArtboardPoint(3, 2).rotate(origin, Angle(kPi / 2, Angle::Radians));
    EXPECT_TRUE(r == ArtboardPoint(2, -1)) << r.x << ", " << r.y;
    EXPECT_EQ(ArtboardPoint(0, 0).distanceTo(ArtboardPoint(3, 4)), 5);
}

TEST(PublicArtboardRect, ReferencePointsAndComparison) {
    const ArtboardRect r = artboardRect(10, 20, 30, 40);
    // Code 0 gives the point (0, 0) here, while code 10 falls back to the rectangle's origin. Rect
    // gives its origin for both.
    EXPECT_TRUE(r.point(static_cast<RectPointType>(0)) == ArtboardPoint(0, 0));
    EXPECT_TRUE(r.point(static_cast<RectPointType>(10)) == ArtboardPoint(10, 20));
    EXPECT_TRUE(r.point(RectPointType::Center) == ArtboardPoint(25, 40));
    EXPECT_EQ(vkc::core::boundsPointToHost(RectPointType::Center), 5);
    // Codes outside the known points are sent to the host as 1, the same as code 1 itself.
    for (int code : {0, 1, 10, -3}) {
        EXPECT_EQ(vkc::core::boundsPointToHost(static_cast<RectPointType>(code)), 1) << code;
    }

    // An origin of 1e-12 already differs from 0, while a width one rounding step away still counts
    // as equal.
    EXPECT_FALSE(artboardRect(0, 0, 10, 10) == artboardRect(1e-12, 0, 10, 10));
    EXPECT_TRUE(artboardRect(0, 0, 10, 10) == artboardRect(0, 0, std::nextafter(10.0, 11.0), 10));
    EXPECT_TRUE(artboardRect(0, 0, 10, 10).equalsWithin(artboardRect(0.4, 0, 9.7, 10), 0.5));
    EXPECT_FALSE(artboardRect(0, 0, 10, 10).equalsWithin(artboardRect(0.5, 0, 9.7, 10), 0.5));
}

TEST(PublicArtboardRect, IntersectionKeepsOutOnFailureAndUnion) {
    const ArtboardRect a = artboardRect(0, 0, 10, 10);
    ArtboardRect out = artboardRect(1, 2, 3, 4);
    EXPECT_TRUE(a.intersection(artboardRect(5, 5, 10, 10), out));
    EXPECT_EQ(valuesOf(out), (Four{5, 5, 5, 5}));
    out = artboardRect(1, 2, 3, 4);
    // On failure the output keeps the caller's values.
    EXPECT_FALSE(a.intersection(artboardRect(20, 0, 5, 5), out));
    EXPECT_EQ(valuesOf(out), (Four{1, 2, 3, 4}));
    EXPECT_EQ(valuesOf(a.unionWith(artboardRect(20, -5, 5, 5))), (Four{0, -5, 25, 15}));

    ArtboardRect grow = artboardRect(10, 0, 20, 5);
    // A point already inside changes nothing and returns false.
    EXPECT_FALSE(grow.includePoint(ArtboardPoint(15, 2)));
    EXPECT_TRUE(grow.includePoint(ArtboardPoint(0, 2)));
    EXPECT_EQ(valuesOf(grow), (Four{0, 0, 30, 5}));
    grow.setTop(-5);
    // Moving the top edge leaves the bottom where it was.
    EXPECT_EQ(grow.bottom(), 5);
}

TEST(PublicArtboardRect, CopiesAreDeep) {
    const ArtboardRect a = artboardRect(1, 2, 3, 4);
    ArtboardRect b(a);
    b.setRight(10);
    EXPECT_EQ(valuesOf(a), (Four{1, 2, 3, 4}));
    // The right edge moves to 10 while the left stays at 1, so the width is 9.
    EXPECT_EQ(valuesOf(b), (Four{1, 2, 9, 4}));
    ArtboardRect c;
    c = b;
    // Written after the assignment, so c must still show its own left edge.
    b.origin.x = 50;
    EXPECT_EQ(c.left(), 1);
    EXPECT_EQ(b.left(), 50);
    EXPECT_EQ(b.inset(1, 1).origin.x, 51);
}

} // namespace
