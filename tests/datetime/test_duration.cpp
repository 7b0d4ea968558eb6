/*
 * Covers a signed span of time held as whole seconds plus microseconds. Values made from a double,
 * and the results of arithmetic, are split again into two fields of one sign, with limits instead
 * of overflow. Fields given directly are kept as they are, so one length can have two
 * representations. Equality and ordering treat that differently, which the core Duration tests
 * make visible.
 */
#include "vkccoreDuration.h"
#include "vkcplatDuration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using vkc::plat::Duration;

namespace {

struct Fields {
    int64_t seconds;
    int32_t micros;
};

// Checks the raw fields, since seconds() could not tell {1, 1000000} from {2, 0}.
void expectFields(const Duration& d, Fields want) {
    EXPECT_EQ(d.secondsField(), want.seconds);
    EXPECT_EQ(d.microsecondsField(), want.micros);
}

} // namespace

TEST(Duration, FromSecondsSplitsIntoFieldsOfOneSign) {
    // The value is cut towards zero for the seconds, and the rest is rounded to microseconds:
    // 2.9999996 leaves 999999.6, which rounds to 1000000 and stays in its field. Values beyond 64
    // bits, like 9.3e18 or infinity, stop at the nearest limit with no microseconds, and NaN gives
    // zero.
    const struct {
        double value;
        Fields want;
    } cases[] = {
        {1.5, {1, 500000}},
        {-1.5, {-1, -500000}},
        {2.9999996, {2, 1000000}}, // the microseconds are not carried
        {0.0, {0, 0}},
        {-0.0000004, {0, 0}},
        {std::nan(""), {0, 0}},
        {std::numeric_limits<double>::infinity(), {std::numeric_limits<int64_t>::max(), 0}},
        {-std::numeric_limits<double>::infinity(), {std::numeric_limits<int64_t>::min(), 0}},
        {9.3e18, {std::numeric_limits<int64_t>::max(), 0}},
        {-9.3e18, {std::numeric_limits<int64_t>::min(), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        expectFields(Duration::fromSeconds(c.value), c.want);
    }
}

TEST(Duration, ValueGettersDoNotRound) {
    EXPECT_DOUBLE_EQ(Duration(90, 0).minutes(), 1.5);
    EXPECT_DOUBLE_EQ(Duration(90, 0).hours(), 0.025);
    // A year is a fixed 365 days here: 365 * 86400 = 31536000.
    EXPECT_EQ(Duration(31536000, 0).years(), 1.0);
    EXPECT_EQ(Duration(-1, -250000).seconds(), -1.25);
    EXPECT_EQ(Duration().seconds(), 0.0);
}

TEST(Duration, ArithmeticGoesThroughSeconds) {
    expectFields(-Duration(5, 250000), {-5, -250000});
    // The sum is taken as 1.5 + 0.6 = 2.1 seconds and split afresh, so the microseconds carry,
    // which they would not if the fields were added one by one.
    expectFields(Duration(1, 500000) + Duration(0, 600000), {2, 100000});
    expectFields(Duration(1, 0) - Duration(2, 500000), {-1, -500000});
    expectFields(Duration(10, 0) * 0.25, {2, 500000});
    expectFields(Duration(10, 0) / 4, {2, 500000});
    // Division by zero gives an infinity with the sign of the dividend, and the split turns that
    // into the limit on the same side.
    expectFields(Duration(10, 0) / 0, {std::numeric_limits<int64_t>::max(), 0});
    expectFields(Duration(-10, 0) / 0, {std::numeric_limits<int64_t>::min(), 0});
    expectFields(Duration(10, 0) * std::nan(""), {0, 0});
    expectFields(Duration(std::numeric_limits<int64_t>::max(), 0) * 4, {std::numeric_limits<int64_t>::max(), 0});
    expectFields(-Duration(std::numeric_limits<int64_t>::min(), 0), {std::numeric_limits<int64_t>::max(), 0});

    // The steps give 10.5, 21, 20 and finally 5 seconds.
    Duration d(10, 0);
    d += Duration(0, 500000);
    d *= 2;
    d -= Duration(1, 0);
    d /= 4;
    expectFields(d, {5, 0});
}

TEST(Duration, NegatingTheMostNegativeFieldsKeepsTheOppositeSign) {
    constexpr int64_t minSeconds = std::numeric_limits<int64_t>::min();
    constexpr int64_t maxSeconds = std::numeric_limits<int64_t>::max();
    constexpr int32_t minMicros = std::numeric_limits<int32_t>::min();
    constexpr int32_t maxMicros = std::numeric_limits<int32_t>::max();
    // The lowest value of a signed integer has no positive counterpart, so negating it must give
    // the highest one: -2147483648 becomes 2147483647. This holds for each field by itself, as
    // {-3, lowest} becoming {3, highest} shows. One above the lowest negates exactly.
    const struct {
        Fields given;
        Fields negated;
    } cases[] = {
        {{0, minMicros}, {0, maxMicros}},
        {{-3, minMicros}, {3, maxMicros}},
        {{minSeconds, minMicros}, {maxSeconds, maxMicros}},
        {{0, maxMicros}, {0, -maxMicros}},
        {{0, minMicros + 1}, {0, maxMicros}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given.seconds << " s " << c.given.micros << " us");
        expectFields(-Duration(c.given.seconds, c.given.micros), c.negated);
    }
    const vkc::core::Duration publicMinimum(0, minMicros);
    EXPECT_GT((-publicMinimum).seconds(), 0.0);
    EXPECT_EQ((-publicMinimum).platValue().microsecondsField(), maxMicros);
}

TEST(Duration, EqualityComparesFieldsExactly) {
    EXPECT_FALSE(Duration(1, 1000000) == Duration(2, 0));
    EXPECT_TRUE(Duration(1, 1000000) != Duration(2, 0));
    EXPECT_TRUE(Duration(2, 5) == Duration(2, 5));
    Duration d(3, 4);
    // Assigning a duration to itself must leave both fields intact.
    d = std::as_const(d);
    expectFields(d, {3, 4});
}

TEST(PublicDuration, OrdersBySecondsButComparesFieldsForEquality) {
    using vkc::core::Duration;
    // Both last 2 seconds but differ in their fields, so they are unequal although neither is
    // less. "<=" and ">=" compare seconds and therefore hold both ways; code that derives equality
    // from them gets a different answer than "==".
    const Duration a(1, 1000000);
    const Duration b(2, 0);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
    EXPECT_TRUE(Duration(1, 0) < Duration(1, 1));
    EXPECT_TRUE(Duration(-1, 0) > Duration(-2, 0));
    EXPECT_FALSE(Duration(3, 0) <= Duration(2, 999999));
}

TEST(PublicDuration, FromDaysIsAnExact64BitProduct) {
    using vkc::core::Duration;
    // 30000 days are 2592000000 seconds, more than a signed 32-bit integer holds, so the product
    // has to be formed in 64 bits.
    EXPECT_EQ(Duration::fromDays(30000).platValue().secondsField(), 2592000000LL);
    EXPECT_EQ(Duration::fromDays(-30000).platValue().secondsField(), -2592000000LL);
    EXPECT_EQ(Duration::fromDays(100000000000000LL).platValue().secondsField(), 8640000000000000000LL);
    // A day count whose product would overflow stops at the 64-bit limit instead of wrapping.
    EXPECT_EQ(Duration::fromDays(std::numeric_limits<int64_t>::max()).platValue().secondsField(),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Duration::fromDays(1).platValue().microsecondsField(), 0);
}

TEST(PublicDuration, ForwardsArithmeticToItsOwnValue) {
    using vkc::core::Duration;
    Duration d(10, 0);
    const Duration copy = d;
    d *= 0.25;
    EXPECT_EQ(d.seconds(), 2.5);
    EXPECT_EQ(copy.seconds(), 10.0); // copies are independent
    EXPECT_EQ((copy - d).seconds(), 7.5);
    EXPECT_EQ((-d).seconds(), -2.5);
    d = std::as_const(d);
    EXPECT_EQ(d.seconds(), 2.5);
}
