// The EDIT class: typing and keys over the selection, the program's messages, notifications to the parent, the
// dialog code, painting in the parent's colours and WM_PRINT.
#include "InputFixture.h"
#include "win32sim_input.h"
#include "win32sim_window.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The id of the edits made by the fixture's edit(). As edits in one test share it, a
// notification's sender is told by its window handle.
constexpr int editId = 7;

// One WM_COMMAND as the parent received it. The defaulted comparison lets tests compare whole
// vectors, so the number, order and senders of notifications are checked together.
struct Notice {
    int id;
    WORD code;
    HWND from;
    bool operator==(const Notice&) const = default;
};

// Used by the test framework to print a mismatch, as in "{id 7 code 0x300}" for EN_CHANGE.
// std::dec puts the stream back, or the next id would come out in hex. The sender is not printed,
// so notices that differ in it alone look the same.
std::ostream& operator<<(std::ostream& os, const Notice& n) {
    return os << "{id " << n.id << " code 0x" << std::hex << n.code << std::dec << "}";
}

// The parent: records the edit's notifications and the colour requests, and answers those with its own brush and
// text colour when it has them.
struct ParentState {
    std::vector<Notice> notices;
    std::vector<UINT> colourRequests;
    // Answer to WM_CTLCOLOREDIT, and staticBrush that to WM_CTLCOLORSTATIC. Null means that the
    // parent has no colours to give. A test that sets one leaves it to TearDown to delete.
    HBRUSH editBrush = nullptr;
    HBRUSH staticBrush = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
};
// Global because a window procedure is a plain function and gets no pointer to the fixture. SetUp
// replaces it, so nothing recorded in one test is seen by the next.
ParentState parentState;

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        parentState.notices.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        parentState.colourRequests.push_back(msg);
        // The message alone picks the brush, so a test learns from the background which of the two
        // requests the edit sent.
        HBRUSH brush = msg == WM_CTLCOLOREDIT ? parentState.editBrush : parentState.staticBrush;
        // The text colour goes into the DC that came with the request, and the edit then draws
        // with it. Without a brush the DC stays as it was, so that the edit's own defaults can
        // show.
        if (brush != nullptr)
            SetTextColor(reinterpret_cast<HDC>(wParam), parentState.textColour);
        return reinterpret_cast<LRESULT>(brush);
    }
    default:
        // Creation depends on this too: WM_NCCREATE must be answered with TRUE, which the default
        // procedure does, or CreateWindowExW fails.
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

std::wstring textOf(HWND hwnd) {
    // One more than the length, as GetWindowTextW counts the terminating null in the buffer size
    // but not in its result. For "ab" the buffer holds 3, the call returns 2 and the resize drops
    // the null. An empty text goes from 1 to 0.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::pair<int, int> selectionOf(HWND edit) {
    // No test expects 99, so an edit that leaves these variables unwritten fails the comparison
    // rather than passing as an empty selection at 0.
    DWORD from = 99;
    DWORD to = 99;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<int>(from), static_cast<int>(to)};
}

