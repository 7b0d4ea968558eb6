// The EDIT window class: single-line and multi-line text entry over UTF-16 text (see win32_edit.h).
//
// The text is the window's own text (DefWindowProcW keeps it, so GetWindowTextW reads it from any thread); the
// window data holds the font, the selection's anchor and caret, and what is scrolled out of view. A line break of
// a multi-line edit is "\r\n" (a lone "\n" breaks too) and the caret never stops inside one.
#include "win32_edit.h"
#include "win32_state.h"

#include "win32_gdi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Byte offsets into the window's extra data. The slots are 8 bytes apart, so each has room for a
// LONG_PTR on a 64-bit build; a new slot starts at the present editExtra, which then has to grow
// by 8.
constexpr int fontSlot = 0;
constexpr int anchorSlot = 8;
constexpr int caretSlot = 16;
constexpr int scrollSlot = 24; // single line: pixels scrolled off at the left; multi-line: lines off at the top
constexpr int focusSlot = 32;
constexpr int trackingSlot = 40; // a press extends the selection while the button is held
constexpr int editExtra = 48;

// Declared ahead because the registration object below needs its address before the definition.
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Constructing the one static object registers the class, so this runs during static
// initialisation, and whatever registerSystemClass uses has to be usable by then.
struct EditClass {
    EditClass() { win32impl::registerSystemClass(L"EDIT", editProc, editExtra); }
} const editClass;

LONG style(HWND hwnd) {
    return GetWindowLongW(hwnd, GWL_STYLE);
}

bool multiLine(HWND hwnd) {
    return (style(hwnd) & ES_MULTILINE) != 0;
}

