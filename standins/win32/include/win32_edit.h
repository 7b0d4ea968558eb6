// The EDIT window class and the rest of the dialog keyboard: edit styles, messages and notifications, WM_PRINT,
// and the walk over a dialog's tab stops.
//
// EDIT keeps UTF-16 text and a selection [start, end) of it; the caret is the end the user moved last. Typing
// (WM_CHAR) replaces the selection; every change of the text, WM_SETTEXT included, sends EN_CHANGE to the parent
// (WM_COMMAND, high word of wParam the code, lParam the edit). A single line takes neither Enter nor Tab; a
// multi-line edit takes Enter as "\r\n" only with ES_WANTRETURN. A read-only edit refuses every change the user
// makes; the program may still set its text. Painting asks the parent for its colours with WM_CTLCOLOREDIT
// (WM_CTLCOLORSTATIC when read-only or disabled), fills the client area with the brush it answers, and draws the
// text in the DC's colours with the selection on COLOR_HIGHLIGHT; the stand-in draws no caret.
#pragma once

#include "win32_controls.h"
#include "win32_keys.h"

// ---- Styles
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L

// ---- Messages
#define EM_GETSEL 0x00B0      // wParam, lParam: DWORD* start and end (either may be null); answers MAKELONG(start, end)
#define EM_SETSEL 0x00B1      // (start, end), clamped to the text; start 0 and end -1 select everything
#define EM_SCROLLCARET 0x00B7 // brings the caret into view
#define EM_REPLACESEL 0x00C2  // lParam: the UTF-16 text that replaces the selection
#define EM_SETREADONLY 0x00CF // wParam: non-zero sets ES_READONLY

// ---- Notifications (WM_COMMAND's high word of wParam)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// ---- Rendering a window into a DC of the caller's
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L
#define PRF_CHILDREN 0x00000010L
#define PRF_OWNED 0x00000020L

extern "C" {
// The next (or, with `previous`, the preceding) tab stop of `dialog` after `control`: visible, enabled WS_TABSTOP
// descendants in z-order, looking inside WS_EX_CONTROLPARENT children, wrapping past either end. A null `control`
// (or one outside the dialog) starts before the first. Null when the dialog has no tab stop at all.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
}
