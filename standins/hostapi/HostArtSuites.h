// The suites around art beside "AI Art Suite": styles, symbol instances, clip groups, plug-in groups' results,
// expansion, isolation, matching and the memory blocks matching hands out, the bridge from text art to the text
// engine, transforms, path segments, path styles and blending. Outs are written on success only; dead or wrong-kind
// handles answer kHostDeadHandleErr, art of a type an entry does not take kHostWrongArtTypeErr.
#pragma once

#include <cstddef>
#include <type_traits>

#include "HostLayerSuites.h"
#include "HostTextRefs.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostArtStyleOpaque* HostArtStyleHandle;
// A symbol is the kind of pattern whose definition is art.
typedef struct HostPatternOpaque* HostPatternHandle;

// One query of the matching entry: art of `type` (-1: any) whose (word & mask) == value.
typedef struct HostMatchingSpec {
    int16_t type;
    int32_t mask;
    int32_t value;
} HostMatchingSpec;

// "AI Art Style Suite" 6
struct HostAIArtStyleSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*getArtStyle)(HostArtHandle art, HostArtStyleHandle* style);
    HOST_UNUSED_ENTRIES(unused2, 4);
    // The style must belong to the art's document.
    HostErr (*setArtStyle)(HostArtHandle art, HostArtStyleHandle style);
    HOST_UNUSED_ENTRIES(unused7, 1);
    // The name into *name (a new host string when *name is null, the given one changed in place otherwise), and
    // whether the host generated it.
    HostErr (*getArtStyleName)(HostArtStyleHandle style, HostUnicodeStringRef* name, HostBool* isDefaultName);
    // The name becomes the caller's own: no longer a default name.
    HostErr (*setArtStyleName)(HostArtStyleHandle style, HostUnicodeStringRef name);
    HOST_UNUSED_ENTRIES(unused10, 14);
    HostBool (*isArtStyleValid)(HostArtStyleHandle style);
    HOST_UNUSED_ENTRIES(unused25, 1);
    HostErr (*getArtStyleType)(HostArtStyleHandle style, int16_t* type);
    HOST_UNUSED_ENTRIES(unused27, 5);
    // The style's flag word & mask; 0 for a dead style.
    int32_t (*getArtStyleFlags)(HostArtStyleHandle style, int32_t mask);
};
HOST_SUITE_ENTRY(HostAIArtStyleSuite, getArtStyle, 1);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, setArtStyle, 6);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, getArtStyleName, 8);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, setArtStyleName, 9);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, isArtStyleValid, 24);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, getArtStyleType, 26);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, getArtStyleFlags, 32);

// A style parser holds a snapshot of one style's items, taken when it parses; the items' handles die with it.
typedef struct HostStyleParserOpaque* HostStyleParserRef;
typedef struct HostParserPaintFieldOpaque* HostParserPaintField;
typedef struct HostParserEffectOpaque* HostParserEffect;
typedef struct HostParserBlendFieldOpaque* HostParserBlendField;

// "AI Art Style Parser Suite" 7. Entries answering a value answer 0 (or false) for a dead parser or one that has
// parsed nothing.
struct HostAIArtStyleParserSuite {
    HostErr (*newParser)(HostStyleParserRef* parser);
    HostErr (*disposeParser)(HostStyleParserRef parser);
    // Takes the snapshot, replacing any earlier one.
    HostErr (*parseStyle)(HostStyleParserRef parser, HostArtStyleHandle style);
    HOST_UNUSED_ENTRIES(unused3, 1);
    // Whether the parsed style can be taken apart; 0 for one that cannot.
    HostBool (*isStyleParseable)(HostStyleParserRef parser);
    int32_t (*countPreEffects)(HostStyleParserRef parser);
    int32_t (*countPostEffects)(HostStyleParserRef parser);
    int32_t (*countPaintFields)(HostStyleParserRef parser);
    HOST_UNUSED_ENTRIES(unused8, 1);
    HostErr (*getPreEffectAt)(HostStyleParserRef parser, int32_t index, HostParserEffect* effect);
    HostErr (*getPostEffectAt)(HostStyleParserRef parser, int32_t index, HostParserEffect* effect);
    HostErr (*getPaintFieldAt)(HostStyleParserRef parser, int32_t index, HostParserPaintField* field);
    HOST_UNUSED_ENTRIES(unused12, 1);
    HostErr (*getBlendField)(HostStyleParserRef parser, HostParserBlendField* field);
    HOST_UNUSED_ENTRIES(unused14, 10);
    // Success with null when the style has none.
    HostErr (*getFocusFill)(HostStyleParserRef parser, HostParserPaintField* field);
    HostErr (*getFocusStroke)(HostStyleParserRef parser, HostParserPaintField* field);
    HOST_UNUSED_ENTRIES(unused26, 5);
    // Four facts of the parsed style the host keeps to itself; tests set them.
    HostBool (*parserQuery31)(HostStyleParserRef parser);
    HostBool (*parserQuery32)(HostStyleParserRef parser);
    HostBool (*parserQuery33)(HostStyleParserRef parser);
    HostBool (*parserQuery34)(HostStyleParserRef parser);
};
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, newParser, 0);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, disposeParser, 1);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, parseStyle, 2);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, isStyleParseable, 4);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, countPreEffects, 5);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, countPostEffects, 6);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, countPaintFields, 7);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, getPreEffectAt, 9);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, getPostEffectAt, 10);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, getPaintFieldAt, 11);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, getBlendField, 13);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, getFocusFill, 24);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, getFocusStroke, 25);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, parserQuery31, 31);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, parserQuery32, 32);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, parserQuery33, 33);
HOST_SUITE_ENTRY(HostAIArtStyleParserSuite, parserQuery34, 34);

