// An RGBA colour of the host and Windows side: four doubles, 0 to 1 nominally; only the named conversions and
// lighten/darken clamp or round.
#pragma once

#include "HostAnnotatorSuites.h"
#include "HostAppSuites.h"

#include <cstdint>

namespace vkc::aip {

// The Windows colour value 0x00BBGGRR, red in the low byte.
using COLORREF = uint32_t;

class Color {
public:
    // Depth code of the host RGB conversions that selects 16-bit channels; any other code means 8 bits.
    static constexpr int kDepth16 = 20;

    Color() = default;
    Color(double red, double green, double blue, double alpha);
    Color(const Color& other) = default;
    Color(const HostRGBColor& rgb, int depthCode);
    explicit Color(const HostThemeColor& color);
    explicit Color(COLORREF color);

    static Color black();
    static Color darkGray();
    static Color red();

    virtual ~Color() = default;
    // Each channel scaled to the depth and rounded half away from zero, keeping the low 16 bits: a channel outside
    // 0 to 1 wraps rather than being held at the ends. Alpha is not written.
    virtual HostRGBColor toHostRGB(int depthCode) const;
    virtual void lighten(double factor);
    virtual void darken(double factor);
    virtual HostThemeColor toHostFloat() const;
    virtual Color& operator=(const Color& other);
    virtual Color& setCOLORREF(COLORREF color);
    virtual Color& setHostFloat(const HostThemeColor& color);
    // The Windows RGB packing: channels truncated, not rounded, so 0.5 gives 127, and held to 0..255.
    virtual COLORREF toCOLORREF() const;

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

} // namespace vkc::aip
