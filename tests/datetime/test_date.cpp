/*
 * Pins down how a calendar date is built, shifted, changed, queried and printed, with results
 * mostly compared as "Y-m-d" text. Two ranges matter: fields and arithmetic keep to 1970 through
 * 9999, while text may name years 1400 through 10000. Text is therefore how the tests obtain
 * starting dates outside the narrower range. The last two tests go through the core Date, for its
 * ordering and its round trip through text.
 */
#include "vkccoreDate.h"
#include "vkccoreDuration.h"
#include "vkcplatDate.h"

#include <gtest/gtest.h>

#include "../support/TestLocales.h"

using vkc::plat::Date;
using vkc::plat::Duration;

namespace {

std::string ymd(const Date& d) {
    return d.format("Y-m-d");
}

Duration days(double n) {
    return Duration::fromSeconds(n * 86400);
}

} // namespace

TEST(Date, FieldConstructorClamps) {
    // A year outside 1970 to 9999 gives the nearest end of the range, whatever the month and day:
    // 1969-12-31 becomes 1970-01-01, not 1970-12-31. With a good year, month and day are clamped
    // to 1..12 and 1..31, so 2021-13-40 becomes 2021-12-31. A day the month then lacks, such as
    // 2021-02-29, gives 1970-01-01.
    const struct {
        int16_t y, m, d;
        const char* want;
    } cases[] = {
        {1969, 12, 31, "1970-01-01"}, {10000, 1, 1, "9999-12-31"}, {2021, 13, 40, "2021-12-31"},
        {2021, 0, 0, "2021-01-01"},   {2021, 2, 29, "1970-01-01"}, {2024, 2, 29, "2024-02-29"},
        {2023, 4, 31, "1970-01-01"},  {-5, 5, 5, "1970-01-01"},    {9999, 12, 31, "9999-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(ymd(Date(c.y, c.m, c.d)), c.want);
    }
    EXPECT_EQ(ymd(Date()), "1970-01-01");
}

TEST(Date, TextIsParsedOrFallsBackTo1970) {
    // The order is year, month, day, with runs of mixed separators between them and a month given
    // as a number, a full name or three letters; "Sept" is refused. Text after a complete date is
    // ignored, as in "2021-09-08 x", but a letter stuck to the month number, as in "9x", spoils
    // the date. A number too large for a day must fail instead of wrapping round to a valid one.
    const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"2021-09-08", "2021-09-08"},       {" 2021/9/8 ", "2021-09-08"},
        {"2021 Sep 08", "2021-09-08"},      {"2021.september.8", "2021-09-08"},
        {"2021,SEP,,8", "2021-09-08"},      {"2021-09-08 x", "2021-09-08"},
        {"\t2021--09--08\n", "2021-09-08"}, {"1969-07-20", "1969-07-20"},
        {"1400-01-01", "1400-01-01"},       {"10000-12-31", "10000-12-31"},
        {"08-09-2021", "1970-01-01"},       {"2021-02-30", "1970-01-01"},
        {"1399-01-01", "1970-01-01"},       {"10001-01-01", "1970-01-01"},
        {"2021-Sept-08", "1970-01-01"},     {"2021-09", "1970-01-01"},
        {"2021-9x-08", "1970-01-01"},       {"2021-09-99999999999", "1970-01-01"},
        {"tomorrow", "1970-01-01"},         {"", "1970-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ymd(Date(std::string(c.text))), c.want);
    }
}

// Month names compare without case in ASCII whatever the process's locale: under a Turkish one "I" does not lower
// to "i", and under a German one numbers are still read and written as in C.
TEST(Date, TextIsReadTheSameUnderEveryLocale) {
    // JUNI and MAI are German month names, and must be refused even while the German locale is in
    // force.
    const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"2021 APRIL 8", "2021-04-08"}, {"2021-JUNI-08", "1970-01-01"}, {"2021 Oct 1", "2021-10-01"},
        {"2021.MAI.8", "1970-01-01"},   {"1999 JULY 31", "1999-07-31"}, {"2021-09-08", "2021-09-08"},
    };
    for (const char* name : {"tr_TR.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(name);
        vkctest::ProcessLocale locale(name);
        // Going on without the locale would prove nothing about it, so the test stops here.
        ASSERT_TRUE(locale.set());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(ymd(Date(std::string(c.text))), c.want);
        }
        // Printed names must stay English too, not just the ones read.
        EXPECT_EQ(Date(std::string("2024 FEBRUARY 29")).format("Y-m-d D M j"), "2024-02-29 Thu Feb 29");
    }
}

