// The non-client area as DefWindowProc draws it: the frame of the style at the widths the metrics give, a caption
// coloured by activation holding the window text, WM_NCPAINT before the first paint after a showing or a resize
// and at once on activation and text changes; a window's own WM_NCPAINT replaces all of it.
#include "WindowFixture.h"
#include "win32sim_backing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr COLORREF green = RGB(0, 200, 0);
constexpr COLORREF red = RGB(255, 0, 0);

class NonClientTest : public WindowFixture {
protected:
    // A window of the recording class with its client area painted green, hidden until the test shows it.
    HWND framed(DWORD style, const wchar_t* title, RECT r) {
        HWND h = make(nullptr, style, r);
        SetWindowTextW(h, title);
        fills[h] = green;
        return h;
    }

    // The caption bar of a captioned window `width` pixels wide, in window coordinates.
    static RECT captionBar(int width) {
        const int f = GetSystemMetrics(SM_CXDLGFRAME);
        return RECT{f, f, width - f, f + GetSystemMetrics(SM_CYCAPTION)};
    }

    static std::vector<LoggedMessage> framesAndPaints(HWND h) {
        std::vector<LoggedMessage> out;
        for (const auto& m : only({WM_NCPAINT, WM_PAINT}))
            if (m.hwnd == h)
                out.push_back(m);
        return out;
    }
};

// The bounds of the pixels the predicate picks in `area` of the picture; empty when none.
RECT inkBounds(const win32sim::Image& image, RECT area, const std::function<bool(COLORREF)>& ink) {
    RECT r{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (ink(image.pixel(x, y))) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right <= r.left ? RECT{} : r;
}

TEST_F(NonClientTest, FrameWidthsFollowTheStyleAndTheMetrics) {
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        const char* name;
        DWORD style;
        int side;  // frame pixels left, right and below
        int top;   // non-client pixels above the client area
        bool face; // a COLOR_BTNFACE band inside the outer line
    };
    const Case cases[] = {
        {"border", WS_POPUP | WS_BORDER, border, border, false},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, frame, frame, true},
        {"thick frame", WS_POPUP | WS_THICKFRAME, frame, frame, true},
        {"caption", WS_OVERLAPPED | WS_CAPTION, frame, frame + caption, true},
    };
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int width = 60;
    const int height = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = framed(c.style, L"", {0, 0, width, height});
        ShowWindow(h, SW_SHOW);
        const win32sim::Image image = win32sim::render(h);
        const int midY = c.top + 10;
        const int midX = width / 2;
        // Across the middle, left to right and top to bottom: the outer line, the face band, the client area.
        for (int x = 0; x < width; ++x) {
            const int fromEdge = std::min(x, width - 1 - x);
            const COLORREF expected = fromEdge == 0 ? line : fromEdge < c.side ? face : green;
            ASSERT_EQ(image.pixel(x, midY), expected) << "x " << x;
        }
        for (int y = 0; y < height; ++y) {
            COLORREF expected = green;
            if (y == 0 || y == height - 1)
                expected = line;
            else if (y >= height - c.side || (y < frame && c.face))
                expected = face;
            else if (y < c.top)
                expected = GetSysColor(COLOR_ACTIVECAPTION);
            ASSERT_EQ(image.pixel(midX, y), expected) << "y " << y;
        }
        RECT client{};
        GetClientRect(h, &client);
        EXPECT_EQ(client, (RECT{0, 0, width - 2 * c.side, height - c.top - c.side}));
        DestroyWindow(h);
    }
}

TEST_F(NonClientTest, TheCaptionShowsTheActivationAndHoldsTheTitle) {
    const int width = 160;
    HWND a = framed(WS_OVERLAPPED | WS_CAPTION, L"First window", {0, 0, width, 80});
    HWND b = framed(WS_OVERLAPPED | WS_CAPTION, L"Second", {200, 0, 200 + width, 80});
    const COLORREF activeText = GetSysColor(COLOR_CAPTIONTEXT);
    const COLORREF inactiveText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool aActive;
        bool bActive;
        bool bShown;
    };
    const Step steps[] = {
        {"first shown", [&] { ShowWindow(a, SW_SHOW); }, true, false, false},
        {"second shown without activation", [&] { ShowWindow(b, SW_SHOWNA); }, true, false, true},
        {"second activated", [&] { SetActiveWindow(b); }, false, true, true},
        {"first activated again", [&] { SetActiveWindow(a); }, true, false, true},
    };
    const RECT bar = captionBar(width);
    const RECT whole{0, 0, width, 80};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        for (HWND h : {a, b}) {
            if (h == b && !s.bShown)
                continue;
            SCOPED_TRACE(h == a ? "first" : "second");
            const bool active = h == a ? s.aActive : s.bActive;
            const win32sim::Image image = win32sim::render(h);
            // The bar's right end stays clear of the short titles.
            EXPECT_EQ(image.pixel(bar.right - 2, bar.top + 1),
                      GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
            const COLORREF text = active ? activeText : inactiveText;
            auto isText = [&](COLORREF c) { return c == text; };
            const size_t ink = image.inkCount(bar, isText);
            EXPECT_GT(ink, 20u) << "no title";
            EXPECT_EQ(image.inkCount(whole, isText), ink) << "title ink outside the caption";
            EXPECT_EQ(image.inkCount(bar, [&](COLORREF c) { return c == (active ? inactiveText : activeText); }), 0u);
        }
    }
}

