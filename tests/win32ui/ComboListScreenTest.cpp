// The combo's drop-down list on the screen: where it opens at each edge of the screen, its scroll bar under the
// mouse (arrows, track, thumb, wheel) for a list longer than it shows, and owner-drawn rows and fields clipped to
// their rectangles. With VKC_PICTURE_DIR set, the pictures checked here are also written there to be looked at.
#include "ComboFixture.h"
#include "win32sim_window.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a filled combo box, opens its list with a simulated click, and judges the result both by
// list box messages and by the pixels of rendered pictures. Windows are measured in screen
// coordinates, mouse points are given in client coordinates, and pictures start at the window's
// own corner, so client rectangles pass through inPicture before pixels are counted. The scrolling
// test is one continuous session in which each step starts from the row the step before it left on
// top. The last test paints in kOverrun far beyond each item rectangle, so that any pixel of that
// colour outside the item area shows missing clipping.
constexpr COLORREF kOverrun = RGB(255, 0, 0);

void keepPicture(const win32sim::Image& image, const std::string& name) {
    if (const char* dir = std::getenv("VKC_PICTURE_DIR"))
        win32sim::writePng(image, std::string(dir) + "/" + name + ".png");
}

// A picture of the screen's windows as the user sees them: the parent, and the list when it is open.
win32sim::Image screenPicture(HWND parent, HWND list, int width, int height) {
    // The picture is exactly the size of the simulated screen, so a window's screen position is
    // also its position in the picture.
    win32sim::Image out(width, height);
    // The list comes after the parent so that it covers it where they overlap. A closed list is
    // skipped.
    for (HWND window : {parent, list}) {
        if (!IsWindowVisible(window))
            continue;
        const win32sim::Image part = win32sim::render(window);
        RECT at{};
        GetWindowRect(window, &at);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if (at.left + x >= 0 && at.left + x < width && at.top + y >= 0 && at.top + y < height)
                    out.pixels()[static_cast<size_t>((at.top + y) * width + at.left + x)] = part.argb(x, y);
    }
    return out;
}

// Where the client area starts in the window's picture (the list has a border).
POINT clientInPicture(HWND hwnd) {
    // A picture from render starts at the window's top left corner, so the offset is the client
    // origin in screen coordinates minus that corner. It is zero for a window without a border.
    RECT window{};
    GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return POINT{origin.x - window.left, origin.y - window.top};
}

// A client rectangle of `hwnd` as it lies in the window's picture.
RECT inPicture(HWND hwnd, RECT r) {
    const POINT o = clientInPicture(hwnd);
    return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

// Numbers start at 0, so in an unsorted combo the number in a row's text equals its index.
std::vector<std::wstring> numberedRows(int count, const std::wstring& stem) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(stem + std::to_wstring(i));
    return rows;
}

class ComboListScreenTest : public ComboFixture {
protected:
    // The edge test shrinks the simulated screen. Resetting it here, even after a failed
    // assertion, keeps that size from reaching later tests.
    void TearDown() override {
        win32sim::resetScreenSize();
        ComboFixture::TearDown();
    }

    // Selects row 0 so that the closed field has something to draw, then pumps so that pending
    // messages are handled before a test looks at the combo.
    HWND comboWithRows(DWORD style, const std::vector<std::wstring>& rows) {
        HWND combo = makeCombo(style);
        for (const std::wstring& row : rows)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        win32sim::pumpMessages();
        return combo;
    }

    // Expects a closed list, since a click on an open combo would close it again. The ASSERT
    // leaves only this helper when it fails; the calling test goes on.
    static void openList(HWND combo) {
        pressAt(combo, POINT{10, 5});
        releaseAt(combo, POINT{10, 5});
        ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    }

    static int topRow(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }
};

