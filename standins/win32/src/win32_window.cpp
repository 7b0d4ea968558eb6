/*
 * Implements window classes, window handles, window properties and default message handling on top
 * of one shared State. A class is registered first; CreateWindowExW then looks it up, enters a
 * Window into the table and sends the creation messages, and DestroyWindow runs the reverse path
 * until removeWindow drops the handle. State's mutex guards the tables and is released before a
 * window procedure runs, because procedures call back into these same functions. The narrow entry
 * points convert their strings and share the wide code's tables.
 */
#include "win32_hook.h"
#include "win32_loader.h"
#include "win32_scroll.h"
#include "win32_state.h"
#include "win32_text.h"
#include "win32_thread.h"
#include "win32sim.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace win32impl;

namespace win32impl {

State& state() {
    static State* s = new State; // never destroyed: modules unloaded at exit may still destroy their windows
    return *s;
}

// Takes no lock itself, so the caller must hold state().lock. The shared_ptr keeps the Window
// alive even if it is erased from the table meanwhile. A window that is being destroyed is still
// found until removeWindow runs.
std::shared_ptr<Window> findWindow(HWND hwnd) {
    auto& windows = state().windows;
    auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : it->second;
}

// The window, or none with ERROR_INVALID_WINDOW_HANDLE set, as every call on a window handle answers a dead one.
static std::shared_ptr<Window> liveWindow(HWND hwnd) {
    auto w = findWindow(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

namespace {
// Folds ASCII letters alone, so names that differ in the case of an accented letter stay
// different.
wchar_t foldAscii(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}
} // namespace

// Both strings must end at the same place: "Edit" against "EDITOR" passes the loop, then fails
// because b[4] is 'O' and not the terminator. A null b matches nothing, not even an empty name.
bool sameName(const std::wstring& a, const wchar_t* b) {
    if (b == nullptr)
        return false;
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == 0 || foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return b[i] == 0;
}

// Gives an atom the text form of its number, so atom 49152 and the string "#49152" lead to the
// same property. The digits are ASCII, which is why widening them one char at a time is enough.
std::wstring atomKey(LPCWSTR nameOrAtom) {
    if (IS_INTRESOURCE(nameOrAtom)) {
        std::string digits = "#" + std::to_string(reinterpret_cast<ULONG_PTR>(nameOrAtom));
        return std::wstring(digits.begin(), digits.end());
    }
    return std::wstring(nameOrAtom);
}

} // namespace win32impl

namespace {

size_t wideLength(LPCWSTR s) {
    size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

// Copies text into a caller's buffer of maxCount units, cut to fit with its terminator; answers the units copied.
int copyOut(const std::wstring& text, LPWSTR buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    // One unit is kept for the terminator: with maxCount 5, "Notepad" is cut to "Note" and 4 is
    // returned. The check above guarantees maxCount is at least 1, so the subtraction can't wrap.
    const size_t n = std::min(text.size(), static_cast<size_t>(maxCount) - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<int>(n);
}

// Null also satisfies IS_INTRESOURCE, so it is excluded here to keep a missing name from being
// taken for atom 0.
bool isAtomName(LPCWSTR name) {
    return name != nullptr && IS_INTRESOURCE(name);
}

// Local classes match on name and module; global ones on name alone.
std::shared_ptr<WindowClass> findClass(LPCWSTR name, HINSTANCE instance) {
    auto& classes = state().classes;
    auto matchesName = [&](const std::shared_ptr<WindowClass>& c) {
        return isAtomName(name) ? c->atom == reinterpret_cast<ULONG_PTR>(name) : sameName(c->name, name);
    };
    for (auto& c : classes)
        if (matchesName(c) && c->instance == instance)
            return c;
    for (auto& c : classes)
        if (matchesName(c) && (c->style & CS_GLOBALCLASS) != 0)
            return c;
    return nullptr;
}

// The wide and narrow registration calls both end here. An atom is refused as a name, because the
// class gets its atom from this function. Returns 0 with the last error set on failure.
ATOM registerClass(const WNDCLASSEXW& wc, bool unicode = true) {
    if (wc.lpszClassName == nullptr || isAtomName(wc.lpszClassName) || wc.lpszClassName[0] == 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // A one-shot failure switch: it is cleared as it fires, so the next registration goes ahead
    // normally.
    if (s.failRegisterClass) {
        s.failRegisterClass = false;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    // Two modules may each have a local class "Foo", but as soon as either the existing or the new
    // class has CS_GLOBALCLASS, the name must be unique across modules. That keeps findClass from
    // having to choose between a local and a global match.
    for (auto& c : s.classes) {
        if (sameName(c->name, wc.lpszClassName) &&
            (c->instance == wc.hInstance || ((c->style | wc.style) & CS_GLOBALCLASS) != 0)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    if (s.nextAtom == 0) { // the range is used up; atoms are never handed out twice
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->atom = s.nextAtom++;
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtra = wc.cbClsExtra;
    c->wndExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->unicode = unicode;
    s.classes.push_back(c);
    return c->atom;
}

// Ownership goes by message queue: a window belongs to the thread whose queue was current when it
// was created. Reads w.owner, so call it with the lock held.
bool ownedByCaller(const Window& w) {
    return w.owner == currentQueue();
}

// Final removal once WM_NCDESTROY has been sent: the handle dies and never comes back.
void removeWindow(HWND hwnd) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // This copy of the pointer keeps the Window alive after the erase below, so its class and
    // owner can still be reached.
    auto w = findWindow(hwnd);
    if (!w)
        return;
    s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    // UnregisterClassW refuses a class while this count is above zero, so every window entered by
    // CreateWindowExW must be counted off here.
    --w->cls->windowCount;
    // Timers are keyed by a pair that begins with the window handle. Taking the iterator that
    // erase returns keeps the walk valid while entries are removed.
    for (auto it = s.timers.begin(); it != s.timers.end();)
        it = it->first.first == hwnd ? s.timers.erase(it) : std::next(it);
    purgeMessages(*w->owner, hwnd, 0, true, 0, true);
    s.changed.notify_all();
}

// Sends WM_DESTROY to the window before its children and WM_NCDESTROY after them, so a parent
// still has its children in the first message and has outlived them by the second. The caller must
// have set the destroying flag and must not hold the lock.
void destroyTree(HWND hwnd) {
    callWindowProc(hwnd, WM_DESTROY, 0, 0);
    // Children and owned windows go with the window, as on Windows.
    std::vector<HWND> children;
    {
        // Marks and collects the children in one locked pass. The flag makes a nested
        // DestroyWindow on a child return early, and the recursion waits until the lock is free
        // because it runs window procedures.
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        for (auto& [h, w] : s.windows) {
            if ((w->parent == hwnd || w->ownerWindow == hwnd) && !w->destroying) {
                w->destroying = true;
                children.push_back(w->handle);
            }
        }
    }
    for (HWND child : children)
        destroyTree(child);
    callWindowProc(hwnd, WM_NCDESTROY, 0, 0);
    forgetWindow(hwnd);
    removeWindow(hwnd);
}

// Top-level windows (no parent), message-only windows (HWND_MESSAGE) or the children of a window.
std::vector<HWND> windowsUnder(HWND parent) {
    std::vector<HWND> out;
    for (auto& [h, w] : state().windows)
        if (w->parent == parent && !w->destroying)
            out.push_back(w->handle);
    return out;
}

// A null class name or window name matches anything; when both are given, both must match. The
// title comparison ignores ASCII case, as the class comparison does.
bool windowMatches(const Window& w, LPCWSTR className, LPCWSTR windowName) {
    if (className != nullptr) {
        if (isAtomName(className) ? w.cls->atom != reinterpret_cast<ULONG_PTR>(className)
                                  : !sameName(w.cls->name, className))
            return false;
    }
    return windowName == nullptr || sameName(w.text, windowName);
}

// Property names are compared ignoring ASCII case. The iterator points into the window's own list,
// so it is good only while the lock is held and the list is unchanged.
std::vector<std::pair<std::wstring, HANDLE>>::iterator findProp(Window& w, LPCWSTR name) {
    const std::wstring key = atomKey(name);
    return std::find_if(w.props.begin(), w.props.end(), [&](const auto& p) { return sameName(p.first, key.c_str()); });
}

} // namespace

// Reads the procedure under the lock but calls it after the lock is gone, since a procedure that
// calls, say, GetWindowLongPtrW would otherwise block on the mutex its own thread holds. Because
// the procedure is read afresh for each message, a replacement set through GWLP_WNDPROC takes
// effect from the next one. A dead handle answers 0.
LRESULT win32impl::callWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        auto w = liveWindow(hwnd);
        if (!w)
            return 0;
        proc = w->proc;
    }
    return invokeWindowProc(proc, hwnd, message, wParam, lParam);
}

bool win32impl::codeIsLoaded(const void* address) {
    // Asked before every message a window procedure gets.
    return moduleBaseOf(address) != nullptr;
}

// A missing procedure falls back to default handling. One whose module is no longer loaded is
// skipped with 0, because calling it would jump to an address that no longer holds its code.
LRESULT win32impl::invokeWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (proc == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (!codeIsLoaded(reinterpret_cast<const void*>(proc)))
        return 0;
    return proc(hwnd, message, wParam, lParam);
}

extern "C" ATOM RegisterClassExW(const WNDCLASSEXW* cls) {
    if (cls == nullptr || cls->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return registerClass(*cls);
}

extern "C" ATOM RegisterClassW(const WNDCLASSW* cls) {
    if (cls == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The older structure has no small icon, so the last member is null. Values are positional and
    // must follow the member order of WNDCLASSEXW.
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), cls->style,        cls->lpfnWndProc,   cls->cbClsExtra,
                   cls->cbWndExtra,     cls->hInstance,    cls->hIcon,         cls->hCursor,
                   cls->hbrBackground,  cls->lpszMenuName, cls->lpszClassName, nullptr};
    return registerClass(ex);
}

extern "C" BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    if (className == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto c = findClass(className, instance);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Live windows still use the class, for example for its name and cursor, so it stays
    // registered until the last one is removed.
    if (c->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // The search can't come back empty: c was taken from this list under the same lock.
    s.classes.erase(std::find(s.classes.begin(), s.classes.end(), c));
    return TRUE;
}

extern "C" BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out) {
    if (className == nullptr || out == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto c = findClass(className, instance);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = c->clsExtra;
    out->cbWndExtra = c->wndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hIconSm = c->iconSmall;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // The menu name is not kept at registration, so there is none to report. The class name handed
    // back is the caller's own pointer, which avoids exposing storage that unregistering the class
    // would free.
    out->lpszMenuName = nullptr;
    out->lpszClassName = className;
    // Doubles as the success value: registerClass never hands out atom 0.
    return c->atom;
}

extern "C" int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return 0;
    // Counted before the buffer is checked, so a call with an unusable buffer still counts as a
    // read.
    ++w->classNameReads;
    if (buffer == nullptr || maxCount <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return copyOut(w->cls->name, buffer, maxCount);
}

// Works in two stages. Under the lock it validates the arguments and enters the window into the
// table; after that, unlocked, it runs the create hooks, WM_NCCREATE, WM_CREATE and the first
// show. The handle is therefore already valid inside those calls, and each of them can still make
// the creation fail.
extern "C" HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    HWND hwnd = nullptr;
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.failCreateWindow) {
            s.failCreateWindow = false;
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        auto owner = currentQueue();
        auto cls = className != nullptr ? findClass(className, instance) : nullptr;
        if (!owner || !cls) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        // HWND_MESSAGE is a marker and has no table entry, so it skips the lookup. A parent that
        // is being destroyed is refused, because its children may already have been collected and
        // a new one would be left behind.
        if (parent != nullptr && parent != HWND_MESSAGE) {
            auto p = findWindow(parent);
            if (!p || p->destroying) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
        }
        if (parent == nullptr && (style & WS_CHILD) != 0) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        auto w = std::make_shared<Window>();
        // Handles grow by 4 per window and are not reused, so a later window has a larger value.
        // FindWindowExW relies on that to continue a search.
        w->handle = reinterpret_cast<HWND>(s.nextWindow);
        s.nextWindow += 4;
        w->cls = cls;
        w->proc = cls->proc;
        w->owner = owner;
        // A parent without WS_CHILD makes an owned top-level window.
        const bool owned = parent != nullptr && parent != HWND_MESSAGE && (style & WS_CHILD) == 0;
        // Exactly one of the two links is set for an ordinary parent: a WS_CHILD window gets
        // parent, while a popup opened over a dialog gets ownerWindow and stays top-level.
        w->parent = owned ? nullptr : parent;
        w->ownerWindow = owned ? parent : nullptr;
        w->style = style;
        w->exStyle = exStyle;
        w->menu = menu;
        w->instance = instance;
        // The extra bytes start at zero, so reading a slot that was not yet written gives 0.
        w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
        placeNewWindow(*w, x, y, width, height);
        ++cls->windowCount;
        s.windows.emplace(reinterpret_cast<uintptr_t>(w->handle), w);
        hwnd = w->handle;
    }
    // Positional again: height comes before width and y before x. The parent is passed on as the
    // caller gave it, even where it was stored as the owner.
    CREATESTRUCTW cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    // A hook that refuses stops things before any creation message was sent, so the entry is
    // simply removed without destroy messages.
    if (runCreateHooks(hwnd, &cs)) {
        removeWindow(hwnd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // A zero answer abandons the window. WM_CREATE has not been sent yet, so WM_NCDESTROY goes out
    // without a WM_DESTROY.
    if (callWindowProc(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        callWindowProc(hwnd, WM_NCDESTROY, 0, 0);
        removeWindow(hwnd);
        return nullptr;
    }
    recalcClient(hwnd);
    // From this message on the window counts as created, so a refusal takes the full DestroyWindow
    // path, which also takes down children made by the handler.
    if (callWindowProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Tests the style the caller asked for, not the stored one. The window is looked up again
    // because its WM_CREATE handler may have destroyed it.
    if ((style & WS_VISIBLE) != 0) {
        {
            std::lock_guard<std::mutex> guard(state().lock);
            if (auto w = findWindow(hwnd))
                unionUpdate(*w, nullptr, true);
        }
        afterShow(hwnd, SW_SHOW, false);
    }
    // A procedure may destroy its own window during the steps above; the caller then gets null and
    // not a dead handle.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

extern "C" BOOL DestroyWindow(HWND hwnd) {
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        auto w = liveWindow(hwnd);
        if (!w)
            return FALSE;
        // Only the creating thread may destroy a window, so its procedure receives the destroy
        // messages on its own thread.
        if (!ownedByCaller(*w)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (w->destroying)
            return TRUE; // already on its way out (DestroyWindow from inside WM_DESTROY)
        // Set before any message goes out, so nested calls see it and return at once instead of
        // starting a second teardown.
        w->destroying = true;
    }
    // Done while the handle still resolves and before WM_DESTROY is sent.
    releaseFocusFrom(hwnd);
    destroyTree(hwnd);
    return TRUE;
}

extern "C" BOOL IsWindow(HWND hwnd) {
    // The desktop is accepted without a look in the window table.
    if (hwnd != nullptr && hwnd == desktopWindow())
        return TRUE;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return findWindow(hwnd) ? TRUE : FALSE;
}

extern "C" HWND GetParent(HWND hwnd) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return nullptr;
    return (w->style & WS_CHILD) != 0 ? w->parent : nullptr;
}

extern "C" DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return 0;
    if (processId != nullptr)
        *processId = GetCurrentProcessId();
    return w->owner->threadId;
}

extern "C" LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    // HWND_MESSAGE is an internal parent marker here, so a message-only child reports no parent.
    case GWLP_HWNDPARENT:
        if ((w->style & WS_CHILD) != 0)
            return reinterpret_cast<LONG_PTR>(w->parent == HWND_MESSAGE ? nullptr : w->parent);
        return reinterpret_cast<LONG_PTR>(w->ownerWindow);
    case GWLP_ID:
        return reinterpret_cast<LONG_PTR>(w->menu);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        break;
    }
    // The whole value must fit. With 16 extra bytes and 8-byte values, index 8 is accepted and 9
    // is not, since 9 + 8 is 17. The sign is tested first because a negative index would turn into
    // a huge size_t.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value = 0;
    // Copied bytewise because an index need not be a multiple of the value's size.
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

// Stores the new value and returns the old one. An old value of 0 looks the same as a failure, so
// a caller who must tell them apart has to consult the last error. No message is sent for a style
// change; just the stored bits change.
extern "C" LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        // A child keeps its parent; a top-level window takes the new owner as given.
        if ((w->style & WS_CHILD) != 0)
            return reinterpret_cast<LONG_PTR>(w->parent == HWND_MESSAGE ? nullptr : w->parent);
        old = reinterpret_cast<LONG_PTR>(w->ownerWindow);
        w->ownerWindow = reinterpret_cast<HWND>(value);
        return old;
    case GWLP_ID:
        old = reinterpret_cast<LONG_PTR>(w->menu);
        w->menu = reinterpret_cast<HMENU>(value);
        return old;
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    default:
        break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // The old value must be read out before the next line overwrites the slot.
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

// A window of another thread is read and written directly rather than through WM_GETTEXT/WM_SETTEXT, so that a
// thread that never pumps cannot block the caller.
extern "C" int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    // Emptied first, so the caller has a terminated string even when the handle turns out to be
    // dead or the procedure writes nothing.
    if (buffer != nullptr && maxCount > 0)
        buffer[0] = 0;
    std::unique_lock<std::mutex> lk(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return 0;
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    if (!ownedByCaller(*w))
        return copyOut(w->text, buffer, maxCount);
    // Must come before the message: the WM_GETTEXT branch of DefWindowProcW locks the same mutex
    // on this thread. The unique_lock is used so that it can be released early.
    lk.unlock();
    return static_cast<int>(
        callWindowProc(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

extern "C" int GetWindowTextLengthW(HWND hwnd) {
    std::unique_lock<std::mutex> lk(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return 0;
    if (!ownedByCaller(*w))
        return static_cast<int>(w->text.size());
    lk.unlock();
    return static_cast<int>(callWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

extern "C" BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    std::unique_lock<std::mutex> lk(state().lock);
    auto w = liveWindow(hwnd);
    if (!w)
        return FALSE;
    if (!ownedByCaller(*w)) {
        // Null clears the title, matching what the WM_SETTEXT branch does. As no message is sent
        // on this path, the caption is not repainted here.
        w->text = text != nullptr ? text : L"";
        return TRUE;
    }
    lk.unlock();
    return callWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

// Both enumerations call the procedure unlocked, over a snapshot taken first; windows destroyed meanwhile are
// skipped.
namespace {
// IsWindow is asked just before each call, since an earlier callback may have destroyed the
// window. A callback that returns zero ends the walk, and the enumeration then answers FALSE.
BOOL runEnumeration(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM param) {
    for (HWND h : list)
        if (IsWindow(h) && !proc(h, param))
            return FALSE;
    return TRUE;
}
} // namespace

extern "C" BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    if (proc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<HWND> list;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        // The list is built and sorted under one lock, so every findWindow in the comparison finds
        // its window.
        list = windowsUnder(nullptr);
        // Topmost first: the newest until SetWindowPos restacks them.
        std::stable_sort(list.begin(), list.end(), [](HWND a, HWND b) { return findWindow(a)->z > findWindow(b)->z; });
    }
    return runEnumeration(list, proc, param);
}

extern "C" BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (proc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<HWND> list;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        if (parent != nullptr && !findWindow(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Children grouped by parent in one pass, then walked depth first: linear in the number of windows.
        std::map<HWND, std::vector<HWND>> children;
        std::vector<HWND> roots;
        // Sorts each window under its parent. Message-only windows are left out; top-level ones
        // matter just when no parent was given, where they become the starting points.
        for (auto& [h, w] : state().windows) {
            if (w->destroying || w->parent == HWND_MESSAGE)
                continue;
            if (w->parent != nullptr)
                children[w->parent].push_back(w->handle);
            else if (parent == nullptr)
                roots.push_back(w->handle);
        }
        std::vector<HWND> stack;
        // Children go on in reverse so that the first one is popped first. With top-level A and B,
        // and C a child of A, the stack starts as B, A; popping A pushes C, and the resulting
        // order is A, C, B.
        auto pushChildren = [&](HWND h) {
            auto it = children.find(h);
            if (it != children.end())
                stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
        };
        if (parent == nullptr)
            stack.assign(roots.rbegin(), roots.rend());
        else
            pushChildren(parent);
        while (!stack.empty()) {
            HWND h = stack.back();
            stack.pop_back();
            list.push_back(h);
            pushChildren(h);
        }
    }
    return runEnumeration(list, proc, param);
}

extern "C" BOOL IsWindowVisible(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    // Climbs the parent chain, so a window with WS_VISIBLE set still counts as hidden when an
    // ancestor lacks it. The climb ends with TRUE at a top-level or message-only window, and with
    // FALSE when a handle isn't found.
    while (w) {
        if ((w->style & WS_VISIBLE) == 0)
            return FALSE;
        if (w->parent == nullptr || w->parent == HWND_MESSAGE)
            return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

// Returns whether the window was visible before, not whether the call worked. Any command other
// than SW_HIDE sets WS_VISIBLE, and the update region is touched only on the change from hidden to
// visible.
extern "C" BOOL ShowWindow(HWND hwnd, int command) {
    BOOL wasVisible = FALSE;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = liveWindow(hwnd);
        if (!w)
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
        if (command == SW_HIDE) {
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        } else {
            w->style |= WS_VISIBLE;
            if (!wasVisible)
                unionUpdate(*w, nullptr, true);
        }
    }
    // Called after the lock is released, as in CreateWindowExW, and told the earlier state because
    // the style bit has already changed.
    afterShow(hwnd, command, wasVisible != FALSE);
    return wasVisible;
}

extern "C" BOOL IsWindowUnicode(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    // Reflects how the class was registered: classes from RegisterClassExA answer FALSE. A dead
    // handle does too.
    return w && w->cls->unicode ? TRUE : FALSE;
}

extern "C" HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
    std::lock_guard<std::mutex> guard(state().lock);
    if (parent != nullptr && parent != HWND_MESSAGE && !findWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const auto after = reinterpret_cast<uintptr_t>(childAfter);
    for (HWND h : windowsUnder(parent)) {
        // Compares handle values instead of looking childAfter up, so passing the last window
        // found continues the search even if that window has since gone.
        if (childAfter != nullptr && reinterpret_cast<uintptr_t>(h) <= after)
            continue;
        if (windowMatches(*findWindow(h), className, windowName))
            return h;
    }
    return nullptr;
}

extern "C" HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    return FindWindowExW(nullptr, nullptr, className, windowName);
}

extern "C" BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w || name == nullptr) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // An existing property has its value replaced, so a name occurs once per window. A new one is
    // stored under atomKey, the same form findProp searches for.
    auto it = findProp(*w, name);
    if (it != w->props.end())
        it->second = data;
    else
        w->props.emplace_back(atomKey(name), data);
    return TRUE;
}

extern "C" HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w || name == nullptr)
        return nullptr;
    auto it = findProp(*w, name);
    return it != w->props.end() ? it->second : nullptr;
}

extern "C" HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    if (!w || name == nullptr)
        return nullptr;
    auto it = findProp(*w, name);
    if (it == w->props.end())
        return nullptr;
    // Read before the erase, which invalidates the iterator.
    HANDLE data = it->second;
    w->props.erase(it);
    return data;
}

// Each branch locks just around its own access to the Window and lets go before calling anything
// that may lock again or send a message.
extern "C" LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // The title is set here, so a procedure that handles WM_NCCREATE without passing it on leaves
    // the window untitled. The TRUE matters: CreateWindowExW gives up on a zero answer.
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !isAtomName(cs->lpszName)) {
            std::lock_guard<std::mutex> guard(state().lock);
            if (auto w = findWindow(hwnd))
                w->text = cs->lpszName;
        }
        return TRUE;
    }
    case WM_SETTEXT: {
        bool captioned = false;
        {
            std::lock_guard<std::mutex> guard(state().lock);
            auto w = findWindow(hwnd);
            if (!w)
                return FALSE;
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            w->text = text != nullptr ? std::wstring(text, wideLength(text)) : std::wstring();
            // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is
            // compared; a window with a border alone has no caption.
            captioned = (w->style & WS_CAPTION) == WS_CAPTION;
        }
        if (captioned) // the caption shows the text
            repaintFrame(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        if (!w || wParam == 0)
            return 0;
        // Clamped because a larger count could turn negative as an int, and copyOut would then
        // copy nothing.
        const int room = wParam > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wParam);
        return copyOut(w->text, reinterpret_cast<LPWSTR>(lParam), room);
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> guard(state().lock);
        auto w = findWindow(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_SETCURSOR: {
        // A child's parent chooses first; a window with a class pointer shows it over its client area.
        HWND parent = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
        // A nonzero answer from the parent means it has chosen the pointer, so the child's class
        // pointer is not applied.
        if (parent != nullptr && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        HCURSOR classCursor = nullptr;
        {
            std::lock_guard<std::mutex> guard(state().lock);
            if (auto w = findWindow(hwnd))
                classCursor = w->cls ? w->cls->cursor : nullptr;
        }
        if (LOWORD(lParam) != HTCLIENT || classCursor == nullptr)
            return FALSE;
        SetCursor(classCursor);
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    // The packed screen coordinates are signed: 0xFFF6 must read as -10, as happens left of or
    // above the primary monitor. The right and bottom edges lie outside, so a client area 100 wide
    // covers x from 0 to 99.
    case WM_NCHITTEST: {
        // The client area, or nowhere: the stand-in's frames take no sizing or moving by the mouse.
        POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        RECT client{};
        if (!ScreenToClient(hwnd, &at) || !GetClientRect(hwnd, &client))
            return HTNOWHERE;
        return at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom ? HTCLIENT
                                                                                                        : HTNOWHERE;
    }
    case WM_NCCALCSIZE:
        if (lParam != 0)
            defaultNcCalcSize(hwnd, *reinterpret_cast<RECT*>(lParam)); // the first rectangle of either form
        return 0;
    case WM_PAINT:
        defaultPaint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return defaultEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_SETREDRAW:
        setRedraw(hwnd, wParam != 0);
        return 0;
    case WM_ACTIVATE:
        defaultActivate(hwnd, wParam);
        return 0;
    case WM_NCACTIVATE:
        return defaultNcActivate(hwnd, wParam, lParam);
    case WM_NCPAINT:
        defaultNcPaint(hwnd);
        return 0;
    default:
        return 0;
    }
}

// Calls the given procedure directly, which lets a replacement procedure pass messages to the one
// it replaced. Unlike invokeWindowProc, a null procedure answers 0 without default handling.
extern "C" LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc != nullptr ? proc(hwnd, msg, wParam, lParam) : 0;
}

// ---- Narrow windows. The ANSI code page is UTF-8: names are converted and the wide calls do the work, so a
// narrow window's procedure sees the same messages a wide one does.
namespace {

// The length of -1 makes the count include the terminator: "abc" gives 4, and the final resize
// trims it to 3. If the conversion fails, one unit is still allocated, so that the trim leaves an
// empty string instead of wrapping below zero.
std::wstring wideFromNarrow(LPCSTR text) {
    if (text == nullptr || text[0] == 0)
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

} // namespace

extern "C" ATOM RegisterClassExA(const WNDCLASSEXA* cls) {
    // An atom is refused before the conversion, which would otherwise read a small number as a
    // pointer to text.
    if (cls == nullptr || cls->cbSize != sizeof(WNDCLASSEXA) || cls->lpszClassName == nullptr ||
        IS_INTRESOURCE(cls->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Has to stay alive until registerClass returns, since ex merely points at it; the class keeps
    // its own copy.
    const std::wstring name = wideFromNarrow(cls->lpszClassName);
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), cls->style,     cls->lpfnWndProc, cls->cbClsExtra,
                   cls->cbWndExtra,     cls->hInstance, cls->hIcon,       cls->hCursor,
                   cls->hbrBackground,  nullptr,        name.c_str(),     cls->hIconSm};
    return registerClass(ex, false);
}

extern "C" BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    // An atom is the same number in both forms, so it is passed through unconverted.
    if (className != nullptr && IS_INTRESOURCE(className))
        return UnregisterClassW(reinterpret_cast<LPCWSTR>(className), instance);
    const std::wstring name = wideFromNarrow(className);
    return UnregisterClassW(className == nullptr ? nullptr : name.c_str(), instance);
}

extern "C" HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // Both converted strings must last for the whole CreateWindowExW call, because the
    // CREATESTRUCTW sent with the creation messages points into them.
    const std::wstring cls = className != nullptr && !IS_INTRESOURCE(className) ? wideFromNarrow(className) : L"";
    const std::wstring text = wideFromNarrow(windowName);
    LPCWSTR clsArg = className == nullptr        ? nullptr
                     : IS_INTRESOURCE(className) ? reinterpret_cast<LPCWSTR>(className)
                                                 : cls.c_str();
    // A null title stays null and doesn't become an empty string, so a procedure sees the same
    // difference in lpszName as with the wide call.
    return CreateWindowExW(exStyle, clsArg, windowName != nullptr ? text.c_str() : nullptr, style, x, y, width, height,
                           parent, menu, instance, param);
}

extern "C" int GetClassNameA(HWND hwnd, LPSTR buffer, int maxCount) {
    std::wstring name;
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        auto w = liveWindow(hwnd);
        if (!w)
            return 0;
        ++w->classNameReads;
        if (buffer == nullptr || maxCount <= 0) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        // Copied out so that the conversion can run without the lock, and without depending on the
        // class staying registered.
        name = w->cls->name;
    }
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), narrow.data(), n, nullptr, nullptr);
    // The limit counts UTF-8 bytes, not characters: "é" takes two. maxCount is at least 1 here, so
    // the subtraction can't wrap.
    const size_t count = std::min(narrow.size(), static_cast<size_t>(maxCount) - 1);
    std::memcpy(buffer, narrow.data(), count);
    buffer[count] = 0;
    return static_cast<int>(count);
}

// Index and value carry no text, so the narrow forms have nothing to convert.
extern "C" LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    return GetWindowLongPtrW(hwnd, index);
}

extern "C" LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return SetWindowLongPtrW(hwnd, index, value);
}

// Reports how often a live window's class name was asked for through GetClassNameW or
// GetClassNameA; a dead handle gives 0.
size_t win32sim::classNameReads(HWND hwnd) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto w = findWindow(hwnd);
    return w ? w->classNameReads : 0;
}

// CS_GLOBALCLASS makes the class visible to every module, since no instance is set.
// RegisterClassExW takes the state lock, so the caller must not hold it. The result is dropped:
// registering a name twice leaves the first class in place.
void win32impl::registerSystemClass(LPCWSTR name, WNDPROC procedure, int extraBytes) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = extraBytes;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}
