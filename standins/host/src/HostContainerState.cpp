// The host's containers and UIDs: their state, the ledger, and what tests read and set of them.
#include "HostContainerState.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include "HostContainers.h"
#include "HostNumbers.h"
#include "HostState.h"

namespace hostsim {

// ---- state

HostDictKey __HostContainerState::key(const std::string& text) {
    // Equal texts get the same handle, so keys can be compared by handle. Both maps are filled
    // together, which lets keyText go back from handle to text; closeDocument leaves them alone,
    // so a key outlives documents.
    auto it = keyIds.find(text);
    if (it == keyIds.end()) {
        uint64_t id = newHandleId();
        it = keyIds.emplace(text, id).first;
        keyTexts.emplace(id, text);
    }
    return handleRef<HostDictKey>(it->second);
}

// Null for a handle that key() did not make; callers use this to tell a dead or foreign key.
const std::string* __HostContainerState::keyText(HostDictKey key) const {
    auto it = keyTexts.find(handleId(key));
    return it == keyTexts.end() ? nullptr : &it->second;
}

// Gives the art's dictionary and makes an empty one on the first request, so asking can itself
// change the state. Later requests return the same id.
uint64_t __HostContainerState::artDictionary(uint64_t document, uint64_t art) {
    auto it = std::as_const(artDictionaries).find(art);
    if (it != artDictionaries.end())
        return it->second;
    uint64_t id = newDictionary(document);
    artDictionaries.emplace(art, id);
    return id;
}

void __HostContainerState::copyArtDictionary(uint64_t from, uint64_t to) {
    // The source is only read: its art may be another document's, whose undo its lookup is no part of.
    auto source = std::as_const(artDictionaries).find(from);
    // Art without a dictionary has nothing to copy, and the target keeps whatever it had.
    if (source == artDictionaries.end())
        return;
    // Copies are made as they are met, and filled in turn: no recursion, and each container is copied once.
    std::unordered_map<uint64_t, uint64_t> copies;
    std::vector<std::pair<int32_t, uint64_t>> unfilled;
    auto copyOf = [&](int32_t type, uint64_t id) {
        // The id is entered in the table before its contents are read. A container met again, even
        // one that holds itself, therefore gets the copy already made: a dictionary naming one
        // array under two keys ends up with two slots naming one new array.
        auto [it, added] = copies.try_emplace(id, 0);
        if (added) {
            const uint64_t document =
                type == kHostArrayEntryType ? arrays.at(id).document : dictionaries.at(id).document;
            it->second = type == kHostArrayEntryType ? newArray(document) : newDictionary(document);
            unfilled.emplace_back(type, id);
        }
        return it->second;
    };
    auto copied = [&](const __HostContainerSlot& slot) {
        // Only nested dictionaries and arrays are replaced by copies; a UID value goes on naming
        // the same UID. The slot starts with entry 0, so the copy gets an entry of its own from
        // slotEntry instead of sharing the source's.
        __HostValue value = slot.value;
        if (value.type == kHostDictionaryEntryType || value.type == kHostArrayEntryType)
            value.object = copyOf(value.type, value.object);
        return __HostContainerSlot{std::move(value), 0};
    };
    const uint64_t top = copyOf(kHostDictionaryEntryType, source->second);
    while (!unfilled.empty()) {
        // Taken by value and removed at once, because copied() may add to this list and move its
        // elements.
        const auto [type, id] = unfilled.back();
        unfilled.pop_back();
        if (type == kHostArrayEntryType) {
            std::vector<__HostContainerSlot> elements;
            for (const __HostContainerSlot& slot : std::as_const(arrays).at(id).elements)
                elements.push_back(copied(slot));
            arrays.at(copies.at(id)).elements = std::move(elements);
        } else {
            std::map<std::string, __HostContainerSlot> slots;
            for (const auto& [key, slot] : std::as_const(dictionaries).at(id).slots)
                slots.emplace(key, copied(slot));
            dictionaries.at(copies.at(id)).slots = std::move(slots);
        }
    }
    // The target is linked only when the copy is complete. A dictionary it had before loses this
    // link but is not erased here.
    artDictionaries[to] = top;
}

// Names are unique within one document, while two documents may use the same one. `except` leaves
// out the UID being named, so giving it the name it already has is no clash.
bool __HostContainerState::nameTaken(uint64_t document, const std::u16string& name, uint64_t except) const {
    return std::any_of(uids.begin(), uids.end(), [&](const auto& uid) {
        return uid.first != except && uid.second.document == document && uid.second.name == name;
    });
}

// Returns the art's UID, or 0 when it has none and `create` is false. A new UID is linked both
// ways, from art to UID and from UID to art, and moveUID has to keep the two in step.
uint64_t __HostContainerState::artUID(uint64_t document, uint64_t art, bool create) {
    auto it = std::as_const(artUIDs).find(art);
    if (it != artUIDs.end())
        return it->second;
    if (!create)
        return 0;
    uint64_t id = newHandleId();
    __HostUID& uid = uids[id];
    uid.document = document;
    uid.art = art;
    // The host's own names, kept clear of the ones tests have set.
    for (uint64_t n = uids.size();; ++n) {
        // The new UID is already in the map, so numbering starts at a count that includes it. With
        // three UIDs before it, 4 is tried first, and 5 if the document already uses that name.
        // The count spans all documents, so numbers within one document can have gaps.
        std::u16string name = hostUtf16("Art_x20_" + std::to_string(n));
        if (!nameTaken(document, name, id)) {
            uid.name = name;
            break;
        }
    }
    artUIDs.emplace(art, id);
    return id;
}

// The UID keeps its id and name and only changes the art it stands for. Art without a UID changes
// nothing; a UID that the target art had before loses its place in artUIDs.
void __HostContainerState::moveUID(uint64_t from, uint64_t to) {
    auto it = artUIDs.find(from);
    if (it == artUIDs.end())
        return;
    uint64_t uid = it->second;
    artUIDs.erase(it);
    artUIDs[to] = uid;
    uids.at(uid).art = to;
}

uint64_t __HostContainerState::newDictionary(uint64_t document) {
    uint64_t id = newHandleId();
    // The document recorded here decides when the dictionary goes away, in closeDocument, and
    // which objects may be stored in it, in hostValue.
    dictionaries[id].document = document;
    return id;
}

uint64_t __HostContainerState::newArray(uint64_t document) {
    uint64_t id = newHandleId();
    arrays[id].document = document;
    return id;
}

uint64_t __HostContainerState::newEntry(uint64_t document, const __HostValue& value) {
    uint64_t id = newHandleId();
    __HostEntry& entry = entries[id];
    entry.document = document;
    // The entry holds its own copy of the value, so it still shows the old value after its slot
    // has been replaced.
    entry.value = value;
    return id;
}

uint64_t __HostContainerState::newUIDReference(uint64_t document, uint64_t uid) {
    uint64_t id = newHandleId();
    __HostUIDReference& reference = uidReferences[id];
    reference.document = document;
    reference.uid = uid;
    return id;
}

// Entries are made on demand: a slot starts with 0 and gets one when first asked for. The id is
// stored back in the slot, so asking again gives the same handle.
uint64_t __HostContainerState::slotEntry(uint64_t document, __HostContainerSlot& slot) {
    // A slot an Undo brought back may name an entry a sweep let go since.
    if (!slot.entry || !entries.contains(slot.entry))
        slot.entry = newEntry(document, slot.value);
    return slot.entry;
}

void __HostContainerState::sweepHandles() {
    constexpr size_t kFewest = 4096;
    // The limit grows with what the last sweep left, so the full walk below stays rare. If 1000
    // handles were left, the next sweep waits until there are 2 * 1000 + 4096 = 6096.
    if (entries.size() + iterators.size() + uidReferences.size() < 2 * handlesAfterSweep + kFewest)
        return;
    // Entries that a slot still names are kept even with no references, since erasing one would
    // make slotEntry hand out a different handle for an unchanged slot.
    std::unordered_set<uint64_t> standing;
    for (const auto& [id, dictionary] : dictionaries)
        for (const auto& [key, slot] : dictionary.slots)
            standing.insert(slot.entry);
    for (const auto& [id, array] : arrays)
        for (const __HostContainerSlot& element : array.elements)
            standing.insert(element.entry);
    std::erase_if(entries,
                  [&](const auto& entry) { return entry.second.references <= 0 && !standing.contains(entry.first); });
    // No slot names an iterator or a UID reference, so their count alone decides.
    auto unheld = [](const auto& object) { return object.second.references <= 0; };
    std::erase_if(iterators, unheld);
    std::erase_if(uidReferences, unheld);
    handlesAfterSweep = entries.size() + iterators.size() + uidReferences.size();
}

// The count does not go below zero here. With one reference held, the first call lowers it to 0
// and returns true; a second leaves it at 0, records the call and returns false.
bool __HostContainerState::take(__HostCounted& object, const HostCall& call) {
    if (object.references <= 0) {
        overReleases.push_back(call);
        return false;
    }
    --object.references;
    return true;
}

void __HostContainerState::closeDocument(uint64_t document) {
    auto ofDocument = [document](const auto& object) { return object.second.document == document; };
    // Containers and UIDs must go before the two art maps at the end. Those maps hold no document
    // of their own and are cleaned by dropping each link whose target no longer exists.
    dictionaries.eraseIf(ofDocument);
    arrays.eraseIf(ofDocument);
    std::erase_if(entries, ofDocument);
    std::erase_if(iterators, ofDocument);
    uids.eraseIf(ofDocument);
    std::erase_if(uidReferences, ofDocument);
    artDictionaries.eraseIf([&](const auto& art) { return !dictionaries.count(art.second); });
    artUIDs.eraseIf([&](const auto& art) { return !uids.count(art.second); });
}

__HostValue __objectValue(int32_t type, uint64_t object) {
    __HostValue value;
    value.type = type;
    value.object = object;
    return value;
}

__HostValue __integerValue(int32_t type, int32_t integer) {
    __HostValue value;
    value.type = type;
    value.integer = integer;
    return value;
}

__HostValue __realValue(float real) {
    __HostValue value;
    value.type = kHostRealEntryType;
    value.real = real;
    return value;
}

std::string __hexBytes(const std::string& bytes) {
    std::string text;
    char two[3];
    // Bytes are read as unsigned, because a negative char would widen to more than two hex digits
    // and be cut off by the three-char buffer. The bytes of "AB" give 4142.
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof(two), "%02X", unsigned(b));
        text += two;
    }
    return text;
}

