// The host's references to the containers it attaches to art and documents (dictionaries, arrays, the entries that
// carry one value each) and to unique identifiers. Each reference is counted by the host: whoever holds one gives it
// back through the suite of its kind.
#pragma once

extern "C" {

typedef struct HostDictionaryOpaque* HostDictionaryRef;
typedef struct HostArrayOpaque* HostArrayRef;
typedef struct HostEntryOpaque* HostEntryRef;
// A unique identifier of an art object, living in its document.
typedef struct HostUIDOpaque* HostUIDRef;
// A reference designating a UID, the form dictionaries and arrays store.
typedef struct HostUIDReferenceOpaque* HostUIDReferenceRef;
}