TEST(Date, FormatLetters) {
    const Date d(2021, 9, 8);
    // "z" counts from 1: the eight months before September 2021 have 243 days, so the 8th is day
    // 251. "S" is not a format letter here and is copied. A backslash makes the next letter
    // literal, and one at the end of the pattern disappears.
    const struct {
        const char* pattern;
        const char* want;
    } cases[] = {
        {"Y-m-d", "2021-09-08"},
        {"D, j M y", "Wed, 8 Sep 21"},
        {"l \\t\\h\\e jS", "Wednesday the 8S"},
        {"N W z t", "3 36 251 30"},
        {"F n", "September 9"},
        {"\\Y", "Y"},
        {"Y\\", "2021"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(d.format(c.pattern), c.want);
    }
    // "N" numbers the week from Monday as 1, which makes Sunday 7 and not 0.
    EXPECT_EQ(Date(2021, 9, 5).format("N D"), "7 Sun");
}

TEST(Date, TheYear10000ReadsThroughTheCalendar) {
    const Date d(std::string("10000-02-29"));
    // "y" leaves out the first two digits of the year, so five digits leave "000". The year 10000
    // is divisible by 400 and thus a leap year, which makes February 29 its day 60.
    EXPECT_EQ(d.format("Y-m-d D W z t y"), "10000-02-29 Tue 9 60 29 000");
    EXPECT_EQ(d.year(), 10000);
    EXPECT_EQ(d.dayOfWeek(), 2);
}

TEST(Date, AddingAndSubtractingWholeDays) {
    // The signed shift is rounded down to whole days, not towards zero: +1.9 days moves one day
    // forward, while -0.1 moves a full day back. Subtracting -1.5 days shifts by +1.5, hence one
    // day forward.
    const Date jan31(2021, 1, 31);
    EXPECT_EQ(ymd(jan31 + days(1.9)), "2021-02-01");
    EXPECT_EQ(ymd(jan31 + days(-0.1)), "2021-01-30");
    EXPECT_EQ(ymd(jan31 - days(0.1)), "2021-01-30");
    EXPECT_EQ(ymd(jan31 - days(-1.5)), "2021-02-01");
    EXPECT_EQ(ymd(jan31 + days(365)), "2022-01-31");

    Date d = jan31;
    d += days(1);
    d -= days(3);
    EXPECT_EQ(ymd(d), "2021-01-29");
}

TEST(Date, ArithmeticStaysInsideTheRange) {
    // The result is held to 1970-01-01 through 9999-12-31 even when the start lies outside:
    // 10000-12-31 less one day is still in the year 10000, so it ends at 9999-12-31. The huge
    // durations, 8640000000000000000 s being 10^14 days, check that the day count does not
    // overflow and come out at the wrong end.
    const struct {
        Date start;
        bool add;
        Duration d;
        const char* want;
    } cases[] = {
        {Date(1970, 1, 1), false, days(1), "1970-01-01"},
        {Date(9999, 12, 31), true, days(1), "9999-12-31"},
        {Date(std::string("10000-12-31")), false, days(1), "9999-12-31"},
        {Date(std::string("10000-12-31")), true, days(1), "9999-12-31"},
        {Date(std::string("1400-01-01")), false, days(1), "1970-01-01"},
        {Date(std::string("1400-01-01")), false, days(-1), "1970-01-01"}, // 1400-01-02 lies before 1970
        {Date(2021, 9, 8), true, Duration(8640000000000000000LL, 0), "9999-12-31"},
        {Date(2021, 9, 8), false, Duration(8640000000000000000LL, 0), "1970-01-01"},
        {Date(2021, 9, 8), false, Duration(-8640000000000000000LL, 0), "9999-12-31"},
        {Date(2021, 9, 8), true, Duration(std::numeric_limits<int64_t>::min(), 0), "1970-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(ymd(c.add ? c.start + c.d : c.start - c.d), c.want);
    }
}

TEST(Date, DifferenceInWholeDays) {
    EXPECT_EQ((Date(2021, 3, 1) - Date(2021, 2, 1)).secondsField(), 2419200);
    // A hundred years with 25 leap days are 36525 days, or 3155760000 seconds, which no longer
    // fits in 32 bits.
    EXPECT_EQ((Date(1970, 1, 1) - Date(2070, 1, 1)).secondsField(), -3155760000LL);
    EXPECT_EQ((Date(std::string("10000-01-01")) - Date(9999, 12, 31)).secondsField(), 86400);
    EXPECT_EQ((Date(2021, 3, 1) - Date(2021, 2, 1)).microsecondsField(), 0);
}

TEST(Date, SettersLeaveImpossibleDaysUnchanged) {
    // A setter first clamps its own field, then keeps the old date if the new combination does not
    // exist. In February, setDay(99) becomes the 31st and changes nothing, while setYear(1900) on
    // 2021-05-05 becomes 1970 and keeps month and day, unlike the constructor.
    Date d(2021, 1, 31);
    d.setMonth(2);
    EXPECT_EQ(ymd(d), "2021-01-31");
    d = Date(2021, 2, 10);
    d.setDay(99);
    EXPECT_EQ(ymd(d), "2021-02-10");
    d = Date(2021, 5, 5);
    d.setYear(1900);
    EXPECT_EQ(ymd(d), "1970-05-05");
    d = Date(2024, 2, 29);
    d.setYear(2023);
    EXPECT_EQ(ymd(d), "2024-02-29");
    d.setYear(32000); // 9999-02-29 does not exist
    EXPECT_EQ(ymd(d), "2024-02-29");
    d = Date(2024, 3, 1);
    d.setYear(32000);
    EXPECT_EQ(ymd(d), "9999-03-01");
    d = Date(2021, 4, 30);
    // The month clamps to January, which has a 31st, so the following setDay can succeed; in April
    // it would have been refused.
    d.setMonth(-4);
    d.setDay(31);
    EXPECT_EQ(ymd(d), "2021-01-31");
}

TEST(Date, CalendarQueries) {
    // An ISO week belongs to the year that holds its Thursday. Friday 2021-01-01 is therefore
    // still in week 53 of 2020, and week 1 begins on Monday 2021-01-04.
    const struct {
        Date d;
        int dayOfWeek, isoWeek, daysInMonth, dayOfYear;
    } cases[] = {
        {Date(2021, 1, 1), 5, 53, 31, 1},     {Date(2024, 2, 29), 4, 9, 29, 60}, {Date(2021, 12, 31), 5, 52, 31, 365},
        {Date(2020, 12, 31), 4, 53, 31, 366}, {Date(2021, 1, 4), 1, 1, 31, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ymd(c.d));
        EXPECT_EQ(c.d.dayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(c.d.isoWeek(), c.isoWeek);
        EXPECT_EQ(c.d.daysInMonth(), c.daysInMonth);
        EXPECT_EQ(c.d.dayOfYear(), c.dayOfYear);
    }
}

TEST(PublicDate, OrdersByFields) {
    using vkc::core::Date;
    // The day alone would order these the other way, 8 against 1, so the month has to decide
    // first.
    EXPECT_TRUE(Date(std::string("2021-09-08")) < Date(std::string("2021-10-01")));
    EXPECT_TRUE(Date(2021, 12, 31) < Date(2022, 1, 1));
    EXPECT_FALSE(Date(2022, 1, 1) < Date(2021, 12, 31));
    EXPECT_TRUE(Date(2022, 1, 1) > Date(2021, 12, 31));
    EXPECT_TRUE(Date(std::string("2021-02-30")) == Date(std::string("1970-01-01")));
    EXPECT_TRUE(Date(2021, 1, 1) <= Date(2021, 1, 1));
    EXPECT_TRUE(Date(2021, 1, 1) >= Date(2021, 1, 1));
    EXPECT_FALSE(Date(2021, 1, 2) <= Date(2021, 1, 1));
}

TEST(PublicDate, KeepsTheNextCheckDateAsText) {
    using vkc::core::Date;
    using vkc::core::Duration;
    Date next(std::string("2021-12-25"));
    next += Duration::fromDays(14);
    EXPECT_EQ(next.format("Y-m-d"), "2022-01-08");
    // What format writes must read back as an equal date, or a date kept as text would drift.
    EXPECT_EQ(Date(next.format("Y-m-d")), next);
    EXPECT_EQ((next - Date(2021, 12, 25)).days(), 14.0);
}