void installContainerSuites(Host& host) {
    installDictionarySuites(host);
    installArraySuite(host);
    installEntrySuite(host);
    installUIDSuites(host);
}

// ---- values as tests see them

namespace {

// What tests put in a document's containers during an undo step, as a plug-in's entries do, joins the step.
__HostContainerState& containers(Host& host) {
    // This runs before the state is handed out, so functions that change containers must get them
    // through this overload. The const overload below skips it, as its callers only read.
    __beforeDocumentChange(host.state());
    return host.state().containers;
}
const __HostContainerState& containers(const Host& host) {
    return host.state().containers;
}

ContainerValue publicValue(const __HostValue& v) {
    ContainerValue value;
    value.type = v.type;
    value.integer = v.integer;
    value.real = v.real;
    value.bytes = v.bytes;
    value.text = v.text;
    // A stored value has one object id for all kinds; here it becomes the handle field that
    // matches the type.
    if (v.type == kHostDictionaryEntryType)
        value.dictionary = handleRef<HostDictionaryRef>(v.object);
    else if (v.type == kHostArrayEntryType)
        value.array = handleRef<HostArrayRef>(v.object);
    else if (v.type == kHostUIDREFEntryType)
        value.uid = handleRef<HostUIDRef>(v.object);
    return value;
}

// The host's form of a test's value; false when an object it names is dead or of another document.
bool hostValue(const __HostContainerState& c, uint64_t document, const ContainerValue& value, __HostValue* out) {
    __HostValue v;
    v.type = value.type;
    v.integer = value.integer;
    v.real = value.real;
    v.bytes = value.bytes;
    v.text = value.text;
    // The id is looked up in the map of its own kind, so an array's handle given as a dictionary
    // fails here as a dead one would.
    auto named = [&](const auto& map, uint64_t id) {
        const auto* object = __findObject(map, id);
        v.object = id;
        return object && object->document == document;
    };
    // Values that name no object pass unchecked, whatever their type number. *out is written only
    // on success.
    bool ok = true;
    if (value.type == kHostDictionaryEntryType)
        ok = named(c.dictionaries, handleId(value.dictionary));
    else if (value.type == kHostArrayEntryType)
        ok = named(c.arrays, handleId(value.array));
    else if (value.type == kHostUIDREFEntryType)
        ok = named(c.uids, handleId(value.uid));
    if (ok)
        *out = v;
    return ok;
}

// -1 tells a dead object from a live one that nobody holds, which gives 0.
template <class Map> int32_t countOf(const Map& map, uint64_t id) {
    const auto* object = __findObject(map, id);
    return object ? object->references : -1;
}

} // namespace

