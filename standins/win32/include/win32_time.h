// System time, file times and the time-zone record, over the C library's clock and zone (TZ).
#pragma once

#include "win32_types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// Biases are minutes to add to local time to get UTC: Bias + StandardBias in standard time, Bias + DaylightBias
// in daylight-saving time.
struct TIME_ZONE_INFORMATION {
    LONG Bias;
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};
using LPTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;

#define TIME_ZONE_ID_UNKNOWN 0u
#define TIME_ZONE_ID_STANDARD 1u
#define TIME_ZONE_ID_DAYLIGHT 2u
#define TIME_ZONE_ID_INVALID 0xFFFFFFFFu

extern "C" {
// UTC from the real-time clock, to the millisecond.
void GetSystemTime(LPSYSTEMTIME systemTime);
// 100-ns units since 1601-01-01; FALSE (ERROR_INVALID_PARAMETER) for fields that name no instant of the years
// 1601 to 30827. The day of the week is ignored, as on Windows.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
// The zone TZ names (after tzset). The transition dates are left zero: nothing here reads them.
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION info);
}
