// The LISTVIEW class in report view. Its columns' widths live in its header child, so a divider drag and the
// program's width changes lay the rows out alike. Geometry, notification order and painting stages are documented
// in win32_listview.h.
#include "win32_listview.h"
#include "win32_input.h"
#include "win32_rowscroll.h"
#include "win32_scroll.h"
#include "win32_state.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Row {
    std::vector<std::wstring> texts; // by sub-item
    // Holds only bits from stateBits: insertItem and setState mask what callers pass, and keyDown
    // adds just those two flags.
    UINT state = 0;
    LPARAM data = 0;
};

struct Column {
    int format = LVCFMT_LEFT;
    int subItem = 0;
};

// Handlers hold a shared copy while they notify, so a parent that destroys the list meanwhile leaves them a live
// object; `self` is cleared then and they stop.
struct List {
    HWND self = nullptr;
    // Null until WM_CREATE has made it. It exists even under LVS_NOCOLUMNHEADER, where it is only
    // hidden, because columnWidth still asks it for widths.
    HWND header = nullptr;
    std::vector<Row> rows;
    // Runs parallel to the header's items: index i here is item i there. The header keeps width
    // and title, this vector keeps format and sub-item, so inserts and deletes must touch both.
    std::vector<Column> columns;
    COLORREF background = 0;
    DWORD exStyle = 0;
    HFONT font = nullptr;
    // Changed only by measureRows, and so only for owner-drawn lists.
    int rowHeight = LISTVIEW_ROW_HEIGHT;
    // Set from WM_SETFOCUS and WM_KILLFOCUS; painting uses it to pick the selection colours and to
    // report the focused row.
    bool focused = false;

    bool alive() const { return self != nullptr; }
    int count() const { return static_cast<int>(rows.size()); }
};

constexpr UINT stateBits = LVIS_FOCUSED | LVIS_SELECTED;

std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<HWND, std::shared_ptr<List>>& registry() {
    static std::unordered_map<HWND, std::shared_ptr<List>> lists;
    return lists;
}

// The lock covers just the lookup. The caller gets its own shared pointer, so the List outlives
// its registry entry for as long as a handler is still running on it.
std::shared_ptr<List> listOf(HWND hwnd) {
    std::lock_guard<std::mutex> guard(registryLock());
    auto it = registry().find(hwnd);
    return it == registry().end() ? nullptr : it->second;
}

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct ListClass {
    // Runs during static initialisation, so registerSystemClass has to work when called that
    // early.
    ListClass() { win32impl::registerSystemClass(WC_LISTVIEWW, listProc, 0); }
} listClass;

// Read from the window each time and not cached, so a style changed with SetWindowLong takes
// effect at the next layout or paint.
DWORD styleOf(const List& l) {
    return static_cast<DWORD>(GetWindowLongW(l.self, GWL_STYLE));
}

int headerHeight(const List& l) {
    return (styleOf(l) & LVS_NOCOLUMNHEADER) ? 0 : LISTVIEW_HEADER_HEIGHT;
}

int columnWidth(const List& l, int column) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // A header that refuses the request counts as a zero-width column, so the geometry sums stay
    // defined.
    return SendMessageW(l.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)) ? item.cxy
                                                                                                              : 0;
}

// Sums the widths of the columns before this one, one header message each. Passing the column
// count gives the right edge of the last column, which is how totalWidth uses it.
int columnLeft(const List& l, int column) {
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += columnWidth(l, c);
    return x;
}

int totalWidth(const List& l) {
    return columnLeft(l, static_cast<int>(l.columns.size()));
}

RECT clientRect(const List& l) {
    RECT r{};
    GetClientRect(l.self, &r);
    return r;
}

// Rows that fit whole under the header; at least one, so a short list still scrolls row by row.
int rowsPerPage(const List& l) {
    const RECT c = clientRect(l);
    // With a client height of 200, a header of 24 and rows of 20, 176 / 20 gives 8 whole rows. The
    // inner max guards the division, the outer one keeps a page from being zero or negative when
    // the window is smaller than its header.
    return std::max(1, (static_cast<int>(c.bottom) - headerHeight(l)) / std::max(1, l.rowHeight));
}

void updateScroll(const List& l) {
    // The argument is the last row that may be on top: 20 rows and a page of 8 give 12, which
    // leaves rows 12 to 19 showing. It is zero or negative when every row fits. Call this after
    // anything that changes the row count, the row height or the client height.
    win32impl::setRowScrollRange(l.self, l.count() - rowsPerPage(l));
}

RECT rowBounds(const List& l, int row) {
    // Rows scrolled off the top get a position above the header's lower edge, possibly a negative
    // one. With a header of 24, rows of 20 and row 3 on top, row 5 starts at 64 and row 2 at 4.
    const int top = headerHeight(l) + (row - win32impl::firstRow(l.self)) * l.rowHeight;
    return RECT{0, top, totalWidth(l), top + l.rowHeight};
}

RECT cellRect(const List& l, int row, int column) {
    RECT r = rowBounds(l, row);
    r.left = columnLeft(l, column);
    r.right = r.left + columnWidth(l, column);
    return r;
}

