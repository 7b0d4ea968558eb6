// The LISTVIEW class ("SysListView32") in report view: columns laid out from its header child, rows of texts,
// item states with LVN_ITEMCHANGED, custom draw, owner-drawn rows and vertical scrolling by rows.
//
// Geometry, client coordinates. The header child (LISTVIEW_HEADER_HEIGHT high, at the top; hidden and taking no
// room with LVS_NOCOLUMNHEADER) holds the column widths; columns sit left to right from x 0 in that order. Rows
// are LISTVIEW_ROW_HEIGHT high unless an owner-drawn list (LVS_OWNERDRAWFIXED) got another height from
// WM_MEASUREITEM (ODT_LISTVIEW, sent to the parent at creation and after WM_SETFONT); the first shown row
// (GetScrollPos SB_VERT) starts right under the header. Without an image list:
//   LVIR_BOUNDS   x 0 .. the columns' total width, the row's height;
//   LVIR_ICON     zero-wide at the row's start;
//   LVIR_LABEL    the first column;
//   LVM_GETITEMPOSITION the row's top-left corner.
// No scroll bar is drawn. Cell texts are drawn LISTVIEW_TEXT_INSET pixels into their cell, single line with an
// ellipsis, vertically centred. A point on a row within the columns' total width hits it (LVHT_ONITEMLABEL);
// below the last row, LVHT_BELOW; elsewhere LVHT_NOWHERE.
//
// Item states: every change of an item's state sends LVN_ITEMCHANGED (NMLISTVIEW, uChanged LVIF_STATE, old and
// new state) to the parent after the change, for the program's changes too. Selecting or focusing an item takes
// the selection (LVS_SINGLESEL) or the focus from the others first, each in a notification of its own.
// A left press takes the focus and selects and focuses the row under it; on no row it clears the selection.
//
// Painting: NM_CUSTOMDRAW (NMLVCUSTOMDRAW) CDDS_PREPAINT; with CDRF_NOTIFYITEMDRAW, per shown row
// CDDS_ITEMPREPAINT, then the row's drawing: with CDRF_NOTIFYSUBITEMDRAW per column CDDS_SUBITEM|ITEMPREPAINT,
// the cell's drawing and CDDS_SUBITEM|ITEMPOSTPAINT when asked; an owner-drawn list sends WM_DRAWITEM for the
// row instead. Then CDDS_ITEMPOSTPAINT when asked, and at the end CDDS_POSTPAINT when asked. CDRF_SKIPDEFAULT
// skips the drawing of its stage (for an item, everything of that row). Rows draw in the notification's
// clrText on clrTextBk; a selected row in COLOR_HIGHLIGHTTEXT on COLOR_HIGHLIGHT while the list has the focus,
// else (LVS_SHOWSELALWAYS) on COLOR_BTNFACE, across the row with LVS_EX_FULLROWSELECT, else its first column.
#pragma once

#include "win32_customdraw.h"
#include "win32_gdi.h"
#include "win32_header.h"

#define WC_LISTVIEWW L"SysListView32"
#define WC_LISTVIEW WC_LISTVIEWW

#define LISTVIEW_HEADER_HEIGHT 20
#define LISTVIEW_ROW_HEIGHT 17
#define LISTVIEW_TEXT_INSET 2

#ifndef CLR_NONE
#define CLR_NONE 0xFFFFFFFF
#endif
#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000
#endif

#define ODT_LISTVIEW 102

// Styles.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_FULLROWSELECT 0x00000020

// Messages.
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)

// LVITEMW and LVCOLUMNW masks, states, formats.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVSCW_AUTOSIZE (-1)

// LVM_GETNEXTITEM, LVM_GETITEMRECT, LVM_HITTEST.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM 0x000E
#define LVHT_BELOW 0x0010

// Notifications.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)

struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEMW = LVITEMW*;

struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LPLVCOLUMNW = LVCOLUMNW*;

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
    DWORD dwItemType;
    COLORREF clrFace;
    int iIconEffect;
    int iIconPhase;
    int iPartId;
    int iStateId;
    RECT rcText;
    UINT uAlign;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;
