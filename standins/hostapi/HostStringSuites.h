// Host text and file paths: "AI Unicode String Suite" 7 and "AI File Path Suite" 3.
//
// Entries that make or change an object take the address of the caller's reference: a null reference gets a new
// host object, a live one is changed in place. Every object made this way is the caller's to dispose.
#pragma once

#include "HostTypes.h"

extern "C" {

struct HostAIUnicodeStringSuite {
    // Text of byteCount bytes (embedded zeros included) in the given encoding.
    HostErr (*initialize)(HostUnicodeStringRef* str, const char* bytes, int32_t byteCount, int32_t encoding);
    // UTF-16 text of length code units; -1 means up to the first zero.
    HostErr (*initializeUTF16)(HostUnicodeStringRef* str, const char16_t* text, int32_t length);
    // count copies of one code point; a surrogate or a value above 0x10FFFF is an error.
    HostErr (*initializeRepeated)(HostUnicodeStringRef* str, int32_t count, uint32_t codePoint);
    HostErr (*dispose)(HostUnicodeStringRef str);
    HostErr (*append)(HostUnicodeStringRef* str, HostUnicodeStringRef other);
    HOST_UNUSED_ENTRIES(unused5, 1);
    // The host copies source's text into *str.
    HostErr (*copy)(HostUnicodeStringRef* str, HostUnicodeStringRef source);
    HOST_UNUSED_ENTRIES(unused7, 1);
    // The code point at a code-point index.
    HostErr (*getChar)(HostUnicodeStringRef str, int32_t index, uint32_t* codePoint);
    HOST_UNUSED_ENTRIES(unused9, 5);
    // The number of code points (not an error code; 0 for an empty, null or dead string).
    int32_t (*length)(HostUnicodeStringRef str);
    HOST_UNUSED_ENTRIES(unused15, 17);
    // The length in UTF-16 code units; *buffer points at the host's zero-terminated copy, valid until the string
    // changes or is disposed.
    int32_t (*getUTF16Buffer)(HostUnicodeStringRef str, const char16_t** buffer);
    // The text in an encoding, in a new block the caller frees through "SP Blocks Suite" (entry 1).
    HostErr (*getAs)(HostUnicodeStringRef str, int32_t encoding, char** block, int32_t* byteCount);
};
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, initialize, 0);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, initializeUTF16, 1);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, initializeRepeated, 2);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, dispose, 3);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, append, 4);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, copy, 6);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, getChar, 8);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, length, 14);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, getUTF16Buffer, 32);
HOST_SUITE_ENTRY(HostAIUnicodeStringSuite, getAs, 33);

struct HostAIFilePathSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    // A null path is accepted and ignored.
    HostErr (*dispose)(HostFilePathRef path);
    HOST_UNUSED_ENTRIES(unused2, 13);
    // A path from its text; flag 1 is what the framework passes.
    HostErr (*setFromText)(HostUnicodeStringRef text, HostBool flag, HostFilePathRef* path);
    HostErr (*setFromSpecification)(const HostPlatformFileSpec* file, HostFilePathRef* path);
    // The path's text into *text (a new host string when *text is null).
    HostErr (*getFullPath)(HostFilePathRef path, HostBool flag, HostUnicodeStringRef* text);
    HOST_UNUSED_ENTRIES(unused18, 2);
    // The second form of the path's text; on this host the same text as getFullPath.
    HostErr (*getPath)(HostFilePathRef path, HostBool flag, HostUnicodeStringRef* text);
};
HOST_SUITE_ENTRY(HostAIFilePathSuite, dispose, 1);
HOST_SUITE_ENTRY(HostAIFilePathSuite, setFromText, 15);
HOST_SUITE_ENTRY(HostAIFilePathSuite, setFromSpecification, 16);
HOST_SUITE_ENTRY(HostAIFilePathSuite, getFullPath, 17);
HOST_SUITE_ENTRY(HostAIFilePathSuite, getPath, 20);
}
