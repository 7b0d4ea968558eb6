/*
 * Checks window geometry and stacking: how frame styles and nested parents turn a window's
 * rectangle into a client area and screen coordinates, and which changes reorder windows. The
 * tests make windows through the fixture's make, change them with Win32 calls, then compare the
 * rectangles, stacking order or messages that result. Expected numbers are worked out by hand from
 * a 3-pixel dialog frame, a 1-pixel border and a 20-pixel caption, so a change to those metrics
 * shifts expectations across several tests. Tests that count messages read the fixture's log
 * through only.
 */
#include "WindowFixture.h"

namespace {

class GeometryTest : public WindowFixture {};

TEST_F(GeometryTest, NonClientAreaFollowsTheFrameStyles) {
    struct Case {
        const char* name;
        DWORD style;
        // For the caption case the top is 3 (frame) + 20 (caption) = 23, while the other sides
        // lose just the 3-pixel frame from the 100 x 80 window.
        RECT client; // within the window's own corner
    };
    const Case cases[] = {
        {"popup", WS_POPUP, {0, 0, 100, 80}},
        {"border", WS_POPUP | WS_BORDER, {1, 1, 99, 79}},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, {3, 3, 97, 77}},
        {"caption", WS_OVERLAPPED | WS_CAPTION, {3, 23, 97, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = make(nullptr, c.style, {10, 20, 110, 100});
        RECT window{};
        ASSERT_TRUE(GetWindowRect(h, &window));
        // The window rectangle includes the frame, so it must come back as given whatever the
        // style.
        EXPECT_EQ(window, (RECT{10, 20, 110, 100}));
        RECT client{};
        ASSERT_TRUE(GetClientRect(h, &client));
        // GetClientRect answers in client coordinates, so its corner is always (0, 0) and just the
        // size shows the frame: the caption case gives 94 x 54. The frame's offset is checked
        // separately through ClientToScreen.
        EXPECT_EQ(client, (RECT{0, 0, c.client.right - c.client.left, c.client.bottom - c.client.top}));
        POINT origin{0, 0};
        ASSERT_TRUE(ClientToScreen(h, &origin));
        EXPECT_EQ(origin.x, 10 + c.client.left);
        EXPECT_EQ(origin.y, 20 + c.client.top);
    }
}

TEST_F(GeometryTest, AProcedureAnsweringNonClientSizeSetsTheClientArea) {
    HWND parent = make(nullptr, WS_POPUP, {0, 0, 50, 50});
    // The four fields are insets from the sides, not a rectangle: a 60 x 40 window keeps 60 - 2 -
    // 6 = 52 by 40 - 4 - 8 = 28. They are set after creation, so the SetWindowPos below, which
    // really changes the size, is what makes them count.
    ncInsets[parent] = RECT{2, 4, 6, 8};
    ASSERT_TRUE(SetWindowPos(parent, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER));
    RECT client{};
    GetClientRect(parent, &client);
    EXPECT_EQ(client, (RECT{0, 0, 52, 28}));
    auto sizes = only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    // WM_SIZE carries the client size, not the 60 x 40 passed to SetWindowPos.
    EXPECT_EQ(sizes[0].lParam, MAKELONG(52, 28));
}

TEST_F(GeometryTest, ChildrenArePlacedInTheirParentsClientArea) {
    HWND top = make(nullptr, WS_OVERLAPPED | WS_CAPTION, {100, 50, 300, 200});
    HWND child = make(top, WS_CHILD | WS_BORDER, {10, 5, 40, 25});
    HWND grandChild = make(child, WS_CHILD, {2, 3, 12, 13});
    RECT r{};
    ASSERT_TRUE(GetWindowRect(child, &r));
    // The top window's client area starts at (100 + 3, 50 + 23) = (103, 73). Adding the child's
    // (10, 5) gives (113, 78), and its 30 x 20 size gives the far corner.
    EXPECT_EQ(r, (RECT{113, 78, 143, 98}));
    ASSERT_TRUE(GetWindowRect(grandChild, &r));
    EXPECT_EQ(r, (RECT{116, 82, 126, 92})); // the child's 1-px border counts

    // The grandchild has no frame, so its client origin is its window corner (116, 82), and (7, 9)
    // lands on (123, 91). The way back must restore the same point.
    POINT p{7, 9};
    ASSERT_TRUE(ClientToScreen(grandChild, &p));
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, 91);
    ASSERT_TRUE(ScreenToClient(grandChild, &p));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 9);

