// Mouse and keyboard input: posted to the receiving thread's queue as Windows does, never sent.
#include "win32_input.h"
#include "win32_ascii.h"
#include "win32_state.h"
#include "win32_text.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace win32impl;

namespace {

// Shared by isDoubleClick and GetDoubleClickTime, so that a program asking for the limit gets the
// one applied here. A second press exactly 500 ms after the first still counts.
constexpr UINT doubleClickMs = 500;
constexpr int sizeofTrackMouseEvent = 16; // cbSize, dwFlags, hwndTrack: all that is read
// The smallest cbSize GetCursorInfo accepts; a larger structure, as with 64-bit handles, passes as
// well.
constexpr int sizeofCursorInfo = 20;
constexpr LPARAM lParamAltDown = 1 << 29;

// The down message also identifies the button when isDoubleClick compares a press with the last
// one.
struct ButtonMessages {
    int virtualKey;
    UINT down;
    UINT up;
    UINT doubleClick;
};

ButtonMessages messagesOf(win32sim::MouseButton button) {
    switch (button) {
    case win32sim::MouseButton::Right:
        return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case win32sim::MouseButton::Middle:
        return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    case win32sim::MouseButton::Left:
        break;
    }
    return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
}

// The high bit of an entry says the key is down, the low bit is its toggle state. The index is not
// checked, so callers must pass a code within the table.
bool held(const KeySnapshot& k, int vk) {
    return (k.keys[static_cast<size_t>(vk)] & 0x80) != 0;
}

// Builds the key flags in wParam from a snapshot taken after the button changed: a press therefore
// carries its own MK_ bit and a release no longer does.
WPARAM mouseKeyBits(const KeySnapshot& k) {
    WPARAM bits = 0;
    if (held(k, VK_LBUTTON))
        bits |= MK_LBUTTON;
    if (held(k, VK_RBUTTON))
        bits |= MK_RBUTTON;
    if (held(k, VK_MBUTTON))
        bits |= MK_MBUTTON;
    if (held(k, VK_SHIFT))
        bits |= MK_SHIFT;
    if (held(k, VK_CONTROL))
        bits |= MK_CONTROL;
    return bits;
}

// An immutable copy of the table, shared by the message and whoever takes it; later key changes do
// not alter it.
std::shared_ptr<const KeySnapshot> snapshotNow() {
    return std::make_shared<const KeySnapshot>(keySnapshot());
}

// Under the lock, before input changes the key table: the thread receiving it goes on seeing the keys as they were
// until it takes the input from its queue.
void keepKnownKeys(HWND target) {
    // postKey may pass null here when no window takes the key; then there is no thread whose view
    // must be kept.
    auto w = findWindow(target);
    if (!w)
        return;
    auto now = snapshotNow();
    // An existing snapshot stays, because it is older and nearer to what the thread has taken so
    // far. It is replaced only when the table was set directly since, which shows as a different
    // directChanges.
    if (!w->owner->keyState || w->owner->keyState->directChanges != now->directChanges)
        w->owner->keyState = now;
}

// Signed 16-bit words, so that a captured pointer left of or above the window reads negative.
LPARAM pointParam(POINT p) {
    // For example, x = -5 becomes the word 0xFFFB, which a receiver reading a signed short turns
    // back into -5.
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)), static_cast<WORD>(static_cast<short>(p.y)));
}

bool isAncestorOrSelf(HWND ancestor, HWND hwnd) {
    // Climbs by parent handle and ends where no window is found for it, so an unknown hwnd gives
    // false.
    for (auto w = findWindow(hwnd); w; w = findWindow(w->parent))
        if (w->handle == ancestor)
            return true;
    return false;
}

// A null hwnd means that the input reaches no window; the client point then has no meaning.
struct MouseTarget {
    HWND hwnd = nullptr;
    POINT client{};
};

