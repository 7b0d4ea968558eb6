// Window geometry, z-order, enabling, focus, activation and capture.
#include "win32_input.h"
#include "win32_state.h"
#include "win32sim.h"
#include "win32sim_window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>

using namespace win32impl;

namespace {

// Settable by tests (win32sim::setScreenSize); read without the state lock, so atomic.
constexpr int defaultScreenWidth = 1920;
constexpr int defaultScreenHeight = 1080;
std::atomic<int> screenWidth{defaultScreenWidth};
std::atomic<int> screenHeight{defaultScreenHeight};
// Shared by defaultNcCalcSize and GetSystemMetrics, so the metrics a program asks for agree with
// the frames its windows are given. A captioned window has frameWidth + captionHeight = 23 pixels
// above its client area and 3 at the other edges.
constexpr int captionHeight = 20;
constexpr int frameWidth = 3;
constexpr int borderWidth = 1;
// Windows' at 96 dots per inch.
constexpr int scrollBarWidth = 17;

// A message-only window has HWND_MESSAGE as its parent, which is a marker and not a window.
// Treating it as a root here ends the upward walks below before they look the marker up.
bool isChild(const Window& w) {
    return w.parent != nullptr && w.parent != HWND_MESSAGE;
}

// The screen position of the window's top-left corner, under the lock.
POINT windowOrigin(const Window& w) {
    // A top-level window's rect is in screen coordinates, a child's is relative to its parent's
    // client origin, so the recursion adds up the offsets on the way. With the parent at (100,
    // 50), its client area starting at (3, 23) and the child at (10, 10), the child's corner is at
    // (113, 83).
    POINT p{w.rect.left, w.rect.top};
    if (!isChild(w))
        return p;
    if (auto parent = findWindow(w.parent)) {
        const POINT o = windowOrigin(*parent);
        p.x += o.x + parent->client.left;
        p.y += o.y + parent->client.top;
    }
    return p;
}

// `client` is measured from the window's own corner, not from the screen or the parent, so one
// addition is enough.
POINT clientOrigin(const Window& w) {
    POINT p = windowOrigin(w);
    p.x += w.client.left;
    p.y += w.client.top;
    return p;
}

// The lookup for API entry points, where a bad handle has to leave an error code behind. Internal
// code uses findWindow, which is also the right one wherever a vanished window is an expected
// outcome.
std::shared_ptr<Window> liveWindow(HWND hwnd) {
    auto w = findWindow(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Follows parent links and not owners, so an owned dialog is its own top level. If a parent can no
// longer be found, the walk settles for the last window it reached; an unknown handle gives null.
HWND topLevelOf(HWND hwnd) {
    auto w = findWindow(hwnd);
    while (w && isChild(*w)) {
        auto p = findWindow(w->parent);
        if (!p)
            break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

// A window counts as inside itself, so callers need no separate test for the window being the
// focus or the capture.
bool isInside(HWND inner, HWND outer) {
    for (auto w = findWindow(inner); w; w = isChild(*w) ? findWindow(w->parent) : nullptr)
        if (w->handle == outer)
            return true;
    return false;
}

// One disabled ancestor disables the whole branch. The loop never runs for an unknown handle and
// the answer is then true, so callers that need an existing window must look it up as well.
bool enabledChain(HWND hwnd) {
    for (auto w = findWindow(hwnd); w; w = isChild(*w) ? findWindow(w->parent) : nullptr)
        if ((w->style & WS_DISABLED) != 0)
            return false;
    return true;
}

// Sorted from front to back, since a higher `z` is nearer the viewer. A null parent yields the
// top-level windows. Windows being destroyed are left out, so they are neither hit by the mouse
// nor renumbered.
std::vector<std::shared_ptr<Window>> siblingsOf(HWND parent) {
    std::vector<std::shared_ptr<Window>> out;
    for (auto& [h, w] : state().windows)
        if (w->parent == parent && !w->destroying)
            out.push_back(w);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->z > b->z; });
    return out;
}

// Moves the window in its siblings' order: to the top, the bottom, or just below `after`.
void restack(Window& w, HWND after) {
    State& s = state();
    auto list = siblingsOf(w.parent);
    // The window leaves the list before its new place is sought; otherwise it would appear twice
    // and receive two numbers.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &w; }), list.end());
    auto self = findWindow(w.handle);
    // There is no separate topmost band: the three values all mean the front of the list, and a
    // later window can still be placed above.
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), self);
    } else if (after == HWND_BOTTOM) {
        list.push_back(self);
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o->handle == after; });
        // An `after` that is not among the siblings puts the window at the front.
        list.insert(it == list.end() ? list.begin() : std::next(it), self);
    }
    // Numbers are handed out from back to front, so the front window gets the highest. With A, B,
    // C from front to back and nextZ at 40, C gets 40, B 41 and A 42. Since nextZ only grows here,
    // a window placed afterwards starts above them.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->z = s.nextZ++;
}

