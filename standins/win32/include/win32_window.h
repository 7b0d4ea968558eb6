// Windows, window classes, messages, queues and timers.
#pragma once

#include "win32_types.h"

using COLORREF = DWORD; // 0x00BBGGRR

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

// A narrow class: its name is UTF-8 (the ANSI code page here); IsWindowUnicode is false for its windows.
struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-3)))
#define HWND_BROADCAST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(0xffff)))
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_DLGFRAME 0x00400000L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_TOPMOST 0x00000008L

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_GLOBALCLASS 0x4000

// Window data indexes
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8) // the parent of a child, the owner of a top-level window
#define GWL_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_ID (-12)

// Messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_QUIT 0x0012
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCACTIVATE 0x0086
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400
#define WM_APP 0x8000

// ShowWindow commands: SW_HIDE clears WS_VISIBLE, every other command sets it.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8

// Activation states in WM_ACTIVATE's low word.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// SetWindowPos
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<LONG_PTR>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<LONG_PTR>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)))
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// RedrawWindow
#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_FRAME 0x0400

#define SIZE_RESTORED 0

// GetSystemMetrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CYVSCROLL 20
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37

// GetClipBox
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2

// GetWindowPlacement
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    void* lppos;
};

// PeekMessage options
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Timers: intervals are clamped into this range, as Windows does.
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

extern "C" {
ATOM RegisterClassExW(const WNDCLASSEXW* cls);
ATOM RegisterClassW(const WNDCLASSW* cls);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out);
// Cut to the buffer with a terminator; the count without it.
int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount);
ATOM RegisterClassExA(const WNDCLASSEXA* cls);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
int GetClassNameA(HWND hwnd, LPSTR buffer, int maxCount);

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// A parent with WS_CHILD makes a child; a parent without it is the owner of a top-level window.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Children and owned windows are destroyed with the window.
BOOL DestroyWindow(HWND hwnd);
// TRUE for a live window and for the desktop window.
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
// GWLP_HWNDPARENT sets a top-level window's owner unchecked; a child keeps its parent.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// WS_VISIBLE on the window and on every parent (owners do not count).
BOOL IsWindowVisible(HWND hwnd);
// Answers whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// The window's class was registered with the wide call.
BOOL IsWindowUnicode(HWND hwnd);
// On the owner's thread these go through WM_GETTEXT / WM_SETTEXT; from another thread they read and write the
// stored text directly, so a thread that never pumps cannot block the caller.
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
// Top-level windows, topmost first (the newest unless restacked), never message-only ones. Both enumerations work over
// a snapshot taken at the start (windows destroyed meanwhile are skipped), stop when the procedure answers FALSE and
// call it unlocked.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM param);
// Every descendant, depth first, each child before its own children.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data);
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);

// Beside the text, geometry and activation answers: WM_NCPAINT draws the frame of the style into the non-client
// area (WS_BORDER a dark grey line; WS_DLGFRAME, WS_THICKFRAME a 3-px COLOR_BTNFACE frame inside that line; WS_CAPTION
// also the caption bar with the window text, in the caption colours of the last WM_NCACTIVATE); WM_NCACTIVATE
// records the caption state and repaints the frame (not for lParam -1); WM_SETTEXT repaints a caption;
// WM_ERASEBKGND fills the DC's clip box with the class brush (or COLOR_xxx + 1) and answers 1, or 0 with none.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// To a window of another thread: the procedure runs on the owner's thread when it next reads its queue
// (GetMessageW, PeekMessageW or a win32sim pump); the caller waits for it meanwhile answering messages sent to its
// own thread. A window whose thread has ended is gone, and sending to it answers 0.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
// Windows sleeps here until a message arrives. The stand-in's clock moves only when a test moves it, so nothing the
// thread could wait for would come: it answers TRUE at once and the caller looks at its queue again.
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
UINT RegisterWindowMessageW(LPCWSTR name);

