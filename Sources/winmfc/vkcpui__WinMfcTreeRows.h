// What the two tree controls share: the answers to each custom-draw stage, the node an item carries, a row's
// background and the report of an expansion.
#pragma once

#include "afxcmn.h"
#include "commctrl.h"
#include "vkcaip__PluginAccess.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__TreeEntries.h"
#include "vkcpui__WinMfcEntryRows.h"
#include "vkcpui__WinMfcRows.h"
#include "windows.h"

#include <functional>

namespace vkc::pui {

// The answer to a custom-draw stage of a tree, and whether it is the item post-paint at which the row is painted
// (its answer then becomes CDRF_SKIPDEFAULT when the row was painted). False for a stage the trees leave alone.
bool __treeStageAnswer(DWORD stage, LRESULT& answer, bool& paintsRow);

// Answers a tree's custom-draw notification; at the item post-paint stage `paintRow` paints the row, and when it
// did the control's own drawing is skipped.
void __treeCustomDraw(NMHDR* header, LRESULT* result, const std::function<bool(const NMTVCUSTOMDRAW&)>& paintRow);

// The item data of `item` (TVM_GETITEMW with TVIF_HANDLE | TVIF_PARAM): the node it shows, 0 when unreadable.
LPARAM __treeItemData(HWND tree, HTREEITEM item);

// The node of the row a tree's item post-paint is about, with the item's text area in `text`, when the row is to be
// painted: the owner is in a window and not refilling, the plug-in is not shutting down, the item has an area and
// carries a node. Null otherwise: the row is then left as the control drew it.
template <class Node, class Owner>
const Node* __treeRowToPaint(Owner* owner, CTreeCtrl& tree, const NMTVCUSTOMDRAW& draw, RECT& text) {
    if (!owner || !owner->window() || owner->isRefilling() || __pluginShuttingDown())
        return nullptr;
    const RECT& area = draw.nmcd.rc;
    if ((area.right - area.left) * (area.bottom - area.top) < 1)
        return nullptr;
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    const auto* node = reinterpret_cast<const Node*>(__treeItemData(tree.m_hWnd, item));
    if (!node || !tree.GetItemRect(item, &text, TRUE))
        return nullptr;
    return node;
}

// Fills `area` in the colour of the row showing `node` (current or not, its owner focused or not) and leaves `dc`
// drawing `text` on that colour, or grey for a disabled node; the caller's __DcColours puts the context back.
template <class Owner, class Node>
void __fillTreeRow(Owner* owner, const Node* node, HDC dc, const RECT& area, COLORREF text) {
    const bool current = __nodeAtPath(*owner->entries(), owner->storedPath()) == node;
    const COLORREF colour = __rowColor(owner, __rowState(current, owner->hasFocus()));
    ::SetTextColor(dc, node->isEnabled() ? text : kDisabledRowText);
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ::SetBkColor(dc, colour);
}

// Whether the user may choose the item: a disabled node cannot be; an item without a node can.
template <class Node> bool __treeItemChoosable(HWND tree, HTREEITEM item) {
    const auto* node = reinterpret_cast<const Node*>(__treeItemData(tree, item));
    return !node || node->isEnabled();
}

// A tree's request to change its selection: refused when the user would choose an item that cannot be chosen; the
// program may select any item.
template <class Node> void __treeSelChanging(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
    __PluginGlobals* globals = __uiGlobals();
    const bool byProgram = globals && globals->selectingByProgram();
    *result = !byProgram && info->itemNew.hItem && !__treeItemChoosable<Node>(header->hwndFrom, info->itemNew.hItem);
}

// Up and Down select the next shown item in their direction that can be chosen, passing over those that cannot;
// with none that way the selection stays. False for any other key, which the control handles itself.
template <class Node> bool __treeKeyOverDisabled(CTreeCtrl& tree, UINT key) {
    if (key != VK_UP && key != VK_DOWN)
        return false;
    const UINT step = key == VK_DOWN ? TVGN_NEXTVISIBLE : TVGN_PREVIOUSVISIBLE;
    const HTREEITEM from = tree.GetSelectedItem();
    // Without a selection either key takes the first row.
    HTREEITEM item = from ? tree.GetNextItem(from, step) : tree.GetRootItem();
    while (item && !__treeItemChoosable<Node>(tree.m_hWnd, item))
        item = tree.GetNextItem(item, from ? step : TVGN_NEXTVISIBLE);
    if (item)
        tree.SelectItem(item);
    return true;
}

// A tree's report that the user expanded or collapsed an item: the node keeps the state, and the owner's expansion
// callback runs unless the change was made by program (`byProgram` raised).
template <class Node, class Owner> void __treeItemExpanded(Owner* owner, NMHDR* header, __FlagScope::Flag byProgram) {
    __PluginGlobals* globals = __uiGlobals();
    if (!aip::__PluginAccess::instance() || !globals || !owner)
        return;
    const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
    auto* node = reinterpret_cast<Node*>(info->itemNew.lParam);
    if (!node)
        return;
    node->setExpanded(info->action == TVE_EXPAND);
    if (owner->expansionCallback() && !(globals->*byProgram)())
        owner->__fireExpansion(node);
}

} // namespace vkc::pui
