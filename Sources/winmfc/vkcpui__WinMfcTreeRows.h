// What the two tree controls share: the answers to each custom-draw stage, the node an item carries, and the state
// of the drawing context a row painter changes and gives back.
#pragma once

#include "commctrl.h"
#include "windows.h"

namespace vkc::pui {

// The answer to a custom-draw stage of a tree, and whether it is the item post-paint at which the row is painted
// (its answer then becomes CDRF_SKIPDEFAULT when the row was painted). False for a stage the trees leave alone.
bool __treeStageAnswer(DWORD stage, LRESULT& answer, bool& paintsRow);

// The item data of `item` (TVM_GETITEMW with TVIF_HANDLE | TVIF_PARAM): the node it shows, 0 when unreadable.
LPARAM __treeItemData(HWND tree, HTREEITEM item);

// The text, background colours and background mode of a context, put back when the scope ends.
class __DcColours {
public:
    explicit __DcColours(HDC dc);
    __DcColours(const __DcColours&) = delete;
    __DcColours& operator=(const __DcColours&) = delete;
    ~__DcColours();

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
    int mode_;
};

} // namespace vkc::pui