// Under the lock: where mouse input at the screen point goes. The capture takes everything; otherwise the client
// area of the window under the point, unless its top-level window is disabled.
MouseTarget mouseTarget(POINT screen, const std::vector<HWND>& passedOver) {
    State& s = state();
    MouseTarget t;
    POINT origin{};
    // A capture whose client origin cannot be found is passed over, and the window under the point
    // is used instead.
    if (s.capture != nullptr && clientOriginOnScreen(s.capture, origin)) {
        t.hwnd = s.capture;
    } else {
        bool inClient = false;
        HWND hit = hitWindow(screen, inClient, passedOver);
        if (hit == nullptr || !inClient || !windowEnabled(hit) || !clientOriginOnScreen(hit, origin))
            return {};
        t.hwnd = hit;
    }
    // Screen point (130, 80) with the client origin at (100, 50) gives (30, 30). Under capture the
    // result can be negative or beyond the client area.
    t.client = POINT{screen.x - origin.x, screen.y - origin.y};
    return t;
}

// Outside the lock: the windows of the calling thread under the screen point that answer WM_NCHITTEST with
// HTTRANSPARENT, from the top, each asked in turn until one is not transparent (a group box lets presses through to
// what it frames). Windows of other threads are not asked, as on Windows.
std::vector<HWND> transparentAt(POINT screen) {
    std::vector<HWND> passedOver;
    for (;;) {
        HWND hit = nullptr;
        {
            // The lock covers only the hit test. It must be free again before SendMessageW, since
            // the window procedure may call functions such as GetCursorPos that take the same
            // non-recursive mutex.
            std::lock_guard<std::mutex> guard(state().lock);
            // Under capture mouseTarget does no hit test, so there is nothing to ask or pass over.
            if (state().capture != nullptr)
                return passedOver;
            bool inClient = false;
            hit = hitWindow(screen, inClient, passedOver);
        }
        if (hit == nullptr || GetWindowThreadProcessId(hit, nullptr) != GetCurrentThreadId())
            return passedOver;
        const LRESULT answer = SendMessageW(hit, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (answer != HTTRANSPARENT)
            return passedOver;
        // The next hitWindow call gets the longer list and looks beneath this window, so the loop
        // moves down until a window answers otherwise or none is left.
        passedOver.push_back(hit);
    }
}

// Under the lock: the tracked window gets its one WM_MOUSELEAVE once the pointer is no longer in its client area.
void checkLeave(const std::vector<HWND>& passedOver) {
    InputState& in = state().input;
    if (in.tracked == nullptr)
        return;
    bool inClient = false;
    // Compares with in.cursor, so mouseMove has to store the new position before it calls this.
    if (hitWindow(in.cursor, inClient, passedOver) == in.tracked && inClient)
        return;
    const HWND left = in.tracked;
    // Cleared as the message is posted: one request yields one WM_MOUSELEAVE, and the window must
    // call TrackMouseEvent again for another.
    in.tracked = nullptr;
    postInput(left, WM_MOUSELEAVE, 0, 0, in.cursor, nullptr);
}

void postMouse(UINT message, const MouseTarget& t, const std::shared_ptr<const KeySnapshot>& keys) {
    postInput(t.hwnd, message, mouseKeyBits(*keys), pointParam(t.client), state().input.cursor, keys);
}

// Under the lock: a press on a window of the same button, within the time and the box of the last press and on a
// class that asks for them, is a double click; a third press starts over.
bool isDoubleClick(HWND hwnd, UINT downMessage) {
    InputState& in = state().input;
    auto w = findWindow(hwnd);
    // The difference of two DWORDs stays right when the clock wraps: a press at 0xFFFFFFF0 and one
    // at 0x10 are 32 ms apart.
    const DWORD now = clockMilliseconds();
    // The metrics give the full size of the box around the last press, so half of it is allowed on
    // either side: a width of 4 accepts 2 pixels left or right.
    const int halfX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const int halfY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const bool isDouble = w && (w->cls->style & CS_DBLCLKS) != 0 && !in.pressWasDouble && in.pressWindow == hwnd &&
                          in.pressButton == downMessage && now - in.pressTime <= doubleClickMs &&
                          std::abs(in.cursor.x - in.pressPoint.x) <= halfX &&
                          std::abs(in.cursor.y - in.pressPoint.y) <= halfY;
    // Every press is recorded, also one that was no double click, as the next is measured against
    // it. Through pressWasDouble four quick presses arrive as down, double, down, double.
    in.pressWindow = hwnd;
    in.pressButton = downMessage;
    in.pressPoint = in.cursor;
    in.pressTime = now;
    in.pressWasDouble = isDouble;
    return isDouble;
}

// Finds the target, records the button in the key table, activates the target's top-level window
// where needed and posts the message. The lock is given up twice or more on the way, so whatever
// was read before must be looked up again after it.
void mouseButton(win32sim::MouseButton button, bool down) {
    const ButtonMessages m = messagesOf(button);
    POINT cursor{};
    {
        std::lock_guard<std::mutex> guard(state().lock);
        cursor = state().input.cursor;
    }
    const std::vector<HWND> passedOver = transparentAt(cursor);
    std::unique_lock<std::mutex> lk(state().lock);
    MouseTarget t = mouseTarget(state().input.cursor, passedOver);
    // The key table changes even when no window gets the message; otherwise the button would look
    // held, or released, to all later input.
    if (t.hwnd == nullptr) {
        setKeyFromInput(m.virtualKey, down);
        const HWND outside = state().outside;
        bool inClient = false;
        // A disabled window or a frame also yields no target, but only a point with no window at
        // all may activate the outside window.
        const bool onNoWindow =
            state().capture == nullptr && hitWindow(state().input.cursor, inClient, passedOver) == nullptr;
        if (down && onNoWindow && outside && outside != state().active) {
            // The outside window may have been destroyed since it was set; a dead handle is
            // dropped instead of activated.
            if (findWindow(outside)) {
                lk.unlock();
                SetActiveWindow(outside);
            } else {
                state().outside = nullptr;
            }
        }
        return;
    }
    // Has to come before setKeyFromInput: afterwards the table already holds the new button, and
    // the thread would see it before taking the message.
    keepKnownKeys(t.hwnd);
    setKeyFromInput(m.virtualKey, down);
    if (down && state().capture == nullptr) {
        // A press on an inactive top-level window activates it before the press arrives.
        const HWND top = topLevelWindow(t.hwnd);
        auto tw = findWindow(top);
        // Message-only windows cannot be activated, so a press on one skips this step.
        if (top != state().active && tw && tw->parent != HWND_MESSAGE) {
            // Activation runs with the lock released, and window code running meanwhile may move,
            // disable or destroy windows or take the capture. That is why the target is worked out
            // anew and may be gone; the button is then recorded but no message posted.
            lk.unlock();
            SetActiveWindow(top);
            lk.lock();
            t = mouseTarget(state().input.cursor, passedOver);
            if (t.hwnd == nullptr)
                return;
        }
    }
    UINT message = m.up;
    // isDoubleClick records the press as a side effect, so it must be called for presses only and
    // once for each.
    if (down)
        message = isDoubleClick(t.hwnd, m.down) ? m.doubleClick : m.down;
    // The snapshot is taken now, after the table changed, so that the message carries the state
    // that includes this button.
    postMouse(message, t, snapshotNow());
}

// Under the lock: keys go to the focus, else as system keys to the active window.
void postKey(int vk, bool down) {
    State& s = state();
    HWND target = s.focus;
    bool system = false;
    // A focus window that no longer exists counts as none, and the key goes to the active window
    // as a system key.
    if (target == nullptr || !findWindow(target)) {
        target = s.active;
        system = true;
    }
    if (target == nullptr || !findWindow(target))
        target = nullptr;
    keepKnownKeys(target);
    // Read before the table changes; afterwards each press would look like a repeat.
    const bool wasHeld = held(keySnapshot(), vk);
    setKeyFromInput(vk, down);
    if (target == nullptr)
        return;
    auto keys = snapshotNow();
    const bool alt = held(*keys, VK_MENU);
    // Ctrl+Alt together types ordinary characters, as AltGr does, so it makes no system key.
    // VK_MENU is named separately because on its release Alt is no longer held in the snapshot,
    // yet the message must still be WM_SYSKEYUP.
    if ((alt && !held(*keys, VK_CONTROL)) || vk == VK_MENU || vk == VK_F10)
        system = true;
    LPARAM lParam = 1; // repeat count
    if (alt)
        lParam |= lParamAltDown;
    // A release always follows a held key, a press only when it repeats. Without Alt, a first
    // press gives 1, a repeat 0x40000001 and a release 0xC0000001; Alt adds 0x20000000.
    if (down ? wasHeld : true)
        lParam |= 1 << 30; // the key was down before
    if (!down)
        lParam |= static_cast<LPARAM>(1u << 31);
    UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    if (system)
        message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    postInput(target, message, static_cast<WPARAM>(vk), lParam, s.input.cursor, keys);
}

// Sends one UTF-16 unit that needs no key of its own. The key table is not touched, so no modifier
// changes; unlike postKey, this takes the lock itself.
void postPacket(wchar_t unit) {
    std::lock_guard<std::mutex> guard(state().lock);
    State& s = state();
    HWND target = s.focus != nullptr ? s.focus : s.active;
    if (target == nullptr)
        return;
    auto keys = snapshotNow();
    // The unit travels in the high word and characterOf takes it out again: 0x00E9 with VK_PACKET
    // (0xE7) makes 0x00E900E7.
    const WPARAM w = VK_PACKET | (static_cast<WPARAM>(static_cast<WORD>(unit)) << 16);
    postInput(target, WM_KEYDOWN, w, 1, s.input.cursor, keys);
    postInput(target, WM_KEYUP, w, 1 | (1 << 30) | static_cast<LPARAM>(1u << 31), s.input.cursor, keys);
}

// The character a key press types on a US layout; 0 for none.
wchar_t characterOf(WPARAM wParam, bool shift, bool ctrl) {
    // Only the low word is the key code; for VK_PACKET the high word holds the character, which
    // neither Shift nor Ctrl changes.
    const int vk = static_cast<int>(wParam & 0xFFFF);
    switch (vk) {
    case VK_PACKET:
        return static_cast<wchar_t>(HIWORD(wParam));
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return 9;
    case VK_BACK:
        return 8;
    case VK_SPACE:
        return L' ';
    default:
        break;
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control characters 1 to 26, so Ctrl+C is 3.
        if (ctrl)
            return static_cast<wchar_t>(vk - 'A' + 1);
        return static_cast<wchar_t>(shift ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9' && !ctrl) {
        // Indexed by the digit, hence the start with the closing bracket for 0: Shift+2 picks
        // index 2, "@".
        static const wchar_t shifted[] = L")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : static_cast<wchar_t>(vk);
    }
    return 0;
}

std::wstring wide(const std::string& utf8) {
    // MultiByteToWideChar fails for a length of 0, so the empty text is answered first. Otherwise
    // one call measures and a second converts; invalid sizes end as an empty string.
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// A caption as the user reads it: "&&" is an ampersand, a lone "&" marks the mnemonic.
std::wstring withoutMnemonics(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the "&" and keeps what follows, whatever it is: "&Save && close" becomes "Save &
        // close". An "&" at the very end has nothing to mark and is dropped.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

std::wstring windowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    // One more unit than the length leaves room for the terminator. The text is then cut to what
    // was really copied, as it may have changed between the two calls.
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// Whether mouse input at the client point of `hwnd` would reach it; the point on the screen.
bool reaches(HWND hwnd, POINT clientPoint, POINT& screen) {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        POINT origin{};
        if (!clientOriginOnScreen(hwnd, origin))
            return false;
        screen = POINT{origin.x + clientPoint.x, origin.y + clientPoint.y};
    }
    const std::vector<HWND> passedOver = transparentAt(screen);
    std::lock_guard<std::mutex> guard(state().lock);
    return mouseTarget(screen, passedOver).hwnd == hwnd;
}

} // namespace

// Takes no lock although it changes shared state, so the caller must hold it. The press is
// forgotten too, so that a later window with the same handle cannot complete a double click begun
// on this one.
void win32impl::inputForgetWindow(HWND hwnd) {
    InputState& in = state().input;
    if (in.tracked == hwnd)
        in.tracked = nullptr;
    if (in.pressWindow == hwnd)
        in.pressWindow = nullptr;
}

void win32impl::inputWindowHidden(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    InputState& in = state().input;
    // Hiding a parent takes its children out of sight, so a tracked window anywhere below the
    // hidden one gets its leave message as well.
    if (in.tracked == nullptr || !isAncestorOrSelf(hwnd, in.tracked))
        return;
    const HWND left = in.tracked;
    in.tracked = nullptr;
    postInput(left, WM_MOUSELEAVE, 0, 0, in.cursor, nullptr);
}

extern "C" SHORT GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    std::shared_ptr<const KeySnapshot> synced;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        // A thread with no queue, or one whose snapshot is unset, reads the present table below.
        if (auto me = currentQueue())
            synced = me->keyState;
    }
    KeySnapshot now = keySnapshot();
    // A test setting the table directly speaks of now; otherwise the state goes with the messages taken.
    const KeySnapshot& k = synced && synced->directChanges == now.directChanges ? *synced : now;
    const BYTE bits = k.keys[static_cast<size_t>(virtualKey)];
    // Bit 15 makes the SHORT negative for a held key, which TranslateMessage tests with `< 0`; bit
    // 0 is the toggle state.
    return static_cast<SHORT>(((bits & 0x80) != 0 ? 0x8000u : 0u) | ((bits & 0x01) != 0 ? 1u : 0u));
}

