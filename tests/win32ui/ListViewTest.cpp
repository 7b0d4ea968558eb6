// The LISTVIEW class: item states and their notifications, items and columns, geometry, row scrolling, custom
// draw and owner-drawn rows.
#include "ListFixture.h"

#include <algorithm>

namespace {

using Changes = std::vector<std::tuple<int, UINT, UINT>>; // item, old state, new state

// Moving the selection usually moves the focus with it, so the two bits are mostly set and
// expected together.
constexpr UINT SF = LVIS_SELECTED | LVIS_FOCUSED;

} // namespace

class ListViewTest : public ListFixture {
protected:
    // Keeps the order in which the notes arrived, because the tests check that a deselection is
    // reported before the new selection.
    static Changes itemChanges() {
        Changes out;
        for (const auto& n : notes)
            if (n.code == LVN_ITEMCHANGED)
                out.emplace_back(n.item, n.oldState, n.newState);
        return out;
    }
};

TEST_F(ListViewTest, StateChangesNotifyTheParentDeselectionFirst) {
    struct Case {
        const char* name;
        int before; // row selected and focused first (-1: none)
        std::function<void(HWND)> act;
        Changes expected;
    };
    // Each expected entry is row, old state, new state. Selecting row 3 while row 1 has both bits
    // gives {1, SF, 0} and then {3, 0, SF}. Asking for the selected bit alone leaves the focus
    // behind, so row 1 goes from SF to LVIS_FOCUSED. Setting a state that the row already has
    // reports nothing.
    const Case cases[] = {
        {"program selects with none selected", -1, [](HWND l) { setState(l, 1, SF, SF); }, {{1, 0, SF}}},
        {"program selects another row", 1, [](HWND l) { setState(l, 3, SF, SF); }, {{1, SF, 0}, {3, 0, SF}}},
        {"program selects only, the focus stays",
         1,
         [](HWND l) { setState(l, 2, LVIS_SELECTED, LVIS_SELECTED); },
         {{1, SF, LVIS_FOCUSED}, {2, 0, LVIS_SELECTED}}},
        {"program sets a state the row has", 2, [](HWND l) { setState(l, 2, SF, SF); }, {}},
        {"program clears every row", 2, [](HWND l) { setState(l, -1, 0, LVIS_SELECTED); }, {{2, SF, LVIS_FOCUSED}}},
        {"press on another row",
         0,
         [](HWND l) {
             // Two full rows below the header and 5 px into the next, which is row 2.
             win32sim::click(l, POINT{30, LISTVIEW_HEADER_HEIGHT + 2 * LISTVIEW_ROW_HEIGHT + 5});
         },
         {{0, SF, 0}, {2, 0, SF}}},
        {"press on the selected row",
         2,
         [](HWND l) {
             win32sim::click(l, POINT{30, LISTVIEW_HEADER_HEIGHT + 2 * LISTVIEW_ROW_HEIGHT + 5});
         },
         {}},
        {"press below the last row",
         1,
         [](HWND l) {
             // With four rows, 0 to 3, this is the empty space under row 3. The press removes the
             // selection there, but row 1 keeps the focus.
             win32sim::click(l, POINT{30, LISTVIEW_HEADER_HEIGHT + 4 * LISTVIEW_ROW_HEIGHT + 5});
         },
         {{1, SF, LVIS_FOCUSED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND list = makeList(LVS_SINGLESEL);
        addRows(list, 4);
        if (c.before >= 0)
            setState(list, c.before, SF, SF);
        SetFocus(list);
        win32sim::pumpMessages();
        // Drops what building the list, preparing the row and taking the focus produced, so just
        // the action's changes remain.
        notes.clear();
        c.act(list);
        win32sim::pumpMessages();
        EXPECT_EQ(itemChanges(), c.expected);
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, PressTakesTheFocusAndTheSelectionReadsBack) {
    HWND list = makeList(LVS_SINGLESEL);
    addRows(list, 4);
    // x 100 is in the second column, which spans 60 to 140; a press there selects the row too.
    ASSERT_TRUE(win32sim::click(list, POINT{100, LISTVIEW_HEADER_HEIGHT + LISTVIEW_ROW_HEIGHT + 3}));
    win32sim::pumpMessages();
    EXPECT_EQ(GetFocus(), list);
    // The search begins after the given row, so -1 covers the list from row 0, and starting at row
    // 1 no longer finds row 1.
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 1, LVNI_SELECTED), -1);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, SF), static_cast<LRESULT>(SF));
}

