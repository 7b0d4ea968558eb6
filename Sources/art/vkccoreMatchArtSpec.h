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

// A MatchArtSpec that could match nothing is refused: the constructor throws std::invalid_argument, whose text says
// why, when `state` is neither kMatchAttributesSet nor kMatchAttributesClear (0 is neither), or when `artTypes` names
// no art type (0, or only bits no type has). To find every art of some types whatever its attributes, give no
// attributes that must be set: MatchArtSpec(kMatchTextFrame, 0, kMatchAttributesSet).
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
// MatchArtSpec changed since it was made into one that could match nothing is refused as the constructor refuses
// it. More records than the host's 16-bit count can carry give none at all: a search cut short would answer a
// question nobody asked.
std::vector<HostMatchingSpec> __matchingRecords(const std::vector<MatchArtSpec>& specs);

} // namespace vkc::core
