/*
 * Draws with the GDI primitives on a small white canvas and checks the resulting pixels by exact
 * position, by colour count or by bounding box. The fixture selects a red brush and a black pen,
 * so red marks interiors and black marks outlines. Calls that take a brush argument, such as
 * FillRect, ignore that selection, which lets the tests wipe the canvas to white between steps
 * without disturbing it. The last test uses a bare memory DC instead of the fixture.
 */
#include "GdiFixture.h"
#include "win32sim_gdi.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gditest;

namespace {

// A red brush and a black one-pixel pen selected over a white 16 x 16 canvas.
class Primitives : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        brush = CreateSolidBrush(kRed);
        oldBrush = SelectObject(canvas.dc, brush);
        oldPen = SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    }

    // The old objects go back first because DeleteObject refuses a selected brush. This also
    // undoes whatever pen or brush a test selected, so tests need not restore them.
    void TearDown() override {
        SelectObject(canvas.dc, oldBrush);
        SelectObject(canvas.dc, oldPen);
        EXPECT_TRUE(DeleteObject(brush));
    }

    // As a member, the canvas is built before SetUp and destroyed after TearDown, so its DC is
    // still alive when the selections are restored.
    Canvas canvas{16, 16};
    HBRUSH brush = nullptr;
    HGDIOBJ oldBrush = nullptr;
    HGDIOBJ oldPen = nullptr;
};

