/*
 * Runs a modal message loop against scripted steps and checks how it ends: by its own condition,
 * by a fault, or by WM_QUIT. Tests queue steps with win32sim::onModal before entering runLoop,
 * whose idle turns offer them, so the input a step makes is dispatched by the loop under test. The
 * fixture's message log and the handles that steps record then show which window got what. Steps
 * and faults outlive the loop object, so a test that leaves some behind clears them.
 */
#include "InputFixture.h"
#include "win32_modal.h"

namespace {

// Ended means the condition turned false, Fault that idle() refused another turn, Quit that
// WM_QUIT was taken from the queue.
enum class LoopEnd { Ended, Fault, Quit };

// A nested loop as a modal dialog runs one: it dispatches while `running` holds, takes an idle turn whenever its
// queue is empty, and passes WM_QUIT on to the loop outside it.
LoopEnd runLoop(HWND window, const std::function<bool()>& running) {
    // Lives for the whole call, so the early returns also leave the loop; modalDepth is expected
    // to be 2 inside a nested loop and 0 after the last.
    win32::Win32ModalLoop loop(window);
    MSG msg;
    while (running()) {
        // Only looks: GetMessageW below takes the message. Calling that on an empty queue would
        // block, and no step would get its turn.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!loop.idle())
                return LoopEnd::Fault;
            // Back to the condition first, since a step can end the loop without posting a
            // message, as the one counting up `done` does.
            continue;
        }
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit has been consumed by now, so it is posted again with its exit code; without
            // this the loop outside would run on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return LoopEnd::Quit;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return LoopEnd::Ended;
}

class ModalLoopTest : public InputFixture {
protected:
    HWND dialog(const wchar_t* title, RECT r = {100, 100, 400, 300}) {
        HWND h = window(nullptr, WS_POPUP | WS_VISIBLE, r, title);
        win32sim::pumpMessages();
        return h;
    }

    // extraStyle replaces the default instead of adding to it: a disabled control that should show
    // must pass WS_VISIBLE as well, and 0 makes a hidden one.
    HWND button(HWND parent, const wchar_t* caption, RECT r, DWORD extraStyle = WS_VISIBLE) {
        return window(parent, WS_CHILD | extraStyle, r, caption);
    }

