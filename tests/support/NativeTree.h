// Native tree items read back through the tree control's own messages, independently of the views' searches, and
// the points a user presses on, from the rectangles the control reports.
#pragma once

#include "commctrl.h"
#include "windows.h"

#include <cstring>
#include <string>
#include <vector>

namespace vkctest::tree {

constexpr int kIndent = 19; // the tree stand-in's indent

inline HTREEITEM next(HWND tree, HTREEITEM item, UINT code) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// The n-th root item, then the n-th child at each level; null when missing.
inline HTREEITEM itemAt(HWND tree, const std::vector<int>& path) {
    HTREEITEM item = nullptr;
    for (size_t level = 0; level < path.size(); ++level) {
        item = next(tree, item, level == 0 ? TVGN_ROOT : TVGN_CHILD);
        for (int n = 0; item && n < path[level]; ++n)
            item = next(tree, item, TVGN_NEXT);
    }
    return item;
}

// The items under `parent` (null: the root items).
inline int childCount(HWND tree, HTREEITEM parent) {
    int count = 0;
    for (HTREEITEM item = next(tree, parent, parent ? TVGN_CHILD : TVGN_ROOT); item; item = next(tree, item, TVGN_NEXT))
        ++count;
    return count;
}

inline HTREEITEM caret(HWND tree) {
    return next(tree, nullptr, TVGN_CARET);
}

// The item's whole row, or only its label.
inline RECT itemRect(HWND tree, HTREEITEM item, bool labelOnly) {
    // The item goes in where the rectangle comes out, as the message wants it.
    RECT rect{};
    std::memcpy(&rect, &item, sizeof(item));
    SendMessageW(tree, TVM_GETITEMRECT, labelOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

inline RECT labelRect(HWND tree, HTREEITEM item) {
    return itemRect(tree, item, true);
}

// The middle of the item's button, just left of its label.
inline POINT buttonPoint(HWND tree, HTREEITEM item) {
    const RECT label = labelRect(tree, item);
    return POINT{label.left - kIndent / 2, (label.top + label.bottom) / 2};
}

inline POINT labelPoint(HWND tree, HTREEITEM item) {
    const RECT label = labelRect(tree, item);
    return POINT{label.left + 4, (label.top + label.bottom) / 2};
}

inline bool isExpanded(HWND tree, HTREEITEM item) {
    TVITEMW read{};
    read.mask = TVIF_HANDLE | TVIF_STATE;
    read.hItem = item;
    read.stateMask = TVIS_EXPANDED;
    return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) && (read.state & TVIS_EXPANDED);
}

inline std::wstring text(HWND tree, HTREEITEM item) {
    wchar_t buffer[256]{};
    TVITEMW read{};
    read.mask = TVIF_HANDLE | TVIF_TEXT;
    read.hItem = item;
    read.pszText = buffer;
    read.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    return buffer;
}

} // namespace vkctest::tree
