// The disabled look of an image: a copy faded 40 % toward white (light interface) or black (dark interface) whose
// transparent parts come out exactly in the background colour, drawn where the image would be. Every owner-drawn
// control that shows an image draws its disabled state through this one helper.
#pragma once

#include "gdiplus.h"
#include "vkcaipColor.h"

namespace vkc::pui {

// The GDI+ value of a colour: each channel times 255 rounded half away from zero, held to 0..255, packed as
// alpha, red, green, blue from the high byte down. Values outside 0..1 are legal in a colour and end at the ends.
Gdiplus::ARGB __toARGB(const aip::Color& color);

// The colour laid under the image in the faded copy: the one the overlay turns into exactly `background`. An SVG
// picture that is faded is rendered on it, so that its own background vanishes the same way.
aip::Color __fadedUnderColour(const aip::Color& background, bool dark);

// Draws `image` scaled to `width` x `height` at (x, y) on `target`, faded over `background`. Nothing for a null
// image or an empty size.
void __drawFadedImage(Gdiplus::Graphics& target, Gdiplus::Image* image, int x, int y, int width, int height,
                      const aip::Color& background, bool dark);

} // namespace vkc::pui
