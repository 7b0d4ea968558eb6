// The rules the list and tree controls share (row colours, the picture an entry shows, row height) and the list
// view control: its creation, the interface background, each entry's picture at the row's start, selections the
// user makes reported once, the program's never, and its custom-draw answers.
#include "RowsFixture.h"

#include "vkcaipBasePlugin.h"
#include "vkcpuiListView.h"
#include "vkcpuiWinMfcListView.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcRows.h"

#include <cmath>
#include <memory>

namespace vkctest {
namespace {

using vkc::pui::__RowState;

constexpr int kListRow = LISTVIEW_ROW_HEIGHT;

// The dark plain-row grey, worked out here from the host's colour: e + (128 + (71 - 128) t) / 255 with
// t = (e - 0.2) / (32 / 255), each channel truncated to its byte.
COLORREF darkRowGrey(double e) {
    // At e = 0.2, t is 0 and the byte comes out near 51 + 128 = 179. At e = 0.2 + 32 / 255, t is 1
    // and it is near 83 + 71 = 154, so over this range a lighter host colour gives a darker row.
    const double t = (e - 0.2) / (32.0 / 255.0);
    const double grey = e + (128.0 + (71.0 - 128.0) * t) / 255.0;
    // t is not limited to 0 to 1, so the grey can leave its range; converting an out-of-range
    // double to BYTE would be undefined, hence the clamp before the cast.
    const auto byte = static_cast<BYTE>(std::clamp(grey, 0.0, 1.0) * 255.0);
    return RGB(byte, byte, byte);
}

// ---- the picture an entry shows ----

TEST(EntryImageChoice, TheGroupAndSlotFollowBrightnessAndScale) {
    // The first five identifiers are the light group and the last five the dark one. Within a
    // group the scale picks one of the first four slots, and a result of 0 means that there is no
    // picture.
    struct Case {
        const char* name;
        vkc::pui::EntryImageIDs ids;
        bool dark;
        double scale;
        uint16_t expected;
    };
    // The search starts at the slot for the scale and only moves down. With {1, 0, 0, 4} at 1.6 it
    // starts at the third slot, finds 0 there and in the second, and ends at 1; the 4 above is not
    // considered. It does not cross from one group into the other.
    const Case cases[] = {
        {"1x light", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, false, 1.0, 1},
        {"just over 1.01", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, false, 1.02, 2},
        {"1.51 is still the second", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, false, 1.51, 2},
        {"1.6 the third", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, false, 1.6, 3},
        {"2.5 the fourth", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, false, 2.5, 4},
        {"the fifth is never used", {0, 0, 0, 0, 9, 0, 0, 0, 0, 0}, false, 3.0, 0},
        {"dark group", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, true, 1.0, 6},
        {"dark 2x", {1, 2, 3, 4, 9, 6, 7, 8, 10, 11}, true, 2.0, 8},
        {"dark group empty: no fallback to light", {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, true, 1.0, 0},
        {"missing slot falls back to a smaller one", {1, 0, 0, 4, 0, 0, 0, 0, 0, 0}, false, 1.6, 1},
        {"fallback stops at the first non-zero", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, false, 2.5, 2},
        {"a later slot only above its threshold", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, false, 1.0, 0},
        {"a later slot above its threshold", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, false, 1.6, 3},
        {"nothing set", {}, false, 2.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vkc::pui::__entryImageID(c.ids, c.dark, c.scale), c.expected);
    }
}

TEST(CustomDrawTable, ListsAnswerTheirStagesAndLeaveOthers) {
    const vkc::pui::__DrawStageAnswer table[] = {{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}, {CDDS_ITEMPREPAINT, 0x30}};
    // 77 is neither of the answers in the table, so it shows whether the function has written to
    // the result.
    LRESULT result = 77;
    EXPECT_TRUE(vkc::pui::__drawStageAnswer(table, CDDS_ITEMPREPAINT, result));
    EXPECT_EQ(result, 0x30);
    result = 77;
    EXPECT_FALSE(vkc::pui::__drawStageAnswer(table, CDDS_ITEMPOSTPAINT, result));
    EXPECT_EQ(result, 77) << "an unlisted stage leaves the result as it is";
}

// ---- row colours and height in windows of each kind ----

class RowRulesTest : public RowsFixture {
protected:
    vkc::pui::ListView* addList() {
        // An empty list is enough, since row colour and height are asked of the widget and not of
        // a particular row.
        return add(std::make_unique<vkc::pui::ListView>(vkc::aip::Rect(20, 20, 160, 100), vkctest::entryList({}), ""));
    }
};

TEST_F(RowRulesTest, RowColoursByStateAndTheme) {
    struct Case {
        int windowType;
        bool dark;
        __RowState state;
        // When this is not 0, the expected grey is worked out from the host's colour for that
        // element, 10 for window types 1 and 3 and 20 for types 2 and 4.
        int element; // 0: no theme colour; the expected colour is given
        COLORREF fixed;
    };
    // Only the plain row in the dark theme depends on the host's colour. Light plain rows are
    // white, the current row is the same grey in both themes, and the focused current row takes
    // the system's highlight colour.
    const Case cases[] = {
        {1, false, __RowState::plain, 0, RGB(255, 255, 255)},
        {2, false, __RowState::plain, 0, RGB(255, 255, 255)},
        {1, false, __RowState::current, 0, RGB(216, 216, 216)},
        {1, true, __RowState::current, 0, RGB(216, 216, 216)},
        {1, false, __RowState::focusedCurrent, 0, GetSysColor(COLOR_HIGHLIGHT)},
        {2, true, __RowState::focusedCurrent, 0, GetSysColor(COLOR_HIGHLIGHT)},
        {1, true, __RowState::plain, 10, 0},
        {3, true, __RowState::plain, 10, 0},
        {2, true, __RowState::plain, 20, 0},
        {4, true, __RowState::plain, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowType << (c.dark ? " dark" : " light") << " state "
                                        << static_cast<int>(c.state));
        makeWindow(c.windowType);
        if (c.dark)
            useDarkTheme();
        else
            useLightTheme();
        vkc::pui::ListView* list = addList();
        // The grey is derived from the red channel alone and then used for all three channels.
        const COLORREF expected = c.element ? darkRowGrey(themeColor(c.element, 10).r) : c.fixed;
        EXPECT_EQ(vkc::pui::__rowColor(list, c.state), expected);
    }
}

TEST_F(RowRulesTest, TheDialogAndPanelGreysDifferWhenTheHostColoursDo) {
    useDarkTheme();
    // Were the two greys equal, the check below would pass even if a dialog's list used the
    // panel's colour.
    ASSERT_NE(darkRowGrey(themeColor(10, 10).r), darkRowGrey(themeColor(20, 10).r))
        << "the preset gives panels and dialogs the same colour; the case shows nothing";
    makeWindow(2);
    EXPECT_EQ(vkc::pui::__plainRowColor(addList()).toCOLORREF(), darkRowGrey(themeColor(20, 10).r));
}

TEST_F(RowRulesTest, RowHeightByWindowKind) {
    struct Case {
        int windowType;
        int32_t height;
    };
    const Case cases[] = {{1, 14}, {2, 17}, {3, 14}, {4, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        makeWindow(c.windowType);
        // Starting at -1 exposes a call that returns true without having stored a height.
        int32_t height = -1;
        EXPECT_TRUE(vkc::pui::__rowHeight(addList(), height));
        EXPECT_EQ(height, c.height);
    }
    // This list is never added to a window. The call must then fail and leave the caller's value
    // alone.
    vkc::pui::ListView loose(vkc::aip::Rect(0, 0, 10, 10), vkctest::entryList({}), "");
    int32_t height = -1;
    EXPECT_FALSE(vkc::pui::__rowHeight(&loose, height)) << "no window, no height";
    EXPECT_EQ(height, -1);
    MEASUREITEMSTRUCT measure{};
    // 5 matches none of the row heights above, so a write by the call would show.
    measure.itemHeight = 5;
    vkc::pui::__measureRow(nullptr, &measure);
    EXPECT_EQ(measure.itemHeight, 5u) << "no owner leaves the structure alone";
}

// ---- the list view control ----

class ListViewTest : public RowsFixture {
protected:
    // Rows "Alpha", "Beta", "Gamma"; Beta shows the red picture, Gamma a picture with no resource.
    vkc::pui::ListView* addList(const std::string& initialID = "") {
        // The entries get the identifiers "e0", "e1" and "e2" by position, which is what
        // `initialID` refers to.
        vkc::pui::EntryVector entries = vkctest::entryList({{"Alpha", true}, {"Beta", true}, {"Gamma", true}});
        entries.at(1)->setImageIDs(lightPicture(kRedPicture));
        entries.at(2)->setImageIDs(lightPicture(kMissingPicture));
        auto* list = add(std::make_unique<vkc::pui::ListView>(vkc::aip::Rect(20, 20, 160, 100), entries, initialID));
        // The counter is attached after the list has been added, so `changed` covers only what
        // happens from then on.
        list->setValueChangedCallback(counter(changed));
        return list;
    }
    // The middle of the row's height, at an x well to the right of the entry's picture.
    static POINT rowPoint(int row) { return POINT{60, row * kListRow + kListRow / 2}; }
    static LRESULT listMessage(vkc::pui::Widget* list, UINT message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessageW(hwndOf(list), message, w, l);
    }

    int changed = 0;
};

TEST_F(ListViewTest, CreationMakesAHeaderlessSingleColumnReportList) {
    vkc::pui::ListView* list = addList();
    const HWND hwnd = hwndOf(list);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_NE(dynamic_cast<vkc::pui::WinMfcListView*>(list->nativeControl()), nullptr);
    // The low word of a window style belongs to the control's class, so the mask drops the general
    // window bits and compares the list view's own.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & 0xFFFFu, 0xC00Du);
    EXPECT_EQ(listMessage(list, LVM_GETITEMCOUNT), 3);
    // Masked to the one bit of interest, so that other extended styles may be set as well.
    EXPECT_EQ(listMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE) & LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    EXPECT_EQ(listMessage(list, LVM_GETCOLUMNWIDTH, 0), 160) << "one column as wide as the frame";
    EXPECT_EQ(static_cast<COLORREF>(listMessage(list, LVM_GETBKCOLOR)), RGB(255, 255, 255));
}

TEST_F(ListViewTest, ANullSlotStillHasItsRow) {
    // The records are made as usual and their pointers then placed in a second vector around a
    // null slot.
    vkc::pui::EntryVector records = vkctest::entryList({{"Alpha", true}, {"Gamma", true}});
    vkc::pui::EntryVector slots;
    slots.pushBack(records.at(0));
    slots.pushBack(nullptr);
    slots.pushBack(records.at(1));
    auto* list = add(std::make_unique<vkc::pui::ListView>(vkc::aip::Rect(20, 20, 160, 100), slots, ""));
    EXPECT_EQ(listMessage(list, LVM_GETITEMCOUNT), 3) << "row n is slot n";
    // Had the null slot been skipped, Gamma would sit at row 1 and index 2 would be out of range.
    EXPECT_TRUE(list->selectIndex(2));
    EXPECT_EQ(list->text(), "Gamma");
    EXPECT_TRUE(list->selectIndex(1));
    EXPECT_EQ(list->text(), "") << "the null slot's row";
}

TEST_F(ListViewTest, TheDarkBackgroundIsTheRowGrey) {
    useDarkTheme();
    vkc::pui::ListView* list = addList();
    const COLORREF grey = darkRowGrey(themeColor(10, 10).r);
    EXPECT_EQ(static_cast<COLORREF>(listMessage(list, LVM_GETBKCOLOR)), grey);
    // A plain row's cells are painted on the same grey as the empty space below the rows.
    const ClientPicture picture = clientPicture(list);
    // x = 150 is to the right of the short caption, so this pixel shows the cell's background and
    // not the text.
    EXPECT_EQ(picture.at(150, kListRow / 2), grey);
    // The three rows end at 3 * kListRow, so this point lies in the empty space, where the
    // control's own background colour shows.
    EXPECT_EQ(picture.at(150, 4 * kListRow + 3), grey);
}

TEST_F(ListViewTest, AnEntryPictureSitsTwoPixelsInAndOneDown) {
    vkc::pui::ListView* list = addList();
    const ClientPicture picture = clientPicture(list);
    const int top = kListRow; // row 1
    // The picture covers columns 2 to kPictureSize + 1 and, counted from the row's top, rows 1 to
    // kPictureSize. The first two checks take opposite corners of that square, the next two the
    // columns just outside it.
    EXPECT_EQ(picture.at(2, top + 1), kRed);
    EXPECT_EQ(picture.at(2 + kPictureSize - 1, top + kPictureSize), kRed);
    EXPECT_NE(picture.at(1, top + 1), kRed);
    EXPECT_NE(picture.at(2 + kPictureSize, top + 1), kRed);
    // No picture on the row without one, nor where the resource is missing.
    size_t red = 0;
    for (int y = 0; y < 3 * kListRow; ++y)
        for (int x = 0; x < 158; ++x)
            red += picture.at(x, y) == kRed;
    // The whole area of one picture and nothing more: Gamma names a picture too, but its resource
    // is missing, so its row adds no red.
    EXPECT_EQ(red, static_cast<size_t>(kPictureSize * kPictureSize)) << "only row 1 shows a picture";
}

TEST_F(ListViewTest, EntryPicturesOfEveryUnsignedIdentifierAreDrawn) {
    struct Case {
        uint16_t id;
        bool drawn;
        COLORREF colour;
    } const cases[] = {
        {kRedPicture, true, kRed},
        {kHighRedPicture, true, kRed},
        {kTopBluePicture, true, kBlue},
        {kMissingPicture, false, RGB(255, 255, 255)},
    };
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's DC because a new memory DC holds a monochrome bitmap,
    // and one compatible with that would lose the colours.
    const HBITMAP canvas = CreateCompatibleBitmap(screen, 10, 10);
    const HGDIOBJ previous = SelectObject(dc, canvas);
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const RECT all{0, 0, 10, 10};
        // White again for each case, or the picture of the case before would still be there when
        // the missing one is tested.
        FillRect(dc, &all, white);
        EXPECT_EQ(vkc::pui::__drawEntryImage(dc, c.id, 2, 2), c.drawn);
        // The picture is drawn from (2, 2), so (4, 4) falls inside it; for the missing picture the
        // same pixel must still be white.
        EXPECT_EQ(GetPixel(dc, 4, 4), c.colour);
    }
    DeleteObject(white);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(ListViewTest, UserSelectionsReportOnceAndProgramSelectionsNever) {
    vkc::pui::ListView* list = addList();
    ASSERT_TRUE(click(list, rowPoint(1)));
    EXPECT_EQ(changed, 1) << "a click on a row";
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->text(), "Beta");
    // Clicking the row that is already selected changes nothing, so the count stays at 1.
    ASSERT_TRUE(click(list, rowPoint(1)));
    EXPECT_EQ(changed, 1) << "the same row again";
    EXPECT_TRUE(list->selectIndex(2));
    EXPECT_EQ(changed, 1) << "the owner's selection";
    EXPECT_EQ(list->selectedIndex(), 2);
    // With three rows, index 7 is out of range. The refusal also drops the earlier selection of
    // row 2 instead of keeping it.
    EXPECT_FALSE(list->selectIndex(7));
    EXPECT_EQ(list->selectedIndex(), -1) << "a refused index leaves nothing selected";
    // A user's click after a refused program selection must be reported again, taking the count
    // from 1 to 2.
    ASSERT_TRUE(click(list, rowPoint(0)));
    EXPECT_EQ(changed, 2) << "another row";
    // The marker for selections made by the program must be off again after both selectIndex
    // calls, including the refused one.
    EXPECT_FALSE(uiGlobals()->selectingByProgram());
}

TEST_F(ListViewTest, TheInitialEntryIsSelectedOnTheControl) {
    vkc::pui::ListView* list = addList("e2");
    EXPECT_EQ(list->selectedIndex(), 2);
    // This asks the control itself and not the widget: starting from -1, the search covers all
    // rows from the first.
    EXPECT_EQ(listMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(changed, 0);
}

TEST_F(ListViewTest, AValueChangedCallbackMayDeleteTheList) {
    vkc::pui::ListView* list = addList();
    list->setValueChangedCallback(new RunCallback([this, list] {
        // The count comes first, because destroying the list may take this callback and its
        // captures with it.
        ++changed;
        destroy(list);
    }));
    // The callback deletes the list while the control is still handling the click, so the code
    // that reports the selection must not use the widget once the callback has returned.
    ASSERT_TRUE(click(list, rowPoint(1)));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(::GetTopWindow(viewWindow()), nullptr) << "the list's window is gone";
}

TEST_F(ListViewTest, PressesReachTheOwnerOnlyInAWindow) {
    vkc::pui::ListView* list = addList();
    vkc::aip::Point down, current;
    vkc::aip::Rect frame;
    ASSERT_TRUE(click(list, rowPoint(2)));
    // The recorded press must be in the list's client coordinates, the same ones that were given
    // to the click.
    list->eventInfo(down, current, frame);
    EXPECT_EQ(down.x, rowPoint(2).x);
    EXPECT_EQ(down.y, rowPoint(2).y);
    EXPECT_EQ(list->clickOrDragState(), 1) << "release without drag is a click of the owner's events";
}

// Sends one custom-draw stage the way the list sends it to its parent, which reflects it to the control.
LRESULT sendStage(HWND control, DWORD stage, DWORD_PTR row, HDC dc, RECT rc = RECT{0, 0, 100, 14}) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = control;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = rc;
    draw.nmcd.dwItemSpec = row;
    draw.clrText = RGB(0, 0, 0);
    // A background colour that no other part of these tests uses.
    draw.clrTextBk = RGB(1, 2, 3);
    // WM_NOTIFY carries the control's identifier in wParam. The structure can live on the stack
    // because SendMessageW returns only after the message has been handled.
    return SendMessageW(GetParent(control), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

TEST_F(ListViewTest, CustomDrawAnswers) {
    vkc::pui::ListView* list = addList();
    RowCanvas canvas(40, 20);
    ASSERT_TRUE(canvas.ok());
    struct Case {
        DWORD stage;
        DWORD_PTR row;
        LRESULT expected;
    };
    // After a row is painted, the answer depends on its picture. Row 1 has one that can be drawn
    // and answers CDRF_SKIPDEFAULT; row 0 has none, row 2 lacks the resource and row 9 does not
    // exist, so these get the default answer.
    const Case cases[] = {
        {CDDS_PREPAINT, 0, CDRF_NOTIFYITEMDRAW},
        {CDDS_POSTPAINT, 0, CDRF_DODEFAULT},
        {CDDS_PREERASE, 0, CDRF_DODEFAULT},
        {CDDS_ITEMPREPAINT, 0, 0x30},
        {CDDS_SUBITEM | CDDS_ITEMPREPAINT, 0, CDRF_NOTIFYPOSTPAINT},
        {CDDS_SUBITEM | CDDS_ITEMPOSTPAINT, 0, CDRF_DODEFAULT},
        {CDDS_ITEMPOSTPAINT, 0, CDRF_DODEFAULT},
        {CDDS_ITEMPOSTPAINT, 1, CDRF_SKIPDEFAULT},
        {CDDS_ITEMPOSTPAINT, 2, CDRF_DODEFAULT},
        {CDDS_ITEMPOSTPAINT, 9, CDRF_DODEFAULT},
        {CDDS_ITEMPREERASE, 0, CDRF_DODEFAULT},
        {CDDS_SUBITEM, 0, CDRF_DODEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << std::hex << c.stage << " row " << c.row);
        EXPECT_EQ(sendStage(hwndOf(list), c.stage, c.row, canvas.dc), c.expected);
    }
}

TEST_F(ListViewTest, NothingIsPaintedDuringShutdown) {
    vkc::pui::ListView* list = addList();
    RowCanvas canvas(40, 40);
    ASSERT_TRUE(canvas.ok());
    // The qualified name calls the base class's version directly, even if the plugin's own class
    // overrides it.
    plugin->vkc::aip::BasePlugin::preShutdown();
    // The same stage and row are answered with CDRF_SKIPDEFAULT in normal running, so the default
    // answer here comes from the shutdown.
    EXPECT_EQ(sendStage(hwndOf(list), CDDS_ITEMPOSTPAINT, 1, canvas.dc), CDRF_DODEFAULT);
    // The canvas starts out white, the lightest colour there is, so a darkest pixel of white means
    // that no pixel was touched.
    EXPECT_EQ(canvas.darkest(), RGB(255, 255, 255)) << "no picture drawn";
}

} // namespace
} // namespace vkctest
