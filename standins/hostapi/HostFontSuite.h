// "AI Font Suite" 5: the host's fonts, each known by a key the host never reuses. Every font belongs to a typeface
// (its family, with a key of its own) at an index among the family's styles, and has a text-engine font reference.
// Unknown keys, typefaces, references and indices answer an error and leave the outs untouched.
#pragma once

#include "HostTextRefs.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostFontKeyOpaque* HostFontKey;
typedef struct HostTypefaceKeyOpaque* HostTypefaceKey;
// HostTextFontRef (HostTextRefs.h) is the text engine's name for a font.

// What the host tells of a font: fourteen 32-bit words, numbered from 0.
struct HostFontInfo {
    int32_t word[14];
};

// The selector of entry 17 that asks for the host's default font.
#define HOST_DEFAULT_FONT_SELECTOR (-2)

struct HostAIFontSuite {
    HostErr (*count)(int32_t* count);
    HostErr (*indexedFont)(int32_t index, HostFontKey* key);
    HOST_UNUSED_ENTRIES(unused2, 2);
    // The number of styles of a typeface.
    HostErr (*typefaceStyleCount)(HostTypefaceKey typeface, int32_t* count);
    // The font of a typeface's style at `index`, counted from 0.
    HostErr (*typefaceStyle)(HostTypefaceKey typeface, int32_t index, HostFontKey* key);
    // A font's typeface and its index among the typeface's styles.
    HostErr (*fontTypefaceAndStyle)(HostFontKey key, HostTypefaceKey* typeface, int16_t* style);
    HOST_UNUSED_ENTRIES(unused7, 6);
    HostErr (*fontInfo)(HostFontKey key, HostFontInfo* info);
    HOST_UNUSED_ENTRIES(unused14, 3);
    // HOST_DEFAULT_FONT_SELECTOR gives the default font; any other selector is an error.
    HostErr (*systemFont)(int32_t selector, HostFontKey* key);
    HOST_UNUSED_ENTRIES(unused18, 5);
    // At most `room` bytes of the typeface's name in UTF-8, without a terminator.
    HostErr (*typefaceName)(HostTypefaceKey typeface, char* buffer, int32_t room);
    HOST_UNUSED_ENTRIES(unused24, 2);
    HostErr (*fontTextFont)(HostFontKey key, HostTextFontRef* textFont);
    HostErr (*textFontFont)(HostTextFontRef textFont, HostFontKey* key);
    HOST_UNUSED_ENTRIES(unused28, 19);
    // At most `room` UTF-16 units of the font's full name, without a terminator.
    HostErr (*getFullFontName)(HostFontKey key, char16_t* buffer, int32_t room);
    // The family and style names, written as the full name is.
    HostErr (*getFamilyName)(HostFontKey key, char16_t* buffer, int32_t room);
    HostErr (*getStyleName)(HostFontKey key, char16_t* buffer, int32_t room);
};
HOST_SUITE_ENTRY(HostAIFontSuite, count, 0);
HOST_SUITE_ENTRY(HostAIFontSuite, indexedFont, 1);
HOST_SUITE_ENTRY(HostAIFontSuite, typefaceStyleCount, 4);
HOST_SUITE_ENTRY(HostAIFontSuite, typefaceStyle, 5);
HOST_SUITE_ENTRY(HostAIFontSuite, fontTypefaceAndStyle, 6);
HOST_SUITE_ENTRY(HostAIFontSuite, fontInfo, 13);
HOST_SUITE_ENTRY(HostAIFontSuite, systemFont, 17);
HOST_SUITE_ENTRY(HostAIFontSuite, typefaceName, 23);
HOST_SUITE_ENTRY(HostAIFontSuite, fontTextFont, 26);
HOST_SUITE_ENTRY(HostAIFontSuite, textFontFont, 27);
HOST_SUITE_ENTRY(HostAIFontSuite, getFullFontName, 47);
HOST_SUITE_ENTRY(HostAIFontSuite, getFamilyName, 48);
HOST_SUITE_ENTRY(HostAIFontSuite, getStyleName, 49);
}
