// The COMBOBOX class: rows and the selection set by program (never notified), owner drawing and measuring, the
// drop-down list and the fixed order of the notifications the user's choices send.
#include "ComboFixture.h"
#include "afxwin.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// These tests create a combo in the fixture's logging parent, send it one message or input step
// and compare three things: the message's answer, the state read back, and the notifications or
// draws the parent recorded. The records are shared by the whole fixture, so a test clears them
// right before the step it measures. Messages are pumped before a check that nothing was recorded,
// so that a late one would still be seen.
class ComboBoxTest : public ComboFixture {};

TEST_F(ComboBoxTest, RowMessagesAnswerAndSelectWithoutNotifying) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        const wchar_t* text;
        // What the number means depends on the message: the chosen or found row, the index of an
        // inserted row, or the count left after a deletion. Deleting one of four rows therefore
        // answers 3, whichever row it was.
        LRESULT answer;
        int selectedAfter;
        const wchar_t* windowTextAfter;
    };
    // As a parameter, -1 means no row for CB_SETCURSEL, a search from the first row for the find
    // messages, and the end of the list for CB_INSERTSTRING.
    const WPARAM fromStart = static_cast<WPARAM>(-1);
    const Case cases[] = {
        {"select a row", CB_SETCURSEL, 2, nullptr, 2, 2, L"Cherry"},
        {"select past the end clears", CB_SETCURSEL, 9, nullptr, CB_ERR, -1, L""},
        {"select -1 clears", CB_SETCURSEL, fromStart, nullptr, CB_ERR, -1, L""},
        {"prefix from the start, case ignored", CB_SELECTSTRING, fromStart, L"APP", 0, 0, L"Apple"},
        {"prefix after a row wraps", CB_SELECTSTRING, 3, L"app", 0, 0, L"Apple"},
        {"prefix after the first match", CB_SELECTSTRING, 0, L"app", 3, 3, L"apple pie"},
        {"prefix without a match keeps the selection", CB_SELECTSTRING, fromStart, L"kiwi", CB_ERR, 1, L"banana"},
        {"exact, case ignored, first match", CB_FINDSTRINGEXACT, fromStart, L"APPLE", 0, 1, L"banana"},
        {"exact is not a prefix", CB_FINDSTRINGEXACT, fromStart, L"Cher", CB_ERR, 1, L"banana"},
        {"exact after the match wraps to it", CB_FINDSTRINGEXACT, 0, L"apple", 0, 1, L"banana"},
        {"delete before the selection shifts it", CB_DELETESTRING, 0, nullptr, 3, 0, L"banana"},
        {"delete the selected row clears it", CB_DELETESTRING, 1, nullptr, 3, -1, L""},
        {"delete outside", CB_DELETESTRING, 4, nullptr, CB_ERR, 1, L"banana"},
        {"insert before the selection shifts it", CB_INSERTSTRING, 0, L"Date", 0, 2, L"banana"},
        {"insert at -1 appends", CB_INSERTSTRING, fromStart, L"Date", 4, 1, L"banana"},
        {"insert past the end", CB_INSERTSTRING, 7, L"Date", CB_ERR, 1, L"banana"},
        {"reset clears rows and selection", CB_RESETCONTENT, 0, nullptr, CB_OKAY, -1, L""},
    };
    // Each case gets its own combo, because insertions and deletions would change the rows for the
    // next one. All start with row 1, banana, selected. Deleting row 0 moves that selection to 0
    // and inserting at 0 moves it to 2, while the window text stays banana.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"Apple", L"banana", L"Cherry", L"apple pie"});
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        notes.clear();
        // CB_ERR is -1, so clearing the selection with -1 answers CB_ERR although it did what was
        // asked. The state checks below tell this apart from a refusal, which leaves row 1
        // selected.
        EXPECT_EQ(SendMessageW(combo, c.message, c.wParam, reinterpret_cast<LPARAM>(c.text)), c.answer);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.selectedAfter);
        EXPECT_EQ(windowText(combo), c.windowTextAfter);
        win32sim::pumpMessages();
        EXPECT_TRUE(notes.empty());
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, RowTextsAndCountsReadBack) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"Apple", L"Grüße €"});
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(rowText(combo, 1), L"Grüße €");
    // The length counts UTF-16 units without the terminator: seven here, where the same text in
    // UTF-8 would take eleven bytes.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 1, 0), 7);
    // With two rows, index 2 is the first one past the end.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 2, 0), CB_ERR);
    // The buffer is null, so the bad index has to be refused before anything is written.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(-1), 0), CB_ERR);
    // Adding rows selects none of them.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(windowText(combo), L""); // not the name it was created with
}