TEST_F(ListViewTest, MultipleSelectionKeepsTheOtherRows) {
    // Without LVS_SINGLESEL a program selecting one row leaves the others alone, so neither change
    // reports a deselection.
    HWND list = makeList(0);
    addRows(list, 3);
    setState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    setState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(itemChanges(), (Changes{{0, 0, LVIS_SELECTED}, {2, 0, LVIS_SELECTED}}));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 0, LVNI_SELECTED), 2);
}

TEST_F(ListViewTest, ParentDestroyingTheListDuringANotificationStopsIt) {
    HWND list = makeList(LVS_SINGLESEL);
    addRows(list, 3);
    setState(list, 0, SF, SF);
    notes.clear();
    // The first note is the deselection of row 0. Destroying the list inside it means the control
    // has to notice, on return, that its window is gone before it touches row 2.
    onNote = [&](const Note&) {
        DestroyWindow(list);
        return LRESULT{0};
    };
    setState(list, 2, SF, SF);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(itemChanges(), (Changes{{0, SF, 0}})); // the list was gone before row 2 changed
}

TEST_F(ListViewTest, ItemsAndColumnsReadBack) {
    HWND list = makeList(0, {60, 80, 40});
    addRows(list, 3);
    LVITEMW sub{};
    sub.mask = LVIF_TEXT;
    sub.iItem = 1;
    sub.iSubItem = 2;
    sub.pszText = const_cast<LPWSTR>(L"third");
    EXPECT_TRUE(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&sub)));
    sub.iSubItem = 3; // no such column
    EXPECT_FALSE(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&sub)));

    // LVM_GETITEMTEXTW takes the row in wParam, so only the column and the buffer go in the
    // record. A cell never set reads back as an empty string.
    auto text = [&](int row, int subItem) {
        wchar_t buffer[32] = {};
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = 32;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return std::wstring(buffer);
    };
    EXPECT_EQ(text(1, 0), L"Row 1");
    EXPECT_EQ(text(1, 2), L"third");
    EXPECT_EQ(text(1, 1), L"");

    LVITEMW data{};
    data.mask = LVIF_PARAM;
    data.iItem = 2;
    EXPECT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)));
    EXPECT_EQ(data.lParam, 102);

    // Columns: width and caption through the header, deletion shifts the rest.
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);
    EXPECT_TRUE(SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(90, 0)));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    HDITEMW hd{};
    hd.mask = HDI_WIDTH;
    // Read from the header and not from the list, to show that the width set through the list
    // reaches the header's item.
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&hd)));
    EXPECT_EQ(hd.cxy, 90);
    // Removing column 0 shifts the others down by one, so index 0 now answers with Col1 and its
    // width of 90.
    EXPECT_TRUE(SendMessageW(list, LVM_DELETECOLUMN, 0, 0));
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
    wchar_t caption[16] = {};
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = caption;
    col.cchTextMax = 16;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&col)));
    EXPECT_EQ(std::wstring(caption), L"Col1");
    EXPECT_EQ(col.cx, 90);
    EXPECT_FALSE(SendMessageW(list, LVM_GETCOLUMNW, 5, reinterpret_cast<LPARAM>(&col)));

    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
}

