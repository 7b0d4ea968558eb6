/*
 * Sets up and fills a native list view by window messages. Texts come in as UTF-8 and are
 * converted into local wide strings, which need to last only until SendMessageW returns.
 */
#include "vkcpui__ListRows.h"

#include "commctrl.h"
#include "vkcmath.h"
#include "vkcplatStringUtils.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__RowBackground.h"

namespace vkc::pui {

void __prepareList(HWND list, const Widget* owner) {
    // A mask of 0 makes the control replace its whole extended style, so a style set earlier is
    // dropped.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    __applyListBackground(list, owner);
}

void __applyListBackground(HWND list, const Widget* owner) {
    SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(__plainRowColor(owner).toCOLORREF()));
}

void __insertListColumn(HWND list, int32_t c, const std::string& name, double width) {
    std::wstring text = plat::utf8ToWString(name);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = static_cast<int>(math::roundToInt(width));
    column.pszText = text.data();
    // The sub-item equals the column index, so column 0 shows the row's own text.
    column.iSubItem = c;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
}

void __insertListRow(HWND list, int32_t index, const std::string& text) {
    std::wstring shown = plat::utf8ToWString(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = index;
    item.pszText = shown.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void __selectListRow(HWND list, int32_t index, bool selected) {
    if (!list)
        return;
    // The control reports the change while LVM_SETITEMSTATE is still running, so the flag must be
    // raised before that message.
    __FlagScope byProgram(&__PluginGlobals::selectingByProgram, true);
    LVITEMW item{};
    // Both bits are in the mask, so clearing a row also takes its focus away.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = selected ? item.stateMask : 0;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // A row selected by the program is shown, as a tree shows its selected item.
    if (selected)
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

} // namespace vkc::pui
