/*
 * Compares clock and zone readings with values taken from the C library during the same run,
 * because the right answer changes with the moment and the zone. Calls under test are bracketed by
 * two reference readings where time may pass between them. A ZoneGuard is held while a zone other
 * than the process's own is needed.
 */
#include "vkccoreDate.h"
#include "vkccoreDateTime.h"
#include "vkccoreDuration.h"
#include "vkcplatDuration.h"

#include "../env_guards.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using testenv::ZoneGuard;

double realNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

std::string utcDateNow() {
    const time_t now = time(nullptr);
    tm fields{};
    gmtime_r(&now, &fields);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &fields);
    return text;
}

} // namespace

TEST(Now, WithoutMicrosecondsReadsWholeSeconds) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vkc::core::DateTime(false).time().microsecond(), 0u);
    }
}

TEST(Now, WithMicrosecondsLiesBetweenClockReadings) {
    const vkc::core::DateTime epoch(1970, 1, 1, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const double before = realNow();
        const vkc::core::DateTime now(true);
        const double after = realNow();
        const double seconds = (now - epoch).seconds();
        // The slack of a millisecond absorbs rounding in the doubles and in the microsecond field.
        EXPECT_GE(seconds, before - 0.001);
        EXPECT_LE(seconds, after + 0.001);
    }
}

TEST(Now, TodayIsTheUtcDateInAnyZone) {
    // Fourteen hours east and twelve west: at any hour of the day one of them is on another local date.
    for (const char* zone : {"XYZ-14", "XYZ+12"}) {
        SCOPED_TRACE(zone);
        ZoneGuard guard(zone);
        // The UTC date is read on both sides of the call, so a run that crosses midnight still
        // matches one of them.
        const std::string before = utcDateNow();
        const std::string today = vkc::core::Date::today().format("Y-m-d");
        const std::string after = utcDateNow();
        EXPECT_TRUE(today == before || today == after) << today << " not " << before << " / " << after;
    }
}

TEST(Now, LocalTimeZoneOffset) {
    const struct {
        const char* zone;
        // A TZ string counts hours west of Greenwich as positive, so "IST-5:30" lies east: 5.5 *
        // 3600 = 19800.
        int64_t seconds;
    } cases[] = {{"UTC0", 0}, {"IST-5:30", 19800}, {"EST5", -18000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ZoneGuard guard(c.zone);
        const vkc::core::Duration offset = vkc::core::Duration::localTimeZoneOffset();
        EXPECT_EQ(offset.platValue().secondsField(), c.seconds);
        EXPECT_EQ(offset.platValue().microsecondsField(), 0);
    }
    // This zone has summer time, so the expected offset depends on the day of the run: 3600 in
    // winter, 7200 in summer.
    ZoneGuard guard("CET-1CEST,M3.5.0,M10.5.0/3");
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(vkc::core::Duration::localTimeZoneOffset().seconds(), local.tm_isdst > 0 ? 7200.0 : 3600.0);
    EXPECT_EQ(vkc::core::Duration::localTimeZoneOffset().seconds(), static_cast<double>(local.tm_gmtoff));
}
