// The hierarchical column view's tree control and its header: the header strip above the tree by window kind (also
// when the tree fails), cells lined up with the header whatever a row's depth, cell clicks on the button release,
// the fixed-widths header, the selection path kept only for the user's selections, expansions and column widths.
#include "TreeFixture.h"

#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vkctest {
namespace {

using vkc::pui::BaseTreeColumnEntryData;
using vkc::pui::HierColumnView;
using Path = std::vector<int32_t>;

// Builds small column trees in a real window and checks pixels, window rectangles and simulated
// mouse input against the view's own answers. addTree() fills a view before adding it and keeps a
// non-owning pointer in the fixture, from which the helpers derive the tree window, the header
// window and the entry for an index path. The expected numbers follow from this frame and the
// widths below. Tests that need another window kind or fresh widths call makeWindow() before they
// add a tree.
const vkc::aip::Rect kFrame(20, 30, 240, 150);
// The columns start at x 0, 80 and 140 of the tree's client area and end at 200, inside the 240
// wide frame. The scan ranges and click points in the tests are built from these edges.
const std::vector<double> kWidths{80, 60, 60};

// Takes the screen rectangle and maps it into the parent's client area. The RECT is passed as two
// points, top left and bottom right, hence the count of 2.
RECT rectInParent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class HierColumnViewTest : public TreeFixture {
protected:
    // Root {Child {Deep}} expanded, Other; three columns.
    HierColumnView* addTree(bool headerShown = true, std::vector<double> widths = kWidths) {
        auto view = std::make_unique<HierColumnView>(kFrame, std::vector<std::string>{"Name", "Kind", "Size"},
                                                     headerShown, widths);
        vkc::pui::TreeColumnEntryVector rows;
        // Root and Child are expanded, so Deep has a visible row that can be clicked and drawn.
        // Deep repeats Root's "R" and "1" on purpose of comparison: the same glyphs two levels
        // apart must start at the same x.
        rows.pushBack(columnNode({"Root", "R", "1"},
                                 {columnNode({"Child", "C", "2"}, {columnNode({"Deep", "R", "1"})}, {}, true)}, {},
                                 true));
        rows.pushBack(columnNode({"Other", "O", "4"}));
        view->setEntries(rows, false);
        // Connected before the view is added, so a report caused by creating or filling the
        // control would already show up in the count.
        view->setValueChangedCallback(counter(changes));
        tree = add(std::move(view));
        return tree;
    }
    HWND hwnd() const { return hwndOf(tree); }
    HWND headerWindow() const { return tree->header() ? tree->header()->GetSafeHwnd() : nullptr; }
    BaseTreeColumnEntryData* row(const Path& path) const { return vkc::pui::__nodeAtPath(*tree->entries(), path); }

    HierColumnView* tree = nullptr;
    int changes = 0;
};

TEST_F(HierColumnViewTest, TheHeaderStripSitsAboveTheTreeByWindowKind) {
    struct Case {
        int windowType;
        bool shown;
        int height;
    };
    const Case cases[] = {{1, true, 17}, {2, true, 19}, {3, true, 17}, {4, true, 19}, {1, false, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowType << (c.shown ? " shown" : " hidden"));
        makeWindow(c.windowType);
        addTree(c.shown);
        ASSERT_NE(headerWindow(), nullptr);
        const RECT treeRect = rectInParent(hwnd());
        // A hidden header still has a window, but it takes no room: the tree keeps the full frame
        // from 30 to 180.
        if (!c.shown) {
            EXPECT_FALSE(IsWindowVisible(headerWindow()));
            EXPECT_EQ(treeRect.top, 30);
            EXPECT_EQ(treeRect.bottom, 180);
            continue;
        }
        EXPECT_EQ(tree->headerHeight(window()), c.height);
        const RECT strip = rectInParent(headerWindow());
        // The strip is one pixel narrower than the frame on both sides: 20 to 260 becomes 21 to
        // 259.
        EXPECT_EQ(strip.left, 21);
        EXPECT_EQ(strip.right, 259);
        EXPECT_EQ(strip.top, 30);
        EXPECT_EQ(strip.bottom - strip.top, c.height);
        // The tree begins on the strip's last pixel line. With a height of 17 it runs from 46 for
        // 133 pixels, with 19 from 48 for 131; both end at 179, one pixel above the bottom of the
        // frame.
        EXPECT_EQ(treeRect.top, 30 + c.height - 1);
        EXPECT_EQ(treeRect.bottom - treeRect.top, 150 - c.height);
        // The widget's frame covers the strip too.
        const vkc::aip::Rect frame = tree->frame();
        EXPECT_EQ(frame.origin.y, 30);
        EXPECT_EQ(frame.size.height, 150);
    }
}

TEST_F(HierColumnViewTest, TheHeaderIsMadeEvenWhenTheTreeFails) {
    vkc::pui::WinMfcHierColumnView control(nullptr, 17);
    // Just the next window creation fails. The tree's own window takes that failure, and the
    // header, created after it, still succeeds.
    win32sim::failNext(win32sim::Failure::CreateWindow);
    EXPECT_FALSE(
        control.CreateEx(0, WS_CHILD | WS_VISIBLE, RECT{10, 40, 110, 140}, CWnd::FromHandle(viewWindow()), 500));
    ASSERT_NE(control.header(), nullptr);
    const HWND strip = control.header()->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(strip));
    const RECT rect = rectInParent(strip);
    EXPECT_EQ(rect.left, 11);
    // The strip is placed from the rectangle asked for, not from a tree window: 22 to 39 for a
    // tree top of 40 and a height of 17, with one pixel taken off on the left and the right. Its
    // control id is the tree's plus one.
    EXPECT_EQ(rect.top, 40 - 17 - 1);
    EXPECT_EQ(rect.right, 109);
    EXPECT_EQ(rect.bottom, 39);
    EXPECT_EQ(GetDlgCtrlID(strip), 501);
}

