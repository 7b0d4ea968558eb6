// The HEADER class: captions, divider dragging and its notifications. The order of the notifications and the
// divider geometry are documented in win32_header.h.
#include "win32_header.h"
#include "win32_input.h"
#include "win32_scroll.h"
#include "win32_state.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Item {
    int width = 0;
    std::wstring text;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM data = 0;
};

// State of one header window, shared between the registry and whichever window procedure calls are
// running. A null self marks a destroyed window, which code must test after each notification
// before going on.
struct Header {
    HWND self = nullptr;
    std::vector<Item> items;
    HFONT font = nullptr;
    // A divider drag: the item, where the press was and the width it had then.
    int tracking = -1;
    int pressX = 0;
    int pressWidth = 0;
};

// Guards the map only, not the contents of a Header. It is released before any notification goes
// out, so a parent that creates or destroys headers in its handler does not deadlock.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<HWND, std::shared_ptr<Header>>& registry() {
    static std::unordered_map<HWND, std::shared_ptr<Header>> headers;
    return headers;
}

std::shared_ptr<Header> headerOf(HWND hwnd) {
    std::lock_guard<std::mutex> guard(registryLock());
    auto it = registry().find(hwnd);
    return it == registry().end() ? nullptr : it->second;
}

LRESULT CALLBACK headerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The constructor of this static object registers the window class during static initialization,
// before any header is created from main.
struct HeaderClass {
    HeaderClass() { win32impl::registerSystemClass(WC_HEADERW, headerProc, 0); }
} headerClass;

// The right edge of the item, found by adding up the widths: with widths 100 and 50, item 1 gives
// 150. The item must be a valid index.
int dividerX(const Header& h, int item) {
    int x = 0;
    for (int i = 0; i <= item; ++i)
        x += h.items[static_cast<size_t>(i)].width;
    return x;
}

// The divider under x, the later one where grips overlap; -1 for none.
int dividerAt(const Header& h, int x) {
    int found = -1;
    int right = 0;
    for (size_t i = 0; i < h.items.size(); ++i) {
        right += h.items[i].width;
        // Overwriting an earlier match lets the later divider win, so a column of zero width can
        // be dragged open again. With widths 100 and 0 both dividers lie at 100, and a press there
        // finds item 1.
        if (std::abs(x - right) <= HEADER_DIVIDER_GRIP)
            found = static_cast<int>(i);
    }
    return found;
}

