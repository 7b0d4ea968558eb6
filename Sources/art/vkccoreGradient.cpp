#include "vkccoreGradient.h"

#include "vkcaipGradient.h"
#include "vkccore__IntGradientData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<const void*, __IntGradientData>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->gradientRegistry : nullptr;
}

} // namespace

__IntGradientData::~__IntGradientData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

Gradient::Gradient(aip::Gradient** impl) : data_(Registry::take(registry(), impl)) {}

Gradient::Gradient(const Gradient& other) : data_(Registry::copy(other.data_)) {}

Gradient::~Gradient() {
    Registry::drop(registry(), data_);
}

Gradient& Gradient::operator=(const Gradient& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

aip::Gradient* Gradient::impl() const {
    return data_ ? data_->impl : nullptr;
}

HostGradientHandle Gradient::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool Gradient::isEmpty() const {
    return !impl();
}

bool Gradient::operator==(const Gradient& other) const {
    return Registry::equalByImplHandle(data_, other.data_);
}

bool Gradient::operator!=(const Gradient& other) const {
    return !(*this == other);
}

} // namespace vkc::core
