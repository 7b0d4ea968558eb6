/*
 * Paints tree rows as cells in columns under a header control, and turns selections, expansions
 * and releases into calls on the owning view. Creating the tree also creates the header, which
 * refuses divider changes while the widths are fixed and invalidates the tree when one of its
 * items changes. Painting and hit testing both ask the owner for the column widths anew, so
 * neither keeps a copy that could go stale. The selection handler writes straight into the owner's
 * stored path before it reports a change.
 */
#include "vkcpuiWinMfcHierColumnView.h"

#include "vkcaip__PluginAccess.h"
#include "vkcpuiHierColumnView.h"
#include "vkcpui__WinMfcColumnCells.h"
#include "vkcpui__WinMfcLifeToken.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRows.h"
#include "vkcpui__WinMfcTreeRows.h"

namespace vkc::pui {

namespace {

// WS_CHILD | WS_VISIBLE | HDS_FULLDRAG: the columns follow a divider while it is dragged.
constexpr DWORD kHeaderStyle = 0x50000080;
// Taken off the widget's width to get the right limit handed to the cells for the row's
// background.
constexpr double kFillEndInset = 8.0;
// Cells start this far into the first column and into every other one.
constexpr double kFirstInset = 2.0;
constexpr double kOtherInset = 6.0;

} // namespace

// A common control sends either the ANSI or the Unicode code, depending on the notify format its
// parent asks for, so both lead to the same handler.
BEGIN_MESSAGE_MAP(__WinMfcHCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKW, OnBeginTrack)
ON_NOTIFY_REFLECT(HDN_ITEMCHANGEDA, OnItemChanged)
ON_NOTIFY_REFLECT(HDN_ITEMCHANGEDW, OnItemChanged)
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

__WinMfcHCVHeader::__WinMfcHCVHeader(HierColumnView* owner) : owner_(owner) {}

__WinMfcHCVHeader::~__WinMfcHCVHeader() = default;

bool __WinMfcHCVHeader::fixed() const {
    return owner_ && owner_->fixedWidths();
}

// A nonzero result makes the header control refuse to start the drag; otherwise the result is left
// as it came.
void __WinMfcHCVHeader::OnBeginTrack(NMHDR*, LRESULT* result) {
    if (fixed())
        *result = 1;
}

// Rows are painted to the column widths, so a changed header item makes the whole tree stale. It
// is invalidated without erasing its background first.
void __WinMfcHCVHeader::OnItemChanged(NMHDR*, LRESULT* result) {
    if (owner_) {
        if (CWnd* tree = owner_->nativeControl(); tree && tree->GetSafeHwnd())
            tree->InvalidateRgn(nullptr, FALSE);
    }
    *result = 1;
}

// With fixed widths the double click never reaches the control's own processing, which would
// otherwise size the column.
void __WinMfcHCVHeader::OnLButtonDblClk(UINT, CPoint) {
    if (!fixed())
        Default();
}

// TRUE without calling Default ends the cursor handling, so the control gets no chance to set its
// sizing pointer.
BOOL __WinMfcHCVHeader::OnSetCursor(CWnd*, UINT, UINT) {
    if (fixed())
        return TRUE;
    return static_cast<BOOL>(Default());
}

BEGIN_MESSAGE_MAP(WinMfcHierColumnView, __WinMfcRoutedControl<CTreeCtrl>)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGINGA, OnSelChanging)
ON_NOTIFY_REFLECT(TVN_SELCHANGINGW, OnSelChanging)
ON_WM_KEYDOWN()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

WinMfcHierColumnView::WinMfcHierColumnView(HierColumnView* owner, int headerHeight)
    : __WinMfcRoutedControl<CTreeCtrl>(owner, owner, 0), owner_(owner), headerHeight_(headerHeight) {}

// The header's window is a sibling of the tree's, not its child, so destroying the tree would not
// take it along.
WinMfcHierColumnView::~WinMfcHierColumnView() {
    if (header_ && header_->GetSafeHwnd())
        header_->DestroyWindow();
    header_.reset();
}

BOOL WinMfcHierColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL created = CTreeCtrl::Create(style, rect, parent, id);
    makeHeader(rect, parent, id);
    return created;
}

BOOL WinMfcHierColumnView::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL created = CTreeCtrl::CreateEx(exStyle, style, rect, parent, id);
    makeHeader(rect, parent, id);
    return created;
}

// Replaces the header of an earlier creation, if there is one. With a height of 20, a tree at left
// 10, top 100, right 210 gets the strip 11, 79, 209, 99: 20 pixels high, ending one pixel above
// the tree.
void WinMfcHierColumnView::makeHeader(const RECT& rect, CWnd* parent, UINT id) {
    if (header_ && header_->GetSafeHwnd())
        header_->DestroyWindow();
    header_ = std::make_unique<__WinMfcHCVHeader>(owner_);
    const RECT strip{rect.left + 1, rect.top - headerHeight_ - 1, rect.right - 1, rect.top - 1};
    header_->CreateEx(0, kHeaderStyle, strip, parent, id + 1);
}

// Null until Create or CreateEx has run.
__WinMfcHCVHeader* WinMfcHierColumnView::header() const {
    return header_.get();
}

void WinMfcHierColumnView::OnCustomDraw(NMHDR* header, LRESULT* result) {
    __treeCustomDraw(header, result, [this](const NMTVCUSTOMDRAW& draw) { return paintRow(draw); });
}

