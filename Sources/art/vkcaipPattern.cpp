#include "vkcaipPattern.h"

namespace vkc::aip {

Pattern::Pattern(HostPatternHandle pattern) : pattern_(pattern) {}

Pattern::~Pattern() = default;

HostPatternHandle Pattern::handle() const {
    return pattern_;
}

Pattern* Pattern::clone() const {
    auto* copy = new Pattern(pattern_);
    copy->valid_ = valid_;
    return copy;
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

Symbol::Symbol(HostPatternHandle symbol) : Pattern(symbol) {}

Pattern* Symbol::clone() const {
    auto* copy = new Symbol(handle());
    copy->valid_ = valid_;
    return copy;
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
