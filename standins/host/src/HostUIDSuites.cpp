// "AI UID Suite" 7, "AI UIDREF Suite" 7 and "AI UID Utils Suite" 8. "AI UID Pool Suite" 5 is offered with no entry.
#include "HostContainerEntries.h"

#include <utility>

namespace hostsim {

namespace {

// Lets plug-ins name art by UID and reach it again through references to that UID. getArtUID gives
// the UID of an art, newUIDREF makes a reference to it, and getUID and getReferencedArt lead back
// from the reference. UIDs and references live in the shared container state under their handle
// ids. Each one handed to a caller is counted with __give first, and the matching release entry
// takes that count back through __takeReference.
constexpr const char* kUID = "AI UID Suite";
constexpr int32_t kUIDVersion = 7;
constexpr const char* kUIDREF = "AI UIDREF Suite";
constexpr int32_t kUIDREFVersion = 7;
constexpr const char* kUIDUtils = "AI UID Utils Suite";
constexpr int32_t kUIDUtilsVersion = 8;

// Resolves the UID before the body runs, so a dead handle is reported ahead of a null output
// pointer. The arguments are passed to runEntry along with the entry number.
template <class Body> HostErr onUID(int entry, std::initializer_list<HostArg> args, HostUIDRef uid, Body&& body) {
    return runEntry(kUID, kUIDVersion, entry, args, [&](__HostState& s) -> HostErr {
        __HostUID* found = __findObject(s.containers.uids, handleId(uid));
        return found ? body(s, *found) : kHostDeadHandleErr;
    });
}

template <class Body>
HostErr onReference(const char* suite, int32_t version, int entry, HostUIDReferenceRef reference, Body&& body) {
    // The same order as onUID: the reference is resolved first, and the body sees only a record
    // that exists.
    return runEntry(suite, version, entry, {reference}, [&](__HostState& s) -> HostErr {
        __HostUIDReference* found = __findObject(s.containers.uidReferences, handleId(reference));
        return found ? body(s.containers, *found) : kHostDeadHandleErr;
    });
}

HostErr releaseUID(HostUIDRef uid) {
    return onUID(1, {uid}, uid, [&](__HostState& s, __HostUID& found) {
        // The suite, version and entry go along with the handle to say which call is releasing. A
        // release that __takeReference turns down comes back as a bad parameter, not as a dead
        // handle.
        return __takeReference(s.containers, found, kUID, kUIDVersion, 1, uid) ? kHostNoErr : kHostBadParameterErr;
    });
}

HostErr getName(HostUIDRef uid, HostUnicodeStringRef* name) {
    return onUID(4, {uid}, uid, [&](__HostState& s, __HostUID& found) {
        if (!name)
            return kHostBadParameterErr;
        return __writeHostString(s, name, found.name);
    });
}

HostErr newUIDREF(HostUIDRef uid, HostUIDReferenceRef* reference) {
    return onUID(6, {uid}, uid, [&](__HostState& s, __HostUID& found) {
        // Checked before anything is made, so a call that fails here leaves no reference behind
        // that nobody could release.
        if (!reference)
            return kHostBadParameterErr;
        // The reference takes its document from the UID, so the two belong to the same one.
        uint64_t id = s.containers.newUIDReference(found.document, handleId(uid));
        __give(s.containers.uidReferences.at(id));
        *reference = handleRef<HostUIDReferenceRef>(id);
        return kHostNoErr;
    });
}

HostErr releaseReference(HostUIDReferenceRef reference) {
    return onReference(kUIDREF, kUIDREFVersion, 1, reference, [&](__HostContainerState& c, __HostUIDReference& r) {
        return __takeReference(c, r, kUIDREF, kUIDREFVersion, 1, reference) ? kHostNoErr : kHostBadParameterErr;
    });
}

HostErr getUID(HostUIDReferenceRef reference, HostUIDRef* uid) {
    return onReference(kUIDREF, kUIDREFVersion, 6, reference, [&](__HostContainerState& c, __HostUIDReference& r) {
        if (!uid)
            return kHostBadParameterErr;
        // The caller gets a hold on the UID that is separate from its hold on the reference, and
        // has to release both. The lookup by at expects the UID of a known reference to be in the
        // table and throws if it is not.
        __give(c.uids.at(r.uid));
        *uid = handleRef<HostUIDRef>(r.uid);
        return kHostNoErr;
    });
}

HostErr getArtUID(HostArtHandle art, int32_t create, HostUIDRef* uid) {
    return runEntry(kUIDUtils, kUIDUtilsVersion, 0, {art, create}, [&](__HostState& s) -> HostErr {
        const __HostArt* a = std::as_const(s.model).art(handleId(art));
        if (!a)
            return kHostDeadHandleErr;
        if (!uid)
            return kHostBadParameterErr;
        // Only a create value of exactly 1 asks for a new UID; 0 or 2 just looks for an existing
        // one. An id of 0 means the art has none, which is reported as an error of its own.
        uint64_t id = s.containers.artUID(a->document, handleId(art), create == 1);
        if (!id)
            return kHostNoUIDErr;
        __give(s.containers.uids.at(id));
        *uid = handleRef<HostUIDRef>(id);
        return kHostNoErr;
    });
}

HostErr getReferencedArt(HostUIDReferenceRef reference, HostArtHandle* art) {
    return runEntry(kUIDUtils, kUIDUtilsVersion, 4, {reference}, [&](__HostState& s) -> HostErr {
        const __HostUIDReference* r = __findObject(s.containers.uidReferences, handleId(reference));
        if (!r)
            return kHostDeadHandleErr;
        if (!art)
            return kHostBadParameterErr;
        uint64_t named = s.containers.uids.at(r->uid).art;
        // A UID can outlast its art. The reference is still valid then, so this is told apart from
        // a dead handle, and the caller's art handle is left unwritten.
        if (!std::as_const(s.model).art(named))
            return kHostNoArtForUIDErr;
        *art = handleRef<HostArtHandle>(named);
        return kHostNoErr;
    });
}

} // namespace

// Installs the three suites one after another, each under the same name and version its entries
// pass to runEntry.
void installUIDSuites(Host& host) {
    HostAIUIDSuite uid{};
    uid.release = &releaseUID;
    uid.getName = &getName;
    uid.newUIDREF = &newUIDREF;
    host.installSuite(kUID, kUIDVersion, uid);

    HostAIUIDREFSuite reference{};
    reference.release = &releaseReference;
    reference.getUID = &getUID;
    host.installSuite(kUIDREF, kUIDREFVersion, reference);

    HostAIUIDUtilsSuite utils{};
    utils.getArtUID = &getArtUID;
    utils.getReferencedArt = &getReferencedArt;
    host.installSuite(kUIDUtils, kUIDUtilsVersion, utils);
}

} // namespace hostsim
