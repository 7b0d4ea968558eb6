// The TRACKBAR window class: range and position, geometry, dragging, paging, keys and custom-drawn painting. The
// geometry and the notification order are documented in win32_trackbar.h.
#include "win32_trackbar.h"
#include "win32_gdi.h"
#include "win32_state.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// What a mouse press is holding. Thumb follows later moves, Page has already stepped at the press
// and only waits for the button to come up, and None makes drag and release return at once.
enum class Tracking { None, Thumb, Page };

// The setters and user moves keep `pos` between `min` and `max` by going through clampPos, so the
// geometry can map it without checking again. `self` is cleared on WM_NCDESTROY while a handler
// may still hold the object.
struct Trackbar {
    HWND self = nullptr;
    int min = 0;
    int max = 100;
    int pos = 0;
    int pageSize = 20;
    int lineSize = 1;
    int thumbLength = 20;
    Tracking tracking = Tracking::None;
    int dragOffset = 0; // the press's x less the thumb's centre

    bool alive() const { return self != nullptr && IsWindow(self); }
};

constexpr int defaultThumbLength = 20;
constexpr int minThumbLength = 4;

// A function-local static is built on its first call, so the lock exists even if it is needed
// while other static objects are still being constructed.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}

// Every live trackbar's state by its window; handlers hold a shared copy across notifications, so a parent that
// destroys the trackbar meanwhile leaves them a live object whose `self` is cleared.
std::unordered_map<HWND, std::shared_ptr<Trackbar>>& registry() {
    static std::unordered_map<HWND, std::shared_ptr<Trackbar>> bars;
    return bars;
}

// Returns a shared copy and lets the lock go before the message is handled. The mutex is not
// recursive and handlers send messages that can re-enter trackbarProc, so a handler must not hold
// it while notifying.
std::shared_ptr<Trackbar> trackbarOf(HWND hwnd) {
    std::lock_guard<std::mutex> guard(registryLock());
    auto it = registry().find(hwnd);
    return it != registry().end() ? it->second : nullptr;
}

LRESULT CALLBACK trackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct TrackbarClass {
    TrackbarClass() { win32impl::registerSystemClass(TRACKBAR_CLASSW, trackbarProc, 0); }
} const trackbarClass;

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// The lower end is tested first, so it wins when the range is reversed: with min 50 and max 10,
// both 30 and 70 give 50.
int clampPos(const Trackbar& t, int pos) {
    // A range set upside down keeps the position at its minimum.
    return pos < t.min ? t.min : (pos > t.max ? std::max(t.min, t.max) : pos);
}

// ---- Geometry

struct Layout {
    int width = 0;
    int half = 0; // half the thumb's width
    int top = 0;  // the thumb's top
    int length = 0;
    // Pixels the thumb's centre can travel, starting at `half`. With width 201 and half 5 it is
    // 190, so the centre runs from 5 to 195 and the thumb's exclusive right edge, 195 + 5 + 1,
    // just meets the client edge.
    int span() const { return width - 2 * half - 1; }
    int centreY() const { return top + length / 2; }
};

Layout layoutOf(const Trackbar& t) {
    RECT client{};
    GetClientRect(t.self, &client);
    Layout l;
    l.width = client.right;
    l.length = t.thumbLength;
    // A quarter of the length, rounded: length 20 gives 5, so thumbRect is 11 pixels wide, and the
    // minimum length 4 gives 1, a thumb of 3 pixels.
    l.half = (l.length / 2 + 1) / 2;
    // Centres the thumb vertically; a client lower than the thumb keeps the top at 0, so it is the
    // bottom that gets cut off.
    l.top = std::max(0, static_cast<int>(client.bottom - l.length) / 2);
    return l;
}

int centreX(const Trackbar& t, const Layout& l, int pos) {
    // An empty or reversed range, or a client too narrow for any travel, would make the divisor or
    // the scale meaningless, so the thumb rests at the left end. Otherwise position 50 of 0..100
    // over a span of 190 lands at 5 + 95 = 100.
    if (t.max <= t.min || l.span() <= 0)
        return l.half;
    return l.half + MulDiv(pos - t.min, l.span(), t.max - t.min);
}

