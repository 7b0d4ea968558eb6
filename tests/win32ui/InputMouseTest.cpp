/*
 * Drives a simulated mouse through win32sim and checks which window gets which message, with what
 * button bits and coordinates. The usual path is to make windows, pump and clear the log, post
 * moves or presses, pump again, then read the log through input() or only(). Posted input stays
 * queued until pumpMessages(), so a check made before the pump sees nothing of it. Target,
 * modifiers and activation are settled when the input is posted, which several tests prove by
 * changing state before pumping. Case tables name windows by pointer to member, because the
 * handles do not exist until the scene is built.
 */
#include "InputFixture.h"

namespace {

using win32sim::MouseButton;

// A shared scene whose windows each give the pointer a different reason to land on them or pass
// them by: nested, hidden, disabled, overlapping or with a caption. The case tables depend on
// these exact rectangles, so moving a window means recomputing their points.
class InputMouseTest : public InputFixture {
protected:
    // A at (100, 100) 200 x 200 with children; B over A's right edge, with a caption; D disabled.
    void makeScene() {
        // Rectangles are left, top, right, bottom; a child's are in its parent's client
        // coordinates. So shown starts at screen (110, 110), and inner at 100 + 10 + 5 = (115,
        // 115).
        a = window(nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 300, 300}, L"A");
        shown = window(a, WS_CHILD | WS_VISIBLE, {10, 10, 60, 60});
        inner = window(shown, WS_CHILD | WS_VISIBLE, {5, 5, 25, 25});
        hidden = window(a, WS_CHILD, {70, 10, 120, 60});
        disabled = window(a, WS_CHILD | WS_VISIBLE | WS_DISABLED, {10, 70, 60, 120});
        // Made after A, so it lies above A where they overlap, x 250 to 300 and y 100 to 200. Its
        // frame and caption push its client origin to (253, 123), which the expected client points
        // rely on.
        b = window(nullptr, WS_POPUP | WS_VISIBLE | WS_CAPTION, {250, 100, 400, 200}, L"B");
        d = window(nullptr, WS_POPUP | WS_VISIBLE | WS_DISABLED, {500, 500, 600, 600}, L"D");
        // Creation and activation leave messages behind; they are pumped out and dropped so that a
        // test's log holds just its own input.
        win32sim::pumpMessages();
        log.clear();
    }

public: // the cases below point at these
    // They must be public: a TEST_F body belongs to a derived class, and from there
    // &InputMouseTest::a does not compile for a protected member.
    HWND a{}, shown{}, inner{}, hidden{}, disabled{}, b{}, d{};
};

TEST_F(InputMouseTest, InputWaitsInTheQueueUntilPumped) {
    makeScene();
    // The point (3, 4) misses inner, which starts at (5, 5) in this window, so shown itself is hit
    // and the click is accepted.
    ASSERT_TRUE(win32sim::click(shown, {3, 4}));
    EXPECT_TRUE(input().empty()); // posted, not sent
    EXPECT_GT(win32sim::pumpMessages(), 0u);
    // One click makes three messages: the move to the point, the press and the release.
    EXPECT_EQ(input().size(), 3u);
}