bool near(COLORREF a, COLORREF b, int tolerance = 8) {
    // Compared per channel, because smoothed glyph edges blend ink and background. With a
    // tolerance of 60, RGB(200, 0, 0) also matches RGB(230, 50, 40), but not the background
    // RGB(255, 255, 200), whose green is 255 away.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class EditTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // Done before the parent exists, since creating it already sends messages to parentProc.
        // It also drops the brush handles that the previous TearDown deleted, which must not be
        // answered or deleted again.
        parentState = ParentState{};
        WNDCLASSW cls{};
        cls.lpfnWndProc = parentProc;
        cls.lpszClassName = L"EditTestParent";
        ASSERT_NE(RegisterClassW(&cls), 0);
        // A popup without border or caption has its client area at its window corner, so an edit
        // at (10, 10) lies at (110, 110) on the screen.
        parent = CreateWindowExW(0, L"EditTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        made.push_back(parent);
        // A negative height asks for the character height rather than the cell height. The pixel
        // limits in the alignment, click and scrolling tests rest on this font, so a change of
        // face or size may need new limits there.
        font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    }

    void TearDown() override {
        // The base goes first: a window class can be unregistered only once no window of it is
        // left, and the brushes and the font must outlive the windows that draw with them.
        InputFixture::TearDown();
        UnregisterClassW(L"EditTestParent", nullptr);
        for (HBRUSH b : {parentState.editBrush, parentState.staticBrush})
            if (b != nullptr)
                DeleteObject(b);
        DeleteObject(font);
    }

    // The rectangle is in the parent's client coordinates, with right and bottom exclusive: the
    // default gives 200 x 24 pixels, the last at (199, 23). A border takes its pixels from inside
    // this size.
    HWND edit(DWORD style, const wchar_t* text = L"", RECT r = {10, 10, 210, 34}) {
        HWND h = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(editId)),
                                 nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        // The control uses the font without owning it, which is why the fixture deletes it. FALSE
        // asks for no repaint.
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        made.push_back(h);
        return h;
    }

    // Real keys through the queue to the focused edit.
    static void keys(const std::function<void()>& input) {
        // The input is only put in the queue; pumping delivers it, so results may be checked once
        // this returns. The edit under test must have the focus beforehand.
        input();
        win32sim::pumpMessages();
    }

    static std::vector<WORD> codes() {
        std::vector<WORD> out;
        for (auto& n : parentState.notices)
            out.push_back(n.code);
        return out;
    }

    HWND parent = nullptr;
    HFONT font = nullptr;
};

