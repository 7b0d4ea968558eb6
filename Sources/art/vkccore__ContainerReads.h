// The two ways the container handles read: a handle-valued read puts the wrapper a host-side operation counted for
// it into the caller's out handle, and a typed read goes through a temporary entry.
#pragma once

#include "vkcaipArt.h"
#include "vkcaip__SharedTable.h"
#include "vkccoreArt.h"
#include "vkccoreEntry.h"

#include <memory>

namespace vkc::core {

// The out handle becomes a handle on the wrapper; the count the operation took for the caller goes back on every
// exit, so the out handle is the one new holder. False for no wrapper, with the out handle untouched.
template <class W, class Handle, class Wrap> bool __putCounted(W* counted, Handle& out, Wrap wrap) {
    aip::__Held<W> held(counted);
    if (!held)
        return false;
    std::unique_ptr<Handle> handle = wrap(held.get());
    if (!handle)
        return false;
    out = *handle;
    return true;
}

// The out art handle becomes a handle on the new host-side art; false for none.
inline bool __putArt(aip::Art* art, Art& out) {
    std::unique_ptr<Art> handle = wrapArt(art);
    if (!handle)
        return false;
    out = *handle;
    return true;
}

// Reads the element (found through `get` into a temporary entry) with one of the entry's typed reads; false for a
// missing element and for a value of another type.
template <class T, class Get> bool __readThroughEntry(Get&& get, bool (ai::Entry::*as)(T&) const, T& out) {
    ai::Entry entry;
    if (!get(entry))
        return false;
    return (entry.*as)(out);
}

// The kind of the element found through `get`; none for a missing element.
template <class Get> ai::EntryType __typeThroughEntry(Get&& get) {
    ai::Entry entry;
    return get(entry) ? entry.type() : ai::kEntryTypeNone;
}

} // namespace vkc::core