// Returns TRUE for every key message, also when no character comes of it. The character is built
// from the key state of the calling thread, so it matches the moment the key was typed and not
// later input.
extern "C" BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr)
        return FALSE;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool keyUp = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (!keyDown)
        return keyUp ? TRUE : FALSE;
    // GetKeyState takes the lock itself, so both calls must come before the guard further down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // With a system key Ctrl is disregarded, so the letter stays a letter in WM_SYSCHAR.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0 && msg->message == WM_KEYDOWN;
    const wchar_t ch = characterOf(msg->wParam, shift, ctrl);
    if (ch == 0)
        return TRUE;
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(msg->hwnd);
    if (!w || !w->owner->alive)
        return TRUE;
    // The character is read before anything posted after the key.
    const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    w->owner->posted.push_front(
        MSG{msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam, clockMilliseconds(), msg->pt});
    // Wakes threads waiting on the state, as the queue has just gained a message.
    state().changed.notify_all();
    return TRUE;
}

extern "C" BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (track == nullptr || track->cbSize < sizeofTrackMouseEvent) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD served = TME_LEAVE | TME_CANCEL;
    // Cancelling needs TME_LEAVE beside TME_CANCEL; TME_CANCEL alone is refused.
    if ((track->dwFlags & ~served) != 0 || (track->dwFlags & TME_LEAVE) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER); // hover and non-client tracking are not served
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    InputState& in = state().input;
    if (!findWindow(track->hwndTrack)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if ((track->dwFlags & TME_CANCEL) != 0) {
        // Cancelling for a window that is not the tracked one succeeds and leaves the other's
        // request alone.
        if (in.tracked == track->hwndTrack)
            in.tracked = nullptr;
        return TRUE;
    }
    bool inClient = false;
    // Only one window is tracked at a time, and a new request replaces the old. If the pointer is
    // already elsewhere no later move would report it, so the leave message is posted at once.
    if (hitWindow(in.cursor, inClient) == track->hwndTrack && inClient)
        in.tracked = track->hwndTrack;
    else
        postInput(track->hwndTrack, WM_MOUSELEAVE, 0, 0, in.cursor, nullptr);
    return TRUE;
}

