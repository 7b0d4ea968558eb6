/*
 * Checks how the simulated window system tracks update areas, orders and clips painting, composes
 * windows into pictures and saves them. The tests make windows through the fixture, give them a
 * colour in `fills`, then either pump messages or call win32sim::render, which runs a waiting
 * paint before it returns the picture. What happened is read back from `log`, `lastPaint`,
 * `clipBoxes` and single pixels. The log grows from step to step, so a test clears it just before
 * the part it counts. Pictures are in window coordinates, so a client point needs the frame's
 * offset added.
 */
#include "WindowFixture.h"
#include "win32sim_backing.h"

#include "../support/TempFolder.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

namespace {

// COLORREF keeps red in the low byte and blue in the third, the reverse of the usual RRGGBB
// notation.
constexpr COLORREF red = 0x0000FF;
constexpr COLORREF blue = 0xFF0000;
constexpr COLORREF green = 0x00FF00;
constexpr COLORREF white = 0xFFFFFF;

class PaintTest : public WindowFixture {};

TEST_F(PaintTest, UpdateAreaIsTheUnionOfInvalidationsCutToTheClient) {
    HWND h = make(nullptr, WS_POPUP, {0, 0, 100, 80});
    RECT u{};
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE)); // hidden from birth, never invalidated
    struct Step {
        const char* name;
        bool invalidate; // else validate
        RECT rect;
        RECT expected;
    };
    // The steps build on one another: each expected rectangle is the state after all the steps
    // above it. The update area is reported as a bounding box, so validating a band shrinks it
    // only when a whole edge goes: removing rows 0 to 30 moves the top from 5 to 30, while a hole
    // in the middle moves no edge.
    const Step steps[] = {
        {"first", true, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"union", true, {30, 5, 40, 15}, {10, 5, 40, 20}},
        {"cut to the client", true, {90, 70, 200, 200}, {10, 5, 100, 80}},
        {"top band validated", false, {0, 0, 100, 30}, {10, 30, 100, 80}},
        {"inner hole keeps all", false, {20, 40, 30, 50}, {10, 30, 100, 80}},
        {"right band validated", false, {50, 0, 100, 80}, {10, 30, 50, 80}},
        {"covering validates", false, {0, 0, 100, 80}, {0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.invalidate)
            ASSERT_TRUE(InvalidateRect(h, &s.rect, FALSE));
        else
            ASSERT_TRUE(ValidateRect(h, &s.rect));
        // The result is not checked here because the last step leaves nothing to update. `u` still
        // holds the previous step's rectangle then, so the zeros expected there show that the call
        // clears it.
        GetUpdateRect(h, &u, FALSE);
        EXPECT_EQ(u, s.expected);
    }
    // A null region stands for the whole client area.
    ASSERT_TRUE(InvalidateRgn(h, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
    EXPECT_EQ(u, (RECT{0, 0, 100, 80}));
    EXPECT_FALSE(InvalidateRgn(h, reinterpret_cast<HRGN>(0x1234), FALSE)); // regions are not served
    EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x7FFF0), nullptr, TRUE));
}

TEST_F(PaintTest, PaintIsSynthesisedAfterPostedMessagesParentsFirst) {
    HWND top = make(nullptr, WS_POPUP, {0, 0, 100, 80});
    HWND child = make(top, WS_CHILD | WS_VISIBLE, {10, 10, 30, 30});
    fills[top] = blue;
    fills[child] = red;
    win32sim::pumpMessages();
    EXPECT_TRUE(only({WM_PAINT}).empty()); // the top window is hidden: nothing paints

    ShowWindow(top, SW_SHOW);
    // The child is invalidated before the message is posted, yet the post is expected first:
    // paints wait until the posted messages are handled.
    InvalidateRect(child, nullptr, FALSE);
    PostMessageW(top, WM_USER, 1, 2);
    // Drops what ShowWindow itself caused, so that the pump below accounts for the whole expected
    // list.
    log.clear();
    win32sim::pumpMessages();
    const std::vector<LoggedMessage> expected = {
        {top, WM_USER, 1, 2},
        {top, WM_PAINT, 0, 0},
        {child, WM_PAINT, 0, 0},
    };
    EXPECT_EQ(only({WM_USER, WM_PAINT}), expected);
    log.clear();
    win32sim::pumpMessages();
    EXPECT_TRUE(only({WM_PAINT}).empty()); // validated
}

