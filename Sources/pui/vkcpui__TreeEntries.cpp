#include "vkcpui__TreeEntries.h"

namespace vkc::pui {

void __expandByProgram(HWND tree, HTREEITEM item, __FlagScope::Flag flag) {
    __FlagScope scope(flag, true);
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

void __selectItemByProgram(HWND tree, HTREEITEM item) {
    __FlagScope byProgram(&__PluginGlobals::selectingByProgram, true);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void __refillKeepingScroll(HWND tree, const std::function<void()>& fill) {
    const int position = GetScrollPos(tree, SB_VERT);
    {
        __FlagScope byProgram(&__PluginGlobals::selectingByProgram, true);
        fill();
    }
    SetScrollPos(tree, SB_VERT, position, TRUE);
}

} // namespace vkc::pui
