// How the text engine's suites run an entry: on a live object of the entry's kind, with the guard of every host
// entry (log, hook, injected error) first. Not for plug-ins or tests.
#pragma once

#include <initializer_list>

#include "HostState.h"
#include "HostTextEngine.h"

namespace hostsim {

// Whether the object's text still exists: a range, frame or paragraph over a story that died is dead with it.
bool __textObjectUsable(const __HostTextEngineState& e, const __TextObject& object);

// Runs an entry of a kind's suite on a live object of that kind. A freed or dead object, one of another kind, or
// one over a dead story answers kHostDeadHandleErr, recorded as a dead call. The body takes (state, object).
template <class Body>
HostErr __onTextObject(__TextKind kind, int entry, std::initializer_list<HostArg> args, const void* ref, Body&& body) {
    const __TextKindInfo& info = __textKindInfo(kind);
    return runEntry(info.suite, info.version, entry, args, [&](__HostState& s) -> HostErr {
        __TextObject* object = s.text.live(handleId(ref), kind);
        if (!object || !__textObjectUsable(s.text, *object))
            return kHostDeadHandleErr;
        return body(s, *object);
    });
}

template <class Payload> Payload& __payload(__TextObject& object) {
    return static_cast<Payload&>(*object.data);
}
template <class Payload> const Payload& __payload(const __TextObject& object) {
    return static_cast<const Payload&>(*object.data);
}

// Writes a reference to an output: the object number as the kind's reference type.
template <class Ref> void __writeRef(Ref* out, uint64_t id) {
    *out = handleRef<Ref>(id);
}

} // namespace hostsim