// A window's timers are armed by the window's own thread: another thread is refused (0, ERROR_ACCESS_DENIED), as on
// Windows. The WM_TIMER goes to the queue of the window's thread, carrying `proc` in lParam, and DispatchMessageW
// runs `proc` there (only while the timer lives, and only with the procedure it was armed with). A timer without a
// window belongs to the calling thread. How intervals map onto the main-loop clock: win32sim.h. Answers the id (1
// for id 0), or 0 for a dead window.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- Geometry. The screen is 1920 x 1080 unless a test sets another size (win32sim::setScreenSize). A window
// rectangle is in screen coordinates for a top-level window and in the parent's client coordinates for a child
// (GetWindowRect always answers screen ones). The client rectangle is what WM_NCCALCSIZE leaves of the window
// rectangle; DefWindowProcW takes WS_CAPTION as a 20-px caption over a 3-px frame, WS_DLGFRAME as the frame alone,
// WS_BORDER as 1 px.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Sends WM_MOVE and WM_SIZE when those change; a new size repaints the whole window unless SWP_NOREDRAW. A
// visible top-level window is activated unless SWP_NOACTIVATE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Null stands for the screen. Answers the horizontal shift in the low word and the vertical one in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// Siblings, topmost first (the newest is on top until moved).
HWND GetTopWindow(HWND parent);
HWND GetDesktopWindow();
int GetSystemMetrics(int index);
// `length` must be sizeof(WINDOWPLACEMENT). showCmd is SW_HIDE (0) while the window's own WS_VISIBLE is clear, else
// SW_SHOWNORMAL (nothing is ever minimised or maximised); rcNormalPosition is the window rectangle (screen
// coordinates for a top-level window, the parent's client coordinates for a child).
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
// a * b / c rounded half away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// ---- Enabling, focus, activation and capture. A disabled window (or one under a disabled parent) gets no input,
// and SetFocus refuses it (null, the focus unchanged).
BOOL EnableWindow(HWND hwnd, BOOL enable); // answers whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
// WM_KILLFOCUS goes to the old focus before WM_SETFOCUS to the new one; a hidden window may take the focus.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// Top-level windows only. The window losing activation gets WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE),
// then the new one WM_NCACTIVATE(TRUE) and WM_ACTIVATE(WA_ACTIVE); DefWindowProcW gives an activated window the
// focus when the focus is not already inside it. Showing a top-level window activates it (not SW_SHOWNOACTIVATE,
// SW_SHOWNA); hiding the active one activates its owner.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// ---- Painting. Every window keeps an image of its window rectangle (clear for WS_EX_TRANSPARENT, else opaque
// white until painted). The update area is one rectangle, the union of what was invalidated, in client
// coordinates. When a thread's queue has nothing else waiting, a visible window with an update area gets WM_PAINT,
// parents before their children. A window with a non-client area gets WM_NCPAINT(1) before its next WM_PAINT (or
// alone) once its image is new (made, resized) or it was shown, and at once when its activation or caption text
// changes; BeginPaint and UpdateWindow send a waiting one first.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Only the whole client area (a null region) is served; a region answers FALSE.
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
// A rectangle validates the whole update area when it covers it, or cuts a band off one of its sides.
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when the window has an update area.
BOOL UpdateWindow(HWND hwnd);
// The whole window only (a null rectangle and region; anything else answers FALSE): RDW_INVALIDATE its client area,
// with RDW_ERASE to be erased first, RDW_FRAME its non-client area too, RDW_ALLCHILDREN the same for every
// descendant, and RDW_UPDATENOW the paints sent at once, parents before children.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// A DC over the client area (GetDC) or the whole window (GetWindowDC); ReleaseDC answers 1 when it released it.
// Null or the desktop window: a DC over an image of the whole screen, which no window shows.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// For a window DC: the rectangle drawing reaches, in the DC's coordinates (BeginPaint: the update rectangle).
int GetClipBox(HDC hdc, LPRECT rect);
}