TEST_F(ListViewTest, GeometryFollowsTheHeaderAndTheFirstRow) {
    struct Case {
        const char* name;
        DWORD style;
        int top; // rows start here
    };
    for (const Case& c : {Case{"header shown", 0, LISTVIEW_HEADER_HEIGHT}, Case{"no header", LVS_NOCOLUMNHEADER, 0}}) {
        SCOPED_TRACE(c.name);
        HWND list = makeList(c.style);
        addRows(list, 3);
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        ASSERT_NE(header, nullptr);
        // With LVS_NOCOLUMNHEADER the header window still exists and can be asked for, but it is
        // not visible and takes no room above the rows.
        EXPECT_EQ(IsWindowVisible(header) != FALSE, c.top > 0);

        const int y1 = c.top + LISTVIEW_ROW_HEIGHT;
        auto rect = [&](int code) {
            // The message reads the wanted part from r.left and then overwrites it with the
            // result, so the record has to be set up anew for every call.
            RECT r{code, 0, 0, 0};
            EXPECT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
            return std::tuple{r.left, r.top, r.right, r.bottom};
        };
        // The bounds span both columns, 60 + 80 = 140. The label covers the first column alone,
        // and the icon part has no width.
        EXPECT_EQ(rect(LVIR_BOUNDS), std::tuple(0, y1, 140, y1 + LISTVIEW_ROW_HEIGHT));
        EXPECT_EQ(rect(LVIR_ICON), std::tuple(0, y1, 0, y1 + LISTVIEW_ROW_HEIGHT));
        EXPECT_EQ(rect(LVIR_LABEL), std::tuple(0, y1, 60, y1 + LISTVIEW_ROW_HEIGHT));
        POINT at{};
        EXPECT_TRUE(SendMessageW(list, LVM_GETITEMPOSITION, 2, reinterpret_cast<LPARAM>(&at)));
        EXPECT_EQ(at.y, c.top + 2 * LISTVIEW_ROW_HEIGHT);
        // Three rows were added, so index 3 is the first that does not exist.
        RECT none{LVIR_BOUNDS, 0, 0, 0};
        EXPECT_FALSE(SendMessageW(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&none)));

        struct Hit {
            POINT p;
            int row;
            UINT flags;
            int subItem;
        };
        // The hits probe the edges: x 139 is the last pixel of the second column and x 140 is
        // already nowhere. The point under the third row is reported as below and not as nowhere.
        for (const Hit& h :
             {Hit{{5, c.top}, 0, LVHT_ONITEMLABEL, 0}, Hit{{139, y1 + 16}, 1, LVHT_ONITEMLABEL, 1},
              Hit{{140, y1}, -1, LVHT_NOWHERE, 0}, Hit{{5, c.top + 3 * LISTVIEW_ROW_HEIGHT}, -1, LVHT_BELOW, 0}}) {
            SCOPED_TRACE(testing::Message() << "hit at " << h.p.x << "," << h.p.y);
            LVHITTESTINFO info{};
            info.pt = h.p;
            EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), h.row);
            EXPECT_EQ(info.iItem, h.row);
            EXPECT_EQ(info.flags, h.flags);
            EXPECT_EQ(info.iSubItem, h.subItem);
        }
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, NavigationKeysMoveTheSelectionReportEachChangeOnceAndScrollItIntoView) {
    constexpr int kRows = 11000;
    constexpr int kLast = kRows - 1;
    constexpr int kPage = 7; // 122 px without a header
    struct Step {
        const char* name;
        int key;
        int focused;
        int top;
        Changes changes;
    };
    // The steps build on one another. With 11000 rows and 7 to a page, End focuses row 10999 with
    // row 10993 on top. Page Up first goes to that top row, then to 10993 - 6 = 10987, so the old
    // top row stays in view at the bottom. Page Down mirrors this: row 6 first, then row 12 with
    // row 6 on top. At either end a key changes nothing and reports nothing.
    const Step steps[] = {
        {"Down with nothing selected: the first row", VK_DOWN, 0, 0, {{0, 0, SF}}},
        {"Down", VK_DOWN, 1, 0, {{0, SF, 0}, {1, 0, SF}}},
        {"End: the last row, scrolled into view", VK_END, kLast, kRows - kPage, {{1, SF, 0}, {kLast, 0, SF}}},
        {"Down at the last row: nothing", VK_DOWN, kLast, kRows - kPage, {}},
        {"Up", VK_UP, kLast - 1, kRows - kPage, {{kLast, SF, 0}, {kLast - 1, 0, SF}}},
        {"Page Up: the top row shown",
         VK_PRIOR,
         kRows - kPage,
         kRows - kPage,
         {{kLast - 1, SF, 0}, {kRows - kPage, 0, SF}}},
        {"Page Up at the top row shown: a page up",
         VK_PRIOR,
         kRows - 2 * kPage + 1,
         kRows - 2 * kPage + 1,
         {{kRows - kPage, SF, 0}, {kRows - 2 * kPage + 1, 0, SF}}},
        {"Home", VK_HOME, 0, 0, {{kRows - 2 * kPage + 1, SF, 0}, {0, 0, SF}}},
        {"Up at the first row: nothing", VK_UP, 0, 0, {}},
        {"Page Down: the bottom row shown", VK_NEXT, kPage - 1, 0, {{0, SF, 0}, {kPage - 1, 0, SF}}},
        {"Page Down at the bottom row shown: a page down",
         VK_NEXT,
         2 * kPage - 2,
         kPage - 1,
         {{kPage - 1, SF, 0}, {2 * kPage - 2, 0, SF}}},
        {"Left moves nothing in a report", VK_LEFT, 2 * kPage - 2, kPage - 1, {}},
    };
    HWND list = makeList(LVS_NOCOLUMNHEADER | LVS_SINGLESEL);
    addRows(list, kRows);
    // Tells a dialog to pass the arrow keys to the list instead of using them to move between
    // controls.
    EXPECT_EQ(SendMessageW(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
    SetFocus(list);
    win32sim::pumpMessages();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        notes.clear();
        win32sim::pressKey(step.key);
        win32sim::pumpMessages();
        EXPECT_EQ(itemChanges(), step.changes);
        EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), step.focused);
        EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), step.focused);
        // Together with the search above, which found the focused row as the first selected one,
        // this proves that exactly one row is selected.
        EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(step.focused), LVNI_SELECTED), -1)
            << "one row selected";
        EXPECT_EQ(GetScrollPos(list, SB_VERT), step.top);
    }
    DestroyWindow(list);
}

