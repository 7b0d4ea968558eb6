// An RGBA colour of the host layer, channels from 0 to 1.
#pragma once

#include "HostAnnotatorSuites.h"

namespace vkc::aip {

class Color {
public:
    Color() = default;
    Color(double red, double green, double blue, double alpha = 1.0);
    virtual ~Color() = default;

    // Opaque black.
    static Color black();

    // Each channel at 16 bits, rounded; channels outside 0 to 1 are held at the ends.
    HostRGBColor toHostRGB() const;

    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
};

} // namespace vkc::aip
