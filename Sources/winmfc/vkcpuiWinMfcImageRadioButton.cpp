#include "vkcpuiWinMfcImageRadioButton.h"

#include "vkcaipIllustrator.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiTheme.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcFadedImage.h"
#include "vkcpui__WinMfcLabelImage.h"
#include "vkcpui__WinMfcPaint.h"

namespace vkc::pui {

namespace {

constexpr unsigned kRepaints =
    __WinMfcRoutedButton::kLeftRelease | __WinMfcRoutedButton::kMove | __WinMfcRoutedButton::kLeave;

constexpr int32_t kBackgroundVariant = 10;
// The thin border around a disabled picture.
constexpr int32_t kDisabledBorderVariant = 80;

// Colour-set kinds.
constexpr int32_t kDisabledKind = 1;
constexpr int32_t kNormalKind = 2;
constexpr int32_t kHoverKind = 3;
constexpr int32_t kSelectedKind = 4;

// The face inside the three rings.
constexpr int kFaceInset = 3;

RECT shrunk(const RECT& rect, int by) {
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcImageRadioButton, __WinMfcRadioControl)
END_MESSAGE_MAP()

WinMfcImageRadioButton::WinMfcImageRadioButton(RadioButton* owner) : __WinMfcRadioControl(owner, kRepaints) {}

WinMfcImageRadioButton::~WinMfcImageRadioButton() = default;

void WinMfcImageRadioButton::DrawItem(LPDRAWITEMSTRUCT item) {
    Window* window = owner() ? owner()->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (!item || !window || !app)
        return;
    const HDC dc = item->hDC;
    const RECT rect = item->rcItem;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const aip::Color background = app->themeColor(look.element, kBackgroundVariant);
    const bool dark = app->isDarkTheme();
    const bool enabled = owner()->isEnabled();
    const bool hovering = owner()->isHovering();
    // A selected button keeps its pressed face whether or not the pointer is over it.
    const int32_t kind = !enabled                ? kDisabledKind
                         : owner()->state() == 1 ? kSelectedKind
                         : hovering              ? kHoverKind
                                                 : kNormalKind;
    ThemeColorSet colours;
    themeColorSet(look.panelFlag, kind, colours);
    // An SVG picture is rendered on what lies under it: the face, or for a disabled button the colour the fading
    // turns into the background, so its empty parts vanish.
    const aip::Color under = enabled ? colours.face : __fadedUnderColour(background, dark);
    const __WinMfcPlacedImage picture = __placeLabelImage(*owner(), dark, hovering, under, rect);
    Gdiplus::Graphics graphics(dc);

    if (enabled) {
        const int previousMode = SetBkMode(dc, TRANSPARENT);
        __fillRect(dc, shrunk(rect, kFaceInset), colours.face);
        if (picture.bitmap)
            graphics.DrawImage(picture.bitmap, picture.x, picture.y, picture.width, picture.height);
        // The rings go over the picture where the two overlap.
        RECT ring = rect;
        __frameRect(dc, ring, colours.background);
        ring = shrunk(ring, 1);
        __frameRect(dc, ring, colours.border);
        ring = shrunk(ring, 1);
        __frameRect(dc, ring, colours.highlight);
        SetBkMode(dc, previousMode);
        return;
    }

    __fillRect(dc, rect, app->themeColor(look.element, kDisabledBorderVariant));
    __fillRect(dc, shrunk(rect, 1), background);
    if (picture.bitmap)
        __drawFadedImage(graphics, picture.bitmap, picture.x, picture.y, picture.width, picture.height, background,
                         dark);
}

} // namespace vkc::pui