TEST_F(ComboListScreenTest, TheListStaysOnTheScreenAtEachEdge) {
    enum Side { Below, Above };
    struct Case {
        const char* name;
        SIZE screen;
        POINT parentAt; // the combo stands at (20, 30) of the parent's client area, 200 x 22
        Side side;
        int left; // the list's left edge on the screen
        bool allRows;
    };
    // The expected left edge is the parent's x plus 20, moved onto the screen. At -100 the combo
    // starts at -80, so the list goes to 0; at 700 it would end at 920, so it moves back to 800 -
    // 200 = 600. With a screen height of 200 and the parent at 60, the combo covers 90 to 112,
    // leaving 90 above and 88 below: too little for all rows either way, and the larger side wins.
    const Case cases[] = {
        {"middle", {800, 600}, {100, 100}, Below, 120, true},
        {"left edge", {800, 600}, {-100, 100}, Below, 0, true},
        {"right edge", {800, 600}, {700, 100}, Below, 600, true},
        {"bottom edge, room above", {800, 600}, {100, 560}, Above, 120, true},
        {"room neither below nor above", {800, 200}, {100, 60}, Above, 120, false},
        {"off the bottom", {800, 200}, {100, 190}, Above, 120, false},
    };
    // Thirty rows are as many as the list shows at once, so with enough room every row fits
    // without scrolling.
    constexpr int kRows = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(win32sim::setScreenSize(c.screen.cx, c.screen.cy));
        SetWindowPos(parent, nullptr, c.parentAt.x, c.parentAt.y, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        HWND combo = comboWithRows(CBS_DROPDOWNLIST | CBS_HASSTRINGS, numberedRows(kRows, L"Row "));
        HWND list = listOf(combo);
        openList(combo);
        RECT onScreen{};
        GetWindowRect(combo, &onScreen);
        RECT l{};
        GetWindowRect(list, &l);
        EXPECT_GE(l.left, 0);
        EXPECT_GE(l.top, 0);
        EXPECT_LE(l.right, c.screen.cx);
        EXPECT_LE(l.bottom, c.screen.cy);
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.right - l.left, onScreen.right - onScreen.left) << "as wide as the combo";
        // The minimum matters for the case off the bottom: the combo's top is at 190 + 30 = 220 on
        // a screen 200 high, so the list must end at 200 instead of at the combo.
        if (c.side == Below)
            EXPECT_EQ(l.top, onScreen.bottom);
        else
            EXPECT_EQ(l.bottom, std::min<LONG>(onScreen.top, c.screen.cy));
        const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        RECT client{};
        GetClientRect(list, &client);
        const int shown = client.bottom / rowHeight;
        EXPECT_EQ(shown == kRows, c.allRows) << shown << " rows shown";
        EXPECT_GE(shown, 1);
        keepPicture(screenPicture(parent, list, c.screen.cx, c.screen.cy), std::string("drop-down ") + c.name);
        // The parent serves all cases, so each combo has to go before the next one is made at the
        // same place.
        DestroyWindow(combo);
    }
}

