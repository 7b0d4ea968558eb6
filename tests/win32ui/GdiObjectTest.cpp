/*
 * Checks the life and state of GDI objects: DC attributes, selection, deletion, bitmaps and DIB
 * sections. Several tests rest on one rule, that selecting an object returns the previous one of
 * its kind and that a selected object refuses deletion until something else replaces it. The
 * win32sim counters are read before and after, so an object or DC left alive shows up as a
 * difference.
 */
#include "GdiFixture.h"
#include "win32sim_gdi.h"

#include <gtest/gtest.h>

using namespace gditest;

namespace {

TEST(GdiObjects, SettersAnswerThePreviousValue) {
    Canvas canvas(4, 4);
    ASSERT_TRUE(canvas.ok());
    // A fresh DC starts opaque, with a white background and black text, so the first call of each
    // setter answers that default and the second answers the first one's value.
    EXPECT_EQ(SetBkMode(canvas.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(canvas.dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_EQ(SetBkColor(canvas.dc, kRed), kWhite);
    EXPECT_EQ(SetBkColor(canvas.dc, kBlue), kRed);
    EXPECT_EQ(SetTextColor(canvas.dc, kRed), kBlack);
    EXPECT_EQ(SetTextColor(canvas.dc, kBlue), kRed);
    EXPECT_EQ(GetTextColor(canvas.dc), kBlue);

    // The handle is kept after deletion to show the failure values, which differ: 0 for the
    // background mode, CLR_INVALID for a colour.
    HDC dead = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(dead));
    EXPECT_EQ(SetBkMode(dead, OPAQUE), 0);
    EXPECT_EQ(SetTextColor(dead, kRed), static_cast<COLORREF>(CLR_INVALID));
    EXPECT_FALSE(DeleteDC(dead));
}

TEST(GdiObjects, SystemColours) {
    struct Case {
        int index;
        COLORREF expected;
    };
    const Case cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},  {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 120, 215)}, {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(240, 240, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSysColor(c.index), c.expected);
    }
}

TEST(GdiObjects, SelectionSwapsPerKindAndGuardsDeletion) {
    Canvas canvas(4, 4);
    ASSERT_TRUE(canvas.ok());
    // Taken after the canvas exists, so its own objects are in both counts and cancel out.
    const auto before = win32sim::liveGdiObjects();
    HBRUSH brush = CreateSolidBrush(kRed);
    HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(win32sim::liveGdiObjects().brushes, before.brushes + 1);
    EXPECT_EQ(win32sim::liveGdiObjects().pens, before.pens + 1);

    // A fresh DC holds the white brush and the black pen; each selection answers the same kind's previous object.
    EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.dc, pen), GetStockObject(BLACK_PEN));
    // This releases brush, whose deletion succeeds below, while pen is still in the DC and is
    // refused until NULL_PEN replaces it.
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(NULL_BRUSH)), static_cast<HGDIOBJ>(brush));
    EXPECT_FALSE(DeleteObject(pen)); // still selected
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(NULL_PEN)), static_cast<HGDIOBJ>(pen));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    // A deleted handle can no longer be selected; the null answer means the DC keeps what it had.
    EXPECT_EQ(SelectObject(canvas.dc, brush), nullptr);

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))); // stock objects survive
    EXPECT_NE(GetStockObject(BLACK_PEN), nullptr);
    const auto after = win32sim::liveGdiObjects();
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.pens, before.pens);
}

TEST(GdiObjects, BitmapsLiveInOneMemoryDcAtATime) {
    const auto before = win32sim::liveGdiObjects();
    const size_t dcsBefore = win32sim::liveDeviceContexts();
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(first);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 7, 5);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(win32sim::liveDeviceContexts(), dcsBefore + 2);
    EXPECT_EQ(win32sim::liveGdiObjects().bitmaps, before.bitmaps + 1);

    BITMAP info{};
    // On success GetObjectW answers the number of bytes it wrote.
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);

    HGDIOBJ stock = SelectObject(first, bitmap);
    ASSERT_NE(stock, nullptr);
    // The bitmap is already in first, so second refuses it.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    RECT clip{};
    // The clip box follows the selected bitmap's size, here 7 x 5.
    EXPECT_EQ(GetClipBox(first, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 7);
    EXPECT_EQ(clip.bottom, 5);
    EXPECT_FALSE(DeleteObject(bitmap));
    // Putting the stock bitmap back frees ours for deletion, which was refused one step earlier.
    SelectObject(first, stock);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_EQ(win32sim::liveDeviceContexts(), dcsBefore);
    EXPECT_EQ(win32sim::liveGdiObjects().bitmaps, before.bitmaps);
}

TEST(GdiObjects, DibSectionsRefuseWhatTheyCannotHold) {
    // Each case spoils one property of an otherwise accepted 4 x 4, 32-bit, uncompressed, top-down
    // section. A positive height means bottom-up rows, and that is refused too.
    struct Case {
        const char* name;
        LONG height;
        WORD bits;
        DWORD compression;
    };
    const Case cases[] = {
        {"bottom-up", 4, 32, BI_RGB},
        {"16-bit", -4, 16, BI_RGB},
        {"compressed", -4, 32, 3},
        {"empty", 0, 32, BI_RGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 4;
        info.bmiHeader.biHeight = c.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = c.bits;
        info.bmiHeader.biCompression = c.compression;
        // Starts as a non-null value, so the check below proves that a failed call sets the
        // pointer to null.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
}

// A 24-bit section's rows are padded to four bytes and hold blue, green, red; drawing and the caller's own writes
// both reach the other side.
TEST(GdiObjects, TwentyFourBitSectionsShareTheirBits) {
    // Zero initialisation leaves biCompression at BI_RGB, which is 0.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* raw = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_NE(section, nullptr);
    auto* bits = static_cast<uint8_t*>(raw);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // Covers the single pixel (1, 1), whose bytes start at 12 + 1 * 3 = 15.
    const RECT second{1, 1, 2, 2};
    ASSERT_TRUE(FillRect(dc, &second, brush));
    const int stride = 12; // 9 bytes of pixels padded to 12
    EXPECT_EQ(bits[stride + 3], 30);
    EXPECT_EQ(bits[stride + 4], 20);
    EXPECT_EQ(bits[stride + 5], 10);
    EXPECT_EQ(bits[0], 0); // untouched pixels stay as created
    // Bytes 6 to 8 are pixel (2, 0), as 2 * 3 = 6. Written as blue 7, green 8, red 9, they must
    // read back as RGB(9, 8, 7).
    bits[6] = 7;
    bits[7] = 8;
    bits[8] = 9;
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(9, 8, 7));
    // The section and the DC are freed only after the old bitmap is back, since a selected bitmap
    // is not deletable.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(section);
    DeleteDC(dc);
}

} // namespace
