#include "vkcplatSystemInfo.h"

#include <windows.h>

namespace vkc::plat {

namespace {

// The earliest creation time is searched from a bound past now, so that the threads of this process, all created
// before now, still lower it when the system clock has been set back since they started (the time read is UTC, so
// daylight saving and time-zone changes do not move it; a clock correction does). The slack is a year counted in
// milliseconds, 31,536,000,000; in the 100-ns units of a file time that is about 53 minutes, more than the
// corrections a synchronised clock makes.
constexpr ULONGLONG kCreationTimeSlack = 31536000000ULL;

ULONGLONG fileTimeValue(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

struct KnownVersion {
    uint32_t major;
    uint32_t minor;
    uint16_t servicePack;
    int32_t code;
};

// Newest first; the first one satisfied names the system.
constexpr KnownVersion kKnownVersions[] = {
    {10, 0, 0, 100000}, {6, 3, 0, 60300}, {6, 2, 0, 60200}, {6, 1, 1, 60101}, {6, 1, 0, 60100}, {6, 0, 2, 60002},
    {6, 0, 1, 60001},   {6, 0, 0, 60000}, {5, 1, 3, 50103}, {5, 1, 2, 50102}, {5, 1, 1, 50101},
};
constexpr int32_t kOldestVersionCode = 50100;

} // namespace

bool mainThreadId(uint32_t* threadId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE || !snapshot)
        return false;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULONGLONG bound = fileTimeValue(now) + kCreationTimeSlack;
    const DWORD process = GetCurrentProcessId();
    bool found = false;
    DWORD candidate = 0;

    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process)
            continue;
        const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        if (!thread)
            continue;
        FILETIME created{}, exited{}, kernel{}, user{};
        const BOOL ok = GetThreadTimes(thread, &created, &exited, &kernel, &user);
        CloseHandle(thread);
        if (!ok)
            continue;
        // Strictly earlier: on equal times the thread listed first stays.
        if (fileTimeValue(created) < bound) {
            bound = fileTimeValue(created);
            candidate = entry.th32ThreadID;
            found = true;
        }
    }
    CloseHandle(snapshot);
    if (found && threadId)
        *threadId = candidate;
    return found;
}

uint32_t modifierKeys() {
    // Only the high bit says the key is down now; the low bit only says it went down at some time since the last
    // look, which a key already released also leaves behind.
    const auto held = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
    uint32_t keys = 0;
    if (held(VK_SHIFT))
        keys |= kModifierShift;
    if (held(VK_MENU))
        keys |= kModifierAlt;
    if (held(VK_CONTROL))
        keys |= kModifierControl;
    return keys;
}

bool osVersionAtLeast(uint32_t major, uint32_t minor, uint16_t servicePackMajor) {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.wServicePackMajor = servicePackMajor;
    ULONGLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

int32_t osVersionCode() {
    for (const auto& version : kKnownVersions) {
        if (osVersionAtLeast(version.major, version.minor, version.servicePack))
            return version.code;
    }
    return kOldestVersionCode;
}

} // namespace vkc::plat
