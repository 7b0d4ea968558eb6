#include "vkccorePattern.h"

#include "vkcaipPattern.h"
#include "vkcaipSuites.h"
#include "vkccore__IntPatternData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<const void*, __IntPatternData>;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->patternRegistry : nullptr;
}

// Edit mode calls the pattern suite directly, so a handle that can reach a host pattern holds it.
__IntPatternData* takePattern(aip::Pattern** impl) {
    Registry::Map* map = registry();
    if (map)
        aip::acquireSuite(aip::sAIPattern, "AI Pattern Suite", 9);
    return Registry::take(map, impl);
}

} // namespace

__IntPatternData::~__IntPatternData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

Pattern::Pattern(aip::Pattern** impl) : data_(takePattern(impl)) {}

Pattern::Pattern(const Pattern& other) : data_(Registry::copy(other.data_)) {}

Pattern::~Pattern() {
    Registry::drop(registry(), data_);
}

Pattern& Pattern::operator=(const Pattern& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

aip::Pattern* Pattern::impl() const {
    return data_ ? data_->impl : nullptr;
}

HostPatternHandle Pattern::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool Pattern::isEmpty() const {
    return !impl();
}

bool Pattern::operator==(const Pattern& other) const {
    return Registry::equalByImplHandle(data_, other.data_);
}

bool Pattern::operator!=(const Pattern& other) const {
    return !(*this == other);
}

} // namespace vkc::core