TEST_F(EditTest, TypingAndKeysChangeTheTextOverTheSelection) {
    using namespace win32sim;
    struct Case {
        const char* name;
        DWORD style;
        const wchar_t* initial;
        std::pair<int, int> select; // EM_SETSEL before the input
        std::function<void()> input;
        const wchar_t* text;
        // Start and end as EM_GETSEL gives them, the lower first, whichever end the caret is at.
        // Equal numbers are a bare caret.
        std::pair<int, int> selection;
    };
    // Positions count characters, and a line break counts as two. In "a\r\nb" the caret is at 1
    // before the break and at 3 after it, so a step or a deletion over the whole break moves
    // between these two and must never stop at 2.
    const Case cases[] = {
        {"typing at the end", 0, L"", {0, 0}, [] { typeText("ab"); }, L"ab", {2, 2}},
        {"typing replaces the selection", 0, L"hello", {1, 4}, [] { typeText("Ü"); }, L"hÜo", {2, 2}},
        {"everything selected", 0, L"hello", {0, -1}, [] { typeText("x"); }, L"x", {1, 1}},
        {"backspace", 0, L"abc", {3, 3}, [] { typeText("\b"); }, L"ab", {2, 2}},
        {"backspace at the start", 0, L"abc", {0, 0}, [] { typeText("\b"); }, L"abc", {0, 0}},
        {"backspace over a selection", 0, L"abcd", {1, 3}, [] { typeText("\b"); }, L"ad", {1, 1}},
        {"single line ignores Enter and Tab", 0, L"ab", {2, 2}, [] { typeText("\r\t"); }, L"ab", {2, 2}},
        {"multi-line Enter without want-return", ES_MULTILINE, L"ab", {1, 1}, [] { typeText("\r"); }, L"ab", {1, 1}},
        {"multi-line Enter with want-return",
         ES_MULTILINE | ES_WANTRETURN,
         L"ab",
         {1, 1},
         [] { typeText("\r"); },
         L"a\r\nb",
         {3, 3}},
        {"multi-line takes a tab", ES_MULTILINE, L"ab", {1, 1}, [] { typeText("\t"); }, L"a\tb", {2, 2}},
        {"backspace removes a line break whole",
         ES_MULTILINE,
         L"a\r\nb",
         {3, 3},
         [] { typeText("\b"); },
         L"ab",
         {1, 1}},
        {"read-only refuses typing", ES_READONLY, L"abc", {1, 1}, [] { typeText("x\b"); }, L"abc", {1, 1}},
        {"read-only refuses Delete", ES_READONLY, L"abc", {1, 1}, [] { pressKey(VK_DELETE); }, L"abc", {1, 1}},
        {"left twice then delete",
         0,
         L"abc",
         {3, 3},
         [] {
             // The caret goes from 3 to 2 to 1, and Delete then takes the character after it, "b",
             // leaving the caret at 1.
             pressKey(VK_LEFT);
             pressKey(VK_LEFT);
             pressKey(VK_DELETE);
         },
         L"ac",
         {1, 1}},
        {"delete at the end", 0, L"abc", {3, 3}, [] { pressKey(VK_DELETE); }, L"abc", {3, 3}},
        {"home then type",
         0,
         L"abc",
         {2, 2},
         [] {
             pressKey(VK_HOME);
             typeText("x");
         },
         L"xabc",
         {1, 1}},
        {"end after a selection", 0, L"abc", {0, 1}, [] { pressKey(VK_END); }, L"abc", {3, 3}},
        {"left collapses a selection to its start", 0, L"abcd", {1, 3}, [] { pressKey(VK_LEFT); }, L"abcd", {1, 1}},
        {"right collapses a selection to its end", 0, L"abcd", {1, 3}, [] { pressKey(VK_RIGHT); }, L"abcd", {3, 3}},
        {"shift and left extend",
         0,
         L"abc",
         {3, 3},
         [] {
             // Shift keeps the anchor at 3 while the caret goes to 1, so "bc" is selected. Shift
             // is let go before the typing, and "z" replaces the selection: "az" with the caret at
             // 2.
             setModifiers(Shift);
             pressKey(VK_LEFT);
             pressKey(VK_LEFT);
             setModifiers(NoModifiers);
             typeText("z");
         },
         L"az",
         {2, 2}},
        {"right steps over a line break whole",
         ES_MULTILINE,
         L"a\r\nb",
         {1, 1},
         [] { pressKey(VK_RIGHT); },
         L"a\r\nb",
         {3, 3}},
        {"home and end stay on the caret's line",
         ES_MULTILINE,
         L"ab\r\ncd",
         {5, 5},
         [] {
             // The second line starts at 4, after "ab" and the two characters of the break. Home
             // goes from 5 to 4, not to 0, and Shift+End extends to 6.
             pressKey(VK_HOME);
             setModifiers(Shift);
             pressKey(VK_END);
             setModifiers(NoModifiers);
         },
         L"ab\r\ncd",
         {4, 6}},
        {"up and down move between lines",
         ES_MULTILINE,
         L"ab\r\ncd",
         {5, 5},
         [] {
             // Position 5 is one character into the second line, so Up lands one character into
             // the first, at 1. The "x" typed there shows the place and moves the caret to 2.
             pressKey(VK_UP);
             typeText("x");
         },
         L"axb\r\ncd",
         {2, 2}},
        {"delete removes a line break whole",
         ES_MULTILINE,
         L"a\r\nb",
         {1, 1},
         [] { pressKey(VK_DELETE); },
         L"ab",
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = edit(c.style, c.initial);
        SetFocus(h);
        // Set after the focus, so the input starts from the case's selection whatever gaining the
        // focus did to it. An end of -1 means the end of the text: {0, -1} on "hello" selects 0 to
        // 5.
        SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(c.select.first), c.select.second);
        keys(c.input);
        EXPECT_EQ(textOf(h), c.text);
        EXPECT_EQ(selectionOf(h), c.selection);
        DestroyWindow(h);
        win32sim::resetInput();
    }
}

