/*
 * Tests the time conversions and clock queries: SystemTimeToFileTime against known values and
 * impossible dates, GetSystemTime against the C library's real-time clock, and
 * GetTimeZoneInformation against the zone named in TZ. File times are compared as single 64-bit
 * counts of 100-nanosecond units since 1601.
 */
#include <windows.h>

#include "../env_guards.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Joins the two halves into one number. The high half is widened before the shift, since shifting
// a 32-bit value by 32 is undefined.
uint64_t units(const FILETIME& ft) {
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Leaves wDayOfWeek at 0, a Sunday. The conversion must ignore it: 1 January 1970 was a Thursday
// and still has to convert.
SYSTEMTIME systemTime(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, WORD ms) {
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

using testenv::ZoneGuard;

} // namespace

TEST(SystemTimeToFileTime, CountsHundredNanosecondsSince1601) {
    // From 1601 to 1970 there are 134774 days; times 86400 seconds and 10000000 units this gives
    // 116444736000000000. One millisecond is 10000 units. The dates in 2000 and 2024 check leap
    // days.
    const struct {
        SYSTEMTIME st;
        uint64_t want;
    } cases[] = {
        {systemTime(1970, 1, 1, 0, 0, 0, 0), 116444736000000000ULL},
        {systemTime(1601, 1, 1, 0, 0, 0, 0), 0},
        {systemTime(1601, 1, 1, 0, 0, 0, 1), 10000},
        {systemTime(2024, 2, 29, 12, 30, 15, 250), 133536834152500000ULL},
        {systemTime(2000, 3, 1, 0, 0, 0, 0), 125963424000000000ULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ(units(ft), c.want);
    }
}

TEST(SystemTimeToFileTime, RefusesImpossibleFields) {
    // Each entry has one field out of range or names a day that doesn't exist: 2100 is no leap
    // year because it divides by 100 but not by 400, and the end of 1600 lies before the count
    // begins.
    const SYSTEMTIME cases[] = {
        systemTime(2021, 2, 29, 0, 0, 0, 0),  systemTime(2021, 13, 1, 0, 0, 0, 0),
        systemTime(2021, 0, 1, 0, 0, 0, 0),   systemTime(2021, 4, 31, 0, 0, 0, 0),
        systemTime(2021, 1, 1, 24, 0, 0, 0),  systemTime(2021, 1, 1, 0, 60, 0, 0),
        systemTime(2021, 1, 1, 0, 0, 60, 0),  systemTime(2021, 1, 1, 0, 0, 0, 1000),
        systemTime(1600, 12, 31, 0, 0, 0, 0), systemTime(2100, 2, 29, 0, 0, 0, 0),
        systemTime(2021, 1, 0, 0, 0, 0, 0),
    };
    for (const auto& st : cases) {
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":"
                                        << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds);
        FILETIME ft{1, 2};
        // Cleared first so that an error left by an earlier call can't satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

// Reads the C library's clock before and after the call; the converted result must lie between the
// two, ends included, since all three are cut to whole milliseconds.
TEST(GetSystemTime, ReadsTheRealTimeClockInUtc) {
    timespec before{};
    clock_gettime(CLOCK_REALTIME, &before);
    SYSTEMTIME st{};
    GetSystemTime(&st);
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &after);
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    const int64_t ms = static_cast<int64_t>((units(ft) - 116444736000000000ULL) / 10000);
    EXPECT_GE(ms, before.tv_sec * 1000LL + before.tv_nsec / 1000000);
    EXPECT_LE(ms, after.tv_sec * 1000LL + after.tv_nsec / 1000000);
    const time_t secs = before.tv_sec;
    tm utc{};
    gmtime_r(&secs, &utc);
    // The second choice allows for midnight passing between the two readings; the modulo turns
    // Saturday, 6, into Sunday, 0.
    EXPECT_TRUE(st.wDayOfWeek == utc.tm_wday || st.wDayOfWeek == (utc.tm_wday + 1) % 7);
}

TEST(GetTimeZoneInformation, BiasesOfTheZoneTzNames) {
    // TZ counts hours west of UTC as positive, as Bias does in minutes: EST5 gives 5 * 60 = 300
    // and IST-5:30 gives -330. Daylight time one hour ahead is a further -60.
    const struct {
        const char* zone;
        LONG bias, standardBias, daylightBias;
        const wchar_t* standardName;
    } cases[] = {
        {"UTC0", 0, 0, 0, L"UTC"},
        {"IST-5:30", -330, 0, 0, L"IST"},
        {"EST5", 300, 0, 0, L"EST"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", -60, 0, -60, L"CET"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, 0, -60, L"AEST"},
        {"XYZ+12", 720, 0, 0, L"XYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ZoneGuard guard(c.zone);
        TIME_ZONE_INFORMATION info{};
        const DWORD id = GetTimeZoneInformation(&info);
        EXPECT_EQ(info.Bias, c.bias);
        EXPECT_EQ(info.StandardBias, c.standardBias);
        EXPECT_EQ(info.DaylightBias, c.daylightBias);
        EXPECT_EQ(std::wstring(info.StandardName), c.standardName);
        // Bias plus the bias in force is minus the offset the C library reports now.
        const time_t now = time(nullptr);
        tm local{};
        localtime_r(&now, &local);
        // Which answer is right for a zone with daylight time depends on the day the test runs, so
        // the C library's flag decides.
        EXPECT_EQ(id, c.daylightBias == 0 ? TIME_ZONE_ID_UNKNOWN
                                          : (local.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD));
        // For CET in winter, -(-60 + 0) * 60 = 3600 seconds; in summer, -(-60 - 60) * 60 = 7200.
        EXPECT_EQ(-(info.Bias + (local.tm_isdst > 0 ? info.DaylightBias : info.StandardBias)) * 60, local.tm_gmtoff);
    }
    EXPECT_EQ(GetTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
}