// Sends a message to the window unlocked; the caller holds `lk`.
LRESULT sendUnlocked(std::unique_lock<std::mutex>& lk, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The mutex is not recursive and the window procedure may call functions that take it, so
    // holding it across the call would deadlock. While it is open anything may change: after the
    // call returns, handles have to be looked up again and state read afresh.
    lk.unlock();
    const LRESULT r = callWindowProc(hwnd, msg, wParam, lParam);
    lk.lock();
    return r;
}

void changeFocus(std::unique_lock<std::mutex>& lk, HWND to) {
    State& s = state();
    const HWND old = s.focus;
    if (old == to)
        return;
    // The new focus is stored before any message goes out, so a handler calling GetFocus already
    // sees it. The top-level window also notes it in lastFocus, which is what
    // keepFocusAcrossActivation goes back to later.
    s.focus = to;
    if (auto top = findWindow(topLevelOf(to)))
        top->lastFocus = to;
    if (old != nullptr && findWindow(old))
        sendUnlocked(lk, old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    // The WM_KILLFOCUS handler ran unlocked and may have destroyed `to` or moved the focus
    // elsewhere. Without this second look, a window could be told that it gained a focus it no
    // longer has.
    if (to != nullptr && findWindow(to) && s.focus == to)
        sendUnlocked(lk, to, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

// Moves activation and foreground together. The focus is not touched here: it follows when the
// newly active window handles WM_ACTIVATE, by default through defaultActivate.
void changeActive(std::unique_lock<std::mutex>& lk, HWND to) {
    State& s = state();
    const HWND old = s.active;
    if (old == to)
        return;
    s.active = to;
    s.foreground = to;
    // The loser is told before the winner, and each gets its frame message ahead of WM_ACTIVATE.
    // The last argument of WM_ACTIVATE names the other window of the pair.
    if (old != nullptr && findWindow(old)) {
        sendUnlocked(lk, old, WM_NCACTIVATE, FALSE, 0);
        sendUnlocked(lk, old, WM_ACTIVATE, MAKELONG(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(to));
    }
    // As with the focus, a handler of the losing window may have activated a third window, in
    // which case the nested call has already sent its own messages and these would be out of date.
    if (to != nullptr && findWindow(to) && s.active == to) {
        sendUnlocked(lk, to, WM_NCACTIVATE, TRUE, 0);
        sendUnlocked(lk, to, WM_ACTIVATE, MAKELONG(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    }
}

// Only the window that loses the mouse is told. Capturing again with the same window sends
// nothing, and the new holder gets no message.
void changeCapture(std::unique_lock<std::mutex>& lk, HWND to) {
    State& s = state();
    const HWND old = s.capture;
    s.capture = to;
    if (old != nullptr && old != to && findWindow(old))
        sendUnlocked(lk, old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(to));
}

} // namespace

namespace win32impl {

void placeNewWindow(Window& w, int x, int y, int width, int height) {
    State& s = state();
    // CW_USEDEFAULT in x overrides y too, and in width it overrides height. A default size is 0 by
    // 0, so such a window stays empty until it is sized.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = 0;
        height = 0;
    }
    w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // Provisional: the client area covers the whole window until recalcClient asks the procedure
    // with WM_NCCALCSIZE.
    w.client = RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    // A fresh number from the shared counter puts the new window in front of its siblings without
    // renumbering them.
    w.z = s.nextZ++;
    resizeBacking(w);
}

// The caller must not hold the state lock: it is taken twice here, with the message sent in
// between. The window is looked up a second time because its procedure may have destroyed it.
void recalcClient(HWND hwnd) {
    RECT r{};
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w)
            return;
        r = w->rect;
    }
    // The three rectangles start as the window's, so a procedure that changes nothing gets a
    // client area as large as the window. With a FALSE wParam the procedure expects a plain RECT,
    // and rgrc[0] lies at the start of the structure, so the one pointer serves.
    NCCALCSIZE_PARAMS params{{r, r, r}, nullptr};
    callWindowProc(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w)
        return;
    const RECT& c = params.rgrc[0];
    // The client area stays inside the window whatever the procedure answered.
    const LONG width = w->rect.right - w->rect.left;
    const LONG height = w->rect.bottom - w->rect.top;
    // The answer comes in the coordinates of the window's rect and is stored relative to its
    // corner. Left and top are clamped first because they are the lower limits for right and
    // bottom, which keeps the client size from going negative.
    const LONG left = std::clamp(c.left - w->rect.left, 0, width);
    const LONG top = std::clamp(c.top - w->rect.top, 0, height);
    w->client = RECT{left, top, std::clamp(c.right - w->rect.left, left, width),
                     std::clamp(c.bottom - w->rect.top, top, height)};
}

void releaseFocusFrom(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    State& s = state();
    if (s.focus == nullptr || !isInside(s.focus, hwnd))
        return;
    // Taking a visible child off the screen hands the focus to its parent; from a hidden or top-level window it goes
    // to nobody.
    HWND to = nullptr;
    auto w = findWindow(hwnd);
    // WS_VISIBLE is read as it stands at the call, so a caller hiding a child has to call this
    // before clearing the style if the parent is to get the focus.
    if (w && isChild(*w) && (w->style & WS_VISIBLE) != 0) {
        auto parent = findWindow(w->parent);
        if (parent && !parent->destroying)
            to = parent->handle;
    }
    changeFocus(lk, to);
}

// Clears what still points at the window, without sending it messages. Its record must still be
// found when this runs, because the owner that inherits the activation is read from it.
void forgetWindow(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    State& s = state();
    inputForgetWindow(hwnd);
    if (s.capture == hwnd)
        s.capture = nullptr;
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.active == hwnd) {
        auto w = findWindow(hwnd);
        const HWND owner = w ? w->ownerWindow : nullptr;
        // Cleared before changeActive, which then finds no old window and sends deactivation
        // messages to nobody; the dying window hears nothing and the owner is told it became
        // active.
        s.active = nullptr;
        s.foreground = nullptr;
        auto o = findWindow(owner);
        if (o && !o->destroying)
            changeActive(lk, owner);
    }
}

namespace {

// Left and top belong to the rectangle, right and bottom do not, so two windows side by side never
// both claim the shared edge. RECT{0, 0, 10, 10} holds (9, 9) but not (10, 9), and an empty
// rectangle holds nothing.
bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Among the visible children of `parent` (or the top-level windows for null), topmost first, the one whose window
// rectangle holds the screen point; disabled children and those of `passedOver` are passed over.
std::shared_ptr<Window> childAt(HWND parent, POINT screen, const std::vector<HWND>& passedOver) {
    for (auto& w : siblingsOf(parent)) {
        if ((w->style & WS_VISIBLE) == 0 || w->parent == HWND_MESSAGE)
            continue;
        if (std::find(passedOver.begin(), passedOver.end(), w->handle) != passedOver.end())
            continue;
        // A disabled child lets the point through to a sibling beneath or to the parent. A
        // disabled top-level window is still returned, so it covers what lies behind it.
        if (parent != nullptr && (w->style & WS_DISABLED) != 0)
            continue;
        const POINT o = windowOrigin(*w);
        if (contains(RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)},
                     screen))
            return w;
    }
    return nullptr;
}

bool inClientArea(const Window& w, POINT screen) {
    const POINT o = clientOrigin(w);
    return contains(RECT{o.x, o.y, o.x + (w.client.right - w.client.left), o.y + (w.client.bottom - w.client.top)},
                    screen);
}

} // namespace

