/*
 * Supplies the UTC clock, the conversion from calendar fields to a FILETIME, and a description of
 * the local time zone. The conversion counts days with its own calendar arithmetic and doesn't
 * depend on the C library's time zone. The zone description is found by sampling local times,
 * since the C library is asked for ordinary times and not for rules.
 */
#include "win32_time.h"

#include "win32_error.h"

#include <cstring>
#include <ctime>

namespace {

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (era arithmetic on 400-year cycles).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years too, so yearOfEra stays within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // March becomes month 0 and February month 11. The formula gives the days before a month: 0
    // for March, (153 + 2) / 5 = 31 for April.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days. For 1970-01-01, era 4 gives 584388 and the day of the era is 135080;
    // together they make 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

bool isLeap(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
unsigned monthLength(unsigned year, unsigned month) {
    static const unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : lengths[month - 1];
}

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;

// Writes at most 31 characters and a terminator, so the target needs 32 elements. A null name
// gives an empty string.
void copyName(WCHAR* out, const char* name) {
    size_t i = 0;
    for (; name && name[i] && i < 31; ++i) {
        out[i] = static_cast<WCHAR>(static_cast<unsigned char>(name[i]));
    }
    out[i] = 0;
}

} // namespace

extern "C" {

void GetSystemTime(LPSYSTEMTIME systemTime) {
    if (!systemTime) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm fields{};
    gmtime_r(&now.tv_sec, &fields);
    // The C library counts years from 1900 and months from 0.
    systemTime->wYear = static_cast<WORD>(fields.tm_year + 1900);
    systemTime->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    systemTime->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    systemTime->wDay = static_cast<WORD>(fields.tm_mday);
    systemTime->wHour = static_cast<WORD>(fields.tm_hour);
    systemTime->wMinute = static_cast<WORD>(fields.tm_min);
    systemTime->wSecond = static_cast<WORD>(fields.tm_sec);
    systemTime->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
    // The month is checked before monthLength uses it as an index. The day of the week is ignored.
    if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > monthLength(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t days = daysFromCivil(st->wYear, st->wMonth, st->wDay);
    // Days before 1970 are negative, but the shift to 1601 brings the sum to zero or more for
    // every accepted year.
    const int64_t seconds = days * 86400 + st->wHour * 3600 + st->wMinute * 60 + st->wSecond + kSecondsFrom1601To1970;
    const uint64_t units = static_cast<uint64_t>(seconds * 1000 + st->wMilliseconds) * 10000u;
    fileTime->dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFu);
    fileTime->dwHighDateTime = static_cast<DWORD>(units >> 32);
    return TRUE;
}

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    // Sets timezone and tzname, which are read below.
    tzset();
    std::memset(info, 0, sizeof(*info));
    // The C library names no offsets directly: read them off local times spread over a year from now.
    const time_t now = time(nullptr);
    bool haveStandard = false;
    bool haveDaylight = false;
    // timezone counts seconds west of UTC while tm_gmtoff counts east, hence the sign; used if no
    // standard time is sampled.
    long standardOffset = -timezone;
    long daylightOffset = 0;
    bool daylightNow = false;
    // Up to 54 weekly samples, ending early once both kinds of time have been seen.
    for (int week = 0; week <= 53 && !(haveStandard && haveDaylight); ++week) {
        const time_t when = now + static_cast<time_t>(week) * 7 * 86400;
        tm local{};
        if (!localtime_r(&when, &local)) {
            continue;
        }
        if (week == 0) {
            daylightNow = local.tm_isdst > 0;
        }
        if (local.tm_isdst > 0 && !haveDaylight) {
            haveDaylight = true;
            daylightOffset = local.tm_gmtoff;
        } else if (local.tm_isdst == 0 && !haveStandard) {
            haveStandard = true;
            standardOffset = local.tm_gmtoff;
        }
    }
    // Bias is in minutes west of UTC: an offset of 3600 seconds east gives -60. Daylight time at
    // 7200 then gives a DaylightBias of -60.
    info->Bias = static_cast<LONG>(-standardOffset / 60);
    info->StandardBias = 0;
    info->DaylightBias = haveDaylight ? static_cast<LONG>(-(daylightOffset - standardOffset) / 60) : 0;
    copyName(info->StandardName, tzname[0]);
    copyName(info->DaylightName, haveDaylight ? tzname[1] : tzname[0]);
    if (!haveDaylight) {
        return TIME_ZONE_ID_UNKNOWN;
    }
    return daylightNow ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
}