TEST_F(InputMouseTest, ClickPostsMoveDownUpWithTheButtonsBitsAndTheClientPoint) {
    struct Case {
        const char* name;
        MouseButton button;
        UINT down;
        UINT up;
        // The press carries its own button's bit, because the button already counts as down. The
        // release carries 0, because by then it counts as up.
        WPARAM held;
    };
    const Case cases[] = {
        {"left", MouseButton::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
        {"right", MouseButton::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
        {"middle", MouseButton::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
    };
    makeScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Inner ends at (25, 25), so (30, 40) belongs to shown itself. Each round presses another
        // button, so no press can pair with the one before into a double click.
        ASSERT_TRUE(win32sim::click(shown, {30, 40}, c.button));
        win32sim::pumpMessages();
        const LPARAM at = MAKELPARAM(30, 40);
        // The move is expected in every round, although from the second round on the pointer
        // already rests at this point.
        const std::vector<LoggedMessage> expected = {
            {shown, WM_MOUSEMOVE, 0, at}, {shown, c.down, c.held, at}, {shown, c.up, 0, at}};
        EXPECT_EQ(input(), expected);
        POINT cursor{};
        ASSERT_TRUE(GetCursorPos(&cursor));
        // Client point to screen: A's origin 100, plus shown's offset 10, plus 30 gives 140;
        // likewise y is 150.
        EXPECT_EQ(cursor.x, 100 + 10 + 30);
        EXPECT_EQ(cursor.y, 100 + 10 + 40);
    }
}

TEST_F(InputMouseTest, TheTopmostVisibleEnabledWindowUnderThePointerGetsIt) {
    struct Case {
        const char* name;
        POINT screen;
        HWND InputMouseTest::*target; // null member: nobody gets it
        POINT client;
        // Kept apart from target because the two answers can differ: WindowFromPoint still names a
        // window for its caption, or when it is a disabled top-level window, though no client
        // input is logged there.
        HWND InputMouseTest::*fromPoint;
    };
    // The client point is the screen point less the target's client origin. For (115, 116) inner's
    // origin (115, 115) leaves (0, 1). The point (175, 115) lies in the hidden child, and (115,
    // 175) in the disabled one, so A gets them as (75, 15) and (15, 75). The point (260, 150) is
    // in both A and B; B is higher and gets (7, 27).
    const Case cases[] = {
        {"grandchild before its parents", {115, 116}, &InputMouseTest::inner, {0, 1}, &InputMouseTest::inner},
        {"child", {140, 150}, &InputMouseTest::shown, {30, 40}, &InputMouseTest::shown},
        {"hidden child passed over", {175, 115}, &InputMouseTest::a, {75, 15}, &InputMouseTest::a},
        {"disabled child passed over", {115, 175}, &InputMouseTest::a, {15, 75}, &InputMouseTest::a},
        {"newer window on top", {260, 150}, &InputMouseTest::b, {7, 27}, &InputMouseTest::b},
        {"caption is not client area", {260, 105}, nullptr, {}, &InputMouseTest::b},
        {"disabled top-level window", {550, 550}, nullptr, {}, &InputMouseTest::d},
        {"no window", {50, 50}, nullptr, {}, nullptr},
    };
    makeScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        win32sim::mouseMove(c.screen);
        win32sim::pumpMessages();
        auto got = input();
        if (c.target == nullptr) {
            EXPECT_TRUE(got.empty());
        } else {
            // Asserted, not just expected, since the next line reads got[0].
            ASSERT_EQ(got.size(), 1u);
            // The member pointer is turned into a handle here, after makeScene() has filled the
            // members. The extra parentheses keep the commas in the braces from splitting the
            // macro's arguments.
            EXPECT_EQ(got[0], (LoggedMessage{this->*c.target, WM_MOUSEMOVE, 0, MAKELPARAM(c.client.x, c.client.y)}));
        }
        EXPECT_EQ(WindowFromPoint(c.screen), c.fromPoint ? this->*c.fromPoint : nullptr);
    }
}

TEST_F(InputMouseTest, AWindowAnsweringTransparentToTheHitTestLetsInputThroughToWhatLiesBeneath) {
    struct Case {
        const char* name;
        // When set, the covering window is put in seeThrough and so answers the hit test as
        // transparent; lowerSeeThrough does the same for the one beneath it.
        bool coverSeeThrough;
        bool lowerSeeThrough;
        POINT screen;
        HWND InputMouseTest::*target;
        POINT client;
    };
    // The cover spans screen 110 to 210 and the lower window 120 to 180, both ways. At (130, 130)
    // the client point is (20, 20) in the cover, (10, 10) in the lower window and (30, 30) in A,
    // so the coordinates also tell who was hit. At (195, 195) the lower window has already ended,
    // which leaves A with (95, 95).
    const Case cases[] = {
        {"the cover answers as a client area: it gets the press",
         false,
         false,
         {130, 130},
         &InputMouseTest::shown,
         {20, 20}},
        {"the cover lets it through to the window beneath", true, false, {130, 130}, &InputMouseTest::inner, {10, 10}},
        {"through the cover where nothing lies beneath: its parent",
         true,
         false,
         {195, 195},
         &InputMouseTest::a,
         {95, 95}},
        {"through two windows that both let it through", true, true, {130, 130}, &InputMouseTest::a, {30, 30}},
    };
    // Builds its own windows instead of calling makeScene(), because it needs two siblings that
    // overlap, the later one on top.
    a = window(nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 300, 300}, L"A");
    inner = window(a, WS_CHILD | WS_VISIBLE, {20, 20, 80, 80});   // the framed one, made first
    shown = window(a, WS_CHILD | WS_VISIBLE, {10, 10, 110, 110}); // the frame over it, made last
    win32sim::pumpMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list outlives a round, so the previous case's windows must go first.
        seeThrough.clear();
        if (c.coverSeeThrough)
            seeThrough.push_back(shown);
        if (c.lowerSeeThrough)
            seeThrough.push_back(inner);
        EXPECT_EQ(WindowFromPoint(c.screen), this->*c.target);
        win32sim::mouseMove(c.screen);
        win32sim::pumpMessages();
        // Drops the move just delivered, leaving exactly the press and the release for the size
        // check below.
        log.clear();
        win32sim::mouseDown(MouseButton::Left);
        win32sim::mouseUp(MouseButton::Left);
        win32sim::pumpMessages();
        const std::vector<LoggedMessage> got = input();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].hwnd, this->*c.target);
        EXPECT_EQ(got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(got[0].lParam, MAKELPARAM(c.client.x, c.client.y));
        const POINT clientPoint{c.client.x, c.client.y};
        EXPECT_TRUE(win32sim::click(this->*c.target, clientPoint)) << "the click helper reaches it too";
        win32sim::pumpMessages();
        // At 60 ticks a second this is a full second, past the 500 ms double-click time, so the
        // next round's press starts afresh.
        win32sim::advanceClock(60);
    }
}

