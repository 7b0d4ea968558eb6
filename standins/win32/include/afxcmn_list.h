// CListCtrl and CHeaderCtrl: the MFC wrappers of the LISTVIEW and HEADER classes.
#pragma once

#include "afxwin.h"
#include "win32_header.h"
#include "win32_listview.h"

#include <memory>

// Turns calls on header and list objects into HDM_ and LVM_ messages to the window behind them, so
// rows, columns and selection live in the window rather than in the C++ object. A call that
// carries a structure passes its address through LPARAM, and the window reads or fills the
// caller's memory before SendMessage returns. GetHeaderCtrl leads from a list to its header, and
// m_headerView is the only data member either class declares. Both objects need a created window
// before these messages have anyone to answer them.
class CHeaderCtrl : public CWnd {
public:
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Declaring Create and CreateEx in a derived class hides the base overloads of the same name;
    // the using lines below make them callable again.
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    using CWnd::CreateEx;

    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    int InsertItem(int index, HDITEMW* item) {
        return static_cast<int>(
            SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index))); }
    // The caller sets item->mask first, because the mask tells the window which fields to fill. A
    // text request also needs pszText and cchTextMax to describe a buffer the caller owns.
    BOOL GetItem(int index, HDITEMW* item) const {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int index, HDITEMW* item) {
        return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItemRect(int index, LPRECT rect) const {
        return static_cast<BOOL>(
            SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
};

class CListCtrl : public CWnd {
public:
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    using CWnd::CreateEx;
    // Owner-drawn lists paint rows here; the parent reflects WM_DRAWITEM to the list. This one draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    // The hook through which a message reflected by the parent can reach DrawItem. In MFC a TRUE
    // result means the child dealt with it, and the parent's own handling stops.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The list's own header window, wrapped for the moment (null without one).
    CHeaderCtrl* GetHeaderCtrl() const;

    // The cast to LPARAM drops the const, so the compiler no longer enforces it on the receiving
    // side.
    int InsertColumn(int index, const LVCOLUMNW* column) {
        return static_cast<int>(
            SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
    }
    int InsertColumn(int index, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int index) {
        return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(index)));
    }
    BOOL GetColumn(int index, LVCOLUMNW* column) const {
        return static_cast<BOOL>(
            SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
    }
    BOOL SetColumn(int index, const LVCOLUMNW* column) {
        return static_cast<BOOL>(
            SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
    }
    int GetColumnWidth(int index) const {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index)));
    }
    // The width travels in the low word of LPARAM. LVSCW_AUTOSIZE, which is -1, therefore arrives
    // as 0xFFFF and has to be sign-extended by the receiver to become -1 again. Bits above the low
    // sixteen are lost: 65546 arrives as 10.
    BOOL SetColumnWidth(int index, int width) {
        return static_cast<BOOL>(
            SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(width), 0)));
    }

    // WPARAM stays 0 because the wanted row is in item->iItem, unlike InsertColumn, which sends
    // its index separately. Use the returned index afterwards: a sorting list may place the row
    // elsewhere, and -1 means failure.
    int InsertItem(const LVITEMW* item) {
        return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
    }
    int InsertItem(int index, LPCWSTR text);
    BOOL SetItem(const LVITEMW* item) {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItem(LVITEMW* item) const {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItemText(int index, int subItem, LPCWSTR text);
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // Later rows move up by one, so indices held by the caller go stale. After deleting row 2, the
    // old row 3 is row 2; a loop that deletes several rows should run from the highest index down.
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

    // Only the bits in mask change. A state of 0 with LVIS_SELECTED as the mask clears the
    // selection and leaves the focus bit alone.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
    }
    // The search begins after start, so -1 includes the first row and each result can be passed
    // back in to continue. With rows 2 and 5 selected, LVNI_SELECTED gives 2, then 5, then -1.
    int GetNextItem(int start, int flags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
    }

    BOOL SetBkColor(COLORREF colour) {
        return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)));
    }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    // The zero WPARAM means no mask, so the whole extended style is replaced and the previous one
    // returned. To add one bit, combine it with GetExtendedStyle first, or the bits already set
    // are lost.
    DWORD SetExtendedStyle(DWORD style) {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

    // `code` is LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL.
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetItemPosition(int index, LPPOINT point) const {
        return static_cast<BOOL>(
            SendMessage(LVM_GETITEMPOSITION, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(point)));
    }
    // info->pt goes in as client coordinates; the window writes the flags and item back into the
    // same structure, and the result is -1 when no item is hit.
    int HitTest(LVHITTESTINFO* info) const {
        return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    BOOL EnsureVisible(int index, BOOL partialOK) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

private:
    // Wraps the header for GetHeaderCtrl when no permanent object has it; never owns the window.
    mutable std::unique_ptr<CHeaderCtrl> m_headerView;
};
