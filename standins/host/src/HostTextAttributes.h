// The text engine's attribute model: the 48 character attributes (plus synthetic bold and italic, which only the
// inspector reports) and the 31 paragraph attributes, each unassigned or assigned with a value, and the tables that
// tie each attribute to its entries of the feature and inspector suites.
//
// Rules of the model:
// - A character has local attributes, a named character style and a manual kern; a paragraph has local attributes
//   and a named paragraph style. The effective value of an attribute is the local one, else the named style's, else
//   the document's default (every attribute assigned: "DejaVu Sans", size 12, black RGB fill, justification 0, the
//   rest zero, empty dashes, no tab stops, an empty default character set).
// - A feature set is a stand-alone attribute set; a range's "unique" set assigns an attribute where every character
//   (paragraph) of the text has one effective value, its "unique local" set where all have it locally and equal.
// - Inspector arrays list the distinct effective values over the text, in order of first occurrence.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "HostColorSuites.h"

namespace hostsim {

struct __HostDocumentModelState;
struct __HostState;

// A font attribute: the engine font's number (fonts belong to their host font), 0 for none.
struct __HostFontValue {
    uint64_t id = 0;
    bool operator==(const __HostFontValue&) const = default;
};

// A paint attribute: the colour it carries.
struct __HostPaintValue {
    HostColor color{};
    bool operator==(const __HostPaintValue& other) const;
};

struct __HostTabStopValue {
    int32_t type = 0;
    float position = 0;
    std::optional<std::u16string> leader;
    char16_t decimal = 0;
    bool operator==(const __HostTabStopValue&) const = default;
};
using __HostTabStopList = std::vector<__HostTabStopValue>;

struct __HostCharAttributes;
// Paragraph attribute 30 holds a whole character set; shared, never changed in place.
struct __HostCharSetValue {
    std::shared_ptr<const __HostCharAttributes> set;
    bool operator==(const __HostCharSetValue& other) const;
};

using __HostAttributeValue = std::variant<bool, int32_t, float, __HostFontValue, __HostPaintValue, std::vector<float>,
                                          __HostTabStopList, __HostCharSetValue>;

enum class __HostAttributeKind { Bool, Int, Real, Font, Paint, Dash, TabStops, CharSet };

constexpr int kHostCharAttributeCount = 48;
constexpr int kHostCharSlotCount = 50; // with synthetic bold and italic
constexpr int kHostParaAttributeCount = 31;
constexpr int kHostSyntheticBold = 48;
constexpr int kHostSyntheticItalic = 49;

// One attribute: where it lives in the feature suite (get, set, clear; -1 for none) and in the inspector suite.
struct __HostAttributeInfo {
    const char* name;
    __HostAttributeKind kind;
    int get, set, clear;
    int inspect;
};

// Indexed by slot: the character attributes in the order of their getters, then synthetic bold and italic.
extern const std::array<__HostAttributeInfo, kHostCharSlotCount> kHostCharAttributes;
extern const std::array<__HostAttributeInfo, kHostParaAttributeCount> kHostParaAttributes;

struct __HostCharAttributes {
    std::array<std::optional<__HostAttributeValue>, kHostCharSlotCount> values;
    bool operator==(const __HostCharAttributes&) const = default;
};
struct __HostParaAttributes {
    std::array<std::optional<__HostAttributeValue>, kHostParaAttributeCount> values;
    bool operator==(const __HostParaAttributes&) const = default;
};

// The document default of a slot: every attribute assigned (see the rules above). The font is the engine font of
// the first host font of the family "DejaVu Sans", none when the host has no such font.
__HostAttributeValue defaultCharValue(const __HostState& s, int slot);
__HostAttributeValue defaultParaValue(int index);
__HostCharAttributes defaultCharAttributes(const __HostState& s);
__HostParaAttributes defaultParaAttributes();

// The zero of a kind, written by a getter of an unassigned plain attribute.
__HostAttributeValue zeroValue(__HostAttributeKind kind);

// The attribute behind a feature-suite entry: (index, what the entry does); nothing for an entry of no attribute.
enum class __HostFeatureOp { Get, Set, Clear };
struct __HostFeatureEntry {
    int index;
    __HostFeatureOp op;
};
std::optional<__HostFeatureEntry> charFeatureEntry(int entry);
std::optional<__HostFeatureEntry> paraFeatureEntry(int entry);
// The slot an inspector entry reports; nothing for an entry of no attribute.
std::optional<int> charInspectorEntry(int entry);
std::optional<int> paraInspectorEntry(int entry);

// Where each of `sets` has one value for the index (all assigned and equal), that value; else nothing.
template <class Set> std::optional<__HostAttributeValue> commonValue(const std::vector<const Set*>& sets, int index) {
    if (sets.empty() || !sets.front()->values[size_t(index)])
        return std::nullopt;
    const __HostAttributeValue& first = *sets.front()->values[size_t(index)];
    for (const Set* set : sets)
        if (!set->values[size_t(index)] || !(*set->values[size_t(index)] == first))
            return std::nullopt;
    return first;
}

// Distinct values in order of first occurrence.
std::vector<__HostAttributeValue> distinctValues(const std::vector<__HostAttributeValue>& values);

// A tab-stop list with `stop` put in: it replaces the stop at an equal position, else goes in by position.
void replaceOrAddTabStop(__HostTabStopList& stops, const __HostTabStopValue& stop);

} // namespace hostsim
