/*
 * Exercises the GDI+ layer through both its flat functions and its C++ classes: startup, decoding
 * PNG streams, drawing images and shapes, building paths, and making bitmaps from GDI sections.
 * PNG input is made in memory by pngOf and passed through decode, and the resulting pixels are
 * compared with the straight colours they came from. Drawing goes to a small canvas whose pixels
 * are then counted or read one by one. Failing calls are checked for their status and, where they
 * return an object, for a null result. Objects from the flat functions are released by hand, while
 * the class objects clean up at the end of their scope.
 */
#include "gdiplus.h"
#include "GdiFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace gditest;
using namespace Gdiplus;

namespace {

// Colour components not multiplied by alpha, as PNG stores them.
struct Straight {
    uint8_t a, r, g, b;
};

// PNG bytes of a small image whose pixels are given straight; Cairo's writer does the encoding.
std::vector<unsigned char> pngOf(int width, int height, const std::vector<Straight>& pixels) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // so that the writer sees the new content.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Straight& p = pixels[static_cast<size_t>(y * width + x)];
            // Cairo's ARGB32 holds premultiplied colour, so each component is scaled by alpha and
            // rounded: 200 at alpha 64 gives (12800 + 127) / 255 = 50.
            auto pre = [&](uint8_t v) { return static_cast<uint32_t>((v * p.a + 127) / 255); };
            // The stride counts bytes, so the row offset is added before the cast to 32-bit
            // pixels. Writing whole words keeps alpha in the top bits on any byte order.
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                (uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
        }
    cairo_surface_mark_dirty(s);
    std::vector<unsigned char> out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            auto* v = static_cast<std::vector<unsigned char>*>(closure);
            v->insert(v->end(), bytes, bytes + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

// Decodes bytes the way the framework does: a locked moveable block, a stream that leaves it, the flat call.
Status decode(const std::vector<unsigned char>& bytes, Bitmap** bitmap) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    IStream* stream = nullptr;
    // FALSE leaves the block with this function, which frees it only after the stream is released.
    EXPECT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    const Status status = GdipCreateBitmapFromStream(stream, bitmap);
    stream->Release();
    GlobalUnlock(block);
    GlobalFree(block);
    return status;
}

// Three by two pixels that mix full, zero, half and low alpha.
const std::vector<Straight> kSample = {
    {255, 255, 0, 0}, {0, 0, 0, 0}, {128, 0, 0, 255}, {255, 10, 20, 30}, {255, 0, 0, 0}, {64, 200, 100, 50},
};

TEST(Gdiplus, StartupAnswersOk) {
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    GdiplusShutdown(token);
    // An unsupported version has to be refused; the default input asks for one that is accepted.
    input.GdiplusVersion = 7;
    EXPECT_NE(GdiplusStartup(&token, &input, nullptr), Ok);
}

TEST(Gdiplus, PngFromAStreamKeepsStraightColours) {
    Bitmap* bitmap = nullptr;
    ASSERT_EQ(decode(pngOf(3, 2, kSample), &bitmap), Ok);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 3u);
    EXPECT_EQ(bitmap->GetHeight(), 2u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ARGB got = 0;
        ASSERT_EQ(GdipBitmapGetPixel(bitmap, i % 3, i / 3, &got), Ok);
        const Color c(got);
        const Straight& want = kSample[static_cast<size_t>(i)];
        EXPECT_EQ(c.GetA(), want.a);
        // At alpha 0 premultiplying has already wiped out the colour, so there is nothing to
        // compare.
        if (want.a == 0)
            continue;
        // Premultiplied storage loses a little at low alpha.
        const int slack = want.a == 255 ? 0 : 4;
        // For example 200 at alpha 64 is stored as 50 and comes back as about 199, and 50 is
        // stored as 13 and comes back as about 52.
        EXPECT_NEAR(c.GetR(), want.r, slack);
        EXPECT_NEAR(c.GetG(), want.g, slack);
        EXPECT_NEAR(c.GetB(), want.b, slack);
    }
    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
}

TEST(Gdiplus, BytesThatAreNoPngFail) {
    std::vector<unsigned char> truncated = pngOf(3, 2, kSample);
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"truncated", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a non-null dummy, so a null afterwards proves that the failing call cleared
        // it.
        Bitmap* bitmap = reinterpret_cast<Bitmap*>(1);
        EXPECT_NE(decode(c.bytes, &bitmap), Ok);
        EXPECT_EQ(bitmap, nullptr);
    }
    Bitmap direct(static_cast<IStream*>(nullptr));
    EXPECT_NE(direct.GetLastStatus(), Ok);
    EXPECT_EQ(direct.GetWidth(), 0u);
}

