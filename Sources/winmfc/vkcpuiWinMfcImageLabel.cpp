/*
 * Draws a label's picture on a themed background and starts a drag from a left press. Drawing goes
 * from the back forward: an optional hover border, the background, then the picture, faded if the
 * label is disabled. Theme, hover and enabled state are read anew on each draw, so a repaint is
 * enough to show a change in them.
 */
#include "vkcpuiWinMfcImageLabel.h"

#include "gdiplus.h"
#include "vkcaipIllustrator.h"
#include "vkcpuiLabel.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcFadedImage.h"
#include "vkcpui__WinMfcLabelImage.h"
#include "vkcpui__WinMfcPaint.h"

namespace vkc::pui {

namespace {

constexpr unsigned kRepaints = __WinMfcLabelControl::kMove | __WinMfcLabelControl::kLeave;

constexpr int32_t kBackgroundVariant = 10;
constexpr int32_t kHoverBorderVariant = 80;

// How far the background is lightened under the pointer; the dark theme gets the larger step.
constexpr double kDarkRolloverLightening = 0.3;
constexpr double kLightRolloverLightening = 0.2;

} // namespace

BEGIN_MESSAGE_MAP(WinMfcImageLabel, __WinMfcLabelControl)
END_MESSAGE_MAP()

WinMfcImageLabel::WinMfcImageLabel(Label* owner) : __WinMfcLabelControl(owner, kRepaints) {}

WinMfcImageLabel::~WinMfcImageLabel() = default;

// The drag starts only after the control has done its default handling of the press; other routed
// events do nothing here.
void WinMfcImageLabel::afterDefaultProcessing(Routed which) {
    if (which == kLeftPress)
        dragIfDraggable();
}

void WinMfcImageLabel::DrawItem(LPDRAWITEMSTRUCT item) {
    Label* label = owner();
    Window* window = label ? label->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!item || !window || !app)
        return;
    const HDC dc = item->hDC;
    const RECT rect = item->rcItem;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const bool dark = app->isDarkTheme();
    aip::Color background = app->themeColor(look.element, kBackgroundVariant);
    const bool hovering = label->isHovering();
    // Hovering alone may change the picture, but the background changes only if the PNG or the SVG
    // set has its rollover-background flag on.
    const bool rollover = hovering && (label->imageIDs().rolloverBackground || label->svgIDs().rolloverBackground);

    RECT r = rect;
    if (rollover) {
        // The border is what remains of a full fill: on an item of 100 by 40 the background then
        // covers the inner 98 by 38. The colour is lightened before the picture is placed, so the
        // picture is given the colour that really lies under it.
        __fillRect(dc, r, app->themeColor(look.element, kHoverBorderVariant));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        background.lighten(dark ? kDarkRolloverLightening : kLightRolloverLightening);
    }
    __fillRect(dc, r, background);

    Gdiplus::Graphics graphics(dc);
    // Placed in the full item rectangle, not the one shrunk by the border, so the border does not
    // shift the picture.
    const __WinMfcPlacedImage picture = __placeLabelImage(*label, dark, hovering, background, rect);
    if (!picture.bitmap)
        return;
    if (label->isEnabled()) {
        graphics.DrawImage(picture.bitmap, picture.x, picture.y, picture.width, picture.height);
        return;
    }
    // Disabled: the normal picture whatever the pointer does, an SVG one rendered on the colour the fading
    // turns into the background.
    Gdiplus::Bitmap* normal = __normalLabelImage(*label, dark, __fadedUnderColour(background, dark));
    __drawFadedImage(graphics, normal, picture.x, picture.y, picture.width, picture.height, background, dark);
}

} // namespace vkc::pui
