// The TRACKBAR window class ("msctls_trackbar32"): a thumb moved along a channel over a range of positions.
//
// Only the horizontal form is modelled: a window made with TBS_VERT is refused (CreateWindowExW answers null).
//
// Geometry, in client pixels of a W x H trackbar:
//   thumb length L: 20, or TBM_SETTHUMBLENGTH's value when the style holds TBS_FIXEDLENGTH (at least 4); it is the
//     thumb's height;
//   thumb width 2h + 1 with h = (L / 2 + 1) / 2 (9 for L 16, 11 for L 20);
//   thumb: {cx - h, top, cx + h + 1, top + L} with top = max(0, (H - L) / 2), its centre column cx;
//   channel: {h, cy - 2, W - h, cy + 2} with cy = top + L / 2: inset by half the thumb width on both sides;
//   the thumb's centre at position p of min..max: cx = h + MulDiv(p - min, W - 2h - 1, max - min) (h when the range
//     or the span is empty), so min puts the thumb at the left edge and max at the right edge;
//   tics (unless TBS_NOTICKS): one-pixel marks 3 px high starting 1 px below the thumb, at min and max, and at every
//     position in between with TBS_AUTOTICKS; their part is {h, top + L + 1, W - h, top + L + 4}.
//
// Input. A left press takes the focus. On the thumb it starts a drag (capture): every mouse move sends
// TB_THUMBTRACK with the position under the pointer (less the press's offset from the thumb's centre), also when it
// did not change; the release sends TB_THUMBPOSITION with the final position, then TB_ENDTRACK. A press elsewhere
// moves by one page towards the pointer and sends TB_PAGEUP (left of the thumb) or TB_PAGEDOWN (right of it) once,
// with no auto-repeat; its release sends TB_ENDTRACK. Keys: Left and Up send TB_LINEUP, Right and Down TB_LINEDOWN,
// Page Up TB_PAGEUP, Page Down TB_PAGEDOWN, Home TB_TOP, End TB_BOTTOM (each moving first); the key's release sends
// TB_ENDTRACK. A capture lost during a drag ends it without a notification. The position has changed before each
// notification is sent.
//
// Notifications reach the parent as WM_HSCROLL: low word of wParam the code, high word the position for
// TB_THUMBTRACK and TB_THUMBPOSITION (0 otherwise), lParam the trackbar. The program's TBM_SETPOS and range changes
// send nothing.
//
// Painting (WM_PAINT; WM_ERASEBKGND erases nothing). NM_CUSTOMDRAW goes to the parent as WM_NOTIFY with an
// NMCUSTOMDRAW on the paint DC: CDDS_PREPAINT (rc the client area) first; CDRF_SKIPDEFAULT there paints nothing
// more. Then the background: the parent's WM_CTLCOLORSTATIC brush (COLOR_BTNFACE when it answers none), or with
// TBS_TRANSPARENTBKGND a copy of the parent's own picture under the trackbar. Then the parts in the order tics
// (TBCD_TICS, skipped with TBS_NOTICKS), channel (TBCD_CHANNEL), thumb (TBCD_THUMB; uItemState CDIS_SELECTED while
// dragged): with CDRF_NOTIFYITEMDRAW answered, each part gets CDDS_ITEMPREPAINT (dwItemSpec the part, rc its
// rectangle; CDRF_SKIPDEFAULT skips its default drawing) and, when that answered CDRF_NOTIFYPOSTPAINT,
// CDDS_ITEMPOSTPAINT. CDDS_POSTPAINT last when CDDS_PREPAINT answered CDRF_NOTIFYPOSTPAINT. uItemState carries
// CDIS_FOCUS and CDIS_DISABLED in every stage. Default parts: the channel a COLOR_GRAYTEXT frame around
// COLOR_WINDOW, the thumb a COLOR_BTNFACE box framed in COLOR_BTNTEXT (COLOR_GRAYTEXT when disabled), tics in
// COLOR_BTNTEXT.
#pragma once

#include "win32_customdraw.h"
#include "win32_keys.h"
#include "win32_window.h"

#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSW

// ---- Styles
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080
#define TBS_TOOLTIPS 0x0100
#define TBS_REVERSED 0x0200
#define TBS_DOWNISLEFT 0x0400
#define TBS_TRANSPARENTBKGND 0x1000

// ---- Messages
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)       // wParam redraw, lParam the position (clamped to the range)
#define TBM_SETRANGE (WM_USER + 6)     // wParam redraw, lParam MAKELONG(min, max)
#define TBM_SETRANGEMIN (WM_USER + 7)  // wParam redraw, lParam min
#define TBM_SETRANGEMAX (WM_USER + 8)  // wParam redraw, lParam max
#define TBM_SETPAGESIZE (WM_USER + 21) // lParam the size; answers the previous one
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23) // lParam the size; answers the previous one
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)   // lParam RECT*
#define TBM_GETCHANNELRECT (WM_USER + 26) // lParam RECT*
#define TBM_SETTHUMBLENGTH (WM_USER + 27) // wParam the length; only with TBS_FIXEDLENGTH
#define TBM_GETTHUMBLENGTH (WM_USER + 28)

// ---- Notification codes (WM_HSCROLL's low word of wParam)
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---- Custom-draw parts (dwItemSpec)
#define TBCD_TICS 0x0001
#define TBCD_THUMB 0x0002
#define TBCD_CHANNEL 0x0003
