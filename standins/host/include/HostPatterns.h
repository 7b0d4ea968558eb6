// The gradients and patterns of the host's documents as tests build, read and change them: gradients with their
// stops, and the one handle space of fill patterns, brush patterns and symbols (addSymbol in HostArtModel.h makes a
// symbol too). Free functions over a Host, like HostArtModel.h; nothing here logs a call or sends anything. Both die
// with their document; a dead handle changes nothing and answers false, null or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Host.h"

namespace hostsim {

// ---- gradients
struct GradientInfo {
    HostDocumentRef document = nullptr;
    std::u16string name;
    int16_t type = kHostLinearGradient;
    std::vector<HostGradientStop> stops; // as stored, not sorted
};
// The type is stored unchecked (a test may store one the type entry refuses). Null for a closed document.
HostGradientHandle addGradient(Host& host, HostDocumentRef document, const std::u16string& name, int16_t type,
                               const std::vector<HostGradientStop>& stops);
std::optional<GradientInfo> gradientInfo(const Host& host, HostGradientHandle gradient);
// The gradient dies, as the delete entry makes it.
bool removeGradient(Host& host, HostGradientHandle gradient);
// A stop record of an RGB colour.
HostGradientStop rgbStop(float midPoint, float rampPoint, float red, float green, float blue, float opacity);

// ---- fill patterns, brush patterns and symbols
enum class PatternKind : int32_t { fill = 1, brush = 2, symbol = 3 };
struct PatternInfo {
    HostDocumentRef document = nullptr;
    PatternKind kind = PatternKind::fill;
    std::u16string name;
    HostArtHandle definition = nullptr; // an empty group outside the layers until set
    HostRealRect tile{};                // fill and brush patterns
    bool editing = false;
};
// A new fill or brush pattern with an empty group as its definition (PatternKind::symbol makes a symbol, as
// addSymbol does, named and tiled as given). Null for a closed document.
HostPatternHandle addPattern(Host& host, HostDocumentRef document, PatternKind kind, const std::u16string& name,
                             const HostRealRect& tile = {});
std::optional<PatternInfo> patternInfo(const Host& host, HostPatternHandle pattern);
bool setPatternName(Host& host, HostPatternHandle pattern, const std::u16string& name);
// The pattern dies (its definition with it), whatever refers to it.
bool removePattern(Host& host, HostPatternHandle pattern);
// Live symbol-instance art of the symbol.
size_t instanceCount(const Host& host, HostPatternHandle symbol);

} // namespace hostsim