ContainerValue integerValue(int32_t value) {
    ContainerValue v;
    v.type = kHostIntegerEntryType;
    v.integer = value;
    return v;
}

ContainerValue booleanValue(uint8_t byte) {
    ContainerValue v;
    v.type = kHostBooleanEntryType;
    // The byte is kept as given and not reduced to 0 or 1, so 2 stays 2.
    v.integer = byte;
    return v;
}

ContainerValue realValue(float value) {
    ContainerValue v;
    v.type = kHostRealEntryType;
    v.real = value;
    return v;
}

ContainerValue cStringValue(const std::string& bytes) {
    return opaqueValue(kHostStringEntryType, bytes);
}

ContainerValue unicodeValue(const std::u16string& text) {
    ContainerValue v;
    v.type = kHostUnicodeStringEntryType;
    v.text = text;
    return v;
}

ContainerValue dictionaryValue(HostDictionaryRef dictionary) {
    ContainerValue v;
    v.type = kHostDictionaryEntryType;
    v.dictionary = dictionary;
    return v;
}

ContainerValue arrayValue(HostArrayRef array) {
    ContainerValue v;
    v.type = kHostArrayEntryType;
    v.array = array;
    return v;
}

ContainerValue uidValue(HostUIDRef uid) {
    ContainerValue v;
    v.type = kHostUIDREFEntryType;
    v.uid = uid;
    return v;
}