    // The negative y shows that points outside the source window are mapped too, with the same
    // shift.
    POINT pts[2] = {{0, 0}, {5, -5}};
    const int shift = MapWindowPoints(grandChild, top, pts, 2);
    // The shift is the distance between the two client origins, (116 - 103, 82 - 73) = (13, 9),
    // packed as two signed 16-bit halves. The casts to SHORT keep the sign that a shift to the
    // left or upwards would have.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(shift)), 13);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(shift)), 9);
    EXPECT_EQ(pts[1].x, 18);
    EXPECT_EQ(pts[1].y, 4);
    POINT back{13, 9};
    MapWindowPoints(top, nullptr, &back, 1); // to the screen
    EXPECT_EQ(back.x, 116);
    EXPECT_EQ(back.y, 82);
}

TEST_F(GeometryTest, SetWindowPosHonoursItsFlagsAndReportsChanges) {
    struct Case {
        const char* name;
        UINT flags;
        // In screen coordinates. The parent is a frameless popup at (0, 0), so they equal the
        // child's coordinates within its parent.
        RECT expected;
        size_t moves;
        size_t sizes;
    };
    const Case cases[] = {
        {"move and size", SWP_NOZORDER, {30, 40, 80, 60}, 1, 1},
        {"no move", SWP_NOZORDER | SWP_NOMOVE, {10, 10, 60, 30}, 0, 1},
        {"no size", SWP_NOZORDER | SWP_NOSIZE, {30, 40, 50, 60}, 1, 0},
        {"neither", SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE, {10, 10, 30, 30}, 0, 0},
    };
    HWND parent = make(nullptr, WS_POPUP, {0, 0, 200, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = make(parent, WS_CHILD, {10, 10, 30, 30});
        // Drops the messages of the creation, so the counts below belong to the SetWindowPos call
        // alone.
        log.clear();
        // The same arguments serve all cases; the flags decide which are ignored. With SWP_NOMOVE
        // the corner stays at (10, 10) and the new 50 x 20 size ends at (60, 30).
        ASSERT_TRUE(SetWindowPos(h, nullptr, 30, 40, 50, 20, c.flags));
        RECT r{};
        GetWindowRect(h, &r);
        EXPECT_EQ(r, c.expected);
        auto moves = only({WM_MOVE});
        auto sizes = only({WM_SIZE});
        EXPECT_EQ(moves.size(), c.moves);
        EXPECT_EQ(sizes.size(), c.sizes);
        if (!moves.empty()) {
            EXPECT_EQ(moves[0].lParam, MAKELONG(30, 40));
        }
        if (!sizes.empty()) {
            EXPECT_EQ(sizes[0].lParam, MAKELONG(c.expected.right - c.expected.left, 20));
        }
    }
    // MoveWindow is the same move.
    HWND h = make(parent, WS_CHILD, {0, 0, 5, 5});
    // MoveWindow takes a width and height, so (1, 2) with 3 x 4 ends at (4, 6).
    ASSERT_TRUE(MoveWindow(h, 1, 2, 3, 4, TRUE));
    RECT r{};
    GetWindowRect(h, &r);
    EXPECT_EQ(r, (RECT{1, 2, 4, 6}));
    // A handle that belongs to no window of this test must make the call fail.
    EXPECT_FALSE(SetWindowPos(reinterpret_cast<HWND>(0x7FFF0), nullptr, 0, 0, 1, 1, 0));
}

TEST_F(GeometryTest, NewestSiblingIsOnTopUntilRestacked) {
    HWND parent = make(nullptr, WS_POPUP, {0, 0, 100, 100});
    HWND a = make(parent, WS_CHILD, {0, 0, 10, 10});
    HWND b = make(parent, WS_CHILD, {0, 0, 10, 10});
    HWND c = make(parent, WS_CHILD, {0, 0, 10, 10});
    // Creation order a, b, c gives the stack c, b, a from the top. The steps below turn it into b,
    // a, c, then a, b, c, and finally b, a, c.
    EXPECT_EQ(GetTopWindow(parent), c);
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(parent), b);
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(parent), a);
    // A null insert-after handle has the same value as HWND_TOP, so without SWP_NOZORDER this call
    // would raise c.
    SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); // stays at the bottom
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);                      // just below b
    EXPECT_EQ(GetTopWindow(parent), b);

    // Top-level windows stack the same way, and EnumWindows walks them topmost first.
    HWND other = make(nullptr, WS_POPUP, {0, 0, 10, 10});
    auto order = [] {
        std::vector<HWND> seen;
        // The callback has no captures, so it can be passed as a plain function pointer; the
        // vector travels through the LPARAM instead. The comma expression returns TRUE after
        // push_back, which keeps the enumeration going.
        EnumWindows([](HWND h, LPARAM p) { return reinterpret_cast<std::vector<HWND>*>(p)->push_back(h), TRUE; },
                    reinterpret_cast<LPARAM>(&seen));
        return seen;
    };
    auto before = order();
    // Guards the indexing below; an enumeration that came back short stops the test here.
    ASSERT_GE(before.size(), 2u);
    EXPECT_EQ(before[0], other);
    EXPECT_EQ(before[1], parent);
    // SWP_NOACTIVATE shows that HWND_TOP restacks the window without activating it.
    SetWindowPos(parent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    auto after = order();
    EXPECT_EQ(after[0], parent);
    EXPECT_EQ(after[1], other);
    EXPECT_EQ(GetTopWindow(nullptr), parent);
}