TEST_F(HierColumnViewTest, CellsAfterTheFirstLineUpWithTheHeaderOnEveryDepth) {
    addTree();
    const win32sim::Image image = render(tree);
    const POINT origin = clientOrigin(hwnd());
    // Scans column by column from the left within the row's height and returns the first x with a
    // pixel clearly off white, or -1 for none. The tolerance of 60 passes over faint smoothing at
    // the glyph edges. The x is relative to the tree's client area; origin moves it into the
    // image.
    auto leftmostInk = [&](const Path& path, int from, int to) {
        const RECT label = labelRect(hwnd(), itemAt(hwnd(), path));
        for (int x = from; x < to; ++x)
            for (int y = label.top; y < label.bottom; ++y)
                if (!near(image.pixel(origin.x + x, origin.y + y), RGB(255, 255, 255), 60))
                    return x;
        return -1;
    };
    const int top = leftmostInk({0}, 80, 140);
    // Text starts 6 pixels into its column, so 80 + 6 is the lower bound. The few pixels up to 90
    // leave room for the blank part of the glyph itself. The bound also rules out the -1 of an
    // empty cell.
    EXPECT_GE(top, 86);
    EXPECT_LT(top, 90);
    EXPECT_EQ(leftmostInk({0, 0, 0}, 80, 140), top);
    EXPECT_EQ(leftmostInk({0, 0, 0}, 140, 200), leftmostInk({0}, 140, 200));
    // The first column's text follows the row's depth.
    EXPECT_GT(leftmostInk({0, 0, 0}, 0, 80), leftmostInk({0}, 0, 80));
}

TEST_F(HierColumnViewTest, AMissingCellPictureLeavesTheCellEmpty) {
    makeWindow(1);
    auto view = std::make_unique<HierColumnView>(kFrame, std::vector<std::string>{"A", "B", "C"}, true, kWidths);
    vkc::pui::EntryImageIDs red{};
    red[0] = kRedPicture;
    vkc::pui::EntryImageIDs missing{};
    missing[0] = kMissingPicture;
    vkc::pui::TreeColumnEntryVector rows;
    // Columns B and C have both a text and a picture id, and the first column has a text alone. B
    // must stay blank, so the text does not step in when its picture cannot be found.
    rows.pushBack(columnNode({"Row", "text B", "text C"}, {}, {{}, missing, red}));
    view->setEntries(rows, false);
    tree = add(std::move(view));
    const win32sim::Image image = render(tree);
    const POINT origin = clientOrigin(hwnd());
    const RECT label = labelRect(hwnd(), itemAt(hwnd(), {0}));
    const RECT columnB{origin.x + 80, origin.y + label.top, origin.x + 140, origin.y + label.bottom};
    EXPECT_EQ(image.inkCount(columnB, differsFrom(RGB(255, 255, 255))), 0u);
    // The picture of column C at 6 pixels into it, one below the row's top.
    EXPECT_EQ(image.pixel(origin.x + 146, origin.y + label.top + 1), RGB(255, 0, 0));
    // One pixel further left is still background, which pins the picture's left edge to exactly
    // 140 + 6.
    EXPECT_EQ(image.pixel(origin.x + 145, origin.y + label.top + 1), RGB(255, 255, 255));
}

