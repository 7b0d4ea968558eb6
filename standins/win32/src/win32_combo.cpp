// The COMBOBOX window class: rows, the selection and its notifications, keys, focus and the drop-down's edit.
// The notification order is documented in win32_combobox.h.
#include "win32_combo.h"
#include "win32_state.h"

#include "win32_edit.h"

#include <glib.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace win32::combo {

namespace {

// Every live combo's state by its window; windows of any thread, so behind a lock.
std::mutex& registryLock() {
    // Built on first use, so code running during static initialisation can already take the lock.
    static std::mutex lock;
    return lock;
}

// Shared ownership lets a handler keep its Combo while a nested message destroys the window and
// erases the entry here.
std::unordered_map<HWND, std::shared_ptr<Combo>>& registry() {
    static std::unordered_map<HWND, std::shared_ptr<Combo>> combos;
    return combos;
}

// In pixels. fieldRect and paintCombo both reckon with it, which keeps the field and the drop
// button from overlapping.
constexpr int buttonWidth = 17;

// Edit messages that come from the user rather than from a program setting the text.
constexpr UINT wmCut = 0x0300;
constexpr UINT wmUndo = 0x0304;

LRESULT CALLBACK comboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The constructor of the static object registers the class during static initialisation, so no
// explicit call is needed.
struct ComboClass {
    ComboClass() { win32impl::registerSystemClass(L"COMBOBOX", comboProc, 0); }
} const comboClass;

gunichar folded(wchar_t ch) {
    // Surrogate halves stay as they are; everything else compares by its lower case.
    return ch >= 0xD800 && ch <= 0xDFFF ? static_cast<gunichar>(ch) : g_unichar_tolower(static_cast<gunichar>(ch));
}

bool equalNoCase(const std::wstring& a, const std::wstring& b) {
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return folded(x) == folded(y); });
}

bool startsNoCase(const std::wstring& text, const std::wstring& prefix) {
    // The empty prefix matches every row.
    return prefix.size() <= text.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}

