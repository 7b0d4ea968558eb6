#include "vkccoreMatchArtSpec.h"

#include <limits>

namespace vkc::core {

MatchArtSpec::MatchArtSpec(int32_t artTypes, int32_t attributes, int32_t state)
    : artTypes(artTypes), attributes(attributes), state(state) {}

std::vector<HostMatchingSpec> __matchingRecords(const std::vector<MatchArtSpec>& specs) {
    std::vector<HostMatchingSpec> records;
    for (const MatchArtSpec& spec : specs) {
        if (spec.state != kMatchAttributesSet && spec.state != kMatchAttributesClear)
            continue;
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
