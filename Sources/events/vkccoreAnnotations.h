// Around annotation drawing: invalidating the annotation area of every view, and the drawer's colour and font,
// which take effect only while an annotator draws.
#pragma once

#include <cstdint>

namespace vkc::aip {
class Color;
}

namespace vkc::core {

// Asks the host to redraw the annotations of every view of the current document; host failures end it quietly.
void invalidateAnnotations();
// The drawer's colour and opacity; nothing outside a draw.
void setAnnotationColor(const aip::Color& color);
// The drawer's font and size by style code (0 is the default style); nothing outside a draw.
void setAnnotationFont(int32_t style);

} // namespace vkc::core
