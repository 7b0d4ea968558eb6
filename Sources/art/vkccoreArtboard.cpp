#include "vkccoreArtboard.h"

#include "vkcaipArtboard.h"
#include "vkccore__IntArtboardData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

struct ArtboardHooks {
    static int32_t keyOf(const aip::Artboard& impl) { return impl.index(); }
};

using Registry = __Registry<int32_t, __IntArtboardData, ArtboardHooks>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->artboardRegistry : nullptr;
}

} // namespace

__IntArtboardData::~__IntArtboardData() {
    delete impl;
    impl = nullptr;
    key = -2;
}

std::unique_ptr<Artboard> wrapArtboard(aip::Artboard* impl) {
    if (!impl)
        return nullptr;
    auto handle = std::make_unique<Artboard>(&impl);
    // Left with the caller: the handle could not keep it.
    delete impl;
    return handle;
}

Artboard::Artboard(aip::Artboard** impl) : data_(Registry::take(registry(), impl)) {}

Artboard::Artboard(const Artboard& other) : data_(Registry::copy(other.data_)) {}

Artboard::~Artboard() {
    Registry::drop(registry(), data_);
}

Artboard& Artboard::operator=(const Artboard& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

bool Artboard::isEmpty() const {
    return Registry::isEmpty(data_);
}

bool Artboard::operator==(const Artboard& other) const {
    return Registry::equalByImpls(data_, other.data_);
}

bool Artboard::operator!=(const Artboard& other) const {
    return !(*this == other);
}

ArtboardRect Artboard::bounds() const {
    return isEmpty() ? ArtboardRect() : wrapArtboardRect(data_->impl->bounds());
}

} // namespace vkc::core
