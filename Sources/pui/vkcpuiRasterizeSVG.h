// SVG resources drawn into bitmaps by the hidden HTML view, on a background colour, kept process-wide per identifier
// and per (background and interface brightness, pixel size).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGdiPlusBitmapResource;

namespace vkc::aip {
class Color;
class Size;
} // namespace vkc::aip

namespace vkc::pui {

struct __PluginGlobals;

// Renders SVG resource `id` at `size` × `scale` pixels on `background` (null: the host's panel colour) into a
// bitmap the cache owns, and points `out` at it. False, with `out` untouched and nothing cached, when anything on
// the way fails; after a failed first-use step every rendering that misses the cache fails.
bool rasterizeSVG(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource*& out,
                  aip::Color* background);

// The pieces of the page that shows an SVG text in a W × H box on a background of (r, g, b), whose height is
// `pageHeight`; the page is their concatenation.
std::vector<std::string> __svgPagePieces(int r, int g, int b, int pageHeight, int width, int height,
                                         const std::string& svgText);
std::string __svgPage(int r, int g, int b, int pageHeight, int width, int height, const std::string& svgText);

// red << 24 | green << 16 | blue << 8 | brightness, each channel of the colour × 255 rounded and held to 0..255,
// brightness the low byte of the rounded interface brightness × 100.
uint32_t __svgColorKey(const aip::Color& background, double uiBrightness);

// Destroys the hidden window and its view, unregisters the window's class and deletes the cached renderings of the
// record. The first rendering installs it as the record's release step.
void __releaseSvgState(__PluginGlobals& globals);

} // namespace vkc::pui