bool WinMfcHierColumnView::paintRow(const NMTVCUSTOMDRAW& draw) {
    RECT r{};
    const auto* node = __treeRowToPaint<BaseTreeColumnEntryData>(owner_, *this, draw, r);
    // A missing node gives an empty list, so the one test below covers both a row that is not to
    // be painted and a view without columns.
    const std::vector<double> widths = node ? owner_->columnWidths() : std::vector<double>();
    if (widths.empty())
        return false;

    Window* window = owner_->window();
    const double s = owner_->scaleFactor(window);
    const __WinMfcColumnCells cells(node->columnTexts(), node->columnImageIDs(), widths, s);
    const RECT fill = cells.background(r, owner_->frameInWindow(window).size.width - kFillEndInset);

    const HDC dc = draw.nmcd.hdc;
    const __DcColours restore(dc);
    // The fill has to come before the cells, which are painted on top of it.
    __fillTreeRow(owner_, node, dc, fill, draw.clrText);
    // The further columns line up with the header, measured from the tree's edge whatever the row's depth.
    cells.paint(dc, r, 0);
    return true;
}

// The member pointer selects the field of the shared globals used for this kind of tree; the plain
// hierarchical view passes a different one.
void WinMfcHierColumnView::OnItemExpanded(NMHDR* header, LRESULT*) {
    __treeItemExpanded<BaseTreeColumnEntryData>(owner_, header, &__PluginGlobals::treeColumnExpanding);
}

void WinMfcHierColumnView::OnSelChanging(NMHDR* header, LRESULT* result) {
    __treeSelChanging<BaseTreeColumnEntryData>(header, result);
}

// A key the helper has dealt with must not go on to the base class, or the tree would process it a
// second time.
void WinMfcHierColumnView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!__treeKeyOverDisabled<BaseTreeColumnEntryData>(*this, key))
        __WinMfcRoutedControl<CTreeCtrl>::OnKeyDown(key, repeat, flags);
}

void WinMfcHierColumnView::OnSelChanged(NMHDR* header, LRESULT*) {
    __PluginGlobals* globals = __uiGlobals();
    // A selection the owner's code makes leaves the path as the owner set it.
    if (!aip::__PluginAccess::instance() || !globals || !owner_ || globals->selectingByProgram())
        return;
    // The ANSI and Unicode structures differ only in the type of their text pointers, so lParam is
    // read correctly for either code.
    const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
    const auto* node = reinterpret_cast<const BaseTreeColumnEntryData*>(info->itemNew.lParam);
    // This is a reference to the owner's own path, so the callback already sees the new selection.
    // When nothing is selected, or the node is not found among the entries, the path is left empty
    // and no callback runs.
    std::vector<int32_t>& path = owner_->storedPath();
    path.clear();
    if (!node)
        return;
    path = __indexPathOf(node, *owner_->entries());
    if (!path.empty())
        owner_->fireValueChanged();
}

void WinMfcHierColumnView::MeasureItem(LPMEASUREITEMSTRUCT item) {
    __measureRow(owner_, item);
}

// The hit flags are not examined, so a point beside the label still finds its row, which the
// further columns need. On false, `column` is untouched but `node` may already be set.
bool WinMfcHierColumnView::cellAt(CPoint point, void*& node, int32_t& column) const {
    Window* window = owner_ ? owner_->window() : nullptr;
    TVHITTESTINFO hit{};
    hit.pt = point;
    const HTREEITEM item = HitTest(&hit);
    node = item ? reinterpret_cast<void*>(__treeItemData(m_hWnd, item)) : nullptr;
    RECT r{};
    if (!node || !GetItemRect(item, &r, TRUE))
        return false;
    const double s = window ? owner_->scaleFactor(window) : 1.0;
    const std::vector<double> widths = owner_->columnWidths();
    double x = 0.0;
    // The first cell starts at the indented label, while its right edge and the other cells are
    // measured from the tree's edge. At scale 1 with widths 100 and 80 and a label at 40, the
    // cells span 42 to 98 and 106 to 180; a point at 100 is in neither. A label indented past the
    // first column leaves that cell empty, so it is never hit.
    for (size_t c = 0; c < widths.size(); ++c) {
        CRect cell(0, r.top + 1, 0, r.bottom);
        if (c == 0) {
            cell.left = __px(kFirstInset * s) + r.left;
            cell.right = __px((widths[0] - kFirstInset) * s);
        } else {
            cell.left = __px(kOtherInset * s + x);
            cell.right = cell.left + __px((widths[c] - kOtherInset) * s);
        }
        if (cell.PtInRect(point)) {
            column = static_cast<int32_t>(c);
            return true;
        }
        x += widths[c] * s;
    }
    return false;
}

void WinMfcHierColumnView::OnLButtonUp(UINT flags, CPoint point) {
    if (!aip::__PluginAccess::instance() || !__uiGlobals() || !owner_) {
        Default();
        return;
    }
    // The token is taken before the first callback, because afterwards the control may no longer
    // exist to give one.
    const auto token = GetLifeToken();
    owner_->mouseUp(modifierBits(flags));
    if (!__alive(token))
        return;
    void* node = nullptr;
    int32_t column = -1;
    // A false result from the cell click ends the handling without the control's own processing.
    // After a true one the token is checked again, since this callback too may have deleted the
    // control.
    if (cellAt(point, node, column) && !owner_->__fireCellClick(static_cast<BaseTreeColumnEntryData*>(node), column))
        return;
    if (!__alive(token))
        return;
    Default();
}

} // namespace vkc::pui