// Asks DefWindowProcW directly, so the read does not pass through editProc. The buffer has room
// for the terminator, and the resize trims it to the count really copied; a negative count gives
// an empty string. The result is a copy, so positions worked out from it go stale when the text
// changes.
std::wstring textOf(HWND hwnd) {
    const auto length = static_cast<int>(DefWindowProcW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto got = static_cast<int>(
        DefWindowProcW(hwnd, WM_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

// Narrows to int, which suits positions, flags and scroll offsets. The font handle is read with
// GetWindowLongPtrW instead, because a handle may not fit in an int.
int slot(HWND hwnd, int index) {
    return static_cast<int>(GetWindowLongPtrW(hwnd, index));
}

void setSlot(HWND hwnd, int index, LONG_PTR value) {
    SetWindowLongPtrW(hwnd, index, value);
}

// The anchor stays put while the caret moves, so either may be the larger: anchor 7 and caret 3
// give from 3 and to 7. Equal values mean that nothing is selected.
struct Selection {
    int anchor;
    int caret;
    int from() const { return std::min(anchor, caret); }
    int to() const { return std::max(anchor, caret); }
};

// The selection as stored, kept inside the text as it is now.
Selection selectionOf(HWND hwnd, const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    return Selection{std::clamp(slot(hwnd, anchorSlot), 0, length), std::clamp(slot(hwnd, caretSlot), 0, length)};
}

// A position inside "\r\n" moves to the break's start (or, going forward, past it).
int outsideBreak(const std::wstring& text, int at, bool forward) {
    // In "a\r\nb" position 2 lies between the two break characters: backwards it becomes 1,
    // forwards 3. The start and the end of the text cannot lie inside a break, and testing for
    // them first keeps both index reads in range.
    if (at > 0 && at < static_cast<int>(text.size()) && text[static_cast<size_t>(at) - 1] == L'\r' &&
        text[static_cast<size_t>(at)] == L'\n')
        return forward ? at + 1 : at - 1;
    return at;
}

// SendMessageW returns only after the parent has handled the code, and the parent may destroy the
// edit meanwhile. The callers therefore make this their last step on the window.
void notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent != nullptr)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// ---- Measuring and layout

// A DC with the edit's font selected, released with it.
class MeasureDC {
public:
    // A DC that is passed in is only borrowed; without one, the constructor gets the window's own
    // and the destructor releases it.
    explicit MeasureDC(HWND hwnd, HDC given = nullptr) : m_hwnd(hwnd), m_hdc(given), m_own(given == nullptr) {
        if (m_own)
            m_hdc = GetDC(hwnd);
        // With no font set, the DC keeps the font it has, and m_old stays null so that the
        // destructor has nothing to put back.
        auto font = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrW(hwnd, fontSlot));
        if (m_hdc != nullptr && font != nullptr)
            m_old = SelectObject(m_hdc, font);
    }
    ~MeasureDC() {
        // The old font goes back before the DC is released, so the edit's font is not left
        // selected in a DC it no longer holds. The font itself is not deleted here.
        if (m_hdc != nullptr && m_old != nullptr)
            SelectObject(m_hdc, m_old);
        if (m_own && m_hdc != nullptr)
            ReleaseDC(m_hwnd, m_hdc);
    }
    // A copy would restore the font and release the same DC a second time.
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;

    HDC dc() const { return m_hdc; }
    // Measures the characters [from, to). An empty or reversed range is 0 wide, so callers need
    // not test for one.
    int width(const std::wstring& text, int from, int to) const {
        if (m_hdc == nullptr || to <= from)
            return 0;
        SIZE size{};
        GetTextExtentPoint32W(m_hdc, text.c_str() + from, to - from, &size);
        return size.cx;
    }
    // The fallback of 16 also keeps the result above zero, which matters because scrollToCaret and
    // hit divide by it.
    int lineHeight() const {
        TEXTMETRICW tm{};
        if (m_hdc == nullptr || !GetTextMetricsW(m_hdc, &tm) || tm.tmHeight <= 0)
            return 16;
        return tm.tmHeight;
    }

private:
    HWND m_hwnd;
    HDC m_hdc;
    bool m_own;
    HGDIOBJ m_old = nullptr;
};

// One line as drawn: the characters [start, end) and where the next line starts (past a break or a wrap).
struct Line {
    int start;
    // One past the last character drawn, without the break. After a break the next line starts 1
    // or 2 positions later; after a wrap it starts exactly here.
    int end;
};

bool isBreak(const std::wstring& text, int at) {
    return text[static_cast<size_t>(at)] == L'\r' || text[static_cast<size_t>(at)] == L'\n';
}

// `at` has to be the index of a break character. A "\r\n" pair counts 2, a lone "\r" or "\n"
// counts 1.
int breakLength(const std::wstring& text, int at) {
    if (text[static_cast<size_t>(at)] == L'\r' && at + 1 < static_cast<int>(text.size()) &&
        text[static_cast<size_t>(at) + 1] == L'\n')
        return 2;
    return 1;
}

// A single line is one line whatever it holds. A multi-line edit breaks at its line breaks and, without
// ES_AUTOHSCROLL, wraps at the last space that fits the client width (mid-word when a word alone is too wide).
std::vector<Line> layout(HWND hwnd, const std::wstring& text, const MeasureDC& m) {
    // The result holds at least one line, even for empty text, and lineOf, hit and moveCaret index
    // into it relying on that.
    const int length = static_cast<int>(text.size());
    if (!multiLine(hwnd))
        return {Line{0, length}};
    RECT client{};
    GetClientRect(hwnd, &client);
    const int room = client.right - client.left;
    const bool wrap = (style(hwnd) & ES_AUTOHSCROLL) == 0 && room > 0;
    std::vector<Line> lines;
    int start = 0;
    // Each round handles one paragraph. Text that ends in a break gets an empty last line:
    // "ab\r\n" gives [0, 2) and [4, 4), so the caret has a line to stand on after the break.
    for (;;) {
        int end = start;
        while (end < length && !isBreak(text, end))
            ++end;
        // [start, end) is one paragraph; wrap it into lines.
        int from = start;
        while (wrap && from < end && m.width(text, from, end) > room) {
            // Starting at one character guarantees progress: even when a single character is wider
            // than the client, the line takes it and the loop ends.
            int fit = from + 1;
            while (fit < end && m.width(text, from, fit + 1) <= room)
                ++fit;
            int cut = fit;
            // Looks back for a space and cuts after it, so the space stays on the upper line. With
            // "hello world" and room for 8 equally wide characters, fit is 8, the space at index 5
            // gives cut 6, and the lines are [0, 6) and [6, 11). Without a space the cut stays at
            // fit.
            for (int i = fit; i > from; --i) {
                if (text[static_cast<size_t>(i) - 1] == L' ') {
                    cut = i;
                    break;
                }
            }
            lines.push_back(Line{from, cut});
            from = cut;
        }
        lines.push_back(Line{from, end});
        if (end >= length)
            break;
        start = end + breakLength(text, end);
    }
    return lines;
}

// A position where a line wraps belongs to the lower line, because the test is against the next
// line's start. Whatever no earlier line claims falls to the last one.
size_t lineOf(const std::vector<Line>& lines, int at) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (at < lines[i + 1].start)
            return i;
    return lines.size() - 1;
}

// Where a line's text starts inside the client area, for its alignment.
int lineLeft(HWND hwnd, int lineWidth) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int room = client.right - client.left;
    // A line that fills or overflows the client starts at the left edge whatever its alignment, so
    // the offset is never negative and scrolling counts from the text's start.
    if (lineWidth >= room)
        return 0;
    switch (style(hwnd) & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER:
        return (room - lineWidth) / 2;
    case ES_RIGHT:
        return room - lineWidth;
    default:
        return 0;
    }
}

