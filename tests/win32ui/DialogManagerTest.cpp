// The dialog keyboard: the walk over a dialog's tab stops, and Enter, Escape, Tab and their characters as
// IsDialogMessageW and a modal dialog's loop handle them.
#include "MfcFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Children whose WM_GETDLGCODE answer a test chooses; they log the keys and characters that reach them.
std::map<HWND, UINT> claimedCodes;
std::vector<LoggedMessage> reached;

LRESULT CALLBACK claimingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETDLGCODE) {
        auto it = claimedCodes.find(hwnd);
        return it != claimedCodes.end() ? it->second : 0;
    }
    if (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_COMMAND)
        reached.push_back({hwnd, msg, wParam, lParam});
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class DialogManagerTest : public MfcFixture {
protected:
    void SetUp() override {
        MfcFixture::SetUp();
        claimedCodes.clear();
        reached.clear();
        WNDCLASSW cls{};
        cls.lpfnWndProc = claimingProc;
        cls.lpszClassName = L"DlgMgrChild";
        ASSERT_NE(RegisterClassW(&cls), 0);
    }

    void TearDown() override {
        MfcFixture::TearDown();
        UnregisterClassW(L"DlgMgrChild", nullptr);
    }

    HWND child(HWND parent, DWORD style, DWORD exStyle = 0, int id = 0) {
        HWND h = CreateWindowExW(exStyle, L"DlgMgrChild", L"", WS_CHILD | style, 0, 0, 20, 20, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        made.push_back(h);
        return h;
    }

    HWND editIn(HWND parent, const wchar_t* text, int id, DWORD style = 0) {
        HWND h = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 100, 20, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        made.push_back(h);
        return h;
    }

    static std::vector<LoggedMessage> commandsTo(HWND hwnd) {
        std::vector<LoggedMessage> out;
        for (auto& m : only({WM_COMMAND}))
            if (m.hwnd == hwnd)
                out.push_back(m);
        return out;
    }
};

TEST_F(DialogManagerTest, TabStopsAreWalkedInOrderThroughControlParentsAndWrap) {
    // a, (b disabled), c without tab stop, (d hidden), a control parent holding e and f, g; a hidden control
    // parent whose child h is passed over with it.
    HWND dialog = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND a = child(dialog, WS_VISIBLE | WS_TABSTOP);
    child(dialog, WS_VISIBLE | WS_TABSTOP | WS_DISABLED);
    HWND c = child(dialog, WS_VISIBLE);
    child(dialog, WS_TABSTOP);
    HWND group = child(dialog, WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    HWND e = child(group, WS_VISIBLE | WS_TABSTOP);
    HWND inner = child(e, WS_VISIBLE); // a window inside a control, such as a combo box's edit
    HWND f = child(group, WS_VISIBLE | WS_TABSTOP);
    HWND g = child(dialog, WS_VISIBLE | WS_TABSTOP);
    HWND hiddenGroup = child(dialog, WS_TABSTOP, WS_EX_CONTROLPARENT);
    child(hiddenGroup, WS_VISIBLE | WS_TABSTOP);

    struct Case {
        const char* name;
        HWND from;
        BOOL previous;
        HWND expected;
    };
    const Case cases[] = {
        {"from the first", a, FALSE, e},
        {"into and through a control parent", e, FALSE, f},
        {"out of a control parent", f, FALSE, g},
        {"past the last wraps to the first", g, FALSE, a},
        {"back from the first wraps to the last", a, TRUE, g},
        {"back out of a control parent", e, TRUE, a},
        {"from a window without tab stop", c, FALSE, e},
        {"from a window inside a control", inner, FALSE, f},
        {"from nothing: the first", nullptr, FALSE, a},
        {"back from nothing: the last", nullptr, TRUE, g},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(GetNextDlgTabItem(dialog, k.from, k.previous), k.expected);
    }

    // Only one tab stop: it follows itself.
    HWND single = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND only = child(single, WS_VISIBLE | WS_TABSTOP);
    child(single, WS_VISIBLE);
    EXPECT_EQ(GetNextDlgTabItem(single, only, FALSE), only);
    EXPECT_EQ(GetNextDlgTabItem(single, only, TRUE), only);

    // None at all, or no dialog.
    HWND bare = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    child(bare, WS_VISIBLE);
    EXPECT_EQ(GetNextDlgTabItem(bare, nullptr, FALSE), nullptr);
    EXPECT_EQ(GetNextDlgTabItem(nullptr, nullptr, FALSE), nullptr);
}

TEST_F(DialogManagerTest, KeysActOnTheDialogUnlessTheFocusClaimsThem) {
    struct Case {
        const char* name;
        UINT claims;  // the focus window's dialog code
        UINT message; // WM_KEYDOWN or WM_CHAR
        WPARAM key;
        bool shift;
        int command;    // IDOK or IDCANCEL sent to the dialog, 0 for none
        int focusMoves; // +1 to the next tab stop, -1 to the previous, 0 stays
        bool delivered; // the focus window received the message
    };
    const Case cases[] = {
        {"Enter", 0, WM_KEYDOWN, VK_RETURN, false, IDOK, 0, false},
        {"Escape", 0, WM_KEYDOWN, VK_ESCAPE, false, IDCANCEL, 0, false},
        {"Enter claimed", DLGC_WANTALLKEYS, WM_KEYDOWN, VK_RETURN, false, 0, 0, true},
        {"Escape claimed", DLGC_WANTALLKEYS, WM_KEYDOWN, VK_ESCAPE, false, 0, 0, true},
        {"Enter, wanting only characters", DLGC_WANTCHARS, WM_KEYDOWN, VK_RETURN, false, IDOK, 0, false},
        {"Tab", 0, WM_KEYDOWN, VK_TAB, false, 0, +1, false},
        {"Shift+Tab", 0, WM_KEYDOWN, VK_TAB, true, 0, -1, false},
        {"Tab claimed with want-tab", DLGC_WANTTAB, WM_KEYDOWN, VK_TAB, false, 0, 0, true},
        {"Tab claimed with all keys", DLGC_WANTALLKEYS, WM_KEYDOWN, VK_TAB, false, 0, 0, true},
        {"Tab, wanting only characters", DLGC_WANTCHARS, WM_KEYDOWN, VK_TAB, false, 0, +1, false},
        {"another key", 0, WM_KEYDOWN, VK_LEFT, false, 0, 0, true},
        {"a plain character", 0, WM_CHAR, 'x', false, 0, 0, true},
        {"an Enter character unclaimed", 0, WM_CHAR, '\r', false, 0, 0, false},
        {"an Enter character, wanting characters", DLGC_WANTCHARS, WM_CHAR, '\r', false, 0, 0, true},
        {"a Tab character, wanting tabs", DLGC_WANTTAB, WM_CHAR, '\t', false, 0, 0, true},
        {"an Escape character unclaimed", DLGC_WANTTAB, WM_CHAR, 0x1b, false, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HWND dialog = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
        HWND first = child(dialog, WS_VISIBLE | WS_TABSTOP);
        HWND focus = child(dialog, WS_VISIBLE | WS_TABSTOP);
        HWND last = child(dialog, WS_VISIBLE | WS_TABSTOP);
        claimedCodes[focus] = k.claims;
        SetFocus(focus);
        win32sim::setKeyState(VK_SHIFT, k.shift);
        log.clear();
        reached.clear();
        MSG msg{focus, k.message, k.key, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(dialog, &msg));
        win32sim::setKeyState(VK_SHIFT, false);

        const auto commands = commandsTo(dialog);
        if (k.command != 0) {
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(LOWORD(commands[0].wParam), k.command);
        } else {
            EXPECT_TRUE(commands.empty());
        }
        EXPECT_EQ(GetFocus(), k.focusMoves > 0 ? last : k.focusMoves < 0 ? first : focus);
        bool delivered = false;
        for (auto& m : reached)
            delivered = delivered || (m.hwnd == focus && m.message == k.message && m.wParam == k.key);
        EXPECT_EQ(delivered, k.delivered);
    }

    // Messages for windows outside the dialog are not its business.
    HWND dialog = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND outside = window(nullptr, WS_POPUP | WS_VISIBLE, {60, 0, 100, 50});
    MSG msg{outside, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    log.clear();
    EXPECT_FALSE(IsDialogMessageW(dialog, &msg));
    EXPECT_TRUE(only({WM_COMMAND}).empty());
    EXPECT_FALSE(IsDialogMessageW(dialog, nullptr));
}

TEST_F(DialogManagerTest, TabbingIntoAnEditSelectsItsText) {
    HWND dialog = window(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND first = editIn(dialog, L"one", 1);
    HWND second = editIn(dialog, L"second", 2);
    SetFocus(first);
    MSG tab{first, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &tab));
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(SendMessageW(second, EM_GETSEL, 0, 0), MAKELONG(0, 6));
}

class ModalDialog : public CDialog {
public:
    ModalDialog() : CDialog(20, nullptr) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The controls sit inside a control parent, as a view inside a dialog does.
        view.CreateEx(WS_EX_CONTROLPARENT, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, m_hWnd, nullptr);
        for (int i = 0; i < 2; ++i) {
            fields[i] =
                CreateWindowExW(0, L"EDIT", i == 0 ? L"first" : L"second",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5 + 25 * i, 150, 20,
                                view.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(10 + i)), nullptr, nullptr);
        }
        notes = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 5,
                                55, 150, 40, view.m_hWnd, nullptr, nullptr, nullptr);
        ::SetFocus(fields[0]);
        return FALSE;
    }

    CWnd view;
    HWND fields[2] = {};
    HWND notes = nullptr;
};

TEST_F(DialogManagerTest, AModalDialogsLoopRunsTheDialogKeyboard) {
    struct Case {
        const char* name;
        std::vector<int> keys; // pressed in turn; a negative key is Shift with it
        INT_PTR result;
        int focusedField;  // which field had the focus before the dialog ended: 0, 1, 2 the notes
        LRESULT selection; // EM_GETSEL of that field then
        const wchar_t* notesText;
    };
    const Case cases[] = {
        {"Enter in a field is OK", {VK_RETURN}, IDOK, 0, MAKELONG(0, 0), L""},
        {"Escape in a field is cancel", {VK_ESCAPE}, IDCANCEL, 0, MAKELONG(0, 0), L""},
        {"Tab to the second field, then Enter", {VK_TAB, VK_RETURN}, IDOK, 1, MAKELONG(0, 6), L""},
        {"Shift+Tab wraps to the notes, which keep Enter",
         {-VK_TAB, VK_RETURN, VK_ESCAPE},
         IDCANCEL,
         2,
         MAKELONG(2, 2),
         L"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDialog dialog;
        HWND focusedAtEnd = nullptr;
        LRESULT selection = -1;
        std::wstring notes;
        // One key per turn of the loop: keys go to the window that has the focus when they are pressed.
        for (size_t i = 0; i + 1 < c.keys.size(); ++i) {
            win32sim::onModal([key = c.keys[i]](HWND) {
                if (key < 0)
                    win32sim::setModifiers(win32sim::Shift);
                win32sim::pressKey(std::abs(key));
                win32sim::setModifiers(win32sim::NoModifiers);
                return true;
            });
        }
        win32sim::onModal([&](HWND) {
            focusedAtEnd = GetFocus();
            selection = SendMessageW(focusedAtEnd, EM_GETSEL, 0, 0);
            wchar_t buffer[16] = {};
            GetWindowTextW(dialog.notes, buffer, 16);
            notes = buffer;
            win32sim::pressKey(c.keys.back());
            return true;
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        const HWND expected[] = {dialog.fields[0], dialog.fields[1], dialog.notes};
        EXPECT_EQ(focusedAtEnd, expected[c.focusedField]);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(notes, c.notesText);
        win32sim::resetInput();
    }
}

// A modal window raised over a dialog (an alert) takes the activation and, the dialog disabled under it, the focus;
// when it ends, the dialog gives the focus back where it last was in it: a control, or the dialog itself when the
// program put it there. A control gone out of sight meanwhile cannot take it: the dialog keeps it.
TEST_F(DialogManagerTest, ADialogGivesTheFocusBackWhereItWasWhenAModalWindowOverItEnds) {
    enum Target { secondField, dialogItself };
    struct Case {
        const char* name;
        Target focused;
        bool hiddenMeanwhile; // the second field is hidden while the modal window is up
        Target expected;
    } const cases[] = {
        {"a field", secondField, false, secondField},
        {"the dialog itself", dialogItself, false, dialogItself},
        {"a field hidden meanwhile", secondField, true, dialogItself},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDialog dialog;
        HWND self = nullptr;
        HWND during = nullptr;
        HWND after = nullptr;
        HWND active = nullptr;
        win32sim::onModal([&](HWND) {
            self = dialog.m_hWnd;
            ::SetFocus(c.focused == secondField ? dialog.fields[1] : self);
            // As a modal window over it does: the owner disabled, the window shown, then gone before the owner is
            // enabled again.
            EnableWindow(self, FALSE);
            HWND over =
                CreateWindowExW(0, L"DlgMgrChild", L"Alert", WS_POPUP, 0, 0, 50, 50, self, nullptr, nullptr, nullptr);
            ShowWindow(over, SW_SHOW);
            during = GetFocus() == over ? over : nullptr;
            if (c.hiddenMeanwhile)
                ShowWindow(dialog.fields[1], SW_HIDE);
            DestroyWindow(over);
            EnableWindow(self, TRUE);
            after = GetFocus();
            active = GetActiveWindow();
            win32sim::onModal([](HWND) { return win32sim::pressKey(VK_ESCAPE), true; });
            return true;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_NE(during, nullptr) << "the window over the dialog has the focus";
        EXPECT_EQ(after, c.expected == secondField ? dialog.fields[1] : self);
        EXPECT_EQ(active, self);
        win32sim::resetInput();
    }
}

} // namespace