ContainerValue opaqueValue(int32_t type, const std::string& bytes) {
    ContainerValue v;
    v.type = type;
    v.bytes = bytes;
    return v;
}

std::string describe(const ContainerValue& value) {
    // The type number comes first, so values of different types do not read alike even when their
    // contents do. Types without a case of their own, C strings among them, are shown as the hex
    // of their bytes.
    std::string text = std::to_string(value.type) + " ";
    switch (value.type) {
    case kHostIntegerEntryType:
    case kHostBooleanEntryType:
        return text + std::to_string(value.integer);
    case kHostRealEntryType:
        return text + formatGeneral(double(value.real), 9);
    case kHostUnicodeStringEntryType:
        return text + "\"" + hostUtf8(value.text) + "\"";
    case kHostDictionaryEntryType:
        return text + HostArg(value.dictionary).text();
    case kHostArrayEntryType:
        return text + HostArg(value.array).text();
    case kHostUIDREFEntryType:
        return text + HostArg(value.uid).text();
    default:
        return text + __hexBytes(value.bytes);
    }
}

HostDictionaryRef artDictionary(Host& host, HostArtHandle art) {
    // The art is checked through the plain state first, so a dead handle returns null without a
    // call to __beforeDocumentChange.
    const __HostArt* a = host.state().model.art(handleId(art));
    if (!a)
        return nullptr;
    return handleRef<HostDictionaryRef>(containers(host).artDictionary(a->document, handleId(art)));
}

