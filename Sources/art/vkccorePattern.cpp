/*
 * Implements public pattern handles over counted records that one registry shares among them. A
 * constructor hands its host-side pattern to the registry, and copying, assigning and destroying a
 * handle go through the registry too, so that the counts stay right. The operations reach the
 * host-side pattern through impl(), and without one they give a neutral value or do nothing.
 */
#include "vkccorePattern.h"

#include "vkcaipArt.h"
#include "vkcaipPattern.h"
#include "vkcaipSuites.h"
#include "vkccoreArt.h"
#include "vkccore__IntPatternData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

using Registry = __Registry<const void*, __IntPatternData>;

constexpr auto registry = __globalsRegistry<&__PluginGlobals::patternRegistry>;

// Edit mode calls the pattern suite directly, so a handle that can reach a host pattern holds it.
__IntPatternData* takePattern(aip::Pattern** impl) {
    // The map can be null. The suite is then left alone, but take still gets the call, since it is
    // what deals with the caller's pattern.
    Registry::Map* map = registry();
    if (map)
        aip::acquireSuite(aip::sAIPattern);
    return Registry::take(map, impl);
}

} // namespace

std::unique_ptr<Pattern> wrapPattern(aip::Pattern* impl) {
    return wrapTaken<Pattern>(impl);
}

aip::Pattern* handleImpl(const Pattern& pattern) {
    return pattern.impl();
}

// The record owns its host-side pattern and deletes it here. The key is just a lookup value, so it
// is cleared and not freed.
__IntPatternData::~__IntPatternData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

Pattern::Pattern() = default;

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

bool Pattern::dispose() {
    // When the deletion fails, the record stays registered, so handles made later for the same
    // host pattern still find it.
    if (!impl() || !impl()->dispose())
        return false;
    // The host may give the dead handle's value to a new pattern or symbol, which must not meet this record there.
    Registry::unregister(registry(), data_);
    return true;
}

HostPatternHandle Pattern::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool Pattern::isEmpty() const {
    return !impl();
}

bool Pattern::isValid() const {
    return impl() && impl()->isValid();
}

int32_t Pattern::kind() const {
    // An empty handle switches on 0. That and any code other than 10, 20 or 30 end as
    // kPatternTypeNone, so a caller sees no code outside the enum.
    switch (impl() ? impl()->kind() : 0) {
    case kPatternTypeFill:
        return kPatternTypeFill;
    case kPatternTypeSymbol:
        return kPatternTypeSymbol;
    case kPatternTypeBrush:
        return kPatternTypeBrush;
    default:
        return kPatternTypeNone;
    }
}

bool Pattern::operator==(const Pattern& other) const {
    return Registry::equalByImplHandle(data_, other.data_);
}

bool Pattern::operator!=(const Pattern& other) const {
    return !(*this == other);
}

std::unique_ptr<Art> Pattern::art() const {
    return impl() ? wrapArt(impl()->art()) : nullptr;
}

void Pattern::setArt(const Art* art) {
    // A null art is still passed on, as null; the call is skipped just for a handle without a
    // host-side pattern.
    if (impl())
        impl()->setArt(art ? artImpl(*art) : nullptr);
}

std::string Pattern::name() const {
    return impl() ? impl()->name() : std::string();
}

void Pattern::setName(const std::string& name) {
    if (impl())
        impl()->setName(name);
}

ArtboardRect Pattern::tileBounds() const {
    return impl() ? wrapArtboardRect(impl()->tileBounds()) : ArtboardRect();
}

bool Pattern::isInEditMode() const {
    // Nothing is acquired here: the suite comes from construction with a registry, so it is tested
    // before the direct call.
    if (!impl() || !aip::sAIPattern)
        return false;
    // The host reads the handle through a pointer; it gets a copy of its own.
    const HostPatternHandle copy = impl()->handle();
    return aip::sAIPattern->isEditingPattern(&copy, nullptr) != 0;
}

bool Pattern::enterEditMode(const Art*) {
    // The tests run left to right, so the host is called only with both a pattern and a suite; any
    // host error gives false.
    return impl() && aip::sAIPattern && aip::sAIPattern->enterPatternEditMode(impl()->handle()) == kHostNoErr;
}

} // namespace vkc::core