// A drop-down list has no free text: WM_SETTEXT looks for a row that equals the text apart from
// case and selects it. CHERRY selects row 2, and the window then shows the row's own spelling,
// Cherry. Without such a row the message answers CB_ERR and the selection stays.
TEST_F(ComboBoxTest, SettingADropDownListsTextSelectsTheRowOfExactlyThatText) {
    struct Case {
        const wchar_t* text;
        LRESULT answer;
        int selected;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"CHERRY", TRUE, 2, L"Cherry"},
        {L"apple pie", TRUE, 3, L"apple pie"},
        {L"Cher", CB_ERR, 1, L"banana"}, // a prefix is not the text
        {L"", CB_ERR, 1, L"banana"},
    };
    HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"Apple", L"banana", L"Cherry", L"apple pie"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // The combo is shared by the cases, so each starts again from row 1. Without this, a
        // refused text would leave the row of the case before it.
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        EXPECT_EQ(SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text)), c.answer);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.selected);
        EXPECT_EQ(windowText(combo), c.shown);
    }
    win32sim::pumpMessages();
    EXPECT_TRUE(notes.empty());
}

TEST_F(ComboBoxTest, OwnerDrawnWithoutStringsKeepsTheParameterAsItemData) {
    // Not pointers: reading them as text would crash.
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    // Without CBS_HASSTRINGS the combo stores lParam itself as the row's data and answers the new
    // row's index.
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, 0x10), 0);
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, 0x20), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 0x20);
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 1, 0), 0);
    EXPECT_EQ(rowText(combo, 1), L"");
    // With no strings to compare, the exact search matches the stored value, so 0x20 finds row 1.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x20), 1);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(windowText(combo), L"");

    InvalidateRect(combo, nullptr, FALSE);
    win32sim::pumpMessages();
    // The last draw is read, so earlier paints do not matter, but there must be one before back()
    // may be called.
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().itemData, 0x20u);
    EXPECT_EQ(draws.back().itemID, 1u);
}

TEST_F(ComboBoxTest, OwnerDrawnCombosAreMeasuredByTheParentAtCreation) {
    // The heights must be set before the combo is made, since WM_MEASUREITEM arrives while
    // CreateWindowExW is still running.
    fieldHeight = 21;
    rowHeight = 13;
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {L"A"});
    // Two questions come in a fixed order: first the selection field, whose itemID is -1, then the
    // rows, asked once with itemID 0.
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(static_cast<int>(measures[0].itemID), -1);
    EXPECT_EQ(measures[1].itemID, 0u);
    for (const MEASUREITEMSTRUCT& m : measures) {
        EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(m.CtlID, static_cast<UINT>(comboId));
        // The fixture copies the structure before it writes its answer, so this is the height the
        // combo proposed and not 21 or 13.
        EXPECT_GT(m.itemHeight, 0u); // a proposal the parent may keep
    }
    // Here too -1 stands for the selection field; row 0 gives the height of the list's rows.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 21);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 13);

    measures.clear();
    makeCombo(CBS_DROPDOWNLIST, {L"A"});
    EXPECT_TRUE(measures.empty()); // only owner-drawn combos ask
}

