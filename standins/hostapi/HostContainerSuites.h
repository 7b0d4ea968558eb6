// The host's containers, entries and unique identifiers: "AI Dictionary Suite" 7, "AI Dictionary Iterator Suite" 2,
// "AI Array Suite" 5, "AI Entry Suite" 6, "AI UID Suite" 7, "AI UIDREF Suite" 7, "AI UID Utils Suite" 8 and
// "AI UID Pool Suite" 5.
//
// Every dictionary, array, entry, iterator, UID and UID reference handed out carries one reference for the caller,
// who gives it back with the release entry of its kind. Storing a dictionary or an array puts that same object in the
// slot and takes nothing from the caller; storing an entry, and converting one, consume one reference of the entry.
// Outs are written on success only; dead handles answer kHostDeadHandleErr, entries answering a value their neutral
// value. Objects die with their document; entries, iterators and UID references that no caller holds and no slot
// stands for may go earlier, between messages, and a call on one then meets a dead handle. A release with no
// reference left to take answers kHostBadParameterErr; a conversion or store finding none still does its work. The
// host keeps both as over-releases for tests to see.
#pragma once

#include "HostContainerTypes.h"
#include "HostLayerSuites.h"
#include "HostTypes.h"

extern "C" {

// Also declared beside the art suites: the handle of fill patterns, brush patterns and symbols.
typedef struct HostPatternOpaque* HostPatternHandle;

// "AI Dictionary Suite" 7. Keys are kept in byte order.
struct HostAIDictionarySuite {
    HOST_UNUSED_ENTRIES(unused0, 2);
    HostErr (*release)(HostDictionaryRef dictionary);
    HOST_UNUSED_ENTRIES(unused3, 3);
    HostErr (*begin)(HostDictionaryRef dictionary, HostDictIteratorRef* iterator);
    // Null for a null name.
    HostDictKey (*key)(const char* name);
    // The key's bytes, owned by the host; null for a key it never gave.
    const char* (*getKeyString)(HostDictKey key);
    HostBool (*isKnown)(HostDictionaryRef dictionary, HostDictKey key);
    // Success also when the key is absent.
    HostErr (*deleteEntry)(HostDictionaryRef dictionary, HostDictKey key);
    HOST_UNUSED_ENTRIES(unused11, 12);
    // The slot's entry, the same one while the slot keeps its value; null when absent.
    HostEntryRef (*get)(HostDictionaryRef dictionary, HostDictKey key);
    HostErr (*set)(HostDictionaryRef dictionary, HostDictKey key, HostEntryRef entry);
    HOST_UNUSED_ENTRIES(unused25, 1);
    HostErr (*setBooleanEntry)(HostDictionaryRef dictionary, HostDictKey key, HostBool value);
    HOST_UNUSED_ENTRIES(unused27, 1);
    HostErr (*setIntegerEntry)(HostDictionaryRef dictionary, HostDictKey key, int32_t value);
    HOST_UNUSED_ENTRIES(unused29, 3);
    HostErr (*setRealEntry)(HostDictionaryRef dictionary, HostDictKey key, float value);
    HOST_UNUSED_ENTRIES(unused33, 4);
    // kHostNoSuchKeyErr for an absent key, kHostWrongEntryTypeErr for a value of another kind.
    HostErr (*getDictEntry)(HostDictionaryRef dictionary, HostDictKey key, HostDictionaryRef* value);
    HostErr (*setDictEntry)(HostDictionaryRef dictionary, HostDictKey key, HostDictionaryRef value);
    HostErr (*getArrayEntry)(HostDictionaryRef dictionary, HostDictKey key, HostArrayRef* value);
    HostErr (*setArrayEntry)(HostDictionaryRef dictionary, HostDictKey key, HostArrayRef value);
    HOST_UNUSED_ENTRIES(unused41, 1);
    // The host keeps a copy of the text.
    HostErr (*setUnicodeStringEntry)(HostDictionaryRef dictionary, HostDictKey key, HostUnicodeStringRef value);
};
HOST_SUITE_ENTRY(HostAIDictionarySuite, release, 2);
HOST_SUITE_ENTRY(HostAIDictionarySuite, begin, 6);
HOST_SUITE_ENTRY(HostAIDictionarySuite, key, 7);
HOST_SUITE_ENTRY(HostAIDictionarySuite, getKeyString, 8);
HOST_SUITE_ENTRY(HostAIDictionarySuite, isKnown, 9);
HOST_SUITE_ENTRY(HostAIDictionarySuite, deleteEntry, 10);
HOST_SUITE_ENTRY(HostAIDictionarySuite, get, 23);
HOST_SUITE_ENTRY(HostAIDictionarySuite, set, 24);
HOST_SUITE_ENTRY(HostAIDictionarySuite, setBooleanEntry, 26);
HOST_SUITE_ENTRY(HostAIDictionarySuite, setIntegerEntry, 28);
HOST_SUITE_ENTRY(HostAIDictionarySuite, setRealEntry, 32);
HOST_SUITE_ENTRY(HostAIDictionarySuite, getDictEntry, 37);
HOST_SUITE_ENTRY(HostAIDictionarySuite, setDictEntry, 38);
HOST_SUITE_ENTRY(HostAIDictionarySuite, getArrayEntry, 39);
HOST_SUITE_ENTRY(HostAIDictionarySuite, setArrayEntry, 40);
HOST_SUITE_ENTRY(HostAIDictionarySuite, setUnicodeStringEntry, 42);

// "AI Dictionary Iterator Suite" 2. The walk sees the keys the dictionary had when it began, in byte order.
struct HostAIDictionaryIteratorSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*release)(HostDictIteratorRef iterator);
    HOST_UNUSED_ENTRIES(unused2, 4);
    // True past the last key, and for a dead iterator.
    HostBool (*atEnd)(HostDictIteratorRef iterator);
    HostErr (*next)(HostDictIteratorRef iterator);
    HOST_UNUSED_ENTRIES(unused8, 1);
    // Null at the end.
    HostDictKey (*getKey)(HostDictIteratorRef iterator);
};
HOST_SUITE_ENTRY(HostAIDictionaryIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostAIDictionaryIteratorSuite, atEnd, 6);
HOST_SUITE_ENTRY(HostAIDictionaryIteratorSuite, next, 7);
HOST_SUITE_ENTRY(HostAIDictionaryIteratorSuite, getKey, 9);

