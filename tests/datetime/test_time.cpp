/*
 * Tests a time of day that clamps when it is built or set, but wraps around midnight when a
 * duration is added or subtracted. Subtracting two times does neither and may give a negative
 * duration. A special case runs through the tests: seconds at or past the end of the day give the
 * following midnight, which prints as zero yet differs from the ordinary one. Results are mostly
 * compared as text to the microsecond.
 */
#include "vkccoreTime.h"
#include "vkcplatTime.h"

#include <gtest/gtest.h>

#include <cmath>

using vkc::plat::Duration;
using vkc::plat::Time;

namespace {

std::string full(const Time& t) {
    return t.format("H:i:s.u");
}

Duration hours(double n) {
    return Duration::fromSeconds(n * 3600);
}

} // namespace

TEST(Time, ConstructionClamps) {
    // Each field stops at its own highest value without carrying, so hour 24 becomes 23 and not
    // the next midnight.
    EXPECT_EQ(full(Time(24, 60, 60, 1000000)), "23:59:59.999999");
    EXPECT_EQ(full(Time(-1, -1, -1, -1)), "00:00:00.000000");
    EXPECT_EQ(full(Time(3661.5)), "01:01:01.500000");
    EXPECT_EQ(full(Time(-5.0)), "00:00:00.000000");
    EXPECT_EQ(full(Time(std::nan(""))), "00:00:00.000000");
    EXPECT_EQ(full(Time(45296.000042)), "12:34:56.000042");
    EXPECT_EQ(full(Time()), "00:00:00.000000");
}

TEST(Time, TheFollowingMidnightReadsZeroButIsNotZero) {
    // 100000 is limited to the day's 86400 seconds, and 86399.9999996 reaches them by rounding to
    // the microsecond.
    for (double v : {100000.0, 86400.0, 86399.9999996}) {
        SCOPED_TRACE(v);
        const Time t(v);
        EXPECT_EQ(full(t), "00:00:00.000000");
        EXPECT_EQ(t.hour(), 0);
        EXPECT_EQ(t.secondsSinceMidnight(), 0.0);
        EXPECT_NE(t, Time(0.0));
        // Even an empty duration sends the value through the wrapping, which turns it into the
        // ordinary midnight.
        EXPECT_EQ(t + Duration(), Time(0.0));
    }
    // A microsecond part rounded up to a whole second carries into the seconds.
    EXPECT_EQ(full(Time(59.9999996)), "00:01:00.000000");
}

TEST(Time, ArithmeticWrapsAroundMidnight) {
    // Whole days drop out: 10:00 plus 49 hours is 59 hours, or two days and 11:00. 86400000000000
    // s are exactly 10^9 days, so the time must come back unchanged, with no precision lost on the
    // way.
    const struct {
        Time start;
        bool add;
        Duration d;
        const char* want;
    } cases[] = {
        {Time(23, 30, 0, 0), true, hours(1), "00:30:00.000000"},
        {Time(0, 30, 0, 0), false, hours(1), "23:30:00.000000"},
        {Time(0, 0, 0, 0), false, hours(24), "00:00:00.000000"},
        {Time(10, 0, 0, 0), true, hours(49), "11:00:00.000000"},
        {Time(23, 0, 0, 0), true, hours(2), "01:00:00.000000"},
        {Time(1, 0, 0, 0), false, hours(-2), "03:00:00.000000"},
        {Time(1, 0, 0, 0), true, Duration(0, -1), "00:59:59.999999"},
        {Time(1, 0, 0, 0), true, Duration(86400000000000LL, 0), "01:00:00.000000"},
        {Time(1, 0, 0, 0), false, Duration(86400000000000LL, 0), "01:00:00.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(full(c.add ? c.start + c.d : c.start - c.d), c.want);
    }
    Time t(22, 0, 0, 0);
    t += hours(3);
    t -= hours(0.5);
    EXPECT_EQ(full(t), "00:30:00.000000");
}

TEST(Time, DifferenceDoesNotWrap) {
    // From 23:00 back to 01:00 is -22 hours, or -79200 s, not the two hours across midnight.
    const Duration d = Time(1, 0, 0, 0) - Time(23, 0, 0, 0);
    EXPECT_EQ(d.secondsField(), -79200);
    EXPECT_EQ(d.microsecondsField(), 0);
    const Duration e = Time(0, 0, 1, 250000) - Time(0, 0, 0, 500000);
    EXPECT_EQ(e.secondsField(), 0);
    EXPECT_EQ(e.microsecondsField(), 750000);
}

TEST(Time, SettersClampOneField) {
    Time t(10, 20, 30, 40);
    t.setHour(30);
    EXPECT_EQ(full(t), "23:20:30.000040");
    // Too large a value never carries into the next field: second 75 becomes 59 and leaves the
    // minute at 0.
    t.setMinute(-3);
    t.setSecond(75);
    t.setMicrosecond(2000000);
    EXPECT_EQ(full(t), "23:00:59.999999");
    t.setSecondsSinceMidnight(61.25);
    EXPECT_EQ(full(t), "00:01:01.250000");
    EXPECT_EQ(t.secondsSinceMidnight(), 61.25);
}

TEST(Time, FormatLetters) {
    // "g" and "h" use the 12-hour clock, without and with a leading zero, "G" and "H" the 24-hour
    // one. Hours 0 and 12 both print as 12, so just the am or pm letter tells them apart.
    const struct {
        Time t;
        const char* pattern;
        const char* want;
    } cases[] = {
        {Time(12, 5, 9, 42), "H:i:s.u", "12:05:09.000042"},
        {Time(12, 5, 9, 42), "g:i a", "12:05 pm"},
        {Time(12, 5, 9, 42), "h A", "12 PM"},
        {Time(0, 30, 0, 0), "g:i A", "12:30 AM"},
        {Time(21, 7, 0, 0), "h:i A", "09:07 PM"},
        {Time(22, 0, 0, 0), "h", "10"},
        {Time(13, 0, 0, 0), "h G", "01 13"},
        {Time(9, 0, 0, 0), "H G g h", "09 9 9 09"},
        {Time(11, 0, 0, 0), "a \\a\\", "am a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.t.format(c.pattern), c.want);
    }
}

TEST(PublicTime, OrdersByFields) {
    using vkc::core::Time;
    EXPECT_TRUE(Time(1, 2, 3, 4) < Time(1, 2, 3, 5));
    // The smaller minutes and seconds must not count once the hours differ.
    EXPECT_TRUE(Time(2, 0, 0, 0) > Time(1, 59, 59, 999999));
    EXPECT_TRUE(Time(1, 0, 0, 0) <= Time(1, 0, 0, 0));
    // The following midnight reads like midnight but is not equal to it: no ordering holds.
    const Time next(100000.0);
    const Time zero(0.0);
    EXPECT_FALSE(next == zero);
    EXPECT_FALSE(next < zero);
    EXPECT_FALSE(next > zero);
    EXPECT_FALSE(next <= zero);
    EXPECT_FALSE(next >= zero);
}