TEST_F(HierColumnViewTest, AButtonReleaseOnACellRunsTheCellCallback) {
    addTree();
    std::vector<std::pair<BaseTreeColumnEntryData*, int>> seen;
    // The clicked node and column are read inside the callback because they hold for its duration
    // alone; after each click the test expects them back at nullptr and -1.
    tree->setCellClickCallback(new RunCallback([&] { seen.emplace_back(tree->clickedNode(), tree->clickedColumn()); }));
    const HTREEITEM rootItem = itemAt(hwnd(), {0});
    const RECT rootRow = labelRect(hwnd(), rootItem);
    const RECT deepRow = labelRect(hwnd(), itemAt(hwnd(), {0, 0, 0}));
    const int rootY = (rootRow.top + rootRow.bottom) / 2;
    struct Case {
        const char* name;
        POINT at;
        Path node;
        int column;
    };
    // An empty path stands for a click that must report nothing. The points at 80 + 12 and 140 +
    // 12 lie past the first 6 pixels of their columns, which belong to no cell, while 80 + 3 falls
    // within them. Column 0 is aimed at from the label's left edge, as its text moves with the
    // depth.
    const Case cases[] = {
        {"column 1 of the top row", {80 + 12, rootY}, {0}, 1},
        {"column 2 of the deep row", {140 + 12, (deepRow.top + deepRow.bottom) / 2}, {0, 0, 0}, 2},
        {"column 0 after the deep row's indent", {deepRow.left + 6, (deepRow.top + deepRow.bottom) / 2}, {0, 0, 0}, 0},
        {"first 6 pixels of column 1", {80 + 3, rootY}, {}, -1},
        {"the row's top pixel line", {80 + 12, rootRow.top}, {}, -1},
        {"below the last row", {80 + 12, 100}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        ASSERT_TRUE(click(tree, c.at));
        if (c.node.empty()) {
            EXPECT_TRUE(seen.empty());
        } else {
            ASSERT_EQ(seen.size(), 1u);
            // Compared by address: the callback must name the very entry held by the view, since
            // Root and Deep have equal texts in two of their columns.
            EXPECT_EQ(seen[0].first, row(c.node));
            EXPECT_EQ(seen[0].second, c.column);
        }
        EXPECT_EQ(tree->clickedNode(), nullptr);
        EXPECT_EQ(tree->clickedColumn(), -1);
    }
    // The release reports it, not the press.
    seen.clear();
    POINT screen{80 + 12, rootY};
    ClientToScreen(hwnd(), &screen);
    win32sim::mouseMove(screen);
    win32sim::mouseDown();
    // The messages are pumped between press and release, so a callback run by the press would be
    // seen before the button goes up.
    win32sim::pumpMessages();
    EXPECT_TRUE(seen.empty());
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(HierColumnViewTest, FixedWidthsKeepTheDividersStill) {
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed" : "free");
        // Each pass gets a new window and tree, because the free pass changes the widths and would
        // otherwise pass them on.
        makeWindow(1);
        addTree();
        tree->setFixedWidths(fixed);
        const HWND strip = headerWindow();
        // The first divider lies at the end of column 0, x 80 in the strip, and 8 is about half
        // way down its 17 pixels. It is converted to screen coordinates, which mouseMove takes.
        POINT divider{80, 8};
        ClientToScreen(strip, &divider);
        // A fixed header sets no pointer at all, so start from the arrow.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        win32sim::mouseMove(divider);
        win32sim::pumpMessages();
        EXPECT_EQ(win32sim::currentCursor() == LoadCursorW(nullptr, IDC_SIZEWE), !fixed);
        // Counted after the hover and just before the press, so the comparison below sees the
        // repaints of the tree caused by the drag alone.
        const size_t invalidated = win32sim::invalidations(hwnd()).count;
        win32sim::mouseDown();
        win32sim::mouseMove(POINT{divider.x + 20, divider.y});
        win32sim::mouseUp();
        win32sim::pumpMessages();
        // Dragging the divider 20 pixels to the right widens the first column from 80 to 100 and
        // leaves the other two at 60.
        EXPECT_EQ(tree->columnWidths(), fixed ? kWidths : (std::vector<double>{100, 60, 60}));
        EXPECT_EQ(win32sim::invalidations(hwnd()).count > invalidated, !fixed);
    }
}

TEST_F(HierColumnViewTest, OnlyTheUsersSelectionsChangeThePathAndReport) {
    addTree();
    ASSERT_TRUE(click(tree, labelPoint(hwnd(), itemAt(hwnd(), {0, 0, 0}))));
    EXPECT_EQ(tree->selectedIndexPath(), (Path{0, 0, 0}));
    EXPECT_EQ(changes, 1);
    // A selection made by the program moves both the path and the tree's caret but is not
    // reported: the count stays at the 1 from the click.
    EXPECT_TRUE(tree->selectIndexPath({1}));
    EXPECT_EQ(tree->selectedIndexPath(), (Path{1}));
    EXPECT_EQ(nextItem(hwnd(), nullptr, TVGN_CARET), itemAt(hwnd(), {1}));
    tree->clearSelection();
    // Clearing takes away the caret while the path keeps its last value, so the two may differ
    // from here on.
    EXPECT_EQ(tree->selectedIndexPath(), (Path{1}));
    EXPECT_EQ(nextItem(hwnd(), nullptr, TVGN_CARET), nullptr);
    // Root has a single child, so index 5 leads nowhere. The call returns false and leaves the
    // earlier path in place.
    EXPECT_FALSE(tree->selectIndexPath({0, 5}));
    EXPECT_EQ(tree->selectedIndexPath(), (Path{1}));
    EXPECT_EQ(changes, 1);
}

TEST_F(HierColumnViewTest, UserExpansionsAreReportedAndFillExpansionsAreNot) {
    int runs = 0;
    BaseTreeColumnEntryData* seen = nullptr;
    addTree();
    tree->setExpansionCallback(new RunCallback([&] {
        ++runs;
        seen = tree->expandedNode();
    }));
    // The callback is already connected here and still must not run, although Child is expanded in
    // the tree afterwards.
    tree->redraw();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(isExpanded(hwnd(), itemAt(hwnd(), {0, 0})));
    // Child is already open, so this click closes it. The callback therefore reports a collapse as
    // well, and the entry's own flag has been updated to match.
    ASSERT_TRUE(click(tree, buttonPoint(hwnd(), itemAt(hwnd(), {0, 0}))));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, row({0, 0}));
    EXPECT_FALSE(row({0, 0})->isExpanded());
    EXPECT_EQ(tree->expandedNode(), nullptr);
}

TEST_F(HierColumnViewTest, ColumnWidthsComeFromTheHeaderOnceItExists) {
    auto view = std::make_unique<HierColumnView>(kFrame, std::vector<std::string>{"A", "B"}, true,
                                                 std::vector<double>{-50, 70});
    // Without a header the widths come back as they were given, sign included. Once the view is
    // added, the -50 reads 50, and a later -40 reads 40.
    EXPECT_EQ(view->columnWidths(), (std::vector<double>{-50, 70}));
    EXPECT_EQ(view->columnNames()->size(), 2u);
    tree = add(std::move(view));
    EXPECT_EQ(tree->columnWidths(), (std::vector<double>{50, 70}));
    tree->setColumnWidths({30, -40});
    EXPECT_EQ(tree->columnWidths(), (std::vector<double>{30, 40}));
    // With the header switched off there are no names to hand out, but the column count still
    // comes from the two names given. This view is never added, so neither answer needs a window.
    HierColumnView hidden(kFrame, {"A", "B"}, false, {});
    EXPECT_EQ(hidden.columnNames(), nullptr);
    EXPECT_EQ(hidden.columnCount(), 2u);
}

} // namespace
} // namespace vkctest
