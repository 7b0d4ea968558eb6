// The element kinds of the inspectors' lists: what the shared wrapper hands on (the engine's values, codes unmapped,
// fonts as counted wrapper references) and what the public handle returns. The two inspectors' getter tables name a
// kind per row, so one row decides both signatures.
#pragma once

#include "vkccoreCodeConversions.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vkc::aip {
class ArtColor;
class Font;
} // namespace vkc::aip

namespace vkc::core {

class ArtColor;
class Font;

namespace __inspected {

// Lists handed on unchanged.
template <class T> struct Plain {
    using Wrapped = std::vector<T>;
    using Public = std::vector<T>;
    static Public publish(Wrapped&& values) { return std::move(values); }
};
using Bool = Plain<bool>;
using Real = Plain<double>;
using Integer = Plain<int32_t>;
// One inner list per dash pattern.
using Dash = Plain<std::vector<double>>;

// Engine values through the mapping of the public code type.
template <class CodeType, int32_t (*fromHost)(int32_t)> struct Code {
    using Wrapped = std::vector<int32_t>;
    using Public = std::vector<CodeType>;
    static Public publish(Wrapped&& values) {
        Public codes;
        codes.reserve(values.size());
        for (int32_t value : values)
            codes.push_back(CodeType(fromHost(value)));
        return codes;
    }
};

// Each element holds one reference to the shared font, or is null when the engine's font names no host font; the
// public list skips the nulls and gives each font a new handle of its own. Every reference is gone when it returns,
// also when it throws.
struct Fonts {
    using Wrapped = std::vector<aip::Font*>;
    using Public = std::vector<Font*>;
    static Public publish(Wrapped&& fonts);
};

struct Colors {
    using Wrapped = std::vector<aip::ArtColor>;
    using Public = std::vector<ArtColor>;
    static Public publish(Wrapped&& colors);
};

} // namespace __inspected
} // namespace vkc::core
