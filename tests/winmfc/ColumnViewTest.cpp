// The column view control: rows painted cell by cell from the owner's rows and widths (pictures before texts, the
// row colours, ellipses inside the cells), rows as tall as the window kind asks, cell clicks with the clicked row
// and column readable only inside the callback, selections the user makes reported once, and a header that keeps
// fixed widths fixed.
#include "RowsFixture.h"

#include "vkcpuiColumnView.h"
#include "vkcpuiWinMfcColumnView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

// Rows begin below the header, so a row's top in client coordinates is kHeader + row * row height.
// Without a header the rows start at 0.
constexpr int kHeader = LISTVIEW_HEADER_HEIGHT;
// The row height in a window of type 1, as RowHeightFollowsTheWindowKind checks. Adding 7 to a
// row's top gives its middle: row 3 is aimed at with y = kHeader + 42 + 7.
constexpr int kPanelRow = 14;
// Wider than the 240 pixels the columns take, which leaves a strip on the right where tests can
// press beside the columns and sample the row's fill.
constexpr int kViewWidth = 300;
// Columns 0, 1 and 2 start at x 0, 100 and 180 and end at 240.
const std::vector<double> kWidths{100, 80, 60};
const vkc::aip::Rect kFrame(20, 20, kViewWidth, 150);

// A column view that writes its presses into the test's trail.
class TrailColumnView : public vkc::pui::ColumnView {
public:
    // Widget is a virtual base, so the most derived class has to construct it. The arguments
    // ColumnView passes to Widget are ignored here, which is why the frame is given twice.
    TrailColumnView(std::vector<std::string>& trail, bool header)
        : Widget(vkc::pui::kColumnViewWidget, kFrame, ""),
          ColumnView(kFrame, {"Name", "Kind", "Size"}, header, kWidths), trail_(trail) {}
    // The press is written down before the base class handles it, so "down" stands ahead of
    // whatever callbacks that handling sets off.
    void mouseDown(const vkc::aip::Point& point, int32_t modifiers) override {
        trail_.push_back("down");
        ColumnView::mouseDown(point, modifiers);
    }

private:
    // Belongs to the fixture, whose callbacks write to the same list. That puts presses and
    // callbacks in one sequence whose order tests can compare.
    std::vector<std::string>& trail_;
};

// Builds views whose presses, cell clicks and value changes all end up in one trail, so a test can
// compare both which events came and in what order.
class ColumnViewTest : public RowsFixture {
protected:
    // Five rows "r0".."r4" of short texts, or the rows given.
    TrailColumnView* addView(std::vector<TestRow*> rows = {}, bool header = true) {
        // An empty list means the default rows, so this helper can't build a view without rows.
        if (rows.empty())
            for (int i = 0; i < 5; ++i)
                rows.push_back(new TestRow("r" + std::to_string(i), {"n" + std::to_string(i), "k", "s"}));
        auto view = std::make_unique<TrailColumnView>(trail, header);
        vkc::pui::ColumnEntryVector entries;
        for (TestRow* row : rows)
            entries.pushBack(row);
        view->setEntries(entries, false);
        auto* raw = add(std::move(view));
        // Both callbacks are set after the rows are filled in and the view is added, so this setup
        // can't leave entries of theirs in the trail.
        raw->setValueChangedCallback(new RunCallback([this] { trail.push_back("changed"); }));
        // Reads the clicked row and column while the callback runs, because both are back to null
        // and -1 once the click is over. A press on row 3, column 1 writes "cell r3 1".
        raw->setCellClickCallback(new RunCallback([this, raw] {
            const vkc::pui::BaseColumnEntryData* row = raw->clickedEntry();
            trail.push_back("cell " + (row ? row->id() : std::string("null")) + " " +
                            std::to_string(raw->clickedColumn()));
        }));
        return raw;
    }
    int headerHeight(vkc::pui::ColumnView* view) const { return view->headerShown() ? kHeader : 0; }
    static RECT rowBounds(vkc::pui::Widget* view, int row) {
        RECT r{};
        // LVM_GETITEMRECT takes the wanted part of the item from the rectangle's left field before
        // it overwrites the rectangle, so this must be set before the message goes out.
        r.left = LVIR_BOUNDS;
        SendMessageW(hwndOf(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    static HWND headerOf(vkc::pui::Widget* view) {
        return reinterpret_cast<HWND>(SendMessageW(hwndOf(view), LVM_GETHEADER, 0, 0));
    }

    std::vector<std::string> trail;
};

TEST_F(ColumnViewTest, CreationMakesTheOwnerDrawnListWithItsColumns) {
    TrailColumnView* view = addView();
    const HWND hwnd = hwndOf(view);
    ASSERT_NE(hwnd, nullptr);
    auto* control = dynamic_cast<vkc::pui::WinMfcColumnView*>(view->nativeControl());
    ASSERT_NE(control, nullptr);
    // The low word of the style holds the list view's own bits. 0x840D combines report view,
    // single selection, selection always shown, owner-drawn rows of fixed height and a header that
    // doesn't sort.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & 0xFFFFu, 0x840Du);
    ASSERT_NE(control->header(), nullptr);
    EXPECT_EQ(control->header()->GetSafeHwnd(), headerOf(view)) << "the list's own header, subclassed";
    EXPECT_EQ(view->columnWidths(), kWidths);
    EXPECT_EQ(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0), 5);
    wchar_t text[16]{};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 16;
    // The row travels in the message's first parameter and the column in iSubItem, so this asks
    // for row 2, column 1.
    SendMessageW(hwnd, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"k");
}

TEST_F(ColumnViewTest, WithoutHeaderTheRowsStartAtTheTop) {
    TrailColumnView* view = addView({}, false);
    auto* control = dynamic_cast<vkc::pui::WinMfcColumnView*>(view->nativeControl());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwndOf(view), GWL_STYLE)) & LVS_NOCOLUMNHEADER,
              static_cast<DWORD>(LVS_NOCOLUMNHEADER));
    EXPECT_EQ(rowBounds(view, 0).top, 0);
}

