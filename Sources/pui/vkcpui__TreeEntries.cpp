/*
 * Wraps the native tree-view messages that the tree template needs, so that its header stays free
 * of platform headers. Filling clears the tree, then inserts items level by level, each carrying
 * its node pointer; selecting walks an index path back to an item and checks that pointer. Flags
 * raised around the messages let the control's handlers tell program changes from the user's.
 */
#include "vkcpui__TreeEntries.h"

#include "commctrl.h"
#include "windows.h"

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
        // The inner block ends the flag before the scroll position is restored; the position
        // itself was read before the fill could change it.
        __FlagScope byProgram(&__PluginGlobals::selectingByProgram, true);
        fill();
    }
    SetScrollPos(tree, SB_VERT, position, TRUE);
}

HTREEITEM __treeItemAtPath(HWND tree, const std::vector<int32_t>& path) {
    HTREEITEM item = nullptr;
    // Path {1, 0} takes the first root item, steps once to its sibling, then takes that item's
    // first child. An empty path gives null.
    for (size_t level = 0; level < path.size(); ++level) {
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, level == 0 ? TVGN_ROOT : TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        for (int32_t step = 0; item && step < path[level]; ++step)
            item = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
        // An index past the last sibling ends the walk here, before a null item could be used to
        // ask for children.
        if (!item)
            return nullptr;
    }
    return item;
}

bool __treeItemHasNode(HWND tree, HTREEITEM item) {
    TVITEMW read{};
    read.mask = TVIF_HANDLE | TVIF_PARAM;
    read.hItem = item;
    return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) && read.lParam;
}

void __clearTree(HWND tree, bool& refilling) {
    // The control sends its notifications before SendMessageW returns, so the flag covers them
    // all. It ends false whatever it was before.
    refilling = true;
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    refilling = false;
}

HTREEITEM __insertTreeItem(HWND tree, HTREEITEM parent, HTREEITEM previous, std::wstring text, bool hasChildren,
                           const void* node) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = previous ? previous : TVI_FIRST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    // The by-value string provides the writable buffer this field's type asks for; it need only
    // last until the message returns.
    insert.item.pszText = text.data();
    insert.item.cchTextMax = static_cast<int>(text.size() + 1);
    insert.item.cChildren = hasChildren ? 1 : 0;
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

} // namespace vkc::pui
