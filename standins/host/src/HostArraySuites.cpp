// "AI Array Suite" 5.
#include "HostContainerEntries.h"

namespace hostsim {

namespace {

// Implements the entries of one array suite and installs them as function pointers in a suite
// table. An entry finds its array by handle in the host's container state and then reads or
// changes the array's list of slots, where a slot holds a value plus the id of the entry standing
// for it, or 0 for none. Changes to single elements go through one bounds-checked writer, whether
// the value comes as a plain number, a string, an entry or a nested object. Arrays, entries and
// nested objects are counted by references: what is handed out gets one for the caller, and
// storing an entry uses one up.
constexpr const char* kArray = "AI Array Suite";
constexpr int32_t kArrayVersion = 5;

// Runs an entry on a live array; a dead one answers kHostDeadHandleErr before the body runs.
template <class Body> HostErr onArray(int entry, std::initializer_list<HostArg> args, HostArrayRef array, Body&& body) {
    // The arguments in `args` go to runEntry with the entry number, while `array` is used for the
    // lookup; callers therefore pass the handle twice. The body gets the whole container state as
    // well, because some entries touch other arrays, entries or dictionaries.
    return runEntry(kArray, kArrayVersion, entry, args, [&](__HostState& s) -> HostErr {
        __HostArray* a = __findObject(s.containers.arrays, handleId(array));
        return a ? body(s.containers, *a) : kHostDeadHandleErr;
    });
}

// Tests for an element that already exists, so the count itself is out of range here, unlike in
// write(). The sign is tested first because a negative index cast to size_t would become a huge
// number.
bool inRange(const __HostArray& a, int32_t index) {
    return index >= 0 && size_t(index) < a.elements.size();
}

// Writes an element: below the count it replaces, at the count it appends.
HostErr write(__HostArray& a, int32_t index, const __HostContainerSlot& slot) {
    // With 3 elements, indexes 0 to 2 replace, 3 appends, and 4 or -1 is refused, so the list
    // can't get a gap.
    if (index < 0 || size_t(index) > a.elements.size())
        return kHostOutOfRangeErr;
    if (size_t(index) == a.elements.size())
        a.elements.push_back(slot);
    else
        a.elements[size_t(index)] = slot;
    return kHostNoErr;
}

// Shared by the setters whose value needs no host state to build. `logged` is the argument as the
// caller gave it, `value` its stored form. The slot's entry id is 0, so an entry that stood for
// the replaced element is no longer linked to it.
HostErr setValue(int entry, HostArg logged, HostArrayRef array, int32_t index, const __HostValue& value) {
    return onArray(entry, {array, index, logged}, array, [&](__HostContainerState&, __HostArray& a) {
        return write(a, index, __HostContainerSlot{value, 0});
    });
}

HostErr create(HostArrayRef* array) {
    return runEntry(kArray, kArrayVersion, 0, [&](__HostState& s) -> HostErr {
        if (!array)
            return kHostBadParameterErr;
        // A new array belongs to the current document, and storeEntry() and setObject() later pass
        // that document to __storable, so without one there is nothing to create it in.
        if (!s.app.currentDocument)
            return kHostNoDocumentErr;
        uint64_t id = s.containers.newArray(s.app.currentDocument);
        __give(s.containers.arrays.at(id));
        *array = handleRef<HostArrayRef>(id);
        return kHostNoErr;
    });
}

HostErr release(HostArrayRef array) {
    return onArray(2, {array}, array, [&](__HostContainerState& c, __HostArray& a) {
        // A reference that can't be taken back is answered as a bad parameter, which differs from
        // the dead handle answer onArray gives when the array isn't found at all.
        return __takeReference(c, a, kArray, kArrayVersion, 2, array) ? kHostNoErr : kHostBadParameterErr;
    });
}

HostErr copy(HostArrayRef array, HostArrayRef* copy) {
    return onArray(3, {array}, array, [&](__HostContainerState& c, __HostArray& a) {
        if (!copy)
            return kHostBadParameterErr;
        // The values only: entries stand for one slot each, and the copy's get their own when asked.
        std::vector<__HostContainerSlot> elements;
        for (const __HostContainerSlot& slot : a.elements)
            elements.push_back(__HostContainerSlot{slot.value, 0});
        // The slots are collected before this call, so nothing of `a` is read once the new array
        // has joined the same container. The copy goes to the source's document, which need not be
        // the current one.
        uint64_t id = c.newArray(a.document);
        __HostArray& made = c.arrays.at(id);
        made.elements = std::move(elements);
        __give(made);
        *copy = handleRef<HostArrayRef>(id);
        return kHostNoErr;
    });
}

int32_t size(HostArrayRef array) {
    return runHandleValueEntry(kArray, kArrayVersion, 5, {array}, int32_t(0),
                               [&](__HostState& s) -> std::optional<int32_t> {
                                   const __HostArray* a = __findObject(s.containers.arrays, handleId(array));
                                   if (!a)
                                       return std::nullopt;
                                   // A live empty array gives 0 as a value, while a dead handle
                                   // gives nullopt, so runHandleValueEntry can tell the two apart.
                                   return int32_t(a->elements.size());
                               });
}

HostErr deleteEntry(HostArrayRef array, int32_t index) {
    return onArray(6, {array, index}, array, [&](__HostContainerState&, __HostArray& a) {
        if (!inRange(a, index))
            return kHostOutOfRangeErr;
        // Later elements move down by one, and each keeps its entry id because the whole slot
        // moves.
        a.elements.erase(a.elements.begin() + index);
        return kHostNoErr;
    });
}

HostErr moveEntry(HostArrayRef array, HostArrayRef same, int32_t from, int32_t to) {
    return onArray(11, {array, same, from, to}, array, [&](__HostContainerState&, __HostArray& a) {
        // The array is passed twice and both handles must be equal; moving between two arrays is
        // refused.
        if (same != array)
            return kHostBadParameterErr;
        if (!inRange(a, from) || !inRange(a, to))
            return kHostOutOfRangeErr;
        // `to` is the index the element has afterwards, counted without it in the list. With A B C
        // D, moving 0 to 2 first leaves B C D and then gives B C A D. The slot is copied before
        // the erase destroys it, and moving to the last index inserts at the end.
        __HostContainerSlot moved = a.elements[size_t(from)];
        a.elements.erase(a.elements.begin() + from);
        a.elements.insert(a.elements.begin() + to, moved);
        return kHostNoErr;
    });
}

HostEntryRef get(HostArrayRef array, int32_t index) {
    return runHandleValueEntry(kArray, kArrayVersion, 20, {array, index}, HostEntryRef(nullptr),
                               [&](__HostState& s) -> std::optional<HostEntryRef> {
                                   __HostContainerState& c = s.containers;
                                   __HostArray* a = __findObject(c.arrays, handleId(array));
                                   if (!a)
                                       return std::nullopt;
                                   // An index outside the list is a null entry returned as a
                                   // value, not the nullopt of a dead array.
                                   if (!inRange(*a, index))
                                       return HostEntryRef(nullptr);
                                   uint64_t entry = c.slotEntry(a->document, a->elements[size_t(index)]);
                                   // Each successful call gives the caller one more reference, so
                                   // asking twice for the same element calls for two releases.
                                   __give(c.entries.at(entry));
                                   return handleRef<HostEntryRef>(entry);
                               });
}

// Stores an entry's value and the entry itself in element `index`, or after the last one, taking one of the entry's
// references.
HostErr storeEntry(int entry, std::initializer_list<HostArg> args, HostArrayRef array, bool append, int32_t index,
                   HostEntryRef stored) {
    return onArray(entry, args, array, [&](__HostContainerState& c, __HostArray& a) {
        // Checked against the array's own document before the at() below, which relies on the
        // entry being there.
        if (HostErr e = __storable(c.entries, handleId(stored), a.document))
            return e;
        __HostEntry& e = c.entries.at(handleId(stored));
        // Appending passes the current count as the index, which write() accepts as the place
        // after the last element. The slot records the entry's id, not 0, so the entry now stands
        // for this element.
        if (HostErr err =
                write(a, append ? int32_t(a.elements.size()) : index, __HostContainerSlot{e.value, handleId(stored)}))
            return err;
        // Taken only after the write has succeeded: when the index is refused, the caller still
        // holds its reference and can try again.
        __takeReference(c, e, kArray, kArrayVersion, entry, stored);
        return kHostNoErr;
    });
}

HostErr set(HostArrayRef array, int32_t index, HostEntryRef entry) {
    return storeEntry(21, {array, index, entry}, array, false, index, entry);
}

HostErr appendEntry(HostArrayRef array, HostEntryRef entry) {
    return storeEntry(38, {array, entry}, array, true, 0, entry);
}

HostErr setBooleanEntry(HostArrayRef array, int32_t index, HostBool value) {
    return setValue(23, value, array, index, __integerValue(kHostBooleanEntryType, value));
}

HostErr setIntegerEntry(HostArrayRef array, int32_t index, int32_t value) {
    return setValue(25, value, array, index, __integerValue(kHostIntegerEntryType, value));
}

HostErr setRealEntry(HostArrayRef array, int32_t index, float value) {
    return setValue(27, value, array, index, __realValue(value));
}

HostErr setUnicodeStringEntry(HostArrayRef array, int32_t index, HostUnicodeStringRef value) {
    // Doesn't use setValue, because the text must be read from the host state inside the entry. A
    // dead array is answered first, then an unreadable string, and a bad index last, when write()
    // sees it.
    return runEntry(kArray, kArrayVersion, 37, {array, index, value}, [&](__HostState& s) -> HostErr {
        __HostArray* a = __findObject(s.containers.arrays, handleId(array));
        if (!a)
            return kHostDeadHandleErr;
        __HostValue v;
        v.type = kHostUnicodeStringEntryType;
        if (HostErr e = __readHostString(s, value, &v.text))
            return e;
        return write(*a, index, __HostContainerSlot{v, 0});
    });
}

// A nested dictionary or array of an element, with one reference for the caller.
template <class Ref, class Map>
HostErr getObject(int entry, int32_t type, Map& (*objects)(__HostContainerState&), HostArrayRef array, int32_t index,
                  Ref* out) {
    // `objects` picks the map to look in, so the same body serves dictionaries and arrays; `type`
    // must be the entry type that belongs to that map.
    return onArray(entry, {array, index}, array, [&](__HostContainerState& c, __HostArray& a) {
        if (!out)
            return kHostBadParameterErr;
        if (!inRange(a, index))
            return kHostOutOfRangeErr;
        const __HostValue& value = a.elements[size_t(index)].value;
        // Must come before the lookup: the object id is meaningful in this map only when the
        // element is of the matching type.
        if (value.type != type)
            return kHostWrongEntryTypeErr;
        __give(objects(c).at(value.object));
        *out = handleRef<Ref>(value.object);
        return kHostNoErr;
    });
}

// Stores that same dictionary or array in an element; the caller keeps its references.
template <class Ref, class Map>
HostErr setObject(int entry, int32_t type, Map& (*objects)(__HostContainerState&), HostArrayRef array, int32_t index,
                  Ref value) {
    return onArray(entry, {array, index, value}, array, [&](__HostContainerState& c, __HostArray& a) {
        // The nested object is checked against the array's document before its id is stored. The
        // element holds the id and no copy, so later changes to the nested object are seen through
        // it.
        if (HostErr e = __storable(objects(c), handleId(value), a.document))
            return e;
        return write(a, index, __HostContainerSlot{__objectValue(type, handleId(value)), 0});
    });
}

HostErr getDictEntry(HostArrayRef array, int32_t index, HostDictionaryRef* value) {
    return getObject(32, kHostDictionaryEntryType, &__dictionaries, array, index, value);
}

HostErr setDictEntry(HostArrayRef array, int32_t index, HostDictionaryRef value) {
    return setObject(33, kHostDictionaryEntryType, &__dictionaries, array, index, value);
}

HostErr getArrayEntry(HostArrayRef array, int32_t index, HostArrayRef* value) {
    return getObject(34, kHostArrayEntryType, &__arrays, array, index, value);
}

HostErr setArrayEntry(HostArrayRef array, int32_t index, HostArrayRef value) {
    return setObject(35, kHostArrayEntryType, &__arrays, array, index, value);
}

} // namespace

void installArraySuite(Host& host) {
    // Value-initialised, so a member not assigned below stays null. The entry numbers used in the
    // functions above must agree with the members they are installed under.
    HostAIArraySuite array{};
    array.create = &create;
    array.release = &release;
    array.copy = &copy;
    array.size = &size;
    array.deleteEntry = &deleteEntry;
    array.moveEntry = &moveEntry;
    array.get = &get;
    array.set = &set;
    array.setBooleanEntry = &setBooleanEntry;
    array.setIntegerEntry = &setIntegerEntry;
    array.setRealEntry = &setRealEntry;
    array.getDictEntry = &getDictEntry;
    array.setDictEntry = &setDictEntry;
    array.getArrayEntry = &getArrayEntry;
    array.setArrayEntry = &setArrayEntry;
    array.setUnicodeStringEntry = &setUnicodeStringEntry;
    array.appendEntry = &appendEntry;
    host.installSuite(kArray, kArrayVersion, array);
}

} // namespace hostsim