TEST_F(ColumnViewTest, RowHeightFollowsTheWindowKind) {
    struct Case {
        int windowType;
        int height;
    };
    // Measuring row 1 instead of row 0 checks the height twice: by the row's own extent, and by
    // its top, which lies one row height below the header. For type 2 that top is kHeader + 17.
    for (const Case c : {Case{1, 14}, Case{2, 17}, Case{4, 17}}) {
        SCOPED_TRACE(c.windowType);
        makeWindow(c.windowType);
        TrailColumnView* view = addView();
        const RECT r = rowBounds(view, 1);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(r.top, kHeader + c.height);
    }
}

TEST_F(ColumnViewTest, CellClicksSeeTheirRowAndColumnOnlyWhileTheCallbackRuns) {
    struct Case {
        const char* name;
        POINT at;
        std::vector<std::string> trail;
    };
    const int row3 = kHeader + 3 * kPanelRow;
    // A press on a row's top line, or on the first two pixels of column 1, still selects the row
    // but counts as no cell. Below the last row or past x = 240 nothing is selected, so the press
    // itself is all that is recorded.
    const Case cases[] = {
        {"row 3, column 1", {130, row3 + 7}, {"down", "cell r3 1", "changed"}},
        {"row 1, column 0", {50, kHeader + kPanelRow + 7}, {"down", "cell r1 0", "changed"}},
        {"row 2, column 2", {200, kHeader + 2 * kPanelRow + 7}, {"down", "cell r2 2", "changed"}},
        {"first pixel of column 1", {100, row3 + 7}, {"down", "changed"}},
        {"second pixel of column 1", {101, row3 + 7}, {"down", "changed"}},
        {"the row's top line", {130, row3}, {"down", "changed"}},
        {"below the last row", {130, kHeader + 5 * kPanelRow + 5}, {"down"}},
        {"right of the columns", {270, row3 + 7}, {"down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and view for each case means no row is selected yet. A press on a row that
        // was already selected would not report "changed".
        makeWindow(1);
        TrailColumnView* view = addView();
        // The trail belongs to the fixture and lives through all the cases, so what earlier ones
        // recorded has to go.
        trail.clear();
        ASSERT_TRUE(click(view, c.at));
        EXPECT_EQ(trail, c.trail);
        EXPECT_EQ(view->clickedEntry(), nullptr);
        EXPECT_EQ(view->clickedColumn(), -1);
    }
}

TEST_F(ColumnViewTest, SelectionsByTheUserReportOnceAndByTheOwnerNever) {
    TrailColumnView* view = addView();
    const POINT row2{50, kHeader + 2 * kPanelRow + 7};
    ASSERT_TRUE(click(view, row2));
    // The second press lands on the row that is already selected, so the count below must stay at
    // one.
    ASSERT_TRUE(click(view, row2));
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "changed"), 1);
    EXPECT_EQ(view->selectedIndex(), 2);
    // Selecting and clearing from code changes selectedIndex but must not run the callback, so the
    // count is still one at the end.
    EXPECT_TRUE(view->selectIndex(4));
    view->clearSelection();
    EXPECT_EQ(view->selectedIndex(), -1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "changed"), 1);
}