// "AI Symbol Suite" 6: symbols (patterns of the symbol kind; any other pattern answers kHostDeadHandleErr) and their
// instances.
struct HostAISymbolSuite {
    HOST_UNUSED_ENTRIES(unused0, 9);
    // Refused (kHostBadParameterErr) while instances of the symbol exist.
    HostErr (*deleteSymbol)(HostPatternHandle symbol);
    HostBool (*validateSymbol)(HostPatternHandle symbol);
    // The definition art, kept outside the layers.
    HostErr (*getSymbolPattern)(HostPatternHandle symbol, HostArtHandle* art);
    HOST_UNUSED_ENTRIES(unused12, 2);
    // A deep copy of the art becomes the definition; the flags are logged and change nothing.
    HostErr (*setSymbolPattern)(HostPatternHandle symbol, HostArtHandle art, int32_t flags);
    HOST_UNUSED_ENTRIES(unused15, 6);
    // A new instance whose matrix moves the definition's bounds centre to the point, placed by the paint order
    // relative to the art (null: none) as the art suite places new art.
    HostErr (*newInstance)(HostPatternHandle symbol, HostRealPoint center, int16_t order, HostArtHandle relative,
                           HostArtHandle* instance);
    HOST_UNUSED_ENTRIES(unused22, 1);
    HostErr (*getSymbolOfInstance)(HostArtHandle art, HostPatternHandle* symbol);
    // The symbol must belong to the instance's document.
    HostErr (*setSymbolOfInstance)(HostArtHandle art, HostPatternHandle symbol);
    HOST_UNUSED_ENTRIES(unused25, 23);
    // The symbol becomes the one its document edits; the art (null: none) is logged and changes nothing.
    HostErr (*enterSymbolEditMode)(HostPatternHandle symbol, HostArtHandle art);
    HOST_UNUSED_ENTRIES(unused49, 3);
    HostBool (*isEditingSymbol)(HostPatternHandle symbol);
};
HOST_SUITE_ENTRY(HostAISymbolSuite, deleteSymbol, 9);
HOST_SUITE_ENTRY(HostAISymbolSuite, validateSymbol, 10);
HOST_SUITE_ENTRY(HostAISymbolSuite, getSymbolPattern, 11);
HOST_SUITE_ENTRY(HostAISymbolSuite, setSymbolPattern, 14);
HOST_SUITE_ENTRY(HostAISymbolSuite, newInstance, 21);
HOST_SUITE_ENTRY(HostAISymbolSuite, getSymbolOfInstance, 23);
HOST_SUITE_ENTRY(HostAISymbolSuite, setSymbolOfInstance, 24);
HOST_SUITE_ENTRY(HostAISymbolSuite, enterSymbolEditMode, 48);
HOST_SUITE_ENTRY(HostAISymbolSuite, isEditingSymbol, 52);

// "AI Group Suite" 4: of groups only.
struct HostAIGroupSuite {
    HostErr (*getGroupClipped)(HostArtHandle art, HostBool* clipped);
    HostErr (*setGroupClipped)(HostArtHandle art, HostBool clipped);
};
HOST_SUITE_ENTRY(HostAIGroupSuite, getGroupClipped, 0);
HOST_SUITE_ENTRY(HostAIGroupSuite, setGroupClipped, 1);

