/*
 * Keeps the public channels and the owned implementation in step. An operation first pushes the
 * channels into the implementation, lets it compute, then pulls the result back. Between
 * operations the implementation may be stale, so code here reads it only after a refresh or right
 * after construction.
 */
#include "vkccoreColor.h"

#include "vkcaipColor.h"

#include <algorithm>
#include <cmath>

namespace vkc::core {

namespace {

constexpr double kRelativeTolerance = 2.220446049250313e-15;

// The tolerance scales with the larger magnitude, so 0 and 1e-300 differ; `<=` is what lets 0
// equal 0, where the tolerance itself is 0.
bool channelEqual(double x, double y) {
    return std::fabs(x - y) <= std::max(std::fabs(x), std::fabs(y)) * kRelativeTolerance;
}

} // namespace

Color wrapColor(const aip::Color& impl) {
    return Color(impl);
}

aip::Color& colorImpl(const Color& color) {
    return color.refreshed();
}

Color::Color() : impl_(std::make_unique<aip::Color>()) {
    takeFromImpl();
}

Color::Color(const aip::Color& impl) : impl_(std::make_unique<aip::Color>(impl)) {
    takeFromImpl();
}

// Built from the other colour's channels, not its implementation, which may lag behind a direct
// write to r, g, b or a.
Color::Color(const Color& other) : impl_(std::make_unique<aip::Color>(other.r, other.g, other.b, other.a)) {
    takeFromImpl();
}

Color::~Color() = default;

Color Color::black() {
    return Color(aip::Color::black());
}

Color Color::red() {
    return Color(aip::Color::red());
}

aip::Color& Color::refreshed() const {
    impl_->r = r;
    impl_->g = g;
    impl_->b = b;
    impl_->a = a;
    return *impl_;
}

void Color::takeFromImpl() {
    r = impl_->r;
    g = impl_->g;
    b = impl_->b;
    a = impl_->a;
}

void Color::lighten(double factor) {
    refreshed().lighten(factor);
    takeFromImpl();
}

void Color::darken(double factor) {
    refreshed().darken(factor);
    takeFromImpl();
}

// The implementation is left stale here; the next refreshed() overwrites it.
Color& Color::operator=(const Color& other) {
    r = other.r;
    g = other.g;
    b = other.b;
    a = other.a;
    return *this;
}

bool Color::operator==(const Color& other) const {
    return channelEqual(r, other.r) && channelEqual(g, other.g) && channelEqual(b, other.b) && channelEqual(a, other.a);
}

bool Color::operator!=(const Color& other) const {
    return !(*this == other);
}

} // namespace vkc::core