// Goes down one level per turn, from the top-level window to the deepest child under the point. It
// takes no lock although it reads the window table, so the caller has to hold it.
HWND hitWindow(POINT screen, bool& inClient, const std::vector<HWND>& passedOver) {
    inClient = false;
    auto w = childAt(nullptr, screen, passedOver);
    if (!w)
        return nullptr;
    // Children sit in their parent's client area; the frame and caption belong to the parent alone.
    while (inClientArea(*w, screen)) {
        auto child = childAt(w->handle, screen, passedOver);
        if (!child)
            break;
        w = child;
    }
    // Worked out again for the window finally chosen: the loop ends either because the point is on
    // that window's frame or because no child lies under it, and the two need different answers.
    inClient = inClientArea(*w, screen);
    return w->handle;
}

// Reports failure without setting a last error and leaves `out` untouched, unlike clientOriginOf,
// which serves the API functions. The caller holds the state lock.
bool clientOriginOnScreen(HWND hwnd, POINT& out) {
    auto w = findWindow(hwnd);
    if (!w)
        return false;
    out = clientOrigin(*w);
    return true;
}

HWND topLevelWindow(HWND hwnd) {
    return topLevelOf(hwnd);
}

// The lookup is needed because enabledChain alone would call an unknown window enabled.
bool windowEnabled(HWND hwnd) {
    return findWindow(hwnd) && enabledChain(hwnd);
}

} // namespace win32impl

