/*
 * Checks the vkc::math helpers for rounding, comparison, list extremes, snapped trigonometry and
 * random numbers. The tables concentrate on inputs where a plain implementation would differ:
 * halves, values outside the 64-bit range, NaN, infinities, reversed bounds and negative
 * tolerances. The random tests check properties of many draws, since single values cannot be
 * predicted.
 */
#include "vkcmath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// One input with its three expected results: nearest with halves away from zero, toward zero, and
// away from zero.
struct RoundCase {
    double x;
    int64_t round, truncate, away;
};

TEST(MathRounding, HalfAwayTowardAndAwayFromZero) {
    // 0.49999999999999994 is the largest double below one half, and adding 0.5 to it already
    // rounds to 1.0. The expected nearest value is therefore 1, while truncation still gives 0.
    const RoundCase cases[] = {
        {2.5, 3, 2, 3},     {-2.5, -3, -2, -3},
        {-0.4, 0, 0, -1},   {0.49999999999999994, 1, 0, 1},
        {-1.7, -2, -1, -2}, {-1.2, -1, -1, -2},
        {1.2, 1, 1, 2},     {0.0, 0, 0, 0},
        {-7.0, -7, -7, -7}, {123456789012.0, 123456789012, 123456789012, 123456789012},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(vkc::math::roundToInt(c.x), c.round);
        EXPECT_EQ(vkc::math::truncateToInt(c.x), c.truncate);
        EXPECT_EQ(vkc::math::roundAwayFromZeroToInt(c.x), c.away);
    }
}