// A 32-bit ARGB scratch bitmap cleared to transparent white, drawn 1:1 over a grey DC: every transparent pixel shows
// the background exactly, opaque ones replace it, half-transparent ones blend.
TEST(Gdiplus, DrawImageOneToOneIsExactSourceOver) {
    Canvas canvas(8, 8);
    ASSERT_TRUE(canvas.ok());
    const COLORREF grey = RGB(100, 110, 120);
    HBRUSH brush = CreateSolidBrush(grey);
    RECT all{0, 0, 8, 8};
    FillRect(canvas.dc, &all, brush);
    DeleteObject(brush);

    Bitmap* sprite = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &sprite), Ok);
    {
        Graphics g(sprite);
        // White at zero alpha shows up errors: if the colour were added without regard to alpha,
        // the grey background would turn lighter.
        ASSERT_EQ(g.Clear(Color(0x00FFFFFF)), Ok);
        sprite->SetPixel(0, 0, Color(255, 255, 0, 0));
        sprite->SetPixel(1, 1, Color(128, 0, 0, 0));
    }
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(canvas.dc, &graphics), Ok);
    ASSERT_EQ(GdipDrawImageRectI(graphics, sprite, 2, 3, 3, 2), Ok);
    EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);

    EXPECT_EQ(canvas.pixel(2, 3), kRed);
    // Of the 64 canvas pixels only the two set in the sprite may differ from the grey.
    EXPECT_EQ(canvas.count(is(grey)), 64 - 2);
    // Sprite pixel (1, 1) drawn at (2, 3) lands on (3, 4). Black at alpha 128 leaves about half
    // the background: 100 becomes roughly 50 and 120 roughly 60.
    const COLORREF half = canvas.pixel(3, 4);
    EXPECT_NEAR(GetRValue(half), 100 / 2, 1);
    EXPECT_NEAR(GetBValue(half), 120 / 2, 1);
    GdipDisposeImage(sprite);
}

TEST(Gdiplus, AntialiasOnlyWhenAsked) {
    struct Case {
        SmoothingMode mode;
        bool blends;
    };
    const Case cases[] = {{SmoothingModeDefault, false}, {SmoothingModeNone, false}, {SmoothingModeAntiAlias, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Canvas canvas(20, 20);
        Graphics g(canvas.dc);
        ASSERT_EQ(g.SetSmoothingMode(c.mode), Ok);
        SolidBrush red(Color(255, 255, 0, 0));
        ASSERT_EQ(g.FillEllipse(&red, 2, 2, 15, 11), Ok);
        // On a white canvas with a red brush, a colour that is neither can only come from
        // smoothing at the edge.
        const int blended = canvas.count([](COLORREF p) { return p != kWhite && p != kRed; });
        EXPECT_EQ(blended > 0, c.blends);
        EXPECT_GT(canvas.count(is(kRed)), 0);
    }
}

TEST(Gdiplus, ShapesLandOnWholePixels) {
    Canvas canvas(12, 12);
    Graphics g(canvas.dc);
    SolidBrush red(Color(255, 255, 0, 0));
    Pen black(Color(255, 0, 0, 0));
    ASSERT_EQ(g.FillRectangle(&red, 1, 1, 4, 3), Ok);
    EXPECT_EQ(canvas.count(is(kRed)), 12);
    ASSERT_EQ(g.DrawRectangle(&black, 6, 6, 4, 4), Ok); // the outline spans width + 1 pixels
    const RECT frame = canvas.bounds(is(kBlack));
    EXPECT_EQ(frame.left, 6);
    EXPECT_EQ(frame.right, 11);
    // The outline covers 5 by 5 pixels, from 6 to 10 both ways, so its border is 4 * 5 - 4 = 16.
    // It is counted before the line below adds more black.
    EXPECT_EQ(canvas.count(is(kBlack)), 16);
    ASSERT_EQ(g.DrawLine(&black, 0, 11, 5, 11), Ok);
    // Both end points are drawn, so x from 0 to 5 makes six pixels.
    EXPECT_EQ(canvas.count(is(kBlack), RECT{0, 11, 12, 12}), 6);
    EXPECT_NE(g.FillRectangle(nullptr, 0, 0, 1, 1), Ok);
    // Reading the status also resets it, so the second read gives Ok.
    EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(g.GetLastStatus(), Ok);
}

TEST(Gdiplus, PathsChainSegmentsAndHonourTheFillMode) {
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeWinding, &path), Ok);
    ASSERT_EQ(GdipAddPathBezierI(path, 0, 5, 0, 2, 2, 0, 5, 0), Ok);
    ASSERT_EQ(GdipAddPathBezierI(path, 5, 0, 5, 0, 8, 0, 8, 0), Ok); // joins without a line
    ASSERT_EQ(GdipAddPathBezierI(path, 9, 1, 9, 2, 9, 3, 9, 4), Ok); // starts elsewhere: a line joins it
    ASSERT_EQ(GdipClosePathFigure(path), Ok);
    INT count = 0;
    ASSERT_EQ(GdipGetPointCount(path, &count), Ok);
    // One start point, three for each curve, and one for the line that bridges the gap to (9, 1).
    // The types follow: 0 start, 1 to 6 curves, 7 the line, 8 to 10 the last curve, whose final
    // point also carries the close flag.
    ASSERT_EQ(count, 1 + 3 + 3 + 1 + 3);
    std::vector<Point> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    ASSERT_EQ(GdipGetPathPointsI(path, points.data(), count), Ok);
    ASSERT_EQ(GdipGetPathTypes(path, types.data(), count), Ok);
    EXPECT_EQ(points[0].Y, 5);
    EXPECT_EQ(points[3].X, 5);
    EXPECT_EQ(types[0], PathPointTypeStart);
    EXPECT_EQ(types[1], PathPointTypeBezier);
    EXPECT_EQ(types[7], PathPointTypeLine);
    EXPECT_EQ(types[10], PathPointTypeBezier | PathPointTypeCloseSubpath);
    // A buffer one point short is refused, and the path object remembers that status.
    EXPECT_EQ(GdipGetPathPointsI(path, points.data(), count - 1), InsufficientBuffer);
    EXPECT_EQ(path->GetLastStatus(), InsufficientBuffer);
    GdipDeletePath(path);

    // Two squares wound the same way: winding fills their overlap, alternate leaves it empty.
    for (FillMode mode : {FillModeWinding, FillModeAlternate}) {
        SCOPED_TRACE(mode);
        Canvas canvas(12, 12);
        GraphicsPath squares(mode);
        squares.AddLine(1, 1, 7, 1);
        squares.AddLine(7, 1, 7, 7);
        squares.AddLine(7, 7, 1, 7);
        // Closing ends the figure, so the next AddLine starts a new one instead of being joined to
        // the first square.
        squares.CloseFigure();
        squares.AddLine(4, 4, 10, 4);
        squares.AddLine(10, 4, 10, 10);
        squares.AddLine(10, 10, 4, 10);
        squares.CloseFigure();
        Graphics g(canvas.dc);
        SolidBrush red(Color(255, 255, 0, 0));
        ASSERT_EQ(g.FillPath(&red, &squares), Ok);
        EXPECT_EQ(canvas.pixel(2, 2), kRed);
        // Pixel (5, 5) lies in both squares and is enclosed twice: not zero, so winding fills it,
        // but even, so alternate does not. Pixel (2, 2) lies in the first square only and is red
        // in both modes.
        EXPECT_EQ(canvas.pixel(5, 5), mode == FillModeWinding ? kRed : kWhite);
    }
}

