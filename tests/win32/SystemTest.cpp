/*
 * Checks the simulated Win32 system calls: key states, version comparison, thread snapshots and
 * times, module lookup by address or name, and the MFC application object. Expectations come from
 * fixed values or from a second source, such as the system clock or the loader's dladdr. Key
 * states, the Windows version and armed failures live outside the tests, so a test that changes
 * them puts them back or uses them up. GetLastError is read straight after the call whose code is
 * wanted.
 */
#include "afxwin.h"
#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Keys, HeldBitAndPressedSinceLastQuery) {
    win32sim::resetKeys();
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    win32sim::setKeyState(VK_SHIFT, true);
    // GetAsyncKeyState returns a signed 16-bit value, negative when the held bit is set. The cast
    // to unsigned short keeps it from being sign-extended to 0xFFFF8001 in the comparison with
    // 0x8001u.
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_SHIFT)), 0x8001u); // held, and pressed since
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_SHIFT)), 0x8000u); // the press was reported once
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    win32sim::setKeyState(VK_SHIFT, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);

    win32sim::tapKey(VK_MENU); // pressed and released before the query
    // The low bit remembers the tap although the key is up again, so the answer is 1 and not
    // 0x8001. This query uses the memory up, and the next one gets 0.
    EXPECT_EQ(GetAsyncKeyState(VK_MENU), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(4096), 0);
    win32sim::resetKeys();
}