TEST_F(InputMouseTest, ChildWindowFromPointExFindsDirectChildrenAsItsFlagsSay) {
    makeScene();
    // Unlike the rectangles given to window(), the last two numbers are a width and a height: the
    // window starts at (130, 10) in A and is 180 wide and 60 high.
    const HWND clear = CreateWindowExW(WS_EX_TRANSPARENT, L"InputPlain", L"", WS_CHILD | WS_VISIBLE, 130, 10, 180, 60,
                                       a, nullptr, nullptr, nullptr);
    ASSERT_NE(clear, nullptr);
    made.push_back(clear);
    struct Case {
        const char* name;
        POINT client; // in A's client coordinates
        UINT flags;
        HWND InputMouseTest::*found; // null member: no window
        // The transparent child is a local variable, which a pointer to member cannot name, so it
        // needs a flag of its own.
        bool foundClear;
    };
    // Points are in A's client area. (15, 15) is also inside inner, but the search stops at direct
    // children and answers shown. (250, 10) lies beyond A's width of 200. A skip flag turns the
    // answer for the same point from the child to the parent, as (80, 20) shows for the hidden
    // one.
    const Case cases[] = {
        {"a child, not its grandchild", {15, 15}, CWP_ALL, &InputMouseTest::shown, false},
        {"no child there: the parent", {150, 150}, CWP_ALL, &InputMouseTest::a, false},
        {"outside the parent: none", {250, 10}, CWP_ALL, nullptr, false},
        {"a hidden child by default", {80, 20}, CWP_ALL, &InputMouseTest::hidden, false},
        {"a hidden child skipped", {80, 20}, CWP_SKIPINVISIBLE, &InputMouseTest::a, false},
        {"a disabled child by default", {20, 80}, CWP_SKIPINVISIBLE, &InputMouseTest::disabled, false},
        {"a disabled child skipped", {20, 80}, CWP_SKIPDISABLED, &InputMouseTest::a, false},
        {"a transparent child by default", {140, 20}, CWP_ALL, nullptr, true},
        {"a transparent child skipped", {140, 20}, CWP_SKIPTRANSPARENT, &InputMouseTest::a, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND expected = c.foundClear ? clear : c.found ? this->*c.found : nullptr;
        EXPECT_EQ(ChildWindowFromPointEx(a, c.client, c.flags), expected);
    }
    EXPECT_EQ(ChildWindowFromPointEx(nullptr, POINT{0, 0}, CWP_ALL), nullptr);
}

TEST_F(InputMouseTest, TheCaptureTakesEverythingWithSignedClientWords) {
    makeScene();
    SetCapture(shown);
    // With the capture set, shown gets this although the pointer is outside it. Its origin is
    // (110, 110), so the client point is (-60, -70).
    win32sim::mouseMove({50, 40}); // left of and above the window, over nothing
    win32sim::mouseDown();
    win32sim::mouseMove({550, 550}); // over the disabled window
    win32sim::pumpMessages();
    auto got = input();
    ASSERT_EQ(got.size(), 3u);
    for (auto& m : got)
        EXPECT_EQ(m.hwnd, shown);
    // The words have to be read as signed: an unsigned read of -60 would give 65476.
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 50 - 110);
    EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), 40 - 110);
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(got[2].wParam, static_cast<WPARAM>(MK_LBUTTON)); // the button is still held
    EXPECT_EQ(GET_X_LPARAM(got[2].lParam), 440);
    // A click is refused when another window would receive it, even though the point on B is
    // itself uncovered.
    EXPECT_FALSE(win32sim::click(b, {5, 5})); // the capture would take it
    win32sim::mouseUp();
    ReleaseCapture();
    // The same click works once the capture is released, so the capture alone caused the refusal.
    EXPECT_TRUE(win32sim::click(b, {5, 5}));
}

