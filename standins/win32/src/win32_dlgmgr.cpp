// The dialog keyboard: Enter, Escape, Tab and Shift+Tab inside a dialog, and the walk over its tab stops.
#include "win32_controls.h"
#include "win32_edit.h"
#include "win32_state.h"

#include <algorithm>
#include <vector>

using namespace win32impl;

namespace {

struct Child {
    HWND handle;
    DWORD style;
    DWORD exStyle;
};

// The children of `parent` in tab order. The stand-in stacks a new child above its older siblings where Windows
// puts it below them, so the walk runs from the bottom of the stack up: the order the children were made, which
// is the order a dialog's tab stops follow on Windows.
std::vector<Child> childrenInTabOrder(HWND parent) {
    std::vector<std::pair<uint64_t, Child>> found;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        for (auto& [h, w] : state().windows)
            if (w->parent == parent && !w->destroying)
                found.push_back({w->z, Child{w->handle, w->style, w->exStyle}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Child> out;
    out.reserve(found.size());
    for (auto& [z, child] : found)
        out.push_back(child);
    return out;
}

bool usable(const Child& c) {
    return (c.style & WS_VISIBLE) != 0 && (c.style & WS_DISABLED) == 0;
}

// Every visible, enabled descendant the keyboard can reach, in tab order; a WS_EX_CONTROLPARENT child stands for
// its own children.
void collect(HWND parent, std::vector<Child>& out) {
    for (const Child& c : childrenInTabOrder(parent)) {
        if (!usable(c))
            continue;
        if ((c.exStyle & WS_EX_CONTROLPARENT) != 0)
            collect(c.handle, out);
        else
            out.push_back(c);
    }
}

bool isInside(HWND inner, HWND outer) {
    for (HWND h = inner; h != nullptr; h = GetParent(h))
        if (h == outer)
            return true;
    return false;
}

bool shiftHeld() {
    return GetKeyState(VK_SHIFT) < 0;
}

UINT dialogCode(HWND focus, LPMSG msg) {
    return static_cast<UINT>(SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)));
}

// Moves the focus to the next tab stop; an edit so reached gets its whole text selected.
void tabFrom(HWND dialog, HWND from, bool backwards) {
    HWND next = GetNextDlgTabItem(dialog, from, backwards ? TRUE : FALSE);
    if (next == nullptr)
        return;
    SetFocus(next);
    if (IsWindow(next) && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
        SendMessageW(next, EM_SETSEL, 0, -1);
}

} // namespace

extern "C" HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::vector<Child> reach;
    collect(dialog, reach);
    std::vector<size_t> stops;
    size_t at = reach.size(); // where `control` sits in `reach`; past the end for none
    for (size_t i = 0; i < reach.size(); ++i) {
        if ((reach[i].style & WS_TABSTOP) != 0)
            stops.push_back(i);
        if (control != nullptr && at == reach.size() && isInside(control, reach[i].handle))
            at = i;
    }
    if (stops.empty())
        return nullptr;
    if (at == reach.size())
        return reach[previous ? stops.back() : stops.front()].handle;
    if (previous) {
        auto it = std::lower_bound(stops.begin(), stops.end(), at);
        return reach[it == stops.begin() ? stops.back() : *std::prev(it)].handle;
    }
    auto it = std::upper_bound(stops.begin(), stops.end(), at);
    return reach[it == stops.end() ? stops.front() : *it].handle;
}

extern "C" BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (msg == nullptr || !IsWindow(dialog) || msg->hwnd == nullptr || !isInside(msg->hwnd, dialog))
        return FALSE;
    HWND focus = msg->hwnd;
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_RETURN:
        case VK_ESCAPE:
            if ((dialogCode(focus, msg) & DLGC_WANTALLKEYS) == 0) {
                const int id = msg->wParam == VK_RETURN ? IDOK : IDCANCEL;
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
                return TRUE;
            }
            break;
        case VK_TAB:
            if ((dialogCode(focus, msg) & (DLGC_WANTALLKEYS | DLGC_WANTTAB)) == 0) {
                tabFrom(dialog, focus, shiftHeld());
                return TRUE;
            }
            break;
        default:
            break;
        }
    } else if (msg->message == WM_CHAR) {
        // The characters of the keys above reach the focus only when it claims them; any other character is
        // typing and goes through.
        const WPARAM c = msg->wParam;
        if (c == L'\r' || c == L'\x1b' || c == L'\t') {
            const UINT code = dialogCode(focus, msg);
            const UINT claims = DLGC_WANTALLKEYS | DLGC_WANTCHARS | (c == L'\t' ? DLGC_WANTTAB : 0);
            if ((code & claims) == 0)
                return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
