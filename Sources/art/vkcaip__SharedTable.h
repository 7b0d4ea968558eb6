// How the shared wrappers of host references (arrays, dictionaries, entries, UIDs, fonts) live in their tables of the
// host-layer globals record: at most one registered wrapper per host reference, counted by its holders, holding the
// one host reference it was made with.
//
// W derives from __Shared, is made by `new W(ref)` (count 0, entering the table itself through `enter`) and has a
// `handle()` giving its reference back. Without the globals record nothing is found and nothing registered.
#pragma once

#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcaip__Shared.h"

#include <utility>

namespace vkc::aip {

template <class W, class Ref, utils::Map<Ref, W*> __PluginGlobals::*Table> class __SharedTable {
public:
    using Map = utils::Map<Ref, W*>;

    static Map* table() {
        __PluginGlobals* globals = __hostGlobals();
        return globals ? &(globals->*Table) : nullptr;
    }

    // The wrapper registered for the reference; null for none.
    static W* registered(Ref ref) {
        Map* map = table();
        W* found = nullptr;
        return map && ref && map->get(ref, found) ? found : nullptr;
    }

    // The reference's wrapper with one more count, made around the caller's host reference when there is none;
    // null for a null reference or without the globals record.
    static W* findOrCreate(Ref ref) {
        if (!ref || !table())
            return nullptr;
        W* wrapper = registered(ref);
        if (!wrapper)
            wrapper = new W(ref);
        return retainShared(wrapper);
    }

    // A host call handed out a new reference: when a wrapper holds that host object already, the new reference goes
    // back at once through giveBack, so that no wrapper ever holds two. The wrapper, counted up, either way.
    template <class GiveBack> static W* adopt(Ref ref, GiveBack&& giveBack) {
        if (!ref || !table())
            return nullptr;
        if (W* existing = registered(ref)) {
            std::forward<GiveBack>(giveBack)(ref);
            return retainShared(existing);
        }
        return findOrCreate(ref);
    }

    // A new wrapper enters the table under its reference (a constructor's step).
    static void enter(W* wrapper) {
        Map* map = table();
        if (!map || !wrapper->handle())
            return;
        map->remove(wrapper->handle());
        map->add(wrapper->handle(), wrapper);
    }

    // A dying wrapper leaves the table; a newer wrapper under the same reference stays.
    static void leave(W* wrapper) {
        Map* map = table();
        W* found = nullptr;
        if (map && wrapper->handle() && map->get(wrapper->handle(), found) && found == wrapper)
            map->remove(wrapper->handle());
    }
};

// One count on a shared wrapper for the length of a scope: whatever way the scope is left, the count goes back.
template <class W> class __Held {
public:
    explicit __Held(W* wrapper = nullptr) : wrapper_(wrapper) {}
    __Held(const __Held&) = delete;
    __Held& operator=(const __Held&) = delete;
    ~__Held() { reset(); }

    W* get() const { return wrapper_; }
    W* operator->() const { return wrapper_; }
    explicit operator bool() const { return wrapper_ != nullptr; }
    // Gives the held count back and holds `wrapper`'s instead.
    void reset(W* wrapper = nullptr) {
        W* old = wrapper_;
        wrapper_ = wrapper;
        if (old)
            old->release();
    }
    // The count passes to the caller.
    W* take() { return std::exchange(wrapper_, nullptr); }

private:
    W* wrapper_;
};

} // namespace vkc::aip