// Asks whether the simulated Windows version is at least major.minor with service pack sp.
// VerSetConditionMask returns an extended mask, so each result is fed into the next call; the
// fields named there must match the type bits passed to VerifyVersionInfoW.
bool atLeast(DWORD major, DWORD minor, WORD sp) {
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof v;
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    v.wServicePackMajor = sp;
    ULONGLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&v, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

// A lower field counts just when the higher ones are equal. System 6.1 SP0 passes for 6.0 SP2
// because minor 1 beats 0 and the service pack is not consulted, while it fails for 6.1 SP1, where
// the service pack decides.
TEST(Version, GreaterOrEqualComparesHierarchically) {
    const struct {
        DWORD sysMajor, sysMinor;
        WORD sysSp;
        DWORD major, minor;
        WORD sp;
        bool expected;
    } cases[] = {
        {10, 0, 0, 6, 1, 1, true},   {10, 0, 0, 10, 0, 0, true}, {10, 0, 0, 10, 0, 1, false},
        {10, 0, 0, 10, 1, 0, false}, {6, 1, 0, 6, 0, 2, true},   {6, 1, 0, 6, 1, 1, false},
        {6, 1, 2, 6, 1, 1, true},    {5, 1, 3, 6, 0, 0, false},  {6, 3, 0, 6, 2, 5, true},
    };
    for (const auto& c : cases) {
        win32sim::setWindowsVersion(c.sysMajor, c.sysMinor, c.sysSp);
        EXPECT_EQ(atLeast(c.major, c.minor, c.sp), c.expected) << c.sysMajor << "." << c.sysMinor << " SP" << c.sysSp
                                                               << " >= " << c.major << "." << c.minor << " SP" << c.sp;
    }
    // After the reset the version behaves as 10.0 without a service pack. The failing question
    // must come last, as the error code checked next is the one it left.
    win32sim::resetWindowsVersion();
    EXPECT_TRUE(atLeast(10, 0, 0));
    EXPECT_FALSE(atLeast(10, 0, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OLD_WIN_VERSION));

    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof v;
    v.dwMajorVersion = 10;
    EXPECT_FALSE(VerifyVersionInfoW(&v, VER_MAJORVERSION, 0)); // no condition given
    EXPECT_TRUE(VerifyVersionInfoW(&v, VER_MAJORVERSION, VerSetConditionMask(0, VER_MAJORVERSION, VER_EQUAL)));
    v.dwOSVersionInfoSize = 0;
    EXPECT_FALSE(VerifyVersionInfoW(&v, VER_MAJORVERSION, VerSetConditionMask(0, VER_MAJORVERSION, VER_EQUAL)));
}

// Joins the two halves into one count of 100-nanosecond ticks, so times can be compared and
// subtracted as plain integers.
uint64_t value(const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

TEST(Threads, SnapshotListsTheLeaderFirstWithTimesOnTheSystemEpoch) {
    std::atomic<bool> stop{false};
    std::atomic<DWORD> workerId{0};
    std::thread worker([&] {
        // Storing the id tells the main thread that the worker runs. The loop then keeps it alive,
        // since its snapshot entry and start time are looked up while it exists.
        workerId = GetCurrentThreadId();
        while (!stop)
            std::this_thread::yield();
    });
    while (workerId == 0)
        std::this_thread::yield();

    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    ASSERT_NE(snap, INVALID_HANDLE_VALUE);
    THREADENTRY32 e{};
    e.dwSize = sizeof e;
    std::vector<DWORD> ids;
    for (BOOL ok = Thread32First(snap, &e); ok; ok = Thread32Next(snap, &e)) {
        EXPECT_EQ(e.th32OwnerProcessID, GetCurrentProcessId());
        ids.push_back(e.th32ThreadID);
    }
    // The loop would also end on a real failure, so the error code confirms that the list simply
    // ran out. It has to be read before CloseHandle gets a chance to change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(CloseHandle(snap));
    EXPECT_FALSE(CloseHandle(snap));
    ASSERT_FALSE(ids.empty());
    // The leader's thread id equals the process id, which is why GetCurrentProcessId also serves
    // as a thread id further down.
    EXPECT_EQ(ids.front(), GetCurrentProcessId());
    EXPECT_NE(std::find(ids.begin(), ids.end(), workerId.load()), ids.end());

    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto since1970 =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // One microsecond is ten FILETIME ticks; the added constant moves the start of the count from
    // 1970 to 1601, where FILETIME begins.
    const uint64_t expectedNow = static_cast<uint64_t>(since1970) * 10 + 116444736000000000ULL;
    // Subtracting the smaller from the larger keeps the unsigned difference from wrapping when the
    // second clock reading is the later one.
    EXPECT_LT(value(now) > expectedNow ? value(now) - expectedNow : expectedNow - value(now), 10000000u); // 1 s

    auto creation = [](DWORD id) {
        HANDLE h = OpenThread(THREAD_QUERY_INFORMATION, FALSE, id);
        EXPECT_NE(h, nullptr);
        FILETIME c{}, x{}, k{}, u{};
        EXPECT_TRUE(GetThreadTimes(h, &c, &x, &k, &u));
        EXPECT_TRUE(CloseHandle(h));
        return value(c);
    };
    const uint64_t leader = creation(GetCurrentProcessId());
    const uint64_t other = creation(workerId);
    EXPECT_LE(leader, other);
    // Start times are coarser than the clock, and 100000 ticks allow 10 ms. The hour on the next
    // line is 3600 s times 10000000 ticks.
    EXPECT_LE(other, value(now) + 100000);          // started before now, within the tick resolution
    EXPECT_GT(leader, value(now) - 36000000000ULL); // the test process began within the hour
    stop = true;
    worker.join();

    EXPECT_EQ(OpenThread(THREAD_QUERY_INFORMATION, FALSE, 0), nullptr);
    FILETIME c{};
    EXPECT_FALSE(GetThreadTimes(reinterpret_cast<HANDLE>(0x7777), &c, nullptr, nullptr, nullptr));
    // The armed failure is spent by one call: the first snapshot fails and the second, with the
    // same arguments, succeeds.
    win32sim::failNext(win32sim::Failure::ThreadSnapshot);
    EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0), INVALID_HANDLE_VALUE);
    snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    EXPECT_NE(snap, INVALID_HANDLE_VALUE);
    CloseHandle(snap);
}

