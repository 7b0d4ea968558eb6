// "AI Tag Suite" 3: named tags on art, each a type and a value, all C strings.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostArtOpaque* HostArtHandle;

struct HostAITagSuite {
    // Sets the art's tag of this name; a tag the art already has under the name is replaced.
    HostErr (*setTag)(HostArtHandle art, const char* name, const char* type, const char* value);
};
HOST_SUITE_ENTRY(HostAITagSuite, setTag, 0);
}