// A 24-bit section becomes an opaque bitmap of its pixels; a clone keeps an area in the same format.
TEST(Gdiplus, BitmapsFromGdiBitmapsAndClones) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 6;
    // A negative height makes the section top-down, so row 0 is the top row.
    info.bmiHeader.biHeight = -4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
    RECT r{1, 1, 3, 3};
    FillRect(dc, &r, brush);
    // The section leaves the DC before GDI+ reads it, and before it is deleted further down.
    SelectObject(dc, old);

    GpBitmap* full = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHBITMAP(section, nullptr, &full), Ok);
    EXPECT_EQ(full->GetPixelFormat(), PixelFormat24bppRGB);
    GpBitmap* clone = nullptr;
    ASSERT_EQ(GdipCloneBitmapAreaI(0, 0, 3, 2, full->GetPixelFormat(), full, &clone), Ok);
    EXPECT_EQ(clone->GetWidth(), 3u);
    EXPECT_EQ(clone->GetHeight(), 2u);
    ARGB c = 0;
    ASSERT_EQ(GdipBitmapGetPixel(clone, 1, 1, &c), Ok);
    // ARGB keeps red above green and blue, the reverse of COLORREF, so RGB(0, 128, 255) reads 00
    // 80 FF after the opaque alpha.
    EXPECT_EQ(c, 0xFF0080FFu);
    ASSERT_EQ(GdipBitmapGetPixel(clone, 0, 0, &c), Ok);
    EXPECT_EQ(c, 0xFF000000u); // zeroed section bits, opaque

    GpBitmap* outside = reinterpret_cast<GpBitmap*>(1);
    // The area would span columns 4 to 6 of a bitmap whose last column is 5; it is refused, not
    // cut down to fit.
    EXPECT_NE(GdipCloneBitmapAreaI(4, 0, 3, 2, PixelFormat24bppRGB, full, &outside), Ok);
    EXPECT_EQ(outside, nullptr);
    GdipDisposeImage(clone);
    GdipDisposeImage(full);
    DeleteObject(brush);
    DeleteObject(section);

    GpBitmap* dead = reinterpret_cast<GpBitmap*>(1);
    // The section handle is already deleted, and the DC below likewise, so both calls have to
    // recognise a dead handle and return no object.
    EXPECT_NE(GdipCreateBitmapFromHBITMAP(section, nullptr, &dead), Ok);
    EXPECT_EQ(dead, nullptr);
    DeleteDC(dc);
    GpGraphics* onDead = reinterpret_cast<GpGraphics*>(1);
    EXPECT_NE(GdipCreateFromHDC(dc, &onDead), Ok);
    EXPECT_EQ(onDead, nullptr);
}

} // namespace