// The parent handles this synchronously and may delete items or destroy the header before it
// returns, so callers must check both again before using them. Without a parent the result is 0,
// which counts as consent.
LRESULT notify(HWND hwnd, UINT code, int item, HDITEMW* pitem) {
    NMHEADERW nm{};
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iButton = 0;
    nm.pitem = pitem;
    HWND parent = GetParent(hwnd);
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

void copyOut(const Item& item, HDITEMW& out) {
    if (out.mask & HDI_WIDTH)
        out.cxy = item.width;
    if (out.mask & HDI_FORMAT)
        out.fmt = item.format;
    if (out.mask & HDI_LPARAM)
        out.lParam = item.data;
    if ((out.mask & HDI_TEXT) && out.pszText != nullptr && out.cchTextMax > 0) {
        // One place is kept for the terminator: a buffer of 5 receives "Head" from "Header".
        const size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
        std::copy_n(item.text.begin(), n, out.pszText);
        out.pszText[n] = L'\0';
    }
}

// Fields outside the mask keep their values. A negative width becomes 0, which keeps divider
// positions from running backwards, and a null text pointer clears the caption.
void copyIn(const HDITEMW& in, Item& item) {
    if (in.mask & HDI_WIDTH)
        item.width = std::max(0, in.cxy);
    if (in.mask & HDI_FORMAT)
        item.format = in.fmt;
    if (in.mask & HDI_LPARAM)
        item.data = in.lParam;
    if (in.mask & HDI_TEXT)
        item.text = in.pszText != nullptr ? std::wstring(in.pszText) : std::wstring();
}

// A width change the way a user's drag makes it: asked, stored, told. False when the parent refused or the header
// went away meanwhile.
bool changeWidth(const std::shared_ptr<Header>& h, int item, int width) {
    HDITEMW change{};
    change.mask = HDI_WIDTH;
    change.cxy = width;
    if (notify(h->self, HDN_ITEMCHANGINGW, item, &change) != 0 || h->self == nullptr)
        return false;
    // The parent may have deleted items while it was being asked, so the index is checked again.
    if (item >= static_cast<int>(h->items.size()))
        return false;
    // Stores the width asked for; a change the parent makes to the notification's copy is not read
    // back.
    h->items[static_cast<size_t>(item)].width = width;
    InvalidateRect(h->self, nullptr, TRUE);
    notify(h->self, HDN_ITEMCHANGEDW, item, &change);
    return h->self != nullptr;
}

void paintHeader(const std::shared_ptr<Header>& h) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(h->self, &ps);
    if (hdc == nullptr)
        return;
    RECT client{};
    GetClientRect(h->self, &client);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(hdc, &client, face);
    DeleteObject(face);
    // Flat captions: a line under the row and one at each divider.
    HBRUSH line = CreateSolidBrush(RGB(213, 213, 213));
    RECT bottom{client.left, client.bottom - 1, client.right, client.bottom};
    FillRect(hdc, &bottom, line);
    // The program's font is only borrowed: it is selected here, taken out again before EndPaint
    // and not deleted.
    HGDIOBJ oldFont =
        SelectObject(hdc, h->font != nullptr ? static_cast<HGDIOBJ>(h->font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    int x = 0;
    for (const Item& item : h->items) {
        RECT text{x + HEADER_TEXT_INSET, client.top, x + item.width - HEADER_TEXT_INSET, client.bottom - 1};
        UINT align = (item.format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                     : (item.format & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                     : DT_LEFT;
        // A column no wider than its two insets has no room for text and gets only its divider.
        if (text.right > text.left)
            DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                      align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        x += item.width;
        // The line fills the last pixel column inside the item: for a right edge of 100 it covers
        // 99.
        RECT divider{x - 1, client.top, x, client.bottom};
        FillRect(hdc, &divider, line);
    }
    SelectObject(hdc, oldFont);
    DeleteObject(line);
    EndPaint(h->self, &ps);
}

LRESULT itemMessage(const std::shared_ptr<Header>& h, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int count = static_cast<int>(h->items.size());
    const int index = static_cast<int>(wParam);
    auto* item = reinterpret_cast<HDITEMW*>(lParam);
    switch (msg) {
    case HDM_GETITEMCOUNT:
        return count;
    case HDM_INSERTITEMW: {
        if (item == nullptr || index < 0)
            return -1;
        Item added;
        copyIn(*item, added);
        // An index past the end appends: 10 in a header of three items inserts at 3, and 3 is
        // returned.
        const int at = std::min(index, count);
        h->items.insert(h->items.begin() + at, added);
        InvalidateRect(h->self, nullptr, TRUE);
        return at;
    }
    case HDM_DELETEITEM:
        if (index < 0 || index >= count)
            return FALSE;
        h->items.erase(h->items.begin() + index);
        // Mouse moves use the tracked index without a range check, so a drag whose index has
        // fallen off the end must stop here.
        if (h->tracking >= static_cast<int>(h->items.size()))
            h->tracking = -1;
        InvalidateRect(h->self, nullptr, TRUE);
        return TRUE;
    case HDM_GETITEMW:
        if (item == nullptr || index < 0 || index >= count)
            return FALSE;
        copyOut(h->items[static_cast<size_t>(index)], *item);
        return TRUE;
    case HDM_SETITEMW: {
        // The program's changes are announced like the user's, so the parent lays out alike.
        if (item == nullptr || index < 0 || index >= count)
            return FALSE;
        // The parent is shown a copy, so what its handler writes there reaches neither the
        // caller's structure nor the stored item.
        HDITEMW change = *item;
        if (notify(h->self, HDN_ITEMCHANGINGW, index, &change) != 0 || h->self == nullptr ||
            index >= static_cast<int>(h->items.size()))
            return FALSE;
        copyIn(*item, h->items[static_cast<size_t>(index)]);
        InvalidateRect(h->self, nullptr, TRUE);
        notify(h->self, HDN_ITEMCHANGEDW, index, &change);
        return TRUE;
    }
    case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r == nullptr || index < 0 || index >= count)
            return FALSE;
        RECT client{};
        GetClientRect(h->self, &client);
        // With widths 100 and 50, item 1 spans 100 to 150.
        const int right = dividerX(*h, index);
        *r = RECT{right - h->items[static_cast<size_t>(index)].width, 0, right, client.bottom};
        return TRUE;
    }
    default:
        return 0;
    }
}

// WM_SETCURSOR carries no coordinates, so the pointer's position is fetched and converted to
// client coordinates.
bool overDivider(const Header& h) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(h.self, &p);
    RECT client{};
    GetClientRect(h.self, &client);
    return p.y >= client.top && p.y < client.bottom && dividerAt(h, p.x) >= 0;
}

LRESULT CALLBACK headerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto h = std::make_shared<Header>();
        h->self = hwnd;
        std::lock_guard<std::mutex> guard(registryLock());
        registry()[hwnd] = std::move(h);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // This local reference keeps the state alive until the call returns, even if a notification
    // destroys the window meanwhile. Messages that arrive before WM_NCCREATE find no state and get
    // the default handling.
    const auto h = headerOf(hwnd);
    if (!h)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg >= HDM_FIRST && msg <= HDM_SETITEMW)
        return itemMessage(h, msg, wParam, lParam);
    // Signed, because under capture the pointer may be left of the window. Only the mouse cases
    // below use it.
    const int x = GET_X_LPARAM(lParam);
    switch (msg) {
    case WM_NCDESTROY: {
        // Cleared first, so that outer calls still holding this state see that the window has
        // gone.
        h->self = nullptr;
        {
            std::lock_guard<std::mutex> guard(registryLock());
            registry().erase(hwnd);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    case WM_PAINT:
        paintHeader(h);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills everything
    case WM_SETFONT:
        h->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(h->font);
    case WM_SETCURSOR:
        // During a drag the sizing cursor stays, even when the pointer strays from the divider.
        if (h->tracking >= 0 || overDivider(*h)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    case WM_LBUTTONDOWN: {
        const int item = dividerAt(*h, x);
        if (item < 0)
            return 0;
        HDITEMW begin{};
        begin.mask = HDI_WIDTH;
        begin.cxy = h->items[static_cast<size_t>(item)].width;
        // A nonzero answer from the parent forbids the drag, and nothing has been recorded or
        // captured yet.
        if (notify(hwnd, HDN_BEGINTRACKW, item, &begin) != 0 || h->self == nullptr)
            return 0;
        if (item >= static_cast<int>(h->items.size()))
            return 0;
        h->tracking = item;
        h->pressX = x;
        // Read again and not taken from the notification, since the parent may have changed the
        // width while handling it.
        h->pressWidth = h->items[static_cast<size_t>(item)].width;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (h->tracking < 0)
            return 0;
        // Measured from the press, so rounding or skipped moves do not add up. A width of 100
        // pressed at 98 becomes 132 at x 130; at x -10 it would be -8 and is held at 0.
        const int width = std::max(0, h->pressWidth + x - h->pressX);
        if (GetWindowLongW(hwnd, GWL_STYLE) & HDS_FULLDRAG) {
            // With full dragging each new width is applied at once; a move that leaves the width
            // as it is sends nothing.
            if (width != h->items[static_cast<size_t>(h->tracking)].width)
                changeWidth(h, h->tracking, width);
        } else {
            // Without full dragging the parent is only told of the width, and the item changes
            // when the button is released.
            HDITEMW track{};
            track.mask = HDI_WIDTH;
            track.cxy = width;
            notify(hwnd, HDN_TRACKW, h->tracking, &track);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const int item = h->tracking;
        if (item < 0)
            return 0;
        // The drag ends before any notification is sent, so moves handled meanwhile do not
        // continue it; the item is kept in a local for the rest.
        h->tracking = -1;
        const int width = std::max(0, h->pressWidth + x - h->pressX);
        bool live = true;
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & HDS_FULLDRAG) && width != h->items[static_cast<size_t>(item)].width)
            live = changeWidth(h, item, width) || h->self != nullptr;
        if (live && h->self != nullptr) {
            HDITEMW end{};
            end.mask = HDI_WIDTH;
            // Reports the stored width, which after a refusal is the old one. If the item was
            // deleted meanwhile, the dragged width stands in.
            end.cxy = item < static_cast<int>(h->items.size()) ? h->items[static_cast<size_t>(item)].width : width;
            notify(hwnd, HDN_ENDTRACKW, item, &end);
        }
        // A handler may have moved the capture to another window, which must then keep it.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    }
    // Losing the capture drops the drag without an end notification. Widths already applied by
    // full dragging stay.
    case WM_CAPTURECHANGED:
        h->tracking = -1;
        return 0;
    case WM_LBUTTONDBLCLK: {
        const int item = dividerAt(*h, x);
        if (item >= 0)
            notify(hwnd, HDN_DIVIDERDBLCLICKW, item, nullptr);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace
