/*
 * Converts colours between the host's integer RGB, its float theme record, the packed COLORREF and
 * the four doubles held here. Incoming values are divided down to the 0 to 1 scale by the setters
 * and constructors, and the outgoing conversions multiply them up again. Rounding differs by
 * target: 0.5 becomes 128 in 8-bit host RGB but 127 in a COLORREF.
 */
#include "vkcaipColor.h"

#include "vkcmath.h"

#include <algorithm>

namespace vkc::aip {

namespace {

double fullScale(int depthCode) {
    return depthCode == Color::kDepth16 ? 65535.0 : 255.0;
}

uint16_t hostChannel(double value, double scale) {
    return uint16_t(uint64_t(math::roundToInt(value * scale)) & 0xFFFF);
}

// Held to 0..255 before packing: a channel a little outside 0..1 (the theme greys are not clamped) must not wrap
// to the other end of the scale.
uint32_t byteChannel(double value) {
    const int64_t byte = math::truncateToInt(value * 255.0);
    return uint32_t(byte < 0 ? 0 : byte > 255 ? 255 : byte);
}

} // namespace

Color::Color(double red, double green, double blue, double alpha) : r(red), g(green), b(blue), a(alpha) {}

// The host record supplies no alpha, so a keeps its default of 1.0.
Color::Color(const HostRGBColor& rgb, int depthCode)
    : r(rgb.red / fullScale(depthCode)), g(rgb.green / fullScale(depthCode)), b(rgb.blue / fullScale(depthCode)) {}

Color::Color(const HostThemeColor& color) {
    setHostFloat(color);
}

Color::Color(COLORREF color) {
    setCOLORREF(color);
}

Color Color::black() {
    return Color(0.0, 0.0, 0.0, 1.0);
}

Color Color::darkGray() {
    return Color(0.25, 0.25, 0.25, 1.0);
}

Color Color::red() {
    return Color(1.0, 0.0, 0.0, 1.0);
}

HostRGBColor Color::toHostRGB(int depthCode) const {
    const double scale = fullScale(depthCode);
    return HostRGBColor{hostChannel(r, scale), hostChannel(g, scale), hostChannel(b, scale)};
}

void Color::lighten(double factor) {
    // The step is proportional to the channel: 0.5 with factor 0.2 gives 0.6, while a channel at 0
    // stays 0. Alpha is left alone.
    for (double* c : {&r, &g, &b})
        *c = std::min(*c + *c * factor, 1.0);
}

void Color::darken(double factor) {
    for (double* c : {&r, &g, &b})
        *c = std::max(*c - *c * factor, 0.0);
}

HostThemeColor Color::toHostFloat() const {
    return HostThemeColor{float(a), float(r), float(g), float(b)};
}

Color& Color::operator=(const Color& other) {
    r = other.r;
    g = other.g;
    b = other.b;
    a = other.a;
    return *this;
}

Color& Color::setCOLORREF(COLORREF color) {
    // The top byte is ignored and alpha becomes opaque: 0x00FF8000 gives r 0, g 128/255 and b 1.
    r = (color & 0xFF) / 255.0;
    g = ((color >> 8) & 0xFF) / 255.0;
    b = ((color >> 16) & 0xFF) / 255.0;
    a = 1.0;
    return *this;
}

Color& Color::setHostFloat(const HostThemeColor& color) {
    a = color.alpha;
    r = color.red;
    g = color.green;
    b = color.blue;
    return *this;
}

COLORREF Color::toCOLORREF() const {
    return byteChannel(r) | byteChannel(g) << 8 | byteChannel(b) << 16;
}

} // namespace vkc::aip
