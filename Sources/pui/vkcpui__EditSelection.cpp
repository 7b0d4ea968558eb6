/*
 * Reads and sets the selection of a widget's edit control by window messages, converting between
 * the control's start and end positions and the callers' start and length.
 */
#include "vkcpui__EditSelection.h"

#include "afxwin.h"

namespace vkc::pui {

bool __editSelection(const Widget& widget, int32_t& start, int32_t& length) {
    const HWND edit = widget.nativeControl() ? widget.nativeControl()->GetSafeHwnd() : nullptr;
    if (!edit || !widget.hasFocus())
        return false;
    DWORD first = 0;
    DWORD afterLast = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&afterLast));
    start = static_cast<int32_t>(first);
    // The end is exclusive: positions 3 and 7 give start 3 and length 4.
    length = static_cast<int32_t>(afterLast) - static_cast<int32_t>(first);
    return true;
}

void __setEditSelection(Widget& widget, int32_t start, int32_t length) {
    widget.focus();
    const HWND edit = widget.nativeControl() ? widget.nativeControl()->GetSafeHwnd() : nullptr;
    if (!edit)
        return;
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start) + length);
    // EM_SETSEL does not scroll by itself, so the caret could stay out of view.
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

} // namespace vkc::pui