TEST_F(ComboListScreenTest, ALongListScrollsWithItsBarAndTheWheel) {
    constexpr int kRows = 100;
    HWND combo = comboWithRows(CBS_DROPDOWNLIST | CBS_HASSTRINGS, numberedRows(kRows, L"Choice "));
    HWND list = listOf(combo);
    openList(combo);
    // Drops what opening the list recorded, so that the steps below can demand that the bar itself
    // causes no notification.
    notes.clear();
    RECT client{};
    GetClientRect(list, &client);
    const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int shown = client.bottom / rowHeight;
    // The expected top rows below are worked out from 30 visible rows out of 100, which makes 70
    // the last possible top row.
    ASSERT_EQ(shown, 30);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_GT(bar, 0);
    // The bar lies inside the list's client area, at its right edge, so it is reached with client
    // coordinates.
    const int barX = client.right - bar / 2;
    // The thumb as the picture shows it: the rows of the bar's middle column in the thumb's grey.
    const auto thumb = [&]() {
        // Rendered afresh on each call because the thumb moves between steps. The search leaves
        // out the arrow buttons at both ends. The result is in client coordinates with an
        // exclusive bottom, or {-1, -1} when no thumb is found.
        const win32sim::Image image = win32sim::render(list);
        int top = -1;
        int bottom = -1;
        const POINT o = clientInPicture(list);
        for (int y = bar; y < client.bottom - bar; ++y)
            if (image.pixel(barX + o.x, y + o.y) == RGB(205, 205, 205)) {
                if (top < 0)
                    top = y;
                bottom = y + 1;
            }
        return std::pair<int, int>{top, bottom};
    };
    const auto press = [&](POINT p) {
        pressAt(list, p);
        releaseAt(list, p);
    };
    // The low word is the nearest row, 0 at this height; the high word is 1 for a point outside
    // the rows.
    EXPECT_EQ(LOWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(barX, 5))), 0);
    EXPECT_EQ(HIWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(barX, 5))), 1) << "the bar is no row";
    keepPicture(win32sim::render(list), "long list, top");

    struct Step {
        const char* name;
        std::function<void()> act;
        int top;
    };
    // The order matters. A page is one row less than is shown, so the track goes from 1 to 30 and
    // back to 1. A wheel notch is three rows: 1 becomes 4, and two notches back would give -2,
    // which stops at 0.
    const Step steps[] = {
        {"down arrow",
         [&] {
             press(POINT{barX, client.bottom - bar / 2});
         },
         1},
        {"down arrow again",
         [&] {
             press(POINT{barX, client.bottom - bar / 2});
         },
         2},
        {"up arrow",
         [&] {
             press(POINT{barX, bar / 2});
         },
         1},
        {"track below the thumb",
         [&] {
             press(POINT{barX, client.bottom - bar - 2});
         },
         1 + shown - 1},
        {"track above the thumb",
         [&] {
             press(POINT{barX, bar + 1});
         },
         1},
        {"wheel a notch towards the user",
         [&] {
             win32sim::mouseWheel(-WHEEL_DELTA);
             win32sim::pumpMessages();
         },
         4},
        {"wheel two notches away",
         [&] {
             win32sim::mouseWheel(2 * WHEEL_DELTA);
             win32sim::pumpMessages();
         },
         0},
        {"thumb dragged to the bottom",
         [&] {
             const auto [top, bottom] = thumb();
             ASSERT_GE(top, 0) << "no thumb drawn";
             pressAt(list, POINT{barX, (top + bottom) / 2});
             // The pointer goes 50 pixels past the end of the list, so the thumb has to stop at
             // the end of its track with row 70 on top.
             win32sim::mouseMove(screen(list, POINT{barX, client.bottom + 50}));
             win32sim::pumpMessages();
             releaseAt(list, POINT{barX, client.bottom + 50});
         },
         kRows - shown},
        // At the last row nothing scrolls further: no blank rows below the last one.
        {"down arrow at the last row",
         [&] {
             press(POINT{barX, client.bottom - bar / 2});
         },
         kRows - shown},
        {"wheel a notch further at the last row",
         [&] {
             win32sim::mouseWheel(-WHEEL_DELTA);
             win32sim::pumpMessages();
         },
         kRows - shown},
        {"thumb dragged halfway back",
         [&] {
             const auto [top, bottom] = thumb();
             ASSERT_GE(top, 0) << "no thumb drawn";
             const int length = bottom - top;
             // Travel is the track left over once both arrows and the thumb are taken off. Gripped
             // one pixel below its top and released one pixel below the middle of the travel, the
             // thumb stands halfway, which is row 35 of 70.
             const int travel = client.bottom - 2 * bar - length;
             pressAt(list, POINT{barX, top + 1});
             releaseAt(list, POINT{barX, bar + travel / 2 + 1});
         },
         (kRows - shown) / 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A failed ASSERT inside a step returns only from its lambda, so the checks below still
        // run and name the step.
        step.act();
        EXPECT_EQ(topRow(list), step.top);
        EXPECT_TRUE(IsWindowVisible(list)) << "the bar closed the list";
        EXPECT_TRUE(notes.empty()) << "the bar chose a row";
        if (std::string(step.name) == "thumb dragged to the bottom")
            keepPicture(win32sim::render(list), "long list, bottom");
    }
    // A row clicked after scrolling is the row under the pointer.
    const int top = topRow(list);
    // Aims at the middle of the third visible row. With row 35 on top after the last step, the
    // click must choose row 37 and close the list.
    press(POINT{10, 2 * rowHeight + rowHeight / 2});
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), top + 2);
    EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(ComboListScreenTest, AnOwnerDrawnRowIsClippedToItsRectangle) {
    // The parent draws every row and field far wider than its rectangle, in red.
    const auto recorder = onMessage;
    // The recorder is a copy of the fixture's handler taken before the replacement, so calling it
    // keeps the fixture's own handling without recursing into this lambda.
    onMessage = [recorder](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        recorder(hwnd, msg, wParam, lParam);
        if (msg != WM_DRAWITEM)
            return;
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Requests that only change the focus or selection are skipped; the red is painted when
        // the whole item is asked for.
        if ((d->itemAction & ODA_DRAWENTIRE) == 0)
            return;
        const RECT wide{d->rcItem.left, d->rcItem.top, d->rcItem.right + 400, d->rcItem.bottom};
        HBRUSH red = CreateSolidBrush(kOverrun);
        FillRect(d->hDC, &wide, red);
        DeleteObject(red);
        const std::wstring text = L"A long choice, or a long translation of a short one";
        // Transparent text leaves the red between the letters in place, where an opaque background
        // would paint over it.
        SetBkMode(d->hDC, TRANSPARENT);
        ExtTextOutW(d->hDC, d->rcItem.left + 2, d->rcItem.top + 1, 0, nullptr, text.c_str(),
                    static_cast<UINT>(text.size()), nullptr);
    };
    // Set before the combo exists, because a fixed owner-drawn combo asks for its row height while
    // it is being created.
    rowHeight = 18;
    HWND combo = comboWithRows(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               numberedRows(40, L"A long choice, or a long translation of a short one "));
    HWND list = listOf(combo);
    // Counts exact matches only, so the text and blended pixels do not add to the number.
    const auto redIn = [](const win32sim::Image& image, const RECT& r) {
        return image.inkCount(r, [](COLORREF c) { return c == kOverrun; });
    };
    RECT face{};
    GetClientRect(combo, &face);
    const win32sim::Image closed = win32sim::render(combo);
    keepPicture(closed, "owner-drawn long choice");
    const int button = GetSystemMetrics(SM_CXVSCROLL);
    // Red must be found in the field first; otherwise the zero expected over the button would also
    // hold if nothing had been drawn. The inset of 2 keeps the frame out of the count.
    EXPECT_GT(redIn(closed, inPicture(combo, RECT{2, 2, face.right - button - 2, face.bottom - 2})), 0u)
        << "the field was not drawn";
    // Starts one column inside the button, so the column where field and button meet is not
    // judged.
    EXPECT_EQ(redIn(closed, inPicture(combo, RECT{face.right - button + 1, 0, face.right, face.bottom})), 0u)
        << "drawn over the drop button";

    openList(combo);
    RECT client{};
    GetClientRect(list, &client);
    const win32sim::Image open = win32sim::render(list);
    keepPicture(open, "owner-drawn long list");
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_GT(redIn(open, inPicture(list, RECT{0, 0, client.right - bar, client.bottom})), 0u)
        << "the rows were not drawn";
    // Forty rows are more than the list shows, so it has a bar here, and the 400 extra pixels of
    // each row would run across it if they were not clipped.
    EXPECT_EQ(redIn(open, inPicture(list, RECT{client.right - bar, 0, client.right, client.bottom})), 0u)
        << "drawn over the scroll bar";
}

} // namespace
