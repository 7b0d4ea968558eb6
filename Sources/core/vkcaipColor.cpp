#include "vkcaipColor.h"

#include "vkcmath.h"

namespace vkc::aip {

Color::Color(double r, double g, double b, double a) : red(r), green(g), blue(b), alpha(a) {}

Color Color::black() {
    return Color(0.0, 0.0, 0.0, 1.0);
}

namespace {

uint16_t channel16(double value) {
    return uint16_t(math::roundToInt(math::clamp(value, 0.0, 1.0) * 65535.0));
}

} // namespace

HostRGBColor Color::toHostRGB() const {
    return HostRGBColor{channel16(red), channel16(green), channel16(blue)};
}

} // namespace vkc::aip
