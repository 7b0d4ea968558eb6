// "AI Entry Suite" 6.
#include "HostContainerEntries.h"

namespace hostsim {

namespace {

constexpr const char* kEntry = "AI Entry Suite";
constexpr int32_t kEntryVersion = 6;

// Common path of addRef, release and the conversions: the handle is resolved to its record first,
// and a dead one returns before the body runs.
template <class Body> HostErr onEntry(int entry, HostEntryRef e, Body&& body) {
    return runEntry(kEntry, kEntryVersion, entry, {e}, [&](__HostState& s) -> HostErr {
        __HostEntry* found = __findObject(s.containers.entries, handleId(e));
        return found ? body(s, *found) : kHostDeadHandleErr;
    });
}

// A conversion: an entry of `type` gives its value through `write` and one of its references is consumed. Another
// type, or a null out, changes nothing.
template <class Out, class Write> HostErr convert(int entry, HostEntryRef e, int32_t type, Out* out, Write&& write) {
    // The order matters: out, type and write are all checked before the reference is taken, so
    // after any error the caller still holds the reference it came with and may try another
    // conversion or release it.
    return onEntry(entry, e, [&](__HostState& s, __HostEntry& found) {
        if (!out)
            return kHostBadParameterErr;
        if (found.value.type != type)
            return kHostWrongEntryTypeErr;
        if (HostErr err = write(s, found.value, out))
            return err;
        // Must follow the write, which reads found.value: taking the last reference may end the
        // entry. On success the caller must not release the reference it passed in.
        __takeReference(s.containers, found, kEntry, kEntryVersion, entry, e);
        return kHostNoErr;
    });
}

HostErr addRef(HostEntryRef e) {
    return onEntry(0, e, [](__HostState&, __HostEntry& found) {
        __give(found);
        return kHostNoErr;
    });
}

HostErr release(HostEntryRef e) {
    return onEntry(1, e, [&](__HostState& s, __HostEntry& found) {
        // A reference that cannot be taken is reported as a bad parameter, unlike a dead handle,
        // which onEntry has already turned away.
        return __takeReference(s.containers, found, kEntry, kEntryVersion, 1, e) ? kHostNoErr : kHostBadParameterErr;
    });
}

// Returns the type itself and has no error code to give, so a dead handle is signalled by an empty
// optional, with kHostUnknownEntryType passed as the value for that case. No reference is
// consumed.
int32_t getType(HostEntryRef e) {
    return runHandleValueEntry(kEntry, kEntryVersion, 2, {e}, int32_t(kHostUnknownEntryType),
                               [&](__HostState& s) -> std::optional<int32_t> {
                                   const __HostEntry* found = __findObject(s.containers.entries, handleId(e));
                                   if (!found)
                                       return std::nullopt;
                                   return found->value.type;
                               });
}

HostErr toBoolean(HostEntryRef e, HostBool* value) {
    // A boolean is kept in the same integer field as an integer entry; only the type check in
    // convert tells them apart.
    return convert(3, e, kHostBooleanEntryType, value, [](__HostState&, const __HostValue& v, HostBool* out) {
        *out = HostBool(v.integer);
        return kHostNoErr;
    });
}

HostErr toInteger(HostEntryRef e, int32_t* value) {
    return convert(5, e, kHostIntegerEntryType, value, [](__HostState&, const __HostValue& v, int32_t* out) {
        *out = v.integer;
        return kHostNoErr;
    });
}

HostErr toReal(HostEntryRef e, float* value) {
    return convert(7, e, kHostRealEntryType, value, [](__HostState&, const __HostValue& v, float* out) {
        *out = v.real;
        return kHostNoErr;
    });
}

// The caller gets a pointer into the entry's own bytes, not a copy, and so must not free it.
HostErr toString(HostEntryRef e, const char** value) {
    // The entry keeps the bytes for as long as it lives: while its slot holds the value, and to the message's end.
    return convert(13, e, kHostStringEntryType, value, [](__HostState&, const __HostValue& v, const char** out) {
        *out = v.bytes.c_str();
        return kHostNoErr;
    });
}

HostErr toDict(HostEntryRef e, HostDictionaryRef* value) {
    return convert(15, e, kHostDictionaryEntryType, value,
                   [](__HostState& s, const __HostValue& v, HostDictionaryRef* out) {
                       // The caller gets a reference of its own to the dictionary before convert
                       // takes one from the entry, so the dictionary does not depend on the
                       // entry's hold alone. at() throws if the id is missing, so the entry's
                       // value must name a dictionary that still exists.
                       __give(s.containers.dictionaries.at(v.object));
                       *out = handleRef<HostDictionaryRef>(v.object);
                       return kHostNoErr;
                   });
}

HostErr toArray(HostEntryRef e, HostArrayRef* value) {
    return convert(18, e, kHostArrayEntryType, value, [](__HostState& s, const __HostValue& v, HostArrayRef* out) {
        // As for dictionaries, the array gains the caller's reference before the entry loses one.
        __give(s.containers.arrays.at(v.object));
        *out = handleRef<HostArrayRef>(v.object);
        return kHostNoErr;
    });
}

HostErr toUIDREF(HostEntryRef e, HostUIDReferenceRef* value) {
    return convert(38, e, kHostUIDREFEntryType, value,
                   [](__HostState& s, const __HostValue& v, HostUIDReferenceRef* out) {
                       // The entry stores the uid, not a reference object, so one is made here for
                       // the document that the uid belongs to.
                       uint64_t id = s.containers.newUIDReference(s.containers.uids.at(v.object).document, v.object);
                       // This reference belongs to the caller, who has to release it.
                       __give(s.containers.uidReferences.at(id));
                       *out = handleRef<HostUIDReferenceRef>(id);
                       return kHostNoErr;
                   });
}

// Counterpart of toUIDREF, except that the reference passed in is not consumed: the caller keeps
// it and receives an entry besides. A dead reference gives a null entry.
HostEntryRef fromUIDREF(HostUIDReferenceRef reference) {
    return runHandleValueEntry(kEntry, kEntryVersion, 39, {reference}, HostEntryRef(nullptr),
                               [&](__HostState& s) -> std::optional<HostEntryRef> {
                                   __HostContainerState& c = s.containers;
                                   const __HostUIDReference* r = __findObject(c.uidReferences, handleId(reference));
                                   if (!r)
                                       return std::nullopt;
                                   // Only the uid is copied into the entry, which is created in
                                   // the reference's document; the entry therefore does not hold
                                   // on to the reference object.
                                   uint64_t id = c.newEntry(r->document, __objectValue(kHostUIDREFEntryType, r->uid));
                                   // The returned entry carries one reference for the caller, to
                                   // be given up by release or by a successful conversion.
                                   __give(c.entries.at(id));
                                   return handleRef<HostEntryRef>(id);
                               });
}

HostErr toUnicodeString(HostEntryRef e, HostUnicodeStringRef* value) {
    return convert(53, e, kHostUnicodeStringEntryType, value,
                   [](__HostState& s, const __HostValue& v, HostUnicodeStringRef* out) {
                       // An error from writing the string is passed back through convert, which
                       // then leaves the entry's reference untaken.
                       return __writeHostString(s, out, v.text);
                   });
}

} // namespace

void installEntrySuite(Host& host) {
    // Cleared first, so that entries not assigned below do not hold stray pointers.
    HostAIEntrySuite entry{};
    entry.addRef = &addRef;
    entry.release = &release;
    entry.getType = &getType;
    entry.toBoolean = &toBoolean;
    entry.toInteger = &toInteger;
    entry.toReal = &toReal;
    entry.toString = &toString;
    entry.toDict = &toDict;
    entry.toArray = &toArray;
    entry.toUIDREF = &toUIDREF;
    entry.fromUIDREF = &fromUIDREF;
    entry.toUnicodeString = &toUnicodeString;
    host.installSuite(kEntry, kEntryVersion, entry);
}

} // namespace hostsim
