// The combo's drop-down list, class "ComboLBox": a pop-up window owned by the combo. While open it holds the mouse
// capture, so a press anywhere else reaches it and dismisses the list, and the wheel turns reach it. It opens on the
// screen: below the combo, else above it, else on the side with more room, shortened to fit, and moved in from the
// left and right edges. A list with more rows than it shows has a scroll bar along its right edge (arrows, track,
// thumb to drag, and the wheel). Owner-drawn rows are clipped to their rectangles.
#include "win32_combo.h"
#include "win32_gdi_surface.h"
#include "win32_rowscroll.h"
#include "win32_state.h"

#include <algorithm>

namespace win32::combo {

namespace {

constexpr int comboSlot = 0; // the combo this list belongs to
constexpr int maxVisibleRows = 30;
constexpr int borderWidth = 1; // the list's frame, WS_BORDER
constexpr int leastThumb = 8;  // a thumb stays this high however long the list
const COLORREF thumbColour = RGB(205, 205, 205);
const COLORREF trackColour = RGB(240, 240, 240);

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct ListClass {
    ListClass() { win32impl::registerSystemClass(L"ComboLBox", listProc, sizeof(LONG_PTR)); }
} const listClass;

bool hasScrollBar(const Combo& c) {
    return static_cast<int>(c.rows.size()) > visibleRows(c);
}

// Where the rows end on the right: at the scroll bar when there is one.
int rowsRight(const Combo& c, HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return hasScrollBar(c) ? std::max(0, static_cast<int>(client.right) - GetSystemMetrics(SM_CXVSCROLL))
                           : static_cast<int>(client.right);
}

// The scroll bar's parts in client coordinates: arrow boxes at both ends, the track between them and the thumb on it.
struct ScrollBar {
    RECT whole{};
    RECT up{};
    RECT down{};
    RECT thumb{};
    int trackTop = 0;
    int travel = 0; // how far the thumb's top moves from the first row's place to the last
};

ScrollBar scrollBarOf(const Combo& c, HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    ScrollBar bar;
    bar.whole = RECT{rowsRight(c, list), 0, client.right, client.bottom};
    const int arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), static_cast<int>(client.bottom) / 2);
    bar.up = RECT{bar.whole.left, 0, bar.whole.right, arrow};
    bar.down = RECT{bar.whole.left, client.bottom - arrow, bar.whole.right, client.bottom};
    bar.trackTop = arrow;
    const int track = std::max(0, static_cast<int>(client.bottom) - 2 * arrow);
    const int count = static_cast<int>(c.rows.size());
    const int shown = visibleRows(c);
    const int span = std::max(1, count - shown);
    const int length = std::min(track, std::max(leastThumb, count > 0 ? track * shown / count : track));
    bar.travel = track - length;
    const int top = bar.trackTop + bar.travel * std::clamp(c.top, 0, span) / span;
    bar.thumb = RECT{bar.whole.left, top, bar.whole.right, top + length};
    return bar;
}

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Shows rows from `top` on, kept within the rows; the list is drawn again when that moved it.
void scrollTo(const std::shared_ptr<Combo>& c, int top) {
    const int last = std::max(0, static_cast<int>(c->rows.size()) - visibleRows(*c));
    top = std::clamp(top, 0, last);
    if (top == c->top || c->list == nullptr)
        return;
    c->top = top;
    InvalidateRect(c->list, nullptr, TRUE);
}

// A press on the scroll bar: the arrows move a row, the track a page, the thumb starts a drag.
void pressScrollBar(const std::shared_ptr<Combo>& c, HWND list, POINT p) {
    const ScrollBar bar = scrollBarOf(*c, list);
    const int page = std::max(1, visibleRows(*c) - 1);
    if (inside(bar.up, p)) {
        scrollTo(c, c->top - 1);
    } else if (inside(bar.down, p)) {
        scrollTo(c, c->top + 1);
    } else if (inside(bar.thumb, p)) {
        c->dragging = true;
        c->dragOffset = p.y - bar.thumb.top;
    } else if (p.y < bar.thumb.top) {
        scrollTo(c, c->top - page);
    } else {
        scrollTo(c, c->top + page);
    }
}