TEST_F(ColumnViewTest, CallbacksMayDeleteTheView) {
    struct Case {
        const char* name;
        bool fromCellClick;
    };
    for (const Case c : {Case{"cell click", true}, Case{"value changed", false}}) {
        SCOPED_TRACE(c.name);
        makeWindow(1);
        TrailColumnView* view = addView();
        int runs = 0;
        auto* doomed = new RunCallback([this, view, &runs] {
            ++runs;
            // The view goes away while its own click is still being handled. From here on the
            // pointer dangles, so the checks after the click use the counter and the parent window
            // instead.
            destroy(view);
        });
        if (c.fromCellClick)
            view->setCellClickCallback(doomed);
        else
            view->setValueChangedCallback(doomed);
        // This point lies inside column 0 of row 1, where a press gives both a cell click and a
        // value change, so one press serves both cases.
        ASSERT_TRUE(click(view, POINT{50, kHeader + kPanelRow + 7}));
        EXPECT_EQ(runs, 1);
        // GetTopWindow returns the parent's topmost child, so null means that no child window is
        // left.
        EXPECT_EQ(::GetTopWindow(viewWindow()), nullptr) << "the view's window is gone";
    }
}

TEST_F(ColumnViewTest, RowColoursByStateInADarkInterface) {
    useDarkTheme();
    TrailColumnView* view = addView();
    const double e = themeColor(10, 10).r;
    // Places the theme's grey on a ramp: t is 0 at 0.2 and 1 at 32/255 above it. The amount added
    // below falls from 128 to 71 along the way, so the fill is about 51 + 128 = 179 at the start
    // and about 83 + 71 = 154 at the end.
    const double t = (e - 0.2) / (32.0 / 255.0);
    const auto byte = static_cast<BYTE>((e + (128.0 + (71.0 - 128.0) * t) / 255.0) * 255.0);
    const COLORREF grey = RGB(byte, byte, byte);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(hwndOf(view), LVM_GETBKCOLOR, 0, 0)), grey);

    // Beyond the last column the fill still runs to the frame's width less one.
    const auto fillAt = [&](int row) { return clientPicture(view).at(kViewWidth - 5, kHeader + row * kPanelRow + 7); };
    EXPECT_EQ(fillAt(2), grey) << "plain";
    ASSERT_TRUE(view->selectIndex(2));
    // The row is selected before the view gets the focus, because the fill of a selected row
    // depends on it. Each fillAt call takes a new picture, so it sees the current state.
    EXPECT_EQ(fillAt(2), RGB(216, 216, 216)) << "selected, list unfocused";
    view->focus();
    settle();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(fillAt(2), GetSysColor(COLOR_HIGHLIGHT)) << "selected, list focused";
    EXPECT_EQ(fillAt(1), grey) << "another row stays plain";
}

TEST_F(ColumnViewTest, PicturesTakeTheCellsPlaceOfText) {
    std::vector<TestRow*> rows{
        // A picture over a text in column 0; a missing picture over a text in column 1; a text in column 2.
        new TestRow("pic", {"Hidden", "Lost", "Shown"}, {lightPicture(kRedPicture), lightPicture(kMissingPicture)}),
        // Column 1's picture set only for larger scales: at 1x its text shows.
        new TestRow("text", {"Plain", "Later", "Shown"}, {{}, {0, kBluePicture, 0, 0, 0, 0, 0, 0, 0, 0}}),
    };
    TrailColumnView* view = addView(rows);
    const ClientPicture picture = clientPicture(view);
    const int top0 = kHeader;
    const int top1 = kHeader + kPanelRow;
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(picture.at(2, top0 + 1), kRed);
    // The picture starts 2 pixels in and 1 down, so its last row is top0 + 1 + kPictureSize - 1,
    // which is top0 + kPictureSize.
    EXPECT_EQ(picture.at(2 + kPictureSize - 1, top0 + kPictureSize), kRed);
    // The cell must hold exactly as many non-white pixels as the picture has, so any trace of the
    // hidden text would break the equality.
    const size_t pictureInk = static_cast<size_t>(kPictureSize * kPictureSize);
    EXPECT_EQ(picture.inkIn(RECT{0, top0, 100, top0 + kPanelRow}, white), pictureInk) << "no text beside the picture";
    EXPECT_EQ(picture.inkIn(RECT{100, top0, 180, top0 + kPanelRow}, white), 0u) << "a missing picture hides the text";
    EXPECT_GT(picture.inkIn(RECT{180, top0, 240, top0 + kPanelRow}, white), 0u);
    EXPECT_GT(picture.inkIn(RECT{100, top1, 180, top1 + kPanelRow}, white), 0u) << "1x shows the text";
    EXPECT_GT(picture.inkIn(RECT{0, top1, 100, top1 + kPanelRow}, white), 0u);
}