TEST(MathRounding, OutOfRangeSaturatesAndNaNIsZero) {
    // 9223372036854775808.0 is 2^63, one more than INT64_MAX, so it saturates. Its negative is
    // exactly INT64_MIN and fits. NaN has no nearest integer and gives 0.
    const struct {
        double x;
        int64_t expected;
    } cases[] = {
        {kNaN, 0},
        {kInf, INT64_MAX},
        {-kInf, INT64_MIN},
        {1e19, INT64_MAX},
        {-1e19, INT64_MIN},
        {9223372036854775808.0, INT64_MAX},
        {-9223372036854775808.0, INT64_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(vkc::math::roundToInt(c.x), c.expected);
        EXPECT_EQ(vkc::math::truncateToInt(c.x), c.expected);
        EXPECT_EQ(vkc::math::roundAwayFromZeroToInt(c.x), c.expected);
    }
}

TEST(MathCompare, ApproxEqualIgnoresToleranceSignAndIsStrict) {
    EXPECT_TRUE(vkc::math::approxEqual(1, 1.05, -0.1));
    // The difference equals the tolerance, and the comparison is strict.
    EXPECT_FALSE(vkc::math::approxEqual(1, 1.5, 0.5));
    EXPECT_FALSE(vkc::math::approxEqual(1, 1 + std::ldexp(1.0, -52), 0));
    // Equal values pass even with tolerance 0, where a strict comparison of the difference alone
    // would refuse them.
    EXPECT_TRUE(vkc::math::approxEqual(1, 1, 0));
    EXPECT_FALSE(vkc::math::approxEqual(1, 1 + std::ldexp(1.0, -52), kNaN));
}

TEST(MathCompare, ClampOrdersItsBounds) {
    // The bounds may come in either order: 15 between 10 and 0 gives 10.
    EXPECT_EQ(vkc::math::clamp(15, 10, 0), 10);
    EXPECT_EQ(vkc::math::clamp(-3, 10, 0), 0);
    EXPECT_EQ(vkc::math::clamp(4, 0, 10), 4);
    EXPECT_EQ(vkc::math::clampInt(7, 1, 4), 4);
    EXPECT_EQ(vkc::math::clampInt(-7, 4, 1), 1);
    // The result depends on the argument order: a NaN in first place is returned, while one in
    // second place loses to the number.
    EXPECT_TRUE(std::isnan(vkc::math::min(kNaN, 1)));
    EXPECT_TRUE(std::isnan(vkc::math::max(kNaN, 1)));
    EXPECT_EQ(vkc::math::min(1, kNaN), 1);
    EXPECT_EQ(vkc::math::max(2, 5), 5);
    EXPECT_EQ(vkc::math::min(2, 5), 2);
}

TEST(MathCompare, ListsStopAtMarkerOrTheirEnd) {
    EXPECT_EQ(vkc::math::maxOfList(3, 7, 5, -DBL_MAX), 7);
    // The marker -DBL_MAX ends the list, so the 9 behind it is not looked at.
    EXPECT_EQ(vkc::math::maxOfList(3, 7, -DBL_MAX, 9), 7);
    EXPECT_EQ(vkc::math::maxOfList(2, 5), 5);
    // In first place the marker value is an ordinary number and does not end the list.
    EXPECT_EQ(vkc::math::maxOfList(-DBL_MAX, -5.0, -DBL_MAX), -5);
    EXPECT_EQ(vkc::math::minOfList(3, 7, 5, DBL_MAX), 3);
    EXPECT_EQ(vkc::math::minOfList(3, 1, DBL_MAX, -9), 1);
    EXPECT_EQ(vkc::math::minOfList(4.5), 4.5);
}

TEST(MathSpecial, Replacements) {
    // Negative zero counts as zero and is replaced.
    EXPECT_EQ(vkc::math::nonZeroOr(-0.0, 3), 3);
    EXPECT_EQ(vkc::math::nonZeroOr(0.5, 3), 0.5);
    // The limit takes the sign of the infinity.
    EXPECT_EQ(vkc::math::limitInfinity(-kInf, 5), -5);
    EXPECT_EQ(vkc::math::limitInfinity(kInf, 5), 5);
    EXPECT_TRUE(std::isnan(vkc::math::limitInfinity(kNaN, 5)));
    EXPECT_EQ(vkc::math::replaceNaN(kNaN, 2), 2);
    EXPECT_EQ(vkc::math::replaceNaN(-1, 2), -1);
}

TEST(MathSpecial, SnappedTrigonometry) {
    EXPECT_EQ(vkc::math::cosSnapped(kPi / 2, 1e-10), 0.0);
    // With tolerance 0 the rounding residue of cos(π/2) comes through.
    EXPECT_EQ(vkc::math::cosSnapped(kPi / 2, 0), 6.123233995736766e-17);
    EXPECT_EQ(vkc::math::cosSnapped(kPi / 2, -1e-10), 0.0);
    // NaN gives the results of angle zero: cosine 1 and sine 0.
    EXPECT_EQ(vkc::math::cosSnapped(kNaN, 1e-10), 1);
    EXPECT_EQ(vkc::math::sinSnapped(kNaN, 1e-10), 0);
    EXPECT_EQ(vkc::math::sinSnapped(kPi, 1e-10), 0.0);
    EXPECT_EQ(vkc::math::tanSnapped(kPi, 1e-10), 0.0);
    // An infinite angle is taken as DBL_MAX, because the sine of infinity would be NaN.
    EXPECT_EQ(vkc::math::sinSnapped(kInf, 0), std::sin(DBL_MAX));
    EXPECT_EQ(vkc::math::sinSnapped(kPi / 6, 1e-10), std::sin(kPi / 6));
}

TEST(MathSpecial, IsDigitOnlyForTheTenDigits) {
    // '/' and ':' are the direct neighbours of '0' and '9'. The byte 0xB0 is negative where char
    // is signed.
    const struct {
        char ch;
        bool digit;
    } cases[] = {{'0', true}, {'9', true}, {'5', true}, {'/', false}, {':', false}, {static_cast<char>(0xB0), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(vkc::math::isDigit(c.ch), c.digit) << int(static_cast<unsigned char>(c.ch));
    }
}

TEST(MathRandom, DrawsAreFifteenBitStepsInRange) {
    double largest = 0;
    for (int i = 0; i < 100000; ++i) {
        const double r = vkc::math::random01();
        ASSERT_GE(r, 0.0);
        ASSERT_LE(r, 1.0);
        // Draws are multiples of 1/32767, so scaling by 32767 must give a whole number, apart from
        // rounding.
        const double scaled = r * 32767;
        ASSERT_NEAR(scaled, std::round(scaled), 1e-9);
        largest = std::max(largest, r);
    }
    // With 100000 evenly spread draws, missing the top hundredth is practically impossible.
    EXPECT_GT(largest, 0.99);
}

TEST(MathRandom, BetweenOrdersBoundsAndStaysInRange) {
    const struct { double a, b, lo, hi; } cases[] = {{5, 1, 1, 5}, {1, 5, 1, 5}, {0.02, 0.12, 0.02, 0.12}};
    for (const auto& c : cases) {
        for (int i = 0; i < 10000; ++i) {
            const double r = vkc::math::randomBetween(c.a, c.b);
            ASSERT_GE(r, c.lo);
            // The small allowance covers rounding when the draw is scaled to the upper bound.
            ASSERT_LE(r, c.hi + 1e-10);
        }
    }
}

} // namespace