void invalidateRow(const List& l, int row) {
    RECT r = rowBounds(l, row);
    // The row's own bounds stop at the last column, so the strip to the right of it is added to
    // the area repainted.
    r.right = std::max(r.right, clientRect(l).right);
    InvalidateRect(l.self, &r, TRUE);
}

void layoutHeader(const List& l) {
    // WM_SIZE also leads here, and the header exists only once WM_CREATE has created it.
    if (l.header == nullptr)
        return;
    const RECT c = clientRect(l);
    const bool shown = headerHeight(l) > 0;
    // Spans at least the client width, so columns adding up to 220 in a client of 300 leave no gap
    // beside the header. The size is set even when the header is about to be hidden.
    MoveWindow(l.header, 0, 0, std::max(static_cast<int>(c.right), totalWidth(l)), LISTVIEW_HEADER_HEIGHT, TRUE);
    ShowWindow(l.header, shown ? SW_SHOWNA : SW_HIDE);
}

HWND parentOf(const List& l) {
    return GetParent(l.self);
}

UINT_PTR idOf(const List& l) {
    return static_cast<UINT_PTR>(GetDlgCtrlID(l.self));
}

// Asks the parent of an owner-drawn list for its row height; other lists keep the default. It runs
// at creation and again on WM_SETFONT. The parent may destroy the list while answering, so callers
// must check alive() before using the window again.
void measureRows(const std::shared_ptr<List>& l) {
    if (!(styleOf(*l) & LVS_OWNERDRAWFIXED))
        return;
    // The request starts from the default height, so a parent that leaves the structure untouched
    // gets standard rows. An answer of zero keeps the height already in use.
    MEASUREITEMSTRUCT measure{ODT_LISTVIEW, static_cast<UINT>(idOf(*l)), 0, 0, LISTVIEW_ROW_HEIGHT, 0};
    if (HWND parent = parentOf(*l))
        SendMessageW(parent, WM_MEASUREITEM, idOf(*l), reinterpret_cast<LPARAM>(&measure));
    if (!l->alive())
        return;
    if (measure.itemHeight > 0)
        l->rowHeight = static_cast<int>(measure.itemHeight);
    updateScroll(*l);
    InvalidateRect(l->self, nullptr, TRUE);
}

// ---- Item states

// Stores one item's new state and tells the parent; false once the list is gone.
bool changeState(const std::shared_ptr<List>& l, int row, UINT newState) {
    if (row < 0 || row >= l->count())
        return l->alive();
    Row& r = l->rows[static_cast<size_t>(row)];
    const UINT oldState = r.state;
    // An unchanged state sends nothing, which keeps repeated requests from producing duplicate
    // LVN_ITEMCHANGED notifications.
    if (oldState == newState)
        return true;
    // Stored before the notification, so a parent that queries the item from its handler sees the
    // new state. Everything needed from r is copied into nm first, because the handler may insert
    // or delete rows and leave the reference dangling.
    r.state = newState;
    invalidateRow(*l, row);
    NMLISTVIEW nm{};
    nm.hdr = NMHDR{l->self, idOf(*l), LVN_ITEMCHANGED};
    nm.iItem = row;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = r.data;
    if (HWND parent = parentOf(*l))
        SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    return l->alive();
}

// Applies the bits chosen by mask to one row, or to every row for -1, and sends each change
// through changeState. Bits outside stateBits are dropped. With LVIS_FOCUSED as 1 and
// LVIS_SELECTED as 2, an old state of 2 with state 1 and mask 1 becomes (2 & ~1) | 1 = 3: the
// selection stays and the focus is added.
BOOL setState(const std::shared_ptr<List>& l, int row, UINT state, UINT mask) {
    mask &= stateBits;
    if (row == -1) {
        // The bound is read again on each pass, since a handler may change the number of rows
        // between two notifications.
        for (int k = 0; k < l->count(); ++k) {
            const UINT old = l->rows[static_cast<size_t>(k)].state;
            if (!changeState(l, k, (old & ~mask) | (state & mask)))
                return FALSE;
        }
        return TRUE;
    }
    if (row < 0 || row >= l->count())
        return FALSE;
    // Only a bit present in both mask and state is being switched on. Clearing a bit takes nothing
    // away from other rows.
    const bool selecting = (mask & state & LVIS_SELECTED) != 0;
    const bool focusing = (mask & state & LVIS_FOCUSED) != 0;
    // The others give up what this item takes before it takes it.
    const UINT taken =
        (selecting && (styleOf(*l) & LVS_SINGLESEL) ? LVIS_SELECTED : 0U) | (focusing ? LVIS_FOCUSED : 0U);
    for (int k = 0; taken != 0 && k < l->count(); ++k) {
        const UINT old = l->rows[static_cast<size_t>(k)].state;
        if (k != row && (old & taken) != 0 && !changeState(l, k, old & ~taken))
            return FALSE;
    }
    // The notifications above may have deleted rows, so the range check made at the start no
    // longer holds.
    if (row >= l->count())
        return FALSE;
    const UINT old = l->rows[static_cast<size_t>(row)].state;
    changeState(l, row, (old & ~mask) | (state & mask));
    return TRUE;
}

