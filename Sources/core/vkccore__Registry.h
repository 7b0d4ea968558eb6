// The protocol by which public handles share one reference-counted record per host object or identifier.
// R is the shared record: it carries `int32_t refCount` and `K key`, and is owned by the handles that refer to it.
// A null registry stands for a missing plug-in object or globals record: nothing is found and nothing registered.
//
// Two lifecycles share the map. The art model's handles are made from a host-side implementation object (R also
// carries `impl`, owned) with `take`, and follow `fresh`, `copy`, `drop` and `reassign`: one implementation per host
// object, a duplicate deleted at once, and without a registry a release does nothing, because deleting a record after
// shutdown would have its implementation call suites the plug-in has given back (a kind whose implementation calls
// nothing when it goes says so, see `releasesWithoutRegistry`).
// The event and window handles have no implementation to take: their records hold what the plug-in handed over
// (callbacks, its own objects), made by the handle itself under a key known before the record exists, so they
// register with `share` and `adopt`, and their last handle deletes the record even after shutdown.
#pragma once

#include "vkcutilsMap.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vkc::core {

// What a kind of handle adds to the lifecycle of `take` and `drop`. Every member is optional; a kind declares the
// ones it needs, as static functions:
//   beforeLookup(R&)    every construction from an implementation, registry or not, before the registry is asked
//   keyOf(const Impl&)  the key an implementation is registered under; without it, the implementation's handle()
//   standsFor(const Impl& registered, const Impl& given)   false when the registered implementation's key has come
//                       to name another object than the given one's (an index in another document)
//   beforeInsert(R&)    a record about to be registered, its key and implementation stored
//   afterInsert(R&)     the same record once it is in the map; must not throw, the record has no holder yet
//   beforeDelete(R&)    the last release: the record is out of the map and not yet deleted
//   releasesWithoutRegistry   a constant, true for a kind whose implementation asks nothing of the host when it
//                       goes: its handles release and reassign also without a registry, so a handle that outlives
//                       the plug-in frees its record
struct __NoRegistryHooks {};

// Two records of which one holds a dead implementation (disposed, or gone with its document) stand for different host
// objects, whatever their keys: the host may have given the dead one's value to a new object. A kind whose
// implementation keeps no such flag is never dead here.
template <class R, class I> bool __deadApart(const R* a, const R* b, I* R::*impl) {
    const auto dead = [](const I* i) {
        if constexpr (requires { i->valid(); })
            return i && !i->valid();
        else
            return false;
    };
    return a != b && (dead(a->*impl) || dead(b->*impl));
}