// The position in a line nearest to client x (already corrected for scrolling).
int positionAt(const std::wstring& text, const Line& line, int x, const MeasureDC& m, int left) {
    int best = line.start;
    int bestDistance = std::abs(x - left);
    // line.end is included, so the place after the last character can be reached. On a tie the
    // earlier position wins: with characters 10 pixels wide and left 0, x 14 and x 15 both give
    // position 1, and x 16 gives 2.
    for (int i = line.start + 1; i <= line.end; ++i) {
        const int distance = std::abs(x - (left + m.width(text, line.start, i)));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Scrolling

// Scrolls so that the caret is in view.
void scrollToCaret(HWND hwnd) {
    const std::wstring text = textOf(hwnd);
    const Selection sel = selectionOf(hwnd, text);
    MeasureDC m(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The unit depends on the style: whole lines for a multi-line edit, pixels for a single line.
    const int old = slot(hwnd, scrollSlot);
    int now = old;
    if (multiLine(hwnd)) {
        const auto lines = layout(hwnd, text, m);
        const int line = static_cast<int>(lineOf(lines, sel.caret));
        const int visible = std::max(1, (client.bottom - client.top) / m.lineHeight());
        if (line < now)
            now = line;
        else if (line >= now + visible)
            now = line - visible + 1;
    } else if ((style(hwnd) & ES_AUTOHSCROLL) != 0) {
        const int room = client.right - client.left;
        const int length = static_cast<int>(text.size());
        const int caretX = m.width(text, 0, sel.caret);
        const int full = sel.caret == length ? caretX : m.width(text, 0, length);
        // The window moves just far enough. With room 100, nothing scrolled and the caret at x
        // 130, the offset becomes 31, which puts the one-pixel caret in the last column, 99.
        if (caretX < now)
            now = caretX;
        else if (caretX > now + room - 1)
            now = caretX - room + 1;
        // Nothing stays scrolled off once the whole text fits again.
        if (full <= room)
            now = 0;
        now = std::max(now, 0);
    }
    if (now != old) {
        setSlot(hwnd, scrollSlot, now);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// ---- Changing the selection and the text

void select(HWND hwnd, int anchor, int caret) {
    // An unchanged selection costs no repaint, which matters while the mouse is dragged within one
    // character.
    if (slot(hwnd, anchorSlot) == anchor && slot(hwnd, caretSlot) == caret)
        return;
    setSlot(hwnd, anchorSlot, anchor);
    setSlot(hwnd, caretSlot, caret);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Puts `insert` over the selection, the caret after it, and tells the parent. Nothing of the edit is touched
// after EN_CHANGE: the parent may destroy it there.
void replaceSelection(HWND hwnd, const std::wstring& insert) {
    std::wstring text = textOf(hwnd);
    const Selection sel = selectionOf(hwnd, text);
    // Nothing to remove and nothing to insert means no change, so the parent gets no EN_CHANGE.
    if (sel.from() == sel.to() && insert.empty())
        return;
    text.replace(static_cast<size_t>(sel.from()), static_cast<size_t>(sel.to() - sel.from()), insert);
    // The text goes straight to DefWindowProcW. Sent as a message it would reach the edit's own
    // WM_SETTEXT, which resets the selection and scrolling and sends an EN_CHANGE of its own.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Replacing 2 to 4 of "abcdef" with "X" gives "abXef" and the caret at 3. The anchor goes
    // there too, so nothing stays selected.
    const int caret = sel.from() + static_cast<int>(insert.size());
    setSlot(hwnd, anchorSlot, caret);
    setSlot(hwnd, caretSlot, caret);
    InvalidateRect(hwnd, nullptr, FALSE);
    scrollToCaret(hwnd);
    notify(hwnd, EN_CHANGE);
}

// Guards typing and deleting by key only; EM_REPLACESEL and WM_SETTEXT change the text without
// asking it.
bool readOnly(HWND hwnd) {
    return (style(hwnd) & ES_READONLY) != 0;
}

void typeCharacter(HWND hwnd, wchar_t c) {
    const bool multi = multiLine(hwnd);
    if (readOnly(hwnd))
        return;
    switch (c) {
    case L'\b': {
        const std::wstring text = textOf(hwnd);
        const Selection sel = selectionOf(hwnd, text);
        // Without a selection, Backspace first makes one over what precedes the caret and then
        // deletes it like any other. A whole "\r\n" goes at once: in "ab\r\nc" with the caret at
        // 4, the anchor moves to 2.
        if (sel.from() == sel.to()) {
            if (sel.caret == 0)
                return;
            const int from = sel.caret >= 2 && text.compare(static_cast<size_t>(sel.caret) - 2, 2, L"\r\n") == 0
                                 ? sel.caret - 2
                                 : sel.caret - 1;
            setSlot(hwnd, anchorSlot, from);
        }
        replaceSelection(hwnd, L"");
        return;
    }
    case L'\r':
    case L'\n':
        // Enter is stored as the full pair whichever of the two characters arrived, so
        // outsideBreak and Backspace can treat the break as one unit.
        if (multi && (style(hwnd) & ES_WANTRETURN) != 0)
            replaceSelection(hwnd, L"\r\n");
        return;
    case L'\t':
        if (multi)
            replaceSelection(hwnd, L"\t");
        return;
    default:
        // Other control characters (Ctrl with a letter, Escape) are no text.
        if (c < 0x20 || c == 0x7F)
            return;
        replaceSelection(hwnd, std::wstring(1, c));
        return;
    }
}

void deleteForward(HWND hwnd) {
    if (readOnly(hwnd))
        return;
    const std::wstring text = textOf(hwnd);
    const Selection sel = selectionOf(hwnd, text);
    if (sel.from() == sel.to()) {
        if (sel.caret >= static_cast<int>(text.size()))
            return;
        // Delete takes a line break whole: in "a\r\nb" with the caret at 1, the next position 2
        // lies inside the break and becomes 3. The original caret is the lower end of the range,
        // so it stays in place after the deletion.
        const int to = outsideBreak(text, sel.caret + 1, true);
        setSlot(hwnd, anchorSlot, sel.caret);
        setSlot(hwnd, caretSlot, to);
    }
    replaceSelection(hwnd, L"");
}

void moveCaret(HWND hwnd, WPARAM key) {
    const std::wstring text = textOf(hwnd);
    const Selection sel = selectionOf(hwnd, text);
    const int length = static_cast<int>(text.size());
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    // Control is looked at only for Home and End, where it means the whole text instead of the
    // line.
    const bool wholeText = GetKeyState(VK_CONTROL) < 0;
    int caret = sel.caret;
    MeasureDC m(hwnd);
    const auto lines = layout(hwnd, text, m);
    const Line& line = lines[lineOf(lines, caret)];
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow key first collapses a selection to its edge on that side and
        // moves no further.
        if (!extend && sel.from() != sel.to())
            caret = sel.from();
        else
            caret = outsideBreak(text, std::max(caret - 1, 0), false);
        break;
    case VK_RIGHT:
        if (!extend && sel.from() != sel.to())
            caret = sel.to();
        else
            caret = outsideBreak(text, std::min(caret + 1, length), true);
        break;
    case VK_HOME:
        caret = wholeText ? 0 : line.start;
        break;
    case VK_END:
        caret = wholeText ? length : line.end;
        break;
    case VK_UP:
    case VK_DOWN: {
        if (!multiLine(hwnd))
            return;
        const size_t at = lineOf(lines, caret);
        // Stops at the first and last line. There the key does nothing at all, so an existing
        // selection stays.
        const size_t to = key == VK_UP ? (at == 0 ? 0 : at - 1) : std::min(at + 1, lines.size() - 1);
        if (to == at)
            return;
        // The column is kept as a pixel distance from the line's start, and the target line is
        // searched with left 0 to match. It is measured afresh at each press, so passing through a
        // short line loses the wider column.
        const int x = m.width(text, line.start, caret);
        caret = positionAt(text, lines[to], x, m, 0);
        break;
    }
    default:
        return;
    }
    // Without Shift the anchor follows the caret, which drops the selection.
    select(hwnd, extend ? sel.anchor : caret, caret);
    scrollToCaret(hwnd);
}

// The text position under a client point.
int hit(HWND hwnd, int x, int y) {
    const std::wstring text = textOf(hwnd);
    MeasureDC m(hwnd);
    const auto lines = layout(hwnd, text, m);
    const int scroll = slot(hwnd, scrollSlot);
    size_t row = 0;
    int dx = 0;
    if (multiLine(hwnd)) {
        const int index = std::max(0, y / m.lineHeight() + scroll);
        row = std::min(static_cast<size_t>(index), lines.size() - 1);
    } else {
        dx = scroll;
    }
    const Line& line = lines[row];
    const int left = lineLeft(hwnd, m.width(text, line.start, line.end));
    return positionAt(text, line, x + dx, m, left);
}

// ---- Painting

// Paints the client area into `hdc` with the client's top-left corner at (ox, oy).
void paintClient(HWND hwnd, HDC hdc, int ox, int oy) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const LONG st = style(hwnd);
    // A read-only edit gets the grey background but keeps the normal text colour; only a disabled
    // one gets grey text too.
    const bool greyed = (st & ES_READONLY) != 0 || !IsWindowEnabled(hwnd);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
    HBRUSH brush = nullptr;
    // The default colours are already in the DC when the parent is asked, so its handler can
    // replace them there; the painting reads them back from the DC afterwards.
    if (HWND parent = GetParent(hwnd))
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                      reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    // The parent's handler may have destroyed the edit.
    if (!IsWindow(hwnd))
        return;
    const RECT area{client.left + ox, client.top + oy, client.right + ox, client.bottom + oy};
    // A brush from the parent is used but not deleted, unlike the one created below.
    if (brush != nullptr) {
        FillRect(hdc, &area, brush);
    } else { // the parent left the colours to the edit
        HBRUSH own = CreateSolidBrush(GetBkColor(hdc));
        FillRect(hdc, &area, own);
        DeleteObject(own);
    }

    const std::wstring text = textOf(hwnd);
    const Selection sel = selectionOf(hwnd, text);
    const bool showSelection = sel.from() != sel.to() && (slot(hwnd, focusSlot) != 0 || (st & ES_NOHIDESEL) != 0);
    MeasureDC m(hwnd, hdc);
    const auto lines = layout(hwnd, text, m);
    const int lineHeight = m.lineHeight();
    const bool multi = (st & ES_MULTILINE) != 0;
    const int scroll = slot(hwnd, scrollSlot);
    const COLORREF textColor = GetTextColor(hdc);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    HBRUSH highlight = showSelection ? CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)) : nullptr;
    // A multi-line edit starts at its first line in view and stops at the first line below the
    // client. A single line starts at 0, since its scroll offset counts pixels.
    for (size_t i = multi ? static_cast<size_t>(std::max(scroll, 0)) : 0; i < lines.size(); ++i) {
        const int y = oy + (multi ? static_cast<int>(i) - scroll : 0) * lineHeight;
        if (y >= area.bottom)
            break;
        const Line& line = lines[i];
        int x = ox + lineLeft(hwnd, m.width(text, line.start, line.end)) - (multi ? 0 : scroll);
        // Three runs: before, inside and after the selection.
        const int cuts[4] = {line.start, std::clamp(sel.from(), line.start, line.end),
                             std::clamp(sel.to(), line.start, line.end), line.end};
        // For the line [6, 11) and a selection from 3 to 8 the cuts are 6, 6, 8, 11: the first run
        // is empty, 6 to 8 is highlighted and 8 to 11 is plain. A selection that misses the line
        // leaves the middle run empty.
        for (int run = 0; run < 3; ++run) {
            const int from = cuts[run];
            const int to = cuts[run + 1];
            if (to <= from)
                continue;
            const int width = m.width(text, from, to);
            const bool selected = run == 1 && showSelection;
            if (selected) {
                const RECT band{x, y, x + width, y + lineHeight};
                FillRect(hdc, &band, highlight);
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            ExtTextOutW(hdc, x, y, ETO_CLIPPED, &area, text.c_str() + from, static_cast<UINT>(to - from), nullptr);
            if (selected)
                SetTextColor(hdc, textColor);
            x += width;
        }
        // The caret, where typing goes: a line of the text's colour as tall as the line, drawn by a focused edit
        // without a selection (a selection shows where typing goes itself). It does not blink.
        const bool caretHere = sel.caret >= line.start && sel.caret <= line.end && lineOf(lines, sel.caret) == i;
        // At a wrap the same position ends one line and starts the next; the lineOf test above
        // picks one of them, so the caret is not drawn twice.
        if (caretHere && sel.from() == sel.to() && slot(hwnd, focusSlot) != 0 && IsWindowEnabled(hwnd)) {
            const int caretX = ox + lineLeft(hwnd, m.width(text, line.start, line.end)) - (multi ? 0 : scroll) +
                               m.width(text, line.start, sel.caret);
            // Clamping keeps the one-pixel bar inside the client: in an area from 0 to 100, a
            // caret at x 100 is drawn at 99.
            const RECT bar{std::clamp(caretX, area.left, area.right - 1), y,
                           std::clamp(caretX, area.left, area.right - 1) + 1, std::min(y + lineHeight, area.bottom)};
            HBRUSH ink = CreateSolidBrush(textColor);
            FillRect(hdc, &bar, ink);
            DeleteObject(ink);
        }
    }
    if (highlight != nullptr)
        DeleteObject(highlight);
    SetBkMode(hdc, oldMode);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    paintClient(hwnd, hdc, 0, 0);
    EndPaint(hwnd, &ps);
}

// WM_PRINT: the window as it looks, its top-left corner at the DC's origin.
void print(HWND hwnd, HDC hdc, LPARAM flags) {
    if (hdc == nullptr || ((flags & PRF_CHECKVISIBLE) != 0 && !IsWindowVisible(hwnd)))
        return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    // The client's corner in screen coordinates, less the window's corner, is the offset of the
    // client inside the window, so the text lands within the frame.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    if ((flags & PRF_NONCLIENT) != 0 && (style(hwnd) & WS_BORDER) != 0) {
        const RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
        HBRUSH line = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(hdc, &frame, line);
        DeleteObject(line);
    }
    if ((flags & PRF_CLIENT) != 0)
        paintClient(hwnd, hdc, origin.x - window.left, origin.y - window.top);
}

UINT dialogCode(HWND hwnd, LPARAM lParam) {
    // These codes leave Enter, Escape and Tab in a single-line edit to IsDialogMessageW, while
    // DLGC_HASSETSEL makes it select the whole text when Tab arrives here.
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!multiLine(hwnd))
        return code;
    // A multi-line edit wants every key but leaves Escape, and Enter without ES_WANTRETURN, to the dialog.
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // Without a message to judge by, a multi-line edit claims all keys. Tab is claimed too, so it
    // is typed rather than moving the focus.
    if (msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_ESCAPE || (msg->wParam == VK_RETURN && (style(hwnd) & ES_WANTRETURN) == 0)))
        return code;
    return code | DLGC_WANTALLKEYS;
}

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFONT:
        // Only the handle is stored. Lines are laid out anew at each use, so a new font needs a
        // repaint and nothing else.
        SetWindowLongPtrW(hwnd, fontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(hwnd, fontSlot);
    case WM_SETTEXT: {
        // If the new text is refused, the selection and scrolling still belong to the old text and
        // stay as they are.
        if (DefWindowProcW(hwnd, msg, wParam, lParam) == 0)
            return FALSE;
        setSlot(hwnd, anchorSlot, 0);
        setSlot(hwnd, caretSlot, 0);
        setSlot(hwnd, scrollSlot, 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETDLGCODE:
        return dialogCode(hwnd, lParam);
    case WM_CHAR:
        typeCharacter(hwnd, static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_DELETE:
            deleteForward(hwnd);
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
            moveCaret(hwnd, wParam);
            break;
        default:
            break;
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // Taking the focus sends EN_SETFOCUS to the parent, which may destroy the edit before the
        // click is handled.
        if (!IsWindow(hwnd))
            return 0;
        const int at = hit(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const Selection sel = selectionOf(hwnd, textOf(hwnd));
        // Shift with a click extends from the existing anchor; a plain click starts afresh at the
        // point.
        select(hwnd, (wParam & MK_SHIFT) != 0 ? sel.anchor : at, at);
        setSlot(hwnd, trackingSlot, 1);
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (slot(hwnd, trackingSlot) != 0 && (wParam & MK_LBUTTON) != 0) {
            const Selection sel = selectionOf(hwnd, textOf(hwnd));
            select(hwnd, sel.anchor, hit(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            // Brings the dragged caret into view, so pulling past an edge scrolls the text along.
            scrollToCaret(hwnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (slot(hwnd, trackingSlot) != 0) {
            setSlot(hwnd, trackingSlot, 0);
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. Losing it to another window ends the drag,
        // even if the button's release never arrives here.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            setSlot(hwnd, trackingSlot, 0);
        return 0;
    case WM_SETFOCUS:
        // The painting reads this flag to decide whether to show the caret and, without
        // ES_NOHIDESEL, the selection.
        setSlot(hwnd, focusSlot, 1);
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        setSlot(hwnd, focusSlot, 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case EM_GETSEL: {
        const Selection sel = selectionOf(hwnd, textOf(hwnd));
        if (auto* start = reinterpret_cast<DWORD*>(wParam))
            *start = static_cast<DWORD>(sel.from());
        if (auto* end = reinterpret_cast<DWORD*>(lParam))
            *end = static_cast<DWORD>(sel.to());
        // The return value has 16 bits for each end, so a selection from 2 to 5 returns
        // 0x00050002. A larger end returns -1, while the pointers above still receive the full
        // values.
        if (sel.to() > 0xFFFF)
            return -1;
        return MAKELONG(sel.from(), sel.to());
    }
    case EM_SETSEL: {
        const std::wstring text = textOf(hwnd);
        const int length = static_cast<int>(text.size());
        auto start = static_cast<int>(static_cast<INT_PTR>(wParam));
        auto end = static_cast<int>(lParam);
        if (start == -1) { // drops the selection, the caret stays
            const int caret = selectionOf(hwnd, text).caret;
            select(hwnd, caret, caret);
            return 0;
        }
        // A negative end means the end of the text, so 0 and -1 together select everything.
        if (end < 0)
            end = length;
        // The start rounds back and the end rounds forward, so a break that is partly covered is
        // selected whole. The caret goes to `end`, and the view does not scroll until
        // EM_SCROLLCARET asks for it.
        start = outsideBreak(text, std::clamp(start, 0, length), false);
        end = outsideBreak(text, std::clamp(end, 0, length), true);
        select(hwnd, start, end);
        return 0;
    }
    case EM_REPLACESEL: {
        // The program may change a read-only edit; a single line keeps what comes before the first line break.
        std::wstring insert = lParam != 0 ? std::wstring(reinterpret_cast<LPCWSTR>(lParam)) : std::wstring();
        if (!multiLine(hwnd))
            insert = insert.substr(0, insert.find_first_of(L"\r\n"));
        // For a single line, "one\r\ntwo" has been cut to "one" by now; text without a break
        // passes unchanged.
        replaceSelection(hwnd, insert);
        return 0;
    }
    case EM_SCROLLCARET:
        scrollToCaret(hwnd);
        return TRUE;
    case EM_SETREADONLY: {
        const LONG st = style(hwnd);
        // The style bit is the only record of the state, and it is read again at each use, so
        // changing it takes effect at once.
        SetWindowLongW(hwnd, GWL_STYLE, wParam != 0 ? st | ES_READONLY : st & ~ES_READONLY);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case WM_ERASEBKGND:
        return 1; // the painting fills the whole client area
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_PRINT:
        print(hwnd, reinterpret_cast<HDC>(wParam), lParam);
        return 0;
    case WM_PRINTCLIENT:
        paintClient(hwnd, reinterpret_cast<HDC>(wParam), 0, 0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace
