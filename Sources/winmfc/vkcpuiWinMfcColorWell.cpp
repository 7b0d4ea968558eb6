#include "vkcpuiWinMfcColorWell.h"

#include "vkcaipArtColor.h"
#include "vkcaipColor.h"
#include "vkcaipIllustrator.h"
#include "vkcgeoAngle.h"
#include "vkcmath.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiColorWell.h"
#include "vkcpuiWinMfcDragDropTarget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "vkcpui__WinMfcDragText.h"
#include "vkcpui__WinMfcLifeToken.h"
#include "vkcpui__WinMfcPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vkc::pui {

namespace {

constexpr COLORREF kEnabledBorder = RGB(0, 0, 0);
constexpr COLORREF kDisabledBorder = RGB(128, 128, 128);
constexpr COLORREF kNoneSwatch = RGB(255, 255, 255);
constexpr COLORREF kSlash = RGB(255, 0, 17);
// A disabled swatch is mixed halfway toward the window's background: a saturated colour fades as much as any.
constexpr double kDisabledMix = 0.5;
// The panel's background variant.
constexpr int32_t kBackgroundVariant = 10;
// Under the pointer a ring of this many pixels runs inside the border, and twice as many while the button is held
// down on it; the ring is white on a dark swatch and black on a light one, so it shows on every colour.
constexpr LONG kHotRing = 1;
constexpr LONG kPressedRing = 2;
// A swatch darker than this (by its luma, 0 to 255) gets a white ring.
constexpr int kDarkSwatch = 128;

COLORREF mixed(COLORREF from, COLORREF toward, double amount) {
    const auto channel = [amount](int a, int b) { return static_cast<BYTE>(math::roundToInt(a + (b - a) * amount)); };
    return RGB(channel(GetRValue(from), GetRValue(toward)), channel(GetGValue(from), GetGValue(toward)),
               channel(GetBValue(from), GetBValue(toward)));
}

int luma(COLORREF colour) {
    return (GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114) / 1000;
}

RECT insetBy(const RECT& rect, LONG by) {
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}
// A drag starts once the pointer left the press by this much on both axes.
constexpr double kDragThreshold = 2.0;

// The drop reader takes unsigned digit runs only: a value below its form's range is written as the range's end.
std::string number(double value) {
    return std::to_string(std::max<int64_t>(0, math::roundToInt(value)));
}

// Lab's a and b run from -128 to 127; the text carries them offset into 0..255, as the drop reader expects.
constexpr double kLabAxisOffset = 128;

void drawSlash(HDC dc, const RECT& inner, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    if (!pen)
        return;
    HGDIOBJ previous = SelectObject(dc, pen);
    // Three parallel lines, top right to bottom left: the slash is three pixels thick.
    const POINT lines[3][2] = {
        {{inner.right - 1, inner.top}, {inner.left - 1, inner.bottom}},
        {{inner.right - 2, inner.top}, {inner.left - 1, inner.bottom - 1}},
        {{inner.right - 1, inner.top + 1}, {inner.left, inner.bottom}},
    };
    for (const auto& line : lines) {
        MoveToEx(dc, line[0].x, line[0].y, nullptr);
        LineTo(dc, line[1].x, line[1].y);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

} // namespace

std::optional<std::string> __colorDragText(const aip::ArtColor& color) {
    switch (color.colorType()) {
    case aip::ArtColor::TypeGray:
        return "Gray(" + number(color.grayValue() * 100) + "%)";
    case aip::ArtColor::TypeRGB:
    case aip::ArtColor::TypeSpotRGB: {
        const auto c = color.rgbValues();
        return "RGB(" + number(c[0] * 255) + "," + number(c[1] * 255) + "," + number(c[2] * 255) + ")";
    }
    case aip::ArtColor::TypeCMYK:
    case aip::ArtColor::TypeSpotCMYK: {
        const auto c = color.cmykValues();
        return "CMYK(" + number(c[0] * 100) + "%," + number(c[1] * 100) + "%," + number(c[2] * 100) + "%," +
               number(c[3] * 100) + "%)";
    }
    case aip::ArtColor::TypeLab:
    case aip::ArtColor::TypeSpotLab: {
        const auto c = color.labValues();
        return "Lab(" + number(c[0]) + "," + number(c[1] + kLabAxisOffset) + "," + number(c[2] + kLabAxisOffset) + ")";
    }
    case aip::ArtColor::TypeHSB: {
        const auto c = color.hsbValues();
        // The hue is held in radians and carried in whole degrees, 0 to 359.
        const int64_t degrees = math::roundToInt(geo::Angle(c[0], geo::Angle::Radians).normalized().degrees()) % 360;
        return "HSB(" + number(degrees) + "\u00B0," + number(c[1] * 100) + "%," + number(c[2] * 100) + "%)";
    }
    default:
        if (color.hostColor().kind == kHostNoColor)
            return std::string("None");
        return std::nullopt;
    }
}

BEGIN_MESSAGE_MAP(WinMfcColorWell, __WinMfcRoutedControl<CButton>)
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// Its ring follows the hover and press state: it repaints whenever that may have changed (the picker's release
// repaints it once more with the new colour).
WinMfcColorWell::WinMfcColorWell(ColorWell* owner)
    : __WinMfcRoutedControl<CButton>(owner, owner, kMove | kLeave | kLeftPress | kLeftRelease), owner_(owner) {}

WinMfcColorWell::~WinMfcColorWell() = default;

BOOL WinMfcColorWell::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const BOOL created = CButton::Create(caption, style, rect, parent, id);
    if (created) {
        target_ = std::make_unique<WinMfcDragDropTarget>();
        target_->attach(owner_, this);
    }
    return created;
}

void WinMfcColorWell::OnDestroy() {
    target_.reset();
    CButton::OnDestroy();
}

BOOL WinMfcColorWell::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void WinMfcColorWell::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !owner_ || !owner_->window())
        return;
    const HDC dc = item->hDC;
    const bool enabled = owner_->isEnabled();
    const bool pressed = enabled && ((item->itemState & ODS_SELECTED) != 0 || owner_->isTracking());
    const bool hot = enabled && owner_->isHovering();
    COLORREF background = RGB(255, 255, 255);
    if (const aip::Illustrator* app = aip::Illustrator::instance())
        background = app->themeColor(__WinMfcLook::of(*owner_->window()).element, kBackgroundVariant).toCOLORREF();
    const auto shown = [enabled, background](COLORREF colour) {
        return enabled ? colour : mixed(colour, background, kDisabledMix);
    };

    __fillRect(dc, item->rcItem, enabled ? kEnabledBorder : kDisabledBorder);
    const RECT inner = insetBy(item->rcItem, 1);
    const aip::ArtColor colour = owner_->color();
    const bool none = colour.hostColor().kind == kHostNoColor;
    const COLORREF swatch = shown(none ? kNoneSwatch : static_cast<COLORREF>(colour.toColorRef()));
    __fillRect(dc, inner, swatch);
    if (none)
        drawSlash(dc, inner, shown(kSlash));
    if (!hot && !pressed)
        return;
    const LONG ring = pressed ? kPressedRing : kHotRing;
    const COLORREF ringColour = luma(swatch) < kDarkSwatch ? RGB(255, 255, 255) : RGB(0, 0, 0);
    for (LONG i = 0; i < ring; ++i)
        __frameRect(dc, insetBy(inner, i), ringColour);
}