// "AI Array Suite" 5. A write at an index below the count replaces, at the count appends; beyond it, and a read or
// removal at or beyond it, is kHostOutOfRangeErr.
struct HostAIArraySuite {
    // A new, empty array of the current document.
    HostErr (*create)(HostArrayRef* array);
    HOST_UNUSED_ENTRIES(unused1, 1);
    HostErr (*release)(HostArrayRef array);
    // A new array with the same values; nested dictionaries and arrays are shared, not copied.
    HostErr (*copy)(HostArrayRef array, HostArrayRef* copy);
    HOST_UNUSED_ENTRIES(unused4, 1);
    // 0 for a dead array.
    int32_t (*size)(HostArrayRef array);
    HostErr (*deleteEntry)(HostArrayRef array, int32_t index);
    HOST_UNUSED_ENTRIES(unused7, 4);
    // Moves element `from` of `array` to position `to`; `same` must be the array itself.
    HostErr (*moveEntry)(HostArrayRef array, HostArrayRef same, int32_t from, int32_t to);
    HOST_UNUSED_ENTRIES(unused12, 8);
    // The element's entry, the same one while the element keeps its value; null out of range.
    HostEntryRef (*get)(HostArrayRef array, int32_t index);
    HostErr (*set)(HostArrayRef array, int32_t index, HostEntryRef entry);
    HOST_UNUSED_ENTRIES(unused22, 1);
    HostErr (*setBooleanEntry)(HostArrayRef array, int32_t index, HostBool value);
    HOST_UNUSED_ENTRIES(unused24, 1);
    HostErr (*setIntegerEntry)(HostArrayRef array, int32_t index, int32_t value);
    HOST_UNUSED_ENTRIES(unused26, 1);
    HostErr (*setRealEntry)(HostArrayRef array, int32_t index, float value);
    HOST_UNUSED_ENTRIES(unused28, 4);
    HostErr (*getDictEntry)(HostArrayRef array, int32_t index, HostDictionaryRef* value);
    HostErr (*setDictEntry)(HostArrayRef array, int32_t index, HostDictionaryRef value);
    HostErr (*getArrayEntry)(HostArrayRef array, int32_t index, HostArrayRef* value);
    HostErr (*setArrayEntry)(HostArrayRef array, int32_t index, HostArrayRef value);
    HOST_UNUSED_ENTRIES(unused36, 1);
    HostErr (*setUnicodeStringEntry)(HostArrayRef array, int32_t index, HostUnicodeStringRef value);
    HostErr (*appendEntry)(HostArrayRef array, HostEntryRef entry);
};
HOST_SUITE_ENTRY(HostAIArraySuite, create, 0);
HOST_SUITE_ENTRY(HostAIArraySuite, release, 2);
HOST_SUITE_ENTRY(HostAIArraySuite, copy, 3);
HOST_SUITE_ENTRY(HostAIArraySuite, size, 5);
HOST_SUITE_ENTRY(HostAIArraySuite, deleteEntry, 6);
HOST_SUITE_ENTRY(HostAIArraySuite, moveEntry, 11);
HOST_SUITE_ENTRY(HostAIArraySuite, get, 20);
HOST_SUITE_ENTRY(HostAIArraySuite, set, 21);
HOST_SUITE_ENTRY(HostAIArraySuite, setBooleanEntry, 23);
HOST_SUITE_ENTRY(HostAIArraySuite, setIntegerEntry, 25);
HOST_SUITE_ENTRY(HostAIArraySuite, setRealEntry, 27);
HOST_SUITE_ENTRY(HostAIArraySuite, getDictEntry, 32);
HOST_SUITE_ENTRY(HostAIArraySuite, setDictEntry, 33);
HOST_SUITE_ENTRY(HostAIArraySuite, getArrayEntry, 34);
HOST_SUITE_ENTRY(HostAIArraySuite, setArrayEntry, 35);
HOST_SUITE_ENTRY(HostAIArraySuite, setUnicodeStringEntry, 37);
HOST_SUITE_ENTRY(HostAIArraySuite, appendEntry, 38);

