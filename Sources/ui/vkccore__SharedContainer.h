// The protocol by which widget, flyout and window handles share one counted container, listed in a registry of the
// core globals record. C carries `int32_t refCount` and an owned `data`; a null registry stands for a missing plug-in
// object or globals record. Unlike the entry and art handles, a container with data outlives the globals here: its
// widget or window may only be deleted while the interface layer is still there.
#pragma once

#include "vkcutilsMap.h"

#include <cstdint>

namespace vkc::core {

template <class C> struct __SharedContainer {
    using Map = utils::Map<int32_t, C*>;

    // Takes the entry under `key` out of the registry only when it is this very container: one never listed (a
    // lookup's) or listed under a key another container holds by now must not take that one's entry. Key 0 is never
    // listed.
    static void unlist(Map* registry, int32_t key, const C* container) {
        C* registered = nullptr;
        if (registry && key != 0 && registry->get(key, registered) && registered == container)
            registry->remove(key);
    }

    // Copy construction: the new handle's own container, listed nowhere yet, gives way to the source's, counted up.
    // Nothing when the source has none.
    static void adopt(C*& fresh, C* source) {
        if (!source || fresh == source)
            return;
        delete fresh;
        fresh = source;
        ++source->refCount;
    }

    // Gives up one share. Without a registry only a container without data goes with its last handle, as it is,
    // while the others hold what the globals guard and are left alone. Otherwise the last handle takes the container
    // out of the registry under `keyOf(container)`, runs `beforeDelete(container)` for what its class keeps beside
    // the data, and deletes it with its data. The holder's pointer is cleared whenever its share was given up.
    template <class KeyOf, class BeforeDelete>
    static void release(Map* registry, C*& container, KeyOf keyOf, BeforeDelete beforeDelete) {
        if (!container)
            return;
        if (!registry) {
            if (!container->data && --container->refCount <= 0) {
                delete container;
                container = nullptr;
            }
            return;
        }
        if (--container->refCount <= 0) {
            unlist(registry, keyOf(*container), container);
            beforeDelete(*container);
            delete container;
        }
        container = nullptr;
    }

    // Assignment: `release` gives up the target's share, then the target shares the source's container. Nothing
    // without the globals (`ready` false), when either handle has no container or both share one already.
    template <class Release> static void share(bool ready, C*& target, C* source, Release release) {
        if (!ready || !target || !source || target == source)
            return;
        release();
        target = source;
        ++target->refCount;
    }
};

} // namespace vkc::core
