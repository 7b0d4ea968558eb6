// The text engine's attribute objects: feature sets, inspectors and the arrays they give, tab stops, paints, named
// style lists and their iterators, over the attribute values of the text model (HostTextEngine.h).
//
// How they work (our own choices where the framework leaves them open):
// - A feature set is a stand-alone attribute set; made by entry 3 every attribute is unassigned. A real that is no
//   finite number, or a font size outside the host's range (HostTextEngine.h), is refused with kHostOutOfRangeErr. A
//   getter of an unassigned attribute answers assigned 0 and writes the type's zero (an object getter null). Paragraph
//   features hold their tab stops and default character features: a set given to them is shared with its giver; the
//   three spacing clearers (101 to 103) clear whole triples. (The range suites make sets from text and apply them.)
// - An inspector looks at the ranges it holds, which follow edits; its arrays list the distinct effective values
//   over their text at call time, first occurrence first; an empty range gives the value at its position. A test
//   may plant the array the next inspector call gives.
// - A tab stop made by entry 3 is left-aligned at 0 with no leader and decimal character 0; its leader is read as
//   at most `capacity` units and a terminator; setting "" removes it. A tab-stop set holds its stops in position
//   order, one per position, whatever the order of edits: putting one in, or moving a member with its own
//   setter, replaces the stop at an equal position, else files it by position. A position that is not finite is
//   refused with kHostOutOfRangeErr.
// - Style lists: entry 5 lists every named style of the document, 6 those in use, 7 those in the range, 8 moves a
//   listed style to a position (a style not in the list fails).
// - "AIATE Paint Suite" 2: entry 0 fails for a paint a test marked unconvertible; entry 4 refuses a colour with a
//   channel outside 0 to 1 (or NaN), entry 7 a dash count outside 0..6 or a dash that is negative or no finite number,
//   each with kHostOutOfRangeErr, as a dash array given to character features is refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "HostState.h"
#include "HostTextEngine.h"

