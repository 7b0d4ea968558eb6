#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Fired {
    HWND hwnd;
    UINT_PTR id;
    DWORD thread;
    uint64_t tick;
};

std::mutex firedLock;
std::vector<Fired> fired;
std::vector<UINT_PTR> killInProc; // ids the procedure kills when it runs (itself or others)

void CALLBACK recordingTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
    EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
    {
        std::lock_guard<std::mutex> guard(firedLock);
        fired.push_back({hwnd, id, GetCurrentThreadId(), win32sim::clockTicks()});
    }
    for (UINT_PTR k : killInProc)
        KillTimer(hwnd, k);
}

std::vector<Fired> takeFired() {
    std::lock_guard<std::mutex> guard(firedLock);
    return std::exchange(fired, {});
}

std::atomic<int> windowTimerMessages{0};
std::atomic<int> appMessages{0};

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER)
        ++windowTimerMessages;
    if (msg == WM_APP)
        ++appMessages;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HINSTANCE instance() {
    static int anchor;
    return reinterpret_cast<HINSTANCE>(&anchor);
}

class TimerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = plainProc;
        wc.hInstance = instance();
        wc.lpszClassName = L"TimerTestClass";
        ASSERT_NE(RegisterClassExW(&wc), 0);
    }
    static void TearDownTestSuite() { UnregisterClassW(L"TimerTestClass", instance()); }
    static HWND makeWindow() {
        return CreateWindowExW(0, L"TimerTestClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance(), nullptr);
    }
    void SetUp() override {
        hwnd = makeWindow();
        ASSERT_NE(hwnd, nullptr);
        killInProc.clear();
        takeFired();
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        win32sim::clearFailures();
        killInProc.clear();
    }
    HWND hwnd = nullptr;
};

TEST_F(TimerTest, IntervalsMapOntoTicksNeverEarly) {
    const struct {
        UINT ms;
        UINT effective;
        uint64_t ticks;
    } cases[] = {
        {0, 10, 1},  {1, 10, 1},  {10, 10, 1},      {16, 16, 1},
        {17, 17, 2}, {20, 20, 2}, {1000, 1000, 60}, {0xFFFFFFFFu, 0x7FFFFFFF, 128849019},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SetTimer(hwnd, 7, c.ms, recordingTimerProc), 7u);
        const uint64_t armed = win32sim::clockTicks();
        auto info = win32sim::timers();
        auto it = std::find_if(info.begin(), info.end(), [&](auto& t) { return t.hwnd == hwnd && t.id == 7; });
        ASSERT_NE(it, info.end());
        EXPECT_EQ(it->requestedMs, c.ms);
        EXPECT_EQ(it->effectiveMs, c.effective);
        EXPECT_EQ(it->dueTick, armed + c.ticks) << c.ms;
        EXPECT_GE(it->dueTick - armed, (c.effective * 60 + 999) / 1000); // never before the interval has passed
        if (c.ticks < 1000) {
            win32sim::advanceClock(c.ticks - 1);
            EXPECT_TRUE(takeFired().empty()) << c.ms;
            win32sim::advanceClock(1);
            auto f = takeFired();
            ASSERT_EQ(f.size(), 1u) << c.ms;
            EXPECT_EQ(f[0].tick, armed + c.ticks);
        }
        KillTimer(hwnd, 7);
    }
}

