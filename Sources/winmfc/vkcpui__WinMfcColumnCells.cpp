/*
 * Turns one row's texts, pictures and column widths into drawing at the owner's scale. The
 * constructor converts the texts to UTF-16 once; background() and paint() then only read what it
 * stored. Widths are kept in units and become pixels at each use, while the item rectangle and
 * columnsLeft are already pixels.
 */
#include "vkcpui__WinMfcColumnCells.h"

#include "vkcplatStringUtils.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRows.h"

#include <algorithm>
#include <utility>

namespace vkc::pui {

namespace {

constexpr UINT kCellTextFormat = DT_NOPREFIX | DT_END_ELLIPSIS;
// Cells start this far into the first column and into every other one.
constexpr double kFirstInset = 2.0;
constexpr double kOtherInset = 6.0;

} // namespace

__WinMfcColumnCells::__WinMfcColumnCells(const std::vector<std::string>& texts, std::vector<EntryImageIDs> images,
                                         std::vector<double> widths, double scale)
    : images_(std::move(images)), widths_(std::move(widths)), s_(scale) {
    for (const std::string& text : texts)
        texts_.push_back(plat::utf8ToWString(text));
    // The first column always has a text to measure.
    if (texts_.empty())
        texts_.emplace_back();
}

uint16_t __WinMfcColumnCells::image(size_t column) const {
    return column < images_.size() ? __entryImageID(images_[column], s_) : 0;
}

RECT __WinMfcColumnCells::background(const RECT& item, double end) const {
    const double w0 = widths_.empty() ? 0.0 : widths_[0];
    RECT fill = item;
    // With a first column of 20 units at scale 1, a row starting at pixel 40 is filled from pixel
    // 19.
    if (item.left > w0 * s_ - 1)
        fill.left = __px(w0 * s_ - 1);
    fill.right = __px(end * s_);
    return fill;
}

void __WinMfcColumnCells::paint(HDC dc, const RECT& item, int columnsLeft) const {
    if (widths_.empty())
        return;
    const double s = s_;
    const double w0 = widths_[0];
    const int top = item.top + __px(s);
    const int bottom = item.bottom - __px(s);
    // First column: its picture, else its text up to 4 units before the column's end.
    if (const uint16_t id = image(0)) {
        __drawEntryImage(dc, id, item.left + __px(kFirstInset * s), top);
    } else {
        const std::wstring& text = texts_[0];
        RECT measured{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_NOPREFIX);
        // The column limit does not move with item.left, so a deeper row has less room. At scale
        // 1, with a width of 100, item.left 0 and a text 30 pixels wide, end is min(96, 34) = 34
        // and the box runs from 2 to 32, exactly the text's width.
        const int end = std::min(__px((w0 - 4) * s), __px(4 * s) + measured.right + item.left);
        RECT box{item.left + __px(kFirstInset * s), top, end - __px(kFirstInset * s), bottom};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, kCellTextFormat);
    }

    ::SetBkMode(dc, TRANSPARENT);
    // x stays fractional and is converted only where a cell is placed, so rounding does not add up
    // from column to column.
    double x = columnsLeft + w0 * s;
    for (size_t c = 1; c < widths_.size(); ++c) {
        const double wc = widths_[c];
        if (const uint16_t id = image(c)) {
            __drawEntryImage(dc, id, __px(kOtherInset * s + x), top);
        } else if (c < texts_.size()) {
            // With x at 100, a width of 50 and scale 1, the text box runs from 106 to 148.
            RECT box{__px(x) + __px(kOtherInset * s), top, __px(wc * s + x) - __px(kFirstInset * s), bottom};
            DrawTextW(dc, texts_[c].c_str(), static_cast<int>(texts_[c].size()), &box, kCellTextFormat);
        }
        x += wc * s;
    }
}

} // namespace vkc::pui