TEST_F(ComboBoxTest, TheSelectionFieldIsDrawnWithItsState) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {L"A", L"B"});
    // A second child window, there to take the focus away from the combo.
    HWND other = window(parent, WS_CHILD | WS_VISIBLE, RECT{300, 30, 340, 50});
    struct Case {
        const char* name;
        std::function<void()> arrange;
        UINT itemID;
        UINT state;
    };
    // The cases share one combo and build on each other, so their order matters: row 1 stays
    // selected after the second case, and the last one first has to undo the focus of the third.
    const Case cases[] = {
        {"no selection, no focus", [] {}, static_cast<UINT>(-1), ODS_COMBOBOXEDIT},
        {"selected row", [&] { SendMessageW(combo, CB_SETCURSEL, 1, 0); }, 1, ODS_COMBOBOXEDIT},
        {"focused", [&] { SetFocus(combo); }, 1, ODS_COMBOBOXEDIT | ODS_SELECTED},
        {"disabled",
         [&] {
             // The focus moves away before the combo is disabled; otherwise ODS_SELECTED could
             // still be part of the state.
             SetFocus(other);
             EnableWindow(combo, FALSE);
         },
         1, ODS_COMBOBOXEDIT | ODS_DISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Clearing after the arrangement drops draws it caused at once. Areas it only marked as
        // invalid join the one invalidated below, so a single paint follows and exactly one draw
        // is expected.
        draws.clear();
        InvalidateRect(combo, nullptr, FALSE);
        win32sim::pumpMessages();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(draws[0].hwndItem, combo);
        EXPECT_EQ(draws[0].itemID, c.itemID);
        EXPECT_EQ(draws[0].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(draws[0].itemState, c.state);
    }
}

// ---- The list

class ComboListTest : public ComboFixture {
protected:
    // Every test begins with the list closed and row 1, banana, selected. The base class runs
    // first because it creates the parent that makeCombo needs.
    void SetUp() override {
        ComboFixture::SetUp();
        combo = makeCombo(CBS_DROPDOWNLIST | CBS_HASSTRINGS, {L"Apple", L"banana", L"Cherry", L"apple pie"});
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        // The list window exists from the combo's creation on and is only shown and hidden later,
        // so its handle can be kept for the whole test.
        list = listOf(combo);
        ASSERT_NE(list, nullptr);
        // This member hides the fixture's static of the same name, which holds an answer to
        // WM_MEASUREITEM. Here it is the height the combo really uses, and the click points are
        // derived from it.
        rowHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    }

    // Opens the list with a full click and then forgets the notifications for focus and opening,
    // so a test sees only what follows. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    void open() {
        pressAt(combo, POINT{10, 5});
        releaseAt(combo, POINT{10, 5});
        ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        notes.clear();
    }

    // The middle of a row in the list's client coordinates, for a list that is not scrolled. With
    // rows 16 high, row 2 gives y = 2 * 16 + 8 = 40.
    POINT rowPoint(int row) const { return POINT{10, row * rowHeight + rowHeight / 2}; }

    HWND combo = nullptr;
    HWND list = nullptr;
    int rowHeight = 0;
};

TEST_F(ComboListTest, APressOnTheComboOpensAPopUpListItOwns) {
    EXPECT_FALSE(IsWindowVisible(list));
    // Only the press is sent, so the checks show that the list opens on button down and does not
    // wait for the release.
    pressAt(combo, POINT{10, 5});
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(list));
    const auto style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    // Both bits are masked to show that the list is a popup and not a child, which would be
    // clipped to its parent's client area.
    EXPECT_EQ(style & (WS_POPUP | WS_CHILD), static_cast<DWORD>(WS_POPUP));
    // The open list does not take the focus, so keys keep going to the combo. The press gives the
    // combo the focus before it opens the list, hence CBN_SETFOCUS first.
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(codes(), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
    // Right below the combo, as wide.
    RECT c{}, l{};
    GetWindowRect(combo, &c);
    GetWindowRect(list, &l);
    // A window rectangle's bottom lies one past its last pixel, so equal values mean that the
    // windows touch without a gap.
    EXPECT_EQ(l.top, c.bottom);
    EXPECT_EQ(l.left, c.left);
    EXPECT_EQ(l.right, c.right);
    // The release that ends the opening press keeps it open.
    releaseAt(combo, POINT{10, 5});
    EXPECT_TRUE(IsWindowVisible(list));
    // Destroying the combo takes the list along.
    DestroyWindow(combo);
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(ComboListTest, ChoosingARowNotifiesInTheFixedOrder) {
    open();
    pressAt(list, rowPoint(2));
    releaseAt(list, rowPoint(2));
    // Each entry holds what the parent could read while it handled that notification. The
    // selection changes between CBN_SELENDOK and CBN_CLOSEUP, so a handler for CBN_CLOSEUP already
    // reads Cherry, before CBN_SELCHANGE reports it.
    const std::vector<Note> expected = {
        {CBN_SELENDOK, L"banana", 1}, // the old choice still shows
        {CBN_CLOSEUP, L"Cherry", 2},
        {CBN_SELCHANGE, L"Cherry", 2},
    };
    EXPECT_EQ(notes, expected);
    EXPECT_FALSE(IsWindowVisible(list));
    // No window may hold the mouse capture once the list is closed, or later clicks would go to
    // the wrong window.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboListTest, DismissingKeepsTheSelection) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"press outside",
         [&] {
             // The combo and its list reach from x 20 to 220 in the parent, so x 350 lies outside
             // both.
             pressAt(parent, POINT{350, 250});
         }},
        {"press on the combo again",
         [&] {
             pressAt(combo, POINT{10, 5});
         }},
        {"Escape", [] { key(VK_ESCAPE); }},
        {"F4", [] { key(VK_F4); }},
        {"focus leaves", [&] { SetFocus(parent); }},
    };
    // One combo serves all the cases. That works because dismissing never changes the selection,
    // so each case starts again from banana.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.act();
        // Ends the press of the first two cases, so that the next open() starts with the button
        // up.
        win32sim::mouseUp();
        win32sim::pumpMessages();
        // There may be more than two: when the focus leaves, CBN_KILLFOCUS follows. Only the first
        // two and their order are fixed here.
        ASSERT_GE(notes.size(), 2u);
        EXPECT_EQ(notes[0], (Note{CBN_SELENDCANCEL, L"banana", 1}));
        EXPECT_EQ(notes[1], (Note{CBN_CLOSEUP, L"banana", 1}));
        EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_EQ(GetCapture(), nullptr);
        // Gives the focus back after the cases that took it away, and the clear below drops the
        // CBN_SETFOCUS this may send.
        SetFocus(combo);
        notes.clear();
    }
}

