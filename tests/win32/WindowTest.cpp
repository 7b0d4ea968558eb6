/*
 * Checks a simulated Win32 window layer: class registration, creation and destruction, posted and
 * sent messages, properties, text and enumeration. Windows built on a shared recording procedure
 * write each message they receive into a log, and the tests compare that log with the order they
 * expect. The log is reached through one global pointer, which the fixture sets once the class is
 * registered and clears before it destroys leftover windows. Posted messages reach the procedure
 * only when the owning thread reads and dispatches them, so the tests drive the queue by hand.
 */
#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records what its window receives, with the thread it ran on.
struct Log {
    // Grows in step with threads, so entry i of both describes the same call until a test clears
    // just one of them.
    std::vector<UINT> messages;
    std::vector<DWORD> threads;
    // The answer given to WM_CREATE: 0 lets creation go on, -1 makes CreateWindowExW destroy the
    // window and return null.
    LRESULT createResult = 0;
};
// Null means nothing is recorded. No lock guards the log, so when a window lives on another thread
// the test must join that thread before it reads the log.
Log* activeLog = nullptr;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (activeLog != nullptr) {
        activeLog->messages.push_back(msg);
        activeLog->threads.push_back(GetCurrentThreadId());
        // The message is already logged here, so a refused creation still shows its WM_CREATE.
        // Returning early keeps DefWindowProcW from replacing the answer the test chose.
        if (msg == WM_CREATE)
            return activeLog->createResult;
    }
    // A result that depends on wParam shows that the procedure really ran: 21 gives 42, while a
    // send that fails gives 0.
    if (msg == WM_APP + 1)
        return static_cast<LRESULT>(wParam * 2);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HINSTANCE testInstance() {
    // The address of a static is unique in the process and stays the same, so it can serve as an
    // instance handle. Registering, creating and unregistering must all pass this same value to
    // find the class.
    static int anchor;
    return reinterpret_cast<HINSTANCE>(&anchor);
}

ATOM registerClass(const wchar_t* name, WNDPROC proc = recordingProc, UINT style = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = testInstance();
    wc.lpszClassName = name;
    // A refusal comes back as 0 and is not checked here, because some tests expect it and then
    // read GetLastError.
    return RegisterClassExW(&wc);
}

HWND createMessageWindow(const wchar_t* cls, const wchar_t* title) {
    // HWND_MESSAGE as the parent makes a message-only window, which EnumWindows and FindWindowW
    // pass over.
    return CreateWindowExW(0, cls, title, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, testInstance(), nullptr);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If this fails, the test body is skipped, but TearDown still runs.
        ASSERT_NE(registerClass(L"WindowTestClass"), 0);
        activeLog = &log;
    }
    void TearDown() override {
        // Cleared first, so that the messages sent by the clean-up below are not recorded.
        activeLog = nullptr;
        // Windows go before the class, since a class that still has windows cannot be
        // unregistered. The list may hold null handles from failed creations and handles the test
        // has already destroyed; IsWindow filters out both.
        for (HWND h : created)
            if (IsWindow(h))
                DestroyWindow(h);
        EXPECT_TRUE(UnregisterClassW(L"WindowTestClass", testInstance()));
        win32sim::clearFailures();
    }
    HWND make(const wchar_t* title = L"") {
        HWND h = createMessageWindow(L"WindowTestClass", title);
        created.push_back(h);
        return h;
    }
    Log log;
    std::vector<HWND> created;
};

