// The host's dictionaries, arrays, entries and UIDs as tests set and read them, beside the suites under test, and the
// ledger of the references plug-ins hold on them. Free functions over a Host, like HostArtModel.h; nothing here takes
// or gives a reference, logs a call or sends anything.
//
// The ledger: every handle the suites give a caller carries one reference, each release and each consuming call
// (a conversion, storing an entry) takes one away. The host never frees by count: objects live until their document
// closes, and what was still held then shows in no list. Entry types: HostContainerTypes.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Host.h"

namespace hostsim {

// A value as the host stores it; which members count depends on `type`.
struct ContainerValue {
    int32_t type = 0;
    int32_t integer = 0;                    // 1; 2 holds its byte here
    float real = 0.0f;                      // 3
    std::string bytes;                      // 4, every byte kept (zeros too); any other type a test makes up
    std::u16string text;                    // 26
    HostDictionaryRef dictionary = nullptr; // 5
    HostArrayRef array = nullptr;           // 6
    HostUIDRef uid = nullptr;               // 18
    bool operator==(const ContainerValue&) const = default;
};
ContainerValue integerValue(int32_t value);
ContainerValue booleanValue(uint8_t byte);
ContainerValue realValue(float value);
ContainerValue cStringValue(const std::string& bytes);
ContainerValue unicodeValue(const std::u16string& text);
ContainerValue dictionaryValue(HostDictionaryRef dictionary);
ContainerValue arrayValue(HostArrayRef array);
ContainerValue uidValue(HostUIDRef uid);
// A value of any type with only bytes (the kinds no entry makes: 7, 17, 21, or an unknown one).
ContainerValue opaqueValue(int32_t type, const std::string& bytes = {});
// "26 \"text\"", "4 61FF00", "5 @0x10040": for test messages.
std::string describe(const ContainerValue& value);

// ---- objects
// The art's dictionary, made empty when it has none (as the host makes it on the first request); null for dead art.
HostDictionaryRef artDictionary(Host& host, HostArtHandle art);
// A new free dictionary or array of the document; null for a closed one.
HostDictionaryRef newDictionary(Host& host, HostDocumentRef document);
HostArrayRef newArray(Host& host, HostDocumentRef document);
// Stores any value under the key, unchecked, replacing what was there. False for a dead dictionary, or a dictionary,
// array or UID of the value that is dead or of another document.
bool putRawEntry(Host& host, HostDictionaryRef dictionary, const std::string& key, const ContainerValue& value);
// The same for an array element: below the count replaces, at the count appends.
bool putRawElement(Host& host, HostArrayRef array, int32_t index, const ContainerValue& value);
// Keys in byte order with their values; nothing for a dead dictionary.
std::optional<std::vector<std::pair<std::string, ContainerValue>>> dictionaryContents(const Host& host,
                                                                                      HostDictionaryRef dictionary);
std::optional<std::vector<ContainerValue>> arrayContents(const Host& host, HostArrayRef array);
// The value an entry holds; nothing for a dead entry.
std::optional<ContainerValue> entryValue(const Host& host, HostEntryRef entry);

// ---- UIDs
// The art's UID, null when it has none (none is made).
HostUIDRef artUID(const Host& host, HostArtHandle art);
// The art the UID names (which may be dead); null for a dead UID.
HostArtHandle uidArt(const Host& host, HostUIDRef uid);
// The UID a reference designates; null for a dead reference.
HostUIDRef referencedUID(const Host& host, HostUIDReferenceRef reference);
// The raw UTF-16 name, escapes and all.
std::u16string uidName(const Host& host, HostUIDRef uid);
// False for a dead UID or a name another UID of its document has.
bool setUIDName(Host& host, HostUIDRef uid, const std::u16string& name);

// ---- ledger
// References callers hold on a live object; -1 for a dead one.
int32_t referenceCount(const Host& host, HostDictionaryRef dictionary);
int32_t referenceCount(const Host& host, HostArrayRef array);
int32_t referenceCount(const Host& host, HostEntryRef entry);
int32_t referenceCount(const Host& host, HostDictIteratorRef iterator);
int32_t referenceCount(const Host& host, HostUIDRef uid);
int32_t referenceCount(const Host& host, HostUIDReferenceRef reference);

struct HeldReferences {
    std::string kind; // "dictionary", "array", "entry", "iterator", "UID", "UID reference"
    const void* handle = nullptr;
    int32_t count = 0;
    bool operator==(const HeldReferences&) const = default;
};
// Live objects on which callers still hold references, in handle order.
std::vector<HeldReferences> referencesLeft(const Host& host);
// Releases (and consuming calls) that found no reference to take, as the calls were made.
const std::vector<HostCall>& overReleases(const Host& host);
// No reference left on a live object and no over-release.
bool referencesBalanced(const Host& host);
// Every count back to 0 and the over-releases forgotten, for a scenario that starts from here.
void clearLedger(Host& host);
// "entry @0x10040: 2" lines of referencesLeft and the over-releases, for failure messages.
std::string describeLedger(const Host& host);

} // namespace hostsim