TEST_F(ComboListTest, KeysOnTheOpenListMoveTheHighlightAndEnterChooses) {
    SetFocus(combo);
    key(VK_F4);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The highlight starts on the combo's selected row.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    notes.clear();
    key(VK_DOWN);
    key(VK_DOWN);
    // Two steps down from row 1. They move only the list's highlight, so the parent hears nothing
    // until Enter makes the choice.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_TRUE(notes.empty());
    // A dialog asks the focused control which keys it wants. While the list is open the combo
    // claims all of them, or Enter would press the default button; once closed it lets Enter go
    // again.
    EXPECT_EQ(SendMessageW(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS); // Enter is the list's
    key(VK_RETURN);
    EXPECT_EQ(codes(), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(windowText(combo), L"apple pie");
    EXPECT_EQ(SendMessageW(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);

    // Alt+Down opens as well.
    win32sim::setModifiers(win32sim::Alt);
    key(VK_DOWN);
    win32sim::setModifiers(win32sim::NoModifiers);
    win32sim::pumpMessages();
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// On a closed list a key makes its choice at once: CBN_SELENDOK with the old row, then
// CBN_SELCHANGE with the new one, and no CBN_CLOSEUP as nothing was open. A key that cannot move,
// such as Up on row 0, sends nothing.
TEST_F(ComboListTest, KeysOnTheClosedListChangeTheSelectionWithoutClosing) {
    struct Case {
        const char* name;
        int start;
        int vk;
        int selected;
        bool notified;
    };
    const Case cases[] = {
        {"down", 1, VK_DOWN, 2, true},
        {"up", 1, VK_UP, 0, true},
        {"home", 2, VK_HOME, 0, true},
        {"end", 0, VK_END, 3, true},
        {"up at the top", 0, VK_UP, 0, false},
        {"down at the end", 3, VK_DOWN, 3, false},
        {"down from none", -1, VK_DOWN, 0, true},
    };
    SetFocus(combo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.start), 0);
        // Read before the key, because CBN_SELENDOK is still sent with the old text.
        const std::wstring before = windowText(combo);
        notes.clear();
        key(c.vk);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.selected);
        if (c.notified) {
            ASSERT_EQ(notes.size(), 2u);
            EXPECT_EQ(notes[0], (Note{CBN_SELENDOK, before, c.start}));
            EXPECT_EQ(notes[1], (Note{CBN_SELCHANGE, rowText(combo, c.selected), c.selected}));
        } else {
            EXPECT_TRUE(notes.empty());
        }
        EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    }
}

// The combo asks itself WM_CHARTOITEM first; a subclass answering it decides.
LRESULT charToItemAnswer = -1;
// The window procedure the combo had before it was subclassed; answeringCombo passes every message
// on to it.
WNDPROC comboBase = nullptr;
std::vector<WPARAM> charToItemAsked;

// Records each WM_CHARTOITEM and answers it with the value the test set, or with the combo's own
// answer when that value is 99. Other messages pass through unchanged.
LRESULT CALLBACK answeringCombo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHARTOITEM) {
        charToItemAsked.push_back(wParam);
        // The combo's own handler runs even when its answer is dropped. The -2 case, which must
        // stay on row 1, therefore also needs that handler to select nothing by itself.
        const LRESULT base = CallWindowProcW(comboBase, hwnd, msg, wParam, lParam);
        return charToItemAnswer == 99 ? base : charToItemAnswer;
    }
    return CallWindowProcW(comboBase, hwnd, msg, wParam, lParam);
}