// "AI Expand Suite" 3
struct HostAIExpandSuite {
    // A new group takes the art's place and the art's handle dies. For a text frame with kHostExpandTextOutlines
    // the group holds the glyph outlines of its text; otherwise a deep copy of the art.
    HostErr (*expand)(HostArtHandle art, int32_t flags, int32_t steps);
};
HOST_SUITE_ENTRY(HostAIExpandSuite, expand, 0);
enum : int32_t { kHostExpandTextOutlines = 0x2 };

// "AI Isolation Mode" 3: isolation of a group in the art's document.
struct HostAIIsolationModeSuite {
    // true isolates the art (a group that is no layer's); false leaves the isolation of this art.
    HostErr (*setArtIsolated)(HostArtHandle art, HostBool isolate);
    HOST_UNUSED_ENTRIES(unused1, 1);
    // The current document's isolated art, null when none. This host keeps no list of its parents: `parents` must
    // be null.
    HostErr (*getIsolatedArtAndParents)(HostArtHandle* art, void* parents);
    HostBool (*isInIsolationMode)();
    // Whether the art lies inside the isolated art (the isolated art itself does not).
    HostBool (*isArtInsideIsolation)(HostArtHandle art);
    HOST_UNUSED_ENTRIES(unused5, 1);
    HostBool (*canIsolateArt)(HostArtHandle art);
};
HOST_SUITE_ENTRY(HostAIIsolationModeSuite, setArtIsolated, 0);
HOST_SUITE_ENTRY(HostAIIsolationModeSuite, getIsolatedArtAndParents, 2);
HOST_SUITE_ENTRY(HostAIIsolationModeSuite, isInIsolationMode, 3);
HOST_SUITE_ENTRY(HostAIIsolationModeSuite, isArtInsideIsolation, 4);
HOST_SUITE_ENTRY(HostAIIsolationModeSuite, canIsolateArt, 6);

// "AI Matching Art Suite" 6
struct HostAIMatchingArtSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    // The art of the current document's layers, from layer 0 on, that matches any of the specs, as
    // getMatchingArtFromArt finds it in each layer's group art. An error without a current document.
    HostErr (*getMatchingArt)(const HostMatchingSpec* specs, uint16_t count, HostArtHandle** matches,
                              int32_t* matchCount);
    HOST_UNUSED_ENTRIES(unused2, 4);
    // The art's descendants that match any of the specs, depth first and front to back, each once; layer groups are
    // searched but never matched. *matches receives a block of *count handles, even when none match, which the
    // caller gives back through "AI MdMemory Suite".
    HostErr (*getMatchingArtFromArt)(HostArtHandle art, const HostMatchingSpec* specs, uint16_t count,
                                     HostArtHandle** matches, int32_t* matchCount);
};
HOST_SUITE_ENTRY(HostAIMatchingArtSuite, getMatchingArt, 1);
HOST_SUITE_ENTRY(HostAIMatchingArtSuite, getMatchingArtFromArt, 6);

// "AI MdMemory Suite" 2
struct HostAIMdMemorySuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    // An error for a block the host did not hand out or has taken back.
    HostErr (*disposeHandle)(void* block);
};
HOST_SUITE_ENTRY(HostAIMdMemorySuite, disposeHandle, 1);

// "AI Text Frame Suite" 3: text-frame art and the text engine's frames.
struct HostAITextFrameSuite {
    HOST_UNUSED_ENTRIES(unused0, 14);
    HostErr (*getTextFrameOfArt)(HostArtHandle art, HostTextFrameRef* frame);
    HostErr (*getArtOfTextFrame)(HostTextFrameRef frame, HostArtHandle* art);
};
HOST_SUITE_ENTRY(HostAITextFrameSuite, getTextFrameOfArt, 14);
HOST_SUITE_ENTRY(HostAITextFrameSuite, getArtOfTextFrame, 15);

// Bits of the transform entry's flags; the host keeps no others.
enum : int32_t {
    kHostTransformObjects = 0x1,       // move the art's points
    kHostTransformStrokeWidths = 0x10, // scale the stroke widths by the line scale
};

// "AI Transform Art Suite" 2
struct HostAITransformArtSuite {
    // Transforms the art and everything inside it, in host coordinates. A symbol instance takes the matrix onto its
    // own, placed, raster and text-frame art keep the bounds of their moved corners, foreign art stays.
    HostErr (*transformArt)(HostArtHandle art, const HostRealMatrix* matrix, float lineScale, int32_t flags);
};
HOST_SUITE_ENTRY(HostAITransformArtSuite, transformArt, 0);

