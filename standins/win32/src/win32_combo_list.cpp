// The combo's drop-down list, class "ComboLBox": a pop-up window owned by the combo. While open it holds the mouse
// capture, so a press anywhere else reaches it and dismisses the list.
#include "win32_combo.h"
#include "win32_state.h"

#include <algorithm>

namespace win32::combo {

namespace {

constexpr int comboSlot = 0; // the combo this list belongs to
constexpr int maxVisibleRows = 30;

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct ListClass {
    ListClass() { win32impl::registerSystemClass(L"ComboLBox", listProc, sizeof(LONG_PTR)); }
} const listClass;

RECT rowRect(const Combo& c, HWND list, int row) {
    RECT client{};
    GetClientRect(list, &client);
    const int y = (row - c.top) * c.rowHeight;
    return RECT{0, y, client.right, y + c.rowHeight};
}

// The row under a client point, and whether the point lies outside the rows.
int rowAt(const Combo& c, HWND list, POINT p, bool& outside) {
    RECT client{};
    GetClientRect(list, &client);
    const int count = static_cast<int>(c.rows.size());
    outside = p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom;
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
        bool outside = false;
        const int row = rowAt(*c, hwnd, p, outside);
        if (!outside)
            hoverRow(c, row);
        return 0;
    }
    case WM_LBUTTONUP: {
        bool outside = false;
        const int row = rowAt(*c, hwnd, p, outside);
        // A release off the rows (the one ending the press that opened the list, say) keeps the list open.
        if (c->dropped && !outside)
            choose(c, row, true);
        return 0;
    }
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

std::shared_ptr<Combo> comboOfList(HWND list) {
    auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(list, comboSlot));
    return combo != nullptr ? comboOf(combo) : nullptr;
}

int visibleRows(const Combo& c) {
    return std::clamp(static_cast<int>(c.rows.size()), 1, maxVisibleRows);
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
    const int visible = visibleRows(*c);
    c->top = std::clamp(c->hovered - visible + 1, 0, std::max(0, count - visible));
    if (c->hovered >= 0 && c->hovered < c->top)
        c->top = c->hovered;
    RECT r{};
    GetWindowRect(c->self, &r);
    const int height = visible * c->rowHeight + 2; // the rows inside a 1-px border
    int y = r.bottom;
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && r.top - height >= 0)
        y = r.top - height; // no room below: above the combo
    c->dropped = true;
    SetWindowPos(c->list, HWND_TOP, r.left, y, r.right - r.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(c->list, nullptr, TRUE);
    SetCapture(c->list);
    InvalidateRect(c->self, nullptr, FALSE);
}

bool closeList(const std::shared_ptr<Combo>& c) {
    if (!c->dropped)
        return false;
    c->dropped = false; // first: releasing the capture below must not dismiss again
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
        SendMessageW(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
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
