// Public RGBA colour: r, g, b and a are authoritative; the owned implementation is a working copy refreshed before
// use, never shared between two colours.
#pragma once

#include <memory>

namespace vkc::aip {
class Color;
}

namespace vkc::core {

class Color;

// Internal: a public colour around a copy of the given one.
Color wrapColor(const vkc::aip::Color& impl);
// Internal: the working copy, refreshed from the public channels.
vkc::aip::Color& colorImpl(const Color& color);

class Color {
public:
    Color();
    explicit Color(const vkc::aip::Color& impl);
    Color(const Color& other);

    static Color black();
    static Color red();

    virtual ~Color();
    virtual void lighten(double factor);
    virtual void darken(double factor);
    // Copies the channels only; each colour keeps its own implementation.
    virtual Color& operator=(const Color& other);
    // Relative tolerance of ten double epsilons of the larger magnitude per channel; 0 equals only 0, NaN nothing.
    virtual bool operator==(const Color& other) const;
    virtual bool operator!=(const Color& other) const;

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

private:
    vkc::aip::Color& refreshed() const;
    void takeFromImpl();

    friend vkc::aip::Color& colorImpl(const Color& color);

    std::unique_ptr<vkc::aip::Color> impl_;
};

} // namespace vkc::core
