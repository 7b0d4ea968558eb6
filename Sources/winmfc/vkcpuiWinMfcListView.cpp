/*
 * Answers a list control's reflected custom-draw notifications and keeps mouse presses away from
 * rows whose entry is disabled. Each notification takes its reply from a stage table; a cell's
 * pre-paint then also sets colours, and a row's post-paint draws the entry's picture over what the
 * list has painted. Painting and mouse handling both ask isEntryEnabled with the row index, so the
 * rows drawn in the disabled colour are the ones that ignore presses. Row indices serve directly
 * as positions in the owner's entries, so the two must stay in step.
 */
#include "vkcpuiWinMfcListView.h"

#include "vkcaip__PluginAccess.h"
#include "vkcpuiListView.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcEntryRows.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRows.h"

#include <array>

namespace vkc::pui {

namespace {

// dwDrawStage carries the sub-item bit together with the item stage, here 0x20000 | 0x10001 =
// 0x30001, so a cell's pre-paint equals neither constant alone.
constexpr DWORD kSubItemPrePaint = CDDS_SUBITEM | CDDS_ITEMPREPAINT;
constexpr DWORD kSubItemPostPaint = CDDS_SUBITEM | CDDS_ITEMPOSTPAINT;

// The list draws its rows; every cell's pre-paint gets the plain-row background and every row's post-paint its
// picture.
constexpr std::array<__DrawStageAnswer, 11> kStages{{
    {CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW},
    {CDDS_POSTPAINT, CDRF_DODEFAULT},
    {CDDS_PREERASE, CDRF_DODEFAULT},
    {CDDS_POSTERASE, CDRF_DODEFAULT},
    {CDDS_ITEMPREPAINT, CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYSUBITEMDRAW},
    {kSubItemPrePaint, CDRF_NOTIFYPOSTPAINT},
    {kSubItemPostPaint, CDRF_DODEFAULT},
    {CDDS_ITEMPOSTPAINT, CDRF_DODEFAULT},
    {CDDS_ITEMPREERASE, CDRF_DODEFAULT},
    {CDDS_ITEMPOSTERASE, CDRF_DODEFAULT},
    {CDDS_SUBITEM, CDRF_DODEFAULT},
}};

} // namespace

BEGIN_MESSAGE_MAP(WinMfcListView, __WinMfcRoutedControl<CListCtrl>)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

WinMfcListView::WinMfcListView(ListView* owner) : __WinMfcRoutedControl<CListCtrl>(owner, owner, 0), owner_(owner) {}

WinMfcListView::~WinMfcListView() = default;

BOOL WinMfcListView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return __WinMfcRoutedControl<CListCtrl>::Create(style, rect, parent, id);
}

BOOL WinMfcListView::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return __WinMfcRoutedControl<CListCtrl>::CreateEx(exStyle, style, rect, parent, id);
}

void WinMfcListView::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (!draw || !result)
        return;
    const DWORD stage = draw->nmcd.dwDrawStage;
    // The table's answer goes in first, because the post-paint branch below replaces it once a
    // picture has been drawn.
    __drawStageAnswer(kStages, stage, *result);
    if (stage == kSubItemPrePaint && owner_ && owner_->window()) {
        draw->clrTextBk = __plainRowColor(owner_).toCOLORREF();
        if (!isEntryEnabled(owner_, static_cast<int32_t>(draw->nmcd.dwItemSpec)))
            draw->clrText = kDisabledRowText;
    } else if (stage == CDDS_ITEMPOSTPAINT && drawRowImage(*draw))
        *result = CDRF_SKIPDEFAULT;
}

bool WinMfcListView::drawRowImage(const NMLVCUSTOMDRAW& draw) {
    if (!owner_ || __pluginShuttingDown())
        return false;
    EntryVector* entries = owner_->entries();
    const DWORD_PTR row = draw.nmcd.dwItemSpec;
    // The index is unsigned and checked against the current size: with three entries, row 3 draws
    // nothing. A null entry is passed over too.
    if (!entries || row >= entries->size() || !entries->at(row))
        return false;
    POINT position{};
    if (!GetItemPosition(static_cast<int>(row), &position))
        return false;
    const double s = owner_->scaleFactor(owner_->window());
    const uint16_t id = __entryImageID(entries->at(row)->imageIDs(), s);
    // The picture sits at the control's left edge whatever the row's own x.
    return __drawEntryImage(draw.nmcd.hdc, id, __px(2 * s), position.y + __px(s));
}

void WinMfcListView::OnItemChanged(NMHDR* header, LRESULT*) {
    __listItemChanged(header, owner_);
}

bool WinMfcListView::onDisabledRow(CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    // HitTest gives -1 off the rows, so a press on empty space is not held back.
    const int row = HitTest(&hit);
    return row >= 0 && !isEntryEnabled(owner_, row);
}

void WinMfcListView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (!onDisabledRow(point))
        __WinMfcRoutedControl<CListCtrl>::OnLButtonDblClk(flags, point);
}

void WinMfcListView::OnLButtonDown(UINT flags, CPoint point) {
    if (onDisabledRow(point))
        return;
    // Without an owner window the press skips the routing and goes straight to the control's own
    // window procedure.
    if (owner_ && owner_->window()) {
        __WinMfcRoutedControl<CListCtrl>::OnLButtonDown(flags, point);
        return;
    }
    Default();
}

} // namespace vkc::pui
