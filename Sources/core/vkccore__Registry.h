// The protocol by which public handles share one reference-counted record per host object or identifier.
// R is the shared record: it carries `int32_t refCount` and `K key`, and is owned by the handles that refer to it.
// A null registry stands for a missing plug-in object or globals record: nothing is found and nothing registered.
#pragma once

#include "vkcutilsMap.h"

#include <cstdint>
#include <utility>

namespace vkc::core {

template <class K, class R>
class __Registry {
public:
    using Map = utils::Map<K, R*>;

    // The record registered under key, counted up; or a new one from make() with count 1, registered under key.
    template <class Make>
    static R* share(Map* registry, const K& key, Make&& make) {
        if (!registry)
            return nullptr;
        R* record = nullptr;
        if (registry->get(key, record) && record) {
            ++record->refCount;
            return record;
        }
        record = std::forward<Make>(make)();
        if (!record)
            return nullptr;
        record->refCount = 1;
        record->key = key;
        registry->remove(key);
        registry->add(key, record);
        return record;
    }

    // A record made for a new host object or identifier: count 1, registered under its key. Without a registry the
    // record cannot be shared and is deleted.
    static R* adopt(Map* registry, R* record) {
        if (!record)
            return nullptr;
        if (!registry) {
            delete record;
            return nullptr;
        }
        record->refCount = 1;
        registry->remove(record->key);
        registry->add(record->key, record);
        return record;
    }

    // Counts down; the last holder unregisters the record and deletes it. The holder's pointer is cleared.
    static void release(Map* registry, R*& record) {
        if (!record)
            return;
        if (--record->refCount <= 0) {
            R* registered = nullptr;
            // Only the entry that is this very record goes; a newer record under the same key stays.
            if (registry && registry->get(record->key, registered) && registered == record)
                registry->remove(record->key);
            delete record;
        }
        record = nullptr;
    }

    // Copy or assignment: drop the target's own record, then share the source's. Self-assignment changes nothing.
    static void assign(Map* registry, R*& target, R* source) {
        if (target == source)
            return;
        release(registry, target);
        if (source)
            ++source->refCount;
        target = source;
    }

    // Disposing the host object through one handle: the entry goes at once, whoever still refers to the record.
    static void unregister(Map* registry, R* record) {
        R* registered = nullptr;
        if (registry && record && registry->get(record->key, registered) && registered == record)
            registry->remove(record->key);
    }
};

} // namespace vkc::core