TEST_F(InputMouseTest, ClickRefusesPointsItsWindowWouldNotGet) {
    makeScene();
    struct Case {
        const char* name;
        HWND InputMouseTest::*target;
        POINT client;
    };
    // A's (160, 50) is screen (260, 150), which B covers. B's (5, -5) is screen (258, 118), above
    // its client area. Shown is 50 wide, so x 60 is outside it.
    const Case cases[] = {
        {"covered by a newer window", &InputMouseTest::a, {160, 50}},
        {"hidden", &InputMouseTest::hidden, {5, 5}},
        {"disabled", &InputMouseTest::disabled, {5, 5}},
        {"under the disabled window", &InputMouseTest::d, {5, 5}},
        {"in the caption", &InputMouseTest::b, {5, -5}},
        {"outside", &InputMouseTest::shown, {60, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(win32sim::click(this->*c.target, c.client));
    }
    // A handle that names no window is refused as well.
    EXPECT_FALSE(win32sim::click(reinterpret_cast<HWND>(0x7FFF0), {0, 0}));
    win32sim::pumpMessages();
    // A refused click must post nothing, not even the move that begins an accepted one.
    EXPECT_TRUE(input().empty());
}

TEST_F(InputMouseTest, AMoveToTheSamePointIsPostedAgain) {
    makeScene();
    win32sim::mouseMove({140, 150});
    win32sim::mouseMove({140, 150});
    win32sim::pumpMessages();
    // Equal moves are neither dropped nor merged, so code that counts moves sees both.
    EXPECT_EQ(kinds(input()), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE}));
}

TEST_F(InputMouseTest, DoubleClicksNeedTheClassTheTimeAndTheBox) {
    struct Case {
        const char* name;
        // Asks window() for the class without CS_DBLCLKS, whose second press stays a plain one
        // however quick it is.
        bool plainClass;
        uint64_t ticksBetween; // one tick is 1/60 s
        POINT second;          // the first press is at (20, 20)
        std::vector<UINT> expected;
    };
    // The double-click message replaces the second press and does not follow it; the second
    // release comes either way.
    const std::vector<UINT> dbl = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    const std::vector<UINT> two = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    // Both limits are inclusive. 30 ticks are 30 / 60 s = 500 ms and still pair, 31 are about 517
    // ms and do not. An offset of 2 px, in either direction, still pairs; 3 px does not.
    const Case cases[] = {
        {"at once", false, 0, {20, 20}, dbl},       {"class without CS_DBLCLKS", true, 0, {20, 20}, two},
        {"500 ms later", false, 30, {20, 20}, dbl}, {"517 ms later", false, 31, {20, 20}, two},
        {"2 px off", false, 0, {22, 18}, dbl},      {"3 px off", false, 0, {23, 20}, two},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, L"", c.plainClass);
        win32sim::pumpMessages();
        log.clear();
        ASSERT_TRUE(win32sim::click(w, {20, 20}));
        // Both clicks are queued before the pump, so the interval that counts is the one between
        // posting them, not between handling them.
        win32sim::advanceClock(c.ticksBetween);
        ASSERT_TRUE(win32sim::click(w, c.second));
        win32sim::pumpMessages();
        // Leaves out the moves that the two clicks post as well.
        auto presses = only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
        EXPECT_EQ(kinds(presses), c.expected);
        DestroyWindow(w);
    }
}

