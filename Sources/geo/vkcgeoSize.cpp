/*
 * Component-wise size arithmetic, with the size also read as a vector that has a direction and a
 * length.
 */
#include "vkcgeoSize.h"

#include "vkcmath.h"

#include <cmath>

namespace vkc::geo {

Size::Size() = default;

Size::Size(double width_, double height_) : width(width_), height(height_) {}

Size::~Size() = default;

Size& Size::operator=(const Size& other) {
    width = other.width;
    height = other.height;
    return *this;
}

Size Size::operator+(const Size& other) const {
    return Size(width + other.width, height + other.height);
}

Size& Size::operator+=(const Size& other) {
    return *this = *this + other;
}

Size Size::operator-(const Size& other) const {
    return Size(width - other.width, height - other.height);
}

Size& Size::operator-=(const Size& other) {
    return *this = *this - other;
}

Angle Size::angle() const {
    return Angle(std::atan2(-height, math::nonZeroOr(width, 9.999999999999999e-6)), Angle::Radians);
}

double Size::length() const {
    return std::sqrt(width * width + height * height);
}

} // namespace vkc::geo