// The default non-client area; used by DefWindowProcW.
void win32impl::defaultNcCalcSize(HWND hwnd, RECT& r) {
    // Stays 0 for an unknown window, and the rectangle then comes back without a border.
    DWORD style = 0;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        if (auto w = findWindow(hwnd))
            style = w->style;
    }
    int side = 0;
    int top = 0;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing against the full mask
    // keeps a window with just one of them from getting a caption; those fall to the branches
    // below.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        side = frameWidth;
        top = frameWidth + captionHeight;
    } else if ((style & WS_DLGFRAME) != 0 || (style & WS_THICKFRAME) != 0) {
        side = top = frameWidth;
    } else if ((style & WS_BORDER) != 0) {
        side = top = borderWidth;
    }
    r.left += side;
    r.right -= side;
    r.top += top;
    r.bottom -= side;
    // A window smaller than its frame gets an empty client area and not an inverted one. From left
    // 0 and right 4 with a side of 3, the edges become 3 and 1, and right is raised to 3.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
}

// Activation of a window the focus is not inside gives it the focus; used by DefWindowProcW.
void win32impl::defaultActivate(HWND hwnd, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE)
        return;
    std::unique_lock<std::mutex> lk(state().lock);
    // If the focus is already on the window or one of its children, it stays there, so a control
    // chosen by an earlier handler is not overridden.
    if (!isInside(state().focus, hwnd))
        changeFocus(lk, hwnd);
}

extern "C" HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto p = liveWindow(parent);
    if (!p)
        return nullptr;
    // The point is in the parent's client coordinates, and so are the children's rects, hence no
    // conversion below. A point outside this area gives null, one inside that no child claims
    // gives the parent itself. Grandchildren are not searched.
    const RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!contains(client, point))
        return nullptr;
    for (auto& w : siblingsOf(parent)) {
        if ((flags & CWP_SKIPINVISIBLE) != 0 && (w->style & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) != 0 && (w->style & WS_DISABLED) != 0)
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) != 0 && (w->exStyle & WS_EX_TRANSPARENT) != 0)
            continue;
        if (contains(w->rect, point))
            return w->handle;
    }
    return parent;
}