TEST_F(TimerTest, PeriodicTimerCarriesItsProcedureAndRunsOncePerInterval) {
    ASSERT_EQ(SetTimer(hwnd, 3, 100, recordingTimerProc), 3u); // 6 ticks
    win32sim::advanceClock(6);
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)); // advanceClock pumped it already
    EXPECT_EQ(takeFired().size(), 1u);
    win32sim::advanceClock(30);
    auto f = takeFired();
    ASSERT_EQ(f.size(), 5u);
    for (size_t i = 1; i < f.size(); ++i)
        EXPECT_EQ(f[i].tick - f[i - 1].tick, 6u);

    // The message itself: WM_TIMER with the id in wParam and the procedure in lParam. Nobody pumps here, so
    // further intervals do not queue a second one.
    KillTimer(hwnd, 3);
    ASSERT_EQ(SetTimer(hwnd, 4, 10, recordingTimerProc), 4u);
    std::thread([] { win32sim::advanceClock(5); }).join(); // fires, but pumps only the other thread
    ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&recordingTimerProc));
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(takeFired().empty());
    DispatchMessageW(&msg);
    EXPECT_EQ(takeFired().size(), 1u);

    // Without a procedure, the window's own procedure receives WM_TIMER, once per interval.
    KillTimer(hwnd, 4);
    windowTimerMessages = 0;
    ASSERT_EQ(SetTimer(hwnd, 6, 50, nullptr), 6u); // 3 ticks
    win32sim::advanceClock(9);
    EXPECT_EQ(windowTimerMessages.load(), 3);
    KillTimer(hwnd, 6);
    ASSERT_EQ(SetTimer(hwnd, 4, 10, recordingTimerProc), 4u);

    // A WM_TIMER naming another procedure than the one armed is not called.
    MSG forged{hwnd, WM_TIMER, 4, reinterpret_cast<LPARAM>(&plainProc), 0, {0, 0}};
    DispatchMessageW(&forged);
    EXPECT_TRUE(takeFired().empty());
}

TEST_F(TimerTest, KillTimerInsideTheProcedureDropsAPendingMessage) {
    // Both fall due at the same tick; the first to run kills the second, whose WM_TIMER already waits.
    ASSERT_EQ(SetTimer(hwnd, 1, 10, recordingTimerProc), 1u);
    ASSERT_EQ(SetTimer(hwnd, 2, 10, recordingTimerProc), 2u);
    killInProc = {1, 2};
    win32sim::advanceClock(1);
    auto f = takeFired();
    ASSERT_EQ(f.size(), 1u);
    win32sim::advanceClock(10);
    EXPECT_TRUE(takeFired().empty());
    EXPECT_TRUE(win32sim::timers().empty() || std::none_of(win32sim::timers().begin(), win32sim::timers().end(),
                                                           [&](auto& t) { return t.hwnd == hwnd; }));
    SetLastError(0);
    EXPECT_FALSE(KillTimer(hwnd, 1));

    // Killed while its WM_TIMER waits unread: the message leaves the queue too.
    killInProc.clear();
    ASSERT_EQ(SetTimer(hwnd, 5, 10, recordingTimerProc), 5u);
    std::thread([] { win32sim::advanceClock(1); }).join();
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_TRUE(KillTimer(hwnd, 5));
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST_F(TimerTest, OnlyTheWindowsThreadArmsItsTimersWhichRunThere) {
    // Another thread is refused, as Windows refuses it: nothing is armed and nothing fires.
    UINT_PTR answered = 1;
    DWORD error = 0;
    std::thread([&] {
        answered = SetTimer(hwnd, 9, 1, recordingTimerProc);
        error = GetLastError();
    }).join();
    EXPECT_EQ(answered, 0u);
    EXPECT_EQ(error, DWORD(ERROR_ACCESS_DENIED));
    win32sim::advanceClock(1);
    EXPECT_TRUE(takeFired().empty());
    EXPECT_FALSE(KillTimer(hwnd, 9)) << "no such timer";
    std::vector<Fired> f;

    // A worker's window: the clock moved here fires the timer, but only the worker's own pump runs it.
    std::atomic<HWND> workerWindow{nullptr};
    std::atomic<bool> go{false}, done{false};
    std::atomic<DWORD> workerId{0};
    std::thread worker([&] {
        workerId = GetCurrentThreadId();
        HWND w = makeWindow();
        SetTimer(w, 5, 10, recordingTimerProc);
        workerWindow = w;
        while (!go)
            std::this_thread::yield();
        win32sim::pumpMessages();
        DestroyWindow(w);
        done = true;
    });
    while (workerWindow.load() == nullptr)
        std::this_thread::yield();
    win32sim::advanceClock(1);
    EXPECT_TRUE(takeFired().empty());
    go = true;
    worker.join();
    f = takeFired();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].thread, workerId.load());
}

