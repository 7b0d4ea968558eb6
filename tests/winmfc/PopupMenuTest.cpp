// The pop-up menu control: rows painted in the colours of a text field with disabled ones grey and never highlighted,
// the separator's line of dashes, clicks, list keys and type-ahead passing over disabled rows, and the row height by
// window type (shared with the combo box).
#include "ListControlFixture.h"

#include "vkcpuiComboBox.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiWinMfcComboBox.h"
#include "vkcpuiWinMfcPopupMenu.h"
#include "vkcpuiWinMfcView.h"
#include "vkcpui__WinMfcEntryRows.h"
#include "vkcpui__WinMfcTextEdit.h"

#include <memory>
#include <string>

namespace vkctest {
namespace {

// Clicks and pixel probes on the open list are aimed with this height, so it must equal what the
// control measures in the fixture's panel window. RowHeightTest checks the same 14 through
// CB_GETITEMHEIGHT.
constexpr int kPanelRow = 14; // row height in a host panel
// An entry titled "-" is stored in the control as this run of 56 en dashes, so the separator is
// recognised by its row text as well as by its pixels.
const std::wstring kSeparatorLine(56, L'\u2013');

std::wstring windowText(HWND hwnd) {
    wchar_t buffer[256]{};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

// Reads the text the control itself stores for a row, which can differ from the entry's title, as
// it does for a separator.
std::wstring rowText(HWND combo, int row) {
    wchar_t buffer[256]{};
    // CB_GETLBTEXT takes no buffer size, so the length is asked for first: 255 characters and the
    // terminator just fit. For a row that does not exist the length is CB_ERR (-1), which passes
    // this test; the copy then fails too and the zeroed buffer gives an empty string.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) >= 256)
        return L"(too long)";
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// The columns of `rect` holding at least one pixel darker than light grey.
int inkColumns(const win32sim::Image& image, const RECT& rect) {
    int columns = 0;
    for (int x = rect.left; x < rect.right; ++x)
        for (int y = rect.top; y < rect.bottom; ++y) {
            const COLORREF p = image.pixel(x, y);
            // All three channels must be below 200, so the separator's grey of 128 counts as ink
            // while a white background does not.
            if (GetRValue(p) < 200 && GetGValue(p) < 200 && GetBValue(p) < 200) {
                ++columns;
                // One dark pixel is enough: leaving the inner loop keeps a column from being
                // counted once for each dark pixel in it.
                break;
            }
        }
    return columns;
}

// Drives the real native control of a placed menu and compares three views of the choice: the
// widget's selectedIndex(), the text on the control's face and the number of reported changes.
class PopupMenuTest : public ListControlFixture {
protected:
    // A menu showing its first entry.
    vkc::pui::PopupMenu* addMenu(std::initializer_list<Row> rows) {
        auto* menu = add(std::make_unique<vkc::pui::PopupMenu>(vkc::aip::Point(20, 30), 200, entryList(rows), ""));
        // The first entry is chosen before the callback is attached, so this initial choice cannot
        // show up in `changes`.
        menu->selectIndex(0);
        menu->setValueChangedCallback(counter(changes));
        return menu;
    }

    // A key on the focused, closed menu, then whatever the key posted.
    void press(vkc::pui::PopupMenu* menu, int key) {
        // Simulated keys go to the window with the focus, so the focus has to be set before the
        // key is pressed.
        SetFocus(hwndOf(menu));
        win32sim::keyDown(key);
        win32sim::keyUp(key);
        settle();
    }

    // Reports counted by the callback addMenu() attaches. GoogleTest makes a new fixture for each
    // test, but the tests that loop over a table share this one between their cases and set it
    // back to 0 first.
    int changes = 0;
};

// The separator is described as enabled here, so its title alone must make it grey and impossible
// to choose. The same open list takes both clicks: the one on row 1 must leave it open and usable
// for the one on row 2.
TEST_F(PopupMenuTest, TheSeparatorIsAGreyLineAndAClickOnItKeepsTheListOpen) {
    auto* menu = addMenu({{"A", true}, {"-", true}, {"B", true}});
    const HWND control = hwndOf(menu);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(rowText(control, 1), kSeparatorLine);

    ASSERT_TRUE(click(menu));
    const HWND list = openList();
    ASSERT_NE(list, nullptr) << "the press did not open the list";
    const win32sim::Image picture = win32sim::render(list);
    const RECT separator = rowInPicture(list, 1, kPanelRow);
    const RECT last = rowInPicture(list, 2, kPanelRow);
    EXPECT_TRUE(near(darkestIn(picture, separator), RGB(128, 128, 128), 12)) << "the separator is not grey";
    // Grey alone would also fit a short word, so the ink must spread over more than three quarters
    // of the row: on a row 200 pixels wide, more than 150 columns.
    EXPECT_GT(inkColumns(picture, separator), (separator.right - separator.left) * 3 / 4) << "not a line";
    EXPECT_TRUE(near(darkestIn(picture, last), GetSysColor(COLOR_WINDOWTEXT), 60)) << "an enabled row is grey";
    // The single letter "B" is the counter-check: it inks fewer than 20 columns, so the count
    // above does tell a line from ordinary text.
    EXPECT_LT(inkColumns(picture, last), 20);

    ASSERT_TRUE(win32sim::click(list, rowCentre(list, 1, kPanelRow)));
    settle();
    EXPECT_TRUE(SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) << "the list closed";
    EXPECT_EQ(menu->selectedIndex(), 0);
    EXPECT_EQ(changes, 0);

    // The refused click must not have used up the list: this one closes it, moves the choice from
    // 0 to 2 and is the first to be reported.
    ASSERT_TRUE(win32sim::click(list, rowCentre(list, 2, kPanelRow)));
    settle();
    EXPECT_FALSE(SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(menu->selectedIndex(), 2);
    EXPECT_EQ(windowText(control), L"B");
    EXPECT_EQ(changes, 1) << "an enabled choice is reported once";
}

// Keys on the closed menu change the choice at once, so each case checks both where the choice
// lands and how often it was reported. A key that finds no row to land on must leave choice, face
// and count alone.
TEST_F(PopupMenuTest, ListKeysPassOverRowsThatCannotBeChosen) {
    // `from` is the row chosen before the key, with -1 for none; `selected`, `text` and `changes`
    // are what must hold afterwards. The `rows` lists are initialised from braces in place, so
    // their arrays live as long as `cases`; a Case copied out of the table must not outlive it.
    struct Case {
        const char* name;
        std::initializer_list<Row> rows;
        int from;
        int key;
        int selected;
        const wchar_t* text;
        int changes;
    };
    // Worked example: with A, disabled B and C, Down from row 0 has to end on row 2 with one
    // report, not one for B and another for C. The rows that differ only in case check that the
    // choice goes by position: a lookup by text that ignores case would take "abc" for "Abc".
    const Case cases[] = {
        {"onto an enabled row", {{"A", true}, {"B", true}}, 0, VK_DOWN, 1, L"B", 1},
        {"down past a disabled row", {{"A", true}, {"B", false}, {"C", true}}, 0, VK_DOWN, 2, L"C", 1},
        {"up past a separator", {{"A", true}, {"-", true}, {"B", true}}, 2, VK_UP, 0, L"A", 1},
        {"nothing that can be chosen below", {{"A", true}, {"B", false}, {"-", true}}, 0, VK_DOWN, 0, L"A", 0},
        {"nothing that can be chosen above", {{"-", true}, {"B", true}}, 1, VK_UP, 1, L"B", 0},
        {"a disabled row whose text differs from the choice only in case",
         {{"Abc", true}, {"abc", false}},
         0,
         VK_DOWN,
         0,
         L"Abc",
         0},
        {"end onto an enabled row after a disabled one of the same text but for case",
         {{"X", true}, {"abc", false}, {"Abc", true}},
         0,
         VK_END,
         2,
         L"Abc",
         1},
        {"end when the last row is disabled", {{"A", true}, {"B", true}, {"C", false}}, 0, VK_END, 1, L"B", 1},
        {"home when the first row is disabled", {{"A", false}, {"B", true}, {"C", true}}, 2, VK_HOME, 1, L"B", 1},
        {"down with no earlier choice", {{"A", false}, {"B", true}}, -1, VK_DOWN, 1, L"B", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes = 0;
        auto* menu = addMenu(c.rows);
        // Sent straight to the control: CB_SETCURSEL raises no CBN_SELCHANGE, so the starting row
        // is not announced as a user's choice. An index of -1 clears the selection for the case
        // without an earlier choice.
        SendMessageW(hwndOf(menu), CB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
        std::vector<int> reported;
        // Takes the place of the plain counter from addMenu() to note which row was chosen at the
        // moment of each report. A brief stop on a disabled row would then be seen even if the
        // final choice were right.
        menu->setValueChangedCallback(new RunCallback([&] {
            ++changes;
            reported.push_back(menu->selectedIndex());
        }));
        press(menu, c.key);
        EXPECT_EQ(menu->selectedIndex(), c.selected);
        EXPECT_EQ(windowText(hwndOf(menu)), c.text);
        EXPECT_EQ(changes, c.changes);
        // Each report names the row chosen, never one that cannot be.
        for (int row : reported) {
            EXPECT_EQ(row, c.selected);
        }
        // The callback refers to `reported`, which ends with this pass of the loop, so the menu
        // has to go first. It also clears the spot where the next case places its menu.
        destroy(menu);
    }
}

// In the open list the keys move the highlight over rows that can be chosen only, and Enter chooses what they
// reached; Enter on a disabled row the pointer highlighted chooses nothing.
TEST_F(PopupMenuTest, InTheOpenListKeysPassOverRowsThatCannotBeChosen) {
    // Rows 0 and 3 are the only ones that can be chosen: row 1 is a separator, rows 2 and 4 are
    // disabled. Every highlight the keys reach below must therefore be 0 or 3.
    auto* menu = addMenu({{"A", true}, {"-", true}, {"B", false}, {"C", true}, {"D", false}});
    ASSERT_TRUE(click(menu));
    const HWND list = openList();
    ASSERT_NE(list, nullptr);
    win32sim::render(list); // the user sees the list before pressing a key
    // LB_GETCURSEL on the list window gives the highlighted row. The menu's own choice is read
    // separately through selectedIndex() and changes only when Enter accepts the highlight.
    const auto highlighted = [list] { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); };
    const auto key = [](int k) {
        win32sim::keyDown(k);
        win32sim::keyUp(k);
        settle();
    };
    // Down from row 0 passes the separator and disabled B in one step and lands on row 3.
    key(VK_DOWN);
    EXPECT_EQ(highlighted(), 3);
    key(VK_DOWN);
    EXPECT_EQ(highlighted(), 3) << "nothing below can be chosen";
    key(VK_HOME);
    EXPECT_EQ(highlighted(), 0);
    // The last row, 4, is disabled, so End stops at row 3, the last one that can be chosen.
    key(VK_END);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(changes, 0) << "the highlight is no choice";

    // The pointer highlights the disabled row; Enter there keeps the list open.
    POINT disabled = rowCentre(list, 2, kPanelRow);
    // mouseMove() takes a point on the screen while rowCentre() gives one inside the list, hence
    // the conversion.
    ClientToScreen(list, &disabled);
    win32sim::mouseMove(disabled);
    settle();
    ASSERT_EQ(highlighted(), 2);
    key(VK_RETURN);
    EXPECT_TRUE(SendMessageW(hwndOf(menu), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(changes, 0);

    // The pointer left the highlight on disabled row 2. Up continues from there, passes the
    // separator at row 1 and reaches row 0, so the keys also find their way off a row they would
    // never stop on themselves.
    key(VK_UP);
    EXPECT_EQ(highlighted(), 0);
    key(VK_DOWN);
    // The Down before this moved the highlight from 0 to 3. Enter now closes the list and reports
    // the one change of the whole test.
    key(VK_RETURN);
    EXPECT_FALSE(SendMessageW(hwndOf(menu), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(menu->selectedIndex(), 3);
    EXPECT_EQ(changes, 1);
}

// A disabled match is refused, not replaced by the next match. With Banana disabled, "b" leaves
// the choice on Apple and reports nothing, although Blue also starts with that letter and is
// enabled.
TEST_F(PopupMenuTest, TypeAheadPassesOverDisabledRows) {
    struct Case {
        const char* name;
        std::initializer_list<Row> rows;
        int selected;
        int changes;
    };
    const Case cases[] = {
        {"the matching row is enabled", {{"Apple", true}, {"Banana", true}, {"Blue", true}}, 1, 1},
        {"the matching row is disabled", {{"Apple", true}, {"Banana", false}, {"Blue", true}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes = 0;
        auto* menu = addMenu(c.rows);
        SetFocus(hwndOf(menu));
        // A lower-case letter is typed against capitalised titles, so the match has to ignore
        // case.
        win32sim::typeText("b");
        settle();
        EXPECT_EQ(menu->selectedIndex(), c.selected);
        EXPECT_EQ(changes, c.changes);
        destroy(menu);
    }
}

TEST_F(PopupMenuTest, RowsArePaintedInTheFieldColoursAndDisabledOnesGreyWithoutHighlight) {
    // `state` is handed to DrawItem() as the item state. `paper` is the colour expected behind the
    // text and `ink` the colour of the text itself.
    struct Case {
        const char* name;
        bool controlEnabled;
        int row; // 0 enabled entry, 1 disabled entry
        UINT state;
        COLORREF paper;
        COLORREF ink;
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF grey = RGB(128, 128, 128);
    // The disabled entry appears with and without ODS_SELECTED and expects the same two colours
    // both times, which is how the missing highlight is shown. In the last case the entry is
    // enabled and only the control is disabled, so the grey must come from the control's state.
    const Case cases[] = {
        {"plain row", true, 0, 0, window, text},
        {"highlighted row", true, 0, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {"disabled entry", true, 1, 0, window, grey},
        {"disabled entry, selected: no highlight", true, 1, ODS_SELECTED, window, grey},
        // A disabled control is greyed as a disabled text field is.
        {"disabled control, selected", false, 0, ODS_SELECTED, RGB(211, 211, 211), grey},
    };
    // Both entries have the same text, so a difference in colour between the cases can come only
    // from the state and not from the letters.
    auto* menu = addMenu({{"HIH", true}, {"HIH", false}});
    auto* control = dynamic_cast<vkc::pui::WinMfcPopupMenu*>(menu->nativeControl());
    ASSERT_NE(control, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->EnableWindow(c.controlEnabled);
        RowCanvas canvas(60, kPanelRow);
        ASSERT_TRUE(canvas.ok());
        // DrawItem() is called directly on a canvas of the test's own, whose device context starts
        // without the control's font; the font is selected here so that the text is drawn as in
        // the control.
        SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control->GetSafeHwnd(), WM_GETFONT, 0, 0)));
        DRAWITEMSTRUCT item = canvas.item(control->GetSafeHwnd(), c.row, ODA_DRAWENTIRE, c.state);
        control->DrawItem(&item);
        // The bottom right corner, (59, 13) on the 60 x 14 canvas, lies away from the text, so it
        // shows whether the whole rectangle was filled.
        EXPECT_EQ(canvas.pixel(59, kPanelRow - 1), c.paper) << "the rectangle is not filled";
        // Text on the highlight is lighter than its background, so its colour is looked for in the
        // lightest pixel; in the other cases the text is the darkest thing drawn.
        const COLORREF ink = c.paper == GetSysColor(COLOR_HIGHLIGHT) ? canvas.lightest() : canvas.darkest();
        EXPECT_TRUE(near(ink, c.ink, 40)) << std::hex << ink << " for " << c.ink;
    }
    // The last case leaves the control disabled.
    control->EnableWindow(TRUE);
}

// The rows of a pop-up menu and of a combo box, in the face and in the open list, are painted in the colour a text
// field of the same window has: white in a light interface, a grey in a dark one (never the system's white there).
TEST_F(PopupMenuTest, TheFaceAndTheOpenListFollowTheInterfacesTheme) {
    struct Case {
        const char* name;
        bool combo;
        bool dark;
    } const cases[] = {
        {"pop-up menu, light", false, false},
        {"pop-up menu, dark", false, true},
        {"combo box, light", true, false},
        {"combo box, dark", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The theme is set before the widget is made, so the control is created and painted under
        // it from the start.
        c.dark ? useDarkTheme() : useLightTheme();
        vkc::pui::Widget* widget = nullptr;
        if (c.combo) {
            auto* combo = add(std::make_unique<vkc::pui::ComboBox>(vkc::aip::Point(20, 30), 200,
                                                                   entryList({{"A", true}, {"B", true}}), ""));
            widget = combo;
        } else {
            widget = addMenu({{"A", true}, {"B", true}});
        }
        // The expected colour is taken from the text field colours for this very widget, so the
        // test checks agreement and not a fixed shade. The next line anchors it: exactly white in
        // the light theme, anything but white in the dark one.
        const COLORREF paper = vkc::pui::__WinMfcTextColours::of(*widget).background.toCOLORREF();
        EXPECT_EQ(paper == RGB(255, 255, 255), !c.dark) << std::hex << paper;
        const HWND control = hwndOf(widget);
        ASSERT_NE(control, nullptr);
        if (!c.combo) {
            // The face shows the chosen row's text at its left; its middle is the row's background.
            const win32sim::Image face = win32sim::render(control);
            EXPECT_EQ(face.pixel(face.width() / 2, face.height() / 2), paper) << "the face";
        }
        // Opens the list by message, without a click, so the same step serves the pop-up menu and
        // the combo box.
        SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
        settle();
        const HWND list = openList();
        ASSERT_NE(list, nullptr);
        const win32sim::Image picture = win32sim::render(list);
        // Right of the second row's text (the first is the highlighted choice), and below the last row.
        const RECT second = rowInPicture(list, 1, kPanelRow);
        EXPECT_EQ(picture.pixel(second.right - 3, (second.top + second.bottom) / 2), paper) << "a row";
        RECT client{};
        GetClientRect(list, &client);
        // The area below the rows is probed only if the list has one. Two rows of 14 end at 28 and
        // the probe lies 2 pixels lower, at 30, so the client area must be more than 30 high.
        if (client.bottom > 2 * kPanelRow + 2) {
            EXPECT_EQ(picture.pixel(second.right - 3, second.bottom + 2), paper) << "below the rows";
        }
        SendMessageW(control, CB_SHOWDROPDOWN, FALSE, 0);
        settle();
        destroy(widget);
    }
    // The last case ends in the dark theme, so the light one is put back here.
    useLightTheme();
}

TEST_F(PopupMenuTest, ReleasesOverADisabledRowAreSwallowedOnlyInsideTheRows) {
    auto* menu = addMenu({{"A", true}, {"B", false}});
    ASSERT_TRUE(click(menu));
    const HWND list = openList();
    ASSERT_NE(list, nullptr);
    win32sim::render(list); // the list asks for its colours as it paints: the menu takes it over then
    auto* control = dynamic_cast<vkc::pui::WinMfcPopupMenu*>(menu->nativeControl());
    ASSERT_NE(control, nullptr);
    // Once the list has painted, the menu's listBox() must wrap the very window that is open; the
    // releases sent below go to that window.
    EXPECT_EQ(control->listBox().GetSafeHwnd(), list);

    // A release outside the list's rows is the list's own business (it keeps the list open here).
    RECT client{};
    GetClientRect(list, &client);
    // Sent as a bare message 5 pixels to the right of the client area, with no press before it.
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(client.right + 5, 2));
    EXPECT_TRUE(SendMessageW(hwndOf(menu), CB_GETDROPPEDSTATE, 0, 0));
    // A release over the enabled row chooses it.
    const POINT first = rowCentre(list, 0, kPanelRow);
    // Row 0 was already the choice, yet choosing it again in the open list still counts: `changes`
    // goes from 0 to 1.
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(first.x, first.y));
    settle();
    EXPECT_FALSE(SendMessageW(hwndOf(menu), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(changes, 1);
}

// The control is created without a widget behind it, so there are no entries to ask about disabled
// rows, no window type to measure by and nobody to tell about a choice. Measuring, keys and
// painting must all still work.
TEST_F(PopupMenuTest, WithoutAnOwnerEveryRowIsEnabledAndNothingIsReported) {
    auto control = std::make_unique<vkc::pui::WinMfcPopupMenu>(nullptr);
    ASSERT_TRUE(control->Create(0x50200213, RECT{10, 10, 150, 32}, view(), 42));
    control->AddString(L"One");
    control->AddString(L"Two");
    control->SetCurSel(0);
    MEASUREITEMSTRUCT measure{};
    control->MeasureItem(&measure);
    // 15 is also the height RowHeightTest expects for a window of no known type: without an owner
    // the control uses the same default.
    EXPECT_EQ(measure.itemHeight, 15u);

    control->SetFocus();
    win32sim::keyDown(VK_DOWN);
    win32sim::keyUp(VK_DOWN);
    settle();
    EXPECT_EQ(control->GetCurSel(), 1) << "no owner refuses nothing";
    EXPECT_EQ(control->rememberedText(), "") << "no owner, no choice to go back to";

    RowCanvas canvas(60, 15);
    DRAWITEMSTRUCT item = canvas.item(control->GetSafeHwnd(), 1, ODA_DRAWENTIRE, 0);
    control->DrawItem(&item);
    EXPECT_FALSE(near(canvas.darkest(), RGB(128, 128, 128), 30)) << "drawn as disabled";
    // This control was not handed to the fixture through add(), so the test destroys its window
    // itself while the object still exists.
    control->DestroyWindow();
}

// ---- shared by both list controls

class EntryRowsTest : public ListControlFixture {};

// Only an entry that exists and says it is disabled gives false. No owner, an index outside the
// list and a null slot all count as enabled, so callers may ask about any index, -1 included.
TEST_F(EntryRowsTest, OnlyADescribedDisabledEntryIsDisabled) {
    auto entries = entryList({{"on", true}, {"off", false}});
    // Slot 2 holds no entry. It is in range, unlike index 3, so it tests the null check apart from
    // the bounds check.
    entries.pushBack(nullptr);
    struct Case {
        const char* name;
        bool withOwner;
        bool withEntries;
        int index;
        bool enabled;
    };
    const Case cases[] = {
        {"enabled entry", true, true, 0, true},   {"disabled entry", true, true, 1, false},
        {"null slot", true, true, 2, true},       {"past the end", true, true, 3, true},
        {"negative index", true, true, -1, true}, {"empty entry list", true, false, 1, true},
        {"no owner", false, true, 1, true},
    };
    // Owners that are never placed (only their entries matter); they own the records.
    vkc::pui::PopupMenu full(vkc::aip::Point(0, 0), 50, entries, "");
    vkc::pui::PopupMenu empty(vkc::aip::Point(0, 0), 50, vkc::pui::EntryVector(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::EntriesWidget* owner = c.withOwner ? (c.withEntries ? &full : &empty) : nullptr;
        EXPECT_EQ(vkc::pui::isEntryEnabled(owner, c.index), c.enabled);
    }
}

class RowHeightTest : public ListControlFixture {};

// A row's height depends on the type of the window the control is placed in: 16 for types 2 and 4,
// 14 for types 1, 3 and -1, and 15 otherwise.
TEST_F(RowHeightTest, RowsAreTallerInDialogsAndShorterInPanels) {
    struct Case {
        const char* name;
        int windowType;
        int height;
    };
    const Case cases[] = {
        {"modal dialog", 2, 16}, {"floating dialog", 4, 16},   {"host panel", 1, 14},
        {"control bar", 3, 14},  {"borderless panel", -1, 14}, {"no known type", 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own window before the widgets are added, because the height is
        // measured for the window they are placed in.
        makeWindow(c.windowType);
        auto* menu =
            add(std::make_unique<vkc::pui::PopupMenu>(vkc::aip::Point(10, 10), 120, entryList({{"A", true}}), ""));
        auto* combo =
            add(std::make_unique<vkc::pui::ComboBox>(vkc::aip::Point(10, 50), 120, entryList({{"A", true}}), ""));
        // CB_GETITEMHEIGHT with index 0 asks for the height of the list's rows; -1 would ask for
        // that of the selection field.
        EXPECT_EQ(SendMessageW(hwndOf(menu), CB_GETITEMHEIGHT, 0, 0), c.height) << "pop-up menu";
        EXPECT_EQ(SendMessageW(hwndOf(combo), CB_GETITEMHEIGHT, 0, 0), c.height) << "combo box";
    }
}

TEST_F(RowHeightTest, AControlWhoseWidgetIsInNoWindowMeasuresTheDefault) {
    vkc::pui::PopupMenu menu(vkc::aip::Point(0, 0), 50, vkc::pui::EntryVector(), "");
    vkc::pui::ComboBox combo(vkc::aip::Point(0, 0), 50, vkc::pui::EntryVector(), "");
    // The controls keep a pointer to their widgets, so they are declared after them and are
    // destroyed first. Neither gets a window: MeasureItem() is called directly.
    vkc::pui::WinMfcPopupMenu menuControl(&menu);
    vkc::pui::WinMfcComboBox comboControl(&combo);
    MEASUREITEMSTRUCT measured{};
    menuControl.MeasureItem(&measured);
    EXPECT_EQ(measured.itemHeight, 15u);
    // Cleared so that the 15 left by the menu cannot pass for the combo box's answer.
    measured.itemHeight = 0;
    comboControl.MeasureItem(&measured);
    EXPECT_EQ(measured.itemHeight, 15u);
}

} // namespace
} // namespace vkctest

namespace vkctest {
namespace {

// The last constructor argument names the first choice by identifier: "e1" gives row 1, "Second".
// The menu is built without addMenu(), whose selectIndex(0) would hide that choice. An identifier
// that no entry has leaves nothing chosen, which CB_GETCURSEL reports as -1.
TEST_F(PopupMenuTest, TheChoiceMadeBeforePlacingShowsOnceTheControlExists) {
    struct Case {
        const char* initial;
        int selected;
        const wchar_t* text;
    } const cases[] = {{"e1", 1, L"Second"}, {"", -1, L""}, {"missing", -1, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        auto* menu = add(std::make_unique<vkc::pui::PopupMenu>(
            vkc::aip::Point(20, 30), 200, entryList({{"First", true}, {"Second", true}}), c.initial));
        const HWND control = hwndOf(menu);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(SendMessageW(control, CB_GETCURSEL, 0, 0), c.selected);
        wchar_t text[32] = {};
        GetWindowTextW(control, text, 32);
        EXPECT_STREQ(text, c.text);
        destroy(menu);
    }
}

} // namespace
} // namespace vkctest