TEST_F(PaintTest, BeginPaintErasesClipsToTheUpdateAndValidates) {
    // The border takes 1 px on each side, so a 52 x 42 window has a 50 x 40 client area.
    HWND h = make(nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 52, 42});
    fills[h] = green;
    // Uses up the paint due from creation. Without this the small invalidation below would merge
    // into a full-size update area.
    win32sim::render(h);
    ASSERT_EQ(lastPaint[h], (RECT{0, 0, 50, 40}));

    log.clear();
    const RECT small{5, 6, 15, 16};
    InvalidateRect(h, &small, TRUE);
    win32sim::pumpMessages();
    auto seen = only({WM_ERASEBKGND, WM_PAINT});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_PAINT);
    EXPECT_EQ(seen[1].message, WM_ERASEBKGND); // from inside BeginPaint
    EXPECT_EQ(lastPaint[h], small);
    EXPECT_EQ(clipBoxes[h], small);

    // GetUpdateRect may erase first; BeginPaint then has nothing left to erase.
    InvalidateRect(h, &small, TRUE);
    // Cleared after the invalidation, and not again in this test: the erase and paint counts below
    // run on from here.
    log.clear();
    RECT u{};
    // TRUE asks for the erase at once, so one WM_ERASEBKGND is logged before any message is
    // pumped.
    EXPECT_TRUE(GetUpdateRect(h, &u, TRUE));
    EXPECT_EQ(u, small);
    EXPECT_EQ(only({WM_ERASEBKGND}).size(), 1u);
    win32sim::pumpMessages();
    // Still one: the paint that followed did not erase a second time.
    EXPECT_EQ(only({WM_ERASEBKGND}).size(), 1u);
    EXPECT_EQ(only({WM_PAINT}).size(), 1u);

    fills[h] = red; // the handler fills the whole client area; only the update area takes it
    InvalidateRect(h, &small, FALSE);
    win32sim::Image image = win32sim::render(h);
    EXPECT_TRUE(only({WM_ERASEBKGND}).size() == 1u); // no erase asked this time
    // 100 is the 10 x 10 update area. An unclipped fill would have coloured 50 x 40 = 2000 pixels.
    EXPECT_EQ(image.inkCount({0, 0, 52, 42}, [](COLORREF c) { return c == red; }), 100u);
    EXPECT_EQ(image.pixel(1 + 5, 1 + 6), red); // client (5, 6) lies past the 1-px border
    // Client x 4 is one pixel left of the update area, which starts at 5, so it keeps the earlier
    // green.
    EXPECT_EQ(image.pixel(1 + 4, 1 + 6), green);
    EXPECT_EQ(image.pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME)); // the border is the frame's, out of the paint's reach
}

TEST_F(PaintTest, WindowAndClientDcsHaveTheirOwnOrigins) {
    // The frame is 3 px wide and the caption 20 px high, so the client area starts at (3, 23) and
    // measures 40 - 6 = 34 by 40 - 23 - 3 = 14.
    HWND h = make(nullptr, WS_OVERLAPPED | WS_CAPTION, {0, 0, 40, 40});
    HDC client = GetDC(h);
    HDC window = GetWindowDC(h);
    ASSERT_NE(client, nullptr);
    ASSERT_NE(window, nullptr);
    RECT clip{};
    EXPECT_EQ(GetClipBox(client, &clip), SIMPLEREGION);
    EXPECT_EQ(clip, (RECT{0, 0, 34, 14}));
    EXPECT_EQ(GetClipBox(window, &clip), SIMPLEREGION);
    EXPECT_EQ(clip, (RECT{0, 0, 40, 40}));
    // The same rectangle is drawn through both DCs: the client DC puts it at window (3, 23), the
    // window DC at (0, 0).
    ASSERT_TRUE(win32sim::paintRect(client, {0, 0, 1, 1}, red));
    ASSERT_TRUE(win32sim::paintRect(window, {0, 0, 1, 1}, blue));
    ASSERT_TRUE(win32sim::paintRect(client, {30, 10, 100, 100}, green)); // cut to the client area
    // Counted while both DCs exist. The refused third release must not lower the count again,
    // hence exactly two fewer.
    const size_t live = win32sim::liveDeviceContexts();
    EXPECT_EQ(ReleaseDC(h, client), 1);
    EXPECT_EQ(ReleaseDC(h, window), 1);
    EXPECT_EQ(ReleaseDC(h, window), 0); // once only
    EXPECT_EQ(win32sim::liveDeviceContexts(), live - 2);
    EXPECT_FALSE(win32sim::paintRect(client, {0, 0, 1, 1}, red)); // released

    win32sim::Image image = win32sim::render(h);
    EXPECT_EQ(image.pixel(3, 23), red);
    EXPECT_EQ(image.pixel(0, 0), blue);
    // The green rectangle starts at client (30, 10), so 34 - 30 = 4 columns and 14 - 10 = 4 rows
    // of it remain.
    EXPECT_EQ(image.inkCount({0, 0, 40, 40}, [](COLORREF c) { return c == green; }), 4u * 4u);
    // Column 40 is the first one past the right edge.
    EXPECT_EQ(image.pixel(40, 0), CLR_INVALID);
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x7FFF0)), nullptr);
}

