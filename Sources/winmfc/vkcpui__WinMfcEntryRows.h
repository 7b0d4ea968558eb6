// What the pop-up menu, the combo box and the views share about their rows: which rows can be chosen, the colour of
// those that cannot, and how tall a row is.
#pragma once

#include "windows.h"

#include <cstdint>

namespace vkc::pui {

class EntriesWidget;
class Widget;

// The text colour of a row whose entry is disabled, in every list, column and tree control.
inline constexpr COLORREF kDisabledRowText = RGB(128, 128, 128);

// Whether row `index` may be chosen: its entry's enabled flag. A row the entries do not describe (no owner, no
// entry list, an index outside it, a null slot) counts as enabled, so nothing is refused or greyed for it.
bool isEntryEnabled(EntriesWidget* owner, int32_t index);

// Where a list key (Up, Down, Home, End, Page Up, Page Down) moves the choice from row `from` (-1: none yet) among
// `count` rows, a page being `page` rows: the row the key lands on, or past rows that cannot be chosen the next one
// in the key's direction of travel (for a page key, failing that, the nearest one back toward `from`). -1 for
// another key, or when no row that can be chosen lies that way: then nothing changes.
int32_t __choosableRowForKey(EntriesWidget* owner, int32_t count, int32_t from, UINT key, int32_t page);

// A key on a closed list control: Up and Down (and Home and End when `homeAndEnd`) choose the row
// `__choosableRowForKey` names, with the notifications a choice by key makes (CBN_SELENDOK, the new row,
// CBN_SELCHANGE), or nothing when no row can be chosen that way. False for another key, or while the list is open.
// The control may be gone afterwards.
bool __chooseRowByKey(HWND combo, EntriesWidget* owner, UINT key, bool homeAndEnd);

// The row height of a list control owned by `owner`: by the type of the owner's window (dialogs are taller, panels
// shorter), 15 without an owner or window, times the owner's scale factor.
int32_t __entryRowHeight(Widget* owner);

// The background of the rows of `owner`'s list control and its field: the interface's, as a text field of the same
// window has it (a grey in a dark interface); white without an owner.
COLORREF __entryRowPaper(const Widget* owner);

// Paints one row of a list control into the item's rectangle: the text at (2, 2) on a fully filled background of
// `paper` in the window's text colour, the highlight colours when `highlighted`, grey text when not `enabled` (never
// highlighted). The device context's colours are given back afterwards.
void __drawEntryRow(const DRAWITEMSTRUCT& item, const wchar_t* text, bool enabled, bool highlighted, COLORREF paper);

// The brush a list control's open list is cleared with, in its owner's row colour (__entryRowPaper); made again when
// the colour changed (the interface's brightness), deleted with the holder.
class __WinMfcEntryPaperBrush {
public:
    __WinMfcEntryPaperBrush() = default;
    __WinMfcEntryPaperBrush(const __WinMfcEntryPaperBrush&) = delete;
    __WinMfcEntryPaperBrush& operator=(const __WinMfcEntryPaperBrush&) = delete;
    ~__WinMfcEntryPaperBrush();

    // The brush for `owner`'s rows, with `dc`'s background colour set to it (when given).
    HBRUSH brushFor(const Widget* owner, HDC dc);

private:
    HBRUSH brush_ = nullptr;
    COLORREF colour_ = 0;
};

} // namespace vkc::pui