// The thumb dragged to the pointer's height: the row whose place that is comes first.
void dragThumb(const std::shared_ptr<Combo>& c, HWND list, POINT p) {
    const ScrollBar bar = scrollBarOf(*c, list);
    const int span = static_cast<int>(c->rows.size()) - visibleRows(*c);
    if (bar.travel <= 0 || span <= 0)
        return;
    const int moved = std::clamp(static_cast<int>(p.y) - c->dragOffset - bar.trackTop, 0, bar.travel);
    scrollTo(c, (moved * span + bar.travel / 2) / bar.travel);
}

void fill(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void paintScrollBar(const Combo& c, HWND list, HDC hdc) {
    const ScrollBar bar = scrollBarOf(c, list);
    fill(hdc, bar.whole, trackColour);
    drawArrowBox(hdc, bar.up, true, GetSysColor(COLOR_BTNTEXT));
    drawArrowBox(hdc, bar.down, false, GetSysColor(COLOR_BTNTEXT));
    const RECT thumb{bar.thumb.left + 2, bar.thumb.top, bar.thumb.right - 2, bar.thumb.bottom};
    fill(hdc, thumb, thumbColour);
}

RECT rowRect(const Combo& c, HWND list, int row) {
    const int y = (row - c.top) * c.rowHeight;
    return RECT{0, y, rowsRight(c, list), y + c.rowHeight};
}

// The row under a client point, and whether the point lies outside the rows (the scroll bar is outside them).
int rowAt(const Combo& c, HWND list, POINT p, bool& outside) {
    RECT client{};
    GetClientRect(list, &client);
    const int count = static_cast<int>(c.rows.size());
    outside = p.x < client.left || p.x >= rowsRight(c, list) || p.y < client.top || p.y >= client.bottom;
    if (count == 0 || c.rowHeight <= 0) {
        outside = true;
        return 0;
    }
    const int y = std::clamp(static_cast<int>(p.y), 0, std::max(0, static_cast<int>(client.bottom) - 1));
    int row = c.top + y / c.rowHeight;
    if (row >= count) {
        outside = true;
        row = count - 1;
    }
    return row;
}

UINT rowState(const Combo& c, int row) {
    UINT state = row == c.hovered ? ODS_SELECTED | ODS_FOCUS : 0;
    if (!IsWindowEnabled(c.self))
        state |= ODS_DISABLED;
    return state;
}

void paintList(HWND list) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(list, &ps);
    if (hdc == nullptr)
        return;
    const auto c = comboOfList(list);
    RECT client{};
    GetClientRect(list, &client);
    if (c && c->alive()) {
        // The colours come from the combo, which passes the question on to its parent.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(c->self, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(list)));
        HBRUSH own = nullptr;
        if (brush == nullptr)
            brush = own = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        FillRect(hdc, &client, brush);
        if (own != nullptr)
            DeleteObject(own);
        HGDIOBJ oldFont = c->font != nullptr ? SelectObject(hdc, c->font) : nullptr;
        const int end = std::min(static_cast<int>(c->rows.size()), c->top + visibleRows(*c));
        for (int row = c->top; row < end && c->alive() && IsWindow(list); ++row) {
            const RECT r = rowRect(*c, list, row);
            drawItem(*c, hdc, row, r, ODA_DRAWENTIRE, rowState(*c, row));
            if (row == c->hovered && c->alive())
                drawItem(*c, hdc, row, r, ODA_FOCUS, rowState(*c, row));
        }
        if (oldFont != nullptr && IsWindow(list))
            SelectObject(hdc, oldFont);
        if (c->alive() && IsWindow(list) && hasScrollBar(*c))
            paintScrollBar(*c, list, hdc);
    }
    EndPaint(list, &ps);
}

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto c = comboOfList(hwnd);
    if (!c)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_PAINT:
        paintList(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills the rows
    case WM_MOUSEMOVE: {
        if (c->dragging) {
            dragThumb(c, hwnd, p);
            return 0;
        }
        bool outside = false;
        const int row = rowAt(*c, hwnd, p, outside);
        if (c->dropped && !outside)
            hoverRow(c, row);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        if (!c->dropped)
            return 0;
        RECT client{};
        GetClientRect(hwnd, &client);
        if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) {
            dismiss(c); // a press outside the list, the combo's own face included
            return 0;
        }
        if (msg != WM_RBUTTONDOWN && hasScrollBar(*c) && p.x >= rowsRight(*c, hwnd)) {
            pressScrollBar(c, hwnd, p);
            return 0;
        }
        bool outside = false;
        const int row = rowAt(*c, hwnd, p, outside);
        if (!outside)
            hoverRow(c, row);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (c->dragging) {
            c->dragging = false; // the end of a drag chooses nothing
            return 0;
        }
        bool outside = false;
        const int row = rowAt(*c, hwnd, p, outside);
        // A release off the rows (the one ending the press that opened the list, say) keeps the list open.
        if (c->dropped && !outside)
            choose(c, row, true);
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (c->dropped)
            scrollTo(c, c->top + win32impl::wheelRows(wParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (c->dropped && reinterpret_cast<HWND>(lParam) != hwnd)
            dismiss(c);
        return 0;
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int row = rowAt(*c, hwnd, p, outside);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(row), outside ? 1 : 0));
    }
    case LB_GETCOUNT:
        return static_cast<LRESULT>(c->rows.size());
    case LB_GETCURSEL:
        return c->hovered;
    case LB_SETCURSEL: // the open list's highlighted row
        if (!c->validRow(static_cast<int>(wParam)))
            return LB_ERR;
        hoverRow(c, static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case LB_GETTOPINDEX:
        return c->top;
    case LB_GETITEMHEIGHT:
        return c->rowHeight;
    case WM_NCDESTROY:
        if (c->list == hwnd)
            c->list = nullptr;
        SetWindowLongPtrW(hwnd, comboSlot, 0);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void drawArrowBox(HDC hdc, const RECT& box, bool up, COLORREF colour) {
    fill(hdc, box, GetSysColor(COLOR_BTNFACE));
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    const int dy = up ? -2 : 2;
    const POINT arrow[3] = {{cx - 4, cy - dy}, {cx + 4, cy - dy}, {cx, cy + dy}};
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Polygon(hdc, arrow, 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

std::shared_ptr<Combo> comboOfList(HWND list) {
    auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(list, comboSlot));
    return combo != nullptr ? comboOf(combo) : nullptr;
}

int visibleRows(const Combo& c) {
    const int room = c.fit > 0 ? std::min(c.fit, maxVisibleRows) : maxVisibleRows;
    return std::clamp(static_cast<int>(c.rows.size()), 1, room);
}

HWND createList(const std::shared_ptr<Combo>& c) {
    HWND list = CreateWindowExW(WS_EX_TOOLWINDOW, L"ComboLBox", L"", WS_POPUP | WS_BORDER, 0, 0, 1, 1, c->self, nullptr,
                                nullptr, nullptr);
    if (list != nullptr)
        SetWindowLongPtrW(list, comboSlot, reinterpret_cast<LONG_PTR>(c->self));
    return list;
}

void openList(const std::shared_ptr<Combo>& c) {
    if (c->dropped || c->list == nullptr)
        return;
    if (!notify(c, CBN_DROPDOWN) || c->dropped || c->list == nullptr)
        return;
    const int count = static_cast<int>(c->rows.size());
    c->hovered = c->selected;
    c->dragging = false;
    RECT r{};
    GetWindowRect(c->self, &r);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Below when the rows fit there, else above when they fit there, else on the roomier side with as many rows as
    // it holds (one at least).
    const int rowHeight = std::max(1, c->rowHeight);
    const int wanted = std::clamp(count, 1, maxVisibleRows) * rowHeight + 2 * borderWidth;
    // The room on either side counts only what lies on the screen: a combo partly off it has no more.
    const int below = std::clamp(screenHeight - static_cast<int>(r.bottom), 0, screenHeight);
    const int above = std::clamp(static_cast<int>(r.top), 0, screenHeight);
    const bool down = wanted <= below || (wanted > above && below >= above);
    const int room = std::max(down ? below : above, rowHeight + 2 * borderWidth);
    c->fit = std::max(1, (std::min(wanted, room) - 2 * borderWidth) / rowHeight);
    const int visible = visibleRows(*c);
    const int height = visible * rowHeight + 2 * borderWidth;
    const int y = std::clamp(down ? static_cast<int>(r.bottom) : static_cast<int>(r.top) - height, 0,
                             std::max(0, screenHeight - height));
    // As wide as the combo (the screen at most), moved in from either edge.
    const int width = std::min(static_cast<int>(r.right - r.left), screenWidth);
    const int x = std::clamp(static_cast<int>(r.left), 0, screenWidth - width);
    c->top = std::clamp(c->hovered - visible + 1, 0, std::max(0, count - visible));
    if (c->hovered >= 0 && c->hovered < c->top)
        c->top = c->hovered;
    c->dropped = true;
    SetWindowPos(c->list, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(c->list, nullptr, TRUE);
    SetCapture(c->list);
    InvalidateRect(c->self, nullptr, FALSE);
}

bool closeList(const std::shared_ptr<Combo>& c) {
    if (!c->dropped)
        return false;
    c->dropped = false; // first: releasing the capture below must not dismiss again
    c->dragging = false;
    if (c->list != nullptr) {
        ShowWindow(c->list, SW_HIDE);
        if (GetCapture() == c->list)
            ReleaseCapture();
    }
    if (c->alive())
        InvalidateRect(c->self, nullptr, FALSE);
    return notify(c, CBN_CLOSEUP);
}

void hoverRow(const std::shared_ptr<Combo>& c, int row) {
    if (!c->validRow(row) || row == c->hovered || c->list == nullptr)
        return;
    const int old = c->hovered;
    const int visible = visibleRows(*c);
    if (row < c->top || row >= c->top + visible) {
        // Scrolling: the whole list is drawn again.
        c->hovered = row;
        c->top = row < c->top ? row : row - visible + 1;
        InvalidateRect(c->list, nullptr, TRUE);
        return;
    }
    HWND list = c->list;
    HDC hdc = GetDC(list);
    if (hdc == nullptr)
        return;
    HGDIOBJ oldFont = c->font != nullptr ? SelectObject(hdc, c->font) : nullptr;
    if (c->validRow(old) && old >= c->top && old < c->top + visible) {
        const RECT r = rowRect(*c, list, old);
        c->hovered = -1;
        drawItem(*c, hdc, old, r, ODA_FOCUS, rowState(*c, old));
        if (c->alive())
            drawItem(*c, hdc, old, r, ODA_SELECT, rowState(*c, old));
    }
    c->hovered = row;
    if (c->alive() && IsWindow(list)) {
        const RECT r = rowRect(*c, list, row);
        drawItem(*c, hdc, row, r, ODA_SELECT, rowState(*c, row));
        if (c->alive())
            drawItem(*c, hdc, row, r, ODA_FOCUS, rowState(*c, row));
    }
    if (oldFont != nullptr && IsWindow(list))
        SelectObject(hdc, oldFont);
    ReleaseDC(list, hdc);
}

void drawItem(const Combo& c, HDC hdc, int item, const RECT& rect, UINT action, UINT state) {
    const bool valid = c.validRow(item);
    if (c.ownerDraw()) {
        HWND parent = GetParent(c.self);
        if (parent == nullptr)
            return;
        DRAWITEMSTRUCT d{ODT_COMBOBOX,
                         static_cast<UINT>(GetDlgCtrlID(c.self)),
                         static_cast<UINT>(item),
                         action,
                         state,
                         c.self,
                         hdc,
                         rect,
                         valid ? c.rows[static_cast<size_t>(item)].data : 0};
        // The owner draws inside the row only: a long text stops at its edge, short of the drop button or the
        // scroll bar.
        RECT kept{};
        bool hadClip = false;
        const bool saved = win32impl::dcClip(hdc, kept, hadClip);
        IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
        SendMessageW(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        if (saved)
            win32impl::setDcClip(hdc, kept, hadClip);
        return;
    }
    if (action == ODA_FOCUS) {
        DrawFocusRect(hdc, &rect);
        return;
    }
    const bool highlighted = (state & ODS_SELECTED) != 0 && (state & ODS_DISABLED) == 0;
    HBRUSH fill = CreateSolidBrush(GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(hdc, &rect, fill);
    DeleteObject(fill);
    if (!valid)
        return;
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(
        hdc, GetSysColor((state & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT
                                                     : (highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    RECT text{rect.left + 2, rect.top, rect.right - 2, rect.bottom};
    const std::wstring& s = c.rows[static_cast<size_t>(item)].text;
    DrawTextW(hdc, s.c_str(), static_cast<int>(s.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
}

int textHeight(HFONT font) {
    HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return 16;
    HGDIOBJ old = SelectObject(hdc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    const int height = GetTextMetricsW(hdc, &tm) ? static_cast<int>(tm.tmHeight) : 14;
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    return height;
}

} // namespace win32::combo