TEST_F(PaintTest, RenderComposesVisibleChildrenInZOrderCutToTheClient) {
    HWND top = make(nullptr, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {0, 0, 106, 106}); // client 100 x 80 at (3, 23)
    HWND low = make(top, WS_CHILD | WS_VISIBLE, {0, 0, 20, 20});
    HWND high = make(top, WS_CHILD | WS_VISIBLE, {10, 10, 30, 30});
    HWND hidden = make(top, WS_CHILD, {50, 50, 60, 60});
    HWND poking = make(top, WS_CHILD | WS_VISIBLE, {60, -10, 70, 10});     // half over the caption
    make(top, WS_CHILD | WS_VISIBLE, {80, 40, 90, 50}, WS_EX_TRANSPARENT); // never paints
    fills[top] = blue;
    fills[low] = red;
    fills[high] = green;
    fills[hidden] = red;
    fills[poking] = red;

    win32sim::Image image = win32sim::render(top);
    ASSERT_EQ(image.width(), 106);
    ASSERT_EQ(image.height(), 106);
    // Takes client coordinates and captures `image` by reference, so after the second render it
    // reads the new picture.
    auto at = [&](int x, int y) { return image.pixel(3 + x, 23 + y); };
    EXPECT_EQ(at(5, 5), red);
    EXPECT_EQ(at(15, 15), green); // the newer child is on top
    EXPECT_EQ(at(55, 55), blue);  // hidden
    EXPECT_EQ(at(65, 5), red);
    EXPECT_EQ(image.pixel(3 + 65, 23 - 5), GetSysColor(COLOR_ACTIVECAPTION)); // the caption is not the client: cut
    EXPECT_EQ(at(85, 45), blue);                                              // a clear child shows its parent
    // `low` covers 400 pixels and loses the 10 x 10 corner under `high`; `poking` adds the 10 x 10
    // half that lies below the caption. The hidden child adds nothing.
    EXPECT_EQ(image.inkCount({0, 0, 106, 106}, [](COLORREF c) { return c == red; }),
              size_t{20 * 20 - 10 * 10 + 10 * 10});

    // Raises the older child without moving or sizing it, so the overlap at (15, 15) changes from
    // green to red.
    SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    image = win32sim::render(top);
    EXPECT_EQ(at(15, 15), red);
    // An unknown handle gives an empty image, not a failure.
    EXPECT_EQ(win32sim::render(reinterpret_cast<HWND>(0x7FFF0)).width(), 0);
}

