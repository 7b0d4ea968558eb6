// The cells of a row with columns, as the column list and the tree with columns both paint them: where each
// column's picture lands for the scale and for where the further columns are measured from, and how far the row's
// background reaches.
#include "RowsFixture.h"

#include "vkcpui__WinMfcColumnCells.h"

#include <string>
#include <vector>

namespace vkctest {
namespace {

class ColumnCellsTest : public RowsFixture {};

constexpr int kCanvasWidth = 240;
constexpr int kCanvasHeight = 40;

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ColumnCellsTest, EveryColumnsPictureSitsAtItsInsetFromWhereTheColumnsAreMeasured) {
    struct Case {
        const char* name;
        double scale;
        RECT item;
        int columnsLeft;
        std::vector<double> widths;
        // The top-left pixel of each column's picture.
        std::vector<POINT> corners;
    } const cases[] = {
        // A list row: the further columns follow the row's own left edge.
        {"list row", 1.0, {10, 0, 200, 14}, 10, {50, 40, 30}, {{12, 1}, {66, 1}, {106, 1}}},
        // A deep tree row: its first cell is indented, the further columns stay under the header.
        {"indented tree row", 1.0, {10, 20, 200, 34}, 0, {50, 40, 30}, {{12, 21}, {56, 21}, {96, 21}}},
        // Insets round half away from zero: 2 x 1.5 = 3, 1.5 -> 2, 6 x 1.5 + 78 = 87.
        {"scale 1.5", 1.5, {3, 0, 200, 20}, 3, {50, 40}, {{6, 2}, {87, 2}}},
        {"scale 2", 2.0, {0, 10, 200, 38}, 0, {30, 20, 20}, {{4, 12}, {72, 12}, {112, 12}}},
    };
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP canvas = CreateCompatibleBitmap(screen, kCanvasWidth, kCanvasHeight);
    const HGDIOBJ previous = SelectObject(dc, canvas);
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT all{0, 0, kCanvasWidth, kCanvasHeight};
        FillRect(dc, &all, white);
        const std::vector<vkc::pui::EntryImageIDs> pictures(c.widths.size(), lightPicture(kRedPicture));
        const std::vector<std::string> texts(c.widths.size(), "Hidden");
        const vkc::pui::__WinMfcColumnCells cells(texts, pictures, c.widths, c.scale);
        cells.paint(dc, c.item, c.columnsLeft);
        for (size_t column = 0; column < c.corners.size(); ++column) {
            SCOPED_TRACE("column " + std::to_string(column));
            const POINT at = c.corners[column];
            EXPECT_EQ(GetPixel(dc, at.x, at.y), kRed);
            EXPECT_EQ(GetPixel(dc, at.x + kPictureSize - 1, at.y + kPictureSize - 1), kRed);
            EXPECT_NE(GetPixel(dc, at.x - 1, at.y), kRed) << "starts no further left";
            EXPECT_NE(GetPixel(dc, at.x, at.y - 1), kRed) << "starts no higher";
        }
    }
    DeleteObject(white);
    SelectObject(dc, previous);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST(ColumnCells, TheBackgroundStartsNoLaterThanTheFirstColumnsEndAndEndsWhereAsked) {
    struct Case {
        const char* name;
        double scale;
        RECT item;
        double end;
        RECT expected;
    } const cases[] = {
        {"a row inside the first column keeps its left", 1.0, {4, 0, 200, 14}, 99, {4, 0, 99, 14}},
        {"a deep row starts just before the column's end", 1.0, {70, 0, 200, 14}, 99, {49, 0, 99, 14}},
        {"the first column is wider at a larger scale", 1.5, {70, 0, 200, 14}, 99, {70, 0, 149, 14}},
        {"both ends scale", 2.0, {120, 5, 300, 33}, 192, {99, 5, 384, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vkc::pui::__WinMfcColumnCells cells({"Name"}, {}, {50, 40}, c.scale);
        const RECT fill = cells.background(c.item, c.end);
        EXPECT_TRUE(sameRect(fill, c.expected))
            << fill.left << "," << fill.top << "," << fill.right << "," << fill.bottom;
    }
}

} // namespace
} // namespace vkctest
