#include "vkcpuiWinMfcSlider.h"

#include "vkcaipIllustrator.h"
#include "vkcmath.h"
#include "vkcpuiSlider.h"
#include "vkcpuiTheme.h"
#include "vkcpuiTooltips.h"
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
// A move closer than this to the last point, with the same keys, is the pointer resting.
constexpr double kSamePointTolerance = 0.01;

int r(double value) {
    return static_cast<int>(math::roundToInt(value));
}

bool alive(const std::shared_ptr<const bool>& token) {
    return token && *token;
}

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

BEGIN_MESSAGE_MAP(WinMfcSlider, CSliderCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_HSCROLL_REFLECT()
    ON_WM_VSCROLL_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

WinMfcSlider::WinMfcSlider(Slider* owner) : owner_(owner) {}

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
    const int32_t kind = owner_->hasFocus() ? kFocusedKind : !IsWindowEnabled() ? kDisabledKind : kEnabledKind;
    SliderColorSet c;
    sliderThemeColors(look.panelFlag, kind, c);

    // Laid out on the whole client area; a partial repaint is only clipped to what it repaints.
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    __fillRect(dc, area, app->themeColor(look.element, kBackgroundVariant));

    RECT channel{area.left + r(7 * s), area.top + r(7 * s), area.right - r(7 * s), area.top + r(11 * s)};
    __frameRect(dc, channel, c.first);
    __fillRect(dc, RECT{channel.left + 1, channel.top + 1, channel.right - 1, channel.bottom - 1}, c.second);

    RECT thumb{};
    GetThumbRect(&thumb);
    const LONG cx = thumb.left + (thumb.right - thumb.left) / 2;
    const LONG cy = thumb.top + (thumb.bottom - thumb.top) / 2;
    // A pointer with its tip upwards.
    line(dc, c.third,
         {POINT{cx, cy - r(8 * s)}, POINT{cx + r(4 * s), cy - r(4 * s)}, POINT{cx + r(4 * s), cy + r(2 * s)},
          POINT{cx - r(4 * s), cy + r(2 * s)}, POINT{cx - r(4 * s), cy - r(4 * s)}, POINT{cx, cy - r(8 * s)}});
    __fillRect(dc, RECT{cx - r(3 * s), cy - r(4 * s), cx + r(4 * s), cy + r(2 * s)}, c.fourth);
    const COLORREF tip = c.fourth.toCOLORREF();
    for (int i = -2; i <= 2; ++i)
        SetPixel(dc, cx + i * r(s), cy - r(5 * s), tip);
    for (int i = -1; i <= 1; ++i)
        SetPixel(dc, cx + i * r(s), cy - r(6 * s), tip);
    SetPixel(dc, cx, cy - r(7 * s), tip);
    line(dc, c.fifth, {POINT{cx - r(4 * s), cy + r(3 * s)}, POINT{cx + r(5 * s), cy + r(3 * s)}});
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

void WinMfcSlider::OnLButtonDblClk(UINT, CPoint) {
    if (owner_) {
        const auto token = GetLifeToken();
        owner_->fireDoubleClick();
        if (!alive(token))
            return;
    }
    Default();
}

bool WinMfcSlider::press(UINT flags, CPoint point) {
    const auto token = GetLifeToken();
    owner_->mouseDown(aip::Point(point.x, point.y), __WinMfcRouting::modifierBits(flags));
    return alive(token);
}

bool WinMfcSlider::release(UINT flags) {
    const auto token = GetLifeToken();
    owner_->mouseUp(__WinMfcRouting::modifierBits(flags));
    return alive(token);
}

void WinMfcSlider::OnLButtonDown(UINT flags, CPoint point) {
    // The trackbar starts its drag first; the Alt state is read after it.
    const auto token = GetLifeToken();
    Default();
    if (alive(token) && owner_)
        press(flags, point);
}

void WinMfcSlider::OnLButtonUp(UINT flags, CPoint) {
    // The trackbar's last notifications come first, then the release and the click.
    const auto token = GetLifeToken();
    Default();
    if (!alive(token) || !owner_ || !release(flags))
        return;
    owner_->fireClick();
}

void WinMfcSlider::OnRButtonDown(UINT flags, CPoint point) {
    if (owner_ && !press(flags, point))
        return;
    Default();
}

void WinMfcSlider::OnRButtonUp(UINT flags, CPoint) {
    if (owner_ && !release(flags))
        return;
    Default();
}

void WinMfcSlider::OnMouseMove(UINT flags, CPoint point) {
    Window* window = owner_ ? owner_->window() : nullptr;
    const auto token = GetLifeToken();
    Default();
    if (!window || !alive(token))
        return;
    const double scale = owner_->scaleFactor(window);
    const int32_t bits = __WinMfcRouting::modifierBits(flags);
    const aip::Point scaled(point.x / scale, point.y / scale);
    const aip::Point& current = owner_->currentPoint();
    if (math::approxEqual(scaled.x, current.x, kSamePointTolerance) &&
        math::approxEqual(scaled.y, current.y, kSamePointTolerance) && bits == owner_->modifiers())
        return;
    tooltipOnMouseMove(owner_);
    if (!alive(token))
        return;
    if (owner_->isHovering()) {
        owner_->mouseMove(aip::Point(point.x, point.y), bits);
        if (!alive(token))
            return;
    } else {
        // The pointer has just come in: remember where, and ask for the one leave notice that ends the hover.
        owner_->setCurrentPoint(scaled);
        owner_->setModifiers(bits);
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(TRACKMOUSEEVENT);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&track);
    }
    owner_->setHovering(true);
}

void WinMfcSlider::OnMouseLeave() {
    if (owner_) {
        owner_->setHovering(false);
        const auto token = GetLifeToken();
        tooltipOnMouseLeave(owner_);
        if (!alive(token))
            return;
    }
    Default();
}

} // namespace vkc::pui