TEST_F(ComboListTest, TypeAheadAsksWmCharToItemFirst) {
    struct Case {
        const char* name;
        LRESULT answer; // 99: the combo's own answer
        const char* typed;
        int selected;
    };
    // Every case starts at row 1. With -1 the search begins at row 2: "a" passes Cherry and finds
    // apple pie in row 3, while "b" goes through 2, 3 and 0 and comes back to banana. An answer of
    // 2 selects that row although nothing begins with "x".
    const Case cases[] = {
        {"a row", 2, "x", 2},
        {"-2 does nothing", -2, "a", 1},
        {"-1 searches the prefix after the current row", -1, "a", 3},
        {"-1 wraps", -1, "b", 1},
        {"own answer", 99, "c", 2},
        {"own answer without a match", 99, "z", 1},
    };
    // SetWindowLongPtrW returns the procedure it replaces, which is what the subclass forwards to.
    // It is installed once, before the loop; a second time would make it forward to itself.
    comboBase =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&answeringCombo)));
    SetFocus(combo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        charToItemAnswer = c.answer;
        charToItemAsked.clear();
        notes.clear();
        win32sim::typeText(c.typed);
        win32sim::pumpMessages();
        ASSERT_EQ(charToItemAsked.size(), 1u);
        // The low word carries the typed character and the high word the row selected at that
        // moment.
        EXPECT_EQ(LOWORD(charToItemAsked[0]), static_cast<WORD>(c.typed[0]));
        EXPECT_EQ(HIWORD(charToItemAsked[0]), 1); // the current row
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.selected);
        // Ending on row 1 is no change, even when the search found that row again, so nothing is
        // sent.
        EXPECT_EQ(codes(), (c.selected == 1 ? std::vector<int>{} : std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE}));
    }
}

// LB_ITEMFROMPOINT answers two things at once: the row in the low word, and in the high word 1 if
// the point is outside the client area. A point to the right still gets the row at its height,
// here row 0.
TEST_F(ComboListTest, TheListAnswersItemFromPoint) {
    open();
    RECT client{};
    GetClientRect(list, &client);
    struct Case {
        const char* name;
        POINT p;
        WORD row;
        WORD outside;
    };
    const Case cases[] = {
        {"first row", rowPoint(0), 0, 0},
        {"third row", rowPoint(2), 2, 0},
        {"last pixel of the last row", POINT{5, 4 * rowHeight - 1}, 3, 0},
        {"right of the rows", POINT{client.right + 3, rowHeight / 2}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LRESULT answer = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(c.p.x, c.p.y));
        EXPECT_EQ(LOWORD(answer), c.row);
        EXPECT_EQ(HIWORD(answer), c.outside);
    }
}

