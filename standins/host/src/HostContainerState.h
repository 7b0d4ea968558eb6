// What the host keeps of the containers attached to art and documents: dictionaries, arrays, the entries standing for
// one value, dictionary iterators, UIDs and UID references, and the ledger of the references callers hold on them.
//
// Every object belongs to one document and dies with it at the latest: the host counts references to report them.
// Dictionaries, arrays and UIDs live as long as their document. Entries, iterators and UID references are callers'
// handles, a new one at each call that asks; those no caller holds and no slot stands for go in a sweep between
// messages (sweepHandles), so a long session keeps what is held, not every handle it ever gave. Keys are the host's
// own, one per byte string, and live as long as the host.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Host.h"
#include "HostJournaled.h"

namespace hostsim {

// One value in a slot, an element or an entry. `object` is the dictionary (5), array (6) or UID (18) it names.
struct __HostValue {
    int32_t type = 0;
    int32_t integer = 0; // 1, and the byte of 2
    float real = 0.0f;
    std::string bytes; // 4 (zeros included), and the opaque kinds
    std::u16string text;
    uint64_t object = 0;
    bool operator==(const __HostValue&) const = default;
};

// A dictionary's slot or an array's element: its value, and the entry standing for it once one was asked for.
struct __HostContainerSlot {
    __HostValue value;
    uint64_t entry = 0;
    // The entry is made when a caller first asks for it: asking changes no value.
    bool operator==(const __HostContainerSlot& other) const { return value == other.value; }
};

// Fields every counted object has: its document and the references callers hold.
struct __HostCounted {
    uint64_t document = 0;
    int32_t references = 0;
};

struct __HostDictionary : __HostCounted {
    std::map<std::string, __HostContainerSlot> slots; // byte order
};
// A tree's assignment makes each node's value anew, its text with it: a dictionary kept again under the same keys
// (what a command that sets one record on many objects leaves) takes the values into its slots instead.
inline void __assignKept(__HostDictionary& into, const __HostDictionary& from) {
    static_assert(sizeof(__HostDictionary) == sizeof(__HostCounted) + sizeof(into.slots), "a field is not copied");
    static_cast<__HostCounted&>(into) = from;
    auto key = [](const auto& slot) -> const std::string& { return slot.first; };
    if (!std::ranges::equal(into.slots, from.slots, {}, key, key)) {
        into.slots = from.slots;
        return;
    }
    auto at = into.slots.begin();
    for (const auto& [name, slot] : from.slots)
        (at++)->second = slot;
}

struct __HostArray : __HostCounted {
    std::vector<__HostContainerSlot> elements;
};

struct __HostEntry : __HostCounted {
    __HostValue value;
};

struct __HostDictIterator : __HostCounted {
    std::vector<std::string> keys; // as the dictionary had them when the walk began
    size_t at = 0;
};

struct __HostUID : __HostCounted {
    uint64_t art = 0;
    std::u16string name; // unique in the document
    // The name was given (not the host's own): a plug-in reads it back, so a UID made in a step is then a change.
    bool named = false;
};

struct __HostUIDReference : __HostCounted {
    uint64_t uid = 0;
};

struct __HostContainerState {
    // Hashed: every art may have a dictionary, and each is looked up on every call on it.
    __Journaled<std::unordered_map<uint64_t, __HostDictionary>> dictionaries;
    __Journaled<std::map<uint64_t, __HostArray>> arrays;
    std::map<uint64_t, __HostEntry> entries;
    std::map<uint64_t, __HostDictIterator> iterators;
    __Journaled<std::map<uint64_t, __HostUID>> uids;
    std::map<uint64_t, __HostUIDReference> uidReferences;
    __Journaled<std::unordered_map<uint64_t, uint64_t>> artDictionaries; // art -> its dictionary
    __Journaled<std::map<uint64_t, uint64_t>> artUIDs;                   // art -> its UID

    std::map<std::string, uint64_t> keyIds;
    std::map<uint64_t, std::string> keyTexts;

    // Releases that found no reference to take.
    std::vector<HostCall> overReleases;
    // Entries, iterators and UID references there were after the last sweep.
    size_t handlesAfterSweep = 0;

    // The interned key of a byte string.
    HostDictKey key(const std::string& text);
    // The text of a key the host gave out, else null.
    const std::string* keyText(HostDictKey key) const;

    // The art's dictionary, made empty on the first request; no caller reference is given.
    uint64_t artDictionary(uint64_t document, uint64_t art);
    // A duplicate of art `from`, art `to`, gets a copy of its dictionary (none when it has none) whose entries are its
    // own: the dictionaries and arrays it holds are copied too, one held in several places once (the copy holds its
    // copy in each), one that holds itself holds its copy. UIDs stay the ones named. No reference is given.
    void copyArtDictionary(uint64_t from, uint64_t to);
    // The art's UID, or 0; with `create` one is made for art that has none.
    uint64_t artUID(uint64_t document, uint64_t art, bool create);
    // The UID of art `from` now names art `to` (an expansion's result takes its place).
    void moveUID(uint64_t from, uint64_t to);
    bool nameTaken(uint64_t document, const std::u16string& name, uint64_t except) const;

    // New objects of a document, with no reference yet.
    uint64_t newDictionary(uint64_t document);
    uint64_t newArray(uint64_t document);
    uint64_t newEntry(uint64_t document, const __HostValue& value);
    uint64_t newUIDReference(uint64_t document, uint64_t uid);
    // The entry standing for a slot's value, made on the first request.
    uint64_t slotEntry(uint64_t document, __HostContainerSlot& slot);

    // Once the entries, iterators and UID references have doubled since the last sweep (and number a few thousand),
    // lets go those no caller holds and no dictionary's slot or array's element stands for. Only between messages:
    // no suite entry is holding one then. A later call on one let go is a call given a dead handle.
    void sweepHandles();

    // Takes one reference; with none left the call is recorded as an over-release and false answered.
    bool take(__HostCounted& object, const HostCall& call);

    // Everything of the document dies; references left on it show nowhere after.
    void closeDocument(uint64_t document);
};

// A value naming a dictionary, an array or a UID.
__HostValue __objectValue(int32_t type, uint64_t object);
// A boolean (its byte) or an integer; a real.
__HostValue __integerValue(int32_t type, int32_t integer);
__HostValue __realValue(float real);

// Bytes as upper-case hexadecimal digits, two per byte: "61FF00".
std::string __hexBytes(const std::string& bytes);

// The container suites and "AI Art Suite" entry 32, one installer per source file.
void installDictionarySuites(Host& host);
void installArraySuite(Host& host);
void installEntrySuite(Host& host);
void installUIDSuites(Host& host);
void installContainerSuites(Host& host);

// An object by its handle's number; null when it is dead or was never given out.
template <class Map> const typename Map::mapped_type* __findObject(const Map& map, uint64_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}
template <class Map> typename Map::mapped_type* __findObject(Map& map, uint64_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace hostsim
