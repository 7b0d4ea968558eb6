// The attribute tables of the text engine and the value rules every attribute suite shares.
#include "HostTextAttributes.h"

#include <algorithm>
#include <cstring>

#include "HostState.h"

namespace hostsim {

using K = __HostAttributeKind;

const std::array<__HostAttributeInfo, kHostCharSlotCount> kHostCharAttributes{{
    {"font", K::Font, 5, 80, 155, 4},
    {"fontSize", K::Real, 6, 81, 156, 5},
    {"horizontalScale", K::Real, 7, 82, 157, 6},
    {"verticalScale", K::Real, 8, 83, 158, 7},
    {"autoLeading", K::Bool, 9, 84, 159, 10},
    {"leading", K::Real, 10, 85, 160, 11},
    {"tracking", K::Int, 11, 86, 161, 12},
    {"baselineShift", K::Real, 12, 87, 162, 13},
    {"characterRotation", K::Real, 13, 88, 163, 14},
    {"autoKernType", K::Int, 14, 89, 164, -1},
    {"fontCapsOption", K::Int, 15, 90, 165, 15},
    {"fontBaselineOption", K::Int, 16, 91, 166, 16},
    {"fontOpenTypePositionOption", K::Int, 17, 92, 167, 17},
    {"strikethroughPosition", K::Int, 18, 93, 168, 18},
    {"underlinePosition", K::Int, 19, 94, 169, 19},
    {"underlineOffset", K::Real, 20, 95, 170, 20},
    {"ligature", K::Bool, 21, 96, 171, 21},
    {"discretionaryLigatures", K::Bool, 22, 97, 172, 22},
    {"contextualLigatures", K::Bool, 23, 98, 173, 23},
    {"alternateLigatures", K::Bool, 24, 99, 174, 24},
    {"oldStyle", K::Bool, 25, 100, 175, 25},
    {"fractions", K::Bool, 26, 101, 176, 26},
    {"ordinals", K::Bool, 27, 102, 177, 27},
    {"swash", K::Bool, 28, 103, 178, 28},
    {"titling", K::Bool, 29, 104, 179, 29},
    {"connectionForms", K::Bool, 30, 105, 180, 30},
    {"stylisticAlternates", K::Bool, 31, 106, 181, 31},
    {"ornaments", K::Bool, 32, 107, 182, 32},
    {"figureStyle", K::Int, 33, 108, 183, 33},
    {"noBreak", K::Bool, 55, 130, 204, 54},
    {"fillColor", K::Paint, 56, 131, 205, 55},
    {"fill", K::Bool, 58, 133, 207, 57},
    {"fillVisible", K::Bool, 234, 236, 238, 79},
    {"strokeColor", K::Paint, 57, 132, 206, 56},
    {"stroke", K::Bool, 59, 134, 208, 58},
    {"strokeVisible", K::Bool, 235, 237, 239, 80},
    {"fillFirst", K::Bool, 60, 135, 209, 59},
    {"fillOverprint", K::Bool, 61, 136, 210, 60},
    {"strokeOverprint", K::Bool, 62, 137, 211, 61},
    {"fillBackgroundColor", K::Paint, 240, 242, 244, 81},
    {"fillBackground", K::Bool, 241, 243, 245, 82},
    {"lineCap", K::Int, 63, 138, 212, 62},
    {"lineJoin", K::Int, 64, 139, 213, 63},
    {"lineWidth", K::Real, 65, 140, 214, 64},
    {"miterLimit", K::Real, 66, 141, 215, 65},
    {"lineDashOffset", K::Real, 67, 142, 216, 66},
    {"lineDashArray", K::Dash, 68, 143, 217, 67},
    {"language", K::Int, 39, 114, 189, -1},
    {"syntheticBold", K::Bool, -1, -1, -1, 8},
    {"syntheticItalic", K::Bool, -1, -1, -1, 9},
}};

// The three spacing triples share one clear entry each (101 to 103); the default tab width has none.
const std::array<__HostAttributeInfo, kHostParaAttributeCount> kHostParaAttributes{{
    {"justification", K::Int, 5, 46, 87, 4},
    {"firstLineIndent", K::Real, 6, 47, 88, 5},
    {"startIndent", K::Real, 7, 48, 89, 6},
    {"endIndent", K::Real, 8, 49, 90, 7},
    {"spaceBefore", K::Real, 9, 50, 91, 8},
    {"spaceAfter", K::Real, 10, 51, 92, 9},
    {"autoHyphenate", K::Bool, 11, 52, 93, 10},
    {"hyphenatedWordSize", K::Int, 12, 53, 94, 11},
    {"preHyphenSize", K::Int, 13, 54, 95, 12},
    {"postHyphenSize", K::Int, 14, 55, 96, 13},
    {"consecutiveHyphenLimit", K::Int, 15, 56, 97, 14},
    {"hyphenationZone", K::Real, 16, 57, 98, 15},
    {"hyphenateCapitalized", K::Bool, 17, 58, 99, 16},
    {"hyphenationPreference", K::Real, 18, 59, 100, 17},
    {"desiredWordSpacing", K::Real, 19, 60, 101, 18},
    {"minWordSpacing", K::Real, 21, 62, 101, 20},
    {"maxWordSpacing", K::Real, 20, 61, 101, 19},
    {"desiredLetterSpacing", K::Real, 22, 63, 102, 21},
    {"minLetterSpacing", K::Real, 24, 65, 102, 23},
    {"maxLetterSpacing", K::Real, 23, 64, 102, 22},
    {"desiredGlyphScaling", K::Real, 25, 66, 103, 24},
    {"minGlyphScaling", K::Real, 27, 68, 103, 26},
    {"maxGlyphScaling", K::Real, 26, 67, 103, 25},
    {"singleWordJustification", K::Int, 28, 69, 104, 27},
    {"autoLeadingPercentage", K::Real, 29, 70, 105, 28},
    {"leadingType", K::Int, 30, 71, 106, 29},
    {"tabStops", K::TabStops, 31, 72, 107, -1},
    {"defaultTabWidth", K::Real, 32, 73, -1, 31},
    {"everyLineComposer", K::Bool, 41, 82, 116, 40},
    {"defaultCharFeatures", K::CharSet, 42, 83, 117, -1},
    {"composerEngine", K::Int, 126, 127, 128, 44},
}};

bool __HostPaintValue::operator==(const __HostPaintValue& other) const {
    // Colours are always built from a zeroed record, so the bytes of two equal colours are equal.
    return std::memcmp(&color, &other.color, sizeof(HostColor)) == 0;
}

bool __HostCharSetValue::operator==(const __HostCharSetValue& other) const {
    if (set == other.set)
        return true;
    return set && other.set && *set == *other.set;
}

__HostAttributeValue zeroValue(__HostAttributeKind kind) {
    switch (kind) {
    case K::Bool:
        return false;
    case K::Int:
        return int32_t(0);
    case K::Real:
        return 0.0f;
    case K::Font:
        return __HostFontValue{};
    case K::Paint:
        return __HostPaintValue{};
    case K::Dash:
        return std::vector<float>{};
    case K::TabStops:
        return __HostTabStopList{};
    case K::CharSet:
        return __HostCharSetValue{std::make_shared<const __HostCharAttributes>()};
    }
    return false;
}

__HostAttributeValue defaultCharValue(const __HostState& s, int slot) {
    const std::string name = kHostCharAttributes[size_t(slot)].name;
    if (name == "font") {
        for (const __HostFont& f : s.app.fonts)
            if (f.family == "DejaVu Sans")
                return __HostFontValue{f.textFont};
        return __HostFontValue{};
    }
    if (name == "fontSize")
        return 12.0f;
    if (name == "fillColor") {
        __HostPaintValue black;
        black.color.kind = kHostThreeColor;
        return black;
    }
    return zeroValue(kHostCharAttributes[size_t(slot)].kind);
}

__HostAttributeValue defaultParaValue(int index) {
    return zeroValue(kHostParaAttributes[size_t(index)].kind);
}

__HostCharAttributes defaultCharAttributes(const __HostState& s) {
    __HostCharAttributes set;
    for (int slot = 0; slot < kHostCharSlotCount; ++slot)
        set.values[size_t(slot)] = defaultCharValue(s, slot);
    return set;
}

__HostParaAttributes defaultParaAttributes() {
    __HostParaAttributes set;
    for (int i = 0; i < kHostParaAttributeCount; ++i)
        set.values[size_t(i)] = defaultParaValue(i);
    return set;
}

namespace {

template <size_t N>
std::optional<__HostFeatureEntry> featureEntry(const std::array<__HostAttributeInfo, N>& table, int entry) {
    for (size_t i = 0; i < N; ++i) {
        if (table[i].get == entry)
            return __HostFeatureEntry{int(i), __HostFeatureOp::Get};
        if (table[i].set == entry)
            return __HostFeatureEntry{int(i), __HostFeatureOp::Set};
        // A shared clearer names the first attribute of its triple.
        if (table[i].clear == entry)
            return __HostFeatureEntry{int(i), __HostFeatureOp::Clear};
    }
    return std::nullopt;
}

template <size_t N> std::optional<int> inspectorEntry(const std::array<__HostAttributeInfo, N>& table, int entry) {
    for (size_t i = 0; i < N; ++i)
        if (table[i].inspect == entry)
            return int(i);
    return std::nullopt;
}

} // namespace

std::optional<__HostFeatureEntry> charFeatureEntry(int entry) {
    return featureEntry(kHostCharAttributes, entry);
}
std::optional<__HostFeatureEntry> paraFeatureEntry(int entry) {
    return featureEntry(kHostParaAttributes, entry);
}
std::optional<int> charInspectorEntry(int entry) {
    return inspectorEntry(kHostCharAttributes, entry);
}
std::optional<int> paraInspectorEntry(int entry) {
    return inspectorEntry(kHostParaAttributes, entry);
}

std::vector<__HostAttributeValue> distinctValues(const std::vector<__HostAttributeValue>& values) {
    std::vector<__HostAttributeValue> out;
    for (const __HostAttributeValue& v : values)
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
    return out;
}

void replaceOrAddTabStop(__HostTabStopList& stops, const __HostTabStopValue& stop) {
    auto it = std::find_if(stops.begin(), stops.end(),
                           [&](const __HostTabStopValue& s) { return s.position >= stop.position; });
    if (it != stops.end() && it->position == stop.position)
        *it = stop;
    else
        stops.insert(it, stop);
}

} // namespace hostsim
