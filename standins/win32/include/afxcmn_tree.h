// CTreeCtrl: the MFC wrapper of the tree view class (win32_treeview.h). Every call is one message to the window.
#pragma once

#include "afxwin.h"
#include "win32_treeview.h"

// Wraps a tree view window, which owns the items; callers hold HTREEITEM handles that the window
// gives out. Insertions return a handle, the navigation calls lead from one handle to another
// through GetNextItem, and the item calls send a handle or a structure back to the window.
// Pointers and handles cross the message boundary through fromPtr and toItem. The class adds no
// data members, so a handle means something only to the tree that issued it.
class CTreeCtrl : public CWnd {
public:
    // A tree view window; `style` carries the TVS_ bits.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    using CWnd::CreateEx;

    HTREEITEM InsertItem(LPTVINSERTSTRUCTW insert) { return toItem(SendMessage(TVM_INSERTITEMW, 0, fromPtr(insert))); }
    HTREEITEM InsertItem(UINT mask, LPCWSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM lParam, HTREEITEM parent, HTREEITEM after);
    // The mask is TVIF_TEXT alone, so the zeros for images, state and lParam are placeholders that
    // the window does not read as values.
    HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
        return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
    }
    // The item's whole subtree goes with it, so handles to its descendants must be dropped too.
    // Passing TVI_ROOT empties the tree, which is how DeleteAllItems works.
    BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, fromPtr(item))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, fromPtr(item))); }
    // TVGN_CARET makes this a change of selection rather than a scroll or a drop highlight. A null
    // item clears the selection.
    BOOL SelectItem(HTREEITEM item) {
        return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, fromPtr(item)));
    }
    BOOL EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, fromPtr(item))); }

    // A null result means there is no such relative and ends a walk: take GetChildItem(parent),
    // then GetNextSiblingItem until null. The root, selection and first-visible lookups pass a
    // null item because they concern the tree as a whole.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        return toItem(SendMessage(TVM_GETNEXTITEM, code, fromPtr(item)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }

    // item->hItem names the item and item->mask the fields wanted, so both must be set before the
    // call.
    BOOL GetItem(TVITEMW* item) const { return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, fromPtr(item))); }
    BOOL SetItem(TVITEMW* item) { return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, fromPtr(item))); }
    // Empty for a dead item.
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCWSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT stateMask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask);
    BOOL ItemHasChildren(HTREEITEM item) const;
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;

    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* info) const { return toItem(SendMessage(TVM_HITTEST, 0, fromPtr(info))); }

    COLORREF SetBkColor(COLORREF colour) {
        return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)));
    }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }
    COLORREF SetTextColor(COLORREF colour) {
        return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colour)));
    }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR)); }
    SHORT GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }
    // Going through WORD keeps a negative height within sixteen bits: -1 is sent as 0xFFFF instead
    // of being sign-extended across the whole WPARAM. The result is the previous height.
    SHORT SetItemHeight(SHORT height) {
        return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<WORD>(height))));
    }
    UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
    void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }

private:
    static HTREEITEM toItem(LRESULT r) { return reinterpret_cast<HTREEITEM>(r); }
    // Taking T* admits both structure pointers and item handles but rejects plain integers at
    // compile time. Special handles such as TVI_ROOT are marker values, so neither helper may
    // dereference what it converts.
    template <class T> static LPARAM fromPtr(T* p) { return reinterpret_cast<LPARAM>(p); }
};