// Showing a hidden top-level window activates it and brings it above windows made meanwhile; showing without
// activating, or showing a shown window, leaves the order alone.
TEST_F(GeometryTest, ShowingAndActivatingAHiddenWindowBringsItToTheTop) {
    struct Case {
        const char* name;
        int command;
        bool shownBefore;
        bool onTop;
    } const cases[] = {
        {"shown and activated", SW_SHOWNORMAL, false, true},
        {"shown without activating", SW_SHOWNOACTIVATE, false, false},
        {"already shown", SW_SHOW, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made first, so the window made next starts above it in each case.
        HWND dialog = make(nullptr, WS_POPUP | (c.shownBefore ? WS_VISIBLE : 0), {0, 0, 50, 50});
        HWND later = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        ASSERT_EQ(GetTopWindow(nullptr), later);
        ShowWindow(dialog, c.command);
        EXPECT_EQ(GetTopWindow(nullptr), c.onTop ? dialog : later);
        // (10, 10) lies inside both windows, so the hit test has to agree with the stacking order.
        EXPECT_EQ(WindowFromPoint(POINT{10, 10}), c.onTop ? dialog : later);
        // Both go before the next case, so that no window of this one can be on top when it
        // starts.
        DestroyWindow(later);
        DestroyWindow(dialog);
    }
}

TEST_F(GeometryTest, ScreenMetricsAndTheDesktop) {
    struct Case {
        int index;
        int value;
    };
    // The caption height of 20 and the dialog frame of 3 are the figures behind the {3, 23, 97,
    // 77} client area in the frame style test.
    const Case cases[] = {{SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_CYCAPTION, 20}, {SM_CXDLGFRAME, 3},
                          {SM_CYDLGFRAME, 3},  {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSystemMetrics(c.index), c.value);
    }
    RECT r{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
    EXPECT_EQ(r, (RECT{0, 0, 1920, 1080}));
    EXPECT_NE(GetDesktopWindow(), nullptr);
}

TEST_F(GeometryTest, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, result;
    };
    // 8 * 96 / 72 is 10.67 and rounds to 11; 3 / 2 is exactly half and goes to 2, -3 / 2 to -2,
    // while 5 / 4 stays 1. A zero divisor and a result that does not fit an int both answer -1:
    // 0x7FFFFFFF * 4 / 2 is about twice the largest int.
    const Case cases[] = {{8, 96, 72, 11}, {-8, 96, 72, -11}, {8, -96, 72, -11}, {3, 1, 2, 2},
                          {5, 1, 4, 1},    {-3, 1, 2, -2},    {1, 1, 0, -1},     {0x7FFFFFFF, 4, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result);
    }
}

TEST_F(GeometryTest, WindowLongsReadAndWriteStylesAndIds) {
    HWND parent = make(nullptr, WS_POPUP, {0, 0, 10, 10});
    // For a child window the menu argument carries its ID, which GWL_ID reads back below.
    HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, L"UiTestWindow", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, parent,
                             reinterpret_cast<HMENU>(1234), nullptr, nullptr);
    // This window is created directly instead of through make, so the test adds it to made itself.
    made.push_back(h);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongW(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongW(h, GWL_ID), 1234);
    // SetWindowLongW answers the value it replaced, not the new one.
    EXPECT_EQ(SetWindowLongW(h, GWL_ID, 77), 1234);
    EXPECT_EQ(GetWindowLongW(h, GWL_ID), 77);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    SetWindowLongW(h, GWL_STYLE, style | static_cast<LONG>(WS_POPUP));              // the top bit: a negative LONG
    // WS_CHILD, WS_VISIBLE and WS_POPUP together are 0x40000000 + 0x10000000 + 0x80000000. Where
    // LONG_PTR has 64 bits, sign extension would fill the upper half with ones and fail this
    // comparison.
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE), static_cast<LONG_PTR>(0xD0000000u)); // kept unsigned
}

} // namespace
