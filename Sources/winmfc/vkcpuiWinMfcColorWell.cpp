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
constexpr COLORREF kEnabledSlash = RGB(255, 0, 17);
constexpr COLORREF kDisabledSlash = RGB(255, 127, 142);
// A disabled swatch is its colour lightened by a quarter.
constexpr double kDisabledLighten = 0.25;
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

// The picker's release repaints the well itself; no routed message does.
WinMfcColorWell::WinMfcColorWell(ColorWell* owner)
    : __WinMfcRoutedControl<CButton>(owner, owner, 0), owner_(owner) {}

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
    __fillRect(dc, item->rcItem, enabled ? kEnabledBorder : kDisabledBorder);
    const RECT& whole = item->rcItem;
    const RECT inner{whole.left + 1, whole.top + 1, whole.right - 1, whole.bottom - 1};
    const aip::ArtColor colour = owner_->color();
    if (colour.hostColor().kind == kHostNoColor) {
        __fillRect(dc, inner, kNoneSwatch);
        drawSlash(dc, inner, enabled ? kEnabledSlash : kDisabledSlash);
        return;
    }
    aip::Color swatch(static_cast<aip::COLORREF>(colour.toColorRef()));
    if (!enabled)
        swatch.lighten(kDisabledLighten);
    __fillRect(dc, inner, swatch);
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
