// The HEADER class: items, divider drags and their notifications, the sizing pointer, divider double clicks; and
// the MFC wrappers reflecting the list's and header's notifications.
#include "ListFixture.h"

#include "afxcmn.h"

// Builds headers, plays divider drags on them and reads the results back. Notifications are
// gathered in the fixture's notes, and a test sets onNote to choose the answer the parent gives to
// them.
class HeaderTest : public ListFixture {
protected:
    // A header at (0, 0) of the parent, 300 x 20, with items of these widths.
    HWND makeHeader(DWORD style, std::vector<int> widths = {50, 70, 40}) {
        HWND h = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 20, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        for (size_t i = 0; i < widths.size(); ++i) {
            HDITEMW item{};
            item.mask = HDI_WIDTH | HDI_TEXT;
            item.cxy = widths[i];
            item.pszText = const_cast<LPWSTR>(L"Caption");
            // The answer to an insertion is the index the item got, so this also checks that the
            // items are appended in order.
            EXPECT_EQ(SendMessageW(h, HDM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item)), static_cast<int>(i));
        }
        return h;
    }

    static int width(HWND header, int item) {
        HDITEMW hd{};
        hd.mask = HDI_WIDTH;
        // A refused read gives -1, which cannot be mistaken for an item dragged down to a width of
        // 0.
        return SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&hd)) ? hd.cxy
                                                                                                            : -1;
    }

    // Press at client x, move to each x in turn, release at the last.
    static void drag(HWND header, int from, std::vector<int> moves) {
        // The simulated mouse takes screen coordinates, so client positions are converted first. A
        // y of 10 is halfway down the 20-pixel header.
        auto at = [&](int x) {
            POINT p{x, 10};
            ClientToScreen(header, &p);
            return p;
        };
        win32sim::mouseMove(at(from));
        win32sim::mouseDown();
        for (int x : moves)
            win32sim::mouseMove(at(x));
        win32sim::mouseUp();
        // Messages are pumped before returning, so callers can read notes and widths straight
        // away.
        win32sim::pumpMessages();
    }

    static std::vector<std::pair<UINT, int>> codesAndWidths() {
        // Pairs the code with the width the notification carried, so a test can compare the order
        // and the running widths of a drag in one step.
        std::vector<std::pair<UINT, int>> out;
        for (const Note& n : notes)
            out.emplace_back(n.code, n.width);
        return out;
    }
};

// The items are 50, 70 and 40 wide, so the dividers are at 50, 120 and 160. The distance between
// the press and the divider is kept during the drag: pressed at 122, two past it, a move to 130
// puts the divider at 128 and the width at 128 - 50 = 78. Pressed at 117, three before it, the
// same move gives 133 - 50 = 83.
TEST_F(HeaderTest, DividerDragsNotifyInOrder) {
    using W = std::vector<std::pair<UINT, int>>;
    struct Case {
        const char* name;
        // With HDS_FULLDRAG the width changes on each move and sends the changing and changed
        // pair. Without it the moves send HDN_TRACKW, and the pair comes once, at the release.
        DWORD style;
        int press; // the second item's divider is at 120
        std::vector<int> moves;
        // The parent's answer to HDN_BEGINTRACKW. Nonzero refuses the drag: no further
        // notifications follow and the width stays 70.
        LRESULT beginAnswer;
        W expected;
        int finalWidth;
    };
    const Case cases[] = {
        {"full drag",
         HDS_FULLDRAG,
         122,
         {130, 100},
         0,
         W{{HDN_BEGINTRACKW, 70},
           {HDN_ITEMCHANGINGW, 78},
           {HDN_ITEMCHANGEDW, 78},
           {HDN_ITEMCHANGINGW, 48},
           {HDN_ITEMCHANGEDW, 48},
           {HDN_ENDTRACKW, 48}},
         48},
        {"outline drag",
         0,
         117,
         {130, 140},
         0,
         W{{HDN_BEGINTRACKW, 70},
           {HDN_TRACKW, 83},
           {HDN_TRACKW, 93},
           {HDN_ITEMCHANGINGW, 93},
           {HDN_ITEMCHANGEDW, 93},
           {HDN_ENDTRACKW, 93}},
         93},
        {"begin refused", HDS_FULLDRAG, 120, {150}, 1, W{{HDN_BEGINTRACKW, 70}}, 70},
        {"never below zero",
         HDS_FULLDRAG,
         120,
         {10},
         0,
         W{{HDN_BEGINTRACKW, 70}, {HDN_ITEMCHANGINGW, 0}, {HDN_ITEMCHANGEDW, 0}, {HDN_ENDTRACKW, 0}},
         0},
        {"press off the dividers", HDS_FULLDRAG, 85, {150}, 0, W{}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = makeHeader(c.style);
        // Drops whatever creating and filling the header notified, so the list compared below
        // holds the drag alone.
        notes.clear();
        onNote = [&](const Note& n) { return n.code == HDN_BEGINTRACKW ? c.beginAnswer : LRESULT{0}; };
        drag(h, c.press, c.moves);
        EXPECT_EQ(codesAndWidths(), c.expected);
        EXPECT_EQ(width(h, 1), c.finalWidth);
        // Checked in the refused case and the press off the dividers as well: no path may leave
        // the mouse captured.
        EXPECT_EQ(GetCapture(), nullptr);
        for (const Note& n : notes)
            EXPECT_EQ(n.item, 1);
        // The handler refers to this pass's c, so it is removed before the header is destroyed and
        // the pass ends.
        onNote = nullptr;
        DestroyWindow(h);
    }
}

TEST_F(HeaderTest, ZeroWideItemsDividerIsTheOneGrabbed) {
    // Items 0 and 1 both have their divider at 50, because item 1 has no width. The press at 51
    // must take item 1's, or a column dragged down to zero could not be opened again; ten pixels
    // to the right make it 10 wide.
    HWND h = makeHeader(HDS_FULLDRAG, {50, 0, 40});
    drag(h, 51, {61});
    EXPECT_EQ(width(h, 1), 10);
    EXPECT_EQ(width(h, 0), 50);
}

TEST_F(HeaderTest, PointerOverADividerIsTheSizingOne) {
    HWND h = makeHeader(HDS_FULLDRAG);
    const HCURSOR sizing = LoadCursorW(nullptr, IDC_SIZEWE);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(sizing, nullptr);
    ASSERT_NE(sizing, arrow);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_SIZEWE), sizing) << "one handle per pointer";
    // An ordinal that names no system pointer gives null instead of a default.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(5)), nullptr);
    struct Case {
        int x;
        HCURSOR expected;
    };
    // The points probe the reach of the dividers at 50, 120 and 160: three before (47) and four
    // past (124) still count, while five past (125) does not. The last item's divider, at 160,
    // counts too.
    for (const Case& c : {Case{47, sizing}, Case{25, arrow}, Case{124, sizing}, Case{125, arrow}, Case{160, sizing}}) {
        SCOPED_TRACE(c.x);
        POINT p{c.x, 10};
        ClientToScreen(h, &p);
        win32sim::mouseMove(p);
        // The pointer is read after the pump, once the messages caused by the move have been
        // handled.
        win32sim::pumpMessages();
        EXPECT_EQ(win32sim::currentCursor(), c.expected);
    }
}

