#include "vkcpui__WinMfcEntryRows.h"

#include "vkcmath.h"
#include "vkcpuiEntriesWidget.h"
#include "vkcpuiWindow.h"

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

int32_t __entryRowHeight(Widget* owner) {
    Window* window = owner ? owner->window() : nullptr;
    if (!window)
        return kDefaultRowHeight;
    return static_cast<int32_t>(math::roundToInt(baseRowHeight(window->type()) * owner->scaleFactor(window)));
}

void __drawEntryRow(const DRAWITEMSTRUCT& item, const wchar_t* text, bool enabled, bool highlighted) {
    const HDC dc = item.hDC;
    COLORREF ink = enabled ? GetSysColor(COLOR_WINDOWTEXT) : kDisabledRowText;
    COLORREF paper = GetSysColor(COLOR_WINDOW);
    if (enabled && highlighted) {
        ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        paper = GetSysColor(COLOR_HIGHLIGHT);
    }
    const COLORREF oldInk = SetTextColor(dc, ink);
    const COLORREF oldPaper = SetBkColor(dc, paper);
    const wchar_t* shown = text ? text : L"";
    ExtTextOutW(dc, item.rcItem.left + 2, item.rcItem.top + 2, ETO_OPAQUE, &item.rcItem, shown,
                static_cast<UINT>(std::wcslen(shown)), nullptr);
    SetTextColor(dc, oldInk);
    SetBkColor(dc, oldPaper);
}

} // namespace vkc::pui
