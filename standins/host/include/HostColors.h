// The host's colours as tests drive them: custom colours of the current document, the count of those the suite
// made, gradient and pattern handles for colour records, and the conversion formulas of "AI Color Conversion Suite"
// (HostColorSuites.h) for computing expected values. Free functions over a Host, like HostDocumentModel.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Host.h"
#include "HostColorSuites.h"

namespace hostsim {

struct CustomColorInfo {
    HostDocumentRef document = nullptr;
    HostCustomColorRecord record{};
    std::u16string name;
};

// A custom colour of the current document, not counted among those the suite made; null without a current
// document.
HostCustomColorHandle addCustomColor(Host& host, const HostCustomColorRecord& record, const std::u16string& name);
// The custom colour dies, as it does when its document closes.
bool removeCustomColor(Host& host, HostCustomColorHandle color);
// Nothing for a dead custom colour.
std::optional<CustomColorInfo> customColor(const Host& host, HostCustomColorHandle color);
// Custom colours made through the suite's entry 0 since the host started.
size_t customColorsCreated(const Host& host);

// New handles the colour records of tests can refer to; the host's suites know nothing more of them.
HostGradientHandle newGradient(Host& host);
HostPatternHandle newPattern(Host& host);

// One sample by the host's formulas; false, with nothing written, for a space the host does not know.
bool convertColorSample(int32_t from, const float* source, int32_t to, float* destination);

} // namespace hostsim
