#include "vkcaipGradient.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

void acquireGradientSuites() {
    acquireSuite(sAIGradient, "AI Gradient Suite", 8);
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
}

} // namespace

Gradient::Gradient(const HostGradientHandle* gradient) {
    acquireGradientSuites();
    gradient_ = gradient ? *gradient : nullptr;
}

Gradient::Gradient(const Gradient& other) : valid_(other.valid_), gradient_(other.gradient_) {
    acquireGradientSuites();
}

Gradient::~Gradient() = default;

HostGradientHandle Gradient::handle() const {
    return gradient_;
}

Gradient* Gradient::clone() const {
    return new Gradient(*this);
}

} // namespace vkc::aip