TEST_F(InputMouseTest, DoubleClickHelperAndAThirdPressStartsOver) {
    HWND w = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    win32sim::pumpMessages();
    log.clear();
    ASSERT_TRUE(win32sim::doubleClick(w, {10, 10}));
    win32sim::mouseDown(); // a third press at once is a plain press again
    win32sim::mouseUp();
    win32sim::mouseDown(MouseButton::Right); // another button never completes a left press
    win32sim::mouseUp(MouseButton::Right);
    win32sim::pumpMessages();
    // The single move shows that the helper moves the pointer once for both presses. The third
    // press is plain because the double click used up the first two.
    EXPECT_EQ(kinds(input()),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                 WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

TEST_F(InputMouseTest, ModifierBitsAndAltAsTheHandlerReadsThem) {
    struct Case {
        const char* name;
        unsigned modifiers;
        // MK_ bits exist for Shift and Ctrl but not for Alt, so "alt only" expects 0 here and the
        // handler has to ask GetKeyState.
        WPARAM keyBits;
        bool alt;
    };
    const Case cases[] = {
        {"none", win32sim::NoModifiers, 0, false},
        {"shift", win32sim::Shift, MK_SHIFT, false},
        {"ctrl only", win32sim::Ctrl, MK_CONTROL, false},
        {"alt only", win32sim::Alt, 0, true},
        {"all three", win32sim::Shift | win32sim::Ctrl | win32sim::Alt, MK_SHIFT | MK_CONTROL, true},
    };
    makeScene();
    WPARAM seenBits = 0;
    bool seenAlt = false;
    bool seenButton = false;
    onMessage = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_LBUTTONDOWN) {
            seenBits = wParam;
            // GetKeyState sets the high bit while a key is down, which makes the SHORT negative.
            seenAlt = GetKeyState(VK_MENU) < 0;
            seenButton = GetKeyState(VK_LBUTTON) < 0;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All posted before anything runs: the handler still sees the keys as they were at the press.
        win32sim::setModifiers(c.modifiers);
        ASSERT_TRUE(win32sim::click(shown, {30, 40}));
        // Released before the pump, so the values the handler reads must come from the state
        // stored with the press and not from the keys at that moment.
        win32sim::setModifiers(win32sim::NoModifiers);
        win32sim::pumpMessages();
        EXPECT_EQ(seenBits, MK_LBUTTON | c.keyBits);
        EXPECT_EQ(seenAlt, c.alt);
        EXPECT_TRUE(seenButton);
        EXPECT_GE(GetKeyState(VK_MENU), 0); // released by now
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
        // Without the pause the same point would bring WM_LBUTTONDBLCLK, which the handler
        // ignores, and the checks would compare the previous round's values.
        win32sim::advanceClock(60); // the next press is no double click
    }
}

TEST_F(InputMouseTest, APressActivatesItsTopLevelWindowAndFocusMovesFirst) {
    makeScene();
    ASSERT_EQ(GetActiveWindow(), d); // shown last
    // Makes B the active window, so the press on A's grandchild has an activation and a focus to
    // take away.
    SetActiveWindow(b);
    ASSERT_EQ(GetFocus(), b);
    log.clear();
    ASSERT_TRUE(win32sim::click(inner, {1, 1}));
    EXPECT_EQ(GetActiveWindow(), a); // at the press, before it is dispatched
    win32sim::pumpMessages();
    // The order that handlers rely on: B is deactivated, A activated, B loses the focus, A gains
    // it, and only then does the press arrive. The focus goes to A, the top-level window, while
    // the press goes to inner.
    const std::vector<LoggedMessage> order = only({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN});
    ASSERT_EQ(order.size(), 5u);
    // Each activation and focus message names the other window involved, so the loser can see who
    // takes over.
    EXPECT_EQ(order[0], (LoggedMessage{b, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(a)}));
    EXPECT_EQ(order[1], (LoggedMessage{a, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(b)}));
    EXPECT_EQ(order[2], (LoggedMessage{b, WM_KILLFOCUS, reinterpret_cast<WPARAM>(a), 0}));
    EXPECT_EQ(order[3], (LoggedMessage{a, WM_SETFOCUS, reinterpret_cast<WPARAM>(b), 0}));
    EXPECT_EQ(order[4].hwnd, inner);
    EXPECT_EQ(order[4].message, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(InputMouseTest, APressOnNoWindowActivatesTheOutsideWindowOnly) {
    makeScene();
    const HWND host = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 700, 50, 750}, L"Host");
    struct Case {
        const char* name;
        HWND outside;
        POINT at;         // screen point pressed
        HWND activeAfter; // the active window after the press, `a` active before
    };
    // (1500, 900) is over no window, (550, 550) over the disabled D and (300, 102) on B's caption.
    // Only the first passes the activation to the outside window; the other two presses hit a
    // window, so A stays active.
    const Case cases[] = {
        {"no outside window", nullptr, {1500, 900}, nullptr},
        {"on no window", host, {1500, 900}, host},
        {"on a disabled window", host, {550, 550}, nullptr},
        {"on a caption", host, {300, 102}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveWindow(a);
        win32sim::setOutsideWindow(c.outside);
        // Cleared after SetActiveWindow(a), whose own WM_NCACTIVATE would otherwise count as a
        // deactivation by the press.
        log.clear();
        win32sim::mouseMove(c.at);
        win32sim::mouseDown();
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_EQ(GetActiveWindow(), c.activeAfter ? c.activeAfter : a);
        // The window that loses the activation hears it, as a pop-up closing on deactivation needs.
        const bool deactivated = !only({WM_NCACTIVATE}).empty();
        EXPECT_EQ(deactivated, c.activeAfter != nullptr);
    }
    SetActiveWindow(a);
    win32sim::setOutsideWindow(host);
    ASSERT_TRUE(win32sim::clickOutside());
    win32sim::pumpMessages();
    EXPECT_EQ(GetActiveWindow(), host);
    DestroyWindow(host);
    // Destroying the outside window also clears the setting, so no dead handle stays behind.
    EXPECT_EQ(win32sim::outsideWindow(), nullptr);
}

// Arms leave tracking on the first move over a window, as the controls do.
class InputLeaveTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The caption gives the leave tests a part of the window outside its client area. It also
        // shifts the client origin, so points are converted with ClientToScreen and not added up
        // by hand.
        top = window(nullptr, WS_POPUP | WS_VISIBLE | WS_CAPTION, {100, 100, 400, 300});
        parent = window(top, WS_CHILD | WS_VISIBLE, {0, 0, 200, 100});
        button = window(parent, WS_CHILD | WS_VISIBLE, {10, 10, 60, 40});
        other = window(top, WS_CHILD | WS_VISIBLE, {0, 120, 200, 160});
        // Tracking ends with the leave it reports, so armed is set when a request succeeds and
        // cleared by WM_MOUSELEAVE; the next move over the button then asks again.
        onMessage = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) {
            if (hwnd != button)
                return;
            if (msg == WM_MOUSEMOVE && !armed) {
                // The first field is the record's size: four fields of 4 bytes make 16.
                TRACKMOUSEEVENT t{16, TME_LEAVE, button, HOVER_DEFAULT};
                armed = TrackMouseEvent(&t) != FALSE;
            }
            if (msg == WM_MOUSELEAVE)
                armed = false;
        };
        win32sim::pumpMessages();
    }

    POINT onButton(int x, int y) {
        POINT p{x, y};
        ClientToScreen(button, &p);
        return p;
    }

    // Counts since the last log.clear(), whatever window got the leave.
    size_t leaves() { return only({WM_MOUSELEAVE}).size(); }