// Finds the first row after start that has all the wanted bits; start itself is not considered, so
// -1 searches from row 0. With neither flag given, the next row matches whatever its state. Other
// flags are ignored.
int nextItem(const List& l, int start, UINT flags) {
    const UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    for (int k = std::max(0, start + 1); k < l.count(); ++k) {
        const UINT s = l.rows[static_cast<size_t>(k)].state;
        if (((wanted & LVNI_SELECTED) == 0 || (s & LVIS_SELECTED)) &&
            ((wanted & LVNI_FOCUSED) == 0 || (s & LVIS_FOCUSED)))
            return k;
    }
    return -1;
}

// ---- Items and columns

void copyText(const std::wstring& text, LPWSTR out, int capacity) {
    if (out == nullptr || capacity <= 0)
        return;
    // The capacity includes the terminator: "Hello" into a buffer of 4 becomes "Hel" plus the
    // null, and a capacity of 1 writes the null alone.
    const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(text.begin(), n, out);
    out[n] = L'\0';
}

const std::wstring& cellText(const Row& r, int subItem) {
    // Static, so the returned reference stays valid. A sub-item that was never given a text reads
    // as empty, which lets rows keep fewer texts than there are columns.
    static const std::wstring none;
    return subItem >= 0 && subItem < static_cast<int>(r.texts.size()) ? r.texts[static_cast<size_t>(subItem)] : none;
}

// Adds a whole row; a non-zero sub-item is refused, as cell texts go through setItem. An index
// past the end appends: 10 in a list of 3 is stored at 3, and that real position is returned. An
// initial state is stored as given, without a notification and without taking focus or selection
// from other rows.
LRESULT insertItem(const std::shared_ptr<List>& l, const LVITEMW* item) {
    if (item == nullptr || item->iItem < 0 || item->iSubItem != 0)
        return -1;
    Row r;
    r.texts.resize(1);
    if (item->mask & LVIF_TEXT)
        r.texts[0] = item->pszText != nullptr ? std::wstring(item->pszText) : std::wstring();
    if (item->mask & LVIF_STATE)
        r.state = item->state & item->stateMask & stateBits;
    if (item->mask & LVIF_PARAM)
        r.data = item->lParam;
    const int at = std::min(item->iItem, l->count());
    l->rows.insert(l->rows.begin() + at, std::move(r));
    updateScroll(*l);
    InvalidateRect(l->self, nullptr, TRUE);
    return at;
}

BOOL setItem(const std::shared_ptr<List>& l, const LVITEMW* item) {
    // The max lets sub-item 0 be written while the list has no columns yet.
    if (item == nullptr || item->iItem < 0 || item->iItem >= l->count() || item->iSubItem < 0 ||
        item->iSubItem >= std::max<int>(1, static_cast<int>(l->columns.size())))
        return FALSE;
    Row& r = l->rows[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT) {
        // The texts grow only as far as the highest sub-item written, with empty strings filling
        // the gap.
        if (r.texts.size() <= static_cast<size_t>(item->iSubItem))
            r.texts.resize(static_cast<size_t>(item->iSubItem) + 1);
        r.texts[static_cast<size_t>(item->iSubItem)] = item->pszText != nullptr ? item->pszText : L"";
    }
    if (item->mask & LVIF_PARAM)
        r.data = item->lParam;
    invalidateRow(*l, item->iItem);
    // State comes last because setState notifies the parent, after which r may no longer refer to
    // a live row. State belongs to the row as a whole, so it is applied only through sub-item 0.
    if ((item->mask & LVIF_STATE) && item->iSubItem == 0)
        return setState(l, item->iItem, item->state, item->stateMask);
    return TRUE;
}

BOOL getItem(const List& l, LVITEMW* item) {
    if (item == nullptr || item->iItem < 0 || item->iItem >= l.count())
        return FALSE;
    const Row& r = l.rows[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT)
        copyText(cellText(r, item->iSubItem), item->pszText, item->cchTextMax);
    // Only the bits named in stateMask are reported; a mask left at zero yields zero whatever the
    // row holds.
    if (item->mask & LVIF_STATE)
        item->state = r.state & item->stateMask;
    if (item->mask & LVIF_PARAM)
        item->lParam = r.data;
    return TRUE;
}

LRESULT insertColumn(const std::shared_ptr<List>& l, int index, const LVCOLUMNW* column) {
    if (column == nullptr || index < 0)
        return -1;
    const int at = std::min(index, static_cast<int>(l->columns.size()));
    Column c;
    c.format = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
    // Without an explicit sub-item the column shows the one matching its position at insertion.
    // Later inserts shift the column but not this number, so columns and sub-items can diverge.
    c.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : at;
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = (column->mask & LVCF_WIDTH) ? std::max(0, column->cx) : 0;
    item.pszText = (column->mask & LVCF_TEXT) ? column->pszText : nullptr;
    item.fmt = HDF_STRING | (c.format & LVCFMT_JUSTIFYMASK);
    // The header goes first and must report the very index asked for. On any other answer the
    // list's own vector is left untouched.
    if (SendMessageW(l->header, HDM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)) != at)
        return -1;
    l->columns.insert(l->columns.begin() + at, c);
    layoutHeader(*l);
    InvalidateRect(l->self, nullptr, TRUE);
    return at;
}