TEST_F(PaintTest, WindowsGetTheirPixelsWhenFirstDrawnOnAndLoseThemWhenSized) {
    HWND hidden = make(nullptr, WS_POPUP, {0, 0, 800, 600});
    HWND shown = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 30, 20});
    HWND clear = make(nullptr, WS_POPUP, {0, 0, 4, 4}, WS_EX_TRANSPARENT);
    fills[shown] = blue;
    EXPECT_FALSE(win32sim::hasPixels(hidden)) << "made hidden, never drawn on";
    EXPECT_FALSE(win32sim::hasPixels(shown)) << "its paint has not run yet";
    win32sim::pumpMessages();
    EXPECT_FALSE(win32sim::hasPixels(hidden)) << "a hidden window is not painted";
    EXPECT_TRUE(win32sim::hasPixels(shown)) << "painted";

    // Drawing on a hidden window through a DC gives it pixels, and what was drawn is in its picture.
    HDC hdc = GetDC(hidden);
    ASSERT_NE(hdc, nullptr);
    // Checked before anything is drawn: getting the DC is already enough to create the image.
    EXPECT_TRUE(win32sim::hasPixels(hidden));
    ASSERT_TRUE(win32sim::paintRect(hdc, {0, 0, 2, 2}, red));
    ReleaseDC(hidden, hdc);
    win32sim::Image image = win32sim::render(hidden);
    EXPECT_EQ(image.pixel(1, 1), red);
    EXPECT_EQ(image.pixel(799, 599), white) << "the rest as a fresh image has it";

    // A new size drops the image; the next use makes a fresh one of the new size, filled as before.
    ASSERT_TRUE(SetWindowPos(hidden, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    // Sizing only drops the image; a fresh one appears when render needs it. The red drawn earlier
    // is therefore gone at (1, 1).
    EXPECT_FALSE(win32sim::hasPixels(hidden));
    image = win32sim::render(hidden);
    EXPECT_TRUE(win32sim::hasPixels(hidden)) << "composing needs the image";
    ASSERT_EQ(image.width(), 50);
    EXPECT_EQ(image.pixel(1, 1), white);
    EXPECT_EQ(image.argb(49, 39), 0xFFFFFFFFu);
    EXPECT_EQ(win32sim::render(clear).argb(1, 1), 0u) << "a transparent window's image starts clear";
    // The width grows from 30 to 40, so column 39, read below, exists only in the newly painted
    // image.
    ASSERT_TRUE(SetWindowPos(shown, nullptr, 0, 0, 40, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    win32sim::pumpMessages();
    EXPECT_TRUE(win32sim::hasPixels(shown)) << "sized while shown: painted again at once";
    EXPECT_EQ(win32sim::render(shown).pixel(39, 19), blue);
    EXPECT_FALSE(win32sim::hasPixels(reinterpret_cast<HWND>(0x7FFF0)));
}

TEST_F(PaintTest, RedrawOffDropsInvalidationsAndUpdateWindowPaintsAtOnce) {
    HWND h = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    win32sim::pumpMessages();
    // An invalidation made while redraw is off is lost, not kept for later, so the test
    // invalidates again after turning redraw on.
    SendMessageW(h, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(h, nullptr, TRUE);
    RECT u{};
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
    SendMessageW(h, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(h, nullptr, FALSE);
    log.clear();
    // No messages are pumped here: UpdateWindow itself has to deliver the paint.
    ASSERT_TRUE(UpdateWindow(h));
    ASSERT_EQ(only({WM_PAINT}).size(), 1u);
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE)); // DefWindowProc's paint validated
    ASSERT_TRUE(UpdateWindow(h));
    EXPECT_EQ(only({WM_PAINT}).size(), 1u); // nothing waited the second time
}

TEST_F(PaintTest, PicturesAreWrittenAsPng) {
    HWND h = make(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 8, 6});
    // The three channels differ, so a swap of red and blue while writing the file would show in
    // the pixel read back.
    fills[h] = 0x302010;
    const vkctest::TempFolder folder;
    const std::filesystem::path dir = folder.dir() / "shots";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(win32sim::writePng(win32sim::render(h), file));
    cairo_surface_t* back = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 8);
    EXPECT_EQ(cairo_image_surface_get_height(back), 6);
    // The stride is in bytes, so row 3 is found on the byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(back) +
                                                        3 * cairo_image_surface_get_stride(back));
    EXPECT_EQ(row[4], 0xFF102030u); // ARGB of RGB(0x10, 0x20, 0x30)
    cairo_surface_destroy(back);
    std::filesystem::remove_all(dir);
    // The folder has just been removed, and writePng does not create missing folders, so this must
    // fail.
    EXPECT_FALSE(win32sim::writePng(win32sim::render(h), (dir / "missing" / "shot.png").string()));
    EXPECT_FALSE(win32sim::writePng(win32sim::Image{}, file));
}

} // namespace
