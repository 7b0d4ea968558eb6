// The HEADER class ("SysHeader32"): a row of column captions whose dividers the user drags. Notifications go to
// the header's parent as WM_NOTIFY (NMHEADERW).
//
// Geometry, client coordinates: items sit left to right from x 0, each as wide as its width; item i's divider is
// its right edge. A point hits a divider when it is within HEADER_DIVIDER_GRIP pixels of it (either side); where
// two grips overlap, the later divider wins, so a zero-wide column can still be pulled open.
//
// Divider drag: a press on a divider sends HDN_BEGINTRACKW (a non-zero answer cancels the drag); then, with
// HDS_FULLDRAG, every move sends HDN_ITEMCHANGINGW (non-zero keeps the width) and HDN_ITEMCHANGEDW, without it
// HDN_TRACKW; the release sends, without HDS_FULLDRAG, HDN_ITEMCHANGINGW and HDN_ITEMCHANGEDW with the final
// width, and always HDN_ENDTRACKW last. The width is the pressed width plus the pointer's travel, never below 0.
// HDM_SETITEMW sends HDN_ITEMCHANGINGW and HDN_ITEMCHANGEDW as a drag does. A double click on a divider sends
// HDN_DIVIDERDBLCLICKW. WM_SETCURSOR over a divider (or while dragging) sets
// the IDC_SIZEWE pointer, elsewhere IDC_ARROW.
#pragma once

#include "win32_customdraw.h"
#include "win32_gdi.h"

#define WC_HEADERW L"SysHeader32"
#define WC_HEADER WC_HEADERW

#define HEADER_DIVIDER_GRIP 4 // pixels either side of a divider that grab it
#define HEADER_TEXT_INSET 6   // captions start this far into their item

// Styles.
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HIDDEN 0x0008
#define HDS_FULLDRAG 0x0080
#define HDS_FLAT 0x0200

// Messages.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)

// HDITEMW mask bits and formats.
#define HDI_WIDTH 0x0001
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_STRING 0x4000

// Notifications; the narrow-text codes are never sent here but message maps name them.
#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)

struct HDITEMW {
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};
using LPHDITEMW = HDITEMW*;

// pitem holds the width (HDI_WIDTH) the item has or would get; null for HDN_DIVIDERDBLCLICKW.
struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMW* pitem;
};
using LPNMHEADERW = NMHEADERW*;
