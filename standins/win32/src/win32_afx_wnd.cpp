// CWnd: the handle maps, attaching at creation, message dispatch through the maps, reflection to child controls,
// the modal loop and the window wrappers.
#include "afxwin.h"
#include "win32_afx_state.h"
#include "win32_state.h"

#include "win32_modal.h"

#include <mutex>
#include <unordered_map>

namespace {

// Implements CWnd on top of raw window handles: each thread keeps its own maps from handle to
// object, and messages find their object through them. Creation and SubclassWindow put AfxWndProc
// in place of the window's own procedure and remember the old one. AfxWndProc runs WindowProc,
// which tries OnWndMsg (commands, notifications, reflection to the child, message map) and falls
// back to DefWindowProc and the old procedure. A handler may delete its object, so the dispatch
// code holds a life token and tests it before it goes on. The modal loop, the owner search and the
// thin wrappers build on the same maps.
struct ThreadMaps {
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
    // The procedure a window had before it was routed through AfxWndProc; kept until WM_NCDESTROY so that a
    // window whose object let go of it still reaches its own procedure.
    std::unordered_map<HWND, WNDPROC> super;
    CWnd* creating = nullptr; // the object the next window made on this thread attaches to
    MSG current{};            // the message being handled (Default, ReflectLastMsg)

    ~ThreadMaps() {
        // Borrowed objects have no window of their own to destroy.
        for (auto& [hwnd, wnd] : temporary)
            wnd->m_hWnd = nullptr;
        // Set before the members are destroyed: deleting the borrowed objects runs ~CWnd, which
        // calls maps() and must then get null rather than maps that are being torn down.
        gone = true;
    }
    static thread_local bool gone;
};
thread_local bool ThreadMaps::gone = false;

// Gives the calling thread's maps, made on first use, or null once they were destroyed at the
// thread's exit. Callers must test for null; without maps, handle lookups find nothing and Attach
// fails.
ThreadMaps* maps() {
    thread_local ThreadMaps instance;
    return ThreadMaps::gone ? nullptr : &instance;
}

std::once_flag defaultClassOnce;
constexpr wchar_t defaultClassName[] = L"AfxWnd";

LPCWSTR defaultClass() {
    std::call_once(defaultClassOnce, [] { win32impl::registerSystemClass(defaultClassName, DefWindowProcW, 0); });
    return defaultClassName;
}

// Routes the window's messages through AfxWndProc, remembering its own procedure.
void routeThroughAfx(CWnd* wnd, HWND hwnd) {
    auto old =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window routed earlier already answers AfxWndProc here. Recording that as its own procedure
    // would make DefWindowProc call back into AfxWndProc without end.
    if (old != &AfxWndProc) {
        wnd->m_pfnSuper = old;
        if (ThreadMaps* m = maps())
            m->super[hwnd] = old;
    }
}

// Runs as the thread's CBT hook. For HCBT_CREATEWND, wParam is the handle of the new window, which
// has not been sent a message yet, so attaching here lets the object see WM_NCCREATE and WM_CREATE
// as well.
LRESULT CALLBACK attachAtCreation(int code, WPARAM wParam, LPARAM lParam) {
    ThreadMaps* m = maps();
    if (code == HCBT_CREATEWND && m != nullptr && m->creating != nullptr) {
        CWnd* wnd = m->creating;
        // Cleared before attaching, so that only this one window takes the object. Windows made
        // later within the same creation, such as children made in WM_CREATE, find null here
        // unless they bring a CreationHook of their own.
        m->creating = nullptr;
        auto hwnd = reinterpret_cast<HWND>(wParam);
        if (wnd->Attach(hwnd))
            routeThroughAfx(wnd, hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// While it lives, the next window the thread makes attaches to `wnd` before its first message.
class CreationHook {
public:
    // Any creation running outside this one has attached already: its window had to exist for code to run here.
    explicit CreationHook(CWnd* wnd) : m_maps(maps()) {
        if (m_maps == nullptr)
            return;
        m_maps->creating = wnd;
        m_hook = SetWindowsHookExW(WH_CBT, attachAtCreation, nullptr, GetCurrentThreadId());
    }
    ~CreationHook() {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        if (m_maps != nullptr)
            m_maps->creating = nullptr; // unused when the window was refused before its handle existed
    }
    CreationHook(const CreationHook&) = delete;
    CreationHook& operator=(const CreationHook&) = delete;

private:
    ThreadMaps* m_maps;
    HHOOK m_hook = nullptr;
};

// The child that sent a message its parent reflects, or null.
HWND reflectingChild(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND child = nullptr;
    switch (message) {
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlType != ODT_MENU)
            child = item->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlType != ODT_MENU)
            child = GetDlgItem(self, static_cast<int>(item->CtlID));
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        child = reinterpret_cast<HWND>(lParam);
        break;
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            child = reinterpret_cast<HWND>(lParam);
        break;
    }
    (void)wParam;
    return child != self ? child : nullptr;
}

// The map entry for a window message, searched from the object's class up to CWnd's.
const AFX_MSGMAP_ENTRY* findEntry(const AFX_MSGMAP* map, UINT message) {
    // Registered messages get their numbers at run time, from 0xC000 to 0xFFFF, so a table cannot
    // hold them as constants. Such an entry has 0xC000 as its message and, in nSig, the address of
    // the variable that holds the real number, which is read at each search.
    const bool registered = message >= 0xC000 && message <= 0xFFFF;
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // Derived maps are searched first, so an entry in a derived class hides its base's entry
        // for the same message. The table ends at the entry where nSig is AfxSig_end and the
        // message is 0.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end || e->nMessage != 0; ++e) {
            if (registered) {
                if (e->nMessage == 0xC000 && *reinterpret_cast<const UINT*>(e->nSig) == message)
                    return e;
            } else if (e->nMessage == message && e->nMessage != WM_COMMAND && e->nMessage != WM_NOTIFY) {
                return e;
            }
        }
    }
    return nullptr;
}