TEST_F(WindowTest, LifecycleMessagesAndDeadHandles) {
    HWND h = make(L"caption");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(log.messages, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));

    wchar_t buf[16];
    EXPECT_EQ(GetClassNameW(h, buf, 16), 15);
    EXPECT_EQ(std::wstring(buf), L"WindowTestClass");
    // The count includes the terminator: 7 leaves room for 6 of the 15 characters.
    EXPECT_EQ(GetClassNameW(h, buf, 7), 6); // cut to fit, terminated
    EXPECT_EQ(std::wstring(buf), L"Window");
    EXPECT_EQ(GetWindowTextW(h, buf, 16), 7);
    EXPECT_EQ(std::wstring(buf), L"caption");

    log.messages.clear();
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_EQ(log.messages, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(h));

    // Every call on the dead handle fails cleanly.
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageW(h, WM_APP + 1, 21, 0), 0);
    EXPECT_FALSE(PostMessageW(h, WM_APP, 0, 0));
    EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
    EXPECT_EQ(GetClassNameW(h, buf, 16), 0);
    EXPECT_EQ(GetWindowTextW(h, buf, 16), 0);
    EXPECT_FALSE(SetPropW(h, L"p", buf));
    EXPECT_FALSE(SetWindowTextW(h, L"x"));

    // Handles are never reused.
    HWND next = make();
    EXPECT_NE(next, h);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, ClassRegistrationRules) {
    SetLastError(0);
    // The same instance is used as for the fixture's class, so only the letter case differs and
    // the names collide.
    EXPECT_EQ(registerClass(L"windowtestclass"), 0); // names ignore case
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    HWND h = make();
    EXPECT_FALSE(UnregisterClassW(L"WindowTestClass", testInstance()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(h);

    // The error codes are read straight after each failing call, before another call can replace
    // them.
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, testInstance(), nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    WNDCLASSEXW bad{};
    bad.cbSize = sizeof bad - 1;
    bad.lpszClassName = L"Other";
    EXPECT_EQ(RegisterClassExW(&bad), 0);
    EXPECT_FALSE(UnregisterClassW(L"NoSuchClass", testInstance()));

    // Atoms are not handed out twice, even after a class is gone.
    const ATOM first = registerClass(L"Transient");
    ASSERT_TRUE(UnregisterClassW(L"Transient", testInstance()));
    const ATOM second = registerClass(L"Transient");
    EXPECT_NE(first, second);
    EXPECT_TRUE(UnregisterClassW(L"Transient", testInstance()));
}

TEST_F(WindowTest, FailureSwitchesFailOnceAndCreateMinusOneDestroys) {
    // The switch covers a single call: the first registration is refused and the identical second
    // one succeeds.
    win32sim::failNext(win32sim::Failure::RegisterClass);
    EXPECT_EQ(registerClass(L"Switched"), 0);
    ASSERT_NE(registerClass(L"Switched"), 0);
    EXPECT_TRUE(UnregisterClassW(L"Switched", testInstance()));

    win32sim::failNext(win32sim::Failure::CreateWindow);
    EXPECT_EQ(make(), nullptr);
    EXPECT_TRUE(log.messages.empty()); // refused before any message
    EXPECT_NE(make(), nullptr);

    log.messages.clear();
    // By the time WM_CREATE is answered the window exists, so refusing it must also run the
    // destroy messages, unlike the switch above, which leaves the log empty.
    log.createResult = -1;
    EXPECT_EQ(make(), nullptr);
    EXPECT_EQ(log.messages, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, PostedMessagesQueueInOrderAndDispatchToTheProcedure) {
    HWND h = make();
    log.messages.clear();
    EXPECT_TRUE(PostMessageW(h, WM_APP + 5, 0, 0));
    EXPECT_TRUE(PostMessageW(h, WM_APP + 6, 0, 0));
    EXPECT_TRUE(log.messages.empty()); // nothing runs until the queue is read

    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 5));
    // Minimum and maximum are equal, so only this message matches and WM_APP + 5 stays queued for
    // GetMessageW. It is removed but never dispatched, which is why the log later holds WM_APP + 5
    // alone.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_APP + 6, WM_APP + 6, PM_REMOVE)); // filtered out of order
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 6));
    ASSERT_EQ(GetMessageW(&msg, h, 0, 0), TRUE);
    EXPECT_EQ(msg.hwnd, h);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 5));
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_EQ(log.messages, (std::vector<UINT>{WM_APP + 5}));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

    // Messages posted to a window die with it.
    PostMessageW(h, WM_APP + 7, 0, 0);
    DestroyWindow(h);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

    // The quit message belongs to the thread, not to a window, so it still arrives although h is
    // gone. GetMessageW answers FALSE for it, and the exit code travels in wParam.
    PostQuitMessage(3);
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowTest, SendMessageToAnotherThreadRunsOnTheOwnersThread) {
    HWND h = make();
    EXPECT_EQ(SendMessageW(h, WM_APP + 1, 21, 0), 42); // same thread: direct call
    log.messages.clear();
    log.threads.clear();

    std::atomic<LRESULT> answer{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        // Blocks until the owner's thread has run the procedure. The answer is stored before
        // finished is set, so whoever sees finished may read the answer.
        answer = SendMessageW(h, WM_APP + 1, 50, 0);
        finished = true;
    });
    // Pumping has to come before the join: the worker waits for this thread to handle its message,
    // so joining first would leave both waiting on each other.
    EXPECT_TRUE(win32sim::pumpUntil([&] { return finished.load(); }, std::chrono::seconds(10)));
    worker.join();
    EXPECT_EQ(answer.load(), 100);
    ASSERT_EQ(log.threads.size(), 1u);
    EXPECT_EQ(log.threads[0], GetCurrentThreadId());

    // A window created on a thread that has ended is gone with its thread; a send to it answers 0 at once.
    HWND orphan = nullptr;
    std::thread([&] { orphan = createMessageWindow(L"WindowTestClass", L""); }).join();
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_EQ(SendMessageW(orphan, WM_APP + 1, 1, 0), 0);
}

