// "AI Layer Suite" 12 and the one entry of "AI Art Suite" 16 that leads from art back to its layer.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostLayerOpaque* HostLayerHandle;
typedef struct HostArtOpaque* HostArtHandle;

struct HostAILayerSuite {
    HOST_UNUSED_ENTRIES(unused0, 2);
    // An error when the current document has no current layer.
    HostErr (*getCurrentLayer)(HostLayerHandle* layer);
    HOST_UNUSED_ENTRIES(unused3, 1);
    HostErr (*getLayerGroupArt)(HostLayerHandle layer, HostArtHandle* art);
};
HOST_SUITE_ENTRY(HostAILayerSuite, getCurrentLayer, 2);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerGroupArt, 4);

struct HostAIArtSuite {
    HOST_UNUSED_ENTRIES(unused0, 5);
    HostErr (*getLayerOfArt)(HostArtHandle art, HostLayerHandle* layer);
};
HOST_SUITE_ENTRY(HostAIArtSuite, getLayerOfArt, 5);
}
