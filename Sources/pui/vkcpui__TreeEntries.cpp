#include "vkcpui__TreeEntries.h"

namespace vkc::pui {

void __expandByProgram(HWND tree, HTREEITEM item, __FlagScope::Flag flag) {
    __FlagScope scope(flag, true);
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

} // namespace vkc::pui