TEST(Modules, AddressLeadsToItsModule) {
    // An address inside the stand-in library: VirtualQuery's allocation base is that module's handle.
    const void* code = reinterpret_cast<const void*>(&GetAsyncKeyState);
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_EQ(VirtualQuery(code, &info, sizeof info), sizeof info);
    HMODULE byAddress = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(code), &byAddress));
    EXPECT_EQ(info.AllocationBase, static_cast<void*>(byAddress));
    EXPECT_EQ(info.Type, static_cast<DWORD>(MEM_IMAGE));
    // The lookup by name ignores case: the file is libwin32.so, as the end of its path shows
    // below.
    EXPECT_EQ(GetModuleHandleW(L"LIBWIN32.SO"), byAddress);
    EXPECT_EQ(GetModuleHandleW(L"no-such-module.so"), nullptr);

    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(byAddress, path, MAX_PATH);
    ASSERT_GT(n, 0u);
    const std::wstring p(path, n);
    EXPECT_EQ(p.front(), L'/');
    EXPECT_EQ(p.substr(p.size() - 11), L"libwin32.so");

    // Room for four characters and the terminator. The return value equals the buffer size, 5,
    // which together with the error code marks the path as cut.
    wchar_t small[5];
    EXPECT_EQ(GetModuleFileNameW(byAddress, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small[4], 0);

    // The program itself, and an address in no module.
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(GetModuleHandleW(nullptr), byAddress);
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    EXPECT_NE(std::wstring(path).find(L"test_win32"), std::wstring::npos);
    int onStack = 0;
    ASSERT_EQ(VirtualQuery(&onStack, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.Type, static_cast<DWORD>(MEM_PRIVATE));
    EXPECT_EQ(VirtualQuery(code, &info, sizeof info - 1), 0u);
}

int codeOfTheProgram() {
    return 1;
}

// The module of an address, as the loader states it, for every kind of address; the answer follows a module loaded
// and unloaded between two questions.
TEST(Modules, EveryKindOfAddressLeadsWhereTheLoaderSays) {
    // The reference answer: dladdr returns 0 for an address in no loaded object, which becomes
    // null here to compare directly with byAddress.
    auto loaderBase = [](const void* address) -> void* {
        Dl_info info{};
        return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
    };
    auto byAddress = [](const void* address) -> void* {
        HMODULE module = nullptr;
        return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module)
                   ? static_cast<void*>(module)
                   : nullptr;
    };
    // Static, so it lies in the program's own image and not on the stack like onStack.
    static const int programData = 1;
    int onStack = 0;
    const auto onHeap = std::make_unique<int>(0);
    void* module = dlopen(STALE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const void* moduleCode = dlsym(module, "staleTimerProc");
    const void* moduleData = dlsym(module, "staleCalls");
    ASSERT_TRUE(moduleCode && moduleData);
    struct Case {
        const char* what;
        const void* address;
        bool inModule;
    };
    const Case cases[] = {
        {"the program's code", reinterpret_cast<const void*>(&codeOfTheProgram), true},
        {"the program's data", &programData, true},
        {"the stand-in's code", reinterpret_cast<const void*>(&GetAsyncKeyState), true},
        {"the C library's code", reinterpret_cast<const void*>(&std::strlen), true},
        {"a loaded module's code", moduleCode, true},
        {"a loaded module's data", moduleData, true},
        {"the stack", &onStack, false},
        {"the heap", onHeap.get(), false},
        {"null", nullptr, false},
    };
    // The first check compares with the loader; the second fixes whether there should be a module
    // at all, so two wrong null answers cannot pass by agreeing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(byAddress(c.address), loaderBase(c.address));
        EXPECT_EQ(byAddress(c.address) != nullptr, c.inModule);
    }
    EXPECT_EQ(byAddress(moduleCode), byAddress(moduleData));
    EXPECT_EQ(byAddress(reinterpret_cast<const void*>(&codeOfTheProgram)),
              static_cast<void*>(GetModuleHandleW(nullptr)));
    ASSERT_EQ(dlclose(module), 0);
    // Asserted first because the next check means something just when the library is really
    // unmapped. Until it is looked up again, moduleCode is a bare number and must not be called.
    ASSERT_EQ(loaderBase(moduleCode), nullptr) << "module still mapped";
    EXPECT_EQ(byAddress(moduleCode), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // Loaded again: found again, wherever the loader put it this time.
    module = dlopen(STALE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    moduleCode = dlsym(module, "staleTimerProc");
    EXPECT_NE(byAddress(moduleCode), nullptr);
    EXPECT_EQ(byAddress(moduleCode), loaderBase(moduleCode));
    EXPECT_EQ(dlclose(module), 0);
}

class TestApp : public CWinApp {
public:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
END_MESSAGE_MAP()

TEST(Application, CurrentAppWithoutNameAndEmptyMessageMap) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        // The constructor makes the object the current application and the destructor takes it
        // back, so the end of this block is what the null check after it tests.
        TestApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.m_pszAppName, nullptr);
        const AFX_MSGMAP* map = static_cast<CCmdTarget&>(app).GetMessageMap();
        ASSERT_NE(map, nullptr);
        // An empty map still holds its end marker, an entry with message 0. The base map must be a
        // different one, or a walk up the chain would not leave this class.
        EXPECT_EQ(map->lpEntries[0].nMessage, 0u);
        ASSERT_NE(map->pfnGetBaseMap, nullptr);
        EXPECT_NE(map->pfnGetBaseMap(), map);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    CWinApp named(L"Named");
    EXPECT_EQ(std::wstring(named.m_pszAppName), L"Named");
}

} // namespace
