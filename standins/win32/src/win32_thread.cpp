/*
 * Offers thread enumeration, thread times and the system clock in Win32 form on top of Linux's
 * /proc and clock calls. Snapshots and opened threads are kernel objects registered in a handle
 * table; later calls look them up by handle and type, and CloseHandle gives the handle up. Thread
 * ids are the kernel's own, so the values from GetCurrentThreadId, a snapshot and /proc/self/task
 * can be compared directly. Times are counted in 100-ns units from 1601.
 */
#include "win32_thread.h"
#include "win32_error.h"
#include "win32_handles.h"
#include "win32_state.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint64_t epochOffset1601 = 116444736000000000ULL; // 100-ns units from 1601-01-01 to 1970-01-01
// Compared by value before the handle table is consulted.
const HANDLE currentThreadPseudo = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

// One-shot request for the next snapshot to fail; atomic because it is used without a lock.
std::atomic<bool> failSnapshot{false};

// The id list is taken once at creation, so threads that start or end later don't disturb a walk
// through it.
struct SnapshotObject : win32impl::KernelObject {
    std::vector<DWORD> threads;
    // Index of the entry Thread32Next hands out; Thread32First resets it.
    size_t next = 0;
};

// Holds just the id and doesn't keep the thread alive, so reading its times can fail later.
struct ThreadObject : win32impl::KernelObject {
    DWORD threadId = 0;
};

// The process's threads, the leader (whose id is the process id) first and the others in ascending order.
std::vector<DWORD> listThreads() {
    std::vector<DWORD> ids;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr)
        return ids;
    while (const dirent* e = readdir(dir)) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(e->d_name, &end, 10);
        // Skips "." and "..", and any other name that isn't a number throughout.
        if (end != e->d_name && *end == 0)
            ids.push_back(static_cast<DWORD>(id));
    }
    closedir(dir);
    const auto leader = static_cast<DWORD>(getpid());
    std::sort(ids.begin(), ids.end(), [leader](DWORD a, DWORD b) {
        // With process id 500, the ids 502, 499 and 500 come out as 500, 499, 502.
        if ((a == leader) != (b == leader))
            return a == leader;
        return a < b;
    });
    return ids;
}