namespace hostsim {

// One attribute's entries: get, set and clear in the features suite (-1: none), and its inspector entry.
struct __TextAttributeInfo {
    const char* name;
    int get, set, clear;
    int inspect;
};
// In the order of the attribute numbers of HostTextEngine.h.
extern const std::array<__TextAttributeInfo, kTextCharAttrCount> kTextCharAttributes;
extern const std::array<__TextAttributeInfo, kTextParaAttrCount> kTextParaAttributes;

// ---- payloads

struct __TextTabStopData : __TextPayload {
    __TextTabStopValue stop;
    uint64_t set = 0; // the set it was last filed in, which may have let it go since
};
// A paint: the colour "AIATE Paint Suite" made it of, or one a test marked as having none.
struct __TextPaintData : __TextPayload {
    __TextPaint paint;
};
// Held tab stops in position order.
struct __TextTabStopsData : __TextPayload {
    std::vector<uint64_t> stops;
};
// Elements of any array kind; nothing marks a null element.
struct __TextArrayData : __TextPayload {
    std::vector<std::optional<__TextCharValue>> items;
};

// The array a test planted for the next inspector call, taken, as elements of an array of `kind`: nothing when
// none was planted, a null array as an empty inner optional. A planted number in a paint or dash-pattern array
// names a paint or real array whose value it stands for.
std::optional<std::optional<std::vector<std::optional<__TextCharValue>>>>
__takePlantedInspectorArray(__HostTextEngineState& e, __TextKind kind);

// A font value handed out: its ledger object (made on first use), counted once more; null for no font.
ATE::_Font* __giveFont(__HostTextEngineState& e, uint64_t font);

// ---- makers, each answering a new object with one caller reference

// Ends `holder`'s hold on `member`, which is freed when nothing else keeps it.
void __unhold(__HostTextEngineState& e, uint64_t holder, uint64_t member);
// Drops the caller reference a maker gave, for an object only a holder keeps.
void __releaseMadeReference(__HostTextEngineState& e, uint64_t id);

uint64_t __makeCharFeatures(__HostTextEngineState& e, const __TextCharAttrs& attrs);
uint64_t __makeParaFeatures(__HostTextEngineState& e, const __TextParaAttrs& attrs);
uint64_t __makeTabStops(__HostTextEngineState& e, const std::vector<__TextTabStopValue>& stops);
// Files `stop`, which `set` holds, by its position: a member at an equal position is replaced and let go.
void __fileTabStop(__HostTextEngineState& e, uint64_t set, uint64_t stop);
uint64_t __makePaint(__HostTextEngineState& e, const __TextPaint& paint);
uint64_t __makeArray(__HostTextEngineState& e, __TextKind kind, std::vector<std::optional<__TextCharValue>> items);
// An inspector over copies of the given ranges, which it holds.
uint64_t __makeInspector(__HostTextEngineState& e, __TextKind kind, const std::vector<uint64_t>& ranges);
// Writes an engine value to a getter's output: plain values as they are (a boolean as one byte), objects as a new
// caller reference (a font counted, a paint and a dash array made anew).
template <class Out> void __writeCharValue(__HostTextEngineState& e, const __TextCharValue& v, Out* out) {
    if constexpr (std::is_same_v<Out, HostBool>)
        *out = HostBool(std::get<int32_t>(v) != 0);
    else if constexpr (std::is_same_v<Out, int32_t> || std::is_same_v<Out, float>)
        *out = std::get<Out>(v);
    else if constexpr (std::is_same_v<Out, ATE::_Font*>)
        *out = __giveFont(e, std::get<uint64_t>(v));
    else if constexpr (std::is_same_v<Out, ATE::_ApplicationPaint*>)
        *out = handleRef<ATE::_ApplicationPaint*>(__makePaint(e, std::get<__TextPaint>(v)));
    else {
        static_assert(std::is_same_v<Out, ATE::_ArrayReal*>);
        std::vector<std::optional<__TextCharValue>> items;
        for (float f : std::get<std::vector<float>>(v))
            items.emplace_back(f);
        *out = handleRef<ATE::_ArrayReal*>(__makeArray(e, __TextKind::arrayReal, std::move(items)));
    }
}

// The spans an inspector looks at now.
std::vector<__TextSpan> __inspectorSpans(__HostTextEngineState& e, const __TextObject& inspector);

// Paragraph features keep tab stops and default character features as values until a caller asks for them; from
// then on as the held object handed out (at most one of each kind), shared with the caller.
// The held object of the kind standing for that attribute, made from the value when there is none yet; 0 when
// the attribute is unassigned.
uint64_t __paraFeatureObject(__HostTextEngineState& e, uint64_t features, __TextKind kind);
// Drops the held object of the kind and the value.
void __clearParaFeatureObject(__HostTextEngineState& e, uint64_t features, __TextKind kind);
// The attribute values a live paragraph features object stands for, its held objects read as values.
__TextParaAttrs __paraFeatureValues(__HostTextEngineState& e, const __TextObject& features);

// ---- the text's attributes over spans

// Distinct effective values of an attribute over the spans, first occurrence first.
std::vector<__TextCharValue> __inspectChars(__HostState& s, const std::vector<__TextSpan>& spans, int attribute);
std::vector<__TextParaValue> __inspectParas(__HostState& s, const std::vector<__TextSpan>& spans, int attribute);

// Named styles of the document in use by its characters (paragraphs), or only by those of `within`; in the
// document's order.
std::vector<uint64_t> __stylesUsed(__HostState& s, bool chars, uint64_t document,
                                   const std::optional<__TextSpan>& within);

// The attribute suites and the attribute entries of the range suites, over the text model's (installed first).
void installTextAttributeSuites(Host& host);
void installTextFeatureSuites(Host& host);
void installTextInspectorSuites(Host& host);
void installTextAttributeObjectSuites(Host& host);

} // namespace hostsim