    static bool released(HWND hwnd) {
        for (auto& m : log)
            if (m.hwnd == hwnd && m.message == WM_LBUTTONUP)
                return true;
        return false;
    }
};

TEST_F(ModalLoopTest, StepsRunInIdleTurnsWithTheLoopsWindowUntilOneIsConsumed) {
    HWND dlg = dialog(L"Steps");
    HWND ok = button(dlg, L"OK", {10, 10, 80, 40});
    std::vector<HWND> offered;
    int waits = 0;
    win32sim::onModal([&](HWND h) {
        offered.push_back(h);
        return ++waits == 3; // kept for two turns, consumed on the third
    });
    win32sim::onModal([&](HWND h) {
        offered.push_back(h);
        return win32sim::clickButton(h, "OK");
    });
    EXPECT_EQ(runLoop(dlg, [&] { return !released(ok); }), LoopEnd::Ended);
    // Three offers of the first step and one of the second: a step that returns false keeps its
    // place, and the next one waits behind it.
    EXPECT_EQ(offered, (std::vector<HWND>{dlg, dlg, dlg, dlg}));
    EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
    EXPECT_EQ(win32sim::modalDepth(), 0u);
    // The click came as real input: moved, pressed, released.
    EXPECT_EQ(kinds(only({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(ModalLoopTest, AnUnscriptedLoopEndsWithTheFaultAndNothingHangs) {
    struct Case {
        const char* name;
        bool stuckStep; // a step that never consumes itself
    };
    const Case cases[] = {{"no step at all", false}, {"a step that always waits", true}};
    HWND dlg = dialog(L"Never ends");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int offers = 0;
        if (c.stuckStep)
            win32sim::onModal([&](HWND) {
                ++offers;
                return false;
            });
        int hookRuns = 0;
        // Counts idle turns independently of the steps, so the limit can be checked even when
        // there is no step to offer.
        const size_t hook = win32::addModalIdleHook([&] { ++hookRuns; });
        EXPECT_EQ(runLoop(dlg, [] { return true; }), LoopEnd::Fault);
        win32::removeModalIdleHook(hook);
        EXPECT_EQ(hookRuns, win32::Win32ModalLoop::maxIdleTurns);
        EXPECT_EQ(offers, c.stuckStep ? win32::Win32ModalLoop::maxIdleTurns : 0);
        EXPECT_EQ(win32sim::modalStepsLeft(), c.stuckStep ? 1u : 0u);
        auto faults = win32sim::modalFaults();
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].message, "modal loop never ended");
        EXPECT_EQ(faults[0].title, "Never ends");
        // The next case expects exactly one fault, and the stuck step refers to this pass's
        // `offers`, so neither may outlive the pass.
        win32sim::clearModalFaults();
        win32sim::clearModalSteps();
    }
}

TEST_F(ModalLoopTest, AConsumedStepStartsTheCountAgain) {
    HWND dlg = dialog(L"Slow");
    int done = 0;
    // Each step waits 900 turns before it acts: 1,800 idle turns in all, never 1,000 in a row without a step.
    for (int i = 0; i < 2; ++i)
        win32sim::onModal([&, waited = 0](HWND) mutable {
            // The counter belongs to the closure, so each step starts from zero: offers 1 to 899
            // return false and the 900th consumes it.
            if (++waited < 900)
                return false;
            ++done;
            return true;
        });
    EXPECT_EQ(runLoop(dlg, [&] { return done < 2; }), LoopEnd::Ended);
    EXPECT_TRUE(win32sim::modalFaults().empty());
}

TEST_F(ModalLoopTest, StepsGoToTheInnermostLoopOnly) {
    HWND outer = dialog(L"Outer");
    HWND open = button(outer, L"&Open...", {10, 10, 80, 40});
    HWND inner{};
    LoopEnd innerEnd{};
    // The inner loop runs inside the outer loop's DispatchMessageW, so the outer one takes no idle
    // turn until the inner dialog is gone. That is why the third step gets the outer window again.
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM) {
        if (h == open && msg == WM_LBUTTONUP) { // the button opens a dialog of its own
            inner = dialog(L"Inner", {150, 150, 300, 250});
            innerEnd = runLoop(inner, [&] { return IsWindow(inner) != FALSE; });
        }
    };
    std::vector<HWND> offered;
    win32sim::onModal([&](HWND h) {
        offered.push_back(h);
        return win32sim::clickButton(h, "Open...");
    });
    win32sim::onModal([&](HWND h) {
        offered.push_back(h);
        EXPECT_EQ(win32sim::modalDepth(), 2u);
        return win32sim::closeWindow(h); // the default procedure destroys it
    });
    win32sim::onModal([&](HWND h) {
        offered.push_back(h);
        return win32sim::closeWindow(h);
    });
    EXPECT_EQ(runLoop(outer, [&] { return IsWindow(outer) != FALSE; }), LoopEnd::Ended);
    EXPECT_EQ(innerEnd, LoopEnd::Ended);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(offered, (std::vector<HWND>{outer, inner, outer}));
}

TEST_F(ModalLoopTest, QuitInsideANestedLoopEndsEveryLoopAndStaysPosted) {
    HWND outer = dialog(L"Outer");
    LoopEnd innerEnd{};
    win32sim::onModal([&](HWND) {
        HWND inner = dialog(L"Inner", {150, 150, 300, 250});
        // Queued while the outer step is still running. The inner loop must be offered this one;
        // getting the outer step again would open dialogs without end.
        win32sim::onModal([](HWND) {
            PostQuitMessage(7);
            return true;
        });
        innerEnd = runLoop(inner, [] { return true; }); // a loop may also start inside a step
        return true;
    });
    EXPECT_EQ(runLoop(outer, [] { return true; }), LoopEnd::Quit);
    EXPECT_EQ(innerEnd, LoopEnd::Quit);
    MSG msg{};
    // Both loops posted the 7 again on their way out. Removing it here leaves no quit in the queue
    // for a later loop.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ModalLoopTest, KeysAndClicksFromStepsReachTheDialogsWindows) {
    HWND dlg = dialog(L"Keys");
    HWND field = button(dlg, L"", {10, 10, 200, 40});
    SetFocus(field);
    win32sim::onModal([](HWND) {
        win32sim::typeText("hi");
        win32sim::pressKey(VK_ESCAPE);
        return true;
    });
    bool escaped = false;
    onMessage = [&](HWND h, UINT msg, WPARAM wParam, LPARAM) {
        // 27 is the Escape character, typed last, so the loop ends only after the letters before
        // it have been dispatched.
        if (h == field && msg == WM_CHAR && wParam == 27)
            escaped = true;
    };
    EXPECT_EQ(runLoop(dlg, [&] { return !escaped; }), LoopEnd::Ended);
    std::vector<WPARAM> typed;
    for (auto& m : only({WM_CHAR}))
        typed.push_back(m.wParam);
    EXPECT_EQ(typed, (std::vector<WPARAM>{'h', 'i', 27}));
}

TEST_F(ModalLoopTest, ClickButtonFindsOnlyVisibleEnabledControlsByCaption) {
    HWND dlg = dialog(L"Buttons");
    HWND panel = button(dlg, L"", {0, 0, 300, 200});
    HWND hidden = button(panel, L"Hidden", {10, 10, 60, 30}, 0);
    HWND disabled = button(panel, L"Disabled", {70, 10, 120, 30}, WS_VISIBLE | WS_DISABLED);
    // In a caption && shows one ampersand and a single & marks the access key, so this reads "Save
    // & Close". The cases look it up both as shown and as written.
    HWND deep = button(panel, L"Save && &Close", {10, 50, 60, 70});
    HWND covered = button(dlg, L"Covered", {200, 150, 250, 190});
    // The covered button lies at 300,250 to 350,290 on the screen, its own rectangle moved by the
    // dialog's 100,100, wholly inside this window.
    dialog(L"Over", {290, 240, 400, 300}); // a newer window over the covered button
    (void)hidden;
    (void)disabled;
    struct Case {
        const char* caption;
        HWND clicked;
    };
    const Case cases[] = {
        {"Hidden", nullptr},  {"Disabled", nullptr},  {"Missing", nullptr},
        {"Covered", nullptr}, {"Save & Close", deep}, {"Save && &Close", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Two cases click the same button, so a release left from the first would let the second
        // pass.
        log.clear();
        EXPECT_EQ(win32sim::clickButton(dlg, c.caption), c.clicked != nullptr);
        win32sim::pumpMessages();
        if (c.clicked != nullptr)
            EXPECT_TRUE(released(c.clicked));
        else
            EXPECT_TRUE(only({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    }
    (void)covered;
    EXPECT_FALSE(win32sim::clickButton(reinterpret_cast<HWND>(0x7FFF0), "OK"));
    EXPECT_FALSE(win32sim::closeWindow(reinterpret_cast<HWND>(0x7FFF0)));
}

} // namespace