TEST_F(EditTest, EveryChangeOfTheTextTellsTheParentOnceAndNothingElseDoes) {
    struct Case {
        const char* name;
        DWORD style;
        std::function<void(HWND)> act;
        size_t changes;
    };
    // The caret starts at the end of "abc". The Delete case therefore presses Home first, as there
    // would be nothing to delete at 3. The cases with 0 check both refused input and moves that
    // leave the text alone.
    const Case cases[] = {
        {"a typed character", 0, [](HWND) { win32sim::typeText("x"); }, 1},
        {"two typed characters", 0, [](HWND) { win32sim::typeText("xy"); }, 2},
        {"WM_SETTEXT", 0, [](HWND h) { SetWindowTextW(h, L"new"); }, 1},
        {"WM_SETTEXT on a read-only edit", ES_READONLY, [](HWND h) { SetWindowTextW(h, L"new"); }, 1},
        {"EM_REPLACESEL", 0, [](HWND h) { SendMessageW(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"zz")); }, 1},
        {"backspace", 0, [](HWND) { win32sim::typeText("\b"); }, 1},
        {"Delete", 0, [](HWND) { win32sim::pressKey(VK_HOME), win32sim::pressKey(VK_DELETE); }, 1},
        {"typing refused by a read-only edit", ES_READONLY, [](HWND) { win32sim::typeText("x\b"); }, 0},
        {"Enter refused by a single line", 0, [](HWND) { win32sim::typeText("\r"); }, 0},
        {"caret moves", 0, [](HWND) { win32sim::pressKey(VK_LEFT), win32sim::pressKey(VK_HOME); }, 0},
        {"EM_SETSEL", 0, [](HWND h) { SendMessageW(h, EM_SETSEL, 0, -1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = edit(c.style, L"abc");
        SetFocus(h);
        SendMessageW(h, EM_SETSEL, 3, 3);
        // Taking the focus has already told the parent EN_SETFOCUS. Cleared here, the list holds
        // just what the case's action causes.
        parentState.notices.clear();
        keys([&] { c.act(h); });
        // The whole list is compared, so any other notification, EN_UPDATE for example, fails the
        // case as surely as a missing or repeated EN_CHANGE.
        std::vector<Notice> expected(c.changes, Notice{editId, EN_CHANGE, h});
        EXPECT_EQ(parentState.notices, expected);
        DestroyWindow(h);
    }
}

TEST_F(EditTest, FocusChangesAreToldToTheParent) {
    HWND first = edit(0, L"a");
    HWND second = edit(0, L"b", {10, 40, 210, 64});
    SetFocus(first);
    parentState.notices.clear();
    SetFocus(second);
    // The edit losing the focus reports before the one gaining it. Both have the same id, so the
    // handles prove who sent which.
    EXPECT_EQ(parentState.notices, (std::vector<Notice>{{editId, EN_KILLFOCUS, first}, {editId, EN_SETFOCUS, second}}));
}

TEST_F(EditTest, TheProgramsSelectionIsClampedToTheText) {
    struct Case {
        int start;
        int end;
        std::pair<int, int> selection;
        LRESULT packed;
    };
    // On "hello", an end of 100 is cut to 5, a start of -7 is raised to 0, and 4 to 1 comes back
    // in order as 1 to 4. A start of -1 is no such case, since it has a meaning of its own, tested
    // below.
    const Case cases[] = {
        {0, -1, {0, 5}, MAKELONG(0, 5)}, {2, 100, {2, 5}, MAKELONG(2, 5)}, {4, 1, {1, 4}, MAKELONG(1, 4)},
        {-7, 2, {0, 2}, MAKELONG(0, 2)}, {3, 3, {3, 3}, MAKELONG(3, 3)},
    };
    HWND h = edit(0, L"hello");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.end);
        SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(selectionOf(h), c.selection);
        // Asked without pointers, the message answers by its result alone: start in the low word
        // and end in the high word.
        EXPECT_EQ(SendMessageW(h, EM_GETSEL, 0, 0), c.packed);
    }
    // A start of -1 drops the selection and leaves the caret where it was.
    SendMessageW(h, EM_SETSEL, 1, 4);
    SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(selectionOf(h), std::make_pair(4, 4));
    // A new text starts unselected.
    SetWindowTextW(h, L"xy");
    EXPECT_EQ(selectionOf(h), std::make_pair(0, 0));
}

TEST_F(EditTest, ReplacingTheSelectionByProgram) {
    HWND single = edit(0, L"abcdef");
    SendMessageW(single, EM_SETSEL, 1, 3);
    SendMessageW(single, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"XY\r\nZ"));
    EXPECT_EQ(textOf(single), L"aXYdef") << "a single line keeps the first line of what it is given";
    // "XY" took the place of "bc" at 1, so the caret stands after it at 1 + 2 = 3, with nothing
    // selected.
    EXPECT_EQ(selectionOf(single), std::make_pair(3, 3));

    HWND multi = edit(ES_MULTILINE | ES_READONLY, L"ab", {10, 40, 210, 100});
    SendMessageW(multi, EM_SETSEL, 1, 1);
    SendMessageW(multi, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"1\r\n2"));
    EXPECT_EQ(textOf(multi), L"a1\r\n2b") << "read-only holds back the user, not the program";

    // Read-only can also be switched on after creation. The style bit must follow, and the typed
    // "q" must then be refused like in an edit created read-only.
    SendMessageW(single, EM_SETREADONLY, TRUE, 0);
    EXPECT_NE(GetWindowLongW(single, GWL_STYLE) & ES_READONLY, 0);
    SetFocus(single);
    keys([] { win32sim::typeText("q"); });
    EXPECT_EQ(textOf(single), L"aXYdef");
}

