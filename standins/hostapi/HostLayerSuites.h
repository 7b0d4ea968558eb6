// "AI Layer Suite" 12 and the entries of "AI Art Suite" 16 that lead between a layer and its group art.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostLayerOpaque* HostLayerHandle;
typedef struct HostArtOpaque* HostArtHandle;

// Every entry works on the current document; without one, counts are 0 and lookups fail.
struct HostAILayerSuite {
    HostErr (*countLayers)(int32_t* count);
    HostErr (*getNthLayer)(int32_t index, HostLayerHandle* layer);
    // An error when the current document has no current layer.
    HostErr (*getCurrentLayer)(HostLayerHandle* layer);
};
HOST_SUITE_ENTRY(HostAILayerSuite, countLayers, 0);
HOST_SUITE_ENTRY(HostAILayerSuite, getNthLayer, 1);
HOST_SUITE_ENTRY(HostAILayerSuite, getCurrentLayer, 2);

struct HostAIArtSuite {
    HOST_UNUSED_ENTRIES(unused0, 4);
    // The group art that holds the layer's contents.
    HostErr (*getLayerGroupArt)(HostLayerHandle layer, HostArtHandle* art);
    HostErr (*getLayerOfArt)(HostArtHandle art, HostLayerHandle* layer);
};
HOST_SUITE_ENTRY(HostAIArtSuite, getLayerGroupArt, 4);
HOST_SUITE_ENTRY(HostAIArtSuite, getLayerOfArt, 5);
}

// The current document has no current layer.
constexpr HostErr kHostNoCurrentLayerErr = hostErrCode("LAY?");