extern "C" BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    *point = state().input.cursor;
    return TRUE;
}

extern "C" BOOL GetCursorInfo(PCURSORINFO info) {
    if (info == nullptr || info->cbSize < sizeofCursorInfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    info->flags = CURSOR_SHOWING;
    info->hCursor = nullptr; // no cursor images here
    info->ptScreenPos = state().input.cursor;
    return TRUE;
}

extern "C" BOOL SetCursorPos(int x, int y) {
    // Goes through mouseMove, so the program sees the WM_MOUSEMOVE and WM_MOUSELEAVE that a real
    // movement causes.
    win32sim::mouseMove(POINT{x, y});
    return TRUE;
}

extern "C" HWND WindowFromPoint(POINT point) {
    const std::vector<HWND> passedOver = transparentAt(point);
    std::lock_guard<std::mutex> guard(state().lock);
    bool inClient = false;
    // inClient is ignored here: a frame or caption counts as the window too.
    return hitWindow(point, inClient, passedOver);
}

extern "C" UINT GetDoubleClickTime() {
    return doubleClickMs;
}

namespace win32sim {

void mouseMove(POINT screenPoint) {
    // Comes before the lock, because it sends WM_NCHITTEST and locks for itself.
    const std::vector<HWND> passedOver = transparentAt(screenPoint);
    std::lock_guard<std::mutex> guard(state().lock);
    // The position is stored first, as checkLeave and postMouse both read it; the old window's
    // leave message is then posted ahead of the move.
    state().input.cursor = screenPoint;
    checkLeave(passedOver);
    const MouseTarget t = mouseTarget(screenPoint, passedOver);
    if (t.hwnd != nullptr)
        postMouse(WM_MOUSEMOVE, t, snapshotNow());
}

void mouseDown(MouseButton button) {
    mouseButton(button, true);
}

void mouseUp(MouseButton button) {
    mouseButton(button, false);
}

void mouseWheel(int delta) {
    std::lock_guard<std::mutex> guard(state().lock);
    State& s = state();
    HWND target = s.capture;
    // Takes the first live window of capture, focus and active window; each candidate replaces
    // only a target that is null or gone.
    for (HWND candidate : {s.focus, s.active})
        if (target == nullptr || !findWindow(target))
            target = candidate;
    if (target == nullptr || !findWindow(target))
        return;
    keepKnownKeys(target);
    auto keys = snapshotNow();
    // The delta is a signed high word: -120 becomes 0xFF88. The key flags fill the low word.
    const WPARAM wParam =
        MAKEWPARAM(static_cast<WORD>(mouseKeyBits(*keys)), static_cast<WORD>(static_cast<short>(delta)));
    // The wheel message carries the screen position, unlike the other mouse messages, which carry
    // the client position.
    postInput(target, WM_MOUSEWHEEL, wParam, pointParam(s.input.cursor), s.input.cursor, keys);
}

bool click(HWND hwnd, POINT clientPoint, MouseButton button) {
    POINT screen{};
    // Checked before anything moves, so a covered or disabled window leaves pointer and queue as
    // they were. True means that the input was posted, not that the window has handled it.
    if (!reaches(hwnd, clientPoint, screen))
        return false;
    mouseMove(screen);
    mouseDown(button);
    mouseUp(button);
    return true;
}

bool doubleClick(HWND hwnd, POINT clientPoint, MouseButton button) {
    POINT screen{};
    if (!reaches(hwnd, clientPoint, screen))
        return false;
    mouseMove(screen);
    // The second press becomes a double click only if isDoubleClick agrees; a class without
    // CS_DBLCLKS gets two plain clicks.
    for (int i = 0; i < 2; ++i) {
        mouseDown(button);
        mouseUp(button);
    }
    return true;
}

void setOutsideWindow(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    // The handle is stored unchecked; mouseButton and outsideWindow test it when they use it and
    // drop it if the window is gone.
    state().outside = hwnd;
}

HWND outsideWindow() {
    std::lock_guard<std::mutex> guard(state().lock);
    if (state().outside && !findWindow(state().outside))
        state().outside = nullptr;
    return state().outside;
}

// With no capture set, the press found here takes the no-window path in mouseButton, which
// activates the outside window. False means that no point tried was free; steps of 8 pixels can
// miss a narrower gap.
bool clickOutside() {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Scan from the bottom-right corner, where the windows of a session rarely reach.
    for (int y = height - 1; y >= 0; y -= 8) {
        for (int x = width - 1; x >= 0; x -= 8) {
            POINT at{x, y};
            bool covered = false;
            {
                std::lock_guard<std::mutex> guard(state().lock);
                bool inClient = false;
                covered = hitWindow(at, inClient) != nullptr;
            }
            if (covered)
                continue;
            // The lock is released by now, as these calls take it themselves.
            mouseMove(at);
            mouseDown(MouseButton::Left);
            mouseUp(MouseButton::Left);
            return true;
        }
    }
    return false;
}

POINT cursorPos() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().input.cursor;
}

// Codes outside 1 to 255 are ignored. Calling it again without keyUp acts as a repeat, with the
// held bit set in lParam.
void keyDown(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255)
        return;
    std::lock_guard<std::mutex> guard(state().lock);
    postKey(virtualKey, true);
}