// "AI Path Suite" 10: of paths only. Counts and indices are 16-bit; a range must lie within the path's segments.
struct HostAIPathSuite {
    HostErr (*getPathSegmentCount)(HostArtHandle art, int16_t* count);
    HOST_UNUSED_ENTRIES(unused1, 1);
    // Segments start .. start + count - 1 into `segments`.
    HostErr (*getPathSegments)(HostArtHandle art, int16_t start, int16_t count, HostPathSegment* segments);
    // Replaces segments start .. start + count - 1 with the records as given; the number of segments stays.
    HostErr (*setPathSegments)(HostArtHandle art, int16_t start, int16_t count, const HostPathSegment* segments);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getPathClosed)(HostArtHandle art, HostBool* closed);
    HOST_UNUSED_ENTRIES(unused7, 1);
    HostErr (*getPathGuide)(HostArtHandle art, HostBool* guide);
    HOST_UNUSED_ENTRIES(unused9, 4);
    // Signed area in host coordinates, positive counter-clockwise; an open path is closed by a straight line.
    HostErr (*getPathArea)(HostArtHandle art, float* area);
    // Arc length within `flatness`, the closing curve of a closed path included.
    HostErr (*getPathLength)(HostArtHandle art, float* length, float flatness);
};
HOST_SUITE_ENTRY(HostAIPathSuite, getPathSegmentCount, 0);
HOST_SUITE_ENTRY(HostAIPathSuite, getPathSegments, 2);
HOST_SUITE_ENTRY(HostAIPathSuite, setPathSegments, 3);
HOST_SUITE_ENTRY(HostAIPathSuite, getPathClosed, 6);
HOST_SUITE_ENTRY(HostAIPathSuite, getPathGuide, 8);
HOST_SUITE_ENTRY(HostAIPathSuite, getPathArea, 13);
HOST_SUITE_ENTRY(HostAIPathSuite, getPathLength, 14);

// How a path is painted, as far as this host knows it; read by member name.
typedef struct HostPathStyle {
    HostBool fillPaint;   // the fill is in use
    HostBool strokePaint; // the stroke is in use
    float strokeWidth;
} HostPathStyle;

// "AI Path Style Suite" 12
struct HostAIPathStyleSuite {
    // Fill and stroke in use as "AI Art Suite" entries 23 and 24 answer; the stroke width the art inherits (1 when
    // nobody says).
    HostErr (*getPathStyle)(HostArtHandle art, HostPathStyle* style);
};
HOST_SUITE_ENTRY(HostAIPathStyleSuite, getPathStyle, 0);

// "AI Blend Style Suite" 4: how art blends with what lies behind it. The getters answer values, not error codes:
// dead art reads mode 0, opacity 1 and knockout 0. Setters refuse values out of range.
enum : int32_t {
    kHostBlendModeCount = 16, // modes 0 (normal) to 15
    kHostKnockoutOff = 0,
    kHostKnockoutOn = 1,
    kHostKnockoutInherit = 2,
};
struct HostAIBlendStyleSuite {
    int32_t (*getBlendingMode)(HostArtHandle art);
    HostErr (*setBlendingMode)(HostArtHandle art, int32_t mode);
    // 0 transparent to 1 opaque.
    float (*getOpacity)(HostArtHandle art);
    HostErr (*setOpacity)(HostArtHandle art, float opacity);
    HOST_UNUSED_ENTRIES(unused4, 2);
    int32_t (*getKnockout)(HostArtHandle art);
    // The knockout that applies: an inheriting art's is its parent's, off at the top.
    int32_t (*getInheritedKnockout)(HostArtHandle art);
    HostErr (*setKnockout)(HostArtHandle art, int32_t knockout);
};
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, getBlendingMode, 0);
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, setBlendingMode, 1);
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, getOpacity, 2);
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, setOpacity, 3);
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, getKnockout, 6);
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, getInheritedKnockout, 7);
HOST_SUITE_ENTRY(HostAIBlendStyleSuite, setKnockout, 8);
}

// The host reads matching specs as they lie in memory.
static_assert(sizeof(HostMatchingSpec) == 12);
static_assert(offsetof(HostMatchingSpec, type) == 0 && std::is_same_v<decltype(HostMatchingSpec::type), int16_t>);
static_assert(offsetof(HostMatchingSpec, mask) == 4 && std::is_same_v<decltype(HostMatchingSpec::mask), int32_t>);
static_assert(offsetof(HostMatchingSpec, value) == 8 && std::is_same_v<decltype(HostMatchingSpec::value), int32_t>);