// "AI Entry Suite" 6. A conversion of an entry of another kind is kHostWrongEntryTypeErr and consumes nothing.
struct HostAIEntrySuite {
    HostErr (*addRef)(HostEntryRef entry);
    HostErr (*release)(HostEntryRef entry);
    // kHostUnknownEntryType for a dead entry.
    int32_t (*getType)(HostEntryRef entry);
    HostErr (*toBoolean)(HostEntryRef entry, HostBool* value);
    HOST_UNUSED_ENTRIES(unused4, 1);
    HostErr (*toInteger)(HostEntryRef entry, int32_t* value);
    HOST_UNUSED_ENTRIES(unused6, 1);
    HostErr (*toReal)(HostEntryRef entry, float* value);
    HOST_UNUSED_ENTRIES(unused8, 5);
    // The bytes up to the first zero, owned by the host while the value lives in its slot.
    HostErr (*toString)(HostEntryRef entry, const char** value);
    HOST_UNUSED_ENTRIES(unused14, 1);
    // The conversions to a dictionary, an array or a UID reference give the caller one reference to it.
    HostErr (*toDict)(HostEntryRef entry, HostDictionaryRef* value);
    HOST_UNUSED_ENTRIES(unused16, 2);
    HostErr (*toArray)(HostEntryRef entry, HostArrayRef* value);
    HOST_UNUSED_ENTRIES(unused19, 3);
    // Pattern conversions: the from-entries make an entry of any live pattern, fill, brush or symbol alike (null for
    // a dead one); each to-entry gives the handle back only when the pattern's own kind is the entry's, and consumes
    // one reference of the entry whether it accepts or not.
    HostErr (*toFillPattern)(HostEntryRef entry, HostPatternHandle* pattern);
    HostEntryRef (*fromFillPattern)(HostPatternHandle pattern);
    HostErr (*toBrushPattern)(HostEntryRef entry, HostPatternHandle* pattern);
    HostEntryRef (*fromBrushPattern)(HostPatternHandle pattern);
    HOST_UNUSED_ENTRIES(unused26, 12);
    HostErr (*toUIDREF)(HostEntryRef entry, HostUIDReferenceRef* value);
    // A new entry holding the reference's UID; null for a dead reference.
    HostEntryRef (*fromUIDREF)(HostUIDReferenceRef reference);
    HOST_UNUSED_ENTRIES(unused40, 4);
    HostErr (*toSymbolPattern)(HostEntryRef entry, HostPatternHandle* symbol);
    HostEntryRef (*fromSymbolPattern)(HostPatternHandle symbol);
    HOST_UNUSED_ENTRIES(unused46, 7);
    // The text into *value: a new host string when *value is null, the given string changed in place otherwise.
    HostErr (*toUnicodeString)(HostEntryRef entry, HostUnicodeStringRef* value);
};
HOST_SUITE_ENTRY(HostAIEntrySuite, addRef, 0);
HOST_SUITE_ENTRY(HostAIEntrySuite, release, 1);
HOST_SUITE_ENTRY(HostAIEntrySuite, getType, 2);
HOST_SUITE_ENTRY(HostAIEntrySuite, toBoolean, 3);
HOST_SUITE_ENTRY(HostAIEntrySuite, toInteger, 5);
HOST_SUITE_ENTRY(HostAIEntrySuite, toReal, 7);
HOST_SUITE_ENTRY(HostAIEntrySuite, toString, 13);
HOST_SUITE_ENTRY(HostAIEntrySuite, toDict, 15);
HOST_SUITE_ENTRY(HostAIEntrySuite, toArray, 18);
HOST_SUITE_ENTRY(HostAIEntrySuite, toFillPattern, 22);
HOST_SUITE_ENTRY(HostAIEntrySuite, fromFillPattern, 23);
HOST_SUITE_ENTRY(HostAIEntrySuite, toBrushPattern, 24);
HOST_SUITE_ENTRY(HostAIEntrySuite, fromBrushPattern, 25);
HOST_SUITE_ENTRY(HostAIEntrySuite, toSymbolPattern, 44);
HOST_SUITE_ENTRY(HostAIEntrySuite, fromSymbolPattern, 45);
HOST_SUITE_ENTRY(HostAIEntrySuite, toUIDREF, 38);
HOST_SUITE_ENTRY(HostAIEntrySuite, fromUIDREF, 39);
HOST_SUITE_ENTRY(HostAIEntrySuite, toUnicodeString, 53);