void keyUp(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255)
        return;
    std::lock_guard<std::mutex> guard(state().lock);
    postKey(virtualKey, false);
}

// Control characters go as real key presses, so that windows handling keys see them; all else goes
// as packets. Each unit stands alone: "\r\n" presses Return twice.
void typeText(const std::string& utf8) {
    for (wchar_t unit : wide(utf8)) {
        int vk = 0;
        switch (unit) {
        case L'\r':
        case L'\n':
            vk = VK_RETURN;
            break;
        case L'\t':
            vk = VK_TAB;
            break;
        case L'\b':
            vk = VK_BACK;
            break;
        case 0x1B:
            vk = VK_ESCAPE;
            break;
        default:
            break;
        }
        if (vk != 0)
            pressKey(vk);
        else
            postPacket(unit);
    }
}

namespace {

struct ModifierKey {
    unsigned bit;
    int vk;
};
// setModifiers walks this table, so modifiers go down and come up in this order.
constexpr ModifierKey kModifierKeys[] = {{Shift, VK_SHIFT}, {Ctrl, VK_CONTROL}, {Alt, VK_MENU}};

} // namespace

unsigned heldModifiers() {
    // Reads the present table and not a thread's view, so input still waiting in a queue already
    // counts.
    const KeySnapshot keys = keySnapshot();
    unsigned modifiers = NoModifiers;
    for (const ModifierKey& k : kModifierKeys)
        if (held(keys, k.vk))
            modifiers |= k.bit;
    return modifiers;
}

