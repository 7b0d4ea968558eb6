#include "vkcaipColor.h"

namespace vkc::aip {

Color::Color(double r, double g, double b, double a) : red(r), green(g), blue(b), alpha(a) {}

Color Color::black() {
    return Color(0.0, 0.0, 0.0, 1.0);
}

} // namespace vkc::aip
