// Window placement, the settable screen, counted invalidations, the font a window was sent, and focus refused to
// disabled windows.
#include "WindowFixture.h"
#include "win32sim_gdi.h"
#include "win32sim_window.h"

#include <optional>
#include <string>

namespace {

class WindowReadsTest : public WindowFixture {
protected:
    void TearDown() override {
        win32sim::resetScreenSize();
        WindowFixture::TearDown();
    }

    // Gives nullopt when the call is refused and leaves the last error in place, so a caller can
    // read GetLastError() straight afterwards. The length has to be filled in first, because a
    // record with the wrong length is refused whatever the window.
    static std::optional<WINDOWPLACEMENT> placement(HWND hwnd) {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        if (!GetWindowPlacement(hwnd, &p))
            return std::nullopt;
        return p;
    }
};

TEST_F(WindowReadsTest, PlacementShowsTheWindowsOwnVisibilityAndItsRectangle) {
    HWND shown = make(nullptr, WS_POPUP | WS_VISIBLE, {30, 40, 130, 90});
    HWND hidden = make(nullptr, WS_POPUP, {5, 6, 25, 16});
    // A child keeps its own flag under a hidden parent; its rectangle is in the parent's client coordinates.
    HWND childOfHidden = make(hidden, WS_CHILD | WS_VISIBLE, {2, 3, 12, 8});
    // The reverse of the case above: the parent is visible but the child lacks WS_VISIBLE, so a
    // result taken from the parent's state would be wrong in both cases.
    HWND hiddenChild = make(shown, WS_CHILD, {10, 10, 20, 20});
    struct Case {
        const char* name;
        HWND hwnd;
        UINT showCmd;
        RECT normal;
    };
    const Case cases[] = {
        {"shown top-level", shown, SW_SHOWNORMAL, {30, 40, 130, 90}},
        {"hidden top-level", hidden, SW_HIDE, {5, 6, 25, 16}},
        {"shown child of a hidden window", childOfHidden, SW_SHOWNORMAL, {2, 3, 12, 8}},
        {"hidden child", hiddenChild, SW_HIDE, {10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = placement(c.hwnd);
        // Guards the dereferences below; a failure here ends the whole test, not just this case.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->showCmd, c.showCmd);
        EXPECT_EQ(p->rcNormalPosition, c.normal);
        EXPECT_EQ(p->length, sizeof(WINDOWPLACEMENT));
    }

    // The show command follows showing and hiding.
    ShowWindow(shown, SW_HIDE);
    EXPECT_EQ(placement(shown)->showCmd, UINT(SW_HIDE));
    // The placement reports visibility rather than the last command given: showing with
    // SW_SHOWNOACTIVATE reads back as SW_SHOWNORMAL.
    ShowWindow(hidden, SW_SHOWNOACTIVATE);
    EXPECT_EQ(placement(hidden)->showCmd, UINT(SW_SHOWNORMAL));
    // SetWindowPos takes a position and a size, while the placement holds edges: x 1 plus width 7
    // gives right 8, and y 2 plus height 8 gives bottom 10.
    SetWindowPos(hiddenChild, nullptr, 1, 2, 7, 8, SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_EQ(placement(hiddenChild)->showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_EQ(placement(hiddenChild)->rcNormalPosition, (RECT{1, 2, 8, 10}));
}

TEST_F(WindowReadsTest, PlacementRefusesAWrongLengthANullRecordAndADeadWindow) {
    HWND hwnd = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    WINDOWPLACEMENT p{};
    p.length = sizeof p - 1;
    // A marker value set before the call, so that any write to the record by the refused call
    // would show.
    p.showCmd = 77;
    EXPECT_FALSE(GetWindowPlacement(hwnd, &p));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(p.showCmd, 77u) << "left untouched";
    EXPECT_FALSE(GetWindowPlacement(hwnd, nullptr));
    DestroyWindow(hwnd);
    // placement() supplies a correct length, so the dead handle is the only ground for refusal,
    // and the error code differs from the one for a bad length. The fixture still lists this
    // handle, but its teardown skips handles that fail IsWindow.
    EXPECT_FALSE(placement(hwnd).has_value());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowReadsTest, TheScreenSizeIsSettableAndSeenByMetricsAndTheDesktop) {
    // Reads the size by three routes, the desktop's window rectangle, its client rectangle and the
    // system metrics, and checks that they agree before returning one. The checks are EXPECT_
    // because ASSERT_ needs a function returning void.
    const auto screen = [] {
        RECT window{};
        RECT client{};
        EXPECT_TRUE(GetWindowRect(GetDesktopWindow(), &window));
        EXPECT_TRUE(GetClientRect(GetDesktopWindow(), &client));
        EXPECT_EQ(window, client);
        EXPECT_EQ(window, (RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
        return window;
    };
    EXPECT_EQ(screen(), (RECT{0, 0, 1920, 1080})) << "the default";
    EXPECT_TRUE(win32sim::setScreenSize(1280, 720));
    EXPECT_EQ(screen(), (RECT{0, 0, 1280, 720}));

    struct Case {
        int width, height;
    };
    // Each pair has just one bad side, so zero and negative values are tested for width and height
    // separately. A refusal must keep 1280 x 720, not fall back to the default.
    for (const Case c : {Case{0, 600}, Case{800, 0}, Case{-1, 600}, Case{800, -600}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FALSE(win32sim::setScreenSize(c.width, c.height));
        EXPECT_EQ(screen(), (RECT{0, 0, 1280, 720})) << "unchanged";
    }
    win32sim::resetScreenSize();
    EXPECT_EQ(screen(), (RECT{0, 0, 1920, 1080}));
}

TEST_F(WindowReadsTest, EveryInvalidationReachingAWindowIsCountedWithItsEraseRequest) {
    HWND top = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = make(top, WS_CHILD | WS_VISIBLE, {0, 0, 50, 50});
    win32sim::pumpMessages();
    // The pair holds the total first, then how many of those asked for the background to be
    // erased.
    const auto counted = [](HWND hwnd) {
        const win32sim::Invalidations n = win32sim::invalidations(hwnd);
        return std::pair<size_t, size_t>(n.count, n.erasing);
    };
    EXPECT_EQ(counted(child), (std::pair<size_t, size_t>(0, 0))) << "creation and showing are not invalidations";

    const RECT part{1, 1, 5, 5};
    InvalidateRect(child, &part, FALSE);
    InvalidateRect(child, &part, FALSE); // the same area again still counts
    InvalidateRect(child, nullptr, TRUE);
    InvalidateRgn(child, nullptr, FALSE);
    // Three InvalidateRect calls and one InvalidateRgn make 4; only the third call passed TRUE for
    // erase, hence 1.
    EXPECT_EQ(counted(child), (std::pair<size_t, size_t>(4, 1)));
    EXPECT_EQ(counted(top), (std::pair<size_t, size_t>(0, 0))) << "per window, not passed to the parent";

    // Refused calls, validation, painting and moves made by the window system are not invalidations.
    EXPECT_FALSE(InvalidateRgn(child, reinterpret_cast<HRGN>(0x1234), TRUE));
    ValidateRect(child, nullptr);
    InvalidateRect(child, nullptr, FALSE);
    win32sim::render(top);
    SetWindowPos(child, nullptr, 0, 0, 70, 70, SWP_NOZORDER | SWP_NOMOVE);
    // Only the InvalidateRect after the validation adds to the earlier 4, giving 5. The erase
    // count stays at 1 although the refused region call passed TRUE, and growing the child from 50
    // to 70 adds nothing.
    EXPECT_EQ(counted(child), (std::pair<size_t, size_t>(5, 1)));

    DestroyWindow(child);
    EXPECT_EQ(counted(child), (std::pair<size_t, size_t>(0, 0))) << "a dead window";
    EXPECT_FALSE(InvalidateRect(child, nullptr, TRUE));
}

TEST_F(WindowReadsTest, SetFocusRefusesADisabledWindowAndOneUnderADisabledParent) {
    HWND other = make(nullptr, WS_POPUP | WS_VISIBLE, {200, 0, 250, 50});
    HWND top = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND panel = make(top, WS_CHILD | WS_VISIBLE, {0, 0, 80, 80});
    HWND field = make(panel, WS_CHILD | WS_VISIBLE, {0, 0, 20, 10});
    HWND offTop = make(nullptr, WS_POPUP | WS_VISIBLE | WS_DISABLED, {300, 0, 350, 50});
    // Gives another window the activation and focus first, so that a refused SetFocus has
    // something it could wrongly take away.
    SetActiveWindow(other);
    SetFocus(other);
    ASSERT_EQ(GetFocus(), other);

    struct Case {
        const char* name;
        HWND disable; // null: nothing disabled by the case
        HWND target;
    };
    const Case cases[] = {
        {"the window itself", field, field},
        {"its parent", panel, field},
        {"a disabled top-level window", nullptr, offTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.disable != nullptr)
            EnableWindow(c.disable, FALSE);
        // Setting up the focus has logged messages of the very kinds checked below, so without
        // clearing, the emptiness check would fail on old entries.
        log.clear();
        // SetFocus also returns null when no window had the focus before, so the null alone proves
        // no refusal; the GetFocus check below settles it.
        EXPECT_EQ(SetFocus(c.target), nullptr);
        EXPECT_EQ(GetFocus(), other);
        EXPECT_EQ(GetActiveWindow(), other) << "no activation either";
        EXPECT_TRUE(only({WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATE}).empty());
        // Undone per case so that the next one tests only its own disabled window, and so that the
        // field can take the focus after the loop.
        if (c.disable != nullptr)
            EnableWindow(c.disable, TRUE);
    }
    // The return value is the previous focus window, which shows once more that the refused calls
    // moved nothing.
    EXPECT_EQ(SetFocus(field), other) << "enabled again, it takes the focus";
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(WindowReadsTest, AFontIsReadBackAsMadeAndAsLastSentToAWindow) {
    struct Case {
        const wchar_t* face;
        int height;
        int weight;
        BOOL italic;
        const char* expectedFace;
    };
    const Case cases[] = {
        {L"Tahoma", -13, FW_NORMAL, FALSE, "Tahoma"},
        {L"Tahoma Bold", -11, FW_NORMAL, TRUE, "Tahoma Bold"}, // bold by its face name, not its weight
        {L"Tahoma", -12, FW_BOLD, FALSE, "Tahoma"},
    };
    HWND hwnd = make(nullptr, WS_POPUP, {0, 0, 10, 10});
    EXPECT_EQ(win32sim::fontSentTo(hwnd), nullptr) << "nothing sent yet";
    // Hides the fixture's member of the same name: this one holds fonts, while make() still
    // records windows in the member. The fonts are kept until after the loop, so none is deleted
    // while the window's record still names it.
    std::vector<HFONT> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedFace);
        HFONT font =
            CreateFontW(c.height, 0, 0, 0, c.weight, c.italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
        ASSERT_NE(font, nullptr);
        made.push_back(font);
        // The facts repeat the creation arguments rather than a resolved font: height -11 stays
        // negative, and the "Tahoma Bold" face still reports FW_NORMAL.
        const auto facts = win32sim::fontFacts(font);
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->face, c.expectedFace);
        EXPECT_EQ(facts->height, c.height);
        EXPECT_EQ(facts->weight, c.weight);
        EXPECT_EQ(facts->italic, c.italic != FALSE);

        // A plain window's default procedure keeps no font; the record of what was sent does.
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(win32sim::fontSentTo(hwnd), font);
        EXPECT_EQ(SendMessageW(hwnd, WM_GETFONT, 0, 0), 0);
    }
    // A null font handle clears the record, so fontSentTo gives null just as it did before
    // anything was sent.
    SendMessageW(hwnd, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(win32sim::fontSentTo(hwnd), nullptr) << "the system font again";

    for (HFONT font : made)
        DeleteObject(font);
    // The vector still holds the handle values after deletion, so front() is valid to read, but
    // the font behind it no longer exists and the lookup must come back empty.
    EXPECT_FALSE(win32sim::fontFacts(made.front()).has_value()) << "a deleted font";
    EXPECT_FALSE(win32sim::fontFacts(nullptr).has_value());
    DestroyWindow(hwnd);
    EXPECT_EQ(win32sim::fontSentTo(hwnd), nullptr);
}

} // namespace
