// What the host keeps of colours: custom colours, each of the document that was current when it was made, and the
// gradients and patterns tests ask for. Keyed by their handles' numbers; a custom colour whose document has closed
// is dead.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HostSuites.h"

namespace hostsim {

class Host;

struct __HostCustomColor {
    uint64_t document = 0;
    HostCustomColorRecord record{};
    std::u16string name;
};

struct __HostGradient {
    uint64_t document = 0;
    std::u16string name;
    int16_t type = 0;
    std::vector<HostGradientStop> stops;
};

struct __HostColorState {
    std::map<uint64_t, __HostCustomColor> customColors;
    // Custom colours made through the suite (not those a test added).
    size_t created = 0;
    std::set<uint64_t> gradients;
    std::set<uint64_t> patterns;
    // Gradients of documents, which the gradient suite knows (those above it does not).
    std::map<uint64_t, __HostGradient> documentGradients;
};

// Converts one sample by the host's formulas (HostColorSuites.h). False, with nothing written, for a space it
// does not know.
bool __convertColorSample(int32_t from, const float* source, int32_t to, float* destination);

void installColorSuites(Host& host);

} // namespace hostsim
