// The cells of a row with columns, as the column list and the tree with columns paint them: the first column shows
// its picture, else its text cut short of the column's end; every further column its picture, else its text, each
// inset from the column's left edge as the header lays the columns out.
#pragma once

#include "vkcpuiEntryData.h"
#include "windows.h"

#include <string>
#include <vector>

namespace vkc::pui {

class __WinMfcColumnCells {
public:
    // A row's column texts and pictures (either may be shorter than the columns), the column widths in units (at
    // least one) and the owner's scale factor.
    __WinMfcColumnCells(const std::vector<std::string>& texts, std::vector<EntryImageIDs> images,
                        std::vector<double> widths, double scale);

    // The row's background within `item`: it starts no later than just before the first column's end, so a deep
    // row still fills under the further columns, and ends `end` units from the view's left.
    RECT background(const RECT& item, double end) const;

    // Paints the cells of the row whose first cell is `item`; the further columns are laid out from `columnsLeft`
    // (the view's left edge in the item's coordinates). Leaves `dc` drawing with a transparent background.
    void paint(HDC dc, const RECT& item, int columnsLeft) const;

private:
    // The picture column `column` shows; 0 when it has none for this brightness and scale.
    uint16_t image(size_t column) const;

    std::vector<std::wstring> texts_;
    std::vector<EntryImageIDs> images_;
    std::vector<double> widths_;
    double s_;
};

} // namespace vkc::pui