HostDictionaryRef newDictionary(Host& host, HostDocumentRef document) {
    if (!host.state().model.document(handleId(document)))
        return nullptr;
    return handleRef<HostDictionaryRef>(containers(host).newDictionary(handleId(document)));
}

HostArrayRef newArray(Host& host, HostDocumentRef document) {
    if (!host.state().model.document(handleId(document)))
        return nullptr;
    return handleRef<HostArrayRef>(containers(host).newArray(handleId(document)));
}

bool putRawEntry(Host& host, HostDictionaryRef dictionary, const std::string& key, const ContainerValue& value) {
    __HostContainerState& c = containers(host);
    __HostDictionary* d = __findObject(c.dictionaries, handleId(dictionary));
    __HostValue v;
    if (!d || !hostValue(c, d->document, value, &v))
        return false;
    // Replaces the whole slot. With entry 0 the next slotEntry call makes a fresh entry, while an
    // entry handed out earlier keeps the old value.
    d->slots[key] = __HostContainerSlot{v, 0};
    return true;
}

bool putRawElement(Host& host, HostArrayRef array, int32_t index, const ContainerValue& value) {
    __HostContainerState& c = containers(host);
    __HostArray* a = __findObject(c.arrays, handleId(array));
    __HostValue v;
    // An index equal to the size appends. With three elements, 0 to 2 replace, 3 appends, and 4 or
    // -1 is refused; the sign is tested before the cast, which would turn -1 into a huge number.
    if (!a || index < 0 || size_t(index) > a->elements.size() || !hostValue(c, a->document, value, &v))
        return false;
    if (size_t(index) == a->elements.size())
        a->elements.push_back(__HostContainerSlot{v, 0});
    else
        a->elements[size_t(index)] = __HostContainerSlot{v, 0};
    return true;
}

// A dead dictionary gives nullopt and an empty one an empty list. Nested containers appear as
// handles and are not expanded.
std::optional<std::vector<std::pair<std::string, ContainerValue>>> dictionaryContents(const Host& host,
                                                                                      HostDictionaryRef dictionary) {
    const __HostDictionary* d = __findObject(containers(host).dictionaries, handleId(dictionary));
    if (!d)
        return std::nullopt;
    std::vector<std::pair<std::string, ContainerValue>> contents;
    for (const auto& [key, slot] : d->slots)
        contents.emplace_back(key, publicValue(slot.value));
    return contents;
}

std::optional<std::vector<ContainerValue>> arrayContents(const Host& host, HostArrayRef array) {
    const __HostArray* a = __findObject(containers(host).arrays, handleId(array));
    if (!a)
        return std::nullopt;
    std::vector<ContainerValue> contents;
    for (const __HostContainerSlot& slot : a->elements)
        contents.push_back(publicValue(slot.value));
    return contents;
}

std::optional<ContainerValue> entryValue(const Host& host, HostEntryRef entry) {
    const __HostEntry* e = __findObject(containers(host).entries, handleId(entry));
    if (!e)
        return std::nullopt;
    return publicValue(e->value);
}

HostUIDRef artUID(const Host& host, HostArtHandle art) {
    const __HostContainerState& c = containers(host);
    // Unlike the state's own artUID, this lookup never makes a UID, so a test can ask whether one
    // exists without creating it.
    auto it = c.artUIDs.find(handleId(art));
    return it == c.artUIDs.end() ? nullptr : handleRef<HostUIDRef>(it->second);
}

HostArtHandle uidArt(const Host& host, HostUIDRef uid) {
    const __HostUID* u = __findObject(containers(host).uids, handleId(uid));
    return u ? handleRef<HostArtHandle>(u->art) : nullptr;
}

