// "AI Dictionary Suite" 7, "AI Dictionary Iterator Suite" 2, and the art's dictionary ("AI Art Suite" entry 32).
#include "HostContainerEntries.h"

#include <utility>

namespace hostsim {

namespace {

// Serves dictionaries, their iterators and the art's dictionary as suite entries over
// s.containers. A call first resolves the caller's handles, then works on the dictionary's slots,
// which are found by the key's text and not by its handle. Slots hold their values directly, and
// an entry handle comes into play only through get and set. Calls that hand out a dictionary,
// array, entry or iterator add one reference for the caller, which the caller has to give back.
// Iterators walk a list of keys copied at begin and never look at the dictionary again.
constexpr const char* kDictionary = "AI Dictionary Suite";
constexpr int32_t kDictionaryVersion = 7;
constexpr const char* kIterator = "AI Dictionary Iterator Suite";
constexpr int32_t kIteratorVersion = 2;
constexpr const char* kArt = "AI Art Suite";
constexpr int32_t kArtVersion = 16;

// Runs an entry on a live dictionary; a dead one answers kHostDeadHandleErr before the body runs.
template <class Body>
HostErr onDictionary(int entry, std::initializer_list<HostArg> args, HostDictionaryRef dictionary, Body&& body) {
    return runEntry(kDictionary, kDictionaryVersion, entry, args, [&](__HostState& s) -> HostErr {
        __HostDictionary* d = __findObject(s.containers.dictionaries, handleId(dictionary));
        return d ? body(s.containers, *d) : kHostDeadHandleErr;
    });
}

// The same for an entry given a key too: a null key is kHostBadParameterErr, one never given out is dead.
template <class Body>
HostErr onKey(int entry, std::initializer_list<HostArg> args, HostDictionaryRef dictionary, HostDictKey key,
              Body&& body) {
    return onDictionary(entry, args, dictionary, [&](__HostContainerState& c, __HostDictionary& d) -> HostErr {
        const std::string* text = nullptr;
        // The key is looked up only once the dictionary has proved live, so a dead dictionary with
        // a null key answers kHostDeadHandleErr. The body gets the key's text, which is what the
        // slots are ordered by.
        if (HostErr e = __lookUpKey(c, key, &text))
            return e;
        return body(c, d, *text);
    });
}

// Stores a value under a key, replacing what was there (and the entry that stood for it).
HostErr setValue(int entry, HostArg logged, HostDictionaryRef dictionary, HostDictKey key, const __HostValue& value) {
    return onKey(entry, {dictionary, __keyArg(key), logged}, dictionary, key,
                 [&](__HostContainerState&, __HostDictionary& d, const std::string& text) {
                     // An entry number of 0 says that no entry stands for the slot yet, so a later
                     // get makes one from the new value. Keeping the old number would make get
                     // hand out an entry with the replaced value. The old entry is not touched
                     // here, and a caller still holding it keeps what it had.
                     d.slots[text] = __HostContainerSlot{value, 0};
                     return kHostNoErr;
                 });
}

HostErr release(HostDictionaryRef dictionary) {
    return onDictionary(2, {dictionary}, dictionary, [&](__HostContainerState& c, __HostDictionary& d) {
        // Only the caller's count falls. The dictionary stays even at zero references, since slots
        // and art may still name it and it lives as long as its document.
        return __takeReference(c, d, kDictionary, kDictionaryVersion, 2, dictionary) ? kHostNoErr
                                                                                     : kHostBadParameterErr;
    });
}

HostErr begin(HostDictionaryRef dictionary, HostDictIteratorRef* iterator) {
    return onDictionary(6, {dictionary}, dictionary, [&](__HostContainerState& c, __HostDictionary& d) {
        if (!iterator)
            return kHostBadParameterErr;
        uint64_t id = newHandleId();
        __HostDictIterator& it = c.iterators[id];
        it.document = d.document;
        // The keys are copied as text, so changes to the dictionary during the walk cannot disturb
        // it: a key deleted after begin is still visited, and one added after begin is not. The
        // order is the map's byte order, so "B" comes before "a".
        for (const auto& slot : d.slots)
            it.keys.push_back(slot.first);
        __give(it);
        *iterator = handleRef<HostDictIteratorRef>(id);
        return kHostNoErr;
    });
}

HostDictKey key(const char* name) {
    // A std::string cannot be built from a null pointer, so a null name is logged as a null
    // argument. It is then answered with a null key, and nothing is interned.
    HostArg logged = name ? HostArg(std::string(name)) : HostArg(nullptr);
    return runValueEntry(kDictionary, kDictionaryVersion, 7, {logged}, HostDictKey(nullptr),
                         [&](__HostState& s) { return name ? s.containers.key(name) : nullptr; });
}

const char* getKeyString(HostDictKey key) {
    return runHandleValueEntry(kDictionary, kDictionaryVersion, 8, {key}, static_cast<const char*>(nullptr),
                               [&](__HostState& s) -> std::optional<const char*> {
                                   const std::string* text = s.containers.keyText(key);
                                   if (!text)
                                       return std::nullopt;
                                   // The pointer leads into the host's own key text, so the caller
                                   // must not free or change it. It stays good after the call
                                   // because keys live as long as the host.
                                   return text->c_str();
                               });
}

HostBool isKnown(HostDictionaryRef dictionary, HostDictKey key) {
    return runHandleValueEntry(kDictionary, kDictionaryVersion, 9, {dictionary, __keyArg(key)}, HostBool(0),
                               [&](__HostState& s) -> std::optional<HostBool> {
                                   const __HostDictionary* d =
                                       __findObject(s.containers.dictionaries, handleId(dictionary));
                                   const std::string* text = s.containers.keyText(key);
                                   // An empty optional says that a handle did not resolve, while 0
                                   // says that both did and the key has no slot. Keep the two
                                   // apart: a key the host gave out for another dictionary is a
                                   // valid question here and answers 0.
                                   if (!d || !text)
                                       return std::nullopt;
                                   return HostBool(d->slots.count(*text) ? 1 : 0);
                               });
}

HostErr deleteEntry(HostDictionaryRef dictionary, HostDictKey key) {
    return onKey(10, {dictionary, __keyArg(key)}, dictionary, key,
                 [&](__HostContainerState&, __HostDictionary& d, const std::string& text) {
                     // Deleting a key that has no slot is not an error: erase removes nothing and
                     // the answer is still kHostNoErr. Only the slot goes; an entry, dictionary or
                     // array it named remains in its own map.
                     d.slots.erase(text);
                     return kHostNoErr;
                 });
}

HostEntryRef get(HostDictionaryRef dictionary, HostDictKey key) {
    return runHandleValueEntry(kDictionary, kDictionaryVersion, 23, {dictionary, __keyArg(key)}, HostEntryRef(nullptr),
                               [&](__HostState& s) -> std::optional<HostEntryRef> {
                                   __HostContainerState& c = s.containers;
                                   __HostDictionary* d = __findObject(c.dictionaries, handleId(dictionary));
                                   const std::string* text = c.keyText(key);
                                   if (!d || !text)
                                       return std::nullopt;
                                   auto slot = d->slots.find(*text);
                                   // A missing key is an ordinary null answer, unlike the empty
                                   // optional above for a handle that does not resolve. No slot or
                                   // entry is made and no reference is given, so the caller has
                                   // nothing to release.
                                   if (slot == d->slots.end())
                                       return HostEntryRef(nullptr);
                                   // The first get on a slot makes its entry, and later ones find
                                   // the same entry until the slot is replaced. Each get adds a
                                   // reference all the same, so two gets of one key return one
                                   // handle that has to be released twice.
                                   uint64_t entry = c.slotEntry(d->document, slot->second);
                                   __give(c.entries.at(entry));
                                   return handleRef<HostEntryRef>(entry);
                               });
}

HostErr set(HostDictionaryRef dictionary, HostDictKey key, HostEntryRef entry) {
    return onKey(24, {dictionary, __keyArg(key), entry}, dictionary, key,
                 [&](__HostContainerState& c, __HostDictionary& d, const std::string& text) {
                     // Checked before the slot is touched, so a refused entry leaves the old value
                     // under the key.
                     if (HostErr e = __storable(c.entries, handleId(entry), d.document))
                         return e;
                     __HostEntry& stored = c.entries.at(handleId(entry));
                     // The slot takes a copy of the value and also the entry's number, so a
                     // following get answers with the handle that was set here instead of making
                     // another.
                     d.slots[text] = __HostContainerSlot{stored.value, handleId(entry)};
                     // Storing an entry uses up one of the caller's references: an entry held once
                     // has none left after the call. The slot still names it, which keeps it from
                     // the sweep. The result is not looked at, because the value is already stored
                     // by then.
                     __takeReference(c, stored, kDictionary, kDictionaryVersion, 24, entry);
                     return kHostNoErr;
                 });
}

HostErr setBooleanEntry(HostDictionaryRef dictionary, HostDictKey key, HostBool value) {
    // Booleans and integers share the value's integer field, and only the type tells them apart.
    return setValue(26, value, dictionary, key, __integerValue(kHostBooleanEntryType, value));
}

HostErr setIntegerEntry(HostDictionaryRef dictionary, HostDictKey key, int32_t value) {
    return setValue(28, value, dictionary, key, __integerValue(kHostIntegerEntryType, value));
}

HostErr setRealEntry(HostDictionaryRef dictionary, HostDictKey key, float value) {
    return setValue(32, value, dictionary, key, __realValue(value));
}

// A nested dictionary or array under a key, with one reference for the caller.
template <class Ref, class Map>
HostErr getObject(int entry, int32_t type, Map& (*objects)(__HostContainerState&), HostDictionaryRef dictionary,
                  HostDictKey key, Ref* out) {
    // The function passed as objects picks the map to look in, so one body serves dictionaries and
    // arrays. The type, the map and Ref must agree, since the number found in the slot is looked
    // up in that map and wrapped as that Ref.
    return onKey(entry, {dictionary, __keyArg(key)}, dictionary, key,
                 [&](__HostContainerState& c, __HostDictionary& d, const std::string& text) {
                     if (!out)
                         return kHostBadParameterErr;
                     auto slot = d.slots.find(text);
                     if (slot == d.slots.end())
                         return kHostNoSuchKeyErr;
                     // The type is tested before the object number is read, because that number
                     // means something only for values that name an object. Asking for an array
                     // under a key that holds the integer 5 answers kHostWrongEntryTypeErr and
                     // leaves the caller's handle as it was.
                     if (slot->second.value.type != type)
                         return kHostWrongEntryTypeErr;
                     uint64_t id = slot->second.value.object;
                     // The reference is counted on the nested object and not on the dictionary
                     // around it, so the caller releases the two separately. The at call expects
                     // the object to exist, which holds because dictionaries and arrays stay until
                     // their document closes.
                     __give(objects(c).at(id));
                     *out = handleRef<Ref>(id);
                     return kHostNoErr;
                 });
}

// Stores that same dictionary or array under a key; the caller keeps its references.
template <class Ref, class Map>
HostErr setObject(int entry, int32_t type, Map& (*objects)(__HostContainerState&), HostDictionaryRef dictionary,
                  HostDictKey key, Ref value) {
    return onKey(entry, {dictionary, __keyArg(key), value}, dictionary, key,
                 [&](__HostContainerState& c, __HostDictionary& d, const std::string& text) {
                     // The dictionary's document goes into the check along with the value's
                     // handle. It runs before the slot is changed, so a refusal keeps what was
                     // stored.
                     if (HostErr e = __storable(objects(c), handleId(value), d.document))
                         return e;
                     // The slot keeps the object's number and not a copy of its contents, so later
                     // changes made through the caller's handle are seen through this key too.
                     // Unlike set, this takes no reference, and the caller must still release its
                     // own.
                     d.slots[text] = __HostContainerSlot{__objectValue(type, handleId(value)), 0};
                     return kHostNoErr;
                 });
}

HostErr getDictEntry(HostDictionaryRef dictionary, HostDictKey key, HostDictionaryRef* value) {
    return getObject(37, kHostDictionaryEntryType, &__dictionaries, dictionary, key, value);
}

HostErr setDictEntry(HostDictionaryRef dictionary, HostDictKey key, HostDictionaryRef value) {
    return setObject(38, kHostDictionaryEntryType, &__dictionaries, dictionary, key, value);
}

HostErr getArrayEntry(HostDictionaryRef dictionary, HostDictKey key, HostArrayRef* value) {
    return getObject(39, kHostArrayEntryType, &__arrays, dictionary, key, value);
}

HostErr setArrayEntry(HostDictionaryRef dictionary, HostDictKey key, HostArrayRef value) {
    return setObject(40, kHostArrayEntryType, &__arrays, dictionary, key, value);
}

HostErr setUnicodeStringEntry(HostDictionaryRef dictionary, HostDictKey key, HostUnicodeStringRef value) {
    // This cannot go through onKey, whose body receives only the containers, while reading the
    // string needs the whole host state. The same checks are repeated in the same order:
    // dictionary first, then key.
    return runEntry(kDictionary, kDictionaryVersion, 42, {dictionary, __keyArg(key), value},
                    [&](__HostState& s) -> HostErr {
                        __HostDictionary* d = __findObject(s.containers.dictionaries, handleId(dictionary));
                        if (!d)
                            return kHostDeadHandleErr;
                        const std::string* text = nullptr;
                        if (HostErr e = __lookUpKey(s.containers, key, &text))
                            return e;
                        __HostValue v;
                        v.type = kHostUnicodeStringEntryType;
                        // The text is read into a local value first, so a string that cannot be
                        // read leaves the slot as it was.
                        if (HostErr e = __readHostString(s, value, &v.text))
                            return e;
                        d->slots[*text] = __HostContainerSlot{std::move(v), 0};
                        return kHostNoErr;
                    });
}

// ---- iterators

template <class Body> HostErr onIterator(int entry, HostDictIteratorRef iterator, Body&& body) {
    return runEntry(kIterator, kIteratorVersion, entry, {iterator}, [&](__HostState& s) -> HostErr {
        // Only the iterator is resolved, not the dictionary it came from, since the walk needs
        // nothing but its own list of keys.
        __HostDictIterator* it = __findObject(s.containers.iterators, handleId(iterator));
        return it ? body(s.containers, *it) : kHostDeadHandleErr;
    });
}

HostErr releaseIterator(HostDictIteratorRef iterator) {
    return onIterator(1, iterator, [&](__HostContainerState& c, __HostDictIterator& it) {
        // The iterator is not erased here, even when its last reference goes; that is left to
        // sweepHandles, which runs between messages.
        return __takeReference(c, it, kIterator, kIteratorVersion, 1, iterator) ? kHostNoErr : kHostBadParameterErr;
    });
}

HostBool atEnd(HostDictIteratorRef iterator) {
    // The fallback value is 1 and not 0, so that a loop running until atEnd does not spin on a
    // dead iterator.
    return runHandleValueEntry(
        kIterator, kIteratorVersion, 6, {iterator}, HostBool(1), [&](__HostState& s) -> std::optional<HostBool> {
            const __HostDictIterator* it = __findObject(s.containers.iterators, handleId(iterator));
            if (!it)
                return std::nullopt;
            // An iterator over an empty dictionary is at its end from the start, since 0 >= 0.
            // With two keys it gets there after two calls of next.
            return HostBool(it->at >= it->keys.size() ? 1 : 0);
        });
}

HostErr next(HostDictIteratorRef iterator) {
    return onIterator(7, iterator, [&](__HostContainerState&, __HostDictIterator& it) {
        // The position stops at the number of keys: with two keys the third next is refused and
        // the position stays 2, so repeated calls cannot carry it further.
        if (it.at >= it.keys.size())
            return kHostOutOfRangeErr;
        ++it.at;
        return kHostNoErr;
    });
}

HostDictKey getKey(HostDictIteratorRef iterator) {
    return runHandleValueEntry(kIterator, kIteratorVersion, 9, {iterator}, HostDictKey(nullptr),
                               [&](__HostState& s) -> std::optional<HostDictKey> {
                                   const __HostDictIterator* it =
                                       __findObject(s.containers.iterators, handleId(iterator));
                                   if (!it)
                                       return std::nullopt;
                                   // Reaching the end is an ordinary null answer; only an iterator
                                   // that does not resolve gives the empty optional.
                                   if (it->at >= it->keys.size())
                                       return HostDictKey(nullptr);
                                   // The copied text is turned back into its interned key, so the
                                   // result is the same key that the key entry gives for that
                                   // name. Whether the dictionary still has the slot is not
                                   // checked, so a key deleted during the walk is returned here
                                   // and get then answers null for it.
                                   return s.containers.key(it->keys[it->at]);
                               });
}

// ---- the art's dictionary

HostErr getArtDictionary(HostArtHandle art, HostDictionaryRef* dictionary) {
    return runEntry(kArt, kArtVersion, 32, {art}, [&](__HostState& s) -> HostErr {
        // The const access keeps this lookup a plain read of the model.
        const __HostArt* a = std::as_const(s.model).art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (!dictionary)
            return kHostBadParameterErr;
        // The dictionary is made on the first request, in the art's own document, and found again
        // on later ones. Both checks come first, so a refused call creates nothing. Since
        // artDictionary gives no reference, the caller's is added in the next step.
        uint64_t id = s.containers.artDictionary(a->document, handleId(art));
        __give(s.containers.dictionaries.at(id));
        *dictionary = handleRef<HostDictionaryRef>(id);
        return kHostNoErr;
    });
}

} // namespace

void installDictionarySuites(Host& host) {
    // The entry numbers that the functions above pass to runEntry are written by hand, and nothing
    // here ties them to the members assigned below. Whoever moves or adds an entry has to keep
    // both in step, or calls are reported under the wrong number.
    HostAIDictionarySuite dictionary{};
    dictionary.release = &release;
    dictionary.begin = &begin;
    dictionary.key = &key;
    dictionary.getKeyString = &getKeyString;
    dictionary.isKnown = &isKnown;
    dictionary.deleteEntry = &deleteEntry;
    dictionary.get = &get;
    dictionary.set = &set;
    dictionary.setBooleanEntry = &setBooleanEntry;
    dictionary.setIntegerEntry = &setIntegerEntry;
    dictionary.setRealEntry = &setRealEntry;
    dictionary.getDictEntry = &getDictEntry;
    dictionary.setDictEntry = &setDictEntry;
    dictionary.getArrayEntry = &getArrayEntry;
    dictionary.setArrayEntry = &setArrayEntry;
    dictionary.setUnicodeStringEntry = &setUnicodeStringEntry;
    host.installSuite(kDictionary, kDictionaryVersion, dictionary);

    HostAIDictionaryIteratorSuite iterator{};
    iterator.release = &releaseIterator;
    iterator.atEnd = &atEnd;
    iterator.next = &next;
    iterator.getKey = &getKey;
    host.installSuite(kIterator, kIteratorVersion, iterator);

    // Only this slot: the rest of the art suite is installed with the art trees.
    HostAIArtSuite art{};
    art.getDictionary = &getArtDictionary;
    host.installSuite(kArt, kArtVersion, art);
}

} // namespace hostsim
