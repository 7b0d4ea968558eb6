#include "vkcpuiWinMfcImageButton.h"

#include "vkcaipIllustrator.h"
#include "vkcpuiButton.h"
#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiWindow.h"
#include "vkcpui__WinMfcFadedImage.h"
#include "vkcpui__WinMfcPaint.h"

namespace vkc::pui {

namespace {

// Only the pointer's coming, going and moving change the picture; presses do not.
constexpr unsigned kRepaints = __WinMfcRoutedButton::kMove | __WinMfcRoutedButton::kLeave;

constexpr int32_t kBackgroundVariant = 10;
// The thin border around a disabled picture.
constexpr int32_t kDisabledBorderVariant = 80;

constexpr int32_t kNormalKind = 2;
constexpr int32_t kHoverKind = 3;

// The picture to draw and where: centred on the item, truncating toward zero, so one larger than the button is cut
// evenly on both sides.
struct Placed {
    Gdiplus::Bitmap* bitmap = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture for the theme and hover state, rendered on `background` when it is an SVG image. Nothing when the
// widget has no such picture or it holds no image.
Placed placePicture(Button& owner, const RECT& item, bool dark, bool rollover, aip::Color background) {
    using Getter = bool (ImageWidget::*)(double, CGdiPlusBitmapResource*&, double&, aip::Color*);
    const Getter getter = dark ? (rollover ? &ImageWidget::darkRolloverBitmap : &ImageWidget::darkBitmap)
                               : (rollover ? &ImageWidget::lightRolloverBitmap : &ImageWidget::lightBitmap);
    CGdiPlusBitmapResource* resource = nullptr;
    double scale = 1.0;
    if (!(owner.*getter)(1.0, resource, scale, &background) || !resource || !resource->m_pBitmap || scale <= 0.0)
        return {};
    Placed placed;
    placed.bitmap = resource->m_pBitmap;
    placed.width = __px(placed.bitmap->GetWidth() / scale);
    placed.height = __px(placed.bitmap->GetHeight() / scale);
    placed.x = (item.right - item.left - placed.width) / 2;
    placed.y = (item.bottom - item.top - placed.height) / 2;
    return placed;
}

} // namespace

BEGIN_MESSAGE_MAP(WinMfcImageButton, __WinMfcRoutedButton)
END_MESSAGE_MAP()

WinMfcImageButton::WinMfcImageButton(Button* owner) : __WinMfcRoutedButton(owner, kRepaints), owner_(owner) {}

WinMfcImageButton::~WinMfcImageButton() = default;

void WinMfcImageButton::DrawItem(LPDRAWITEMSTRUCT item) {
    Window* window = owner_ ? owner_->window() : nullptr;
    aip::Illustrator* app = aip::Illustrator::instance();
    // A button whose pictures were all taken away after it was made draws nothing, not even its background.
    if (!item || !window || !app || !owner_->hasImage())
        return;
    const HDC dc = item->hDC;
    const RECT rect = item->rcItem;
    const __WinMfcLook look = __WinMfcLook::of(*window);
    const aip::Color background = app->themeColor(look.element, kBackgroundVariant);
    const bool dark = app->isDarkTheme();
    const bool hovering = owner_->isHovering();
    const bool rollover = hovering && owner_->hasRolloverImage();
    Gdiplus::Graphics graphics(dc);

    if (owner_->isEnabled()) {
        // Rollover pictures alone keep the normal face; the rollover-background flag lights the face too.
        const bool rolloverFace = owner_->imageIDs().rolloverBackground || owner_->svgIDs().rolloverBackground;
        const int32_t kind = hovering && rolloverFace ? kHoverKind : kNormalKind;
        const int previousMode = SetBkMode(dc, TRANSPARENT);
        ThemeColorSet colours;
        if (kind == kHoverKind)
            hotThemeColorSet(look.panelFlag, colours);
        else
            themeColorSet(look.panelFlag, kind, colours);
        __drawButtonFrame(dc, rect, colours, *owner_);
        const Placed picture = placePicture(*owner_, rect, dark, rollover, colours.face);
        if (picture.bitmap)
            graphics.DrawImage(picture.bitmap, picture.x, picture.y, picture.width, picture.height);
        SetBkMode(dc, previousMode);
        return;
    }

    __fillRect(dc, rect, app->themeColor(look.element, kDisabledBorderVariant));
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    __fillRect(dc, inner, background);
    // An SVG picture is rendered on the colour the fading turns into the background, so its empty parts vanish.
    const Placed picture = placePicture(*owner_, rect, dark, rollover, __fadedUnderColour(background, dark));
    if (picture.bitmap)
        __drawFadedImage(graphics, picture.bitmap, picture.x, picture.y, picture.width, picture.height, background,
                         dark);
}

} // namespace vkc::pui
