/*
 * Implements public symbol handles on top of the pattern handle, using its data_ member and the
 * same registry of counted records. The symbol operations first narrow the record's implementation
 * with a dynamic cast; for a plain pattern, or none, they give false or null or do nothing.
 * Copying, assigning and dropping the record stay with the base class.
 */
#include "vkccoreSymbol.h"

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

// Narrows a record for the comparison of two symbols; a plain pattern or a null implementation
// gives null.
const aip::Symbol* symbolOf(const __IntPatternData& record) {
    return dynamic_cast<const aip::Symbol*>(record.impl);
}

} // namespace

std::unique_ptr<Symbol> wrapSymbol(aip::Symbol* impl) {
    return wrapTaken<Symbol>(impl);
}

// The base is default-constructed with data_ null, so the record is taken here from the symbol
// itself. Unlike the pattern constructor, this acquires its suite even without a registry.
Symbol::Symbol(aip::Symbol** impl) {
    aip::acquireSuite(aip::sAISymbol);
    data_ = Registry::take(registry(), impl);
}

Symbol::Symbol(const Symbol& other) : Pattern(other) {}

// The base destructor drops the record; dropping it here as well would take the count down twice.
Symbol::~Symbol() = default;

// Accepts any pattern's record. After assigning from a plain pattern, kind() still answers for
// that pattern, but isValid() is false because the cast finds no symbol.
Symbol& Symbol::operator=(const Pattern& other) {
    Pattern::operator=(other);
    return *this;
}

Symbol& Symbol::operator=(const Symbol& other) {
    Pattern::operator=(other);
    return *this;
}

aip::Symbol* Symbol::symbolImpl() const {
    return dynamic_cast<aip::Symbol*>(impl());
}

bool Symbol::dispose() {
    if (!symbolImpl() || !symbolImpl()->dispose())
        return false;
    // The host may give the dead handle's value to a new pattern or symbol, which must not meet this record there.
    Registry::unregister(registry(), data_);
    return true;
}

bool Symbol::isValid() const {
    return symbolImpl() && symbolImpl()->isValid();
}

// The static type of the argument picks the overload: a symbol passed as a Pattern reference is
// compared as a pattern, without the narrowing by symbolOf.
bool Symbol::operator==(const Pattern& other) const {
    return Pattern::operator==(other);
}

bool Symbol::operator!=(const Pattern& other) const {
    return !(*this == other);
}

bool Symbol::operator==(const Symbol& other) const {
    return Registry::equalByImplHandle(data_, other.data_, symbolOf);
}

bool Symbol::operator!=(const Symbol& other) const {
    return !(*this == other);
}

std::unique_ptr<Art> Symbol::art() const {
    return symbolImpl() ? wrapArt(symbolImpl()->art()) : nullptr;
}

void Symbol::setArt(const Art* art) {
    if (symbolImpl())
        symbolImpl()->setArt(art ? artImpl(*art) : nullptr);
}

bool Symbol::isInEditMode() const {
    return symbolImpl() && aip::sAISymbol && aip::sAISymbol->isEditingSymbol(symbolImpl()->handle()) != 0;
}

bool Symbol::enterEditMode(const Art* art) {
    // A null art and an art handle without a host-side object both reach the host as a null
    // handle.
    aip::Art* host = art ? artImpl(*art) : nullptr;
    return symbolImpl() && aip::sAISymbol &&
           aip::sAISymbol->enterSymbolEditMode(symbolImpl()->handle(), host ? host->handle() : nullptr) == kHostNoErr;
}

std::unique_ptr<Art> Symbol::placeInstance(const ArtboardPoint& point, PaintOrder order, const Art* relative) {
    aip::Symbol* symbol = symbolImpl();
    if (!symbol)
        return nullptr;
    return wrapArt(
        symbol->placeInstance(pointImpl(point), placementToHost(order), relative ? artImpl(*relative) : nullptr));
}

} // namespace vkc::core