int positionAt(const Trackbar& t, const Layout& l, int x) {
    if (t.max <= t.min || l.span() <= 0)
        return t.min;
    // The inverse of centreX. A captured drag can go far outside the window, so x is held to the
    // track first. MulDiv rounds to the nearest position: with half 5 and span 190 over 0..100, x
    // 100 gives 50 and x 101 already gives 51.
    const int along = std::clamp(x - l.half, 0, l.span());
    return clampPos(t, t.min + MulDiv(along, t.max - t.min, l.span()));
}

RECT thumbRect(const Trackbar& t, const Layout& l) {
    const int cx = centreX(t, l, t.pos);
    // The right edge is exclusive, so the extra 1 makes the width odd and leaves `cx` as the exact
    // middle column.
    return RECT{cx - l.half, l.top, cx + l.half + 1, l.top + l.length};
}

RECT channelRect(const Layout& l) {
    // The channel spans just the columns the thumb's centre can reach: its last column, width -
    // half - 1, equals half + span().
    return RECT{l.half, l.centreY() - 2, l.width - l.half, l.centreY() + 2};
}

RECT ticsRect(const Layout& l) {
    // Leaves one blank pixel row between the thumb's bottom and the marks.
    const int y = l.top + l.length + 1;
    return RECT{l.half, y, l.width - l.half, y + 3};
}

// ---- Notifications

// WM_HSCROLL to the parent; false when the trackbar is gone afterwards.
bool notify(const std::shared_ptr<Trackbar>& t, int code) {
    HWND parent = GetParent(t->self);
    if (parent == nullptr)
        return t->alive();
    // Only the two thumb codes carry the position, in the 16 bits of the high word. For the other
    // codes the parent has to ask with TBM_GETPOS, so callers change `pos` before they notify.
    const int pos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? t->pos : 0;
    SendMessageW(parent, WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(t->self));
    return t->alive();
}

// The path for user input: it clamps, and repaints only when the position really changed. It sends
// nothing itself; the caller notifies afterwards. TBM_SETPOS does not come through here, because
// it has its own redraw flag.
void moveTo(Trackbar& t, int pos) {
    pos = clampPos(t, pos);
    if (pos == t.pos)
        return;
    t.pos = pos;
    InvalidateRect(t.self, nullptr, FALSE);
}

// ---- Painting

void fill(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void frame(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(hdc, &r, brush);
    DeleteObject(brush);
}

void paintBackground(const Trackbar& t, HDC hdc, const RECT& client) {
    HWND parent = GetParent(t.self);
    if ((styleOf(t.self) & TBS_TRANSPARENTBKGND) != 0) {
        // The parent's picture shows through: copy what it painted under the trackbar.
        if (parent == nullptr)
            return;
        POINT at{0, 0};
        // Turns the trackbar's client origin into parent coordinates, which is the corner to copy
        // from: a borderless trackbar at (40, 10) copies the parent's pixels starting at (40, 10).
        MapWindowPoints(t.self, parent, &at, 1);
        HDC source = GetDC(parent);
        if (source != nullptr) {
            BitBlt(hdc, 0, 0, client.right, client.bottom, source, at.x, at.y, SRCCOPY);
            ReleaseDC(parent, source);
        }
        return;
    }
    HBRUSH brush = nullptr;
    // The brush in the answer stays the parent's and is not deleted here. Without a parent or a
    // brush the button face colour is used.
    if (parent != nullptr)
        brush = reinterpret_cast<HBRUSH>(
            SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(t.self)));
    if (brush != nullptr)
        FillRect(hdc, &client, brush);
    else
        fill(hdc, client, GetSysColor(COLOR_BTNFACE));
}

