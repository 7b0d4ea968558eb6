#include "vkccoreMatchArtSpec.h"

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace vkc::core {

namespace {

// A search for such a MatchArtSpec would silently find nothing, and a plug-in would take that for an empty
// document: it is refused where it is made, with the reason, so that its author sees it on the first run.
void refuseUnmatchable(int32_t artTypes, int32_t state) {
    if (state != kMatchAttributesSet && state != kMatchAttributesClear)
        throw std::invalid_argument("MatchArtSpec: the state " + std::to_string(state) +
                                    " is neither kMatchAttributesSet (10) nor kMatchAttributesClear (20): it would "
                                    "match nothing");
    if (artTypesToHost(MatchArtType(artTypes)).empty()) {
        char word[16];
        std::snprintf(word, sizeof(word), "0x%x", unsigned(artTypes));
        throw std::invalid_argument(std::string("MatchArtSpec: the art types ") + word +
                                    " name no art type: it would match nothing");
    }
}

} // namespace

MatchArtSpec::MatchArtSpec(int32_t artTypes, int32_t attributes, int32_t state)
    : artTypes(artTypes), attributes(attributes), state(state) {
    refuseUnmatchable(artTypes, state);
}

std::vector<HostMatchingSpec> __matchingRecords(const std::vector<MatchArtSpec>& specs) {
    std::vector<HostMatchingSpec> records;
    for (const MatchArtSpec& spec : specs) {
        refuseUnmatchable(spec.artTypes, spec.state);
        const int32_t mask = matchAttributesToHost(ArtAttribute(spec.attributes));
        const int32_t value = spec.state == kMatchAttributesSet ? mask : 0;
        for (int16_t type : artTypesToHost(MatchArtType(spec.artTypes))) {
            records.push_back(HostMatchingSpec{type, mask, value});
            if (records.size() > size_t(std::numeric_limits<int16_t>::max()))
                return {};
        }
    }
    return records;
}

} // namespace vkc::core
