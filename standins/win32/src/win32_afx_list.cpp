// CListCtrl and CHeaderCtrl: the MFC wrappers of the LISTVIEW and HEADER classes.
#include "afxcmn.h"

#include <string>

// ---- CHeaderCtrl

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_HEADERW, L"", style, rect, parent, id);
}

BOOL CHeaderCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::CreateEx(exStyle, WC_HEADERW, L"", style, rect, parent, id);
}

// ---- CListCtrl

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
}

BOOL CListCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::CreateEx(exStyle, WC_LISTVIEWW, L"", style, rect, parent, id);
}

// Draws nothing; an owner-drawn list overrides this.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Answers WM_DRAWITEM through DrawItem and reports it handled; other messages go to CWnd.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

// Prefers the CHeaderCtrl object already attached to the header window, so its overrides are kept.
// Otherwise returns a view that the list owns: callers must not delete it, and it goes away with
// the list.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header == nullptr)
        return nullptr;
    if (auto* own = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)))
        return own;
    if (!m_headerView)
        m_headerView = std::make_unique<CHeaderCtrl>();
    // Set on each call, so the view follows the header window even if that has been created anew.
    m_headerView->m_hWnd = header;
    return m_headerView.get();
}

// A width or subItem of -1 means not given: its mask bit stays off and the control ignores the
// field. With width 80 and subItem -1 the mask is format, text and width.
int CListCtrl::InsertColumn(int index, LPCWSTR heading, int format, int width, int subItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = format;
    // The structure is shared with reading calls and so wants a writable pointer; inserting only
    // reads the text.
    column.pszText = const_cast<LPWSTR>(heading);
    if (width != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    if (subItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = subItem;
    }
    return InsertColumn(index, &column);
}

// Returns the index the control reports, which can differ from the one asked for, as in a sorted
// list.
int CListCtrl::InsertItem(int index, LPCWSTR text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    // Grows the buffer until the text fits with room to spare.
    for (int capacity = 256;; capacity *= 4) {
        std::wstring buffer(static_cast<size_t>(capacity), L'\0');
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = buffer.data();
        item.cchTextMax = capacity;
        const auto length = static_cast<int>(
            SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        // The returned length leaves out the terminator, so a cut text fills capacity - 1
        // characters. With 256, a length of 254 is surely complete, while 255 may be cut and is
        // read again with 1024.
        if (length < capacity - 1) {
            buffer.resize(static_cast<size_t>(length));
            return CString(buffer.c_str());
        }
    }
}

// The value goes into the item's lParam, where GetItemData reads it.
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

// Returns 0 when the item cannot be read, which looks the same as a stored 0.
DWORD_PTR CListCtrl::GetItemData(int index) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

// Only the state bits named in mask change. LVM_SETITEMSTATE needs no item.mask, and an index of
// -1 applies to every item.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    if (rect == nullptr)
        return FALSE;
    // The message takes its input in the same structure it fills: left says which part of the item
    // is wanted and is then overwritten with the result.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// Returns the row, or -1 when no item is hit. The flags are written in both cases, so they can
// tell where a miss landed.
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int row = HitTest(&info);
    if (flags != nullptr)
        *flags = info.flags;
    return row;
}
