// The suites around art beside "AI Art Suite": styles, symbol instances, clip groups, plug-in groups' results,
// expansion, isolation, matching and the memory blocks matching hands out, and the bridge from text art to the text
// engine. Outs are written on success only; dead or wrong-kind handles answer kHostDeadHandleErr, art of a type an
// entry does not take kHostWrongArtTypeErr.
#pragma once

#include <cstddef>
#include <type_traits>

#include "HostLayerSuites.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostArtStyleOpaque* HostArtStyleHandle;
// A symbol is the kind of pattern whose definition is art.
typedef struct HostPatternOpaque* HostPatternHandle;
typedef struct HostTextFrameOpaque* HostTextFrameRef;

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
};
HOST_SUITE_ENTRY(HostAIArtStyleSuite, getArtStyle, 1);
HOST_SUITE_ENTRY(HostAIArtStyleSuite, setArtStyle, 6);

// "AI Symbol Suite" 6: of symbol instances only.
struct HostAISymbolSuite {
    HOST_UNUSED_ENTRIES(unused0, 23);
    HostErr (*getSymbolOfInstance)(HostArtHandle art, HostPatternHandle* symbol);
    // The symbol must belong to the instance's document.
    HostErr (*setSymbolOfInstance)(HostArtHandle art, HostPatternHandle symbol);
};
HOST_SUITE_ENTRY(HostAISymbolSuite, getSymbolOfInstance, 23);
HOST_SUITE_ENTRY(HostAISymbolSuite, setSymbolOfInstance, 24);

// "AI Group Suite" 4: of groups only.
struct HostAIGroupSuite {
    HostErr (*getGroupClipped)(HostArtHandle art, HostBool* clipped);
};
HOST_SUITE_ENTRY(HostAIGroupSuite, getGroupClipped, 0);

// "AI Expand Suite" 3
struct HostAIExpandSuite {
    // A new group holding a deep copy of the art takes its place; the art's handle dies. The flags and steps choose
    // what to expand on a real host; this one expands everything the same way.
    HostErr (*expand)(HostArtHandle art, int32_t flags, int32_t steps);
};
HOST_SUITE_ENTRY(HostAIExpandSuite, expand, 0);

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
    HOST_UNUSED_ENTRIES(unused0, 6);
    // The art's descendants that match any of the specs, depth first and front to back, each once; layer groups are
    // searched but never matched. *matches receives a block of *count handles, even when none match, which the
    // caller gives back through "AI MdMemory Suite".
    HostErr (*getMatchingArtFromArt)(HostArtHandle art, const HostMatchingSpec* specs, uint16_t count,
                                     HostArtHandle** matches, int32_t* matchCount);
};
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
}

// The host reads matching specs as they lie in memory.
static_assert(sizeof(HostMatchingSpec) == 12);
static_assert(offsetof(HostMatchingSpec, type) == 0 && std::is_same_v<decltype(HostMatchingSpec::type), int16_t>);
static_assert(offsetof(HostMatchingSpec, mask) == 4 && std::is_same_v<decltype(HostMatchingSpec::mask), int32_t>);
static_assert(offsetof(HostMatchingSpec, value) == 8 && std::is_same_v<decltype(HostMatchingSpec::value), int32_t>);