extern "C" BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (rect == nullptr)
        return FALSE;
    // The desktop is answered from the screen size before the window table is consulted; its
    // client and window rectangles are the same.
    if (hwnd == desktopWindow()) {
        *rect = RECT{0, 0, screenWidth.load(), screenHeight.load()};
        return TRUE;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return FALSE;
    const POINT o = windowOrigin(*w);
    *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

extern "C" BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (rect == nullptr)
        return FALSE;
    if (hwnd == desktopWindow()) {
        *rect = RECT{0, 0, screenWidth.load(), screenHeight.load()};
        return TRUE;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

extern "C" BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // The null insertAfter has no effect because SWP_NOZORDER is set; without that flag it would
    // mean HWND_TOP and raise the window.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

// Works in stages: rectangle and order under the lock, then the client area by message, then the
// image under the lock again, and last the notifications with the lock free. The order matters,
// because WM_MOVE and WM_SIZE report the client area worked out in between.
extern "C" BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    bool moved = false;
    bool sized = false;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = liveWindow(hwnd);
        if (!w)
            return FALSE;
        RECT r = w->rect;
        // Moving keeps the old size, and sizing then works from the corner already moved. From
        // (10, 10, 110, 60) with position (20, 30) and size 50 by 40, the first step gives (20,
        // 30, 120, 80) and the second (20, 30, 70, 70).
        if ((flags & SWP_NOMOVE) == 0) {
            r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
        }
        if ((flags & SWP_NOSIZE) == 0)
            r = RECT{r.left, r.top, r.left + std::max(width, 0), r.top + std::max(height, 0)};
        // Both flags compare with the stored rectangle, so they must be set before it is
        // overwritten. A call that repeats the present position and size sends neither WM_MOVE nor
        // WM_SIZE.
        moved = r.left != w->rect.left || r.top != w->rect.top;
        sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
        w->rect = r;
        if ((flags & SWP_NOZORDER) == 0)
            restack(*w, insertAfter);
    }
    // SWP_FRAMECHANGED asks for a new client area at an unchanged size, as after a change of
    // border style.
    if (sized || (flags & SWP_FRAMECHANGED) != 0)
        recalcClient(hwnd);
    RECT client{};
    POINT origin{};
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w)
            return FALSE;
        // A mere move keeps the pixels, since the image is in window coordinates. A new size
        // throws the image away, so the whole client area has to be painted again unless
        // SWP_NOREDRAW is given.
        if (sized) {
            resizeBacking(*w);
            if ((flags & SWP_NOREDRAW) == 0)
                unionUpdate(*w, nullptr, true);
        }
        client = w->client;
        // For a top-level window this is a screen position, for a child a position in its parent's
        // client area, because each rect is kept in those coordinates.
        origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
    }
    if (moved)
        callWindowProc(hwnd, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
    if (sized)
        callWindowProc(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(client.right - client.left, client.bottom - client.top));
    if ((flags & SWP_SHOWWINDOW) != 0)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
    else if ((flags & SWP_HIDEWINDOW) != 0)
        ShowWindow(hwnd, SW_HIDE);
    else if ((flags & SWP_NOACTIVATE) == 0 && IsWindowVisible(hwnd))
        afterShow(hwnd, SW_SHOW, true); // a visible top-level window placed without SWP_NOACTIVATE is activated
    // The handlers called above may have destroyed the window, so success is judged by whether it
    // still exists.
    return IsWindow(hwnd);
}

namespace {

// The screen position of a window's client origin; the screen itself for null.
bool clientOriginOf(HWND hwnd, POINT& out) {
    if (hwnd == nullptr || hwnd == desktopWindow()) {
        out = POINT{0, 0};
        return true;
    }
    auto w = liveWindow(hwnd);
    if (!w)
        return false;
    out = clientOrigin(*w);
    return true;
}

} // namespace

extern "C" BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    std::lock_guard<std::mutex> guard(state().lock);
    POINT o{};
    // Null is refused here although clientOriginOf would take it for the screen; that meaning is
    // for MapWindowPoints.
    if (point == nullptr || hwnd == nullptr || !clientOriginOf(hwnd, o))
        return FALSE;
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

extern "C" BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    std::lock_guard<std::mutex> guard(state().lock);
    POINT o{};
    if (point == nullptr || hwnd == nullptr || !clientOriginOf(hwnd, o))
        return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

extern "C" int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    std::lock_guard<std::mutex> guard(state().lock);
    POINT a{};
    POINT b{};
    if (!clientOriginOf(from, a) || !clientOriginOf(to, b))
        return 0;
    // Going from one client area to another takes only the difference of their screen origins.
    // From (113, 83) to (20, 30) the shift is (93, 53), so the point (5, 5) becomes (98, 58). The
    // shift is also returned, packed as two 16-bit halves.
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(0); // a zero answer is then not a failure
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

extern "C" HWND GetTopWindow(HWND parent) {
    std::lock_guard<std::mutex> guard(state().lock);
    // Top-level windows are stored with a null parent, so the desktop handle has to be turned into
    // null to find them.
    if (parent == desktopWindow())
        parent = nullptr;
    if (parent != nullptr && !liveWindow(parent))
        return nullptr;
    auto list = siblingsOf(parent);
    return list.empty() ? nullptr : list.front()->handle;
}

extern "C" HWND GetDesktopWindow() {
    return desktopWindow();
}

extern "C" int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth;
    case SM_CYSCREEN:
        return screenHeight;
    case SM_CYCAPTION:
        return captionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return borderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return frameWidth;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXVSCROLL: // a vertical scroll bar's width, its arrow boxes' height and its thumb's least height
    case SM_CYVSCROLL:
    case SM_CYVTHUMB:
        return scrollBarWidth;
    default:
        // An index not listed answers 0 without setting an error.
        return 0;
    }
}