TEST_F(TimerTest, FailuresAndDeadWindows) {
    win32sim::failNext(win32sim::Failure::SetTimer);
    EXPECT_EQ(SetTimer(hwnd, 1, 10, recordingTimerProc), 0u);
    EXPECT_EQ(SetTimer(hwnd, 1, 10, recordingTimerProc), 1u);

    // Destroying the window kills its timers and their pending messages.
    HWND other = makeWindow();
    ASSERT_EQ(SetTimer(other, 1, 10, recordingTimerProc), 1u);
    std::thread([] { win32sim::advanceClock(1); }).join();
    DestroyWindow(other);
    EXPECT_EQ(SetTimer(other, 2, 10, recordingTimerProc), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    win32sim::pumpMessages();
    auto f = takeFired();
    ASSERT_EQ(f.size(), 1u); // only hwnd's timer, which was pending too
    EXPECT_EQ(f[0].hwnd, hwnd);
}

TEST_F(TimerTest, RealTimePumpRunsATimerArmedWhileItPumps) {
    // Only the window's thread arms its timers: this one is armed between two of the pump's steps.
    using Clock = std::chrono::steady_clock;
    Clock::time_point armedAt{};
    bool armed = false;
    const bool ran = win32sim::pumpUntil(
        [&] {
            if (!armed) {
                armedAt = Clock::now();
                armed = SetTimer(hwnd, 11, 1, recordingTimerProc) == 11u;
            }
            std::lock_guard<std::mutex> guard(firedLock);
            return !fired.empty();
        },
        std::chrono::seconds(20));
    const auto returned = Clock::now();
    ASSERT_TRUE(armed);
    ASSERT_TRUE(ran);
    auto f = takeFired();
    // The timer is periodic: on a loaded machine a second interval can pass within the pump step that ran the first.
    ASSERT_GE(f.size(), 1u);
    EXPECT_EQ(f[0].id, 11u);
    EXPECT_EQ(f[0].thread, GetCurrentThreadId());
    // Ran as soon as it fell due, not when the pump's deadline came.
    EXPECT_LT(returned - armedAt, std::chrono::seconds(5));
    KillTimer(hwnd, 11);

    const uint64_t before = win32sim::clockTicks();
    EXPECT_FALSE(win32sim::pumpUntil([] { return false; }, std::chrono::milliseconds(50)));
    EXPECT_GE(win32sim::clockTicks(), before + 2); // the clock followed real time
}

// What the caller waits for comes first: once it holds, the pump dispatches nothing more, not even what was queued
// with it, so that what the caller does next always comes before what other threads finish meanwhile.
TEST_F(TimerTest, RealTimePumpDispatchesNothingOnceWhatItWaitsForHolds) {
    appMessages = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PostMessageW(hwnd, WM_APP, 0, 0));
    EXPECT_TRUE(win32sim::pumpUntil([] { return appMessages >= 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(appMessages, 1);
    EXPECT_TRUE(win32sim::pumpUntil([] { return true; }, std::chrono::seconds(20)));
    EXPECT_EQ(appMessages, 1) << "a wait for what already holds pumps nothing";
    win32sim::pumpMessages();
    EXPECT_EQ(appMessages, 3);
}

} // namespace

namespace {

TEST(UnloadedModule, ProceduresOfAnUnloadedModuleAreNotCalled) {
    void* module = dlopen(STALE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto timerProc = reinterpret_cast<TIMERPROC>(dlsym(module, "staleTimerProc"));
    auto windowProc = reinterpret_cast<WNDPROC>(dlsym(module, "staleWindowProc"));
    auto* calls = static_cast<int*>(dlsym(module, "staleCalls"));
    ASSERT_TRUE(timerProc && windowProc && calls);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(module);
    wc.lpszClassName = L"StaleClass";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, L"StaleClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_EQ(SetTimer(hwnd, 1, 10, timerProc), 1u);
    win32sim::advanceClock(1);
    EXPECT_EQ(*calls, 4); // WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, the timer

    ASSERT_EQ(dlclose(module), 0);
    Dl_info info{};
    ASSERT_EQ(dladdr(reinterpret_cast<const void*>(timerProc), &info), 0) << "module still mapped";
    win32sim::advanceClock(2);
    PostMessageW(hwnd, WM_APP, 0, 0);
    win32sim::pumpMessages();
    EXPECT_EQ(SendMessageW(hwnd, WM_APP, 0, 0), 0);
    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_TRUE(UnregisterClassW(L"StaleClass", wc.hInstance));
}

} // namespace