std::wstring textParam(LPARAM lParam) {
    const auto* text = reinterpret_cast<LPCWSTR>(lParam);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

// The first row after `after` (-1: from the start), wrapping, that `match` accepts; CB_ERR for none.
template <class Match> int findRow(const Combo& c, WPARAM after, Match match) {
    const int count = static_cast<int>(c.rows.size());
    // The row travels as an unsigned WPARAM; going back through INT_PTR restores -1.
    int start = static_cast<int>(static_cast<INT_PTR>(after));
    if (start < -1 || start >= count)
        start = -1;
    // Running up to `count` inclusive tests the starting row last: with 4 rows and start 2 the
    // order is 3, 0, 1, 2. In an empty list the loop does not run, so nothing is divided by zero.
    for (int i = 1; i <= count; ++i) {
        const int row = (start + i) % count;
        if (match(c.rows[static_cast<size_t>(row)]))
            return row;
    }
    return CB_ERR;
}

int findExact(const Combo& c, WPARAM after, LPARAM lParam) {
    // Without strings the rows hold just a data value, and lParam is that value to compare, not a
    // pointer to text.
    if (!c.hasStrings())
        return findRow(c, after, [&](const Row& r) { return r.data == static_cast<ULONG_PTR>(lParam); });
    const std::wstring text = textParam(lParam);
    return findRow(c, after, [&](const Row& r) { return equalNoCase(r.text, text); });
}

int findPrefix(const Combo& c, WPARAM after, LPARAM lParam) {
    if (!c.hasStrings())
        return findRow(c, after, [&](const Row& r) { return r.data == static_cast<ULONG_PTR>(lParam); });
    const std::wstring text = textParam(lParam);
    return findRow(c, after, [&](const Row& r) { return startsNoCase(r.text, text); });
}

RECT fieldRect(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // Inside a 1-px margin, left of the drop button.
    const int right = std::max(1, static_cast<int>(client.right) - buttonWidth - 1);
    // A client of 100 by 20 gives the field (1, 1, 82, 19). The lower bounds of 1 keep the
    // rectangle from turning inside out in a tiny window.
    return RECT{1, 1, right, std::max(1, static_cast<int>(client.bottom) - 1)};
}

// Sets the edit's text as the combo, not the user: no CBN_EDITCHANGE follows.
void setEditText(Combo& c, const std::wstring& text) {
    if (c.edit == nullptr)
        return;
    // The WM_COMMAND case passes EN_CHANGE on only while this depth is above zero. It is saved and
    // restored rather than left at zero because a parent may set the text while answering
    // CBN_EDITCHANGE, in the middle of a user's edit.
    const int depth = c.userEditDepth;
    c.userEditDepth = 0;
    SetWindowTextW(c.edit, text.c_str());
    c.userEditDepth = depth;
}

// The selection and what shows it, without any notification.
void select(Combo& c, int row) {
    // A row out of range clears the selection instead of failing.
    c.selected = c.validRow(row) ? row : -1;
    const std::wstring text =
        c.validRow(c.selected) && c.hasStrings() ? c.rows[static_cast<size_t>(c.selected)].text : std::wstring();
    // The text goes straight to DefWindowProcW: sent to the combo itself, WM_SETTEXT would search
    // the rows and call select again.
    if (c.isDropDownList() || c.edit == nullptr)
        DefWindowProcW(c.self, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    else if (c.selected < 0 || c.hasStrings())
        setEditText(c, text); // a row without text leaves the edit to the program
    InvalidateRect(c.self, nullptr, FALSE);
}

// Finds the heights of the field and of the rows. The font gives the defaults, and the parent of
// an owner-drawn combo may replace them.
void measure(Combo& c) {
    const int base = textHeight(c.font);
    c.fieldHeight = base + 2;
    c.rowHeight = base + 2;
    HWND parent = GetParent(c.self);
    if (!c.ownerDraw() || parent == nullptr)
        return;
    RECT client{};
    GetClientRect(c.self, &client);
    // Item -1 stands for the field and item 0 for all rows, which share one height. Each request
    // carries the default, so a parent that leaves itemHeight alone keeps it.
    for (const int item : {-1, 0}) {
        MEASUREITEMSTRUCT m{ODT_COMBOBOX,
                            static_cast<UINT>(GetDlgCtrlID(c.self)),
                            static_cast<UINT>(item),
                            static_cast<UINT>(client.right),
                            static_cast<UINT>(item < 0 ? c.fieldHeight : c.rowHeight),
                            0};
        SendMessageW(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
        // The parent may destroy the combo while answering; the caller's shared_ptr keeps `c`
        // itself valid.
        if (!IsWindow(c.self))
            return;
        (item < 0 ? c.fieldHeight : c.rowHeight) = std::max(1, static_cast<int>(m.itemHeight));
    }
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void makeEdit(const std::shared_ptr<Combo>& c) {
    const RECT f = fieldRect(c->self);
    DWORD style = WS_CHILD | WS_VISIBLE | ((c->style & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0);
    c->edit = CreateWindowExW(0, L"EDIT", L"", style, f.left, f.top, f.right - f.left, f.bottom - f.top, c->self,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(VKC_COMBO_EDIT_ID)), nullptr, nullptr);
    if (c->edit == nullptr)
        return;
    if (c->font != nullptr)
        SendMessageW(c->edit, WM_SETFONT, reinterpret_cast<WPARAM>(c->font), FALSE);
    // The subclass goes in after the edit exists and has its font. A message arriving before the
    // old procedure is stored here finds editProc null and gets default processing.
    c->editProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(c->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&editProc)));
}

// Draws the background, a frame if needed, the drop button and, where no edit covers it, the
// selected row. Nothing needs erasing beforehand, which is why WM_ERASEBKGND just answers 1.
void paintCombo(const std::shared_ptr<Combo>& c) {
    HWND hwnd = c->self;
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(hdc, &client, back);
    DeleteObject(back);
    if ((c->style & WS_BORDER) == 0) { // without a frame of its own the combo draws one
        HBRUSH frame = CreateSolidBrush(RGB(122, 122, 122));
        FrameRect(hdc, &client, frame);
        DeleteObject(frame);
    }
    // The drop button: a face with a down arrow.
    const RECT button{std::max(0, static_cast<int>(client.right) - buttonWidth - 1), client.top + 1, client.right - 1,
                      client.bottom - 1};
    drawArrowBox(hdc, button, false, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    // With an edit the field is the edit's to paint. Otherwise the selected row is drawn, -1
    // standing for no selection.
    if (c->isDropDownList() || c->edit == nullptr) {
        UINT state = ODS_COMBOBOXEDIT;
        if (c->focused)
            state |= ODS_SELECTED;
        if (!IsWindowEnabled(hwnd))
            state |= ODS_DISABLED;
        HGDIOBJ oldFont = c->font != nullptr ? SelectObject(hdc, c->font) : nullptr;
        drawItem(*c, hdc, c->selected, fieldRect(hwnd), ODA_DRAWENTIRE, state);
        // The old font goes back only while the window still exists; EndPaint runs in both cases.
        if (oldFont != nullptr && IsWindow(hwnd))
            SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

// Keys the combo answers, from itself or from its edit; false leaves the key to the window it reached.
bool comboKey(const std::shared_ptr<Combo>& c, WPARAM key, bool alt) {
    const int count = static_cast<int>(c->rows.size());
    // F4 and Alt with Up or Down toggle the list; closing it this way is a cancel and leaves the
    // selection as it was.
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (c->dropped)
            dismiss(c);
        else
            openList(c);
        return true;
    }
    if (alt)
        return false;
    // While the list is open the keys move only the hovered row. The selection waits for Return,
    // so Escape has nothing to undo.
    if (c->dropped) {
        const int at = c->hovered;
        switch (key) {
        case VK_UP:
            hoverRow(c, at < 0 ? 0 : at - 1);
            return true;
        case VK_DOWN:
            hoverRow(c, at + 1);
            return true;
        case VK_PRIOR:
            // A page is one row less than what is visible, so one row stays in sight as a
            // landmark: with 8 visible rows, row 10 goes to 3 here and to 17 with VK_NEXT, each
            // held within the list.
            hoverRow(c, std::max(0, at - visibleRows(*c) + 1));
            return true;
        case VK_NEXT:
            hoverRow(c, std::min(count - 1, at + visibleRows(*c) - 1));
            return true;
        case VK_HOME:
            hoverRow(c, 0);
            return true;
        case VK_END:
            hoverRow(c, count - 1);
            return true;
        case VK_RETURN:
            // With no row hovered, Return has nothing to choose and counts as a cancel.
            if (c->validRow(at))
                choose(c, at, true);
            else
                dismiss(c);
            return true;
        case VK_ESCAPE:
            dismiss(c);
            return true;
        default:
            return false;
        }
    }
    // With the list closed the arrows change the selection at once. From no selection, both Up and
    // Down lead to row 0.
    int row = -1;
    switch (key) {
    case VK_UP:
        row = c->selected < 0 ? 0 : c->selected - 1;
        break;
    case VK_DOWN:
        row = c->selected + 1;
        break;
    case VK_HOME:
    case VK_END:
        if (!c->isDropDownList())
            return false; // the edit's caret keys
        row = key == VK_HOME ? 0 : count - 1;
        break;
    default:
        return false;
    }
    // Past either end the row is invalid and nothing is sent, yet the key still counts as
    // answered. With 3 rows and row 2 selected, Down gives 3 and is ignored.
    if (c->validRow(row) && row != c->selected)
        choose(c, row, false);
    return true;
}

// Type-ahead: the combo's own WM_CHARTOITEM decides first (its subclass may refuse a row).
void typeAhead(const std::shared_ptr<Combo>& c, wchar_t ch) {
    const int current = c->dropped ? c->hovered : c->selected;
    // Sent as a message, not called directly, so a subclass sees it before comboProc does. An
    // answer of -2 means do nothing, -1 asks for the prefix search here, and anything else is
    // taken as a row.
    const LRESULT answer = SendMessageW(c->self, WM_CHARTOITEM, MAKEWPARAM(ch, static_cast<WORD>(current)),
                                        reinterpret_cast<LPARAM>(c->list));
    if (!c->alive() || answer == -2)
        return;
    int row = static_cast<int>(answer);
    if (answer == -1) {
        const wchar_t prefix[2] = {ch, 0};
        // The search starts after the current row, so typing the same letter again steps through
        // the rows that begin with it and wraps round.
        row = findPrefix(*c, static_cast<WPARAM>(static_cast<INT_PTR>(current)), reinterpret_cast<LPARAM>(prefix));
    }
    // Also covers an answer from a subclass that names a row outside the list.
    if (!c->validRow(row))
        return;
    // As with the arrow keys, an open list only moves its hovered row and a closed one selects at
    // once.
    if (c->dropped)
        hoverRow(c, row);
    else if (row != c->selected)
        choose(c, row, false);
}

void focusGained(const std::shared_ptr<Combo>& c) {
    // Focus can pass between the combo and its edit; the flag makes that one CBN_SETFOCUS, not
    // two.
    if (c->focused)
        return;
    c->focused = true;
    InvalidateRect(c->self, nullptr, FALSE);
    notify(c, CBN_SETFOCUS);
}

void focusLost(const std::shared_ptr<Combo>& c) {
    if (!c->focused)
        return;
    // Cleared before anything is sent, so a focus change caused by a notification returns early
    // and CBN_KILLFOCUS is not sent twice.
    c->focused = false;
    InvalidateRect(c->self, nullptr, FALSE);
    // An open list is cancelled first, so the parent hears CBN_SELENDCANCEL before CBN_KILLFOCUS.
    // Its handler may destroy the combo, hence the check before going on.
    if (c->dropped) {
        dismiss(c);
        if (!c->alive())
            return;
    }
    notify(c, CBN_KILLFOCUS);
}

// The combo's subclass of its edit: the list keys, the focus of the whole combo and which changes are the user's.
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND combo = GetParent(hwnd);
    const auto c = combo != nullptr ? comboOf(combo) : nullptr;
    // True while the edit is being set up or after its combo has left the registry; there is no
    // base procedure to call then.
    if (!c || c->editProc == nullptr)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    const WNDPROC base = c->editProc;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Only keys the combo does not answer reach the edit, where they may change the text.
        if (comboKey(c, wParam, msg == WM_SYSKEYDOWN && (GetKeyState(VK_MENU) & 0x8000) != 0))
            return 0;
        break;
    case WM_CHAR:
        if (c->dropped && (wParam == L'\r' || wParam == 0x1B))
            return 0; // the key closed the list
        break;
    case WM_GETDLGCODE: {
        const LRESULT code = CallWindowProcW(base, hwnd, msg, wParam, lParam);
        // While the list is open a dialog must leave Return, Escape and Tab to the edit instead of
        // acting on them itself.
        return c->dropped ? code | DLGC_WANTALLKEYS : code;
    }
    case WM_SETFOCUS: {
        // The edit handles the focus first; then all its text is selected, so typing replaces it.
        const LRESULT done = CallWindowProcW(base, hwnd, msg, wParam, lParam);
        if (c->alive()) {
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            focusGained(c);
        }
        return done;
    }
    case WM_KILLFOCUS: {
        const LRESULT done = CallWindowProcW(base, hwnd, msg, wParam, lParam);
        // Focus moving to the combo itself stays within the control and is no loss.
        if (c->alive() && reinterpret_cast<HWND>(wParam) != combo)
            focusLost(c);
        return done;
    }
    default:
        break;
    }
    // The edit reports EN_CHANGE while the base procedure below runs, so the raised depth marks
    // that change as the user's. A counter, not a flag, lets such messages nest, and `c` outlives
    // the window, so lowering it afterwards is valid.
    const bool user = msg == WM_KEYDOWN || msg == WM_CHAR || (msg >= wmCut && msg <= wmUndo);
    if (user)
        ++c->userEditDepth;
    const LRESULT result = CallWindowProcW(base, hwnd, msg, wParam, lParam);
    if (user)
        --c->userEditDepth;
    return result;
}

// Answers the CB_ messages. Those that select a row use select, not choose, so a program changing
// the selection does not get CBN_SELENDOK or CBN_SELCHANGE back.
LRESULT rowMessage(const std::shared_ptr<Combo>& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    Combo& s = *c;
    const int count = static_cast<int>(s.rows.size());
    // Read as signed because -1 has a meaning of its own: append, clear the selection, or the
    // height of the field.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        Row row;
        if (s.hasStrings())
            row.text = textParam(lParam);
        else
            row.data = static_cast<ULONG_PTR>(lParam);
        // Inserting at -1 appends; any other index outside 0 to `count` is refused.
        int at = msg == CB_INSERTSTRING ? index : count;
        if (msg == CB_INSERTSTRING && index == -1)
            at = count;
        if (at < 0 || at > count)
            return CB_ERR;
        // Sorting applies to CB_ADDSTRING alone, while CB_INSERTSTRING keeps the place it was
        // given. The new row goes before the first one that is greater once folded, so equal texts
        // stay in order of arrival: "Banana" added to "apple", "Cherry" lands at 1.
        if (msg == CB_ADDSTRING && (s.style & CBS_SORT) != 0 && s.hasStrings()) {
            at = static_cast<int>(std::find_if(s.rows.begin(), s.rows.end(),
                                               [&](const Row& r) {
                                                   const auto fold = [](const std::wstring& t) {
                                                       std::wstring out;
                                                       for (wchar_t ch : t)
                                                           out.push_back(static_cast<wchar_t>(folded(ch)));
                                                       return out;
                                                   };
                                                   return fold(row.text) < fold(r.text);
                                               }) -
                                  s.rows.begin());
        }
        s.rows.insert(s.rows.begin() + at, std::move(row));
        // Keeps the same row selected although its index moved: with row 2 selected, an insert at
        // 1 makes it 3. No selection (-1) is never shifted, since `at` is at least 0.
        if (s.selected >= at)
            ++s.selected;
        if (s.dropped)
            InvalidateRect(s.list, nullptr, TRUE);
        return at;
    }
    case CB_DELETESTRING:
        if (!s.validRow(index))
            return CB_ERR;
        s.rows.erase(s.rows.begin() + index);
        // Deleting the selected row clears the selection and its text; deleting an earlier one
        // moves the index down to follow its row.
        if (s.selected == index)
            select(s, -1);
        else if (s.selected > index)
            --s.selected;
        // Keeps the hovered row inside the shorter list; it becomes -1 when the last row goes.
        if (s.hovered >= static_cast<int>(s.rows.size()))
            s.hovered = static_cast<int>(s.rows.size()) - 1;
        if (s.dropped)
            InvalidateRect(s.list, nullptr, TRUE);
        return static_cast<LRESULT>(s.rows.size());
    case CB_RESETCONTENT:
        s.rows.clear();
        // The hovered and the top row would point at rows that are gone, so both are reset along
        // with the selection.
        s.hovered = -1;
        s.top = 0;
        select(s, -1);
        if (s.dropped)
            InvalidateRect(s.list, nullptr, TRUE);
        return CB_OKAY;
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return s.selected;
    case CB_SETCURSEL:
        select(s, index);
        // Clearing the selection with -1 also returns CB_ERR, so that answer does not by itself
        // mean that nothing changed.
        return s.validRow(index) ? index : CB_ERR;
    case CB_SELECTSTRING: {
        const int row = findPrefix(s, wParam, lParam);
        // With no match the previous selection stays.
        if (row != CB_ERR)
            select(s, row);
        return row;
    }
    case CB_FINDSTRING:
        return findPrefix(s, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return findExact(s, wParam, lParam);
    case CB_GETLBTEXTLEN:
        if (!s.validRow(index))
            return CB_ERR;
        return static_cast<LRESULT>(s.rows[static_cast<size_t>(index)].text.size());
    case CB_GETLBTEXT: {
        if (!s.validRow(index))
            return CB_ERR;
        const std::wstring& text = s.rows[static_cast<size_t>(index)].text;
        // No buffer size is passed, so the caller must provide room for the text and its
        // terminator, as told by CB_GETLBTEXTLEN plus one. A null buffer just gets the length.
        if (auto* out = reinterpret_cast<LPWSTR>(lParam)) {
            std::copy(text.begin(), text.end(), out);
            out[text.size()] = 0;
        }
        return static_cast<LRESULT>(text.size());
    }
    case CB_GETITEMDATA:
        return s.validRow(index) ? static_cast<LRESULT>(s.rows[static_cast<size_t>(index)].data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!s.validRow(index))
            return CB_ERR;
        s.rows[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        return CB_OKAY;
    case CB_GETITEMHEIGHT:
        // All rows share one height, so any index but -1 gives the same answer.
        return index == -1 ? s.fieldHeight : s.rowHeight;
    case CB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0)
            return CB_ERR;
        (index == -1 ? s.fieldHeight : s.rowHeight) = LOWORD(lParam);
        InvalidateRect(s.self, nullptr, FALSE);
        return CB_OKAY;
    // Closing goes straight to closeList and skips the CBN_SELENDCANCEL that dismiss sends.
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            openList(c);
        else
            closeList(c);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s.dropped ? TRUE : FALSE;
    default:
        return CB_ERR;
    }
}

// Creates the state on WM_NCCREATE and drops it on WM_NCDESTROY; messages outside that span get
// default processing.
LRESULT CALLBACK comboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto c = std::make_shared<Combo>();
        c->self = hwnd;
        if (const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam))
            c->style = static_cast<DWORD>(cs->style);
        {
            // The lock covers just the insertion. DefWindowProcW may send messages that reach
            // comboOf, and taking this mutex twice on one thread would deadlock.
            std::lock_guard<std::mutex> guard(registryLock());
            registry()[hwnd] = std::move(c);
        }
        return DefWindowProcW(hwnd, msg, wParam, 0); // the text of a combo is its selection's, never the name given
    }
    // This local reference keeps the Combo valid to the end of the call even if a handler destroys
    // the window. Code that goes on after notifying the parent still has to ask alive().
    const auto c = comboOf(hwnd);
    if (!c)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT)
        return rowMessage(c, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        // Measuring may run the parent's code; if the combo is gone afterwards, -1 makes its
        // creation fail.
        measure(*c);
        if (!c->alive())
            return -1;
        if (!c->isDropDownList())
            makeEdit(c);
        c->list = createList(c);
        return 0;
    case WM_NCDESTROY: {
        // Handlers further up the stack may still hold this Combo; clearing both fields keeps them
        // from using a dead window.
        c->self = nullptr;
        c->dropped = false;
        {
            std::lock_guard<std::mutex> guard(registryLock());
            registry().erase(hwnd);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    case WM_PAINT:
        paintCombo(c);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        c->font = reinterpret_cast<HFONT>(wParam);
        if (c->edit != nullptr)
            SendMessageW(c->edit, WM_SETFONT, wParam, lParam);
        // Same formula as in measure. An owner-drawn combo keeps the heights its parent gave.
        if (!c->ownerDraw())
            c->fieldHeight = c->rowHeight = textHeight(c->font) + 2;
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(c->font);
    case WM_SETTEXT:
        if (!c->isDropDownList() && c->edit != nullptr) {
            setEditText(*c, textParam(lParam));
            return TRUE;
        }
        if (c->isDropDownList()) {
            // A drop-down list can only show one of its rows, so setting its text means selecting
            // the row whose whole text matches, ignoring case; otherwise the call fails and the
            // selection stays.
            const int row = findExact(*c, static_cast<WPARAM>(-1), lParam);
            if (row == CB_ERR || !c->hasStrings())
                return CB_ERR;
            select(*c, row);
            return TRUE;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // With an edit the text on show is what the user typed, which need not match any row.
        if (!c->isDropDownList() && c->edit != nullptr)
            return SendMessageW(c->edit, msg, wParam, lParam);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SIZE:
        if (c->edit != nullptr) {
            const RECT f = fieldRect(hwnd);
            MoveWindow(c->edit, f.left, f.top, f.right - f.left, f.bottom - f.top, TRUE);
        }
        return 0;
    case WM_ENABLE:
        if (c->edit != nullptr)
            EnableWindow(c->edit, static_cast<BOOL>(wParam));
        if (wParam == 0 && c->dropped)
            dismiss(c);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (c->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click leaves the focus alone when the combo or its edit already has it. Moving it runs
        // other handlers, which may destroy the combo, hence the check that follows.
        if (GetFocus() != hwnd && (c->edit == nullptr || GetFocus() != c->edit))
            SetFocus(hwnd);
        if (!c->alive())
            return 0;
        if (c->dropped)
            dismiss(c);
        else
            openList(c);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (comboKey(c, wParam, msg == WM_SYSKEYDOWN && (GetKeyState(VK_MENU) & 0x8000) != 0))
            return 0;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        // Control characters such as Return, Escape and Tab are below 0x20 and start no search;
        // the space does.
        if (c->isDropDownList() && wParam >= 0x20)
            typeAhead(c, static_cast<wchar_t>(wParam));
        return 0;
    case WM_CHARTOITEM: {
        // The answer a subclass gets as default processing: the row the prefix search would select, or -2.
        const wchar_t prefix[2] = {static_cast<wchar_t>(LOWORD(wParam)), 0};
        // The cast through short turns a high word of 0xFFFF back into -1, no current row, so the
        // search starts at the top.
        const int row = findPrefix(*c, static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<short>(HIWORD(wParam)))),
                                   reinterpret_cast<LPARAM>(prefix));
        return row == CB_ERR ? -2 : row;
    }
    case WM_SETFOCUS:
        // A disabled edit cannot take the focus, so the combo then keeps it and reports it itself.
        if (c->edit != nullptr && IsWindowEnabled(c->edit)) {
            SetFocus(c->edit); // the edit tells CBN_SETFOCUS
            return 0;
        }
        focusGained(c);
        return 0;
    case WM_KILLFOCUS:
        // Focus going to the combo's own edit is not a loss; the edit's subclass reports when it
        // leaves the whole control.
        if (c->edit != nullptr && reinterpret_cast<HWND>(wParam) == c->edit)
            return 0;
        focusLost(c);
        return 0;
    case WM_COMMAND:
        // Changes made by setEditText arrive with the depth at zero and are dropped here.
        if (c->edit != nullptr && reinterpret_cast<HWND>(lParam) == c->edit && HIWORD(wParam) == EN_CHANGE &&
            c->userEditDepth > 0)
            notify(c, CBN_EDITCHANGE);
        return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // Colours of the list and the edit are the parent's to choose.
        if (HWND parent = GetParent(hwnd))
            return SendMessageW(parent, msg, wParam, lParam);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// Null for a window that is no combo or is already destroyed. The caller gets shared ownership, so
// the lock is not held while the Combo is used.
std::shared_ptr<Combo> comboOf(HWND combo) {
    std::lock_guard<std::mutex> guard(registryLock());
    auto it = registry().find(combo);
    return it != registry().end() ? it->second : nullptr;
}

// False means the combo is gone, before the call or through the parent's handler, and the caller
// must stop there. SendMessageW returns only after the parent has answered, which makes the final
// check meaningful.
bool notify(const std::shared_ptr<Combo>& c, int code) {
    if (!c->alive())
        return false;
    if (HWND parent = GetParent(c->self))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c->self), code), reinterpret_cast<LPARAM>(c->self));
    return c->alive();
}

// The selection is set and the list closed before CBN_SELCHANGE, so a parent that asks for the
// current row in that handler gets the new one. `closing` is false for keys that select without an
// open list.
void choose(const std::shared_ptr<Combo>& c, int row, bool closing) {
    if (!notify(c, CBN_SELENDOK))
        return;
    select(*c, row);
    // A false from closeList ends the sequence only if the combo is gone; otherwise CBN_SELCHANGE
    // still follows.
    if (closing && !closeList(c) && !c->alive())
        return;
    notify(c, CBN_SELCHANGE);
}

// Closes the list without touching the selection. The parent hears of the cancel first and may
// destroy the combo, in which case nothing is left to close.
void dismiss(const std::shared_ptr<Combo>& c) {
    if (!notify(c, CBN_SELENDCANCEL))
        return;
    closeList(c);
}

} // namespace win32::combo