TEST_F(ComboListTest, AParentDestroyingTheComboInANotificationEndsTheChoice) {
    open();
    // The parent destroys the combo while the combo is still sending CBN_SELENDOK. When the call
    // returns, both windows are gone, so the choice must stop there, without touching them and
    // without CBN_SELCHANGE.
    onNote = [&](int code) {
        if (code == CBN_SELENDOK)
            DestroyWindow(combo);
    };
    pressAt(list, rowPoint(2));
    releaseAt(list, rowPoint(2));
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_FALSE(IsWindow(list));
    // Destroyed with the focus, the combo first loses it, which closes the list it was choosing from.
    EXPECT_EQ(codes(), (std::vector<int>{CBN_SELENDOK, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// This uses the plain fixture because ComboListTest fills its combo with rows.
TEST_F(ComboBoxTest, AnEmptyComboOpensAndClosesWithoutChoosing) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST);
    HWND list = listOf(combo);
    SetFocus(combo);
    notes.clear();
    // On the closed list neither Down nor a typed letter has a row to go to, so the selection
    // stays at none and nothing is sent.
    key(VK_DOWN);
    win32sim::typeText("a");
    win32sim::pumpMessages();
    EXPECT_TRUE(notes.empty());
    pressAt(combo, POINT{10, 5});
    releaseAt(combo, POINT{10, 5});
    EXPECT_TRUE(IsWindowVisible(list));
    // Without rows even a point inside the list counts as outside.
    EXPECT_EQ(HIWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5))), 1);
    releaseAt(list, POINT{5, 5}); // no row to choose: the list stays open
    EXPECT_TRUE(IsWindowVisible(list));
    key(VK_RETURN);
    // Enter with no row highlighted closes the list as a cancel. CBN_SETFOCUS is missing because
    // the combo already had the focus when it was pressed.
    EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), -1);
}

// ---- Owner-drawn rows and the list's colours

class ComboOwnerDrawTest : public ComboFixture {};

TEST_F(ComboOwnerDrawTest, TheListAsksTheComboForItsColoursAndTheParentDrawsTheRows) {
    std::vector<std::pair<UINT, LPARAM>> order; // colour questions and row draws as the parent sees them
    // The fixture's handler is kept and called first, so draws and measures are still recorded
    // while this test adds its own log of the order.
    const auto recorder = onMessage;
    onMessage = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        recorder(hwnd, msg, wParam, lParam);
        if (msg == WM_CTLCOLORLISTBOX)
            order.push_back({msg, lParam});
        if (msg == WM_DRAWITEM)
            order.push_back({msg, static_cast<LPARAM>(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID)});
    };
    rowHeight = 18;
    HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {L"A", L"B", L"C"});
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    HWND list = listOf(combo);
    // Paints left over from creation and selection are finished and forgotten first, so both logs
    // hold only what opening the list causes.
    win32sim::pumpMessages();
    order.clear();
    draws.clear();
    pressAt(combo, POINT{10, 5});
    releaseAt(combo, POINT{10, 5});

    ASSERT_GE(order.size(), 2u);
    const auto firstRowDraw =
        std::find_if(order.begin(), order.end(), [](auto& o) { return o.first == WM_DRAWITEM && o.second >= 0; });
    // The question carries the list's handle, yet the parent sees it: the combo passes its list's
    // question on. It has to come before the first row is drawn, as the answer sets the colours
    // for the rows.
    const auto colour = std::find(order.begin(), order.end(),
                                  std::pair<UINT, LPARAM>{WM_CTLCOLORLISTBOX, reinterpret_cast<LPARAM>(list)});
    ASSERT_NE(colour, order.end());
    ASSERT_NE(firstRowDraw, order.end());
    EXPECT_LT(colour - order.begin(), firstRowDraw - order.begin());

    // Each row entire, the current one highlighted and then given the focus rectangle.
    std::vector<std::tuple<UINT, UINT, bool>> painted;
    // The selection field is drawn through the same message, so its draws are left out by their
    // ODS_COMBOBOXEDIT flag. The rest name the combo as the item's window, not the list, and row 2
    // spans 36 to 54.
    for (const DRAWITEMSTRUCT& d : draws) {
        if ((d.itemState & ODS_COMBOBOXEDIT) != 0)
            continue;
        painted.emplace_back(d.itemID, d.itemAction, (d.itemState & ODS_SELECTED) != 0);
        EXPECT_EQ(d.hwndItem, combo);
        EXPECT_EQ(d.rcItem.top, static_cast<LONG>(d.itemID * 18));
        EXPECT_EQ(d.rcItem.bottom, static_cast<LONG>(d.itemID * 18 + 18));
    }
    const std::vector<std::tuple<UINT, UINT, bool>> full = {
        {0, ODA_DRAWENTIRE, false}, {1, ODA_DRAWENTIRE, true}, {1, ODA_FOCUS, true}, {2, ODA_DRAWENTIRE, false}};
    EXPECT_EQ(painted, full);

    // Hovering another row redraws the two rows with ODA_SELECT (and moves the focus rectangle).
    draws.clear();
    // The height is 2 * 18 + 4 = 40, inside row 2.
    win32sim::mouseMove(screen(list, POINT{5, 2 * 18 + 4}));
    win32sim::pumpMessages();
    std::vector<std::tuple<UINT, UINT, bool>> seen;
    for (const DRAWITEMSTRUCT& d : draws)
        seen.emplace_back(d.itemID, d.itemAction, (d.itemState & ODS_SELECTED) != 0);
    // The order matters because DrawFocusRect inverts pixels and a second call removes the
    // rectangle. Row 1 gives up its rectangle before it is redrawn, and row 2 gets one only after
    // its highlight is painted.
    const std::vector<std::tuple<UINT, UINT, bool>> expected = {
        {1, ODA_FOCUS, false}, {1, ODA_SELECT, false}, {2, ODA_SELECT, true}, {2, ODA_FOCUS, true}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboOwnerDrawTest, FocusNotificationsFollowTheFocus) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"A"});
    HWND other = window(parent, WS_CHILD | WS_VISIBLE, RECT{300, 30, 340, 50});
    SetFocus(combo);
    // Focusing a combo that already has the focus is no change and sends no second CBN_SETFOCUS.
    SetFocus(combo);
    SetFocus(other);
    EXPECT_EQ(codes(), (std::vector<int>{CBN_SETFOCUS, CBN_KILLFOCUS}));
}

} // namespace

