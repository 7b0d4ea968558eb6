/*
 * Pins down the numeric behaviour of vkc::geo::Angle and of the public vkc::core::Angle, which
 * must give the same results for the operations checked on both. Most tests run a table of inputs
 * and expected radians through one operation. Results that must be the same double are compared
 * with EXPECT_EQ, and those that pass through rounding arithmetic with a 1e-12 tolerance. Edge
 * inputs such as NaN, infinity, huge values and the exact ends of a range have expected results of
 * their own.
 */
#include "vkccoreAngle.h"
#include "vkcgeoAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

using vkc::geo::Angle;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

Angle rad(double r) {
    return Angle(r, Angle::Radians);
}

Angle deg(double d) {
    return Angle(d, Angle::Degrees);
}

// One input and its expected result in radians. In the normalising tests, exact asks for the
// identical double instead of a 1e-12 tolerance.
struct Case {
    double in;
    double out;
    bool exact;
};

// The normalised range includes both ends, 0 and 2π. So 2π stays as it is, 4π becomes 2π and not
// 0, and -2π becomes 0. A value a few rounding steps above 2π must give exactly 2π instead of a
// tiny angle near 0.
TEST(AngleNormalising, FollowsTheStepsIncludingExactTwoPi) {
    const Case cases[] = {
        {0, 0, true},
        {kTwoPi, kTwoPi, true},
        {-kTwoPi, 0, false},
        {2 * kTwoPi, kTwoPi, false},
        {-kPi / 2, 3 * kPi / 2, false},
        {kTwoPi * (1 + 1e-15), kTwoPi, true},
        {-3 * kTwoPi - 1, kTwoPi - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const double r = rad(c.in).normalized().radians();
        if (c.exact) {
            EXPECT_EQ(r, c.out);
        } else {
            EXPECT_NEAR(r, c.out, 1e-12);
        }
    }
}

// Here the range is -π to π with both ends kept, so π and -π stay distinct although they point the
// same way. 3π/2 becomes -π/2.
TEST(AngleNormalising, SignedKeepsBothEndsOfTheHalfTurn) {
    const Case cases[] = {{kPi, kPi, true}, {-kPi, -kPi, true}, {3 * kPi / 2, -kPi / 2, false}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const double r = rad(c.in).normalizedSigned().radians();
        if (c.exact) {
            EXPECT_EQ(r, c.out);
        } else {
            EXPECT_NEAR(r, c.out, 1e-12);
        }
    }
}

// Non-finite input gives NaN, and quadrant 0.
TEST(AngleNormalising, NonFiniteAndHugeValuesEnd) {
    for (double v : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(rad(v).normalized().radians())) << v;
        EXPECT_TRUE(std::isnan(rad(v).normalizedSigned().radians())) << v;
        EXPECT_EQ(rad(v).quadrant(), 0) << v;
    }
    // At 1e300 neighbouring doubles lie far more than a turn apart, so no particular angle can be
    // expected. The call must return, and the result must lie in the range.
    for (double v : {1e300, -1e300, 1e7 + 0.5}) {
        const double r = rad(v).normalized().radians();
        EXPECT_GE(r, 0) << v;
        EXPECT_LE(r, kTwoPi) << v;
        const double s = rad(v).normalizedSigned().radians();
        EXPECT_GE(s, -kPi) << v;
        EXPECT_LE(s, kPi) << v;
    }
}