// Gives the stored handler pointer back the type it is called with. Nothing checks this at run
// time, so the nSig of a map entry must match the real parameters and result of its handler.
template <class F> F as(AFX_PMSG pfn) {
    return std::bit_cast<F>(pfn);
}

// Keeps the message being handled for Default and ReflectLastMsg while a procedure runs.
class CurrentMessage {
public:
    CurrentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) : m_maps(maps()) {
        if (m_maps == nullptr)
            return;
        // The outer message is put back at the end because handlers send messages themselves. If a
        // WM_SIZE handler sends WM_SETFONT to a routed window and then calls Default, current is
        // WM_SIZE again by then.
        m_outer = m_maps->current;
        m_maps->current = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    }
    ~CurrentMessage() {
        if (m_maps != nullptr)
            m_maps->current = m_outer;
    }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    ThreadMaps* m_maps;
    MSG m_outer{};
};

// Detaches the object at its window's end and lets it finish (PostNcDestroy may delete it).
void finishNcDestroy(CWnd* wnd, HWND hwnd) {
    // The map entries and m_hWnd are cleared before PostNcDestroy, so an override that deletes the
    // object meets a destructor with no window left to destroy. Nothing may touch wnd after this
    // function.
    if (ThreadMaps* m = maps()) {
        m->permanent.erase(hwnd);
        m->super.erase(hwnd);
    }
    wnd->m_hWnd = nullptr;
    wnd->PostNcDestroy();
}

} // namespace

// Finds the object of the window and lets its WindowProc answer. Without an object, the message
// goes to the procedure saved in super, or to DefWindowProcW if none was saved.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage current(hwnd, message, wParam, lParam);
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr) {
        ThreadMaps* m = maps();
        WNDPROC own = nullptr;
        if (m != nullptr) {
            auto it = m->super.find(hwnd);
            if (it != m->super.end())
                own = it->second;
            // WM_NCDESTROY is the last message a window gets, so its entry goes now; a later
            // window given the same handle value must not inherit it. The procedure itself was
            // copied to own above.
            if (message == WM_NCDESTROY && it != m->super.end())
                m->super.erase(it);
        }
        return own != nullptr ? CallWindowProcW(own, hwnd, message, wParam, lParam)
                              : DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // A window of a class a module defined serves that module: its vtable lies in the module.
    win32impl::AfxCallScope served(*reinterpret_cast<void* const*>(wnd));
    const std::shared_ptr<const bool> alive = wnd->GetLifeToken();
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // A class whose map took WM_NCDESTROY without CWnd's handling still lets go of its window.
    if (message == WM_NCDESTROY && *alive && CWnd::FromHandlePermanent(hwnd) == wnd)
        finishNcDestroy(wnd, hwnd);
    return result;
}