TEST_F(HeaderTest, DoubleClickOnADividerAutoSizesTheListsColumn) {
    // Column 0 starts only 20 wide, so its divider is at x = 20 in the header, which is where the
    // double click goes.
    HWND list = makeList(0, {20, 80});
    addRows(list, 3);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    notes.clear();
    ASSERT_TRUE(win32sim::doubleClick(header, POINT{20, 10}));
    win32sim::pumpMessages();
    ASSERT_FALSE(notes.empty());
    const auto c = codes();
    EXPECT_NE(std::find(c.begin(), c.end(), HDN_DIVIDERDBLCLICKW), c.end());
    // "Row 0" measured in the list's font, plus the text's insets.
    HDC hdc = GetDC(list);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(hdc, L"Row 0", 5, &size);
    // The old font goes back before the context is released, so the context is not returned with
    // this test's selection in it.
    SelectObject(hdc, old);
    ReleaseDC(list, hdc);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), size.cx + 2 * LISTVIEW_TEXT_INSET);
}

TEST_F(HeaderTest, ItemsReadBackAndRefuseBadIndices) {
    HWND h = makeHeader(0, {50, 70});
    wchar_t buffer[16] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    item.pszText = const_cast<LPWSTR>(L"Name");
    item.fmt = HDF_RIGHT | HDF_STRING;
    item.cxy = 33;
    // An index past the end appends instead of failing: with two items, 99 becomes 2.
    EXPECT_EQ(SendMessageW(h, HDM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item)), 2) << "appended";
    notes.clear();
    item.cxy = 44;
    EXPECT_TRUE(SendMessageW(h, HDM_SETITEMW, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(codes(), (std::vector<UINT>{HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW}));
    HDITEMW out{};
    out.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    out.pszText = buffer;
    // The room in the buffer, counted in characters and not bytes.
    out.cchTextMax = 16;
    ASSERT_TRUE(SendMessageW(h, HDM_GETITEMW, 2, reinterpret_cast<LPARAM>(&out)));
    EXPECT_EQ(std::wstring(buffer), L"Name");
    EXPECT_EQ(out.fmt, HDF_RIGHT | HDF_STRING);
    EXPECT_EQ(out.cxy, 44);
    RECT r{};
    ASSERT_TRUE(SendMessageW(h, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)));
    // Item 2 starts after the 50 and 70 of the items before it and is 44 wide after the change, so
    // it ends at 164.
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.right, 164);
    // A nonzero answer to HDN_ITEMCHANGINGW vetoes the change, so the message fails and the item
    // keeps its 44.
    onNote = [](const Note& n) { return n.code == HDN_ITEMCHANGINGW ? LRESULT{1} : LRESULT{0}; };
    item.cxy = 10;
    EXPECT_FALSE(SendMessageW(h, HDM_SETITEMW, 2, reinterpret_cast<LPARAM>(&item))) << "the parent refused";
    EXPECT_EQ(width(h, 2), 44);
    EXPECT_FALSE(SendMessageW(h, HDM_GETITEMW, 3, reinterpret_cast<LPARAM>(&out)));
    // -1 turns into a huge WPARAM, so this checks that the index is not taken for a small or
    // wrapped one.
    EXPECT_FALSE(SendMessageW(h, HDM_DELETEITEM, static_cast<WPARAM>(-1), 0));
    EXPECT_TRUE(SendMessageW(h, HDM_DELETEITEM, 0, 0));
    EXPECT_EQ(SendMessageW(h, HDM_GETITEMCOUNT, 0, 0), 2);
    // Deleting item 0 moves the others down, so the 70-wide item is now the first.
    EXPECT_EQ(width(h, 0), 70);
}