// Folding shifts by half turns, not full ones: 3π/2 goes to π/2 in quadrants 1 and 2, and 3π/4
// goes to -π/4 in quadrants 4 and 1.
TEST(AngleFolding, HalfTurnRanges) {
    struct Fold {
        // A member pointer lets one table drive the four folding methods.
        Angle (Angle::*fold)() const;
        double in, out;
    } const cases[] = {
        {&Angle::wrappedToQuadrants12, 0, 0},
        {&Angle::wrappedToQuadrants12, kTwoPi, kPi},
        {&Angle::wrappedToQuadrants12, 3 * kPi / 2, kPi / 2},
        {&Angle::wrappedToQuadrants41, 3 * kPi / 4, -kPi / 4},
        {&Angle::wrappedToQuadrants41, 3 * kPi / 2, kPi / 2},
        {&Angle::wrappedToQuadrants34, 0, kPi},
        {&Angle::wrappedToQuadrants34, kPi / 2, 3 * kPi / 2},
        {&Angle::wrappedToQuadrants23, 0, kPi},
        {&Angle::wrappedToQuadrants23, 7 * kPi / 4, 3 * kPi / 4},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR((rad(c.in).*c.fold)().radians(), c.out, 1e-12) << c.in;
    }
}

TEST(AngleFolding, DegenerateRangesEnd) {
    // A range of zero width gives its single bound.
    EXPECT_EQ(rad(1).wrappedToRange(2, 2).radians(), 2);
    // The range is 1e-9 wide, so 6 lies about five billion widths away. The call has to end with a
    // value inside the range, give or take rounding.
    const double r = rad(6).wrappedToRange(1, 1 + 1e-9).radians();
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 1 + 1e-9 + 1e-15);
    // Bounds may come in reverse order: 1 already lies between 0 and π and is returned as it is.
    EXPECT_NEAR(rad(1).wrappedToRange(kPi, 0).radians(), 1, 1e-12);
}

// Equality treats 0 and 2π as the same direction, while ordering compares the normalised values 0
// and 2π. For this pair both == and < are true, so one does not exclude the other.
TEST(AngleCompare, EqualityAcrossTheFullTurnAndOrderOnNormalisedValues) {
    EXPECT_TRUE(rad(0) == rad(kTwoPi));
    EXPECT_TRUE(rad(0) < rad(kTwoPi));
    EXPECT_TRUE(rad(0) <= rad(kTwoPi));
    EXPECT_FALSE(rad(0) != rad(kTwoPi));
    EXPECT_FALSE(rad(1) == rad(1 + 1e-9));
    // The two angles are 0.2 apart across zero, so a tolerance of 0.3 accepts them and 0.15 does
    // not.
    EXPECT_TRUE(rad(0.1).equalsWithin(rad(kTwoPi - 0.1), rad(0.3)));
    EXPECT_FALSE(rad(0.1).equalsWithin(rad(kTwoPi - 0.1), rad(0.15)));
    EXPECT_TRUE(rad(3 * kPi) > rad(kPi / 2));
}

TEST(AngleArithmetic, ProductsAndQuotientsInTurns) {
    // Products count in turns: 90 degrees is 1/4, and 1/4 times 1/4 is 1/16 of a turn, or π/8.
    // Likewise 180 / 90 is 0.5 / 0.25 = 2 turns, or 4π.
    EXPECT_NEAR((deg(90) * deg(90)).radians(), kPi / 8, 1e-12);
    EXPECT_NEAR((deg(180) / deg(90)).radians(), 4 * kPi, 1e-12);
    Angle a = deg(90);
    a *= deg(90);
    EXPECT_NEAR(a.radians(), kPi / 8, 1e-12);
    EXPECT_EQ((rad(5) - rad(2)).radians(), 3);
    EXPECT_EQ((-rad(5)).radians(), -5);
    EXPECT_EQ((rad(5) + rad(2)).radians(), 7) << "no normalisation on the sum";
}

// Ties go toward zero: π/8 gives 0 and 3π/8 gives π/4. Both -π and NaN give π.
TEST(AngleSnapping, NearestMultipleOfFortyFive) {
    const Case cases[] = {
        {3 * kPi / 8, kPi / 4, false},
        {-7 * kPi / 8, -3 * kPi / 4, false},
        {kPi / 8, 0, true},
        {-kPi / 8, 0, true},
        {-kPi, kPi, true},
        {kNaN, kPi, true},
        {7 * kPi / 8, 3 * kPi / 4, false},
        {-3 * kPi / 8, -kPi / 4, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rad(c.in).snappedTo45().radians(), c.out) << c.in;
    }
}