TEST_F(ColumnViewTest, TextsStartInsideTheirCellsAndLongOnesEndInAnEllipsis) {
    std::vector<TestRow*> rows{
        new TestRow("long", {"n", "k", "WWWWWWWWWWWWWWWWWWWW"}),
        new TestRow("short", {"n", "k", "W"}),
    };
    TrailColumnView* view = addView(rows);
    const ClientPicture picture = clientPicture(view);
    const COLORREF white = RGB(255, 255, 255);
    const int top0 = kHeader;
    const int top1 = kHeader + kPanelRow;
    // Column 2 runs from 180 to 240: its text from 186 to 238.
    EXPECT_EQ(picture.inkIn(RECT{180, top0, 186, top0 + kPanelRow}, white), 0u) << "6 pixels into the column";
    EXPECT_GT(picture.inkIn(RECT{186, top0, 190, top0 + kPanelRow}, white), 0u);
    EXPECT_EQ(picture.inkIn(RECT{238, top0, 240, top0 + kPanelRow}, white), 0u) << "2 pixels before the end";
    // The ellipsis's dots are the last ink, close to the text's end.
    int lastInk = 0;
    // Scans from left to right, so lastInk ends as the rightmost pixel column with ink. If the
    // cell were blank it would stay 0 and fail the next check.
    for (int x = 180; x < 240; ++x)
        if (picture.inkIn(RECT{x, top0, x + 1, top0 + kPanelRow}, white) > 0)
            lastInk = x;
    EXPECT_GE(lastInk, 226);
    // One inked pixel in the last column fits a dot, whereas a W cut off at the edge would be
    // likely to leave more.
    EXPECT_EQ(picture.inkIn(RECT{lastInk, top0, lastInk + 1, top0 + kPanelRow}, white), 1u) << "a dot";
    EXPECT_EQ(picture.inkIn(RECT{230, top1, 240, top1 + kPanelRow}, white), 0u) << "a short text ends early";
    // The first column's text starts 2 pixels in.
    EXPECT_EQ(picture.inkIn(RECT{0, top0, 2, top0 + kPanelRow}, white), 0u);
    EXPECT_GT(picture.inkIn(RECT{2, top0, 12, top0 + kPanelRow}, white), 0u);
}

TEST_F(ColumnViewTest, FixedWidthsRefuseDraggingTheSizingPointerAndAutoSize) {
    struct Case {
        bool fixed;
        int widthAfterDrag;
        bool sizingPointer;
        bool autoSized;
    };
    for (const Case c : {Case{true, 100, false, false}, Case{false, 130, true, true}}) {
        SCOPED_TRACE(c.fixed ? "fixed" : "free");
        makeWindow(1);
        TrailColumnView* view = addView();
        view->setFixedWidths(c.fixed);
        const HWND header = headerOf(view);
        ASSERT_NE(header, nullptr);
        // The divider between columns 0 and 1 lies at x = 100. The pointer is moved in screen
        // coordinates, hence the conversion, while the double-click further down takes a point
        // local to the header.
        POINT divider{100, kHeader / 2};
        ClientToScreen(header, &divider);

        // Starts from the arrow so that a sizing pointer left over from before can't be taken for
        // this header's answer.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        win32sim::mouseMove(divider);
        win32sim::pumpMessages();
        EXPECT_EQ(win32sim::currentCursor() == LoadCursorW(nullptr, IDC_SIZEWE), c.sizingPointer);

        win32sim::mouseDown();
        // Dragging 30 pixels to the right widens a free column 0 from 100 to 130, and a fixed one
        // stays at 100.
        win32sim::mouseMove(POINT{divider.x + 30, divider.y});
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_EQ(view->columnWidths()[0], c.widthAfterDrag);

        // Puts the divider back at x = 100 after the drag, so the double-click hits it and a width
        // other than 100 can come from auto-sizing alone.
        view->setColumnWidths(kWidths);
        POINT local{100, kHeader / 2};
        win32sim::doubleClick(header, local);
        win32sim::pumpMessages();
        EXPECT_EQ(view->columnWidths()[0] != 100, c.autoSized);
        parkPointer();
    }
}