TEST_F(ListViewTest, AKeyInAMultipleSelectionLeavesTheReachedRowAloneSelected) {
    HWND list = makeList(0);
    addRows(list, 6);
    setState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    setState(list, 3, SF, SF);
    SetFocus(list);
    win32sim::pumpMessages();
    notes.clear();
    win32sim::pressKey(VK_DOWN);
    win32sim::pumpMessages();
    // Unlike setState(), a key clears the other rows even in a multiple-selection list. Row 0
    // loses only the selected bit it had, row 3 loses both, and the row reached is reported last.
    EXPECT_EQ(itemChanges(), (Changes{{0, LVIS_SELECTED, 0}, {3, SF, 0}, {4, 0, SF}}));
    DestroyWindow(list);
}

TEST_F(ListViewTest, ScrollsByRows) {
    HWND list = makeList(LVS_NOCOLUMNHEADER); // 122 px: 7 rows fit
    addRows(list, 20);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
    // SetScrollPos answers the position before the change, here 0.
    EXPECT_EQ(SetScrollPos(list, SB_VERT, 4, TRUE), 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 4);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 4);
    LVHITTESTINFO info{};
    info.pt = POINT{5, 1};
    // With row 4 on top, a point 1 px down hits row 4 and not row 0, and row 5 starts one row
    // height down.
    EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), 4);
    POINT at{};
    SendMessageW(list, LVM_GETITEMPOSITION, 5, reinterpret_cast<LPARAM>(&at));
    EXPECT_EQ(at.y, LISTVIEW_ROW_HEIGHT);

    // A position too large is cut back so that the page stays full: 20 rows less 7 shown gives 13.
    // A negative one becomes 0.
    EXPECT_EQ(SetScrollPos(list, SB_VERT, 99, FALSE), 4);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 13) << "the last row ends the page";
    SetScrollPos(list, SB_VERT, -3, FALSE);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);

    struct Case {
        int start, row, expected;
    };
    // A row below the page becomes the bottom row, 9 - 7 + 1 = 3. A row above the page becomes the
    // top row. Row 8 is already shown when row 5 is on top, so the position stays.
    for (const Case& c : {Case{0, 9, 3}, Case{10, 2, 2}, Case{5, 8, 5}}) {
        SCOPED_TRACE(testing::Message() << "ensure " << c.row << " from " << c.start);
        SetScrollPos(list, SB_VERT, c.start, FALSE);
        EXPECT_TRUE(SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(c.row), FALSE));
        EXPECT_EQ(GetScrollPos(list, SB_VERT), c.expected);
    }

    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
    addRows(list, 20);
    EXPECT_EQ(SetScrollPos(list, SB_VERT, 6, TRUE), 0) << "a refill may scroll back where it was";
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 6);

    // Windows that keep no rows have no position.
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBAR));
    EXPECT_EQ(SetScrollPos(parent, SB_VERT, 3, FALSE), 0);
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 0);
    // The list scrolls by rows only, so its horizontal bar counts as absent too.
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBAR));
}

