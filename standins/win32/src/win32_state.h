// Shared state of the window system: windows, classes, queues, timers and the clock, all under one lock.
// Window procedures and timer procedures are always called with the lock released.
#pragma once

#include "win32_error.h"
#include "win32_window.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace win32impl {

struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
};

// The keyboard and mouse buttons as one input message found them: per virtual key 0x80 held, 0x01 toggled.
// `directChanges` counts the key table's changes made by tests directly (win32sim::setKeyState), which outdate it.
struct KeySnapshot {
    std::array<BYTE, 256> keys{};
    uint64_t directChanges = 0;
};

// A posted message; input also carries the key state of the moment it happened, which GetKeyState reports once
// the receiving thread has taken it from its queue.
struct PostedMessage : MSG {
    PostedMessage(const MSG& m) : MSG(m) {} // NOLINT: every MSG posted is one
    std::shared_ptr<const KeySnapshot> keys;
};

struct ThreadQueue {
    DWORD threadId = 0;
    std::deque<PostedMessage> posted;
    std::shared_ptr<const KeySnapshot> keyState;   // of the last input message taken, for GetKeyState
    std::deque<std::shared_ptr<SentMessage>> sent; // SendMessage calls from other threads, run by this thread
    bool quitPosted = false;
    int quitCode = 0;
    bool alive = true;
};

struct WindowClass {
    ATOM atom = 0;
    std::wstring name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    size_t windowCount = 0;
    bool unicode = true; // registered through the wide call
};

// What DefWindowProcW's frame drawing shows, as WM_NCPAINT finds it (win32_window_frame.cpp).
struct FrameLook {
    DWORD style = 0;
    bool active = false;
    std::wstring text;
    RECT window{}; // in window coordinates: (0, 0) at its top-left corner
    RECT client{}; // likewise
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    std::shared_ptr<ThreadQueue> owner;
    HWND parent = nullptr;      // null, HWND_MESSAGE or a live window; a window with one here is a child
    HWND ownerWindow = nullptr; // top-level windows only; never checked, so tests can build owner cycles
    DWORD style = 0;
    DWORD exStyle = 0;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    std::wstring text;
    std::vector<std::pair<std::wstring, HANDLE>> props;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    bool destroying = false;
    size_t classNameReads = 0;
    // For tests: InvalidateRect/InvalidateRgn calls that reached the window (those asking to erase apart too), and
    // the font the last WM_SETFONT sent to it carried, whether or not its procedure keeps fonts.
    size_t invalidations = 0;
    size_t erasingInvalidations = 0;
    WPARAM fontSent = 0; // an HFONT

    // Geometry: the window rectangle in the parent's client coordinates (screen ones for a top-level window) and
    // the client rectangle inside it, relative to the window's top-left corner.
    RECT rect{};
    RECT client{};
    uint64_t z = 0; // among siblings, higher is nearer the top

    // Painting: the update area as one rectangle in client coordinates (empty when nothing waits) and the window's
    // own image of its window rectangle, premultiplied ARGB32, row after row. The image is made when first drawn on
    // or composed (most windows are never shown, and a large image costs more than the window), filled with
    // `backingFill` as it stood when the window got its size.
    RECT update{};
    bool erasePending = false;
    bool redraw = true; // WM_SETREDRAW
    std::shared_ptr<std::vector<uint32_t>> backing;
    uint32_t backingFill = 0;
    bool framePending = true; // the non-client area waits for WM_NCPAINT: a fresh image, a showing
    bool frameActive = false; // the caption is drawn in the active colours (the last WM_NCACTIVATE)
    // For a top-level window: the window inside it (or itself) that last took the focus, which its dialog manager
    // gives the focus back to when it is activated again.
    HWND lastFocus = nullptr;
    // Default frames WM_NCPAINT asked for while the window had no image, oldest first. They are drawn as they were
    // to look then when its pixels are first used (a DC over it, a picture): a shown window that nobody paints or
    // looks at, such as a host's main window, never needs an image.
    std::vector<FrameLook> owedFrames;

    // Vertical scrolling by rows, for the classes that register it (win32_rowscroll.h).
    bool rowScroll = false;
    int firstRow = 0;
    int lastFirstRow = 0;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    UINT requestedMs = 0;
    UINT effectiveMs = 0;
    uint64_t dueTick = 0;
    bool pending = false; // a WM_TIMER for it waits in the owner's queue
    std::shared_ptr<ThreadQueue> owner;
};

// The pointer and what the mouse input remembers between calls.
struct InputState {
    POINT cursor{};
    HWND tracked = nullptr; // TrackMouseEvent(TME_LEAVE) waits for the pointer to leave it
    // The last press, for double clicks.
    HWND pressWindow = nullptr;
    UINT pressButton = 0;
    POINT pressPoint{};
    DWORD pressTime = 0;
    bool pressWasDouble = false;
};

struct State {
    std::mutex lock;
    std::condition_variable changed; // notified on every post, send, timer change and clock move
    uint64_t ticks = 0;
    uintptr_t nextWindow = 0x10010;
    ATOM nextAtom = 0xC000; // class atoms and registered messages share this range, as on Windows
    UINT_PTR nextThreadTimer = 1;
    std::map<uintptr_t, std::shared_ptr<Window>> windows; // ordered by handle, so by creation
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::vector<std::pair<std::wstring, UINT>> registeredMessages;
    std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    std::map<std::pair<HWND, UINT_PTR>, Timer> timers;
    bool failRegisterClass = false;
    bool failCreateWindow = false;
    bool failSetTimer = false;

    uint64_t nextZ = 1;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
    HWND capture = nullptr;
    HWND outside = nullptr; // activated by a press on no window
    InputState input;
};