TEST_F(Primitives, ExactPixels) {
    // One drawing call with the expected red and black pixel counts over the whole canvas. The
    // draw function gets the DC and the red brush, and its result must be nonzero.
    struct Case {
        const char* name;
        std::function<BOOL(HDC, HBRUSH)> draw;
        int red;
        int black;
        RECT inked; // bounds of everything not white
    };
    // Extents are half open. PatBlt from (8, 6) by -5 and -2 covers x 3 to 7 and y 4 to 5, the
    // same ten pixels as the positive form. Rectangle(1, 1, 5, 6) is 4 x 5 = 20 pixels, of which
    // the inner 2 x 3 = 6 are red and the other 14 black.
    const Case cases[] = {
        {"FillRect excludes right and bottom",
         [](HDC dc, HBRUSH b) {
             RECT r{2, 2, 5, 5};
             return static_cast<BOOL>(FillRect(dc, &r, b));
         },
         9, 0, RECT{2, 2, 5, 5}},
        {"FrameRect draws one pixel inside",
         [](HDC dc, HBRUSH b) {
             // The outline of a 4 x 4 square is 16 pixels less the inner 2 x 2, so 12.
             RECT r{0, 0, 4, 4};
             return static_cast<BOOL>(FrameRect(dc, &r, b));
         },
         12, 0, RECT{0, 0, 4, 4}},
        {"PatBlt copies the selected brush", [](HDC dc, HBRUSH) { return PatBlt(dc, 3, 4, 5, 2, PATCOPY); }, 10, 0,
         RECT{3, 4, 8, 6}},
        {"PatBlt with negative extents", [](HDC dc, HBRUSH) { return PatBlt(dc, 8, 6, -5, -2, PATCOPY); }, 10, 0,
         RECT{3, 4, 8, 6}},
        {"LineTo spares its end",
         [](HDC dc, HBRUSH) {
             // Pixels x = 1 to 5 are drawn and (6, 1) is left alone.
             MoveToEx(dc, 1, 1, nullptr);
             return LineTo(dc, 6, 1);
         },
         0, 5, RECT{1, 1, 6, 2}},
        {"diagonal LineTo",
         [](HDC dc, HBRUSH) {
             MoveToEx(dc, 0, 0, nullptr);
             return LineTo(dc, 4, 4);
         },
         0, 4, RECT{0, 0, 4, 4}},
        {"Rectangle: pen outline, brush inside", [](HDC dc, HBRUSH) { return Rectangle(dc, 1, 1, 5, 6); }, 6, 14,
         RECT{1, 1, 5, 6}},
        {"SetPixel", [](HDC dc, HBRUSH) { return static_cast<BOOL>(SetPixel(dc, 9, 3, kRed) == kRed); }, 1, 0,
         RECT{9, 3, 10, 4}},
        {"FillRect outside the bitmap is clipped",
         [](HDC dc, HBRUSH b) {
             // Only columns and rows 14 and 15 exist on the canvas, which leaves 2 x 2 pixels.
             RECT r{14, 14, 40, 40};
             return static_cast<BOOL>(FillRect(dc, &r, b));
         },
         4, 0, RECT{14, 14, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT all{0, 0, 16, 16};
        // The cases share one canvas, so each begins by wiping out the previous drawing.
        FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(c.draw(canvas.dc, brush));
        EXPECT_EQ(canvas.count(is(kRed)), c.red);
        EXPECT_EQ(canvas.count(is(kBlack)), c.black);
        const RECT inked = canvas.bounds(isNot(kWhite));
        EXPECT_EQ(inked.left, c.inked.left);
        EXPECT_EQ(inked.top, c.inked.top);
        EXPECT_EQ(inked.right, c.inked.right);
        EXPECT_EQ(inked.bottom, c.inked.bottom);
    }
}

TEST_F(Primitives, NullPenAndBrushDrawNothingOfTheirOwn) {
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    // With the black pen this box would span 4 x 4 pixels; with the null pen the fill covers 3 x
    // 3.
    ASSERT_TRUE(Rectangle(canvas.dc, 1, 1, 5, 5));
    EXPECT_EQ(canvas.count(is(kBlack)), 0);
    EXPECT_EQ(canvas.count(is(kRed)), 9); // one pixel smaller on the right and bottom without an outline
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    ASSERT_TRUE(Ellipse(canvas.dc, 8, 8, 16, 16));
    // Counts only within the ellipse's box, because the red pixels of the earlier Rectangle are
    // still on the canvas.
    EXPECT_EQ(canvas.count(is(kRed), RECT{8, 8, 16, 16}), 0);
    EXPECT_GT(canvas.count(is(kBlack), RECT{8, 8, 16, 16}), 0);
    EXPECT_EQ(canvas.pixel(12, 12), kWhite); // hollow
}

TEST_F(Primitives, EllipseAndPolygonStayInsideAndAreUnantialiased) {
    ASSERT_TRUE(Ellipse(canvas.dc, 1, 1, 11, 9));
    const RECT e = canvas.bounds(isNot(kWhite));
    EXPECT_GE(e.left, 1);
    EXPECT_GE(e.top, 1);
    EXPECT_LE(e.right, 11);
    EXPECT_LE(e.bottom, 9);
    EXPECT_EQ(canvas.pixel(1, 1), kWhite); // corners of the box stay clear
    EXPECT_EQ(canvas.pixel(6, 5), kRed);
    // Picks any colour other than the three pure ones; an antialiased edge would produce some.
    auto blend = [](COLORREF p) { return p != kWhite && p != kRed && p != kBlack; };
    EXPECT_EQ(canvas.count(blend), 0);

    RECT all{0, 0, 16, 16};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The long side runs along x + y = 14, so (4, 4) lies inside and (11, 11) outside, while (2,
    // 2) is a corner drawn by the pen.
    const POINT triangle[] = {{2, 2}, {12, 2}, {2, 12}};
    ASSERT_TRUE(Polygon(canvas.dc, triangle, 3));
    EXPECT_EQ(canvas.count(blend), 0);
    EXPECT_EQ(canvas.pixel(2, 2), kBlack);
    EXPECT_EQ(canvas.pixel(4, 4), kRed);
    EXPECT_EQ(canvas.pixel(11, 11), kWhite);
    EXPECT_FALSE(Polygon(canvas.dc, triangle, 1));
}

TEST_F(Primitives, PolyDrawFollowsItsPointTypes) {
    // The first figure goes (1, 1), (6, 1), (6, 6) and closes back to its start. The second moves
    // to (10, 10) and draws one Bezier curve, with two control points and its end at (14, 14).
    const POINT points[] = {{1, 1}, {6, 1}, {6, 6}, {10, 10}, {12, 10}, {12, 14}, {14, 14}};
    const BYTE types[] = {PT_MOVETO,   PT_LINETO,  PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO,
                          PT_BEZIERTO, PT_BEZIERTO};
    ASSERT_TRUE(PolyDraw(canvas.dc, points, types, 7));
    EXPECT_EQ(canvas.pixel(3, 1), kBlack);
    EXPECT_EQ(canvas.pixel(6, 3), kBlack);
    EXPECT_EQ(canvas.pixel(3, 3), kBlack);   // the closing diagonal
    EXPECT_EQ(canvas.pixel(10, 10), kBlack); // the curve starts at the move
    POINT at{};
    // MoveToEx hands back the position it replaces, which shows that PolyDraw left the current
    // point at the curve's end.
    MoveToEx(canvas.dc, 0, 0, &at);
    EXPECT_EQ(at.x, 14);
    EXPECT_EQ(at.y, 14);

    RECT all{0, 0, 16, 16};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Bezier points must come in threes, so a single one followed by a line is malformed. The call
    // must fail without drawing even its valid start, hence the wipe beforehand.
    const BYTE broken[] = {PT_MOVETO, PT_BEZIERTO, PT_LINETO};
    EXPECT_FALSE(PolyDraw(canvas.dc, points, broken, 3));
    EXPECT_EQ(canvas.count(isNot(kWhite)), 0);
}

TEST_F(Primitives, FocusRectIsADottedXorFrame) {
    const RECT r{2, 2, 10, 8};
    ASSERT_TRUE(DrawFocusRect(canvas.dc, &r));
    // The box is 8 x 6, so its border has 16 + 12 - 4 = 24 pixels, the corners being counted once.
    // Every other one is inverted, which turns 12 of them black on white.
    const int frame = 2 * (10 - 2) + 2 * (8 - 2) - 4;
    EXPECT_EQ(canvas.count(is(kBlack)), frame / 2);
    EXPECT_EQ(canvas.count(is(kBlack), RECT{3, 3, 9, 7}), 0);
    EXPECT_NE(canvas.pixel(2, 2), canvas.pixel(3, 2));
    // XOR with the same pattern a second time restores the original pixels.
    ASSERT_TRUE(DrawFocusRect(canvas.dc, &r));
    EXPECT_EQ(canvas.count(isNot(kWhite)), 0);
}

TEST_F(Primitives, BitBltCopiesExactlyAndRespectsTheTarget) {
    Canvas source(8, 8);
    ASSERT_TRUE(source.ok());
    SetPixel(source.dc, 0, 0, kBlue);
    SetPixel(source.dc, 3, 2, kRed);
    // Only 4 x 4 of the 8 x 8 block fits at (12, 12). The red source pixel (3, 2) lands at (15,
    // 14), just inside the canvas.
    ASSERT_TRUE(BitBlt(canvas.dc, 12, 12, 8, 8, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.pixel(12, 12), kBlue);
    EXPECT_EQ(canvas.pixel(15, 14), kRed);
    EXPECT_EQ(canvas.count(isNot(kWhite)), 2);
    // Reading from source offset (3, 2) brings the red pixel to the target's origin.
    ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, 4, 4, source.dc, 3, 2, SRCCOPY));
    EXPECT_EQ(canvas.pixel(0, 0), kRed);

    HDC dead = CreateCompatibleDC(nullptr);
    DeleteDC(dead);
    EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 4, 4, dead, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dead, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
}

// IntersectClipRect narrows the clip, each call within the last, and drawing stays inside it.
TEST_F(Primitives, IntersectClipRectNarrowsWhatIsDrawn) {
    EXPECT_EQ(IntersectClipRect(canvas.dc, 2, 2, 10, 10), SIMPLEREGION);
    // The second box reaches beyond the first, but the clip can only shrink: x 4 to 10 and y 2 to
    // 8 remain.
    EXPECT_EQ(IntersectClipRect(canvas.dc, 4, 0, 16, 8), SIMPLEREGION);
    RECT clip{};
    EXPECT_EQ(GetClipBox(canvas.dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.left, 4);
    EXPECT_EQ(clip.top, 2);
    EXPECT_EQ(clip.right, 10);
    EXPECT_EQ(clip.bottom, 8);
    const RECT all{0, 0, 16, 16};
    FillRect(canvas.dc, &all, brush);
    EXPECT_EQ(canvas.count([](COLORREF c) { return c == kRed; }), 6 * 6);
    // The same 36 pixels as the count over the whole canvas, so nothing was painted outside the
    // clip.
    EXPECT_EQ(canvas.count([](COLORREF c) { return c == kRed; }, RECT{4, 2, 10, 8}), 6 * 6);
    // This box does not touch the current clip, so the result is empty; that is reported as
    // NULLREGION, distinct from ERROR for a deleted DC.
    EXPECT_EQ(IntersectClipRect(canvas.dc, 12, 12, 14, 14), NULLREGION);
    HDC dead = CreateCompatibleDC(nullptr);
    DeleteDC(dead);
    EXPECT_EQ(IntersectClipRect(dead, 0, 0, 1, 1), ERROR);
}

// A memory DC still holding its 1 x 1 stock bitmap draws on that pixel only; one deleted draws nothing.
TEST(GdiDrawing, DeadOrEmptyTargetsFail) {
    HDC dc = CreateCompatibleDC(nullptr);
    RECT r{0, 0, 4, 4};
    HBRUSH brush = CreateSolidBrush(kRed);
    // Clipping is not a failure: the call succeeds although just one of the 16 pixels exists.
    EXPECT_TRUE(FillRect(dc, &r, brush));
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 1);
    DeleteDC(dc);
    // The brush is still valid here, so the failure comes from the deleted DC alone.
    EXPECT_FALSE(FillRect(dc, &r, brush));
    EXPECT_FALSE(LineTo(dc, 3, 3));
    EXPECT_EQ(SetPixel(dc, 0, 0, kRed), static_cast<COLORREF>(CLR_INVALID));
    EXPECT_EQ(GetClipBox(dc, &clip), ERROR);
    DeleteObject(brush);
}

} // namespace