void paintPart(const Trackbar& t, const Layout& l, HDC hdc, DWORD part, bool enabled) {
    switch (part) {
    case TBCD_TICS: {
        const RECT r = ticsRect(l);
        const bool every = (styleOf(t.self) & TBS_AUTOTICKS) != 0;
        // With TBS_AUTOTICKS there is a mark at each position. Otherwise the loop visits only the
        // two ends: for 0..100, p goes 0, 100, 101 and stops. A reversed range draws no mark.
        for (int p = t.min; p <= t.max; p = every ? p + 1 : (p == t.max ? p + 1 : t.max)) {
            const int x = centreX(t, l, p);
            fill(hdc, RECT{x, r.top, x + 1, r.bottom}, GetSysColor(COLOR_BTNTEXT));
        }
        break;
    }
    case TBCD_CHANNEL: {
        const RECT r = channelRect(l);
        fill(hdc, r, GetSysColor(COLOR_WINDOW));
        frame(hdc, r, GetSysColor(COLOR_GRAYTEXT));
        break;
    }
    case TBCD_THUMB: {
        const RECT r = thumbRect(t, l);
        fill(hdc, r, GetSysColor(COLOR_BTNFACE));
        frame(hdc, r, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        break;
    }
    default:
        break;
    }
}

RECT partRect(const Trackbar& t, const Layout& l, DWORD part) {
    switch (part) {
    case TBCD_TICS:
        return ticsRect(l);
    case TBCD_CHANNEL:
        return channelRect(l);
    default:
        return thumbRect(t, l);
    }
}

// One custom-draw stage sent to the parent; its answer, or CDRF_DODEFAULT without a parent.
LRESULT customDraw(const Trackbar& t, HDC hdc, DWORD stage, DWORD_PTR part, const RECT& rect, UINT state) {
    HWND parent = GetParent(t.self);
    if (parent == nullptr)
        return CDRF_DODEFAULT;
    NMCUSTOMDRAW nm{};
    nm.hdr.hwndFrom = t.self;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(t.self));
    nm.hdr.code = NM_CUSTOMDRAW;
    nm.dwDrawStage = stage;
    nm.hdc = hdc;
    nm.rc = rect;
    nm.dwItemSpec = part;
    nm.uItemState = state;
    return SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void paint(const std::shared_ptr<Trackbar>& t) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(t->self, &ps);
    if (hdc == nullptr)
        return;
    HWND self = t->self;
    RECT client{};
    GetClientRect(self, &client);
    const DWORD style = styleOf(self);
    const bool enabled = IsWindowEnabled(self) != FALSE;
    const UINT state = (GetFocus() == self ? CDIS_FOCUS : 0u) | (enabled ? 0u : static_cast<UINT>(CDIS_DISABLED));

    const LRESULT pre = customDraw(*t, hdc, CDDS_PREPAINT, 0, client, state);
    if (!t->alive())
        return;
    // CDRF_SKIPDEFAULT at this stage means the parent drew the whole control, so the background,
    // the parts and the closing CDDS_POSTPAINT stage are all left out.
    if ((pre & CDRF_SKIPDEFAULT) == 0) {
        paintBackground(*t, hdc, client);
        // The order is the stacking order: the thumb comes last so that it covers the channel.
        for (const DWORD part : {DWORD{TBCD_TICS}, DWORD{TBCD_CHANNEL}, DWORD{TBCD_THUMB}}) {
            if ((part == TBCD_TICS && (style & TBS_NOTICKS) != 0) || (part == TBCD_THUMB && (style & TBS_NOTHUMB) != 0))
                continue;
            // Worked out again for each part, because the parent may have resized the trackbar or
            // changed the thumb length while answering for the previous one.
            const Layout l = layoutOf(*t);
            const UINT partState =
                state | (part == TBCD_THUMB && t->tracking == Tracking::Thumb ? static_cast<UINT>(CDIS_SELECTED) : 0u);
            LRESULT answer = CDRF_DODEFAULT;
            // Parts are offered to the parent only if it asked for them at CDDS_PREPAINT;
            // otherwise the default answer draws them here. A part's own answer may combine
            // skipping the drawing with a post-paint call, so the two bits are tested separately.
            if ((pre & CDRF_NOTIFYITEMDRAW) != 0) {
                answer = customDraw(*t, hdc, CDDS_ITEMPREPAINT, part, partRect(*t, l, part), partState);
                if (!t->alive())
                    return;
            }
            if ((answer & CDRF_SKIPDEFAULT) == 0)
                paintPart(*t, l, hdc, part, enabled);
            if ((answer & CDRF_NOTIFYPOSTPAINT) != 0) {
                customDraw(*t, hdc, CDDS_ITEMPOSTPAINT, part, partRect(*t, l, part), partState);
                if (!t->alive())
                    return;
            }
        }
        if ((pre & CDRF_NOTIFYPOSTPAINT) != 0) {
            customDraw(*t, hdc, CDDS_POSTPAINT, 0, client, state);
            if (!t->alive())
                return;
        }
    }
    EndPaint(self, &ps);
}