void setModifiers(unsigned modifiers) {
    for (const auto& k : kModifierKeys) {
        const bool want = (modifiers & k.bit) != 0;
        // Sends a key only where the wanted state differs from the present one, so a modifier
        // already held gets no repeat message.
        if (want != held(keySnapshot(), k.vk)) {
            if (want)
                keyDown(k.vk);
            else
                keyUp(k.vk);
        }
    }
}

bool clickButton(HWND hwnd, const std::string& caption) {
    struct Search {
        std::wstring caption;
        HWND found = nullptr;
    } search{wide(caption), nullptr};
    EnumChildWindows(
        hwnd,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!IsWindowVisible(child) || !IsWindowEnabled(child))
                return TRUE;
            const std::wstring text = windowText(child);
            // The caption may be given as stored or as read: both "&OK" and "OK" find a control
            // with the text "&OK".
            if (text != s->caption && withoutMnemonics(text) != s->caption)
                return TRUE;
            s->found = child;
            // Ends the enumeration, so the first match wins. Any visible and enabled child
            // qualifies, whatever its class.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return false;
    POINT at{};
    // Aims at the part that can be seen, since the middle of a partly clipped control may lie
    // outside its parent. If another window covers that point, click returns false.
    return visibleCentre(search.found, at) && click(search.found, at);
}

