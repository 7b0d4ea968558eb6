/*
 * Exercises a date joined with a time of day: building it from fields or from seconds since 1970,
 * moving it by durations, subtracting, comparing and printing. Results are mostly compared down to
 * the microsecond through one text form. The recurring subject is what happens at the edges of the
 * range, where the date is limited but the time of day often survives. The ordering tests use the
 * core DateTime, the others the plat one.
 */
#include "vkccoreDateTime.h"
#include "vkcplatDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vkc::plat::DateTime;
using vkc::plat::Duration;

namespace {

std::string full(const DateTime& t) {
    return t.format("Y-m-d H:i:s.u");
}

Duration hours(double n) {
    return Duration::fromSeconds(n * 3600);
}

Duration days(int64_t n) {
    return Duration(n * 86400, 0);
}

} // namespace

TEST(DateTime, ConstructionFromFieldsAndSeconds) {
    const double inf = std::numeric_limits<double>::infinity();
    // Date and time are limited separately: for 2021-02-29 at hour 25 the date falls back to
    // 1970-01-01 while the hour clamps to 23. 253402300800 is the first second of the year 10000;
    // an hour later the date is held at 9999-12-31 and 01:00 is kept, but 400 days later, past
    // that year, the result is the last microsecond of the range. On the low side the time of day
    // is kept even a million days before 1970; minus infinity gives midnight, and so does NaN.
    const struct {
        DateTime made;
        const char* want;
    } cases[] = {
        {DateTime(), "1970-01-01 00:00:00.000000"},
        {DateTime(2021, 2, 29, 25, 0, 0, 0), "1970-01-01 23:00:00.000000"},
        {DateTime(1969, 12, 31, 23, 30, 0, 0), "1970-01-01 23:30:00.000000"},
        {DateTime(0.0), "1970-01-01 00:00:00.000000"},
        {DateTime(1631059200.25), "2021-09-08 00:00:00.250000"},
        {DateTime(-1.5), "1970-01-01 23:59:59.000000"},
        {DateTime(2147483647.0), "2038-01-19 03:14:07.000000"},
        {DateTime(253402300799.0), "9999-12-31 23:59:59.000000"},
        {DateTime(253402300800.0 + 3600), "9999-12-31 01:00:00.000000"}, // in the year 10000
        {DateTime(253402300800.0 + 400 * 86400.0), "9999-12-31 23:59:59.999999"},
        {DateTime(inf), "9999-12-31 23:59:59.999999"},
        {DateTime(-inf), "1970-01-01 00:00:00.000000"},
        {DateTime(-86400.0 * 1e6 - 7200), "1970-01-01 22:00:00.000000"},
        {DateTime(std::nan("")), "1970-01-01 00:00:00.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(full(c.made), c.want);
    }
    EXPECT_EQ(DateTime(-1e300).format("Y-m-d"), "1970-01-01");
}

TEST(DateTime, ArithmeticOnTheInstant) {
    const DateTime late(9999, 12, 31, 12, 0, 0, 0);
    // Limiting the date can move the result the wrong way: an hour before 1970-01-01 00:30 is
    // 23:30 the day before, which reads as 1970-01-01 23:30. From 9999-12-31 noon, 366 days lead
    // to 10000-12-31 and keep the noon; day 367 leaves the year 10000 and gives the last
    // microsecond. Downwards, 109500 days reach the 1700s and keep 14:00, while 365000 days go
    // back before 1400 and give midnight.
    const struct {
        DateTime start;
        bool add;
        Duration d;
        const char* want;
    } cases[] = {
        {DateTime(2021, 12, 31, 23, 30, 0, 0), true, hours(1), "2022-01-01 00:30:00.000000"},
        {DateTime(1970, 1, 1, 0, 30, 0, 0), false, hours(1), "1970-01-01 23:30:00.000000"},
        {DateTime(2021, 3, 1, 0, 0, 0, 0), false, Duration(0, 1), "2021-02-28 23:59:59.999999"},
        {DateTime(2021, 3, 1, 0, 0, 0, 0), true, Duration(-1, -500000), "2021-02-28 23:59:58.500000"},
        {late, true, days(1), "9999-12-31 12:00:00.000000"},
        {late, true, days(366), "9999-12-31 12:00:00.000000"},
        {late, true, days(367), "9999-12-31 23:59:59.999999"},
        {late, true, days(3650000), "9999-12-31 23:59:59.999999"},
        {late, false, days(-3650000), "9999-12-31 23:59:59.999999"},
        {late, true, Duration(std::numeric_limits<int64_t>::max(), 999999), "9999-12-31 23:59:59.999999"},
        {DateTime(2021, 9, 8, 14, 0, 0, 0), false, days(109500), "1970-01-01 14:00:00.000000"},
        {DateTime(2021, 9, 8, 14, 0, 0, 0), false, days(365000), "1970-01-01 00:00:00.000000"},
        {DateTime(2021, 9, 8, 14, 0, 0, 0), true, Duration(std::numeric_limits<int64_t>::min(), 0),
         "1970-01-01 00:00:00.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(full(c.add ? c.start + c.d : c.start - c.d), c.want);
    }
    DateTime t(2021, 1, 1, 0, 0, 0, 0);
    // The 31 days lead to February 1 at midnight, so taking off half an hour has to step back over
    // the month's end.
    t += days(31);
    t -= hours(0.5);
    EXPECT_EQ(full(t), "2021-01-31 23:30:00.000000");
}

TEST(DateTime, DifferenceAddsDateAndTimeDifferences) {
    // One day for the dates, 86400 s, plus -43200 s for the times leaves 43200 s.
    const Duration d = DateTime(2021, 3, 1, 0, 0, 0, 0) - DateTime(2021, 2, 28, 12, 0, 0, 0);
    EXPECT_EQ(d.secondsField(), 43200);
    EXPECT_EQ(d.microsecondsField(), 0);
    // A negative difference carries the minus sign in both fields, -1 s and -500000 us, not -2 s
    // and +500000 us.
    const Duration e = DateTime(2021, 1, 1, 0, 0, 0, 0) - DateTime(2021, 1, 1, 0, 0, 1, 500000);
    EXPECT_EQ(e.secondsField(), -1);
    EXPECT_EQ(e.microsecondsField(), -500000);
}

TEST(DateTime, EqualityNeedsDateAndTimeToTheMicrosecond) {
    EXPECT_EQ(DateTime(2021, 9, 8, 1, 2, 3, 4), DateTime(2021, 9, 8, 1, 2, 3, 4));
    EXPECT_NE(DateTime(2021, 9, 8, 1, 2, 3, 4), DateTime(2021, 9, 8, 1, 2, 3, 5));
    EXPECT_NE(DateTime(2021, 9, 8, 1, 2, 3, 4), DateTime(2021, 9, 9, 1, 2, 3, 4));
}

TEST(DateTime, FormatCombinesDateAndTimeLetters) {
    const DateTime t(2021, 9, 8, 14, 5, 9, 0);
    EXPECT_EQ(t.format("Y-m-d H:i:s"), "2021-09-08 14:05:09");
    EXPECT_EQ(t.format("D, j M Y g:i A"), "Wed, 8 Sep 2021 2:05 PM");
    // Escaped letters and a doubled backslash come out literally, and a letter without a meaning,
    // like the x, is copied.
    EXPECT_EQ(t.format("\\Y\\H \\\\ x"), "YH \\ x");
}

TEST(PublicDateTime, OrdersByDateThenTime) {
    using vkc::core::DateTime;
    // The earlier day has the later hour, so comparing times before dates would fail here.
    const DateTime a(2021, 9, 8, 23, 0, 0, 0);
    const DateTime b(2021, 9, 9, 1, 0, 0, 0);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= DateTime(2021, 9, 8, 23, 0, 0, 0));
    EXPECT_TRUE(DateTime(2021, 9, 8, 1, 0, 0, 0) < DateTime(2021, 9, 8, 1, 0, 0, 1));
    EXPECT_EQ(a.date().format("Y-m-d"), "2021-09-08");
    EXPECT_EQ(a.time().format("H:i"), "23:00");
    EXPECT_EQ((b - a).hours(), 2.0);
    EXPECT_EQ((a + vkc::core::Duration::fromDays(1)).format("Y-m-d H"), "2021-09-09 23");
}

TEST(DateTime, EveryFormatTakesEscapesAndUnknownLettersTheSameWay) {
    const vkc::plat::Date date(2021, 9, 8);
    const vkc::plat::Time time(14, 5, 9, 0);
    const DateTime both(2021, 9, 8, 14, 5, 9, 0);
    // Each type replaces just its own letters, so "H" stays as it is in a Date, and "Y" in a Time.
    // The handling of escapes, of unknown letters and of a backslash at the end must agree across
    // the three.
    const struct {
        const char* pattern;
        const char* date;
        const char* time;
        const char* both;
    } cases[] = {
        {"\\Y\\H", "YH", "YH", "YH"},
        {"Y\\", "2021", "Y", "2021"},
        {"\\\\q-", "\\q-", "\\q-", "\\q-"},
        {"H", "H", "14", "14"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date.format(c.pattern), c.date) << c.pattern;
        EXPECT_EQ(time.format(c.pattern), c.time) << c.pattern;
        EXPECT_EQ(both.format(c.pattern), c.both) << c.pattern;
    }
}
