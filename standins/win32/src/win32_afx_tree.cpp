// CTreeCtrl: the MFC wrapper of the tree view class.
#include "afxcmn.h"

#include <cstring>
#include <string>

// Turns the calls of CTreeCtrl into tree view messages. The item getters and setters fill a
// TVITEMW whose mask names the fields that count, then pass it to GetItem or SetItem; fields
// outside the mask are ignored. A getter whose item cannot be read answers an empty or zero value
// instead of reporting an error.
BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TREEVIEWW, L"", style, rect, parent, id);
}

BOOL CTreeCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::CreateEx(exStyle, WC_TREEVIEWW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCWSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Grown until the text fits, as the message cuts it to the buffer.
    for (size_t size = 256;; size *= 4) {
        std::wstring buffer(size, L'\0');
        TVITEMW it{};
        it.mask = TVIF_HANDLE | TVIF_TEXT;
        it.hItem = item;
        it.pszText = buffer.data();
        it.cchTextMax = static_cast<int>(size);
        if (!GetItem(&it))
            return CString();
        const size_t length = std::char_traits<wchar_t>::length(buffer.c_str());
        // A text that fills the buffer may have been cut, so only a shorter one is accepted. With
        // size 256, 254 characters pass (255 < 256), while 255 characters go round again with
        // 1024.
        if (length + 1 < size)
            return CString(buffer.c_str());
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text) {
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_TEXT;
    it.hItem = item;
    it.pszText = const_cast<LPWSTR>(text);
    return SetItem(&it);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_PARAM;
    it.hItem = item;
    // Zero is also the answer when the item cannot be read, so it does not prove that zero was
    // stored.
    return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_PARAM;
    it.hItem = item;
    it.lParam = static_cast<LPARAM>(data);
    return SetItem(&it);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const {
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_STATE;
    it.hItem = item;
    it.stateMask = stateMask;
    return GetItem(&it) ? it.state : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT stateMask) {
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_STATE;
    it.hItem = item;
    // Only the bits set in stateMask change; a bit in state that the mask leaves out has no
    // effect.
    it.state = state;
    it.stateMask = stateMask;
    return SetItem(&it);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    TVITEMW it{};
    it.mask = TVIF_HANDLE | TVIF_CHILDREN;
    it.hItem = item;
    return GetItem(&it) && it.cChildren != 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    if (rect == nullptr)
        return FALSE;
    // The message finds the item in the rectangle it is to fill.
    std::memcpy(rect, &item, sizeof item);
    return static_cast<BOOL>(
        SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    HTREEITEM item = HitTest(&info);
    // flags may be null when the caller wants only the item; otherwise it is written even if no
    // item was hit.
    if (flags != nullptr)
        *flags = info.flags;
    return item;
}