// ---- Construction and the handle maps

CWnd::CWnd() : m_life(std::make_shared<bool>(true)) {}

// Destroys the window too, but only if the permanent map names this object for it. Objects
// borrowed through FromHandle and objects already detached leave the window alone.
CWnd::~CWnd() {
    *m_life = false;
    ThreadMaps* m = maps();
    if (m != nullptr && m->creating == this)
        m->creating = nullptr;
    if (m_hWnd == nullptr || m == nullptr)
        return;
    auto it = m->permanent.find(m_hWnd);
    if (it == m->permanent.end() || it->second != this)
        return;
    // Unmapped first: the destruction's messages go to the window's own procedure, never to this half-gone object.
    HWND hwnd = m_hWnd;
    m->permanent.erase(it);
    m_hWnd = nullptr;
    ::DestroyWindow(hwnd);
}

// Looks only in the calling thread's map, so a window whose object belongs to another thread
// answers null here. Unlike FromHandle, it never makes an object.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    ThreadMaps* m = maps();
    if (hwnd == nullptr || m == nullptr)
        return nullptr;
    auto it = m->permanent.find(hwnd);
    if (it == m->permanent.end())
        return nullptr;
    // An object that only attached is not told when its window dies: the dead handle names nothing.
    if (!::IsWindow(hwnd)) {
        m->permanent.erase(it);
        return nullptr;
    }
    return it->second;
}

// Prefers the permanent object and otherwise makes a borrowed one, reused for later calls with the
// same handle. A borrowed object is not routed, so the window's messages do not pass through it.
// Its pointer is good only until DeleteTempMap or the end of the thread, so it must not be stored.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (CWnd* wnd = FromHandlePermanent(hwnd))
        return wnd;
    ThreadMaps* m = maps();
    if (m == nullptr || hwnd == nullptr || !::IsWindow(hwnd))
        return nullptr;
    auto& slot = m->temporary[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

void CWnd::DeleteTempMap() {
    ThreadMaps* m = maps();
    if (m == nullptr)
        return;
    for (auto& [hwnd, wnd] : m->temporary)
        wnd->m_hWnd = nullptr;
    m->temporary.clear();
}

// Binds one object to one window: it fails if the object already has a window or the handle
// already has an object on this thread. It leaves the window procedure alone, so the object gets
// no messages unless SubclassWindow or the creation hook routes them as well.
BOOL CWnd::Attach(HWND hwnd) {
    ThreadMaps* m = maps();
    if (m == nullptr || hwnd == nullptr || m_hWnd != nullptr || !::IsWindow(hwnd) || m->permanent.count(hwnd) != 0)
        return FALSE;
    m->permanent[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

// Unbinds without destroying the window and hands the handle back. A routed window keeps
// AfxWndProc and its entry in super, so its messages still reach its own procedure.
HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    ThreadMaps* m = maps();
    if (hwnd != nullptr && m != nullptr) {
        auto it = m->permanent.find(hwnd);
        if (it != m->permanent.end() && it->second == this)
            m->permanent.erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd))
        return FALSE;
    routeThroughAfx(this, hwnd);
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd == nullptr)
        return nullptr;
    // The saved procedure goes back while m_hWnd is still set; Detach clears it. After that the
    // window no longer passes through AfxWndProc, so its super entry is not needed either.
    if (m_pfnSuper != nullptr)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    if (ThreadMaps* m = maps())
        m->super.erase(m_hWnd);
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- Creation

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) {
    return TRUE;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID createContext) {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, createContext);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    if (m_hWnd != nullptr)
        return FALSE;
    // Local classes are found under the module the window is made for: the application's.
    CREATESTRUCTW cs{param, AfxGetInstanceHandle(),   idOrMenu,   parent,    height, width, y,
                     x,     static_cast<LONG>(style), windowName, className, exStyle};
    // PreCreateWindow may rewrite any field of cs, so everything below reads cs and not the
    // parameters. A false answer stops before a window exists, and the object can be used again.
    if (!PreCreateWindow(cs))
        return FALSE;
    if (cs.lpszClass == nullptr)
        cs.lpszClass = defaultClass();
    const std::shared_ptr<const bool> alive = m_life;
    HWND hwnd = nullptr;
    {
        // The enclosing braces end the hook right after the call, so that no later window on this
        // thread attaches to this object.
        CreationHook hook(this);
        hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    // A window that failed after attaching has let go of this object at its WM_NCDESTROY (which may have deleted
    // it); a failed creation never deletes the object itself.
    return hwnd != nullptr && *alive ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr)
        return FALSE;
    // Copied first: for a routed window, WM_NCDESTROY clears m_hWnd during the call, and
    // PostNcDestroy may delete the object.
    HWND hwnd = m_hWnd;
    const std::shared_ptr<const bool> alive = m_life;
    const BOOL done = ::DestroyWindow(hwnd);
    // An object that only attached (its messages never came here) lets go now.
    if (done && *alive && m_hWnd == hwnd)
        Detach();
    return done;
}