HostUIDRef referencedUID(const Host& host, HostUIDReferenceRef reference) {
    const __HostUIDReference* r = __findObject(containers(host).uidReferences, handleId(reference));
    return r ? handleRef<HostUIDRef>(r->uid) : nullptr;
}

std::u16string uidName(const Host& host, HostUIDRef uid) {
    const __HostUID* u = __findObject(containers(host).uids, handleId(uid));
    return u ? u->name : std::u16string();
}

bool setUIDName(Host& host, HostUIDRef uid, const std::u16string& name) {
    __HostContainerState& c = containers(host);
    __HostUID* u = __findObject(c.uids, handleId(uid));
    // Refused for a dead UID or a name that another UID of the same document has. The UID's own
    // present name is accepted.
    if (!u || c.nameTaken(u->document, name, handleId(uid)))
        return false;
    u->name = name;
    u->named = true;
    return true;
}

int32_t referenceCount(const Host& host, HostDictionaryRef dictionary) {
    return countOf(containers(host).dictionaries, handleId(dictionary));
}
int32_t referenceCount(const Host& host, HostArrayRef array) {
    return countOf(containers(host).arrays, handleId(array));
}
int32_t referenceCount(const Host& host, HostEntryRef entry) {
    return countOf(containers(host).entries, handleId(entry));
}
int32_t referenceCount(const Host& host, HostDictIteratorRef iterator) {
    return countOf(containers(host).iterators, handleId(iterator));
}
int32_t referenceCount(const Host& host, HostUIDRef uid) {
    return countOf(containers(host).uids, handleId(uid));
}
int32_t referenceCount(const Host& host, HostUIDReferenceRef reference) {
    return countOf(containers(host).uidReferences, handleId(reference));
}

std::vector<HeldReferences> referencesLeft(const Host& host) {
    const __HostContainerState& c = containers(host);
    std::vector<HeldReferences> held;
    auto collect = [&](const char* kind, const auto& map) {
        for (const auto& [id, object] : map)
            if (object.references != 0)
                held.push_back(HeldReferences{kind, handleRef<const void*>(id), object.references});
    };
    collect("dictionary", c.dictionaries);
    collect("array", c.arrays);
    collect("entry", c.entries);
    collect("iterator", c.iterators);
    collect("UID", c.uids);
    collect("UID reference", c.uidReferences);
    // Sorted by handle across all six kinds, so the result does not depend on the order in which
    // the maps were walked.
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.handle < b.handle; });
    return held;
}

const std::vector<HostCall>& overReleases(const Host& host) {
    return containers(host).overReleases;
}

// Both tests are needed: take() refuses an extra release without lowering the count, so it shows
// up only in overReleases, never as a negative count left behind by take().
bool referencesBalanced(const Host& host) {
    return referencesLeft(host).empty() && overReleases(host).empty();
}

// Sets counts to zero but erases no object, so handles already given out can still be looked up.
// Releasing a reference taken before this call is then recorded as an over-release.
void clearLedger(Host& host) {
    __HostContainerState& c = containers(host);
    auto zero = [](auto& map) {
        for (auto it = map.begin(); it != map.end(); ++it)
            map.at(it->first).references = 0;
    };
    zero(c.dictionaries);
    zero(c.arrays);
    zero(c.entries);
    zero(c.iterators);
    zero(c.uids);
    zero(c.uidReferences);
    c.overReleases.clear();
}

// One line for each object still held and each over-release. The text is empty exactly when
// referencesBalanced is true.
std::string describeLedger(const Host& host) {
    std::string text;
    for (const HeldReferences& h : referencesLeft(host))
        text += h.kind + " " + HostArg(h.handle).text() + ": " + std::to_string(h.count) + "\n";
    for (const HostCall& call : overReleases(host))
        text += "over-release: " + describe(call) + "\n";
    return text;
}

} // namespace hostsim