extern "C" LONG GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

extern "C" LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    // Sign extension suits ordinary values but not style words. The style 0x80000000 is negative
    // as a LONG and would fill the upper half of a 64-bit LONG_PTR with ones; going through DWORD
    // leaves that half zero.
    LONG_PTR v = value;
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        v = static_cast<LONG_PTR>(static_cast<DWORD>(value)); // style words are unsigned
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, v));
}

extern "C" int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Two 32-bit factors always fit in a 64-bit product, so only the quotient has to be checked
    // for range.
    const long long num = static_cast<long long>(a) * b;
    long long q = num / c;
    const long long rem = num % c;
    // Rounds halves away from zero: 7 * 1 / 2 gives 3 remainder 1 and becomes 4, and -7 gives -4.
    // The direction comes from the operands and not from q, because q may be 0: -1 * 1 / 2 has to
    // become -1.
    if (2 * std::llabs(rem) >= std::llabs(static_cast<long long>(c)))
        q += ((num < 0) != (c < 0)) ? -1 : 1;
    if (q > 0x7FFFFFFFLL || q < -0x7FFFFFFFLL - 1)
        return -1;
    return static_cast<int>(q);
}

extern "C" BOOL EnableWindow(HWND hwnd, BOOL enable) {
    std::unique_lock<std::mutex> lk(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    if (enable)
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        w->style |= WS_DISABLED;
    // True only when the state really changed, so enabling an enabled window sends nothing. The
    // style bit is already set by then, and handlers of the messages below see the new state. The
    // return value is the earlier state, not success.
    if (wasDisabled != (enable ? FALSE : TRUE)) {
        if (!enable) {
            // A disabled window keeps neither the focus nor the mouse.
            if (isInside(state().focus, hwnd))
                changeFocus(lk, nullptr);
            if (isInside(state().capture, hwnd))
                changeCapture(lk, nullptr);
        }
        sendUnlocked(lk, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

// Answers true when the focus has been dealt with, or is to wait, and false when the normal
// processing should go on. It concerns just the active top-level window, on being activated or
// enabled.
bool win32sim::keepFocusAcrossActivation(HWND window, UINT msg, WPARAM wParam) {
    const bool activated = msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE;
    const bool enabled = msg == WM_ENABLE && wParam != 0;
    if (!activated && !enabled)
        return false;
    std::unique_lock<std::mutex> lk(state().lock);
    State& s = state();
    auto w = findWindow(window);
    if (!w || isChild(*w) || s.active != window)
        return false;
    // Activated while disabled (its modal window going away first): the focus waits for the enabling.
    if (activated && !enabledChain(window))
        return true;
    // Something inside already has the focus, so enabling must not move it.
    if (enabled && isInside(s.focus, window))
        return false;
    HWND saved = w->lastFocus;
    auto control = findWindow(saved);
    // The remembered control may since have been destroyed, moved to another window, disabled or
    // hidden. The loop checks visibility up to the top-level window, as one hidden ancestor is
    // enough to rule the control out.
    bool usable = control && !control->destroying && isInside(saved, window) && enabledChain(saved);
    for (auto c = control; usable && c; c = isChild(*c) ? findWindow(c->parent) : nullptr)
        usable = (c->style & WS_VISIBLE) != 0;
    if (!usable) {
        // Nothing to go back to: activated, the default processing focuses the window; enabled, it takes the focus
        // that activation would have given it.
        if (activated)
            return false;
        saved = window;
    }
    changeFocus(lk, saved);
    return true;
}

extern "C" BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    return findWindow(hwnd) && enabledChain(hwnd) ? TRUE : FALSE;
}

extern "C" HWND SetFocus(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    const HWND old = state().focus;
    if (hwnd != nullptr) {
        if (!liveWindow(hwnd))
            return nullptr;
        // A disabled window (or one under a disabled parent) takes no keyboard input, so it cannot take the focus.
        if (!enabledChain(hwnd))
            return nullptr;
        // Activation comes first: its WM_ACTIVATE may by default put the focus on the top-level
        // window, and changeFocus then moves it on to the control asked for. In the other order,
        // handlers of the activation would have the last word. Message-only windows take the focus
        // without being activated.
        const HWND top = topLevelOf(hwnd);
        if (top != state().active && findWindow(top)->parent != HWND_MESSAGE)
            changeActive(lk, top);
    }
    changeFocus(lk, hwnd);
    return old;
}

extern "C" HWND GetFocus() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().focus;
}

extern "C" HWND SetActiveWindow(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    const HWND old = state().active;
    if (hwnd != nullptr) {
        auto w = liveWindow(hwnd);
        if (!w || isChild(*w) || w->parent == HWND_MESSAGE)
            return nullptr;
    }
    changeActive(lk, hwnd);
    return old;
}

extern "C" HWND GetActiveWindow() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().active;
}

extern "C" BOOL SetForegroundWindow(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return FALSE;
    // A child handle is accepted and activates the top-level window it belongs to, whereas
    // SetActiveWindow turns children away.
    changeActive(lk, topLevelOf(hwnd));
    return TRUE;
}

extern "C" HWND GetForegroundWindow() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().foreground;
}

