/*
 * Decides which row a key chooses and how rows are measured and coloured. __chooseRowByKey reads
 * the combo box's state by messages, lets __choosableRowForKey pick the row by the entries'
 * enabled flags, then sends the parent the notifications itself. The row colour comes from
 * __entryRowPaper, which the brush holder also uses, so the cleared list can match the painted
 * rows.
 */
#include "vkcpui__WinMfcEntryRows.h"

#include "vkcmath.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcTextEdit.h"

#include <algorithm>
#include <cwchar>

namespace vkc::pui {

namespace {

constexpr int32_t kDefaultRowHeight = 15;

int32_t baseRowHeight(int32_t windowType) {
    switch (windowType) {
    case kBorderlessPanelWindow:
    case kHostPanelWindow:
    case kControlBarWindow:
        return 14;
    case kModalDialogWindow:
    case kFloatingDialogWindow:
        return 16;
    default:
        return kDefaultRowHeight;
    }
}

} // namespace

bool isEntryEnabled(EntriesWidget* owner, int32_t index) {
    EntryVector* entries = owner ? owner->entries() : nullptr;
    if (!entries || index < 0 || static_cast<size_t>(index) >= entries->size())
        return true;
    const BaseEntryData* entry = entries->at(static_cast<size_t>(index));
    return !entry || entry->isEnabled();
}

int32_t __choosableRowForKey(EntriesWidget* owner, int32_t count, int32_t from, UINT key, int32_t page) {
    if (count <= 0)
        return -1;
    // A page of at least 1 keeps the page keys from landing on the wrong side of the current row.
    page = std::max(page, 1);
    int32_t landing = 0;
    int32_t step = 1;
    switch (key) {
    case VK_UP:
        // With no row chosen yet, Up searches downwards from row 0, just as Down does.
        landing = from < 0 ? 0 : from - 1;
        step = from < 0 ? 1 : -1;
        break;
    case VK_DOWN:
        landing = from + 1;
        break;
    case VK_HOME:
        landing = 0;
        break;
    case VK_END:
        landing = count - 1;
        step = -1;
        break;
    case VK_PRIOR:
        // A page move covers page - 1 rows, so one row stays in common: from row 5 with a page of
        // 4, Page Up lands on 2 and Page Down on 8.
        landing = std::max(0, from - page + 1);
        step = -1;
        break;
    case VK_NEXT:
        landing = std::min(count - 1, from + page - 1);
        break;
    default:
        return -1;
    }
    // Goes on past disabled rows in the direction of travel and stops at the ends without wrapping
    // round.
    for (int32_t row = landing; row >= 0 && row < count; row += step)
        if (isEntryEnabled(owner, row))
            return row;
    // A page key may have jumped over rows that can be chosen on its way.
    if (key == VK_PRIOR || key == VK_NEXT)
        for (int32_t row = landing - step; row != from && row >= 0 && row < count; row -= step)
            if (isEntryEnabled(owner, row))
                return row;
    return -1;
}

bool __chooseRowByKey(HWND combo, EntriesWidget* owner, UINT key, bool homeAndEnd) {
    const bool listKey = key == VK_UP || key == VK_DOWN || (homeAndEnd && (key == VK_HOME || key == VK_END));
    // While the list is open, the key is left to the control.
    if (!listKey || SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    const auto count = static_cast<int32_t>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    const auto from = static_cast<int32_t>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    const int32_t row = __choosableRowForKey(owner, count, from, key, 1);
    // The key still counts as handled when nothing changes, so the edit or the list control does
    // not act on it as well.
    if (row < 0 || row == from)
        return true;
    const HWND parent = GetParent(combo);
    const auto id = static_cast<WORD>(GetDlgCtrlID(combo));
    // Answers whether the combo box still exists, because the parent's handler may destroy it.
    const auto notify = [&](WORD code) {
        if (parent)
            SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(combo));
        return IsWindow(combo) != FALSE;
    };
    // CBN_SELENDOK goes out while the old row is still current; if its handler destroyed the
    // control, nothing further is sent to it.
    if (!notify(CBN_SELENDOK))
        return true;
    // CB_SETCURSEL sends no notification of its own, hence the explicit CBN_SELCHANGE after it.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    notify(CBN_SELCHANGE);
    return true;
}

int32_t __entryRowHeight(Widget* owner) {
    Window* window = owner ? owner->window() : nullptr;
    if (!window)
        return kDefaultRowHeight;
    // A borderless panel at scale factor 2 gets 14 * 2 = 28, a modal dialog at 1.25 gets 16 * 1.25
    // = 20.
    return static_cast<int32_t>(math::roundToInt(baseRowHeight(window->type()) * owner->scaleFactor(window)));
}

COLORREF __entryRowPaper(const Widget* owner) {
    return owner ? __WinMfcTextColours::of(*owner).background.toCOLORREF() : GetSysColor(COLOR_WINDOW);
}

void __drawEntryRow(const DRAWITEMSTRUCT& item, const wchar_t* text, bool enabled, bool highlighted, COLORREF paper) {
    const HDC dc = item.hDC;
    COLORREF ink = enabled ? GetSysColor(COLOR_WINDOWTEXT) : kDisabledRowText;
    if (enabled && highlighted) {
        ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        paper = GetSysColor(COLOR_HIGHLIGHT);
    }
    const COLORREF oldInk = SetTextColor(dc, ink);
    const COLORREF oldPaper = SetBkColor(dc, paper);
    const wchar_t* shown = text ? text : L"";
    // ETO_OPAQUE fills the whole item rectangle with the background colour in the same call, so
    // even an empty text clears the row.
    ExtTextOutW(dc, item.rcItem.left + 2, item.rcItem.top + 2, ETO_OPAQUE, &item.rcItem, shown,
                static_cast<UINT>(std::wcslen(shown)), nullptr);
    SetTextColor(dc, oldInk);
    SetBkColor(dc, oldPaper);
}

__WinMfcEntryPaperBrush::~__WinMfcEntryPaperBrush() {
    if (brush_)
        DeleteObject(brush_);
}

HBRUSH __WinMfcEntryPaperBrush::brushFor(const Widget* owner, HDC dc) {
    const COLORREF colour = __entryRowPaper(owner);
    // The null test is needed besides the colour test: colour_ starts at 0, which is also black,
    // so a first request for black would otherwise get no brush.
    if (!brush_ || colour != colour_) {
        if (brush_)
            DeleteObject(brush_);
        brush_ = CreateSolidBrush(colour);
        colour_ = colour;
    }
    if (dc)
        SetBkColor(dc, colour);
    // The holder keeps ownership: callers must not delete the brush, and it is valid only until a
    // call with another colour or the holder's end.
    return brush_;
}

} // namespace vkc::pui