BOOL getColumn(const List& l, int index, LVCOLUMNW* column) {
    if (column == nullptr || index < 0 || index >= static_cast<int>(l.columns.size()))
        return FALSE;
    // The title is fetched into a local buffer first, so the caller's own buffer and capacity
    // matter only in the final copyText.
    std::wstring text(256, L'\0');
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    SendMessageW(l.header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const Column& c = l.columns[static_cast<size_t>(index)];
    if (column->mask & LVCF_FMT)
        column->fmt = c.format;
    if (column->mask & LVCF_WIDTH)
        column->cx = item.cxy;
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = c.subItem;
    if (column->mask & LVCF_TEXT)
        copyText(text.c_str(), column->pszText, column->cchTextMax);
    return TRUE;
}

// Updates format and sub-item here and forwards width, title and alignment to the header. The
// header message is sent only if one of those three changes; a new sub-item alone just causes a
// repaint.
BOOL setColumn(const std::shared_ptr<List>& l, int index, const LVCOLUMNW* column) {
    if (column == nullptr || index < 0 || index >= static_cast<int>(l->columns.size()))
        return FALSE;
    Column& c = l->columns[static_cast<size_t>(index)];
    HDITEMW item{};
    if (column->mask & LVCF_FMT) {
        c.format = column->fmt;
        item.mask |= HDI_FORMAT;
        item.fmt = HDF_STRING | (c.format & LVCFMT_JUSTIFYMASK);
    }
    if (column->mask & LVCF_SUBITEM)
        c.subItem = column->iSubItem;
    if (column->mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = column->cx;
    }
    if (column->mask & LVCF_TEXT) {
        item.mask |= HDI_TEXT;
        item.pszText = column->pszText;
    }
    if (item.mask != 0 &&
        !SendMessageW(l->header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return FALSE;
    // Setting a header item can notify the parent through headerNotice, so the list may be gone by
    // now.
    if (l->alive()) {
        layoutHeader(*l);
        InvalidateRect(l->self, nullptr, TRUE);
    }
    return TRUE;
}

int textWidth(const List& l, HDC hdc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    (void)l;
    return size.cx;
}

// The width that shows every text of the column whole.
int fittingWidth(const List& l, int column) {
    HDC hdc = GetDC(l.self);
    if (hdc == nullptr)
        return 0;
    HGDIOBJ old =
        SelectObject(hdc, l.font != nullptr ? static_cast<HGDIOBJ>(l.font) : GetStockObject(DEFAULT_GUI_FONT));
    int widest = 0;
    const int sub = l.columns[static_cast<size_t>(column)].subItem;
    for (const Row& r : l.rows)
        widest = std::max(widest, textWidth(l, hdc, cellText(r, sub)));
    // The old font goes back before the device context is released, so the context does not leave
    // with the list's font still selected.
    SelectObject(hdc, old);
    ReleaseDC(l.self, hdc);
    // The two insets are the ones drawCell takes off left and right, so the widest text fits
    // exactly. A column without any text ends up two insets wide.
    return widest + 2 * LISTVIEW_TEXT_INSET;
}

BOOL setColumnWidth(const std::shared_ptr<List>& l, int index, int width) {
    if (index < 0 || index >= static_cast<int>(l->columns.size()))
        return FALSE;
    // Resolved to real pixels before the clamp below, which would otherwise turn the negative
    // marker into a width of zero.
    if (width == LVSCW_AUTOSIZE)
        width = fittingWidth(*l, index);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = std::max(0, width);
    return setColumn(l, index, &column);
}

// ---- Geometry reads

BOOL itemRect(const List& l, int row, RECT* out) {
    if (out == nullptr || row < 0 || row >= l.count())
        return FALSE;
    // On entry the rectangle's left field carries the LVIR_ code, so it has to be read before the
    // result overwrites it. An unknown code leaves the caller's rectangle as it was.
    const LONG code = out->left;
    RECT r = rowBounds(l, row);
    switch (code) {
    case LVIR_BOUNDS:
        break;
    case LVIR_ICON:
        r.right = r.left; // no image list: the icon takes no room
        break;
    case LVIR_LABEL:
        r.right = r.left + (l.columns.empty() ? 0 : columnWidth(l, 0));
        break;
    default:
        return FALSE;
    }
    *out = r;
    return TRUE;
}

// Maps a client point to a row and column. The info structure is filled in on a miss too: iItem is
// then -1 and flags tells whether the point lay below the last row or elsewhere outside the items.
int hitTest(const List& l, LVHITTESTINFO* info) {
    if (info == nullptr)
        return -1;
    info->iItem = -1;
    info->iSubItem = 0;
    const int top = headerHeight(l);
    const POINT p = info->pt;
    if (p.y < top || p.x < 0) {
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    // With a header of 24, rows of 20 and row 3 on top, y = 70 gives 3 + 46 / 20 = 5.
    const int row = win32impl::firstRow(l.self) + (p.y - top) / std::max(1, l.rowHeight);
    if (row >= l.count()) {
        info->flags = LVHT_BELOW;
        return -1;
    }
    if (p.x >= totalWidth(l)) {
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    // Searched from the right so that a zero-width column never hides its neighbour. Widths 50, 0
    // and 30 start at 0, 50 and 50, and x = 50 finds column 2, the one actually seen there.
    for (int c = static_cast<int>(l.columns.size()) - 1; c >= 0; --c) {
        if (p.x >= columnLeft(l, c)) {
            info->iSubItem = c;
            break;
        }
    }
    info->flags = LVHT_ONITEMLABEL;
    info->iItem = row;
    return row;
}

// Scrolls by the least amount that shows the row whole. With a page of 8 and row 0 on top, row 10
// makes row 3 the top one (10 - 8 + 1), and a row already in view moves nothing.
BOOL ensureVisible(const List& l, int row) {
    if (row < 0 || row >= l.count())
        return FALSE;
    const int first = win32impl::firstRow(l.self);
    const int page = rowsPerPage(l);
    int wanted = first;
    if (row < first)
        wanted = row;
    else if (row >= first + page)
        wanted = row - page + 1;
    if (wanted != first) {
        win32impl::setFirstRow(l.self, wanted);
        InvalidateRect(l.self, nullptr, TRUE);
    }
    return TRUE;
}

// ---- Painting

struct Colours {
    COLORREF text;
    COLORREF background;
};

COLORREF resolved(const List& l, COLORREF c) {
    // CLR_DEFAULT stands for the list's background. CLR_NONE passes through, and drawCell then
    // skips the fill so that whatever is already painted shows through.
    return c == CLR_DEFAULT ? l.background : c;
}

void drawCell(HDC hdc, const RECT& cell, const std::wstring& text, const Colours& colours, int format) {
    if (colours.background != CLR_NONE) {
        HBRUSH brush = CreateSolidBrush(colours.background);
        FillRect(hdc, &cell, brush);
        DeleteObject(brush);
    }
    RECT inner{cell.left + LISTVIEW_TEXT_INSET, cell.top, cell.right - LISTVIEW_TEXT_INSET, cell.bottom};
    // A cell narrower than its two insets, or without text, gets its background only.
    if (inner.right <= inner.left || text.empty())
        return;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, colours.text);
    const UINT align = (format & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                       : (format & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                        : DT_LEFT;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &inner,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Paints one frame and lets the parent take part through NM_CUSTOMDRAW. Each send can run parent
// code that deletes rows or destroys the list, so aliveness and the row index are checked again
// after a send before either is used.
class Painter {
public:
    Painter(std::shared_ptr<List> list, HDC hdc) : l_(std::move(list)), hdc_(hdc) {}

    void paint() {
        const RECT client = clientRect(*l_);
        // Fills the whole client area first, which is why WM_ERASEBKGND can claim the work is done
        // and why cells with CLR_NONE have something beneath them.
        HBRUSH brush = CreateSolidBrush(l_->background);
        FillRect(hdc_, &client, brush);
        DeleteObject(brush);
        // The list's font stays selected on return; paintList puts the previous one back.
        SelectObject(hdc_, l_->font != nullptr ? static_cast<HGDIOBJ>(l_->font) : GetStockObject(DEFAULT_GUI_FONT));

        NMLVCUSTOMDRAW nm = blank(CDDS_PREPAINT);
        nm.nmcd.rc = client;
        const LRESULT whole = send(nm);
        // Skipping the default here drops all rows and the closing notification as well.
        if (!l_->alive() || (whole & CDRF_SKIPDEFAULT))
            return;
        const int first = win32impl::firstRow(l_->self);
        // One row beyond the page is included, so the partly visible row at the bottom is painted
        // too. With row 3 on top and a page of 8, rows 3 to 11 are drawn, fewer if the list ends
        // earlier.
        const int last = std::min(l_->count(), first + rowsPerPage(*l_) + 1);
        for (int row = first; row < last && l_->alive() && row < l_->count(); ++row)
            paintRow(row, (whole & CDRF_NOTIFYITEMDRAW) != 0);
        if (l_->alive() && (whole & CDRF_NOTIFYPOSTPAINT)) {
            NMLVCUSTOMDRAW post = blank(CDDS_POSTPAINT);
            post.nmcd.rc = client;
            send(post);
        }
    }

private:
    // Starts a notification with the default colours, which the parent may overwrite. It reads the
    // window handle, so the list must still be alive.
    NMLVCUSTOMDRAW blank(DWORD stage) const {
        NMLVCUSTOMDRAW nm{};
        nm.nmcd.hdr = NMHDR{l_->self, idOf(*l_), NM_CUSTOMDRAW};
        nm.nmcd.dwDrawStage = stage;
        nm.nmcd.hdc = hdc_;
        nm.clrText = GetSysColor(COLOR_WINDOWTEXT);
        nm.clrTextBk = l_->background;
        return nm;
    }

    LRESULT send(NMLVCUSTOMDRAW& nm) {
        HWND parent = parentOf(*l_);
        return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, nm.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))
                                 : CDRF_DODEFAULT;
    }

    bool selected(int row) const { return (l_->rows[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0; }

    // The selection's colours override the notification's on the cells the selection covers.
    Colours cellColours(int row, int column, const NMLVCUSTOMDRAW& nm) const {
        // Without full-row select only the first column shows the selection. A selected row in an
        // unfocused list without LVS_SHOWSELALWAYS falls through to the ordinary colours below.
        const bool covered = column == 0 || (l_->exStyle & LVS_EX_FULLROWSELECT);
        if (selected(row) && covered) {
            if (l_->focused)
                return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
            if (styleOf(*l_) & LVS_SHOWSELALWAYS)
                return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE)};
        }
        return {nm.clrText, resolved(*l_, nm.clrTextBk)};
    }

    void paintRow(int row, bool notify) {
        // Used only before the notification goes out, since a handler may change the rows vector
        // and invalidate the reference.
        const Row& r = l_->rows[static_cast<size_t>(row)];
        NMLVCUSTOMDRAW nm = blank(CDDS_ITEMPREPAINT);
        nm.nmcd.rc = rowBounds(*l_, row);
        nm.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        nm.nmcd.lItemlParam = r.data;
        nm.nmcd.uItemState =
            (selected(row) ? CDIS_SELECTED : 0U) | ((r.state & LVIS_FOCUSED) && l_->focused ? CDIS_FOCUS : 0U);
        const LRESULT answer = notify ? send(nm) : CDRF_DODEFAULT;
        if (!l_->alive() || row >= l_->count() || (answer & CDRF_SKIPDEFAULT))
            return;
        if (styleOf(*l_) & LVS_OWNERDRAWFIXED)
            drawOwnerRow(row, nm.nmcd.uItemState);
        else
            drawRow(row, nm, (answer & CDRF_NOTIFYSUBITEMDRAW) != 0);
        if (!l_->alive() || row >= l_->count() || !(answer & CDRF_NOTIFYPOSTPAINT))
            return;
        nm.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        // Computed afresh, because a handler may have scrolled the list or resized a column since
        // the first notification.
        nm.nmcd.rc = rowBounds(*l_, row);
        send(nm);
    }

    // Takes nm by value: colours the parent set for the row apply to its cells, while paintRow's
    // own copy stays unchanged. Colours set for one cell carry over to the next ones until the
    // parent sets them again.
    void drawRow(int row, NMLVCUSTOMDRAW nm, bool perCell) {
        for (int c = 0; c < static_cast<int>(l_->columns.size()) && l_->alive() && row < l_->count(); ++c) {
            // A copy, because the cell notification may let the parent change the columns while
            // this one is being drawn.
            const Column column = l_->columns[static_cast<size_t>(c)];
            const RECT cell = cellRect(*l_, row, c);
            LRESULT answer = CDRF_DODEFAULT;
            if (perCell) {
                nm.nmcd.dwDrawStage = CDDS_SUBITEM | CDDS_ITEMPREPAINT;
                nm.nmcd.rc = cell;
                nm.iSubItem = c;
                answer = send(nm);
                if (!l_->alive() || row >= l_->count())
                    return;
            }
            if (!(answer & CDRF_SKIPDEFAULT))
                drawCell(hdc_, cell, cellText(l_->rows[static_cast<size_t>(row)], column.subItem),
                         cellColours(row, c, nm), column.format);
            if (perCell && (answer & CDRF_NOTIFYPOSTPAINT)) {
                nm.nmcd.dwDrawStage = CDDS_SUBITEM | CDDS_ITEMPOSTPAINT;
                send(nm);
            }
        }
    }

    void drawOwnerRow(int row, UINT itemState) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_LISTVIEW;
        draw.CtlID = static_cast<UINT>(idOf(*l_));
        draw.itemID = static_cast<UINT>(row);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState =
            ((itemState & CDIS_SELECTED) ? ODS_SELECTED : 0U) | ((itemState & CDIS_FOCUS) ? ODS_FOCUS : 0U);
        draw.hwndItem = l_->self;
        draw.hDC = hdc_;
        draw.rcItem = rowBounds(*l_, row);
        draw.itemData = static_cast<ULONG_PTR>(l_->rows[static_cast<size_t>(row)].data);
        if (HWND parent = parentOf(*l_))
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }

    std::shared_ptr<List> l_;
    HDC hdc_;
};

void paintList(const std::shared_ptr<List>& l) {
    PAINTSTRUCT ps{};
    // Kept aside because painting may clear l->self, and EndPaint still needs the handle it was
    // begun with.
    HWND hwnd = l->self;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    // Selected only to learn the previous font; Painter chooses the font actually used.
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    Painter(l, hdc).paint();
    if (IsWindow(hwnd))
        SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// ---- Mouse and header

void press(const std::shared_ptr<List>& l, POINT p) {
    // Focus comes first, so the row notifications below reach a parent that already knows about
    // the focus change. Handlers of that change may destroy the list, hence the check that
    // follows.
    SetFocus(l->self);
    if (!l->alive())
        return;
    LVHITTESTINFO hit{};
    hit.pt = p;
    const int row = hitTest(*l, &hit);
    if (row < 0) {
        // A click outside the rows clears the selection everywhere but leaves the focused row
        // alone, since only LVIS_SELECTED is in the mask.
        setState(l, -1, 0, LVIS_SELECTED);
        return;
    }
    setState(l, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// ---- Keys

// Where a navigation key takes the focus from `current` (-1 for none): the arrows by a row, Home and End to the
// ends, Page Up and Page Down to the top or bottom row shown, or a page further when the focus is there already.
// -1 for a key that moves nothing.
int keyTarget(const List& l, int current, WPARAM key) {
    const int last = l.count() - 1;
    if (last < 0)
        return -1;
    // Bounded by the last row, so top and bottom are valid indices even if the scroll position
    // lies beyond the end.
    const int top = std::min(win32impl::firstRow(l.self), last);
    const int page = rowsPerPage(l);
    const int bottom = std::min(last, top + page - 1);
    const bool shown = current >= top && current <= bottom;
    switch (key) {
    case VK_UP:
        return current < 0 ? 0 : std::max(0, current - 1);
    case VK_DOWN:
        return current < 0 ? 0 : std::min(last, current + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return last;
    case VK_PRIOR:
        if (current < 0)
            return top;
        // A page step keeps one row of overlap. With rows 10 to 14 shown and the focus on 10, Page
        // Up goes to 10 - 4 = 6, and ensureVisible then shows rows 6 to 10. The inner max keeps a
        // one-row page moving.
        return shown && current != top ? top : std::max(0, current - std::max(1, page - 1));
    case VK_NEXT:
        if (current < 0)
            return bottom;
        // The same going down: from bottom row 14 with a page of 5 the target is 18, which brings
        // rows 14 to 18 into view.
        return shown && current != bottom ? bottom : std::min(last, current + std::max(1, page - 1));
    default:
        return -1;
    }
}

// A navigation key: the row it reaches alone is selected and focused, every change reported once, and it is
// scrolled into view.
void keyDown(const std::shared_ptr<List>& l, WPARAM key) {
    int current = nextItem(*l, -1, LVNI_FOCUSED);
    // With no focused row the first selected one is the starting point, so arrows continue from a
    // selection the program made without setting focus.
    if (current < 0)
        current = nextItem(*l, -1, LVNI_SELECTED);
    const int target = keyTarget(*l, current, key);
    if (target < 0)
        return;
    // The other rows give up both flags before the target takes them, in one notification per row.
    // Every one of these may destroy the list or delete rows, which is why the target is checked
    // again afterwards.
    for (int k = 0; k < l->count(); ++k) {
        const UINT old = l->rows[static_cast<size_t>(k)].state;
        if (k != target && (old & stateBits) != 0 && !changeState(l, k, old & ~stateBits))
            return;
    }
    if (target >= l->count())
        return;
    const UINT old = l->rows[static_cast<size_t>(target)].state;
    // Both flags go in together, so a row gaining selection and focus is reported once, not twice.
    if (!changeState(l, target, old | LVIS_SELECTED | LVIS_FOCUSED))
        return;
    ensureVisible(*l, target);
}

// The header's notifications go on to the list's parent, as the list's own columns' news.
LRESULT headerNotice(const std::shared_ptr<List>& l, const NMHDR* header, LPARAM lParam) {
    HWND parent = parentOf(*l);
    // The parent hears first and its answer is what the header gets back. The list lays itself out
    // afterwards, and only if that handler left it alive.
    const LRESULT answer = parent != nullptr ? SendMessageW(parent, WM_NOTIFY, header->idFrom, lParam) : 0;
    if (!l->alive())
        return answer;
    if (header->code == HDN_ITEMCHANGEDW) {
        layoutHeader(*l);
        InvalidateRect(l->self, nullptr, TRUE);
    } else if (header->code == HDN_DIVIDERDBLCLICKW) {
        const auto* nm = reinterpret_cast<const NMHEADERW*>(lParam);
        // Uses the same path as LVM_SETCOLUMNWIDTH, so a double click on a divider and a program's
        // autosize give equal widths.
        setColumnWidth(l, nm->iItem, LVSCW_AUTOSIZE);
    }
    return answer;
}

LRESULT listMessage(const std::shared_ptr<List>& l, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(wParam);
    switch (msg) {
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(l->background);
    case LVM_SETBKCOLOR:
        l->background =
            static_cast<COLORREF>(lParam) == CLR_NONE ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
        InvalidateRect(l->self, nullptr, TRUE);
        return TRUE;
    case LVM_GETITEMCOUNT:
        return l->count();
    case LVM_DELETEITEM:
        if (index < 0 || index >= l->count())
            return FALSE;
        l->rows.erase(l->rows.begin() + index);
        updateScroll(*l);
        InvalidateRect(l->self, nullptr, TRUE);
        return TRUE;
    case LVM_DELETEALLITEMS:
        l->rows.clear();
        updateScroll(*l);
        InvalidateRect(l->self, nullptr, TRUE);
        return TRUE;
    case LVM_GETNEXTITEM:
        // The flags are in the low word; the index may be -1, meaning a search from the beginning.
        return nextItem(*l, index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETITEMRECT:
        return itemRect(*l, index, reinterpret_cast<RECT*>(lParam));
    case LVM_GETITEMPOSITION: {
        auto* p = reinterpret_cast<POINT*>(lParam);
        if (p == nullptr || index < 0 || index >= l->count())
            return FALSE;
        const RECT r = rowBounds(*l, index);
        *p = POINT{r.left, r.top};
        return TRUE;
    }
    case LVM_HITTEST:
        return hitTest(*l, reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_ENSUREVISIBLE:
        return ensureVisible(*l, index);
    case LVM_DELETECOLUMN:
        if (index < 0 || index >= static_cast<int>(l->columns.size()))
            return FALSE;
        SendMessageW(l->header, HDM_DELETEITEM, wParam, 0);
        l->columns.erase(l->columns.begin() + index);
        layoutHeader(*l);
        InvalidateRect(l->self, nullptr, TRUE);
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int>(l->columns.size()) ? columnWidth(*l, index) : 0;
    case LVM_SETCOLUMNWIDTH:
        // The low word is sign-extended: a width packed as 0xFFFF comes back as -1, which is
        // LVSCW_AUTOSIZE. Read as unsigned it would be 65535 pixels.
        return setColumnWidth(l, index, static_cast<short>(LOWORD(lParam)));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(l->header);
    case LVM_GETTOPINDEX:
        return win32impl::firstRow(l->self);
    case LVM_GETCOUNTPERPAGE:
        return rowsPerPage(*l);
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        return item != nullptr ? setState(l, index, item->state, item->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE:
        return index >= 0 && index < l->count() ? l->rows[static_cast<size_t>(index)].state & lParam : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = l->exStyle;
        // A zero mask means every bit is replaced. Otherwise only the masked bits change: previous
        // 0x01 with mask and value 0x20 gives 0x21. The previous style is returned.
        const DWORD mask = wParam == 0 ? 0xFFFFFFFFu : static_cast<DWORD>(wParam);
        l->exStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateRect(l->self, nullptr, TRUE);
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return l->exStyle;
    case LVM_GETITEMW:
        return getItem(*l, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW:
        return setItem(l, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_INSERTITEMW:
        return insertItem(l, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETCOLUMNW:
        return getColumn(*l, index, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
        return setColumn(l, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_INSERTCOLUMNW:
        return insertColumn(l, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (item == nullptr || index < 0 || index >= l->count())
            return 0;
        const std::wstring& text = cellText(l->rows[static_cast<size_t>(index)], item->iSubItem);
        copyText(text, item->pszText, item->cchTextMax);
        // Returns the characters copied without the terminator: a text of 5 in a buffer of 4 gives
        // 3.
        return item->cchTextMax > 0 ? static_cast<LRESULT>(std::min<size_t>(text.size(), item->cchTextMax - 1)) : 0;
    }
    default:
        return 0;
    }
}

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The List is registered at the first message that can own it; anything arriving earlier finds
    // no entry and goes to DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto l = std::make_shared<List>();
        l->self = hwnd;
        l->background = GetSysColor(COLOR_WINDOW);
        std::lock_guard<std::mutex> guard(registryLock());
        registry()[hwnd] = std::move(l);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    const auto l = listOf(hwnd);
    if (!l)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Every message in this range is answered by listMessage; one without a case there returns 0
    // and does not reach DefWindowProcW.
    if (msg >= LVM_FIRST && msg <= LVM_GETITEMTEXTW)
        return listMessage(l, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: {
        win32impl::enableRowScroll(hwnd);
        const RECT c = clientRect(*l);
        l->header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | HDS_HORZ | HDS_FULLDRAG, 0, 0, c.right,
                                    LISTVIEW_HEADER_HEIGHT, hwnd, nullptr, nullptr, nullptr);
        // Returning -1 makes the window's creation fail. Column widths live in the header, so a
        // list could not work without one.
        if (l->header == nullptr)
            return -1;
        layoutHeader(*l);
        measureRows(l);
        updateScroll(*l);
        return l->alive() ? 0 : -1;
    }
    case WM_NCDESTROY: {
        // Cleared before the registry entry goes, so handlers further up the stack that hold a
        // shared copy see alive() turn false and stop. The object itself is freed when the last of
        // them returns.
        l->self = nullptr;
        {
            std::lock_guard<std::mutex> guard(registryLock());
            registry().erase(hwnd);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    case WM_SIZE:
        layoutHeader(*l);
        updateScroll(*l);
        return 0;
    case WM_PAINT:
        paintList(l);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills everything
    case WM_SETFONT:
        l->font = reinterpret_cast<HFONT>(wParam);
        if (l->header != nullptr)
            SendMessageW(l->header, WM_SETFONT, wParam, lParam);
        measureRows(l);
        // The low word of lParam is the caller's redraw flag. Aliveness is checked because
        // measureRows has just asked the parent.
        if (l->alive() && LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(l->font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        l->focused = msg == WM_SETFOCUS;
        // The colours of selected rows depend on the focus, so they have to be painted again.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(l, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEWHEEL:
        if (win32impl::scrollByWheel(hwnd, wParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys and characters to the list instead of using them
        // to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        keyDown(l, wParam);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the list's own header is listened to. While the header is still being created
        // l->header is null, so notifications sent that early are ignored.
        if (header != nullptr && header->hwndFrom == l->header && l->header != nullptr)
            return headerNotice(l, header, lParam);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace
