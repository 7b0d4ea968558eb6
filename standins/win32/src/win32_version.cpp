/*
 * Holds one pretend Windows version behind a mutex and answers version checks against it.
 * VerSetConditionMask packs a three-bit comparison code per field into a 64-bit mask;
 * VerifyVersionInfoW takes the codes out again and compares a snapshot of the version with the
 * values the caller wants. The win32sim functions replace or restore the shared version, and a
 * later check sees the change at once.
 */
#include "win32_version.h"
#include "win32_error.h"
#include "win32sim.h"

#include <array>
#include <mutex>

namespace {

struct Version {
    DWORD major = 10;
    DWORD minor = 0;
    WORD servicePackMajor = 0;
    WORD servicePackMinor = 0;
    DWORD build = 19045;
};

std::mutex versionLock;
Version current;

// Copies the whole struct under the lock, so one check can't mix fields from before and after a
// concurrent change.
Version snapshot() {
    std::lock_guard<std::mutex> guard(versionLock);
    return current;
}

// Each field's condition sits in three bits at three times the field's bit index.
int bitIndex(DWORD field) {
    // Counts the shifts needed to bring a single-bit flag down to 1: VER_SERVICEPACKMAJOR (0x20)
    // gives 5, so its condition starts at bit 15.
    int i = 0;
    while (field > 1) {
        field >>= 1;
        ++i;
    }
    return i;
}

BYTE conditionFor(DWORDLONG mask, DWORD field) {
    return static_cast<BYTE>((mask >> (3 * bitIndex(field))) & 7);
}

// The comparison is current version against wanted version, so VER_GREATER_EQUAL means "at least
// the wanted one". A condition of 0 lands in the default case and fails.
bool holds(int comparison, BYTE condition) {
    switch (condition) {
    case VER_EQUAL:
        return comparison == 0;
    case VER_GREATER:
        return comparison > 0;
    case VER_GREATER_EQUAL:
        return comparison >= 0;
    case VER_LESS:
        return comparison < 0;
    case VER_LESS_EQUAL:
        return comparison <= 0;
    default:
        return false;
    }
}

int compare(DWORD have, DWORD want) {
    return have < want ? -1 : have > want ? 1 : 0;
}

} // namespace

extern "C" ULONGLONG VerSetConditionMask(ULONGLONG conditionMask, DWORD typeMask, BYTE condition) {
    // VER_OR is 7, the largest code three bits can hold; a larger one would spill into the next
    // field's bits.
    if (typeMask == 0 || condition == 0 || condition > VER_OR)
        return conditionMask;
    for (DWORD field = 1; field <= VER_PRODUCT_TYPE; field <<= 1) {
        if ((typeMask & field) == 0)
            continue;
        const int shift = 3 * bitIndex(field);
        // Clears the old three bits before setting the new ones, so a repeated call replaces a
        // condition. VER_MAJORVERSION (2) with VER_GREATER_EQUAL (3) shifts by 3 and yields 0x18.
        conditionMask = (conditionMask & ~(ULONGLONG{7} << shift)) | (ULONGLONG{condition} << shift);
    }
    return conditionMask;
}

extern "C" BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW info, DWORD typeMask, DWORDLONG conditionMask) {
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW) || typeMask == 0 ||
        conditionMask == 0) {
        SetLastError(info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW) ? ERROR_INVALID_PARAMETER
                                                                                              : ERROR_BAD_ARGUMENTS);
        return FALSE;
    }
    const Version v = snapshot();
    struct Field {
        DWORD bit;
        DWORD have;
        DWORD want;
    };
    // Order matters here: most significant field first, because the loop below lets the first
    // difference decide.
    const std::array<Field, 4> hierarchy{{{VER_MAJORVERSION, v.major, info->dwMajorVersion},
                                          {VER_MINORVERSION, v.minor, info->dwMinorVersion},
                                          {VER_SERVICEPACKMAJOR, v.servicePackMajor, info->wServicePackMajor},
                                          {VER_SERVICEPACKMINOR, v.servicePackMinor, info->wServicePackMinor}}};
    bool ok = true;
    BYTE condition = 0;
    int comparison = 0;
    for (const Field& f : hierarchy) {
        if ((typeMask & f.bit) == 0)
            continue;
        // The first selected field that has a condition supplies it for the whole group, and the
        // first unequal field supplies the result. With 10.0 current and 6.1 wanted, major gives 1
        // and minor is no longer compared, so "greater or equal" holds although 0 is less than 1.
        if (condition == 0)
            condition = conditionFor(conditionMask, f.bit);
        if (comparison == 0)
            comparison = compare(f.have, f.want);
    }
    if (condition != 0)
        ok = holds(comparison, condition);
    // Build, platform and product type stand outside that hierarchy: each is tested with its own
    // condition and all must hold.
    if ((typeMask & VER_BUILDNUMBER) != 0)
        ok = ok && holds(compare(v.build, info->dwBuildNumber), conditionFor(conditionMask, VER_BUILDNUMBER));
    if ((typeMask & VER_PLATFORMID) != 0)
        ok = ok &&
             holds(compare(VER_PLATFORM_WIN32_NT, info->dwPlatformId), conditionFor(conditionMask, VER_PLATFORMID));
    if ((typeMask & VER_PRODUCT_TYPE) != 0)
        ok =
            ok && holds(compare(VER_NT_WORKSTATION, info->wProductType), conditionFor(conditionMask, VER_PRODUCT_TYPE));
    if (!ok) {
        SetLastError(ERROR_OLD_WIN_VERSION);
        return FALSE;
    }
    return TRUE;
}

namespace win32sim {

void setWindowsVersion(DWORD major, DWORD minor, WORD servicePackMajor) {
    std::lock_guard<std::mutex> guard(versionLock);
    current.major = major;
    current.minor = minor;
    current.servicePackMajor = servicePackMajor;
    current.servicePackMinor = 0;
}

void resetWindowsVersion() {
    std::lock_guard<std::mutex> guard(versionLock);
    // The member initializers of Version supply the defaults, 10.0 with build 19045.
    current = Version{};
}

} // namespace win32sim
