// Scroll positions of windows, and the pointer's image. Only windows that scroll by rows (list and tree views)
// keep a vertical position here; they draw no scroll bar, and their position counts rows, not pixels.
#pragma once

#include "win32_resource.h"
#include "win32_window.h"

#ifndef ERROR_NO_SCROLLBAR
#define ERROR_NO_SCROLLBAR 1447L
#endif

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// WM_VSCROLL request codes (the low word of wParam); the controls' header has the others.
#include "win32_controls.h"
#define SB_TOP 6
#define SB_BOTTOM 7

// The system's pointer images, for LoadCursorW with a null instance.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)

extern "C" {
// SB_VERT of a window scrolling by rows: the first row shown. Any other bar or window: 0, with
// ERROR_NO_SCROLLBAR as the last error (no bar is kept for them).
int GetScrollPos(HWND hwnd, int bar);
// Moves a row-scrolling window's first shown row to `pos`, cut to 0..(rows - rows that fit), and answers the
// previous one; with `redraw` the window is invalidated. Other bars or windows: 0 and ERROR_NO_SCROLLBAR.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
// The system pointers by IDC_ identifier with a null instance: one stable handle each. Anything else: null and
// ERROR_RESOURCE_NAME_NOT_FOUND (pointer images of modules are not kept).
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// The pointer's image for the whole process (null hides it); answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
}

#ifndef LoadCursor
#define LoadCursor LoadCursorW
#endif