void WinMfcColorWell::afterDefaultProcessing(Routed which) {
    if (!owner_)
        return;
    switch (which) {
    case kLeftPress:
        keepBorderlessPanelsOpen();
        break;
    case kLeftRelease:
        pick();
        break;
    case kMove:
        dragIfMovedFarEnough();
        break;
    default:
        break;
    }
}

void WinMfcColorWell::keepBorderlessPanelsOpen() {
    __PluginGlobals* globals = __uiGlobals();
    Window* window = owner_->window();
    if (!globals || !window || window->type() != kBorderlessPanelWindow)
        return;
    // The picker opens on the release and takes the activation: the panels must not close over it.
    for (BorderlessPanel* panel : globals->borderlessPanels)
        if (panel && panel->isVisible())
            panel->keepOpenOnce = true;
}

void WinMfcColorWell::pick() {
    const auto token = GetLifeToken();
    {
        const aip::AppContextBracket context;
        owner_->pickColor();
    }
    if (!__alive(token))
        return;
    InvalidateRgn(nullptr, FALSE);
}

void WinMfcColorWell::dragIfMovedFarEnough() {
    Window* window = owner_->window();
    if (!window || !owner_->isTracking() || !owner_->isDraggable())
        return;
    const double threshold = kDragThreshold * owner_->scaleFactor(window);
    const aip::Point& down = owner_->downPoint();
    const aip::Point& now = owner_->currentPoint();
    // Both axes must pass: a purely horizontal or vertical movement never drags.
    if (std::fabs(now.x - down.x) < threshold || std::fabs(now.y - down.y) < threshold)
        return;
    const std::optional<std::string> text = __colorDragText(owner_->color());
    if (!text)
        return;
    const auto token = GetLifeToken();
    __dragText(*text);
    if (!__alive(token))
        return;
    // The drag loop took the button's release: the owner gets it here instead.
    owner_->mouseUp(currentModifierBits());
}

} // namespace vkc::pui
