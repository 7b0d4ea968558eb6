/*
 * Builds small window trees and checks how focus, activation, enabling and mouse capture move
 * between windows. Each test makes its windows through make, calls the API, then compares the
 * state it reports, and mostly also the logged messages that only filters by type. The log keeps
 * growing, so a test that cares about one step clears it just before that step.
 */
#include "WindowFixture.h"

namespace {

class FocusTest : public WindowFixture {};

TEST_F(FocusTest, KillFocusReachesTheOldWindowBeforeSetFocusReachesTheNew) {
    HWND top = make(nullptr, WS_POPUP, {0, 0, 100, 100}); // hidden: its children may still take the focus
    HWND a = make(top, WS_CHILD, {0, 0, 10, 10});
    HWND b = make(top, WS_CHILD, {20, 0, 30, 10});
    SetFocus(a);
    ASSERT_EQ(GetFocus(), a);
    // Drops the messages from creation and from the first SetFocus, so the expected list holds
    // just the move from a to b.
    log.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    // In both messages wParam names the other window: the one gaining the focus for WM_KILLFOCUS,
    // the one losing it for WM_SETFOCUS. Comparing whole vectors also pins the order.
    const std::vector<LoggedMessage> expected = {
        {a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b), 0},
        {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a), 0},
    };
    EXPECT_EQ(only({WM_KILLFOCUS, WM_SETFOCUS}), expected);
    log.clear();
    SetFocus(b); // no change, no messages
    EXPECT_TRUE(only({WM_KILLFOCUS, WM_SETFOCUS}).empty());
    // Destroying the focus window leaves no focus at all; neither the sibling a nor the parent
    // inherits it.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, DisablingTakesFocusAndCaptureAndBlocksTheSubtree) {
    HWND top = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND panel = make(top, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50});
    HWND button = make(panel, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10});
    // Focus and capture sit on the grandchild, so disabling panel has to look at its whole
    // subtree, not just at panel itself.
    SetFocus(button);
    SetCapture(button);
    EXPECT_TRUE(IsWindowEnabled(button));
    EXPECT_FALSE(EnableWindow(panel, FALSE)); // was enabled
    EXPECT_FALSE(IsWindowEnabled(panel));
    EXPECT_FALSE(IsWindowEnabled(button)); // under a disabled parent
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // Only panel is told. The button's own flag never changes, which is why enabling panel again
    // is enough to enable the button.
    auto enables = only({WM_ENABLE});
    ASSERT_EQ(enables.size(), 1u);
    EXPECT_EQ(enables[0], (LoggedMessage{panel, WM_ENABLE, FALSE, 0}));
    EXPECT_TRUE(EnableWindow(panel, TRUE)); // was disabled
    EXPECT_TRUE(IsWindowEnabled(button));
    EXPECT_FALSE(IsWindowEnabled(reinterpret_cast<HWND>(0x7FFF0)));
}

TEST_F(FocusTest, ActivationMovesWithShowingAndHiding) {
    HWND first = make(nullptr, WS_POPUP, {0, 0, 50, 50});
    HWND owned = make(first, WS_POPUP, {10, 10, 40, 40}); // owned by `first`
    ShowWindow(first, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(GetFocus(), first); // an activated window takes the focus

    log.clear();
    ShowWindow(owned, SW_SHOW);
    // The old window is deactivated completely before the new one hears anything, and lParam of
    // WM_ACTIVATE names the opposite window.
    const std::vector<LoggedMessage> expected = {
        {first, WM_NCACTIVATE, FALSE, 0},
        {first, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(owned)},
        {owned, WM_NCACTIVATE, TRUE, 0},
        {owned, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(first)},
    };
    EXPECT_EQ(only({WM_NCACTIVATE, WM_ACTIVATE}), expected);
    EXPECT_EQ(GetActiveWindow(), owned);

    ShowWindow(owned, SW_HIDE); // the owner gets it back
    EXPECT_EQ(GetActiveWindow(), first);

    struct Case {
        const char* name;
        int command;
        bool activates;
    };
    const Case cases[] = {{"show", SW_SHOW, true},
                          {"normal", SW_SHOWNORMAL, true},
                          {"no activate", SW_SHOWNOACTIVATE, false},
                          {"as is", SW_SHOWNA, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with owned hidden and first active, whatever the previous command left
        // behind.
        ShowWindow(owned, SW_HIDE);
        SetActiveWindow(first);
        ShowWindow(owned, c.command);
        EXPECT_EQ(GetActiveWindow(), c.activates ? owned : first);
    }
    // Shown without activation, so first is still active when the moves below begin.
    ShowWindow(owned, SW_SHOWNA);
    SetWindowPos(owned, nullptr, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetActiveWindow(), first);
    // Even a plain move activates the window unless SWP_NOACTIVATE is given; the same flag's
    // absence lets SWP_SHOWWINDOW activate below.
    SetWindowPos(owned, nullptr, 2, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(GetActiveWindow(), owned);
    SetWindowPos(owned, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(owned));
    EXPECT_EQ(GetActiveWindow(), first);
    SetWindowPos(owned, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned); // the owner of a destroyed active window is activated
    EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(FocusTest, FocusOnAChildActivatesItsTopLevelWindow) {
    HWND one = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND two = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND child = make(one, WS_CHILD | WS_VISIBLE, {0, 0, 5, 5});
    // The visible top-level window made last is active, so the SetFocus below has to take
    // activation from two.
    ASSERT_EQ(GetActiveWindow(), two);
    SetFocus(child);
    EXPECT_EQ(GetActiveWindow(), one);
    EXPECT_EQ(GetFocus(), child);               // activation did not pull the focus to the frame
    EXPECT_EQ(SetActiveWindow(child), nullptr); // a child is never the active window
    EXPECT_EQ(GetActiveWindow(), one);
}

TEST_F(FocusTest, CaptureChangesAreAnnounced) {
    HWND top = make(nullptr, WS_POPUP, {0, 0, 50, 50});
    HWND a = make(top, WS_CHILD, {0, 0, 5, 5});
    HWND b = make(top, WS_CHILD, {0, 0, 5, 5});
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // Only the window losing the capture is told, with the new holder in lParam, or 0 after
    // ReleaseCapture. The first SetCapture adds no entry because nobody held the capture before
    // it.
    const std::vector<LoggedMessage> expected = {
        {a, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(b)},
        {b, WM_CAPTURECHANGED, 0, 0},
    };
    EXPECT_EQ(only({WM_CAPTURECHANGED}), expected);
}

} // namespace