// "AI UID Suite" 7
struct HostAIUIDSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*release)(HostUIDRef uid);
    HOST_UNUSED_ENTRIES(unused2, 2);
    // The UTF-16 name, unique in the UID's document, into *name: a new host string when *name is null, the given
    // string changed in place otherwise.
    HostErr (*getName)(HostUIDRef uid, HostUnicodeStringRef* name);
    HOST_UNUSED_ENTRIES(unused5, 1);
    HostErr (*newUIDREF)(HostUIDRef uid, HostUIDReferenceRef* reference);
};
HOST_SUITE_ENTRY(HostAIUIDSuite, release, 1);
HOST_SUITE_ENTRY(HostAIUIDSuite, getName, 4);
HOST_SUITE_ENTRY(HostAIUIDSuite, newUIDREF, 6);

// "AI UIDREF Suite" 7
struct HostAIUIDREFSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    HostErr (*release)(HostUIDReferenceRef reference);
    HOST_UNUSED_ENTRIES(unused2, 4);
    HostErr (*getUID)(HostUIDReferenceRef reference, HostUIDRef* uid);
};
HOST_SUITE_ENTRY(HostAIUIDREFSuite, release, 1);
HOST_SUITE_ENTRY(HostAIUIDREFSuite, getUID, 6);

// "AI UID Utils Suite" 8
struct HostAIUIDUtilsSuite {
    // The art's UID; with `create` 1 one is made when the art has none, with 0 that is kHostNoUIDErr.
    HostErr (*getArtUID)(HostArtHandle art, int32_t create, HostUIDRef* uid);
    HOST_UNUSED_ENTRIES(unused1, 3);
    // The art the reference's UID names; kHostNoArtForUIDErr when that art is gone.
    HostErr (*getReferencedArt)(HostUIDReferenceRef reference, HostArtHandle* art);
};
HOST_SUITE_ENTRY(HostAIUIDUtilsSuite, getArtUID, 0);
HOST_SUITE_ENTRY(HostAIUIDUtilsSuite, getReferencedArt, 4);

// "AI UID Pool Suite" 5: offered so it can be acquired; nothing in this project calls it.
struct HostAIUIDPoolSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
};
}
