/*
 * Takes the scheduler from a process without its hidden window through refused calls, window
 * creation and timers that fire, with simulated Win32 failures and a simulated clock. Callbacks
 * report into records on the test's stack, so their deletion can be checked once they are gone.
 * The window handle and the id counter are process-wide, so the expected ids hold only if nothing
 * was scheduled earlier.
 */
#include "RecordingCallback.h"
#include "vkcplatScheduler.h"

#include <win32sim.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace plat = vkc::plat;

namespace {

std::wstring className(HWND window) {
    wchar_t buffer[128] = {};
    const int n = GetClassNameW(window, buffer, 128);
    return std::wstring(buffer, n > 0 ? n : 0);
}

std::wstring windowTitle(HWND window) {
    wchar_t buffer[128] = {};
    const int n = GetWindowTextW(window, buffer, 128);
    return std::wstring(buffer, n > 0 ? n : 0);
}

bool isLowerHex40(const std::wstring& s) {
    return s.size() == 40 && s.find_first_not_of(L"0123456789abcdef") == std::wstring::npos;
}

UINT armedMs(HWND window, uint32_t id) {
    for (const auto& timer : win32sim::timers())
        if (timer.hwnd == window && timer.id == id)
            return timer.requestedMs;
    // No such timer: a value that cannot pass for the 1 ms the test expects.
    return 0xFFFFFFFF;
}

// One story in order, since every step depends on the process-wide state the previous ones left.
TEST(FreshScheduler, WindowCreationAndFirstIds) {
    ASSERT_EQ(plat::hiddenWindowHandle.load(), nullptr);

    CallbackRecord early;
    // The scheduler owns the callback even when it refuses it: id 0 comes back and the callback is
    // already deleted, without a run.
    EXPECT_EQ(plat::scheduleCallback(new RecordingCallback(&early), 0.0), 0u);
    EXPECT_EQ(early.deletions.load(), 1);
    EXPECT_EQ(plat::scheduleCallback(nullptr, 0.0), 0u);

    // Each failed creation must leave the handle null and still let a later attempt succeed.
    win32sim::failNext(win32sim::Failure::RegisterClass);
    plat::createHiddenWindow();
    EXPECT_EQ(plat::hiddenWindowHandle.load(), nullptr);
    win32sim::failNext(win32sim::Failure::CreateWindow);
    plat::createHiddenWindow();
    EXPECT_EQ(plat::hiddenWindowHandle.load(), nullptr);
    CallbackRecord refused;
    EXPECT_EQ(plat::scheduleCallback(new RecordingCallback(&refused), 0.0), 0u);
    EXPECT_EQ(refused.deletions.load(), 1);

    plat::createHiddenWindow();
    const HWND window = plat::hiddenWindowHandle.load();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(isLowerHex40(className(window)));
    EXPECT_EQ(className(window), windowTitle(window));
    // The framework is linked into this program, so the program is the module its window procedures live in.
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), GetModuleHandleW(nullptr));
    plat::createHiddenWindow();
    EXPECT_EQ(plat::hiddenWindowHandle.load(), window);

    CallbackRecord first, second, failed, fourth;
    EXPECT_EQ(plat::scheduleCallback(new RecordingCallback(&first), 0.0), 1u);
    EXPECT_EQ(plat::scheduleCallback(new RecordingCallback(&second), 0.0), 2u);
    // A delay of 0.0 is armed as 1 ms, so advancing the clock by 1 is enough below.
    EXPECT_EQ(armedMs(window, 1), 1u);
    EXPECT_EQ(armedMs(window, 2), 1u);

    // A timer that fails to arm still uses up its id: 3 is lost and the next callback gets 4.
    win32sim::failNext(win32sim::Failure::SetTimer);
    EXPECT_EQ(plat::scheduleCallback(new RecordingCallback(&failed), 0.0), 0u);
    EXPECT_EQ(failed.deletions.load(), 1);
    EXPECT_EQ(plat::scheduleCallback(new RecordingCallback(&fourth), 0.0), 4u);

    win32sim::advanceClock(1);
    for (CallbackRecord* record : {&first, &second, &fourth}) {
        EXPECT_EQ(record->runs.load(), 1);
        EXPECT_EQ(record->deletions.load(), 1);
    }
    EXPECT_EQ(failed.runs.load(), 0);
}

} // namespace
