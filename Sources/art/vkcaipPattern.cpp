#include "vkcaipPattern.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

void acquirePatternSuites() {
    acquireSuite(sAIPattern, "AI Pattern Suite", 9);
    acquireSuite(sAIEntry, "AI Entry Suite", 6);
    acquireSuite(sAIArt, "AI Art Suite", 16);
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
}

} // namespace

Pattern::Pattern(HostPatternHandle pattern) : pattern_(pattern) {
    acquirePatternSuites();
}

Pattern::Pattern(const Pattern& other) : valid_(other.valid_), pattern_(other.pattern_) {
    acquirePatternSuites();
}

Pattern::~Pattern() = default;

HostPatternHandle Pattern::handle() const {
    return pattern_;
}

Pattern* Pattern::clone() const {
    return new Pattern(*this);
}

bool Pattern::dispose() {
    return false;
}

bool Pattern::isValid() {
    return false;
}

int32_t Pattern::kind() const {
    return 0;
}

Art* Pattern::art() const {
    return nullptr;
}

void Pattern::setArt(const Art*) {}

std::string Pattern::name() const {
    return {};
}

void Pattern::setName(const std::string&) {}

ArtboardRect Pattern::tileBounds() const {
    return {};
}

Symbol::Symbol(HostPatternHandle symbol) : Pattern(symbol) {
    acquireSuite(sAISymbol, "AI Symbol Suite", 6);
}

Symbol::Symbol(const Symbol& other) : Pattern(other) {
    acquireSuite(sAISymbol, "AI Symbol Suite", 6);
}

Pattern* Symbol::clone() const {
    return new Symbol(*this);
}

bool Symbol::dispose() {
    return false;
}

bool Symbol::isValid() {
    return false;
}

Art* Symbol::art() const {
    return nullptr;
}

void Symbol::setArt(const Art*) {}

Art* Symbol::placeInstance(const ArtboardPoint&, int16_t, const Art*) {
    return nullptr;
}

} // namespace vkc::aip
