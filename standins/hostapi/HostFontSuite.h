// "AI Font Suite" 5: the host's fonts, each known by a key the host never reuses.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostFontKeyOpaque* HostFontKey;

struct HostAIFontSuite {
    HostErr (*count)(int32_t* count);
    HostErr (*indexedFont)(int32_t index, HostFontKey* key);
    HOST_UNUSED_ENTRIES(unused2, 45);
    // At most `room` UTF-16 units of the font's full name, without a terminator.
    HostErr (*getFullFontName)(HostFontKey key, char16_t* buffer, int32_t room);
};
HOST_SUITE_ENTRY(HostAIFontSuite, count, 0);
HOST_SUITE_ENTRY(HostAIFontSuite, indexedFont, 1);
HOST_SUITE_ENTRY(HostAIFontSuite, getFullFontName, 47);
}