public: // the cases below point at these
    HWND top{}, parent{}, button{}, other{};
    bool armed = false;
};

TEST_F(InputLeaveTest, OneLeaveWhenThePointerGoesElsewhereAndTheNextMoveReArms) {
    win32sim::mouseMove(onButton(5, 5));
    win32sim::mouseMove(onButton(6, 5));
    win32sim::pumpMessages();
    EXPECT_TRUE(armed);
    EXPECT_EQ(leaves(), 0u);

    POINT elsewhere{5, 5};
    ClientToScreen(other, &elsewhere);
    win32sim::mouseMove(elsewhere);
    // A second move outside must not bring a second leave, because the first one used up the
    // request.
    win32sim::mouseMove(POINT{elsewhere.x + 1, elsewhere.y});
    win32sim::pumpMessages();
    ASSERT_EQ(leaves(), 1u);
    EXPECT_EQ(only({WM_MOUSELEAVE})[0].hwnd, button);
    EXPECT_FALSE(armed);

    log.clear();
    win32sim::mouseMove(onButton(7, 7));
    win32sim::pumpMessages();
    EXPECT_TRUE(armed);
    // The pointer may leave for nowhere at all; no other window has to receive a move for the
    // leave to come.
    win32sim::mouseMove(POINT{-100, -100}); // off every window
    win32sim::pumpMessages();
    EXPECT_EQ(leaves(), 1u);
}