// ---- Input

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void press(const std::shared_ptr<Trackbar>& t, POINT at) {
    // SetFocus sends messages at once, and a handler of those may destroy the trackbar, hence the
    // check before anything else is touched.
    if (GetFocus() != t->self) {
        SetFocus(t->self);
        if (!t->alive())
            return;
    }
    const Layout l = layoutOf(*t);
    const RECT thumb = thumbRect(*t, l);
    if ((styleOf(t->self) & TBS_NOTHUMB) == 0 && inside(thumb, at)) {
        t->tracking = Tracking::Thumb;
        // Keeps the grabbed spot under the pointer. Pressing at 103 with the centre at 100 stores
        // 3, so a later move to 110 asks for the position at 107 and the thumb does not jump.
        t->dragOffset = at.x - centreX(*t, l, t->pos);
        SetCapture(t->self);
        InvalidateRect(t->self, nullptr, FALSE);
        return;
    }
    // Only x against the thumb's left edge decides the direction, so a press right above or below
    // the thumb pages towards the maximum.
    const bool up = at.x < thumb.left;
    t->tracking = Tracking::Page;
    SetCapture(t->self);
    // Moves before notifying, so a parent that answers TB_PAGEUP or TB_PAGEDOWN with TBM_GETPOS
    // reads the new position: 50 with a page of 20 becomes 30 or 70.
    moveTo(*t, up ? t->pos - t->pageSize : t->pos + t->pageSize);
    notify(t, up ? TB_PAGEUP : TB_PAGEDOWN);
}

void drag(const std::shared_ptr<Trackbar>& t, POINT at) {
    if (t->tracking != Tracking::Thumb)
        return;
    // Only x counts, so the drag goes on when the pointer leaves the bar vertically. TB_THUMBTRACK
    // follows on every move, even one that leaves the position unchanged.
    moveTo(*t, positionAt(*t, layoutOf(*t), at.x - t->dragOffset));
    notify(t, TB_THUMBTRACK);
}

void release(const std::shared_ptr<Trackbar>& t) {
    const Tracking was = t->tracking;
    if (was == Tracking::None)
        return;
    t->tracking = Tracking::None; // before the capture goes, so its loss does not end the drag a second time
    if (GetCapture() == t->self)
        ReleaseCapture();
    InvalidateRect(t->self, nullptr, FALSE);
    // A thumb drag ends with TB_THUMBPOSITION and then TB_ENDTRACK; a page press ends with
    // TB_ENDTRACK alone. If the first call destroys the trackbar, the second is not sent.
    if (was == Tracking::Thumb && !notify(t, TB_THUMBPOSITION))
        return;
    notify(t, TB_ENDTRACK);
}

// The code a key sends and the position it moves to; false for keys the trackbar ignores.
bool keyStep(const Trackbar& t, WPARAM key, int& code, int& pos) {
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        code = TB_LINEUP, pos = t.pos - t.lineSize;
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        code = TB_LINEDOWN, pos = t.pos + t.lineSize;
        return true;
    case VK_PRIOR:
        code = TB_PAGEUP, pos = t.pos - t.pageSize;
        return true;
    case VK_NEXT:
        code = TB_PAGEDOWN, pos = t.pos + t.pageSize;
        return true;
    case VK_HOME:
        code = TB_TOP, pos = t.min;
        return true;
    case VK_END:
        code = TB_BOTTOM, pos = t.max;
        return true;
    default:
        return false;
    }
}

