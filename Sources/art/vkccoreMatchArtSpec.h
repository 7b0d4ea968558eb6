// What art to look for: a set of art types, and a set of attributes that must all be set, or all be clear.
#pragma once

#include "HostArtSuites.h"
#include "vkccoreArtCodes.h"

#include <cstdint>
#include <vector>

namespace vkc::core {

enum MatchArtState : int32_t {
    kMatchAttributesSet = 10,
    kMatchAttributesClear = 20,
};

class MatchArtSpec {
public:
    MatchArtSpec(int32_t artTypes, int32_t attributes, int32_t state);
    virtual ~MatchArtSpec() = default;

    // MatchArtType bits; -1 is any art.
    int32_t artTypes = 0;
    // ArtAttribute bits.
    int32_t attributes = 0;
    // A MatchArtState code.
    int32_t state = 0;
};

// ORs the flag into the word and gives the word back.
template <class Flags> Flags& addFlags(Flags& word, Flags flag) {
    word = Flags(int32_t(word) | int32_t(flag));
    return word;
}

// Internal: the host's matching records for the wanted matches, one per host art type of each, in list order. A
// match with another state than set or clear adds none. More records than the host's 16-bit count can carry
// give none at all: a search cut short would answer a question nobody asked.
std::vector<HostMatchingSpec> __matchingRecords(const std::vector<MatchArtSpec>& specs);

} // namespace vkc::core