TEST_F(InputLeaveTest, LeavingForTheParentOrTheCaptionCounts) {
    struct Case {
        const char* name;
        POINT screen;
    };
    RECT topRect{};
    GetWindowRect(top, &topRect);
    // The button ends at x 60 in the parent, so (150, 5) is on the parent alone. The pointer is
    // still inside the button's parent, yet it has left the button.
    POINT onParent{150, 5};
    ClientToScreen(parent, &onParent);
    const Case cases[] = {
        {"parent", onParent},
        {"caption", {topRect.left + 50, topRect.top + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        win32sim::mouseMove(onButton(5, 5));
        win32sim::pumpMessages();
        ASSERT_TRUE(armed);
        win32sim::mouseMove(c.screen);
        win32sim::pumpMessages();
        EXPECT_EQ(leaves(), 1u);
    }
}

TEST_F(InputLeaveTest, HidingTheWindowOrAParentSendsOneLeave) {
    struct Case {
        const char* name;
        HWND InputLeaveTest::*hide;
    };
    const Case cases[] = {{"itself", &InputLeaveTest::button},
                          {"its parent", &InputLeaveTest::parent},
                          {"its top-level window", &InputLeaveTest::top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        win32sim::mouseMove(onButton(5, 5));
        win32sim::pumpMessages();
        ASSERT_TRUE(armed);
        // The pointer does not move here: the leave comes from the button ceasing to be visible,
        // through itself or through a window above it.
        ShowWindow(this->*c.hide, SW_HIDE);
        ShowWindow(this->*c.hide, SW_HIDE); // already hidden: nothing more
        win32sim::pumpMessages();
        EXPECT_EQ(leaves(), 1u);
        EXPECT_FALSE(armed);
        ShowWindow(this->*c.hide, SW_SHOWNA);
        // The button is visible again under the pointer, but the earlier leave consumed its
        // request, so moving away adds nothing.
        win32sim::mouseMove(POINT{-100, -100});
        win32sim::pumpMessages();
        EXPECT_EQ(leaves(), 1u);
    }
}

TEST_F(InputLeaveTest, TrackingRequestsThatLeaveAtOnceOrNever) {
    TRACKMOUSEEVENT t{16, TME_LEAVE, button, HOVER_DEFAULT};
    // The fixture's handler would arm tracking by itself on a move and blur which request caused a
    // leave.
    onMessage = nullptr;
    ASSERT_TRUE(TrackMouseEvent(&t)); // the pointer is elsewhere: the leave comes at once
    win32sim::pumpMessages();
    EXPECT_EQ(leaves(), 1u);

    log.clear();
    win32sim::mouseMove(onButton(5, 5));
    // Made before the pump: the request is judged by where the pointer is now, not by which moves
    // have been delivered.
    ASSERT_TRUE(TrackMouseEvent(&t));
    // TME_CANCEL together with TME_LEAVE withdraws the pending request, so leaving the button
    // afterwards is silent.
    t.dwFlags = TME_LEAVE | TME_CANCEL;
    ASSERT_TRUE(TrackMouseEvent(&t));
    win32sim::mouseMove(POINT{-100, -100});
    win32sim::pumpMessages();
    EXPECT_EQ(leaves(), 0u);

    win32sim::mouseMove(onButton(5, 5));
    t.dwFlags = TME_LEAVE;
    ASSERT_TRUE(TrackMouseEvent(&t));
    DestroyWindow(button); // gone: no leave for it, and none for anybody else
    win32sim::mouseMove(POINT{-100, -100});
    win32sim::pumpMessages();
    EXPECT_EQ(leaves(), 0u);

    struct Bad {
        const char* name;
        TRACKMOUSEEVENT request;
    };
    // The button was destroyed above, so its handle serves as the dead window; other is still
    // alive, so the first two requests fail for their size and flag alone.
    const Bad bad[] = {
        {"short size", {8, TME_LEAVE, other, HOVER_DEFAULT}},
        {"hover is not served", {16, TME_HOVER, other, HOVER_DEFAULT}},
        {"dead window", {16, TME_LEAVE, button, HOVER_DEFAULT}},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        // The table is const and TrackMouseEvent takes a pointer it may write through, hence the
        // copy.
        TRACKMOUSEEVENT r = c.request;
        EXPECT_FALSE(TrackMouseEvent(&r));
    }
    EXPECT_FALSE(TrackMouseEvent(nullptr));
}

class InputCursorTest : public InputFixture {};

TEST_F(InputCursorTest, CursorPositionMayBeNegativeAndSetCursorPosMovesThePointer) {
    HWND w = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    win32sim::pumpMessages();
    log.clear();
    win32sim::mouseMove({-300, -20});
    CURSORINFO info{};
    // The record is 20 bytes with a 4-byte cursor handle: size, flags, handle and a point of 8.
    // One byte less is refused below.
    info.cbSize = 20;
    ASSERT_TRUE(GetCursorInfo(&info));
    EXPECT_EQ(info.ptScreenPos.x, -300);
    EXPECT_EQ(info.ptScreenPos.y, -20);
    EXPECT_EQ(info.flags, static_cast<DWORD>(CURSOR_SHOWING));
    info.cbSize = 19;
    EXPECT_FALSE(GetCursorInfo(&info));
    EXPECT_FALSE(GetCursorInfo(nullptr));
    EXPECT_FALSE(GetCursorPos(nullptr));

    ASSERT_TRUE(SetCursorPos(30, 40));
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(win32sim::cursorPos().x, 30);
    win32sim::pumpMessages();
    // Only SetCursorPos shows up: the move to (-300, -20) was over no window. The window sits at
    // the screen's origin, so its client point equals the screen point.
    EXPECT_EQ(input(), (std::vector<LoggedMessage>{{w, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40)}}));
}

} // namespace

namespace {

// The wheel reaches the capture holder, else the focus: its distance and the buttons in wParam, the pointer's screen
// point in lParam.
TEST_F(InputMouseTest, TheWheelGoesToTheCaptureElseTheFocus) {
    makeScene();
    // Filters the log anew on each call, so it reflects whatever has been pumped since the last
    // clear.
    const auto wheels = [] {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : log)
            if (m.message == WM_MOUSEWHEEL)
                out.push_back(m);
        return out;
    };
    SetFocus(inner);
    win32sim::mouseMove(POINT{120, 130});
    win32sim::mouseWheel(-2 * WHEEL_DELTA);
    win32sim::pumpMessages();
    ASSERT_EQ(wheels().size(), 1u);
    EXPECT_EQ(wheels()[0].hwnd, inner);
    // The distance is the signed high word of wParam; two notches towards the user give -2 *
    // WHEEL_DELTA.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels()[0].wParam), -2 * WHEEL_DELTA);
    // Moves and presses carry client points, but the wheel carries the screen point. As a client
    // point of inner this would be (5, 15).
    EXPECT_EQ(GET_X_LPARAM(wheels()[0].lParam), 120);
    EXPECT_EQ(GET_Y_LPARAM(wheels()[0].lParam), 130);

    log.clear();
    // The focus and the pointer both stay on inner, so the message reaching B proves that the
    // capture comes first.
    SetCapture(b);
    win32sim::mouseWheel(WHEEL_DELTA);
    win32sim::pumpMessages();
    ReleaseCapture();
    ASSERT_EQ(wheels().size(), 1u);
    EXPECT_EQ(wheels()[0].hwnd, b);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels()[0].wParam), WHEEL_DELTA);
}

} // namespace