TEST_F(EditTest, TheDialogCodeSaysWhatKeysTheEditWants) {
    struct Case {
        const char* name;
        DWORD style;
        WPARAM key; // the key-down asked about; 0 asks without a message
        LRESULT code;
    };
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // DLGC_WANTALLKEYS keeps a key from the dialog's own handling. A multi-line edit gives it up
    // for Enter unless it has ES_WANTRETURN, so Enter can reach the default button, and for Escape
    // even with that style, so Escape can cancel the dialog.
    const Case cases[] = {
        {"single line", 0, 0, base},
        {"single line, Enter", 0, VK_RETURN, base},
        {"multi-line", ES_MULTILINE, 0, base | DLGC_WANTALLKEYS},
        {"multi-line, Tab", ES_MULTILINE, VK_TAB, base | DLGC_WANTALLKEYS},
        {"multi-line, Enter without want-return", ES_MULTILINE, VK_RETURN, base},
        {"multi-line, Enter with want-return", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, base | DLGC_WANTALLKEYS},
        {"multi-line, Escape", ES_MULTILINE | ES_WANTRETURN, VK_ESCAPE, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = edit(c.style);
        // A dialog's message loop asks with the key in wParam and the pending message in lParam. A
        // key of 0 sends a null lParam, the general question about no particular key.
        MSG msg{h, WM_KEYDOWN, c.key, 0, 0, {}};
        EXPECT_EQ(SendMessageW(h, WM_GETDLGCODE, c.key, c.key != 0 ? reinterpret_cast<LPARAM>(&msg) : 0), c.code);
        DestroyWindow(h);
    }
}

// Where the ink of the text lies in a picture: the first and last columns holding the colour.
std::pair<int, int> inkColumns(const win32sim::Image& image, const RECT& area, COLORREF ink) {
    // Both stay -1 when no pixel matches, which callers can tell from a real column.
    int first = -1;
    int last = -1;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (near(image.pixel(x, y), ink, 60)) {
                if (first < 0)
                    first = x;
                last = x;
                // One matching pixel settles the column, so the scan goes on with the next. As
                // columns run left to right, the last one that matched is the rightmost.
                break;
            }
    return {first, last};
}

TEST_F(EditTest, PaintingUsesTheParentsColoursAndAlignsTheText) {
    parentState.editBrush = CreateSolidBrush(RGB(255, 255, 200));
    parentState.staticBrush = CreateSolidBrush(RGB(200, 220, 255));
    parentState.textColour = RGB(200, 0, 0);
    struct Case {
        const char* name;
        DWORD style;
        bool enabled;
        UINT request;
        COLORREF background;
    };
    // A read-only or disabled edit asks for its colours as a static control does, so it gets the
    // other brush. The two brushes differ so that the background confirms what the recorded
    // message says.
    const Case cases[] = {
        {"enabled", 0, true, WM_CTLCOLOREDIT, RGB(255, 255, 200)},
        {"read-only", ES_READONLY, true, WM_CTLCOLORSTATIC, RGB(200, 220, 255)},
        {"disabled", 0, false, WM_CTLCOLORSTATIC, RGB(200, 220, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = edit(c.style, L"Hello");
        EnableWindow(h, c.enabled ? TRUE : FALSE);
        parentState.colourRequests.clear();
        // Rendering makes the edit paint, and so ask the parent. The list was cleared before it to
        // leave out requests from creation or enabling.
        const win32sim::Image image = win32sim::render(h);
        ASSERT_FALSE(parentState.colourRequests.empty());
        EXPECT_EQ(parentState.colourRequests.back(), c.request);
        // The last pixel of the 200 x 24 window, far from the short text at the left, so it shows
        // the plain background.
        EXPECT_EQ(image.pixel(199, 23), c.background);
        const auto ink = inkColumns(image, RECT{0, 0, 200, 24}, RGB(200, 0, 0));
        EXPECT_GE(ink.first, 0) << "the text is drawn in the colour the parent chose";
        DestroyWindow(h);
    }

    // Alignment: the same text starts further right for centred and right-aligned edits.
    std::vector<int> starts;
    // In 200 pixels, a text w wide starts near 0, 100 - w/2 or 200 - w. For a w of 12 that is 0,
    // 94 and 188, which the limits below allow with room for margins.
    for (DWORD align : {ES_LEFT, ES_CENTER, ES_RIGHT}) {
        HWND h = edit(align, L"Hi");
        starts.push_back(inkColumns(win32sim::render(h), RECT{0, 0, 200, 24}, RGB(200, 0, 0)).first);
        DestroyWindow(h);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_LT(starts[0], 5);
    EXPECT_GT(starts[1], 80);
    EXPECT_LT(starts[1], 100);
    EXPECT_GT(starts[2], 180);
}

TEST_F(EditTest, TheSelectionIsDrawnInTheHighlightColourWhileFocused) {
    parentState.editBrush = CreateSolidBrush(RGB(255, 255, 255));
    HWND h = edit(0, L"WWWW");
    SendMessageW(h, EM_SETSEL, 0, -1);
    const auto highlighted = [&] {
        // Matched exactly, without a tolerance, because the highlight is a solid fill. Each call
        // renders anew, so it reflects the focus and selection of that moment.
        return win32sim::render(h).inkCount(RECT{0, 0, 200, 24},
                                            [](COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHT); });
    };
    EXPECT_EQ(highlighted(), 0u) << "an unfocused edit hides its selection";
    SetFocus(h);
    EXPECT_GT(highlighted(), 20u);
    // The edit keeps the focus and only the selection becomes empty, so the highlight must vanish
    // for that reason alone.
    SendMessageW(h, EM_SETSEL, 2, 2);
    EXPECT_EQ(highlighted(), 0u);
}

TEST_F(EditTest, WithoutColoursFromTheParentTheEditUsesTheSystemOnes) {
    HWND h = edit(0, L"x");
    HWND readOnly = edit(ES_READONLY, L"x", {10, 40, 210, 64});
    // The parent's brushes are null here, so it answers 0 and the edit must choose for itself. The
    // point (150, 10) lies well to the right of the single letter.
    EXPECT_EQ(win32sim::render(h).pixel(150, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(win32sim::render(readOnly).pixel(150, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(EditTest, ABorderedEditDrawsItsFrameAndPrintsItselfIntoAnyDc) {
    parentState.editBrush = CreateSolidBrush(RGB(255, 255, 200));
    parentState.textColour = RGB(200, 0, 0);
    // The window is 100 x 24 and the frame takes one pixel on each side, which leaves the client
    // area of 98 x 22 checked below.
    HWND h = edit(WS_BORDER, L"Hello", {10, 10, 110, 34});
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, 98);
    EXPECT_EQ(client.bottom, 22);
    const win32sim::Image onScreen = win32sim::render(h);
    EXPECT_EQ(onScreen.pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(onScreen.pixel(1, 1), RGB(255, 255, 200));

    // WM_PRINT into a memory DC: the same picture, the window's corner at the DC's origin.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would have no colours to compare.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 24);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 100, 24};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(memory, &all, black);
    SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_NONCLIENT | PRF_CLIENT);
    EXPECT_EQ(GetPixel(memory, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(GetPixel(memory, 99, 23), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(255, 255, 200));
    // The client area starts at (1, 1) in the window and ends at (98, 22), so this pixel is just
    // inside its lower right corner.
    EXPECT_EQ(GetPixel(memory, 97, 21), RGB(255, 255, 200));
    int ink = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 24; ++y)
            ink += near(GetPixel(memory, x, y), RGB(200, 0, 0), 60) ? 1 : 0;
    // Counted with a tolerance for smoothed edges. It proves that the text was printed as well,
    // not just frame and background.
    EXPECT_GT(ink, 10);

    // Only the client area asked: no frame.
    FillRect(memory, &all, black);
    SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    // Still the black filled in above, as the frame was not asked for. The client area
    // nevertheless begins at (1, 1): leaving out the frame does not shift it to the DC's origin.
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(255, 255, 200));
    // The bitmap has to leave the DC before it is deleted, as a selected one cannot be. The screen
    // DC was borrowed by GetDC, so it is released, not deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(EditTest, ClicksPlaceTheCaretAndDragsSelect) {
    HWND h = edit(0, L"abcdefgh");
    ASSERT_TRUE(win32sim::click(h, POINT{0, 10}));
    win32sim::pumpMessages();
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(selectionOf(h), std::make_pair(0, 0));
    ASSERT_TRUE(win32sim::click(h, POINT{190, 10}));
    win32sim::pumpMessages();
    EXPECT_EQ(selectionOf(h), std::make_pair(8, 8)) << "past the end of the text is its end";

    POINT from{0, 10};
    POINT to{190, 10};
    // mouseMove takes screen positions, unlike click, which is given the window and a point in it.
    // With the parent at (100, 100) and the edit at (10, 10), the drag starts at (110, 120).
    ClientToScreen(h, &from);
    ClientToScreen(h, &to);
    win32sim::mouseMove(from);
    win32sim::mouseDown();
    win32sim::mouseMove(to);
    win32sim::mouseUp();
    win32sim::pumpMessages();
    EXPECT_EQ(selectionOf(h), std::make_pair(0, 8));
    // The drag must end with the mouse released, or later mouse input would still go to this edit.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, AnAutoScrollingLineFollowsTheCaret) {
    // Only 40 pixels wide, so the 26 letters cannot fit and the line has to scroll to keep the
    // caret in view.
    HWND h = edit(ES_AUTOHSCROLL, L"", {10, 10, 50, 34});
    SetFocus(h);
    keys([] { win32sim::typeText("abcdefghijklmnopqrstuvwxyz"); });
    // With the end in view, the left edge no longer shows the first letter.
    ASSERT_TRUE(win32sim::click(h, POINT{0, 10}));
    win32sim::pumpMessages();
    // A click at the left edge puts the caret at the first character in view, so its position
    // measures how far the line has scrolled. After Home the same click must give 0.
    EXPECT_GT(selectionOf(h).first, 5);
    keys([] { win32sim::pressKey(VK_HOME); });
    ASSERT_TRUE(win32sim::click(h, POINT{0, 10}));
    win32sim::pumpMessages();
    EXPECT_EQ(selectionOf(h).first, 0);
}

TEST_F(EditTest, AMultiLineEditWrapsAtSpacesWithoutHorizontalScrolling) {
    parentState.editBrush = CreateSolidBrush(RGB(255, 255, 255));
    parentState.textColour = RGB(200, 0, 0);
    const wchar_t* words = L"alpha beta gamma delta epsilon zeta eta theta";
    HWND wrapping = edit(ES_MULTILINE, words, {10, 10, 90, 190});
    // The same text and size as the other edit, with ES_AUTOHSCROLL as the one difference, so it
    // stays on a single line and serves as the measure.
    HWND scrolling = edit(ES_MULTILINE | ES_AUTOHSCROLL, words, {100, 10, 180, 190});
    const auto rowsWithInk = [](HWND h) {
        const win32sim::Image image = win32sim::render(h);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += image.inkCount(RECT{0, y, image.width(), y + 1},
                                   [](COLORREF c) { return near(c, RGB(200, 0, 0), 60); }) > 0
                        ? 1
                        : 0;
        return rows;
    };
    EXPECT_GT(rowsWithInk(wrapping), 2 * rowsWithInk(scrolling));
    // The caret moves down through the wrapped lines.
    SetFocus(wrapping);
    SendMessageW(wrapping, EM_SETSEL, 0, 0);
    keys([] { win32sim::pressKey(VK_DOWN); });
    // The text has no line break, so without wrapping there would be no line below and the caret
    // would stay at 0.
    EXPECT_GT(selectionOf(wrapping).first, 0);
    EXPECT_EQ(textOf(wrapping), words) << "wrapping changes nothing of the text";
}

} // namespace
