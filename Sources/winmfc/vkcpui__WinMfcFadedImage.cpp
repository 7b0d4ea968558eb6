/*
 * Fades an image towards the interface by covering it with 40% black or white. The result is built
 * in an off-screen bitmap, in the order under colour, image, overlay, and drawn to the target
 * once.
 */
#include "vkcpui__WinMfcFadedImage.h"

#include "vkcmath.h"

#include <algorithm>

namespace vkc::pui {

namespace {

// How much of the overlay covers the image.
constexpr double kOverlayAlpha = 0.4;

// Clamping matters for under colours, which can leave the range 0 to 1: a light interface with a
// channel below 0.4 gives a negative value.
Gdiplus::ARGB byteOf(double channel) {
    return static_cast<Gdiplus::ARGB>(std::clamp<int64_t>(math::roundToInt(channel * 255.0), 0, 255));
}

// Black over a dark interface, white over a light one.
double overlayShade(bool dark) {
    return dark ? 0.0 : 1.0;
}

} // namespace

aip::Color __fadedUnderColour(const aip::Color& background, bool dark) {
    const double shade = overlayShade(dark);
    // Solves under * 0.6 + shade * 0.4 = channel for under. Dark, 0.3 gives 0.3 / 0.6 = 0.5, which
    // the black overlay brings back to 0.3.
    const auto under = [shade](double channel) { return (channel - shade * kOverlayAlpha) / (1.0 - kOverlayAlpha); };
    return aip::Color(under(background.r), under(background.g), under(background.b), 1.0);
}

Gdiplus::ARGB __toARGB(const aip::Color& color) {
    return byteOf(color.a) << 24 | byteOf(color.r) << 16 | byteOf(color.g) << 8 | byteOf(color.b);
}

void __drawFadedImage(Gdiplus::Graphics& target, Gdiplus::Image* image, int x, int y, int width, int height,
                      const aip::Color& background, bool dark) {
    if (!image || width <= 0 || height <= 0)
        return;
    Gdiplus::Bitmap copy(width, height, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&copy);
    graphics.Clear(Gdiplus::Color(0x00FFFFFF));
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);

    const double shade = overlayShade(dark);
    const aip::Color overlay(shade, shade, shade, kOverlayAlpha);
    // Laid under the image so that its transparent parts end up as the background.
    Gdiplus::SolidBrush underBrush(Gdiplus::Color(__toARGB(__fadedUnderColour(background, dark))));
    // The under colour is opaque, so the finished copy covers its whole rectangle on the target.
    graphics.FillRectangle(&underBrush, 0, 0, width, height);
    graphics.DrawImage(image, 0, 0, width, height);
    Gdiplus::SolidBrush overlayBrush(Gdiplus::Color(__toARGB(overlay)));
    graphics.FillRectangle(&overlayBrush, 0, 0, width, height);

    target.DrawImage(&copy, x, y, width, height);
}

} // namespace vkc::pui
