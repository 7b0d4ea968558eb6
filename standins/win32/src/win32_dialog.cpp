// The dialog class "#32770", dialogs made from templates and the dialog keyboard.
#include "win32_dialog.h"
#include "win32_state.h"

#include "win32_error.h"
#include "win32_gdi.h"
#include "win32_resource.h"
#include "win32sim.h"

#include <cstring>

namespace {

// Window data past the platform's dialog words: the font WM_SETFONT gave and the one made from the template,
// which the dialog deletes with itself.
constexpr int fontSlot = 32;
// Kept apart from fontSlot because WM_SETFONT may later put in a font that belongs to the caller;
// only the font in this slot is deleted.
constexpr int templateFontSlot = 40;
// Leaves eight bytes for each slot, 32 to 39 and 40 to 47; a further slot needs a larger value.
constexpr int dialogExtra = 48;

// The static object registers the class during static initialization, so no caller has to do it
// first.
struct DialogClass {
    DialogClass() { win32impl::registerSystemClass(L"#32770", DefDlgProcW, dialogExtra); }
} const dialogClass;

// Messages whose dialog-procedure answer is the result itself rather than a handled flag.
bool answersDirectly(UINT msg) {
    // The range test relies on the WM_CTLCOLOR messages having consecutive numbers; their answer
    // is a brush handle.
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

// Reads UTF-16 words of a template, never past its end.
class TemplateReader {
public:
    TemplateReader(const void* data, size_t size) : m_data(static_cast<const BYTE*>(data)), m_size(size) {}

    bool word(WORD& out) {
        // A failed read leaves m_at where it was, so m_at never passes m_size.
        if (m_data == nullptr || m_at + 2 > m_size)
            return false;
        // Copied bytewise because the template data need not be aligned for a WORD.
        std::memcpy(&out, m_data + m_at, 2);
        m_at += 2;
        return true;
    }
    bool dword(DWORD& out) {
        WORD lo = 0;
        WORD hi = 0;
        if (!word(lo) || !word(hi))
            return false;
        // The low word is stored first: the words 0x0001 and 0xFFFF give 0xFFFF0001.
        out = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
        return true;
    }
    // Succeeds only once the terminating zero is read; on failure out holds the characters read so
    // far.
    bool text(std::wstring& out) {
        out.clear();
        for (WORD w = 0;;) {
            if (!word(w))
                return false;
            if (w == 0)
                return true;
            out.push_back(static_cast<wchar_t>(w));
        }
    }
    // A name or an ordinal (0xFFFF and the number); 0 and an empty name for none.
    bool nameOrOrdinal(std::wstring& name, WORD& ordinal) {
        WORD first = 0;
        name.clear();
        ordinal = 0;
        if (!word(first))
            return false;
        if (first == 0)
            return true;
        if (first == 0xFFFF)
            return word(ordinal);
        // The word already read was neither zero nor the ordinal mark, so it is the name's first
        // character and text() reads the remainder.
        name.push_back(static_cast<wchar_t>(first));
        std::wstring rest;
        if (!text(rest))
            return false;
        name += rest;
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

// Fills out while reading, so after a false return its fields may be partly set and must not be
// used.
bool win32impl::parseDialogTemplate(const void* data, size_t size, DialogTemplate& out) {
    TemplateReader r(data, size);
    WORD items = 0;
    WORD x = 0;
    WORD y = 0;
    WORD cx = 0;
    WORD cy = 0;
    if (!r.dword(out.style) || !r.dword(out.exStyle) || !r.word(items) || !r.word(x) || !r.word(y) || !r.word(cx) ||
        !r.word(cy))
        return false;
    // The extended form starts with version 1 and signature 0xFFFF where the style is.
    if (LOWORD(out.style) == 1 && HIWORD(out.style) == 0xFFFF)
        return false;
    out.items = items;
    // Positions are signed although read as words: 0xFFFB becomes -5.
    out.x = static_cast<short>(x);
    out.y = static_cast<short>(y);
    out.cx = static_cast<short>(cx);
    out.cy = static_cast<short>(cy);
    std::wstring menu;
    WORD menuId = 0;
    if (!r.nameOrOrdinal(menu, menuId) || !r.nameOrOrdinal(out.className, out.classAtom) || !r.text(out.title))
        return false;
    out.hasMenu = !menu.empty() || menuId != 0;
    // Point size and face are stored only when DS_SETFONT is set, so without it reading stops
    // after the title.
    if ((out.style & DS_SETFONT) != 0 && (!r.word(out.pointSize) || !r.text(out.face)))
        return false;
    // Controls and menus are not made by the stand-in; a template asking for them is refused, not half served.
    return out.items == 0 && !out.hasMenu && out.cx >= 0 && out.cy >= 0;
}

HWND win32impl::createDialog(HINSTANCE instance, const void* data, size_t size, HWND parent, DLGPROC proc,
                             LPARAM param) {
    DialogTemplate t;
    if (!parseDialogTemplate(data, size, t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (parent != nullptr && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    RECT units{t.x, t.y, t.x + t.cx, t.y + t.cy};
    MapDialogRect(nullptr, &units);
    // Taken from the converted corners, so the size is in pixels from here on.
    const int width = units.right - units.left;
    const int height = units.bottom - units.top;
    POINT at{units.left, units.top};
    // A top-level dialog is placed relative to its owner's client area.
    if ((t.style & WS_CHILD) == 0 && parent != nullptr)
        ClientToScreen(parent, &at);
    // cls may point into t.className, so t has to outlive the creation call.
    LPCWSTR cls = L"#32770";
    if (!t.className.empty())
        cls = t.className.c_str();
    else if (t.classAtom != 0)
        cls = MAKEINTATOM(t.classAtom);
    // WS_VISIBLE is held back until the size, the font and WM_INITDIALOG are done, so the dialog
    // is not shown half set up.
    HWND hwnd = CreateWindowExW(t.exStyle, cls, t.title.c_str(), t.style & ~static_cast<DWORD>(WS_VISIBLE), at.x, at.y,
                                width, height, parent, nullptr, instance, nullptr);
    if (hwnd == nullptr)
        return nullptr;
    // Set only after creation, so messages sent while the window is being created do not reach
    // proc.
    if (proc != nullptr)
        SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));

    // The template gives the client area; the frame comes on top of it.
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // The window was created with the client size as its outer size. If 200 wide leaves a client
    // of 194, the extra is 6 and the window grows to 206, giving a client of 200.
    const int extraWidth = (window.right - window.left) - (client.right - client.left);
    const int extraHeight = (window.bottom - window.top) - (client.bottom - client.top);
    if (extraWidth != 0 || extraHeight != 0)
        SetWindowPos(hwnd, nullptr, 0, 0, width + extraWidth, height + extraHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);

    if ((t.style & DS_SETFONT) != 0 && IsWindow(hwnd)) {
        // A negative height asks for character height rather than cell height: 9 points at 96 dots
        // per inch gives -12.
        HFONT font = CreateFontW(-MulDiv(t.pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 t.face.c_str());
        // Stored before WM_SETFONT is sent, so the font is still found and deleted if handling
        // that message destroys the dialog.
        SetWindowLongPtrW(hwnd, templateFontSlot, reinterpret_cast<LONG_PTR>(font));
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // Each message can run code that destroys the window, so its existence is tested again before
    // every further step and before the handle is returned.
    if (IsWindow(hwnd))
        SendMessageW(hwnd, WM_INITDIALOG, 0, param);
    if (IsWindow(hwnd) && (t.style & WS_VISIBLE) != 0)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Offers each message to the dialog procedure first and falls through to the default handling only
// when that answers 0 and the window still exists.
extern "C" LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC))) {
        // Cleared first so that a result left by an earlier message is not returned for this one.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(hwnd, msg, wParam, lParam);
        // A nonzero answer is normally just a flag: if the procedure stored 5 in DWLP_MSGRESULT
        // and returned TRUE, the result is 5. The slot is not read once the procedure has
        // destroyed the window.
        if (handled != 0)
            return answersDirectly(msg) ? handled : (IsWindow(hwnd) ? GetWindowLongPtrW(hwnd, DWLP_MSGRESULT) : 0);
        if (!IsWindow(hwnd))
            return 0;
    }
    switch (msg) {
    case WM_CLOSE:
        // Closing is turned into a posted Cancel command and destroys nothing here; the dialog
        // procedure decides what to do with it. lParam is null when there is no control with that
        // id.
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case WM_SETFONT:
        SetWindowLongPtrW(hwnd, fontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(hwnd, fontSlot);
    case WM_INITDIALOG:
        return TRUE;
    case WM_ACTIVATE:
        // The control the user was in before another window (an alert the dialog raised) took the activation.
        if (win32sim::keepFocusAcrossActivation(hwnd, msg, wParam))
            return 0;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_ENABLE:
        // Unlike for WM_ACTIVATE, the return value is not used and the default handling follows
        // either way.
        win32sim::keepFocusAcrossActivation(hwnd, msg, wParam);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, templateFontSlot))) {
            // The slot is emptied before the font is deleted, so the window never holds a handle
            // to a deleted font.
            SetWindowLongPtrW(hwnd, templateFontSlot, 0);
            DeleteObject(font);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Searches direct children only, and the first one with the id wins when several share it.
extern "C" HWND GetDlgItem(HWND dialog, int id) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND child = FindWindowExW(dialog, nullptr, nullptr, nullptr); child != nullptr;
         child = FindWindowExW(dialog, child, nullptr, nullptr)) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

extern "C" int GetDlgCtrlID(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A window without WS_CHILD gives 0 with no error set, so 0 alone does not tell a caller that
    // the handle was bad.
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0 ? GetWindowLongW(hwnd, GWL_ID) : 0;
}