TEST_F(NonClientTest, TheTitleIsLeftAlignedInsideTheBarAndFollowsTheText) {
    const int width = 90;
    HWND h = framed(WS_OVERLAPPED | WS_CAPTION, L"", {0, 0, width, 60});
    ShowWindow(h, SW_SHOW);
    const RECT bar = captionBar(width);
    auto isText = [](COLORREF c) { return c == GetSysColor(COLOR_CAPTIONTEXT); };
    EXPECT_EQ(win32sim::render(h).inkCount({0, 0, width, 60}, isText), 0u) << "an empty title draws nothing";

    struct Case {
        const char* name;
        const wchar_t* title;
    };
    const Case cases[] = {
        {"short", L"Ab"},
        {"longer than the bar", L"A title far too long for a caption ninety pixels wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetWindowTextW(h, c.title)); // repaints the caption by itself: nothing is invalidated
        const win32sim::Image image = win32sim::render(h);
        const RECT ink = inkBounds(image, {0, 0, width, 60}, isText);
        ASSERT_GT(ink.right, ink.left) << "no title";
        EXPECT_GT(ink.left, bar.left);
        EXPECT_LE(ink.left, bar.left + 8) << "not left-aligned";
        EXPECT_GE(ink.top, bar.top);
        EXPECT_LE(ink.bottom, bar.bottom);
        EXPECT_LT(ink.right, bar.right) << "the title runs into the frame";
    }
}

TEST_F(NonClientTest, FramesArePaintedBeforeTheFirstPaintAfterAShowingOrAResizeAndAtOnceOnChanges) {
    struct Step {
        const char* name;
        std::function<void(HWND)> act;
        bool frame; // a WM_NCPAINT(1) comes, before any WM_PAINT
        bool paint;
    };
    const Step steps[] = {
        {"made hidden", [](HWND) {}, false, false},
        {"shown without activation", [](HWND h) { ShowWindow(h, SW_SHOWNA); }, true, true},
        {"invalidated", [](HWND h) { InvalidateRect(h, nullptr, TRUE); }, false, true},
        {"resized", [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 70, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
         true, true},
        {"activated", [](HWND h) { SetActiveWindow(h); }, true, false},
        {"retitled", [](HWND h) { SetWindowTextW(h, L"New title"); }, true, false},
        {"hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, false, false},
        {"shown again", [](HWND h) { ShowWindow(h, SW_SHOWNA); }, true, true},
    };
    struct Kind {
        const char* name;
        DWORD style;
        bool captioned;
    };
    const Kind kinds[] = {
        {"caption", WS_OVERLAPPED | WS_CAPTION, true},
        {"border", WS_POPUP | WS_BORDER, false}, // no caption: the title does not repaint it
        {"frameless", WS_POPUP, false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        HWND h = framed(k.style, L"Title", {0, 0, 60, 50});
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            log.clear();
            s.act(h);
            win32sim::pumpMessages();
            std::vector<LoggedMessage> expected;
            const bool hasFrame = k.style != WS_POPUP;
            const bool titleOnly = std::string(s.name) == "retitled";
            if (s.frame && hasFrame && (!titleOnly || k.captioned))
                expected.push_back({h, WM_NCPAINT, 1, 0});
            if (s.paint)
                expected.push_back({h, WM_PAINT, 0, 0});
            EXPECT_EQ(framesAndPaints(h), expected);
        }
        DestroyWindow(h);
    }
}

// A frame asked for while the window has no image is drawn when its pixels are first used, looking as it did when
// it was asked for: the same picture as a twin that had its image already and was drawn on at once. Of frames asked
// for one after another only those a later one does not paint over wait.
TEST_F(NonClientTest, TheDefaultFrameIsDrawnWhenItsPixelsAreFirstLookedAtAsItWasAskedFor) {
    const int width = 120;
    const int height = 70;
    const RECT bar = captionBar(width);
    const auto withoutDialogFrame = [](HWND h) {
        SetWindowLongW(h, GWL_STYLE, (GetWindowLongW(h, GWL_STYLE) & ~WS_CAPTION) | WS_BORDER);
    };
    struct Case {
        const char* name;
        std::function<void(HWND)> after; // what happens after the frame was asked for, before anyone looks
        size_t owed;                     // frames waiting then, without an image
    };
    const Case cases[] = {
        {"nothing more", [](HWND) {}, 1},
        {"deactivated without drawing", [](HWND h) { SendMessageW(h, WM_NCACTIVATE, FALSE, -1); }, 1},
        {"restyled without a frame change", withoutDialogFrame, 1},
        {"drawn on over the caption",
         [&](HWND h) {
             HDC hdc = GetWindowDC(h);
             win32sim::paintRect(hdc, {bar.left, bar.top, bar.left + 30, bar.bottom}, red);
             ReleaseDC(h, hdc);
         },
         0},
        {"retitled", [](HWND h) { SetWindowTextW(h, L"Renamed"); }, 1},
        {"asked again and again",
         [](HWND h) {
             for (int i = 0; i < 20; ++i)
                 SendMessageW(h, WM_NCACTIVATE, i % 2, 0);
         },
         1},
        {"restyled, then asked again",
         [&](HWND h) {
             withoutDialogFrame(h);
             SendMessageW(h, WM_NCACTIVATE, FALSE, 0); // a border alone leaves the caption drawn before
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::Image pictures[2];
        for (const bool imageFirst : {true, false}) {
            SCOPED_TRACE(imageFirst ? "with an image" : "without an image");
            HWND h = framed(WS_OVERLAPPED | WS_CAPTION, L"A title long enough", {0, 0, width, height});
            if (imageFirst)
                ReleaseDC(h, GetWindowDC(h));
            log.clear();
            ShowWindow(h, SW_SHOW); // the activation asks for the frame at once
            EXPECT_EQ(framesAndPaints(h), (std::vector<LoggedMessage>{{h, WM_NCPAINT, 1, 0}}));
            EXPECT_EQ(win32sim::hasPixels(h), imageFirst) << "an image made for nothing but the frame";
            c.after(h);
            EXPECT_EQ(win32sim::framesOwed(h), imageFirst ? 0u : c.owed);
            pictures[imageFirst ? 0 : 1] = win32sim::render(h);
            EXPECT_EQ(win32sim::framesOwed(h), 0u);
            DestroyWindow(h);
        }
        const win32sim::Image& drawnAtOnce = pictures[0];
        const win32sim::Image& drawnLater = pictures[1];
        ASSERT_EQ(drawnLater.width(), width);
        ASSERT_EQ(drawnLater.height(), height);
        EXPECT_EQ(drawnAtOnce.pixel(bar.right - 2, bar.top + 1), GetSysColor(COLOR_ACTIVECAPTION)) << "no frame";
        size_t differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differing += drawnAtOnce.argb(x, y) != drawnLater.argb(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(NonClientTest, AWindowsOwnNonClientPaintingReplacesTheDefault) {
    const int width = 80;
    const int height = 60;
    HWND h = framed(WS_OVERLAPPED | WS_CAPTION, L"Own frame", {0, 0, width, height});
    ncFills[h] = red;
    ShowWindow(h, SW_SHOW);
    win32sim::Image image = win32sim::render(h);
    RECT client{};
    GetClientRect(h, &client);
    const size_t clientPixels = static_cast<size_t>(client.right) * client.bottom;
    const size_t all = static_cast<size_t>(width) * height;
    EXPECT_EQ(image.inkCount({0, 0, width, height}, [](COLORREF c) { return c == red; }), all - clientPixels);
    EXPECT_EQ(image.inkCount({0, 0, width, height}, [](COLORREF c) { return c == green; }), clientPixels);

    // Deactivation asks the window again; the default drawing still never comes.
    log.clear();
    HWND other = framed(WS_POPUP, L"", {100, 0, 110, 10});
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(framesAndPaints(h), (std::vector<LoggedMessage>{{h, WM_NCPAINT, 1, 0}}));
    image = win32sim::render(h);
    EXPECT_EQ(image.inkCount({0, 0, width, height}, [](COLORREF c) { return c == red; }), all - clientPixels);
    EXPECT_EQ(image.pixel(captionBar(width).right - 2, 5), red);
}

// A class per background: a brush, a system colour as index + 1, none. DefWindowProc's erase fills what the
// paint DC reaches and says so; with no brush BeginPaint leaves fErase set for the window to draw.
struct ErasingWindow {
    static inline std::map<HWND, BOOL> fErase;
    static inline std::map<HWND, LRESULT> eraseAnswer;

    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_ERASEBKGND) {
            eraseAnswer[hwnd] = DefWindowProcW(hwnd, msg, wParam, lParam);
            return eraseAnswer[hwnd];
        }
        if (msg != WM_PAINT)
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        PAINTSTRUCT ps{};
        if (BeginPaint(hwnd, &ps) != nullptr) {
            fErase[hwnd] = ps.fErase;
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
};

TEST_F(NonClientTest, TheDefaultEraseFillsTheUpdateAreaWithTheClassBackground) {
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    struct Case {
        const char* name;
        HBRUSH background;
        COLORREF expected; // CLR_INVALID: left as it was
    };
    const Case cases[] = {
        {"brush", brush, RGB(10, 20, 30)},
        {"system colour", reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)),
         GetSysColor(COLOR_BTNFACE)},
        {"none", nullptr, CLR_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WNDCLASSW cls{};
        cls.lpfnWndProc = ErasingWindow::proc;
        cls.lpszClassName = L"NonClientErase";
        cls.hbrBackground = c.background;
        ASSERT_NE(RegisterClassW(&cls), 0);
        HWND h = CreateWindowExW(0, L"NonClientErase", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        const bool erases = c.expected != CLR_INVALID;
        const COLORREF after = erases ? c.expected : RGB(255, 255, 255);
        win32sim::Image image = win32sim::render(h);
        EXPECT_EQ(image.inkCount({0, 0, 40, 30}, [&](COLORREF p) { return p == after; }), 40u * 30u);
        EXPECT_EQ(ErasingWindow::eraseAnswer[h], erases ? 1 : 0);
        EXPECT_EQ(ErasingWindow::fErase[h], erases ? FALSE : TRUE);

        // Only the update area is erased.
        HDC dc = GetDC(h);
        win32sim::paintRect(dc, {0, 0, 40, 30}, red);
        ReleaseDC(h, dc);
        const RECT part{5, 5, 15, 10};
        InvalidateRect(h, &part, TRUE);
        image = win32sim::render(h);
        const size_t erased = erases ? 10u * 5u : 0u;
        EXPECT_EQ(image.inkCount({0, 0, 40, 30}, [&](COLORREF p) { return p == c.expected; }), erased);
        EXPECT_EQ(image.inkCount({0, 0, 40, 30}, [](COLORREF p) { return p == red; }), 40u * 30u - erased);

        DestroyWindow(h);
        UnregisterClassW(L"NonClientErase", nullptr);
    }
    DeleteObject(brush);
}

TEST_F(NonClientTest, TheScreenDcMeasuresTextAndMakesCompatibleDcs) {
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
    const size_t live = win32sim::liveDeviceContexts();
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    RECT clip{};
    EXPECT_EQ(GetClipBox(screen, &clip), SIMPLEREGION);
    EXPECT_EQ(clip, (RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));

    // The same font measures the same on the screen as in a window.
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HWND h = make(nullptr, WS_POPUP, {0, 0, 200, 40});
    HDC window = GetDC(h);
    SIZE onScreen{};
    SIZE inWindow{};
    const wchar_t text[] = L"Measured text";
    for (auto [dc, size] : {std::pair{screen, &onScreen}, std::pair{window, &inWindow}}) {
        HGDIOBJ old = SelectObject(dc, font);
        ASSERT_TRUE(GetTextExtentPoint32W(dc, text, 13, size));
        SelectObject(dc, old);
    }
    EXPECT_GT(onScreen.cx, 40);
    EXPECT_GT(onScreen.cy, 8);
    EXPECT_EQ(onScreen.cx, inWindow.cx);
    EXPECT_EQ(onScreen.cy, inWindow.cy);
    EXPECT_EQ(ReleaseDC(nullptr, window), 0) << "a window's DC is not the screen's";
    EXPECT_EQ(ReleaseDC(h, window), 1);

    HDC memory = CreateCompatibleDC(screen);
    ASSERT_NE(memory, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 8);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_TRUE(win32sim::paintRect(screen, {0, 0, 4, 4}, red)); // the screen has pixels of its own
    EXPECT_EQ(BitBlt(memory, 0, 0, 4, 4, screen, 0, 0, SRCCOPY), TRUE);
    EXPECT_EQ(GetPixel(memory, 3, 3), red);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteObject(font);

    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    HDC desktop = GetWindowDC(GetDesktopWindow());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 1);
    EXPECT_EQ(win32sim::liveDeviceContexts(), live);
}

} // namespace