// ---- The drop-down's edit

class ComboEditTest : public ComboFixture {
protected:
    // A CBS_DROPDOWN combo has an edit child in place of a fixed selection field. The edit is
    // found by its control id, and no row is selected at first.
    void SetUp() override {
        ComboFixture::SetUp();
        combo = makeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS, {L"Apple", L"banana", L"Cherry"});
        edit = GetDlgItem(combo, VKC_COMBO_EDIT_ID);
        ASSERT_NE(edit, nullptr);
        other = window(parent, WS_CHILD | WS_VISIBLE, RECT{300, 30, 340, 50});
    }

    HWND combo = nullptr;
    HWND edit = nullptr;
    HWND other = nullptr;
};

TEST_F(ComboEditTest, TheEditIsAChildInTheSelectionFieldAndHoldsTheWindowText) {
    wchar_t name[16] = {};
    GetClassNameW(edit, name, 16);
    EXPECT_EQ(std::wstring(name), L"EDIT");
    RECT e{}, c{};
    GetWindowRect(edit, &e);
    GetWindowRect(combo, &c);
    EXPECT_GE(e.left, c.left);
    EXPECT_LE(e.bottom, c.bottom);
    EXPECT_LT(e.right, c.right); // the drop button stays the combo's

    // Text set on the combo, or by selecting a row, lands in the edit, and the combo's window text
    // is read back from there. Selecting no row empties it.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(windowText(edit), L"Cherry");
    SetWindowTextW(combo, L"typed by program");
    EXPECT_EQ(windowText(edit), L"typed by program");
    EXPECT_EQ(windowText(combo), L"typed by program");
    EXPECT_EQ(GetWindowTextLengthW(combo), 16);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(windowText(edit), L"");
    win32sim::pumpMessages();
    EXPECT_TRUE(notes.empty()); // setting the text by program is no edit change
}