std::string enabledControlsNote(HWND hwnd) {
    struct Seen {
        std::vector<std::wstring> captions;
    } seen;
    EnumChildWindows(
        hwnd,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Seen*>(param);
            char name[32] = {};
            GetClassNameA(child, name, 32);
            // A field's text is what the user typed there, no caption to click.
            const bool field =
                win32impl::sameIgnoringAsciiCase(name, "Edit") || win32impl::sameIgnoringAsciiCase(name, "ComboBox");
            const std::wstring text = withoutMnemonics(windowText(child));
            // Captions are compared after the mnemonics are gone, and each is listed once, in
            // order of discovery.
            if (field || text.empty() || !IsWindowVisible(child) || !IsWindowEnabled(child) ||
                std::find(s->captions.begin(), s->captions.end(), text) != s->captions.end())
                return TRUE;
            s->captions.push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    if (seen.captions.empty())
        return "it has no enabled control";
    std::string note = "the enabled controls are ";
    for (size_t i = 0; i < seen.captions.size(); ++i) {
        const std::wstring& w = seen.captions[i];
        const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
        std::string text(size_t(std::max(n, 0)), '\0');
        if (n > 0)
            WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), text.data(), n, nullptr, nullptr);
        // Two controls give: the enabled controls are "OK", "Cancel".
        note += (i ? ", \"" : "\"") + text + "\"";
    }
    return note;
}

// Intersects the client area, in screen coordinates, with the screen and each parent's client
// area. Overlapping siblings are not considered. `clientRect` is written only on success.
bool visiblePart(HWND hwnd, RECT& clientRect) {
    RECT seen{};
    if (!GetClientRect(hwnd, &seen))
        return false;
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&seen), 2);
    const auto clip = [&seen](const RECT& by) {
        seen = RECT{std::max(seen.left, by.left), std::max(seen.top, by.top), std::min(seen.right, by.right),
                    std::min(seen.bottom, by.bottom)};
    };
    clip(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    // The WS_CHILD test comes before GetParent, which returns the owner for a popup, and an owner
    // does not clip its popup.
    for (HWND w = hwnd; w != nullptr && (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) != 0;) {
        w = GetParent(w);
        RECT area{};
        if (w == nullptr || !GetClientRect(w, &area))
            break;
        MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&area), 2);
        clip(area);
    }
    // Clipping areas that do not meet leaves the edges crossed or equal, which means that nothing
    // is visible.
    if (seen.right <= seen.left || seen.bottom <= seen.top)
        return false;
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&seen), 2);
    clientRect = seen;
    return true;
}

