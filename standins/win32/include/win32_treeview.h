// The tree view class "SysTreeView32" (WC_TREEVIEWW): items in a hierarchy, expansion, the caret selection, custom
// draw, hit testing and vertical scrolling by rows (GetScrollPos/SetScrollPos SB_VERT, win32_scroll.h).
//
// Geometry, in client pixels (tests compute where to press from it):
// - Rows: every item whose ancestors are all expanded, in tree order; row r (counted from the first shown row, the
//   SB_VERT position) spans y = r * h .. (r + 1) * h. The item height h is the font's line height + 4, at least 16,
//   until TVM_SETITEMHEIGHT sets another (-1 goes back to that).
// - Columns: the indent is 19 px (TVM_SETINDENT, at least 4). An item at level L (0 for top-level items) has
//   d = L + 1 columns before its label with TVS_LINESATROOT, else L. Its button, when it has one, fills column d - 1:
//   the 9 x 9 box is drawn centred in it; a press anywhere in that column of the row hits the button.
// - Buttons: with TVS_HASBUTTONS, on items with children (the TVIF_CHILDREN count when one was given, else their
//   inserted children) that are at level 1 or deeper, or at any level with TVS_LINESATROOT.
// - Label (TVM_GETITEMRECT with text only): left = d * indent, width = the text's width + 6 (3 px on each side),
//   the row's height. The text is drawn from left + 3, centred vertically. Without text only: the whole row.
// - Hit flags: a column before d is ONITEMINDENT (ONITEMBUTTON in the button's), the label ONITEMLABEL, after it
//   ONITEMRIGHT; below the last row NOWHERE; outside the client ABOVE, BELOW, TOLEFT, TORIGHT.
//
// Notifications go to the parent as WM_NOTIFY (NMTREEVIEWW, NMTVCUSTOMDRAW), with the control's identifier:
// - Selection (TVM_SELECTITEM TVGN_CARET; a press on a label, or anywhere on the row with TVS_FULLROWSELECT; Up,
//   Down, Left to the parent, Right to the first child): TVN_SELCHANGINGW (non-zero keeps the old selection), the
//   states change, TVN_SELCHANGEDW; itemOld and itemNew carry hItem, state and lParam (mask TVIF_HANDLE | TVIF_STATE
//   | TVIF_PARAM), action TVC_BYMOUSE, TVC_BYKEYBOARD or TVC_UNKNOWN (the program's). A null item clears the
//   selection the same way. Selecting an item expands its collapsed ancestors and scrolls it into view.
// - Expansion (TVM_EXPAND, a press on the button, a double click where a press selects, after selecting; Left and
//   Right keys): when the state would change, TVN_ITEMEXPANDINGW (non-zero refuses), the state changes,
//   TVN_ITEMEXPANDEDW; action TVE_EXPAND or TVE_COLLAPSE, itemNew {hItem, state, lParam}. Every expansion by the
//   program notifies too, not only the first. Collapsing an item whose descendant holds the selection moves the
//   selection to it (TVC_UNKNOWN).
// - Deletion: the selected item going (with its ancestor, or by TVI_ROOT) first sends TVN_SELCHANGEDW with a null
//   itemNew and itemOld the item going; then TVN_DELETEITEMW for each item, children before their parent, itemOld
//   {hItem, lParam}. Handles are never reused; a deleted handle fails every message.
// - Painting: NM_CUSTOMDRAW CDDS_PREPAINT (rc the client area); CDRF_SKIPDEFAULT draws nothing more. With
//   CDRF_NOTIFYITEMDRAW, per shown row CDDS_ITEMPREPAINT (dwItemSpec the item, rc the row, uItemState CDIS_SELECTED
//   and CDIS_FOCUS, lItemlParam, clrText and clrTextBk of the row, iLevel); the row's default drawing (lines, button,
//   label in the colours the parent left in clrText and clrTextBk) unless CDRF_SKIPDEFAULT; CDDS_ITEMPOSTPAINT when
//   CDRF_NOTIFYPOSTPAINT was answered. CDDS_POSTPAINT when CDRF_NOTIFYPOSTPAINT was answered to the pre-paint. Trees
//   never send WM_MEASUREITEM.
#pragma once

#include "win32_controls.h"
#include "win32_customdraw.h"

#define WC_TREEVIEWW L"SysTreeView32"

// ---- Styles
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

// ---- Items
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040

#define I_CHILDRENCALLBACK (-1)

struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
using LPTVITEMW = TVITEMW*;

struct TVITEMEXW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    int iIntegral;
};

struct TVINSERTSTRUCTW {
    HTREEITEM hParent;      // TVI_ROOT or null: a top-level item
    HTREEITEM hInsertAfter; // TVI_FIRST, TVI_LAST, TVI_SORT or a sibling
    union {
        TVITEMEXW itemex;
        TVITEMW item;
    };
};
using LPTVINSERTSTRUCTW = TVINSERTSTRUCTW*;

// ---- Messages
#define TV_FIRST 0x1100
#define TVM_DELETEITEM (TV_FIRST + 1)  // lParam the item or TVI_ROOT (everything); TRUE when deleted
#define TVM_EXPAND (TV_FIRST + 2)      // wParam TVE_, lParam the item; TRUE when the state is as asked
#define TVM_GETITEMRECT (TV_FIRST + 4) // wParam text only, lParam RECT* holding the item; FALSE when not shown
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETNEXTITEM (TV_FIRST + 10) // wParam TVGN_, lParam the item
#define TVM_SELECTITEM (TV_FIRST + 11)  // wParam TVGN_CARET, lParam the item or null
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17) // lParam TVHITTESTINFO*; answers the item
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27) // answers the previous height
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29) // answers the previous colour, -1 for the system's
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_INSERTITEMW (TV_FIRST + 50) // lParam TVINSERTSTRUCTW*; answers the new item, null on failure
#define TVM_GETITEMW (TV_FIRST + 62)    // lParam TVITEMW* with hItem; TRUE when read
#define TVM_SETITEMW (TV_FIRST + 63)

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

// ---- Notifications
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_DELETEITEMW (TVN_FIRST - 58)

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEWW = NMTREEVIEWW*;

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;

// The names without the W, as the program is built for wide text.
#define TVITEM TVITEMW
#define LPTVITEM LPTVITEMW
#define TVINSERTSTRUCT TVINSERTSTRUCTW
#define LPTVINSERTSTRUCT LPTVINSERTSTRUCTW
#define NMTREEVIEW NMTREEVIEWW
#define LPNMTREEVIEW LPNMTREEVIEWW
#define TVM_INSERTITEM TVM_INSERTITEMW
#define TVM_GETITEM TVM_GETITEMW
#define TVM_SETITEM TVM_SETITEMW
#define TVN_SELCHANGING TVN_SELCHANGINGW
#define TVN_SELCHANGED TVN_SELCHANGEDW
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGW
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDW
#define TVN_DELETEITEM TVN_DELETEITEMW
#define WC_TREEVIEW WC_TREEVIEWW
