// The lifecycle the entry handles share. Each handle holds a reference-counted container listed by identifier in a
// registry of the core globals record; copies share it and the last handle deletes it with its data. C carries
// `id`, `key`, `refCount` and an owned `data`, null for an empty entry. A null registry stands for no plug-in or no
// globals record.
#pragma once

#include "vkccore__Registry.h"

#include <cstdint>

namespace vkc::core {

template <class C> struct __EntryHandle {
    using Registry = __Registry<int32_t, C>;
    using Map = typename Registry::Map;

    // A copy's container: the source's, counted up. The copy's own container is made all the same, so that it takes
    // an identifier even when it gives way at once to the shared one.
    static C* copy(C* source) {
        C* own = new C;
        own->refCount = 0;
        if (!source)
            return own;
        delete own;
        ++source->refCount;
        return source;
    }

    // The last handle unregisters the container and deletes it with its data. After shutdown no data is freed, but
    // the count still goes down so that the handles left agree on it; an empty entry's container holds nothing and
    // goes with its last handle, so handles made before start-up do not leak. The holder's pointer is cleared.
    static void release(Map* map, C*& container) {
        if (!container)
            return;
        if (map) {
            Registry::release(map, container);
            return;
        }
        if (--container->refCount <= 0 && !container->data)
            delete container;
        container = nullptr;
    }

    // Assignment shares the source's container; nothing changes for a handle assigned to itself, without a
    // registry, or when either handle has no container.
    static void assign(Map* map, C*& target, C* const& source) {
        if (&target == &source || !map || !target || !source)
            return;
        Registry::assign(map, target, source);
    }

    // The platform record the container's data keeps in `field`; null for an empty entry.
    template <class T, class D> static T* record(const C* container, T* D::*field) {
        return container && container->data ? container->data->*field : nullptr;
    }

    // The same entry, or both empty.
    static bool same(const C* a, const C* b) {
        if (!a || !b)
            return !a && !b;
        if (!a->data || !b->data)
            return !a->data && !b->data;
        return a->id == b->id;
    }
};

} // namespace vkc::core