TEST_F(ListViewTest, CustomDrawStagesFollowTheAnswers) {
    using S = Stage;
    constexpr DWORD SUBPRE = CDDS_SUBITEM | CDDS_ITEMPREPAINT;
    constexpr DWORD SUBPOST = CDDS_SUBITEM | CDDS_ITEMPOSTPAINT;
    struct Case {
        const char* name;
        std::function<LRESULT(NMLVCUSTOMDRAW&)> answer;
        std::vector<Stage> expected;
    };
    // Each answer decides which later stages come. In the last case row 0 is skipped and gets no
    // post-paint, although it asked for one. Row 1 gets both cells, but only cell 1 asked for a
    // post-paint, which comes before the row's own. The first answer did not ask for the final
    // CDDS_POSTPAINT, so none follows.
    const Case cases[] = {
        {"default: the prepaint only", nullptr, {S{CDDS_PREPAINT, 0, -1}}},
        {"items and the end",
         [](NMLVCUSTOMDRAW& cd) -> LRESULT {
             return cd.nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
         },
         {S{CDDS_PREPAINT, 0, -1}, S{CDDS_ITEMPREPAINT, 0, -1}, S{CDDS_ITEMPREPAINT, 1, -1}, S{CDDS_POSTPAINT, 0, -1}}},
        {"cells and item post-paint; the first row skipped",
         [](NMLVCUSTOMDRAW& cd) -> LRESULT {
             switch (cd.nmcd.dwDrawStage) {
             case CDDS_PREPAINT:
                 return CDRF_NOTIFYITEMDRAW;
             case CDDS_ITEMPREPAINT:
                 return cd.nmcd.dwItemSpec == 0 ? CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT
                                                : CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
             case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
                 return cd.iSubItem == 1 ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
             default:
                 return CDRF_DODEFAULT;
             }
         },
         {S{CDDS_PREPAINT, 0, -1}, S{CDDS_ITEMPREPAINT, 0, -1}, S{CDDS_ITEMPREPAINT, 1, -1}, S{SUBPRE, 1, 0},
          S{SUBPRE, 1, 1}, S{SUBPOST, 1, 1}, S{CDDS_ITEMPOSTPAINT, 1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND list = makeList(0);
        addRows(list, 2);
        // Paints once before recording, so that no draw stage left over from creation slips into
        // the sequence.
        win32sim::render(list);
        stages.clear();
        onDraw = c.answer;
        win32sim::Image image = picture(list);
        EXPECT_EQ(stages, c.expected);
        onDraw = nullptr;
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, RowsPaintInTheNotificationsColoursAndTheSelections) {
    const COLORREF back = RGB(10, 200, 30);
    const COLORREF textBack = RGB(200, 20, 180);
    HWND list = makeList(LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER);
    SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    addRows(list, 3);
    setState(list, 1, SF, SF);
    onDraw = [&](NMLVCUSTOMDRAW& cd) -> LRESULT {
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // The colour is set at the item stage and holds for the row's cells, since no sub-item
        // stages are requested.
        if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            cd.clrTextBk = textBack;
        return CDRF_DODEFAULT;
    };
    const int second = LISTVIEW_ROW_HEIGHT + 2;
    struct Case {
        const char* name;
        DWORD exStyle;
        bool focused;
        COLORREF firstCell, secondCell; // of the selected row
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Full row select extends the highlight to the second cell; without it that cell keeps the
    // colour from the notification. Without the focus the selection is drawn in the button face
    // colour, and LVS_SHOWSELALWAYS keeps it visible at all.
    const Case cases[] = {
        {"focused, full row", LVS_EX_FULLROWSELECT, true, highlight, highlight},
        {"focused, first column only", 0, true, highlight, textBack},
        {"unfocused, shown always", LVS_EX_FULLROWSELECT, false, face, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(c.exStyle));
        SetFocus(c.focused ? list : parent);
        win32sim::pumpMessages();
        win32sim::Image image = picture(list);
        // x 58 and 138 lie just inside the right edges of the columns at 60 and 140, so that the
        // short texts do not reach them.
        EXPECT_EQ(image.pixel(58, 3), textBack) << "plain row";
        EXPECT_EQ(image.pixel(58, second), c.firstCell);
        EXPECT_EQ(image.pixel(138, second), c.secondCell);
        EXPECT_EQ(image.pixel(150, 3), back) << "beyond the columns";
        EXPECT_EQ(image.pixel(58, 3 * LISTVIEW_ROW_HEIGHT + 3), back) << "below the rows";
        // Text is drawn: some pixels of the first cell differ from its background.
        const RECT firstCell{0, 0, 60, LISTVIEW_ROW_HEIGHT};
        // The plain row was painted in textBack, so any other colour inside its first cell must be
        // the text. A threshold above 10 pixels avoids tying the test to the exact glyphs.
        EXPECT_GT(image.inkCount(firstCell, [&](COLORREF p) { return p != textBack; }), 10u);
    }
}

TEST_F(ListViewTest, OwnerDrawnRowsAskTheirHeightAndStillGetItemStages) {
    // Set before makeList(), because the control asks for the row height while it is being
    // created.
    measuredHeight = 25;
    HWND list = makeList(LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER);
    ASSERT_EQ(measures.size(), 1u) << "asked at creation";
    EXPECT_EQ(measures[0].CtlType, static_cast<UINT>(ODT_LISTVIEW));
    EXPECT_EQ(measures[0].CtlID, static_cast<UINT>(listId));
    addRows(list, 3);
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    // Row 2 starts after two rows of 25 px. After the new font the answer is 30 px, so the same
    // row starts at 60.
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.bottom, 75);

    measuredHeight = 30;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    EXPECT_EQ(measures.size(), 2u) << "asked again after a new font";
    SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&(r = RECT{LVIR_BOUNDS, 0, 0, 0})));
    EXPECT_EQ(r.top, 60);

    onDraw = [](NMLVCUSTOMDRAW& cd) -> LRESULT {
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            return cd.nmcd.dwItemSpec == 2 ? CDRF_SKIPDEFAULT : CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYSUBITEMDRAW;
        return CDRF_DODEFAULT;
    };
    paintOrder.clear();
    picture(list);
    // For a row drawn by its owner, WM_DRAWITEM comes between the item's pre-paint and post-paint.
    // Asking for sub-item stages has no effect there, and skipping row 2 suppresses its
    // WM_DRAWITEM as well.
    const std::vector<std::pair<UINT, DWORD_PTR>> expected{
        {CDDS_PREPAINT, 0},     {CDDS_ITEMPREPAINT, 0}, {WM_DRAWITEM, 0},        {CDDS_ITEMPOSTPAINT, 0},
        {CDDS_ITEMPREPAINT, 1}, {WM_DRAWITEM, 1},       {CDDS_ITEMPOSTPAINT, 1}, {CDDS_ITEMPREPAINT, 2}};
    EXPECT_EQ(paintOrder, expected);
}

TEST_F(ListViewTest, HeaderNewsReachTheListsParentAndMoveItsColumns) {
    HWND list = makeList(0, {60, 80});
    addRows(list, 1);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    notes.clear();
    // The first column is 60 wide, so its divider is at x 60 in the header. Input takes screen
    // points, hence the conversion.
    POINT divider{60, 5};
    ClientToScreen(header, &divider);
    win32sim::mouseMove(divider);
    win32sim::mouseDown();
    win32sim::mouseMove(POINT{divider.x + 15, divider.y});
    win32sim::mouseUp();
    win32sim::pumpMessages();
    // The complete sequence for one drag: tracking begins, the width is announced, then changed,
    // and tracking ends. No other notification may appear in between.
    EXPECT_EQ(codes(), (std::vector<UINT>{HDN_BEGINTRACKW, HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW, HDN_ENDTRACKW}));
    ASSERT_FALSE(notes.empty());
    // The sender is the header although the note arrived at the list's parent, so the list passes
    // it on without replacing the handle.
    EXPECT_EQ(notes[0].from, header);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 75);
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The drag of 15 px widened the first column from 60 to 75, so the row's bounds now end at 75
    // + 80 = 155.
    EXPECT_EQ(r.right, 155);
}