TEST_F(ComboEditTest, OnlyTheUsersEditsNotifyEditChange) {
    SetFocus(combo);
    // The combo hands the focus on to its edit, and the parent still hears a single CBN_SETFOCUS.
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(codes(), std::vector<int>{CBN_SETFOCUS});
    notes.clear();
    win32sim::typeText("ab");
    win32sim::pumpMessages();
    key(VK_BACK);
    EXPECT_EQ(windowText(combo), L"a");
    // One for each change: two typed letters and one Backspace.
    EXPECT_EQ(codes(), (std::vector<int>{CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
    notes.clear();
    SetWindowTextW(edit, L"program");
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(notes.empty());
    SetFocus(other);
    // The edit loses the focus, but the parent hears it as the combo's own notification.
    EXPECT_EQ(codes(), std::vector<int>{CBN_KILLFOCUS});
}

TEST_F(ComboEditTest, FocusEnteringTheComboSelectsTheWholeEditText) {
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    // Both start at 9, a position banana does not have, so values that were never written would
    // fail the checks below. The full selection of its six letters is 0 to 6.
    DWORD start = 9, end = 9;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    // Moving between the combo and its edit is no focus change of the combo.
    SetFocus(combo);
    EXPECT_EQ(codes(), std::vector<int>{CBN_SETFOCUS});
}

TEST_F(ComboEditTest, ListKeysReachTheComboFromTheEdit) {
    SetFocus(combo);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    notes.clear();
    // The focus is in the edit, so the key arrives there first and the edit has to leave it to the
    // combo. The step is then reported as on a drop-down list: the old row, then the new one.
    key(VK_DOWN);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(windowText(edit), L"banana");
    const std::vector<Note> stepped = {{CBN_SELENDOK, L"Apple", 0}, {CBN_SELCHANGE, L"banana", 1}};
    EXPECT_EQ(notes, stepped);

    notes.clear();
    key(VK_F4);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The edit is asked because it holds the focus, so it has to claim Enter on behalf of the open
    // list.
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    key(VK_DOWN);
    key(VK_RETURN);
    EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(windowText(edit), L"Cherry"); // the Enter that chose typed nothing
    // Home and End stay the edit's caret keys.
    notes.clear();
    key(VK_HOME);
    // On a drop-down list Home would have gone to row 0; here the selection stays at 2.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(notes.empty());
}

TEST_F(ComboEditTest, APressOnTheButtonTogglesTheList) {
    RECT client{};
    GetClientRect(combo, &client);
    // Five pixels in from the right edge at half height, which is on the drop button and not on
    // the edit.
    const POINT button{client.right - 5, client.bottom / 2};
    pressAt(combo, button);
    releaseAt(combo, button);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), edit);
    // The press on the button of an open list must close it and leave it closed, not dismiss it
    // and open it again at once.
    pressAt(combo, button);
    releaseAt(combo, button);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// The MFC layer subclasses the edit of a drop-down after creating the combo; the combo keeps its part.
class WrappedField : public CEdit {};

TEST_F(ComboEditTest, ASubclassedEditStillReportsTheUsersEdits) {
    WrappedField field;
    // SubclassWindow puts MFC's window procedure in front of the one the edit has. CBN_EDITCHANGE
    // must still reach the parent through the procedures behind it.
    ASSERT_TRUE(field.SubclassWindow(edit));
    SetFocus(combo);
    notes.clear();
    win32sim::typeText("x");
    win32sim::pumpMessages();
    EXPECT_EQ(codes(), std::vector<int>{CBN_EDITCHANGE});
    // The edit outlives this local object, so its old procedure is put back before the object is
    // destroyed.
    field.UnsubclassWindow();
}

// ---- Painting without owner drawing

class ComboPaintTest : public ComboFixture {};

TEST_F(ComboPaintTest, TheFieldAndTheHoveredRowShowTheHighlight) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"Apple", L"banana", L"Cherry"});
    HWND list = listOf(combo);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Renders the window and counts the pixels in the rectangle that have exactly the system
    // highlight colour.
    const auto highlighted = [&](HWND hwnd, RECT r) {
        return win32sim::render(hwnd).inkCount(r, [&](COLORREF c) { return c == highlight; });
    };
    const RECT field{2, 2, 40, 20};
    // A selected row alone does not colour the field; it takes the focus as well.
    EXPECT_EQ(highlighted(combo, field), 0u);
    SetFocus(combo);
    // The rectangle has 38 * 18 = 684 pixels. Asking for just over 200 leaves room for the text
    // drawn on top.
    EXPECT_GT(highlighted(combo, field), 200u);

    key(VK_F4);
    const int h = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // The list's picture includes its 1-px border.
    const auto rowBand = [&](int row) { return RECT{3, 1 + row * h + 2, 40, 1 + row * h + h - 2}; };
    EXPECT_GT(highlighted(list, rowBand(0)), 100u);
    EXPECT_EQ(highlighted(list, rowBand(2)), 0u);
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(highlighted(list, rowBand(0)), 0u);
    EXPECT_GT(highlighted(list, rowBand(2)), 100u);
    // Text is drawn in the rows.
    const auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    // Row 1 is not highlighted at this point, so its dark pixels come from the text.
    EXPECT_GT(win32sim::render(list).inkCount(rowBand(1), dark), 5u);
}
