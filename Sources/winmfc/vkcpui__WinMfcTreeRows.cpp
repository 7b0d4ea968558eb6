/*
 * Answers a tree control's custom-draw notifications from a table keyed by draw stage, and reads
 * the value stored with an item. __treeCustomDraw looks the stage up through __treeStageAnswer and
 * runs the row painter only at the item post-paint, which the control reports because the item
 * pre-paint answered CDRF_NOTIFYPOSTPAINT.
 */
#include "vkcpui__WinMfcTreeRows.h"

namespace vkc::pui {

namespace {

struct StageAnswer {
    DWORD stage;
    LRESULT answer;
    bool paintsRow;
};

// The control draws lines, buttons and backgrounds itself; the trees paint each row's text area after it.
constexpr StageAnswer kTreeStages[] = {
    {CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW, false},
    {CDDS_POSTPAINT, CDRF_DODEFAULT, false},
    {CDDS_PREERASE, CDRF_DODEFAULT, false},
    {CDDS_POSTERASE, CDRF_DODEFAULT, false},
    {CDDS_ITEMPREPAINT, CDRF_NOTIFYPOSTPAINT, false},
    {CDDS_ITEMPOSTPAINT, CDRF_DODEFAULT, true},
    {CDDS_ITEMPREERASE, CDRF_DODEFAULT, false},
    {CDDS_ITEMPOSTERASE, CDRF_DODEFAULT, false},
    {CDDS_SUBITEM, CDRF_DODEFAULT, false},
};

} // namespace

bool __treeStageAnswer(DWORD stage, LRESULT& answer, bool& paintsRow) {
    for (const StageAnswer& row : kTreeStages) {
        if (row.stage == stage) {
            answer = row.answer;
            paintsRow = row.paintsRow;
            return true;
        }
    }
    return false;
}

void __treeCustomDraw(NMHDR* header, LRESULT* result, const std::function<bool(const NMTVCUSTOMDRAW&)>& paintRow) {
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    LRESULT answer = 0;
    bool paintsRow = false;
    // For a stage outside the table, *result keeps whatever the caller put there.
    if (!__treeStageAnswer(draw->nmcd.dwDrawStage, answer, paintsRow))
        return;
    if (paintsRow && paintRow(*draw))
        answer = CDRF_SKIPDEFAULT;
    *result = answer;
}

LPARAM __treeItemData(HWND tree, HTREEITEM item) {
    TVITEMW read{};
    read.mask = TVIF_HANDLE | TVIF_PARAM;
    read.hItem = item;
    // A null tree or item never reaches the control. An item whose stored value is 0 gives the
    // same answer as a failed read.
    if (!tree || !item || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)))
        return 0;
    return read.lParam;
}

} // namespace vkc::pui