TEST_F(WindowTest, PropertiesTextAndRegisteredMessages) {
    HWND h = make();
    int a = 0, b = 0;
    EXPECT_TRUE(SetPropW(h, L"Owner", &a));
    // The second call replaces the value instead of adding a property, so one removal leaves
    // nothing behind.
    EXPECT_TRUE(SetPropW(h, L"owner", &b)); // same property: names ignore case
    EXPECT_EQ(GetPropW(h, L"OWNER"), &b);
    EXPECT_EQ(RemovePropW(h, L"Owner"), &b);
    EXPECT_EQ(GetPropW(h, L"Owner"), nullptr);
    EXPECT_EQ(RemovePropW(h, L"Owner"), nullptr);

    EXPECT_TRUE(SetWindowTextW(h, L"renamed"));
    wchar_t buf[4];
    // Four places hold three characters and the terminator. The length query below is not bound to
    // a buffer and reports the full 7.
    EXPECT_EQ(GetWindowTextW(h, buf, 4), 3);
    EXPECT_EQ(std::wstring(buf), L"ren");
    EXPECT_EQ(GetWindowTextLengthW(h), 7);

    const UINT m = RegisterWindowMessageW(L"VkcTestMessage");
    // Registered messages are numbered from 0xC000 upwards, clear of the WM_APP range.
    EXPECT_GE(m, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(L"vkctestmessage"), m);
    EXPECT_NE(RegisterWindowMessageW(L"VkcOtherMessage"), m);
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
}

TEST_F(WindowTest, EnumerationSkipsMessageOnlyWindows) {
    HWND hidden = make(L"findme");
    HWND top = CreateWindowExW(0, L"WindowTestClass", L"findme", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               testInstance(), nullptr);
    created.push_back(top);
    ASSERT_NE(top, nullptr);
    // Both windows carry the same title and class, so finding top shows that the message-only one
    // was passed over. Class and title are matched without regard to case.
    EXPECT_EQ(FindWindowW(L"windowtestclass", L"FindMe"), top);
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"WindowTestClass", L"findme"), hidden);

    std::vector<HWND> seen;
    // A lambda with captures cannot become a plain function pointer, so the vector travels through
    // the LPARAM. Returning TRUE keeps the enumeration going.
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_NE(std::find(seen.begin(), seen.end(), top), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), hidden), seen.end());

    // A child dies with its parent, after the parent's WM_DESTROY.
    HWND child =
        CreateWindowExW(0, L"WindowTestClass", L"", WS_CHILD, 0, 0, 1, 1, top, nullptr, testInstance(), nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), top);
    // The child is not in the created list; destroying its parent has to take it along.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child));
}

} // namespace