// ---- MFC: the list reflects its notifications to itself; a header subclass refuses divider drags.

namespace {

// Turns down divider drags on itself. HDN_BEGINTRACKW goes to the header's parent, and MFC
// reflects it back to this object through the message map below.
class RefusingHeader : public CHeaderCtrl {
public:
    int refusals = 0;

protected:
    BOOL OnBeginTrack(NMHDR*, LRESULT* result) {
        ++refusals;
        *result = 1;
        // TRUE tells MFC that the notification is dealt with, so the parent does not get to handle
        // it as well. The refusal itself is the 1 in result.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RefusingHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
END_MESSAGE_MAP()

class RecordingList : public CListCtrl {
public:
    // Indices of items that became selected, in order; changes that clear the selection are not
    // recorded.
    std::vector<int> selected;
    // Item indices in the order they were asked to be drawn.
    std::vector<UINT> drawn;
    int measured = 0;

    // Reached through MFC's reflection of WM_DRAWITEM. It records the item and paints nothing.
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(item->itemID); }

protected:
    void OnItemChanged(NMHDR* hdr, LRESULT* result) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (nm->uNewState & LVIS_SELECTED)
            selected.push_back(nm->iItem);
        *result = 0;
    }
    // Called through ON_WM_MEASUREITEM_REFLECT. The 21 set here becomes the row height that the
    // test reads back with GetItemRect.
    void MeasureItem(LPMEASUREITEMSTRUCT m) {
        ++measured;
        m->itemHeight = 21;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingList, CListCtrl)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

} // namespace

TEST_F(HeaderTest, MfcListReflectsAndItsHeaderSubclassRefusesDrags) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, RECT{50, 50, 450, 350}, nullptr, 0));
    RecordingList list;
    // LVS_OWNERDRAWFIXED makes the list ask for its row height during creation, so the C++ object
    // must already be attached to the window by then for the reflected message to reach it.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED,
                            RECT{10, 10, 210, 160}, &host, 5));
    EXPECT_EQ(list.measured, 1) << "the creation's WM_MEASUREITEM reflected to the list";
    EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 90), 0);
    EXPECT_EQ(list.InsertItem(0, L"a"), 0);
    EXPECT_EQ(list.InsertItem(1, L"b"), 1);
    EXPECT_TRUE(list.SetItemText(1, 0, L"bee"));
    EXPECT_EQ(std::wstring(list.GetItemText(1, 0).GetString()), L"bee");
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.selected, std::vector<int>{1});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    RECT r{};
    ASSERT_TRUE(list.GetItemRect(1, &r, LVIR_BOUNDS));
    EXPECT_EQ(r.bottom - r.top, 21);
    // Painting is what triggers DrawItem, once for each of the two rows.
    win32sim::render(host.GetSafeHwnd());
    EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1}));

    CHeaderCtrl* plain = list.GetHeaderCtrl();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetItemCount(), 1);
    RefusingHeader header;
    ASSERT_TRUE(header.SubclassWindow(plain->GetSafeHwnd()));
    // After subclassing, the window belongs to this object, so GetHeaderCtrl must find it instead
    // of the plain wrapper it gave before.
    EXPECT_EQ(list.GetHeaderCtrl(), &header);
    // The single column is 90 wide, so the press hits its divider. An accepted drag would have
    // made it 120.
    drag(header.GetSafeHwnd(), 90, {120});
    EXPECT_EQ(header.refusals, 1);
    EXPECT_EQ(list.GetColumnWidth(0), 90);
    // Detaches the object while the header window still exists; the list then takes that window
    // down with it, and the host goes last.
    header.UnsubclassWindow();
    list.DestroyWindow();
    host.DestroyWindow();
}
