// Mouse and keyboard input as window procedures see it: the messages, their flags, the key state and the cursor.
#pragma once

#include "win32_keys.h"
#include "win32_window.h"

// Mouse messages. wParam holds the MK_ bits of the buttons and keys held when the input happened; lParam the point
// in the receiving window's client coordinates, each a signed 16-bit word (read them with GET_X_LPARAM and
// GET_Y_LPARAM: a captured pointer left or above the window gives negative values).
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSELAST 0x0209
// The wheel turned: HIWORD(wParam) the signed distance in multiples of WHEEL_DELTA (positive away from the user),
// LOWORD(wParam) the MK_ bits, lParam the pointer in screen coordinates. Beyond WM_MOUSELAST, as on Windows before
// the wheel came.
#define WM_MOUSEWHEEL 0x020A
#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<short>(HIWORD(wp)))
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_KEYFIRST 0x0100
#define WM_KEYLAST 0x0109

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))

// TrackMouseEvent. cbSize is at least 16: the size, the flags and the window are all it reads.
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// GetCursorInfo. cbSize is at least 20; the position may be negative (screens left of or above the main one).
#define CURSOR_SHOWING 0x00000001

struct CURSORINFO {
    DWORD cbSize;
    DWORD flags;
    HCURSOR hCursor;
    POINT ptScreenPos;
};
using PCURSORINFO = CURSORINFO*;
using LPCURSORINFO = CURSORINFO*;

extern "C" {
// The state of a key as of the input message the calling thread last took from its queue (messages posted by
// win32sim's input calls), else as the key table has it now: bit 15 (a negative value) while held, bit 0 toggled by
// every press.
SHORT GetKeyState(int virtualKey);
// One WM_MOUSELEAVE to the window when the pointer leaves its client area or the window hides, then tracking ends.
// Asked while the pointer is already outside, the message is posted at once. TME_CANCEL | TME_LEAVE stops it.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004
BOOL GetCursorPos(LPPOINT point);
BOOL GetCursorInfo(PCURSORINFO info);
// Moves the pointer as the user would: the windows under it get WM_MOUSEMOVE through their queues.
BOOL SetCursorPos(int x, int y);
// The deepest visible window under the screen point, skipping disabled children; null over no window.
HWND WindowFromPoint(POINT point);
// The topmost direct child of `parent` whose window rectangle holds the point (in the parent's client
// coordinates), passing over the children the flags name; `parent` itself where no child does; null outside its
// client area. Disabled children are found unless CWP_SKIPDISABLED says otherwise.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
UINT GetDoubleClickTime();
}
