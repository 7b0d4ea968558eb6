/*
 * Paints the rows of a report list from its owner's entries and passes presses on them to the
 * owner. The custom-draw answers ask for a notification after each row, and the row is painted
 * there. A press is first checked against disabled rows, then goes to the owner, then to the cell
 * under it, and last to the list itself. Owner callbacks may destroy the control, so a life token
 * is taken before each and tested before any member is used again.
 */
#include "vkcpuiWinMfcColumnView.h"

#include "vkcaipRect.h"
#include "vkcaip__PluginAccess.h"
#include "vkcpuiColumnView.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcCVHeader.h"
#include "vkcpui__WinMfcColumnCells.h"
#include "vkcpui__WinMfcEntryRows.h"
#include "vkcpui__WinMfcLifeToken.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRows.h"

#include <array>
#include <string>
#include <vector>

namespace vkc::pui {

namespace {

// The list's own drawing of a row is nothing (owner-drawn, and the base DrawItem draws nothing): the row is
// painted at its post-paint.
constexpr std::array<__DrawStageAnswer, 9> kStages{{
    {CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW},
    {CDDS_POSTPAINT, CDRF_DODEFAULT},
    {CDDS_PREERASE, CDRF_DODEFAULT},
    {CDDS_POSTERASE, CDRF_DODEFAULT},
    {CDDS_ITEMPREPAINT, CDRF_NOTIFYPOSTPAINT},
    {CDDS_ITEMPOSTPAINT, CDRF_DODEFAULT},
    {CDDS_ITEMPREERASE, CDRF_DODEFAULT},
    {CDDS_ITEMPOSTERASE, CDRF_DODEFAULT},
    {CDDS_SUBITEM, CDRF_DODEFAULT},
}};

// The index is unsigned, so the one comparison with the size also turns away a negative number
// cast to it. The pointer belongs to the owner's entries.
BaseColumnEntryData* rowAt(ColumnView* owner, DWORD_PTR index) {
    ColumnEntryVector* rows = owner ? owner->entries() : nullptr;
    if (!rows || index >= rows->size())
        return nullptr;
    return rows->at(index);
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcColumnView, __WinMfcRoutedControl<CListCtrl>)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

WinMfcColumnView::WinMfcColumnView(ColumnView* owner)
    : __WinMfcRoutedControl<CListCtrl>(owner, owner, 0), owner_(owner) {}

WinMfcColumnView::~WinMfcColumnView() {
    // When the list's window has already gone, its child header went with it and the wrapper's
    // handle is null, so nothing is destroyed twice.
    if (header_ && header_->GetSafeHwnd())
        header_->DestroyWindow();
    header_.reset();
}

BOOL WinMfcColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL made = __WinMfcRoutedControl<CListCtrl>::Create(style, rect, parent, id);
    if (made)
        adoptHeader();
    return made;
}

BOOL WinMfcColumnView::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL made = __WinMfcRoutedControl<CListCtrl>::CreateEx(exStyle, style, rect, parent, id);
    if (made)
        adoptHeader();
    return made;
}

void WinMfcColumnView::adoptHeader() {
    const auto window = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!window)
        return;
    // The wrapper stays local until it has taken over the window. If subclassing fails it is
    // dropped, and `header()` falls back to the list's own header.
    auto made = std::make_unique<__WinMfcCVHeader>(owner_);
    if (made->SubclassWindow(window))
        header_ = std::move(made);
}

CHeaderCtrl* WinMfcColumnView::header() const {
    if (header_)
        return header_.get();
    return GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
}

void WinMfcColumnView::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (!draw || !result)
        return;
    const DWORD stage = draw->nmcd.dwDrawStage;
    // The table's answer must come first: a painted row then replaces it, while an unpainted one
    // keeps it.
    __drawStageAnswer(kStages, stage, *result);
    if (stage == CDDS_ITEMPOSTPAINT && paintRow(*draw))
        *result = CDRF_SKIPDEFAULT;
}