void CWnd::PostNcDestroy() {}

// ---- Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // OnWndMsg answers FALSE for a message nobody handled, and the default processing then
    // supplies the result. The token keeps DefWindowProc from reading members of an object that a
    // handler deleted.
    const std::shared_ptr<const bool> alive = m_life;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result) && *alive)
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    ThreadMaps* m = maps();
    if (m == nullptr)
        return 0;
    // Takes the message as it arrived at AfxWndProc, not the handler's arguments, so assigning to
    // a parameter before calling Default has no effect. A handler that wants to pass other values
    // on calls DefWindowProc itself.
    const MSG msg = m->current;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT ignored = 0;
    if (pResult == nullptr)
        pResult = &ignored;
    const std::shared_ptr<const bool> alive = m_life;

    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (lParam == 0 || !OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }

    // The child that sent it answers first.
    if (HWND child = reflectingChild(m_hWnd, message, wParam, lParam)) {
        LRESULT result = 0;
        CWnd* target = FromHandlePermanent(child);
        if (target != nullptr && target->OnChildNotify(message, wParam, lParam, &result)) {
            *pResult = result;
            return TRUE;
        }
        // The child's handler deleted this object. TRUE keeps the caller from the default
        // processing, which would use it.
        if (!*alive)
            return TRUE;
    }

    UINT key = message;
    UINT ctlColor = 0;
    // The colour messages share one map entry, WM_CTLCOLOR, and the handler learns from ctlColor
    // which one came. WM_CTLCOLOREDIT is 0x0133 and WM_CTLCOLORMSGBOX is 0x0132, so an edit
    // control gives 1, which is CTLCOLOR_EDIT.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        key = WM_CTLCOLOR;
        ctlColor = message - WM_CTLCOLORMSGBOX;
    } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
        key = WM_REFLECT_BASE + WM_CTLCOLOR;
        ctlColor = message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX);
    }
    const AFX_MSGMAP_ENTRY* e = findEntry(GetMessageMap(), key);
    if (e == nullptr)
        return FALSE;
    const AFX_PMSG pfn = e->pfn;
    // For a registered message nSig is an address and not a signature code, so the form of its
    // handler is fixed: WPARAM and LPARAM in, LRESULT out.
    const UINT_PTR sig = e->nMessage == 0xC000 ? static_cast<UINT_PTR>(AfxSig_lwl) : e->nSig;

    // The handler may delete this object: only locals are used after it returns.
    LRESULT result = 0;
    // The signature decides how wParam and lParam are unpacked and what type the handler is called
    // as. Handlers that return nothing leave result at 0, except the draw and measure ones, which
    // answer TRUE.
    switch (sig) {
    case AfxSig_vv:
        (this->*as<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_bD:
        result = (this->*as<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_vwp:
        (this->*as<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case AfxSig_vOWNER:
        if (key == WM_DRAWITEM)
            (this->*as<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                    reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        else
            (this->*as<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                       reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case AfxSig_vW:
        (this->*as<void (CWnd::*)(CWnd*)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(key == WM_CAPTURECHANGED ? lParam : wParam)));
        break;
    case AfxSig_bWww:
        result = (this->*as<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                     LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vbp:
        (this->*as<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn))(static_cast<BOOL>(wParam),
                                                                   reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case AfxSig_hDWw:
        result = reinterpret_cast<LRESULT>((this->*as<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), ctlColor));
        break;
    case AfxSig_is:
        result = (this->*as<int (CWnd::*)(LPCREATESTRUCTW)>(pfn))(reinterpret_cast<LPCREATESTRUCTW>(lParam));
        break;
    case AfxSig_vwii:
        (this->*as<void (CWnd::*)(UINT, int, int)>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vt:
        (this->*as<void (CWnd::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_vwww:
        (this->*as<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_wv:
        result = (this->*as<UINT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_vwwx:
        (this->*as<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
            LOWORD(wParam), HIWORD(wParam), static_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    case AfxSig_vbw:
        (this->*as<void (CWnd::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_vb:
        (this->*as<void (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_lwl:
        result = (this->*as<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    case AfxSig_hDw: {
        HBRUSH brush =
            (this->*as<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), ctlColor);
        // FALSE travels back through ReflectChildNotify to the parent's OnWndMsg, which then
        // searches the parent's own map for WM_CTLCOLOR.
        if (brush == nullptr) // no brush: the parent chooses
            return FALSE;
        result = reinterpret_cast<LRESULT>(brush);
        break;
    }
    case AfxSig_vww:
        (this->*as<void (CWnd::*)(UINT, UINT)>(pfn))(LOWORD(wParam), HIWORD(wParam));
        break;
    case AfxSig_vMEASURE:
        (this->*as<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(pfn))(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case AfxSig_vDRAW:
        (this->*as<void (CWnd::*)(LPDRAWITEMSTRUCT)>(pfn))(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    default:
        return FALSE;
    }
    *pResult = result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr && control != m_hWnd) {
        const std::shared_ptr<const bool> alive = m_life;
        // The control that sent the command gets the first chance. ReflectLastMsg reads the
        // thread's current message and not these parameters, so calling OnCommand directly with
        // other values does not change what the control is offered.
        if (ReflectLastMsg(control))
            return TRUE;
        if (!*alive)
            return TRUE;
    }
    // Packs the notification code into the low word and the message into the high word, so that
    // OnCmdMsg can tell a command from a notification. EN_CHANGE (0x0300) becomes 0x01110300.
    return OnCmdMsg(id, static_cast<int>(MAKELONG(code, WM_COMMAND)), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    const UINT id = static_cast<UINT>(header->idFrom);
    const UINT code = header->code;
    if (header->hwndFrom != nullptr && header->hwndFrom != m_hWnd) {
        const std::shared_ptr<const bool> alive = m_life;
        if (ReflectLastMsg(header->hwndFrom, pResult))
            return TRUE;
        if (!*alive)
            return TRUE;
    }
    // Carries pResult along, so that a handler can set the answer to the notification. MAKELONG
    // keeps only the low 16 bits of the code: NM_CLICK is -2, so it goes on as 0x004EFFFE.
    AFX_NOTIFY notify{pResult, header};
    return OnCmdMsg(id, static_cast<int>(MAKELONG(code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the child. Adding WM_REFLECT_BASE to the parent's message keeps a reflected message
// apart from one sent to the child itself, such as a WM_HSCROLL of its own. Commands and
// notifications go through OnCmdMsg with id 0, as the control's id plays no part here; the others
// go through OnWndMsg and the message map.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT ignored = 0;
    if (pResult == nullptr)
        pResult = &ignored;
    switch (message) {
    case WM_COMMAND: {
        const BOOL handled =
            OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr);
        if (handled)
            *pResult = 1;
        return handled;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header == nullptr)
            return FALSE;
        AFX_NOTIFY notify{pResult, header};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* pResult) {
    ThreadMaps* m = maps();
    // Only a child with a permanent object on this thread can answer. For a plain control this is
    // null, and the FALSE below lets the parent handle the message.
    CWnd* target = FromHandlePermanent(child);
    if (m == nullptr || target == nullptr)
        return FALSE;
    const MSG msg = m->current;
    return target->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    ThreadMaps* m = maps();
    if (m == nullptr)
        return FALSE;
    const MSG msg = m->current;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    using ThisClass = CWnd;
    // WM_NCDESTROY is the only message CWnd itself maps. The other handlers below run only when a
    // derived class has an entry for them or calls them; otherwise the message goes straight to
    // DefWindowProc.
    static const AFX_MSGMAP_ENTRY entries[] = {
        ON_WM_NCDESTROY(){0, 0, 0, 0, 0, nullptr},
    };
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

// ---- Handlers: the message's default processing, unless noted.

int CWnd::OnCreate(LPCREATESTRUCTW) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    HWND hwnd = m_hWnd;
    const std::shared_ptr<const bool> alive = m_life;
    // The window's own procedure must see WM_NCDESTROY while m_hWnd and m_pfnSuper are still set;
    // only then is the object let go. The map test that follows passes over an object that was
    // detached in the meantime.
    Default();
    if (*alive && hwnd != nullptr && FromHandlePermanent(hwnd) == this)
        finishNcDestroy(this, hwnd);
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnNcPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}
// The scroll bar pointer is null when the window's own bar sent the message: lParam is then null,
// and FromHandle answers null for it.
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}

// ---- The modal loop

BOOL CWnd::ContinueModal() {
    return (m_nFlags & WF_CONTINUEMODAL) != 0 ? TRUE : FALSE;
}

// Does not leave the loop itself: RunModalLoop returns when it next tests ContinueModal. A second
// call before that replaces the result but posts no further message, so the last result wins.
void CWnd::EndModalLoop(int result) {
    m_nModalResult = result;
    if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0); // wakes the loop
    }
}

namespace {

// Offers the message to the PreTranslateMessage of each window object from its window up to the top-level one.
bool preTranslate(MSG& msg) {
    for (HWND h = msg.hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(h)) {
            if (wnd->PreTranslateMessage(&msg))
                return true;
        }
        // PreTranslateMessage may have destroyed h. Its parent can then no longer be asked for, so
        // the climb ends and the message counts as not taken.
        if (!::IsWindow(h))
            break;
    }
    return false;
}

} // namespace

// Pumps the thread's messages until EndModalLoop clears WF_CONTINUEMODAL, then returns the result
// stored there. It answers -1 when there is no window to begin with, when the object is deleted on
// the way, or when WM_QUIT arrives.
int CWnd::RunModalLoop(DWORD flags) {
    const std::shared_ptr<const bool> alive = m_life;
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr || !::IsWindow(hwnd))
        return -1;
    bool showOnIdle = (flags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    HWND parent = ::GetParent(hwnd);
    if (parent == nullptr)
        parent = reinterpret_cast<HWND>(::GetWindowLongPtrW(hwnd, GWLP_HWNDPARENT));
    bool busy = true; // messages ran since the last idle moment
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    win32::Win32ModalLoop loop(hwnd);
    MSG msg{};
    for (;;) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showOnIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showOnIdle = false;
            }
            // Sent once for each idle period: busy is set again only by a message other than
            // WM_PAINT and WM_NULL, so a repaint or the wake-up from EndModalLoop does not count
            // as new activity.
            if ((flags & MLF_NOIDLEMSG) == 0 && parent != nullptr && busy)
                ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hwnd));
            busy = false;
            if (!*alive)
                return -1;
            if (!ContinueModal())
                break;
            // A false answer from idle() ends the loop with -1, by way of the ContinueModal test
            // below.
            if (!loop.idle()) {
                EndModalLoop(-1);
                if (!*alive)
                    return -1;
            }
            if (!*alive) // a responder step may delete the dialog
                return -1;
            if (!ContinueModal())
                break;
            if (!::IsWindow(hwnd)) { // nothing can end a loop whose window is gone
                EndModalLoop(-1);
                break;
            }
            continue;
        }
        // The message seen by the first peek can be gone by now, since peeking also delivers
        // messages sent from other threads; the loop then starts over.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT) {
            // The loop outside ends too: it gets the quit message again.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // This path returns past the common exit at the end, so it clears the flags itself.
            m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
            return -1;
        }
        if (!preTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (!*alive)
            return -1;
        if (msg.message != WM_PAINT && msg.message != WM_NULL)
            busy = true;
        if (!ContinueModal())
            break;
    }
    m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// ---- Owners

HWND CWnd::GetSafeOwner_(HWND parent, HWND* topLevel) {
    win32impl::AfxCallScope served(__builtin_return_address(0));
    HWND hwnd = parent;
    // Without a given parent the application's main window is the owner. The result is null if
    // neither exists, and a child window is replaced by the nearest window above it that is not a
    // child.
    if (hwnd == nullptr) {
        if (CWnd* main = AfxGetMainWnd())
            hwnd = main->m_hWnd;
    }
    if (hwnd != nullptr && !::IsWindow(hwnd))
        hwnd = nullptr;
    // A pop-up cannot be owned by a child window.
    while (hwnd != nullptr && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        hwnd = ::GetParent(hwnd);
    // The top of the owner chain; a bounded walk, as owners are never checked for cycles.
    HWND top = hwnd;
    // If B is owned by A and A by nothing, top moves from B to A, and the next step finds null and
    // stops. Meeting hwnd again ends a cycle through the start; the limit of 64 ends a cycle that
    // does not pass through it.
    for (int i = 0; top != nullptr && i < 64; ++i) {
        auto next = reinterpret_cast<HWND>(::GetWindowLongPtrW(top, GWLP_HWNDPARENT));
        if (next == nullptr || next == hwnd)
            break;
        top = next;
    }
    if (topLevel != nullptr) {
        *topLevel = nullptr;
        // Disabled only if it is another window than the owner and was enabled, so *topLevel names
        // exactly the window that the caller has to enable again, or is null.
        if (top != nullptr && top != hwnd && ::IsWindowEnabled(top)) {
            *topLevel = top;
            ::EnableWindow(top, FALSE);
        }
    }
    return hwnd;
}

CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* topLevel) {
    return FromHandle(GetSafeOwner_(parent != nullptr ? parent->m_hWnd : nullptr, topLevel));
}

// ---- Wrappers

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    // Climbs only while WS_CHILD is set, so a pop-up answers itself and not its owner.
    while (h != nullptr && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) != 0)
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    const DWORD style = GetStyle();
    // Bits are removed first and added second, so a bit named in both ends up set: style 0110 with
    // remove 0010 and add 1010 gives 1110 in binary.
    const DWORD changed = (style & ~remove) | add;
    // FALSE therefore also means that the style was already as wanted; the window is then not
    // touched, and flags has no effect.
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    if (!::IsWindow(m_hWnd))
        return FALSE;
    const DWORD style = GetExStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect != nullptr)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
    // A null insertAfter is the same value as HWND_TOP, so the window moves to the top unless
    // flags holds SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::ClientToScreen(LPRECT rect) const {
    // A RECT is laid out as two points, left with top and right with bottom, so each corner is
    // converted in place.
    if (rect == nullptr)
        return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ScreenToClient(LPRECT rect) const {
    if (rect == nullptr)
        return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

// Centres over the alternate owner if one is given, else a child over its parent and any other
// window over its owner. With no valid window to centre over, the area is the primary screen.
void CWnd::CenterWindow(CWnd* alternateOwner) {
    if (!::IsWindow(m_hWnd))
        return;
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND over = alternateOwner != nullptr ? alternateOwner->m_hWnd
                : child                   ? ::GetParent(m_hWnd)
                                          : reinterpret_cast<HWND>(::GetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT));
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (over != nullptr && ::IsWindow(over)) {
        // A child is placed in its parent's client coordinates, so the parent's client rectangle
        // needs no conversion.
        if (child && over == ::GetParent(m_hWnd))
            ::GetClientRect(over, &area);
        else
            ::GetWindowRect(over, &area);
    }
    if (child && over != ::GetParent(m_hWnd)) {
        // Another window's screen rectangle, in the parent's client coordinates.
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&area), 2);
    }
    RECT self{};
    ::GetWindowRect(m_hWnd, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    // An area from 100 to 900 and a width of 200 give 100 + (800 - 200) / 2 = 400. A window wider
    // than the area hangs over on both sides: a width of 1000 gives 0. The result is not kept
    // within the screen.
    const int x = area.left + ((area.right - area.left) - width) / 2;
    const int y = area.top + ((area.bottom - area.top) - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& text) const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    LPWSTR buffer = text.GetBufferSetLength(length);
    // The count includes the terminator, for which CString keeps room beyond the length set above.
    const int copied = length > 0 ? ::GetWindowTextW(m_hWnd, buffer, length + 1) : 0;
    // The text may have become shorter between the two calls, so the final length is the count
    // really copied; for an empty text it is 0.
    text.ReleaseBuffer(copied);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CDC* CWnd::GetDC() {
    // The device context has to go back through ReleaseDC on this same window, as has one from
    // GetWindowDC.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc) {
    return dc != nullptr ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

BOOL CWnd::UpdateData(BOOL) {
    return TRUE;
}