State& state();

// The following take the state lock as held by the caller.
std::shared_ptr<ThreadQueue> currentQueue(); // created on first use; null once the thread is being torn down
std::shared_ptr<Window> findWindow(HWND hwnd);
void purgeMessages(ThreadQueue& queue, HWND hwnd, UINT message, bool anyMessage, WPARAM wParam, bool anyWParam);
void fireDueTimers();
DWORD clockMilliseconds();

// Takes and releases the lock itself; runs one window procedure on the calling thread.
LRESULT callWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs `proc` (DefWindowProcW when null), unlocked. A procedure whose module has been unloaded is not called: the
// window or timer outlived the code behind it, and the message is dropped.
LRESULT invokeWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool codeIsLoaded(const void* address);
// Dispatches everything waiting for the calling thread, or up to the first message after which `stop()` holds;
// answers how many messages ran.
size_t pumpPending(const std::function<bool()>& stop = nullptr);

bool sameName(const std::wstring& a, const wchar_t* b); // case-insensitive over ASCII letters, like atom names
std::wstring atomKey(LPCWSTR nameOrAtom);               // "#n" for an integer atom, else the name

// Geometry and painting, under the lock (win32_window_geometry.cpp, win32_window_paint.cpp).
void placeNewWindow(Window& w, int x, int y, int width, int height);
// A fresh image for the window's size, made when first needed (backingOf).
void resizeBacking(Window& w);
const std::shared_ptr<std::vector<uint32_t>>& backingOf(Window& w);
void unionUpdate(Window& w, const RECT* clientRect, bool erase);
// The top-most window of this thread that waits for WM_PAINT (parents before their children), or null.
HWND windowWaitingForPaint(const ThreadQueue& queue, HWND filter);
// Takes the lock itself: forgets focus, activation and capture held by a window going away.
void forgetWindow(HWND hwnd);
// Takes the lock itself: the first step of destroying a window that holds the keyboard focus, itself or in a
// descendant, as on Windows: the focus window gets WM_KILLFOCUS while it still works, and the parent of a visible
// child gets WM_SETFOCUS.
void releaseFocusFrom(HWND hwnd);
// Takes the lock itself: WM_NCCALCSIZE through the window's procedure sets its client rectangle.
void recalcClient(HWND hwnd);
// Take the lock themselves: DefWindowProcW's non-client area, its answer to WM_ACTIVATE, ShowWindow's activation.
void defaultNcCalcSize(HWND hwnd, RECT& r);
void defaultActivate(HWND hwnd, WPARAM wParam);
void afterShow(HWND hwnd, int command, bool wasVisible);
// Take the lock themselves: DefWindowProcW's painting messages.
void defaultPaint(HWND hwnd);
LRESULT defaultEraseBackground(HWND hwnd, HDC hdc);
void setRedraw(HWND hwnd, bool on);

// The non-client area: when it is painted (win32_window_paint.cpp) and what DefWindowProcW draws
// (win32_window_frame.cpp).
// Under the lock: the window has a frame to draw (its client area is smaller than its window rectangle).
bool hasNonClientArea(const Window& w);
// Under the lock: WM_NCPAINT waits for a visible window before its next WM_PAINT.
bool frameWaiting(const Window& w);
// Take the lock themselves. Sends WM_NCPAINT(1) when the frame waits; answers whether it sent it.
bool sendPendingFrame(HWND hwnd);
// Sends WM_NCPAINT(1) now to a visible framed window, else leaves the frame for its next showing.
void repaintFrame(HWND hwnd);
// DefWindowProcW's non-client messages: the frame drawing, and the caption state of WM_NCACTIVATE.
void defaultNcPaint(HWND hwnd);
// Takes the lock itself: draws the frames the window's image owes (see Window::owedFrames), making the image.
void drawOwedFrames(HWND hwnd);
LRESULT defaultNcActivate(HWND hwnd, WPARAM wParam, LPARAM lParam);
// The screen: the desktop window's handle, and a DC over an image of the whole screen.
HWND desktopWindow();
HDC screenDC();

// Input (win32_input.cpp, win32_keys.cpp, win32_message.cpp).
// Under the lock: the deepest visible window under a screen point (topmost first, children before their parent,
// disabled children skipped), with whether the point is in its client area; null over no window. The windows of
// `passedOver` (those that answered WM_NCHITTEST with HTTRANSPARENT) are looked through, with their children.
HWND hitWindow(POINT screen, bool& inClient, const std::vector<HWND>& passedOver = {});
// Under the lock: the screen position of a window's client origin; false for a dead window.
bool clientOriginOnScreen(HWND hwnd, POINT& out);
HWND topLevelWindow(HWND hwnd);
bool windowEnabled(HWND hwnd); // the window and every parent
// Under the lock: posts input to the queue of the window's thread, with the key state it happened in.
bool postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt,
               std::shared_ptr<const KeySnapshot> keys);
// Under the lock: a window going away leaves the pointer's records.
void inputForgetWindow(HWND hwnd);
// Takes the lock itself: a window hiding ends the leave tracking of itself and its descendants.
void inputWindowHidden(HWND hwnd);
// The key table (its own lock, taken after the state's): a copy, and a change made by input (not a direct one).
KeySnapshot keySnapshot();
void setKeyFromInput(int virtualKey, bool held);

void failNextThreadSnapshot();
void clearThreadSnapshotFailure();

// The classes the system itself provides (BUTTON, EDIT, COMBOBOX, ...): global, taking double clicks, registered once
// when the library loads, with `extraBytes` of window data each.
void registerSystemClass(LPCWSTR name, WNDPROC procedure, int extraBytes);

} // namespace win32impl
