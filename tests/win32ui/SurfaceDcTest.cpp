// The seam window DCs use: a DC over a surface the window code owns, with an origin and a clip.
#include "../../standins/win32/src/win32_gdi_surface.h"
#include "gdiplus.h"
#include "win32sim_gdi.h"
#include "windows.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

// Reads one pixel as a COLORREF. The flush makes cairo finish pending drawing before the memory is
// read. ARGB32 holds red in bits 16 to 23, whereas RGB() puts it lowest, so the channels are taken
// apart and repacked; alpha is dropped.
COLORREF at(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const auto* row =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    return RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
}

// Scans the whole surface, so drawing that escaped the clip would raise the number.
int count(cairo_surface_t* s, COLORREF c) {
    int n = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
            n += at(s, x, y) == c ? 1 : 0;
    return n;
}

TEST(SurfaceDc, DrawsAtItsOriginWithinItsClip) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    const size_t dcs = win32sim::liveDeviceContexts();
    // The clip is in surface coordinates, while GetClipBox answers in the DC's own. Taking off the
    // origin (5, 5) gives {0, 0, 10, 7}.
    const RECT clip{5, 5, 15, 12};
    HDC dc = win32impl::createSurfaceDC(nullptr, surface, POINT{5, 5}, &clip);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(win32sim::liveDeviceContexts(), dcs + 1);
    cairo_surface_destroy(surface); // the DC keeps it alive

    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 7);

    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT everything{-100, -100, 100, 100};
    ASSERT_TRUE(FillRect(dc, &everything, red));
    // Read only until the DC is deleted, since the test has already given up its own reference.
    cairo_surface_t* target = win32impl::surfaceOf(dc, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(count(target, RGB(255, 0, 0)), 10 * 7);
    EXPECT_EQ(at(target, 5, 5), RGB(255, 0, 0));
    EXPECT_NE(at(target, 4, 5), RGB(255, 0, 0));

    {
        Gdiplus::Graphics g(dc);
        Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
        ASSERT_EQ(g.FillRectangle(&blue, 0, 0, 2, 2), Gdiplus::Ok);
        ASSERT_EQ(g.FillRectangle(&blue, 9, 6, 5, 5), Gdiplus::Ok); // one pixel inside the clip
    }
    EXPECT_EQ(at(target, 5, 5), RGB(0, 0, 255));
    EXPECT_EQ(at(target, 6, 6), RGB(0, 0, 255));
    // Four pixels from the 2 x 2 square and one from the second, of which just DC pixel (9, 6)
    // lies inside the 10 x 7 clip.
    EXPECT_EQ(count(target, RGB(0, 0, 255)), 5);

    EXPECT_TRUE(win32impl::deleteSurfaceDC(dc));
    EXPECT_FALSE(win32impl::deleteSurfaceDC(dc));
    EXPECT_EQ(win32sim::liveDeviceContexts(), dcs);
    // The brush is still valid, so the failure comes from the deleted DC.
    EXPECT_FALSE(FillRect(dc, &everything, red));
    DeleteObject(red);
}

} // namespace