template <class K, class R, class Hooks = __NoRegistryHooks> class __Registry {
public:
    using Map = utils::Map<K, R*>;

    // The record registered under key, counted up; or a new one from make() with count 1, registered under key.
    template <class Make> static R* share(Map* registry, const K& key, Make&& make) {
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
        if (isRegistered(registry, record))
            registry->remove(record->key);
    }

    // Every record whose implementation `gone` finds without its host object leaves the map: the host may give a
    // dead object's value to a new one, which must not meet the old record there. The records stay with their handles.
    template <class Gone> static void unregisterGone(Map* registry, Gone gone) {
        if (!registry)
            return;
        std::vector<K> dead;
        for (const auto& [key, record] : *registry)
            if (record && record->impl && gone(*record->impl))
                dead.push_back(key);
        for (const K& key : dead)
            registry->remove(key);
    }

    // The record registered under key, counted up for a new holder; null when none is (a null key finds none).
    static R* find(Map* registry, const K& key) {
        R* record = nullptr;
        if (!registry || !key || !registry->get(key, record) || !record)
            return nullptr;
        ++record->refCount;
        return record;
    }

    // Shutdown: every record still registered leaves the map and `dispose` takes down its host object; the records
    // stay with the handles that refer to them, which find them empty.
    template <class Dispose> static void disposeAll(Map* registry, Dispose dispose) {
        if (!registry)
            return;
        while (!registry->isEmpty()) {
            R* record = registry->begin()->second;
            registry->remove(registry->begin()->first);
            if (record)
                dispose(*record);
        }
    }

    static bool isRegistered(const Map* registry, const R* record) {
        R* registered = nullptr;
        return registry && record && registry->get(record->key, registered) && registered == record;
    }

    // An empty handle's record: count 1, the record's own fresh key, no implementation, never registered.
    static R* fresh() {
        R* record = new R();
        record->refCount = 1;
        return record;
    }

    // A handle made from the caller's new implementation *impl: the record registered for its key, counted up, or a
    // new record that owns the implementation and is registered. A duplicate implementation is deleted at once, so a
    // host object keeps one however many handles it has. Whenever the handle took, discarded or already held the
    // object, *impl is nulled; when it is still set (no registry, no implementation key) the handle has a fresh
    // record and the object is still the caller's to delete.
    template <class Impl> static R* take(Map* registry, Impl** impl) {
        auto record = std::make_unique<R>();
        if constexpr (requires { Hooks::beforeLookup(*record); })
            Hooks::beforeLookup(*record);
        record->refCount = 1;
        Impl* given = impl ? *impl : nullptr;
        if (!registry || !given)
            return record.release();
        const K key = keyOf(*given);
        if (!registrable(key))
            return record.release();
        R* found = nullptr;
        if (registry->get(key, found) && found && found->impl != given && !standsFor(*found, *given)) {
            // The key now names another host object: the old record stays with its handles, out of the map.
            registry->remove(key);
            found = nullptr;
        }
        if (found) {
            if (found->impl != given)
                delete given;
            *impl = nullptr;
            ++found->refCount;
            return found;
        }
        record->key = key;
        record->impl = given;
        *impl = nullptr;
        if constexpr (requires { Hooks::beforeInsert(*record); })
            Hooks::beforeInsert(*record);
        registry->add(key, record.get());
        R* registered = record.release();
        if constexpr (requires { Hooks::afterInsert(*registered); })
            Hooks::afterInsert(*registered);
        return registered;
    }

    // The same for a caller that hands its object over whole: what the handle did not take is deleted here.
    template <class Impl> static R* take(Map* registry, std::unique_ptr<Impl> impl) {
        Impl* given = impl.get();
        R* record = take(registry, &given);
        if (!given)
            impl.release();
        return record;
    }

    // Copy construction: the source's record, counted up; the registry is not asked.
    static R* copy(R* source) {
        if (source)
            ++source->refCount;
        return source;
    }

    // Destruction: counts down; the last holder unregisters the record and deletes it with its implementation.
    // Without a registry nothing happens at all and the handle keeps its pointer, unless the kind releases anyway.
    static void drop(Map* registry, R*& record) {
        if (!registry && !releasesWithoutRegistry())
            return;
        if (record && --record->refCount <= 0) {
            // Only the entry that is this very record goes: the key of a fresh record (an artboard's -2 is also an
            // index) or of a record unregistered early may name another record by now.
            unregister(registry, record);
            if constexpr (requires { Hooks::beforeDelete(*record); })
                Hooks::beforeDelete(*record);
            delete record;
        }
        record = nullptr;
    }

    // Assignment: the target drops its record and shares the source's. Nothing happens for a handle assigned to
    // itself, without a registry (unless the kind releases anyway), or when either handle has no record.
    static void reassign(Map* registry, R*& target, R* const& source) {
        if (&target == &source || (!registry && !releasesWithoutRegistry()) || !target || !source)
            return;
        drop(registry, target);
        target = copy(source);
    }

    // A registered record whose host object now has another handle moves to that key, unless another record holds
    // it: then the record stays under its old key, and its last release removes only that.
    static bool rekey(Map* registry, R* record, const K& key) {
        if (!registrable(key) || !isRegistered(registry, record))
            return false;
        if (record->key == key)
            return true;
        if (registry->contains(key))
            return false;
        registry->remove(record->key);
        record->key = key;
        registry->add(key, record);
        return true;
    }

    static bool isEmpty(const R* record) { return !record || !record->impl; }

    static constexpr bool releasesWithoutRegistry() {
        if constexpr (requires { Hooks::releasesWithoutRegistry; })
            return Hooks::releasesWithoutRegistry;
        else
            return false;
    }

    // The implementation's key; the key type's zero for an empty handle.
    static K handle(const R* record) { return isEmpty(record) ? K() : keyOf(*record->impl); }

    template <class Impl> static K keyOf(const Impl& impl) {
        if constexpr (requires { Hooks::keyOf(impl); })
            return Hooks::keyOf(impl);
        else
            return impl.handle();
    }

    // Whether a registered record still stands for the object of a new implementation under its key; always, unless
    // the kind's key can name different objects over time.
    template <class Impl> static bool standsFor(const R& registered, const Impl& given) {
        if constexpr (requires { Hooks::standsFor(*registered.impl, given); })
            return registered.impl && Hooks::standsFor(*registered.impl, given);
        else
            return true;
    }

    // Host handles are registered only when set; an index is registered whatever its value.
    static bool registrable(const K& key) {
        if constexpr (std::is_pointer_v<K>)
            return key != nullptr;
        else
            return true;
    }

    // Equality by the implementations: equal when both implementations are `same`, or neither handle has one.
    template <class Same> static bool equalByImpls(const R* a, const R* b, Same same) {
        if (!a)
            return !b;
        if (!b || __deadApart(a, b, &R::impl))
            return false;
        if (a->impl)
            return b->impl && same(*a->impl, *b->impl);
        return !b->impl;
    }
    static bool equalByImpls(const R* a, const R* b) {
        return equalByImpls(a, b, [](const auto& ia, const auto& ib) { return ia.equals(&ib); });
    }

    // Equality of a's implementation against b's key. implOf gives a record's implementation, or null for one the
    // comparison does not count (a kind whose record holds several implementation classes).
    template <class ImplOf> static bool equalByImplHandle(const R* a, const R* b, ImplOf implOf) {
        if (!a)
            return !b;
        if (!b || __deadApart(a, b, &R::impl))
            return false;
        const auto* ia = implOf(*a);
        const auto* ib = implOf(*b);
        if (ia)
            return ib && K(keyOf(*ia)) == b->key;
        return !ib;
    }
    static bool equalByImplHandle(const R* a, const R* b) {
        return equalByImplHandle(a, b, [](const R& r) { return r.impl; });
    }
};

// A new handle H for the caller's new implementation, which the call takes over: null for none; the implementation
// the handle could not keep (no registry, no key) is deleted here.
template <class H, class Impl> std::unique_ptr<H> wrapTaken(Impl* impl) {
    if (!impl)
        return nullptr;
    auto handle = std::make_unique<H>(&impl);
    delete impl;
    return handle;
}

// Equality by the keys: equal when both handles have implementations under equal keys, or neither has one. `impl`
// names the record's implementation member where it is not called `impl`.
template <class R, class I> bool handlesEqual(const R* a, const R* b, I* R::*impl) {
    if (!a)
        return !b;
    if (!b || __deadApart(a, b, impl))
        return false;
    const bool hasA = a->*impl != nullptr;
    const bool hasB = b->*impl != nullptr;
    if (hasA && hasB)
        return a->key == b->key;
    return hasA == hasB;
}

template <class R> bool handlesEqual(const R* a, const R* b) {
    return handlesEqual(a, b, &R::impl);
}

} // namespace vkc::core