TEST(AngleTwoAngles, BisectorAndDifference) {
    // The bisector of 10 and 350 lies on the short side between them and is reported as a full
    // turn, not 0.
    EXPECT_NEAR(deg(10).bisector(deg(350)).radians(), kTwoPi, 1e-12);
    EXPECT_NEAR(deg(10).bisector(deg(80)).degrees(), 45, 1e-12);
    // The difference has no sign and takes the shorter way round, 20 and not 340, whichever angle
    // comes first.
    EXPECT_NEAR(deg(10).difference(deg(350)).degrees(), 20, 1e-12);
    EXPECT_NEAR(deg(350).difference(deg(10)).degrees(), 20, 1e-12);
}

TEST(AngleQuadrants, BoundariesAndNaN) {
    // A boundary belongs to the quadrant it opens, so π/2 is in 2. The full turn is the exception:
    // it stays in 4 and does not start 1 again.
    const struct {
        double in;
        int quadrant;
    } cases[] = {{0, 1}, {kPi / 2, 2}, {kPi, 3}, {3 * kPi / 2, 4}, {kTwoPi, 4}, {kTwoPi - 5e-5, 4}, {kNaN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(rad(c.in).quadrant(), c.quadrant) << c.in;
    }
}

TEST(AngleUnits, StoredAsGivenAndReadBack) {
    EXPECT_NEAR(deg(450).degrees(), 450, 1e-12);
    EXPECT_NEAR(Angle(100, Angle::Gradians).radians(), kPi / 2, 1e-12);
    EXPECT_NEAR(Angle(0.5, Angle::Turns).degrees(), 180, 1e-12);
    // An unknown unit code is read as radians, both when storing and when reading back.
    const Angle odd(1.5, static_cast<Angle::Unit>(7));
    EXPECT_EQ(odd.radians(), 1.5);
    EXPECT_EQ(odd.valueIn(static_cast<Angle::Unit>(7)), 1.5);
    // cos(π/2) in doubles is about 6e-17; the tolerance turns it into an exact zero.
    EXPECT_EQ(rad(kPi / 2).cos(1e-10), 0.0);
    EXPECT_EQ(rad(kPi).sin(1e-10), 0.0);
}

TEST(PublicAngle, ForwardsAndCopiesDeeply) {
    using vkc::core::Angle;
    const Angle odd(1.5, static_cast<Angle::Unit>(7));
    EXPECT_EQ(odd.radians(), 1.5);
    EXPECT_EQ(static_cast<int32_t>(static_cast<Angle::Unit>(-3)), -3);
    Angle a(90, Angle::Degrees);
    Angle b(a);
    // Changing the copy must leave the original at 90.
    b *= 2.0;
    EXPECT_NEAR(a.degrees(), 90, 1e-12);
    EXPECT_NEAR(b.degrees(), 180, 1e-12);
    EXPECT_NEAR((a * Angle(90, Angle::Degrees)).radians(), kPi / 8, 1e-12);
    EXPECT_NEAR((a / 3.0).degrees(), 30, 1e-12);
    EXPECT_NEAR(Angle(10, Angle::Degrees).difference(Angle(350, Angle::Degrees)).degrees(), 20, 1e-12);
    EXPECT_EQ(Angle(-kPi, Angle::Radians).snappedTo45().radians(), kPi);
    // Self-assignment must keep the value.
    a = std::as_const(a);
    EXPECT_NEAR(a.degrees(), 90, 1e-12);
    b = a;
    a.setValue(1, Angle::Radians);
    EXPECT_NEAR(b.degrees(), 90, 1e-12);
    EXPECT_EQ(Angle::zero().radians(), 0);
}

} // namespace