TEST_F(ColumnViewTest, BadRowsAndNoColumnsPaintNothing) {
    // A null slot between two rows, and a view without columns.
    vkc::pui::ColumnEntryVector slots;
    slots.pushBack(new TestRow("a", {"Alpha"}));
    slots.pushBack(nullptr);
    auto view = std::make_unique<vkc::pui::ColumnView>(vkc::aip::Rect(20, 20, 200, 100),
                                                       std::vector<std::string>{"Name"}, true, std::vector<double>{90});
    view->setEntries(slots, false);
    auto* withNull = add(std::move(view));
    // The null slot still counts as an item. It takes up a row, which the second ink check expects
    // to be blank.
    EXPECT_EQ(SendMessageW(hwndOf(withNull), LVM_GETITEMCOUNT, 0, 0), 2);
    ClientPicture picture = clientPicture(withNull);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_GT(picture.inkIn(RECT{0, kHeader, 90, kHeader + kPanelRow}, white), 0u);
    EXPECT_EQ(picture.inkIn(RECT{0, kHeader + kPanelRow, 190, kHeader + 2 * kPanelRow}, white), 0u);

    auto bare = std::make_unique<vkc::pui::ColumnView>(vkc::aip::Rect(20, 130, 200, 60), std::vector<std::string>{},
                                                       false, std::vector<double>{});
    slots.clear();
    slots.pushBack(new TestRow("b", {"Beta"}));
    bare->setEntries(slots, false);
    auto* noColumns = add(std::move(bare));
    EXPECT_TRUE(noColumns->columnWidths().empty());
    picture = clientPicture(noColumns);
    EXPECT_EQ(picture.inkIn(RECT{0, 0, 190, 30}, white), 0u);
    // With no columns there is no cell under the pointer, and the press must still go through.
    ASSERT_TRUE(click(noColumns, POINT{10, 5}));
}

TEST_F(ColumnViewTest, AControlWithoutOwnerKeepsTheListsOwnBehaviour) {
    // With no owner there are no rows or widths to paint from and no window kind to ask for a
    // height, so the control has to fall back on the list.
    vkc::pui::WinMfcColumnView control(nullptr);
    ASSERT_TRUE(control.Create(0x50A0840D, RECT{10, 10, 210, 110}, CWnd::FromHandle(viewWindow()), 900));
    const HWND hwnd = control.GetSafeHwnd();
    ASSERT_NE(control.header(), nullptr);
    control.InsertColumn(0, L"Name", LVCFMT_LEFT, 90);
    control.InsertItem(0, L"Alpha");
    // Rows keep the list's own height and stay unpainted; presses select as in a plain list.
    RECT row{};
    ASSERT_TRUE(control.GetItemRect(0, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.bottom - row.top, LISTVIEW_ROW_HEIGHT);
    // The item has a text, yet the row must stay white: an owner-drawn list leaves painting its
    // items to the control, which has nothing to paint from here.
    EXPECT_EQ(win32sim::render(hwnd).inkCount(RECT{1, 1 + kHeader, 90, 1 + kHeader + LISTVIEW_ROW_HEIGHT},
                                              [](COLORREF c) { return c != RGB(255, 255, 255); }),
              0u);
    ASSERT_TRUE(win32sim::click(hwnd, POINT{40, kHeader + 5}));
    settle();
    EXPECT_EQ(control.GetNextItem(-1, LVNI_SELECTED), 0);
    // Destroys the window while the control object is still whole, rather than leaving that to the
    // CWnd destructor, by which time the derived class's overrides are gone.
    control.DestroyWindow();
}

} // namespace
} // namespace vkctest
