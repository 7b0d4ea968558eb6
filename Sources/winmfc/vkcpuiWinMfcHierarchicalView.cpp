/*
 * Paints tree rows as a picture or a line of text over a row fill, and reports selections and
 * expansions to the owning view. Painting takes its right limits from the owner's width and scale,
 * and its left and top from the row's rectangle. A selection change rewrites the owner's stored
 * path first and then runs the callback, which is held back while the program itself is selecting.
 */
#include "vkcpuiWinMfcHierarchicalView.h"

#include "vkcaip__PluginAccess.h"
#include "vkcplatStringUtils.h"
#include "vkcpuiHierarchicalView.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRows.h"
#include "vkcpui__WinMfcTreeRows.h"

namespace vkc::pui {

namespace {

// The fill stops this far, and the text this far, before the widget's right edge.
constexpr double kFillEndInset = 8.0;
// Two more than the fill's inset, so the text ends inside the fill.
constexpr double kTextEndInset = 10.0;
// An ampersand in a node's text is drawn as it stands, and text too long for the box ends in an
// ellipsis.
constexpr UINT kTextFormat = DT_NOPREFIX | DT_END_ELLIPSIS;

} // namespace

BEGIN_MESSAGE_MAP(WinMfcHierarchicalView, __WinMfcRoutedControl<CTreeCtrl>)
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

WinMfcHierarchicalView::WinMfcHierarchicalView(HierarchicalView* owner)
    : __WinMfcRoutedControl<CTreeCtrl>(owner, owner, 0), owner_(owner) {}

WinMfcHierarchicalView::~WinMfcHierarchicalView() = default;

void WinMfcHierarchicalView::OnCustomDraw(NMHDR* header, LRESULT* result) {
    __treeCustomDraw(header, result, [this](const NMTVCUSTOMDRAW& draw) { return paintRow(draw); });
}

bool WinMfcHierarchicalView::paintRow(const NMTVCUSTOMDRAW& draw) {
    RECT r{};
    const auto* node = __treeRowToPaint<BaseTreeEntryData>(owner_, *this, draw, r);
    if (!node)
        return false;
    Window* window = owner_->window();
    const double s = owner_->scaleFactor(window);
    const double width = owner_->frameInWindow(window).size.width;
    RECT fill = r;
    fill.right = static_cast<int>(__px(width - kFillEndInset) * s);

    const HDC dc = draw.nmcd.hdc;
    __DcColours restore(dc);
    __fillTreeRow(owner_, node, dc, fill, draw.clrText);

    // A nonzero picture identifier replaces the text altogether; the text is drawn only for a node
    // without one.
    if (const uint16_t picture = __entryImageID(node->imageIDs(), s)) {
        __drawEntryImage(dc, picture, r.left + __px(2 * s), r.top + __px(s));
        return true;
    }
    const std::wstring text = plat::utf8ToWString(node->text());
    // The right edge comes from the widget's width, not from the row's rectangle. At scale 2 a
    // widget 200 wide ends its text at 380 and its fill at 384, and the text starts 4 pixels into
    // the row.
    RECT box{r.left + __px(2 * s), r.top + __px(s), __px((width - kTextEndInset) * s), r.bottom - __px(s)};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, kTextFormat);
    return true;
}

// The member pointer selects the field of the shared globals used for this kind of tree, which is
// not the one the column view passes.
void WinMfcHierarchicalView::OnItemExpanded(NMHDR* header, LRESULT*) {
    __treeItemExpanded<BaseTreeEntryData>(owner_, header, &__PluginGlobals::expanding);
}

void WinMfcHierarchicalView::OnSelChanging(NMHDR* header, LRESULT* result) {
    __treeSelChanging<BaseTreeEntryData>(header, result);
}

// The base class sees the key only if the helper did not deal with it, so one key press never
// moves the selection twice.
void WinMfcHierarchicalView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!__treeKeyOverDisabled<BaseTreeEntryData>(*this, key))
        __WinMfcRoutedControl<CTreeCtrl>::OnKeyDown(key, repeat, flags);
}

void WinMfcHierarchicalView::OnSelChanged(NMHDR* header, LRESULT*) {
    __PluginGlobals* globals = __uiGlobals();
    if (!aip::__PluginAccess::instance() || !globals || !owner_)
        return;
    const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
    const auto* node = reinterpret_cast<const BaseTreeEntryData*>(info->itemNew.lParam);
    // A reference into the owner: it is emptied and refilled even for a selection made by the
    // program, where only the callback is left out. The column view differs, leaving its path
    // alone in that case.
    std::vector<int32_t>& path = owner_->storedPath();
    path.clear();
    // During a refill, or with no node selected, the path stays empty but the callback below may
    // still run, so the owner can learn that the selection is gone.
    if (!owner_->isRefilling() && node) {
        path = __indexPathOf(node, *owner_->entries());
        // A node its lists do not hold selects nothing the owner could name.
        if (path.empty())
            return;
    }
    if (!globals->selectingByProgram())
        owner_->fireValueChanged();
}

void WinMfcHierarchicalView::MeasureItem(LPMEASUREITEMSTRUCT item) {
    __measureRow(owner_, item);
}

void WinMfcHierarchicalView::OnLButtonUp(UINT flags, CPoint point) {
    if (owner_ && owner_->window()) {
        __WinMfcRoutedControl<CTreeCtrl>::OnLButtonUp(flags, point);
        return;
    }
    // Goes directly to the control's own processing, past the routing in the base class.
    Default();
}

} // namespace vkc::pui