bool visibleCentre(HWND hwnd, POINT& clientPoint) {
    RECT seen{};
    if (!visiblePart(hwnd, seen))
        return false;
    // Whole-number division: edges at 10 and 31 give 20, inside the part because it is at least
    // one pixel wide.
    clientPoint = POINT{(seen.left + seen.right) / 2, (seen.top + seen.bottom) / 2};
    return true;
}

void pressKey(int virtualKey) {
    keyDown(virtualKey);
    keyUp(virtualKey);
}

namespace {

struct NamedKey {
    const char* name;
    int virtualKey;
    unsigned modifiers;
};

// Names match exactly, including case.
constexpr NamedKey kNamedKeys[] = {
    {"Tab", VK_TAB, NoModifiers},       {"Shift+Tab", VK_TAB, Shift},       {"Left", VK_LEFT, NoModifiers},
    {"Right", VK_RIGHT, NoModifiers},   {"Up", VK_UP, NoModifiers},         {"Down", VK_DOWN, NoModifiers},
    {"Home", VK_HOME, NoModifiers},     {"End", VK_END, NoModifiers},       {"Space", VK_SPACE, NoModifiers},
    {"Enter", VK_RETURN, NoModifiers},  {"Escape", VK_ESCAPE, NoModifiers}, {"Backspace", VK_BACK, NoModifiers},
    {"Delete", VK_DELETE, NoModifiers},
};

// "Alt+" and one letter or digit: the key of that character, whose virtual-key code is its upper-case ASCII.
bool altCharacter(const std::string& name, int* virtualKey) {
    // Four characters of "Alt+" and one more make five. "Alt+s" and "Alt+S" both give the code of
    // S; the output is written only on success.
    if (name.size() != 5 || name.compare(0, 4, "Alt+") != 0)
        return false;
    const char c = name[4];
    if (c >= 'a' && c <= 'z')
        *virtualKey = c - 'a' + 'A';
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        *virtualKey = c;
    else
        return false;
    return true;
}

} // namespace

// Uses the same two sources as pressNamedKey, so a name accepted here can be pressed there; no
// input is sent.
bool isKeyName(const std::string& name) {
    int virtualKey = 0;
    return altCharacter(name, &virtualKey) ||
           std::any_of(std::begin(kNamedKeys), std::end(kNamedKeys), [&](const NamedKey& k) { return name == k.name; });
}

bool pressNamedKey(const std::string& name) {
    int virtualKey = 0;
    unsigned modifiers = NoModifiers;
    if (altCharacter(name, &virtualKey)) {
        modifiers = Alt;
    } else {
        const auto* key = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                       [&](const NamedKey& k) { return name == k.name; });
        if (key == std::end(kNamedKeys))
            return false;
        virtualKey = key->virtualKey;
        modifiers = key->modifiers;
    }
    // What the user holds already (a script's hold:Alt) stays held: the name adds its own modifiers for this press.
    const unsigned before = heldModifiers();
    // Adds to what is held and takes nothing away: with Shift already down, "Tab" acts as
    // Shift+Tab. Setting `before` again releases only what this press added.
    setModifiers(before | modifiers);
    pressKey(virtualKey);
    setModifiers(before);
    return true;
}

bool closeWindow(HWND hwnd) {
    // True means that WM_CLOSE was queued; the window may still decline to close.
    return IsWindow(hwnd) && PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void resetInput() {
    resetKeys();
    std::lock_guard<std::mutex> guard(state().lock);
    State& s = state();
    // Only the pointer position survives; the tracked window and the last press return to their
    // defaults, so the next press cannot become a double click.
    s.input = InputState{s.input.cursor};
    // Without a snapshot GetKeyState falls back to the present table, so no thread goes on seeing
    // keys from before the reset.
    for (auto& [id, queue] : s.queues)
        queue->keyState = nullptr;
}

} // namespace win32sim
