#include "vkcpuiWinMfcSlider.h"

#include "vkcaipIllustrator.h"
#include "vkcpuiSlider.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcPaint.h"
#include "vkcpui__WinMfcRoutedControl.h"

namespace vkc::pui {

namespace {

// The panel's background variant.
constexpr int32_t kBackgroundVariant = 10;
// The theme kinds a slider paints in.
constexpr int32_t kEnabledKind = 0;
constexpr int32_t kDisabledKind = 1;
constexpr int32_t kFocusedKind = 3;
void line(HDC dc, const aip::Color& colour, std::initializer_list<POINT> points) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour.toCOLORREF());
    if (!pen)
        return;
    HGDIOBJ previous = SelectObject(dc, pen);
    auto it = points.begin();
    MoveToEx(dc, it->x, it->y, nullptr);
    for (++it; it != points.end(); ++it)
        LineTo(dc, it->x, it->y);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// The answer to each custom-draw stage but the last, which paints.
LRESULT stageAnswer(DWORD stage, DWORD_PTR item, LRESULT current) {
    switch (stage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPOSTPAINT:
        return item == TBCD_TICS || item == TBCD_THUMB || item == TBCD_CHANNEL ? CDRF_SKIPDEFAULT : current;
    case CDDS_PREERASE:
    case CDDS_POSTERASE:
    case CDDS_ITEMPREERASE:
    case CDDS_ITEMPOSTERASE:
        return CDRF_DODEFAULT;
    default:
        return current;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcSlider, __WinMfcRoutedControl<CSliderCtrl>)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_WM_HSCROLL_REFLECT()
ON_WM_VSCROLL_REFLECT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The trackbar takes a left press, its release and a move first: it starts or ends its drag and moves the thumb,
// and the owner hears of them after, the Alt state read once the trackbar is done.
WinMfcSlider::WinMfcSlider(Slider* owner)
    : __WinMfcRoutedControl<CSliderCtrl>(owner, 0, kLeftPress | kLeftRelease | kMove), owner_(owner) {}

WinMfcSlider::~WinMfcSlider() = default;

void WinMfcSlider::OnCustomDraw(NMHDR* header, LRESULT* result) {
    if (!owner_ || !owner_->window() || !header || !result)
        return;
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    if (draw->dwDrawStage != CDDS_POSTPAINT) {
        *result = stageAnswer(draw->dwDrawStage, draw->dwItemSpec, *result);
        return;
    }
    paint(draw->hdc);
    *result = CDRF_SKIPDEFAULT;
}

void WinMfcSlider::paint(HDC dc) {
    Window* window = owner_->window();
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!app)
        return;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const double s = owner_->scaleFactor(window);
    const int32_t kind = owner_->hasFocus() ? kFocusedKind : !__enabledItself(m_hWnd) ? kDisabledKind : kEnabledKind;
    SliderColorSet c;
    sliderThemeColors(look.panelFlag, kind, c);

    // Laid out on the whole client area; a partial repaint is only clipped to what it repaints.
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    __fillRect(dc, area, app->themeColor(look.element, kBackgroundVariant));

    // The channel spans the thumb's travel as the trackbar lays it out, so the thumb's tip reaches its first pixel
    // at 0 and its last at 1; rows 7 to 10 hold it.
    RECT travel{};
    GetChannelRect(&travel);
    RECT channel{travel.left, area.top + __px(7 * s), travel.right, area.top + __px(11 * s)};
    __frameRect(dc, channel, c.first);
    __fillRect(dc, RECT{channel.left + 1, channel.top + 1, channel.right - 1, channel.bottom - 1}, c.second);

    RECT thumb{};
    GetThumbRect(&thumb);
    const LONG cx = thumb.left + (thumb.right - thumb.left) / 2;
    const LONG cy = thumb.top + (thumb.bottom - thumb.top) / 2;
    // A pointer with its tip upwards.
    line(dc, c.third,
         {POINT{cx, cy - __px(8 * s)}, POINT{cx + __px(4 * s), cy - __px(4 * s)},
          POINT{cx + __px(4 * s), cy + __px(2 * s)}, POINT{cx - __px(4 * s), cy + __px(2 * s)},
          POINT{cx - __px(4 * s), cy - __px(4 * s)}, POINT{cx, cy - __px(8 * s)}});
    __fillRect(dc, RECT{cx - __px(3 * s), cy - __px(4 * s), cx + __px(4 * s), cy + __px(2 * s)}, c.fourth);
    const COLORREF tip = c.fourth.toCOLORREF();
    for (int i = -2; i <= 2; ++i)
        SetPixel(dc, cx + i * __px(s), cy - __px(5 * s), tip);
    for (int i = -1; i <= 1; ++i)
        SetPixel(dc, cx + i * __px(s), cy - __px(6 * s), tip);
    SetPixel(dc, cx, cy - __px(7 * s), tip);
    line(dc, c.fifth, {POINT{cx - __px(4 * s), cy + __px(3 * s)}, POINT{cx + __px(5 * s), cy + __px(3 * s)}});
    // The focused kind's lighter thumb is hard to tell in either theme: the keyboard's place is framed as a
    // stepper's and a button's are.
    if (kind == kFocusedKind)
        DrawFocusRect(dc, &area);
}

void WinMfcSlider::HScroll(UINT, UINT) {
    if (owner_)
        owner_->fireValueChanging();
}

void WinMfcSlider::VScroll(UINT, UINT) {
    if (owner_)
        owner_->fireValueChanging();
}

BOOL WinMfcSlider::OnEraseBkgnd(CDC*) {
    return TRUE;
}

} // namespace vkc::pui
