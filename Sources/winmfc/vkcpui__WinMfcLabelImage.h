// The picture of image labels and image radio buttons: the theme's picture, or its rollover picture while the
// pointer is over the control and the theme's first rollover PNG identifier is set (rollover SVG images alone keep
// the normal picture), centred on the item.
#pragma once

#include "gdiplus.h"
#include "vkcaipColor.h"
#include "windows.h"

namespace vkc::pui {

class ImageWidget;

struct __WinMfcPlacedImage {
    Gdiplus::Bitmap* bitmap = nullptr; // owned by the image part or the rasteriser; null: nothing to draw
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture at scale 1 on `svgBackground`, its drawing size (pixel size over the scale it was made at) and its
// place: centred on `item`, truncating toward zero. Empty when the getter gives no bitmap or one without an image.
__WinMfcPlacedImage __placeLabelImage(ImageWidget& images, bool dark, bool hovering, aip::Color svgBackground,
                                      const RECT& item);

// The theme's normal picture on `svgBackground`, whatever the pointer does; null when there is none.
Gdiplus::Bitmap* __normalLabelImage(ImageWidget& images, bool dark, aip::Color svgBackground);

} // namespace vkc::pui