bool WinMfcColumnView::paintRow(const NMLVCUSTOMDRAW& draw) {
    Window* window = owner_ ? owner_->window() : nullptr;
    if (!window || __pluginShuttingDown())
        return false;
    const RECT& item = draw.nmcd.rc;
    const aip::Rect itemRect(item.left, item.top, item.right - item.left, item.bottom - item.top);
    // A row without area, such as 200 by 0, is left unpainted.
    if (itemRect.size.width * itemRect.size.height < 1.0)
        return false;
    const std::vector<double> widths = owner_->columnWidths();
    const BaseColumnEntryData* row = rowAt(owner_, draw.nmcd.dwItemSpec);
    if (widths.empty() || !row)
        return false;
    const int index = static_cast<int>(draw.nmcd.dwItemSpec);
    const HDC dc = draw.nmcd.hdc;
    const __WinMfcColumnCells cells(row->columnTexts(), row->columnImageIDs(), widths, owner_->scaleFactor(window));
    RECT r{};
    GetItemRect(index, &r, LVIR_ICON);
    const RECT fill = cells.background(r, owner_->frameInWindow(window).size.width - 1);

    // Selection and focus are read from the owner, not from the item state in the notification.
    const bool selected = owner_->selectedIndex() == index;
    const COLORREF colour = __rowColor(owner_, __rowState(selected, owner_->hasFocus()));
    const __DcColours restore(dc);
    ::SetBkColor(dc, colour);
    ::SetTextColor(dc, row->isEnabled() ? draw.clrText : kDisabledRowText);
    ::SetBkMode(dc, OPAQUE);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &fill, brush);
    // The brush was never selected into the device context, so it can be deleted right after the
    // fill.
    DeleteObject(brush);
    // The further columns are laid out from the row's own left edge.
    cells.paint(dc, r, r.left);
    return true;
}

void WinMfcColumnView::OnItemChanged(NMHDR* header, LRESULT*) {
    __listItemChanged(header, owner_);
}

void WinMfcColumnView::MeasureItem(LPMEASUREITEMSTRUCT item) {
    __measureRow(owner_, item);
}

bool WinMfcColumnView::onDisabledRow(CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    // A point on no row gives -1 and counts as not disabled, so presses on empty space still reach
    // the list.
    const int index = HitTest(&hit);
    const BaseColumnEntryData* row = index >= 0 ? rowAt(owner_, static_cast<DWORD_PTR>(index)) : nullptr;
    return row && !row->isEnabled();
}

// The second press of a double click arrives as this message instead of a button-down, so disabled
// rows need the same guard here.
void WinMfcColumnView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (!onDisabledRow(point))
        __WinMfcRoutedControl<CListCtrl>::OnLButtonDblClk(flags, point);
}

void WinMfcColumnView::OnLButtonDown(UINT flags, CPoint point) {
    if (onDisabledRow(point))
        return;
    const auto token = GetLifeToken();
    if (aip::__PluginAccess::instance() && __uiGlobals() && owner_ && owner_->window()) {
        owner_->mouseDown(aip::Point(point.x, point.y), modifierBits(flags));
        if (!__alive(token))
            return;
        if (!clickCell(point))
            return;
    }
    // Passes the original message on to the list's own handling, last, because that runs only if
    // the control outlived both callbacks.
    Default();
}

bool WinMfcColumnView::clickCell(CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int index = HitTest(&hit);
    // The row is looked up afresh, as the owner's `mouseDown` has run since the disabled check.
    BaseColumnEntryData* row = index >= 0 ? rowAt(owner_, static_cast<DWORD_PTR>(index)) : nullptr;
    if (!row)
        return true;
    RECT bounds{};
    if (!GetItemRect(index, &bounds, LVIR_BOUNDS))
        return true;
    const double s = owner_->scaleFactor(owner_->window());
    double x = 0.0;
    int32_t column = 0;
    // With widths 100 and 50 at scale 2, the cells start 4 and 204 pixels from the row's left and
    // are 196 and 96 wide. The 4 pixels before each belong to no cell, and a press there clicks
    // nothing.
    for (const double wc : owner_->columnWidths()) {
        CRect cell;
        cell.left = __px(2 * s + x) + bounds.left;
        cell.top = __px(s) + bounds.top;
        cell.right = cell.left + __px((wc - 2) * s);
        cell.bottom = cell.top + (bounds.bottom - bounds.top) - 1;
        if (cell.PtInRect(point)) {
            const auto token = GetLifeToken();
            // The callback may delete or rebuild the view, and with it this control.
            return owner_->fireCellClick(row, column) && __alive(token);
        }
        // The sum is kept unrounded, so rounding errors do not add up across columns.
        x += wc * s;
        ++column;
    }
    return true;
}

} // namespace vkc::pui
