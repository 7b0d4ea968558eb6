// The host's references to the containers it attaches to art and documents (dictionaries, arrays, the entries that
// carry one value each) and to unique identifiers. Each reference is counted by the host: whoever holds one gives it
// back through the suite of its kind.
#pragma once

#include <cstdint>

#include "HostTypes.h"

extern "C" {

typedef struct HostDictionaryOpaque* HostDictionaryRef;
typedef struct HostArrayOpaque* HostArrayRef;
typedef struct HostEntryOpaque* HostEntryRef;
// A unique identifier of an art object, living in its document.
typedef struct HostUIDOpaque* HostUIDRef;
// A reference designating a UID, the form dictionaries and arrays store.
typedef struct HostUIDReferenceOpaque* HostUIDReferenceRef;
// A dictionary key: one per byte string for the host's whole life, never given back.
typedef struct HostDictKeyOpaque* HostDictKey;
// A walk over the keys a dictionary had when the walk began.
typedef struct HostDictIteratorOpaque* HostDictIteratorRef;

// The kinds of value an entry holds. 7, 17 and 21 are kinds this host stores but has no entry to make or read.
enum : int32_t {
    kHostUnknownEntryType = -1, // what the type entry answers for a dead entry
    kHostIntegerEntryType = 1,
    kHostBooleanEntryType = 2,
    kHostRealEntryType = 3,
    kHostStringEntryType = 4, // a C string
    kHostDictionaryEntryType = 5,
    kHostArrayEntryType = 6,
    kHostOpaque7EntryType = 7,
    kHostOpaque17EntryType = 17,
    kHostUIDREFEntryType = 18,
    kHostOpaque21EntryType = 21,
    // Made by the pattern conversions of the entry suite.
    kHostFillPatternEntryType = 8,
    kHostBrushPatternEntryType = 9,
    kHostSymbolPatternEntryType = 10,
    kHostUnicodeStringEntryType = 26,
};
}

// A key the dictionary does not hold.
constexpr HostErr kHostNoSuchKeyErr = hostErrCode("NKEY");
// A value of another kind than the entry asked for.
constexpr HostErr kHostWrongEntryTypeErr = hostErrCode("ETYP");
// Art that has no UID, asked without making one.
constexpr HostErr kHostNoUIDErr = hostErrCode("NUID");
// A UID whose art is gone.
constexpr HostErr kHostNoArtForUIDErr = hostErrCode("NART");