// The fields of /proc/self/task/<id>/stat that follow the command name (which may itself hold blanks and
// parentheses): the first one is field 3 of the file.
bool readStat(DWORD threadId, std::vector<std::string>& fields) {
    std::ifstream in("/proc/self/task/" + std::to_string(threadId) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return false;
    // The last parenthesis is the one that ends the command name, even if the name contains some
    // itself.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    std::istringstream rest(line.substr(close + 1));
    fields.clear();
    for (std::string f; rest >> f;)
        fields.push_back(f);
    // Index k here is field k + 3 of the file, and the highest one used is 19, the start time
    // (field 22).
    return fields.size() > 19;
}

uint64_t nanosOf(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ULL + static_cast<uint64_t>(ts.tv_nsec);
}

// Wall-clock time of the boot, taken once so that every thread's creation time is computed from the same origin
// (equal start ticks give equal creation times).
uint64_t bootEpochNanos() {
    // The realtime clock minus the time since boot; the static is initialised once, even with
    // several threads calling.
    static const uint64_t boot = nanosOf(CLOCK_REALTIME) - nanosOf(CLOCK_BOOTTIME);
    return boot;
}

FILETIME toFileTime(uint64_t hundredNanos) {
    return FILETIME{static_cast<DWORD>(hundredNanos & 0xFFFFFFFFu), static_cast<DWORD>(hundredNanos >> 32)};
}

// At 100 ticks a second, 250 ticks times 100000 gives 25000000 units, or 2.5 seconds.
uint64_t clockTicksTo100ns(const std::string& ticks) {
    static const long hz = sysconf(_SC_CLK_TCK);
    return std::strtoull(ticks.c_str(), nullptr, 10) * (10000000ULL / static_cast<uint64_t>(hz > 0 ? hz : 100));
}

// Past the end it leaves the entry untouched and sets ERROR_NO_MORE_FILES, which tells the caller
// that the walk is complete.
bool fillEntry(const SnapshotObject& snap, LPTHREADENTRY32 entry, size_t index) {
    if (index >= snap.threads.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }
    entry->cntUsage = 0;
    entry->th32ThreadID = snap.threads[index];
    entry->th32OwnerProcessID = static_cast<DWORD>(getpid());
    entry->tpBasePri = 8;
    entry->tpDeltaPri = 0;
    entry->dwFlags = 0;
    return true;
}

// Shared checks of both walking functions. The caller must set dwSize before the call; the
// returned pointer holds the snapshot for the length of the call.
std::shared_ptr<SnapshotObject> snapshotFor(HANDLE snapshot, LPTHREADENTRY32 entry) {
    auto snap = win32impl::lookupHandleAs<SnapshotObject>(snapshot);
    if (!snap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (entry == nullptr || entry->dwSize < sizeof(THREADENTRY32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return snap;
}

} // namespace

void win32impl::failNextThreadSnapshot() {
    failSnapshot = true;
}

void win32impl::clearThreadSnapshotFailure() {
    failSnapshot = false;
}

extern "C" DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(gettid());
}

extern "C" DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

extern "C" HANDLE GetCurrentThread() {
    return currentThreadPseudo;
}

// Only threads are offered, and only this process's: the framework looks for nothing else.
extern "C" HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD /*processId*/) {
    // Reads and clears the flag in one step, so exactly one call fails for a request.
    if (failSnapshot.exchange(false)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    if ((flags & TH32CS_SNAPTHREAD) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto snap = std::make_shared<SnapshotObject>();
    snap->threads = listThreads();
    // The calling thread itself should be listed, so an empty list means the directory could not
    // be read.
    if (snap->threads.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return win32impl::registerHandle(std::move(snap));
}

extern "C" BOOL Thread32First(HANDLE snapshot, LPTHREADENTRY32 entry) {
    auto snap = snapshotFor(snapshot, entry);
    if (!snap)
        return FALSE;
    // Rewinds the walk: entry 0 is handed out here, so the next one is 1.
    snap->next = 1;
    return fillEntry(*snap, entry, 0) ? TRUE : FALSE;
}

extern "C" BOOL Thread32Next(HANDLE snapshot, LPTHREADENTRY32 entry) {
    auto snap = snapshotFor(snapshot, entry);
    if (!snap)
        return FALSE;
    // The index moves only on success, so calls after the end keep reporting the end.
    if (!fillEntry(*snap, entry, snap->next))
        return FALSE;
    ++snap->next;
    return TRUE;
}

extern "C" HANDLE OpenThread(DWORD /*desiredAccess*/, BOOL /*inheritHandle*/, DWORD threadId) {
    const auto ids = listThreads();
    // Accepts ids of this process's current threads only; an unreadable task directory ends here
    // too.
    if (std::find(ids.begin(), ids.end(), threadId) == ids.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto t = std::make_shared<ThreadObject>();
    t->threadId = threadId;
    return win32impl::registerHandle(std::move(t));
}

extern "C" BOOL GetThreadTimes(HANDLE thread, LPFILETIME creationTime, LPFILETIME exitTime, LPFILETIME kernelTime,
                               LPFILETIME userTime) {
    DWORD id = 0;
    if (thread == currentThreadPseudo) {
        // The pseudo handle stands for whichever thread makes the call.
        id = GetCurrentThreadId();
    } else if (auto t = win32impl::lookupHandleAs<ThreadObject>(thread)) {
        id = t->threadId;
    } else {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::vector<std::string> f;
    if (!readStat(id, f)) { // the thread has ended since it was opened
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Boot time in 100-ns units since 1970, plus the start ticks since boot, plus the shift to
    // 1601.
    const uint64_t started = bootEpochNanos() / 100 + clockTicksTo100ns(f[19]) + epochOffset1601;
    if (creationTime != nullptr)
        *creationTime = toFileTime(started);
    // Zero, because a thread whose stat file could be read has no exit time to report.
    if (exitTime != nullptr)
        *exitTime = toFileTime(0);
    // Index 12 is the time spent in the kernel (field 15), index 11 the time in user mode (field
    // 14).
    if (kernelTime != nullptr)
        *kernelTime = toFileTime(clockTicksTo100ns(f[12]));
    if (userTime != nullptr)
        *userTime = toFileTime(clockTicksTo100ns(f[11]));
    return TRUE;
}

extern "C" BOOL CloseHandle(HANDLE handle) {
    // The pseudo handle has no table entry, so closing it succeeds and does nothing.
    if (handle == currentThreadPseudo)
        return TRUE;
    if (!win32impl::closeHandle(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

extern "C" void GetSystemTimeAsFileTime(LPFILETIME out) {
    if (out != nullptr)
        *out = toFileTime(nanosOf(CLOCK_REALTIME) / 100 + epochOffset1601);
}