extern "C" HWND SetCapture(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    const HWND old = state().capture;
    if (hwnd != nullptr && !liveWindow(hwnd))
        return nullptr;
    changeCapture(lk, hwnd);
    return old;
}

extern "C" BOOL ReleaseCapture() {
    std::unique_lock<std::mutex> lk(state().lock);
    changeCapture(lk, nullptr);
    return TRUE;
}

extern "C" HWND GetCapture() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().capture;
}

namespace {
// Separate from the state lock. afterShow copies the hook under it and calls the copy with neither
// lock held, so a hook may use window functions or replace itself.
std::mutex showHookLock;
std::function<void(HWND)> showHook;
} // namespace

void win32sim::setShowHook(std::function<void(HWND)> hook) {
    std::lock_guard<std::mutex> guard(showHookLock);
    showHook = std::move(hook);
}

// Visibility changes of a top-level window move the activation; used by ShowWindow.
void win32impl::afterShow(HWND hwnd, int command, bool wasVisible) {
    if (command == SW_HIDE && wasVisible)
        inputWindowHidden(hwnd);
    std::unique_lock<std::mutex> lk(state().lock);
    auto w = findWindow(hwnd);
    if (!w || isChild(*w) || w->parent == HWND_MESSAGE)
        return;
    if (command == SW_HIDE) {
        // Hiding the active window passes the activation to its owner, or to nobody if the owner
        // is missing or going away. Hiding an inactive window leaves the activation alone.
        if (wasVisible && state().active == hwnd) {
            auto owner = findWindow(w->ownerWindow);
            changeActive(lk, owner && !owner->destroying ? owner->handle : nullptr);
        }
        return;
    }
    if (command != SW_SHOWNOACTIVATE && command != SW_SHOWNA) {
        // A window shown and activated comes to the top, above windows made while it was hidden.
        if (!wasVisible)
            restack(*w, HWND_TOP);
        // A window that was already visible is activated but keeps its place in the order.
        // SetWindowPos relies on this: it passes true after doing its own restacking.
        changeActive(lk, hwnd);
    }
    // The hook is for windows that have just appeared, whether or not they were activated.
    if (wasVisible)
        return;
    lk.unlock();
    std::function<void(HWND)> hook;
    {
        std::lock_guard<std::mutex> guard(showHookLock);
        hook = showHook;
    }
    if (hook && IsWindow(hwnd))
        hook(hwnd);
}

extern "C" BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return FALSE;
    *placement = WINDOWPLACEMENT{};
    // The clearing above wiped the length the caller had filled in, so it is put back.
    placement->length = sizeof(WINDOWPLACEMENT);
    // No window is ever minimised or maximised here: a shown window is in its normal state.
    placement->showCmd = (w->style & WS_VISIBLE) != 0 ? SW_SHOWNORMAL : SW_HIDE;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // With no task bar the work area is the whole screen, so a top-level window's rectangle is already in
    // work-area coordinates; a child's is in its parent's client coordinates.
    placement->rcNormalPosition = w->rect;
    return TRUE;
}

bool win32sim::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    // Changes just the two numbers that the size queries read; no window is moved or notified.
    screenWidth = width;
    screenHeight = height;
    return true;
}

void win32sim::resetScreenSize() {
    screenWidth = defaultScreenWidth;
    screenHeight = defaultScreenHeight;
}
