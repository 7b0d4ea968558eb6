// What the container suites share: finding their objects for an entry, keys in the call log, references given and
// taken, and the checks a stored object passes.
#pragma once

#include <string>

#include "HostState.h"

namespace hostsim {

// A key as the call log shows it: its text when the host gave it out, else its address.
inline HostArg __keyArg(HostDictKey key) {
    Host* host = Host::current();
    const std::string* text = host ? host->state().containers.keyText(key) : nullptr;
    return text ? HostArg(*text) : HostArg(key);
}

// The text of a key handed to an entry: kHostBadParameterErr for null, kHostDeadHandleErr for a key the host never
// gave out.
inline HostErr __lookUpKey(const __HostContainerState& c, HostDictKey key, const std::string** text) {
    if (!key)
        return kHostBadParameterErr;
    *text = c.keyText(key);
    return *text ? kHostNoErr : kHostDeadHandleErr;
}

// One more reference for the caller.
inline void __give(__HostCounted& object) {
    ++object.references;
}

// Takes one reference as the entry `entry` of `suite` with argument `handle`; an over-release is recorded.
template <class Ref>
bool __takeReference(__HostContainerState& c, __HostCounted& object, const char* suite, int32_t version, int entry,
                     Ref handle) {
    return c.take(object, HostCall{suite, version, entry, {HostArg(handle)}});
}

// A host string's text: kHostBadParameterErr for null, kHostDeadHandleErr for one disposed of.
inline HostErr __readHostString(const __HostState& s, HostUnicodeStringRef str, std::u16string* text) {
    if (!str)
        return kHostBadParameterErr;
    auto found = s.strings.find(handleId(str));
    if (found == s.strings.end())
        return kHostDeadHandleErr;
    *text = found->second;
    return kHostNoErr;
}

// Text into a caller's host string: a new one when *out is null, the given one changed in place otherwise.
inline HostErr __writeHostString(__HostState& s, HostUnicodeStringRef* out, const std::u16string& text) {
    if (!*out) {
        uint64_t id = newHandleId();
        s.strings[id] = text;
        *out = handleRef<HostUnicodeStringRef>(id);
        return kHostNoErr;
    }
    auto found = s.strings.find(handleId(*out));
    if (found == s.strings.end())
        return kHostDeadHandleErr;
    found->second = text;
    return kHostNoErr;
}

// The maps of nested objects, for the entries that read and store either kind.
inline auto& __dictionaries(__HostContainerState& c) {
    return c.dictionaries;
}
inline auto& __arrays(__HostContainerState& c) {
    return c.arrays;
}

// A dictionary or array to store in a container of `document`: kHostBadParameterErr for null or another document's,
// kHostDeadHandleErr for a dead one.
template <class Map> HostErr __storable(const Map& map, uint64_t id, uint64_t document) {
    if (!id)
        return kHostBadParameterErr;
    const auto* object = __findObject(map, id);
    if (!object)
        return kHostDeadHandleErr;
    return object->document == document ? kHostNoErr : kHostBadParameterErr;
}

} // namespace hostsim
