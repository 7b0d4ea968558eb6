/*
 * Turns theme and hover state into one of four image getters, asks that getter for a bitmap at
 * scale 1, and works out the size and place to draw it. Both public functions go through one fetch
 * helper, so a failed getter, a missing resource and an unusable scale all end as no picture.
 */
#include "vkcpui__WinMfcLabelImage.h"

#include "vkcpuiCGdiPlusBitmapResource.h"
#include "vkcpuiImageWidget.h"
#include "vkcpui__WinMfcPaint.h"

namespace vkc::pui {

namespace {

// The first rollover PNG identifier of each theme.
constexpr size_t kFirstLightRollover = 10;
constexpr size_t kFirstDarkRollover = 15;

using Getter = bool (ImageWidget::*)(double, CGdiPlusBitmapResource*&, double&, aip::Color*);

Gdiplus::Bitmap* fetch(ImageWidget& images, Getter getter, aip::Color background, double& scale) {
    CGdiPlusBitmapResource* resource = nullptr;
    scale = 1.0;
    // Rejecting a scale of zero or less protects the division in the placement. The getter
    // receives the address of a local copy of the background.
    if (!(images.*getter)(1.0, resource, scale, &background) || !resource || scale <= 0.0)
        return nullptr;
    return resource->m_pBitmap;
}

} // namespace

__WinMfcPlacedImage __placeLabelImage(ImageWidget& images, bool dark, bool hovering, aip::Color svgBackground,
                                      const RECT& item) {
    const auto ids = images.imageIDs().ids;
    const bool rollover = hovering && ids[dark ? kFirstDarkRollover : kFirstLightRollover] != 0;
    const Getter getter = dark ? (rollover ? &ImageWidget::darkRolloverBitmap : &ImageWidget::darkBitmap)
                               : (rollover ? &ImageWidget::lightRolloverBitmap : &ImageWidget::lightBitmap);
    double scale = 1.0;
    Gdiplus::Bitmap* bitmap = fetch(images, getter, svgBackground, scale);
    if (!bitmap)
        return {};
    __WinMfcPlacedImage placed;
    placed.bitmap = bitmap;
    // A bitmap 40 pixels wide made at scale 2 is drawn 20 wide.
    placed.width = __px(bitmap->GetWidth() / scale);
    placed.height = __px(bitmap->GetHeight() / scale);
    // Relative to the item's corner, since item.left is not added back: 20 in 50 gives 15, and 25
    // in 20 gives -2.
    placed.x = (item.right - item.left - placed.width) / 2;
    placed.y = (item.bottom - item.top - placed.height) / 2;
    return placed;
}

Gdiplus::Bitmap* __normalLabelImage(ImageWidget& images, bool dark, aip::Color svgBackground) {
    double scale = 1.0;
    return fetch(images, dark ? &ImageWidget::darkBitmap : &ImageWidget::lightBitmap, svgBackground, scale);
}

} // namespace vkc::pui
