// Scroll positions of row-scrolling windows, and the pointer's image.
#include "win32_scroll.h"
#include "win32_rowscroll.h"
#include "win32_state.h"
#include "win32sim_window.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

// The system pointers are never loaded from anywhere: each identifier has one made-up handle, far from the ranges
// other handles take.
constexpr std::array<WORD, 11> systemCursors{32512, 32513, 32514, 32515, 32642, 32643,
                                             32644, 32645, 32646, 32648, 32649};
// The handle is this base plus the identifier: 32512 is 0x7F00, so its pointer is 0x7C007F00 on
// each load, and two loads compare equal.
constexpr uintptr_t cursorHandleBase = 0x7C000000;

// Built on first use, so it is ready even for code that runs during static initialisation. Being
// atomic, it needs no state lock.
std::atomic<HCURSOR>& current() {
    static std::atomic<HCURSOR> cursor{nullptr};
    return cursor;
}

} // namespace

namespace win32impl {

void enableRowScroll(HWND hwnd) {
    std::lock_guard<std::mutex> lk(state().lock);
    if (auto w = findWindow(hwnd))
        w->rowScroll = true;
}

void setRowScrollRange(HWND hwnd, int lastFirstRow) {
    std::lock_guard<std::mutex> lk(state().lock);
    if (auto w = findWindow(hwnd)) {
        // With 3 rows where 10 fit, a caller's 3 - 10 = -7 becomes 0. The clamp below needs this,
        // since std::clamp is undefined when its upper bound is under its lower one.
        w->lastFirstRow = std::max(0, lastFirstRow);
        w->firstRow = std::clamp(w->firstRow, 0, w->lastFirstRow);
    }
}

int setFirstRow(HWND hwnd, int row) {
    std::lock_guard<std::mutex> lk(state().lock);
    auto w = findWindow(hwnd);
    if (!w)
        return 0;
    // Row scrolling need not be on: a window that was never given a range has lastFirstRow 0, so
    // its first row stays 0.
    w->firstRow = std::clamp(row, 0, w->lastFirstRow);
    return w->firstRow;
}

int firstRow(HWND hwnd) {
    std::lock_guard<std::mutex> lk(state().lock);
    auto w = findWindow(hwnd);
    return w && w->rowScroll ? w->firstRow : 0;
}

int wheelRows(WPARAM wParam) {
    constexpr int rowsPerNotch = 3;
    // A notch towards the user is -120 and gives 3; a small turn of 40 gives -1. Multiplying first
    // keeps such part notches, while anything under 40 is cut to 0 and not carried over.
    return -GET_WHEEL_DELTA_WPARAM(wParam) * rowsPerNotch / WHEEL_DELTA;
}

bool scrollByWheel(HWND hwnd, WPARAM wParam) {
    const int first = firstRow(hwnd);
    // The row that comes back is already cut to the range, so a turn at either end compares equal
    // and answers false.
    return setFirstRow(hwnd, first + wheelRows(wParam)) != first;
}

} // namespace win32impl

extern "C" int GetScrollPos(HWND hwnd, int bar) {
    std::lock_guard<std::mutex> lk(win32impl::state().lock);
    auto w = win32impl::findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // 0 is also a valid position, so a caller that must tell the two apart clears the last error
    // first.
    if (bar != SB_VERT || !w->rowScroll) {
        SetLastError(ERROR_NO_SCROLLBAR);
        return 0;
    }
    return w->firstRow;
}

extern "C" int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    int previous = 0;
    {
        std::lock_guard<std::mutex> lk(win32impl::state().lock);
        auto w = win32impl::findWindow(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (bar != SB_VERT || !w->rowScroll) {
            SetLastError(ERROR_NO_SCROLLBAR);
            return 0;
        }
        previous = w->firstRow;
        w->firstRow = std::clamp(pos, 0, w->lastFirstRow);
    }
    // The block above has ended the lock by now: the mutex is not recursive, so locking it again
    // on this thread would hang.
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

extern "C" HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    auto id = reinterpret_cast<uintptr_t>(name);
    // An integer resource is a number in the pointer's place. The size is tested before the cast
    // to WORD, or a real string address whose low 16 bits are 32512 would match.
    if (instance == nullptr && id <= 0xFFFF &&
        std::find(systemCursors.begin(), systemCursors.end(), static_cast<WORD>(id)) != systemCursors.end())
        return reinterpret_cast<HCURSOR>(cursorHandleBase + id);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

extern "C" HCURSOR SetCursor(HCURSOR cursor) {
    return current().exchange(cursor);
}

extern "C" HCURSOR GetCursor() {
    return current().load();
}

namespace win32sim {

HCURSOR currentCursor() {
    return GetCursor();
}

} // namespace win32sim