POINT pointOf(LPARAM lParam) {
    // The coordinates are signed 16-bit values. With the mouse captured they can be negative, and
    // without the casts -5 would arrive as 65531.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT setRange(Trackbar& t, WPARAM redraw, int min, int max) {
    t.min = min;
    t.max = max;
    // A range that shrinks pulls the position with it, without a notification: position 80 with a
    // new maximum of 50 becomes 50. This happens even when no redraw was asked for.
    t.pos = clampPos(t, t.pos);
    if (redraw != 0)
        InvalidateRect(t.self, nullptr, FALSE);
    return 0;
}

LRESULT CALLBACK trackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs != nullptr && (cs->style & TBS_VERT) != 0)
            return FALSE; // only the horizontal trackbar is modelled
        auto t = std::make_shared<Trackbar>();
        t->self = hwnd;
        t->thumbLength = defaultThumbLength;
        std::lock_guard<std::mutex> guard(registryLock());
        registry()[hwnd] = t;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    const std::shared_ptr<Trackbar> t = trackbarOf(hwnd);
    if (t == nullptr)
        return DefWindowProcW(hwnd, msg, wParam, lParam);

    switch (msg) {
    case WM_NCDESTROY: {
        // Cleared before the entry goes, so that handlers further up the stack, which still hold
        // the shared copy, see alive() turn false and stop.
        t->self = nullptr;
        std::lock_guard<std::mutex> guard(registryLock());
        registry().erase(hwnd);
        break;
    }
    case TBM_GETPOS:
        return t->pos;
    case TBM_GETRANGEMIN:
        return t->min;
    case TBM_GETRANGEMAX:
        return t->max;
    case TBM_SETPOS:
        t->pos = clampPos(*t, static_cast<int>(lParam));
        if (wParam != 0)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case TBM_SETRANGE:
        // Both ends travel as unsigned 16-bit words, so each lies in 0..65535. Negative or larger
        // ends need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
        return setRange(*t, wParam, LOWORD(lParam), HIWORD(lParam));
    case TBM_SETRANGEMIN:
        return setRange(*t, wParam, static_cast<int>(lParam), t->max);
    case TBM_SETRANGEMAX:
        return setRange(*t, wParam, t->min, static_cast<int>(lParam));
    case TBM_SETPAGESIZE:
        return std::exchange(t->pageSize, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
        return t->pageSize;
    case TBM_SETLINESIZE:
        return std::exchange(t->lineSize, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
        return t->lineSize;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out != nullptr) {
            const Layout l = layoutOf(*t);
            *out = msg == TBM_GETTHUMBRECT ? thumbRect(*t, l) : channelRect(l);
        }
        return 0;
    }
    case TBM_SETTHUMBLENGTH:
        // Without TBS_FIXEDLENGTH the request is ignored and the length stays as it was.
        if ((styleOf(hwnd) & TBS_FIXEDLENGTH) != 0) {
            t->thumbLength = std::max(minThumbLength, static_cast<int>(wParam));
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case TBM_GETTHUMBLENGTH:
        return t->thumbLength;
    case WM_ERASEBKGND:
        // Reports the background as erased, since paint fills it itself; erasing first would only
        // add flicker.
        return 1;
    case WM_PAINT:
        paint(t);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this makes the arrow keys arrive as WM_KEYDOWN instead of moving the
        // focus to another control.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(t, pointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        drag(t, pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        release(t);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the drag ends quietly without TB_ENDTRACK. When
        // release gives the capture up, it has already set the tracking to None and this does
        // nothing.
        if (reinterpret_cast<HWND>(lParam) != hwnd && t->tracking != Tracking::None) {
            t->tracking = Tracking::None;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN: {
        int code = 0;
        int pos = 0;
        if (!keyStep(*t, wParam, code, pos))
            break;
        // keyStep does not limit its result; moveTo clamps it. The notification follows even when
        // the position was already at the end.
        moveTo(*t, pos);
        notify(t, code);
        return 0;
    }
    case WM_KEYUP: {
        int code = 0;
        int pos = 0;
        // Called only to tell whether the key is one the trackbar handles; its code and position
        // are not used. The key-down did the move, and the key-up closes it with TB_ENDTRACK.
        if (!keyStep(*t, wParam, code, pos))
            break;
        notify(t, TB_ENDTRACK);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace
