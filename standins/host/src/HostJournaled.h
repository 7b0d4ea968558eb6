// The maps of the document model that undo watches. Each change through a map's writing calls first keeps what the
// object was, once per step, in the journal the host armed it with; reading calls keep nothing. So a step costs what
// it touched, not the document's size, and a step that touched nothing holds nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

// What a journal may hold of an object instead of its whole old value, while the entries that changed it could
// change only that part of it; nothing for most kinds (HostArtModelState.h has art's: a path's segments and tags).
template <class Value> struct __AsideOf { static constexpr bool exists = false; };
// Where a journal's asides keep what they copy, so that each costs no allocation of its own.
template <class Value> struct __AsidePool {};
// That part of an object, copied into an aside (its segments into the pool).
template <class Value> void __asideOf(__AsideOf<Value>&, const Value&, __AsidePool<Value>&) {}
// The whole old value again, from the object as it is and its aside; and whether the object holds its aside's part
// as it was.
template <class Value> void __takeAsideBack(Value&, const __AsideOf<Value>&) {}
template <class Value> bool __asideSame(const __AsideOf<Value>&, const Value&) {
    return true;
}

// An object's value copied into a journal's entry that held another's: what the entry holds is reused where it can
// be (a vector's capacity; a kind whose assignment would make its parts anew says so here).
template <class Value> void __assignKept(Value& into, const Value& from) {
    into = from;
}

// What an allocation of n bytes takes of glibc's heap: its chunk, the size word included, in steps of 16 and at least
// 32. Undo's budget counts steps so, that what it bounds is what the process holds.
constexpr size_t __heapBytes(size_t n) {
    return n ? std::max<size_t>(32, (n + sizeof(size_t) + 15) & ~size_t(15)) : 0;
}
// A string's heap beyond the object itself: none while its text fits in the object.
template <class C> size_t __heapBytes(const std::basic_string<C>& text) {
    return text.capacity() > 15 / sizeof(C) ? __heapBytes((text.capacity() + 1) * sizeof(C)) : 0;
}
template <class T> size_t __heapBytes(const std::vector<T>& items) {
    return __heapBytes(items.capacity() * sizeof(T));
}

// Bytes a pool holds, and an aside beyond its own record: none for most kinds.
template <class Value> size_t __poolBytes(const __AsidePool<Value>&) {
    return 0;
}
template <class Value> size_t __asideBytes(const __AsideOf<Value>&) {
    return 0;
}

// What the writing calls of an armed map keep, as the entry under way may change nothing, only what an aside holds,
// or anything.
inline constexpr uint8_t __kKeepNothing = 0;
inline constexpr uint8_t __kKeepPart = 1;
inline constexpr uint8_t __kKeepWhole = 2;

// What objects of one map were when the step first changed them: none for an object made during the step, whatever
// its document (the step is parted by document at its end). Each
// object is kept once: whole, or in part while the entries that change it can change only that part (then whole, once,
// when an entry that can change the rest reaches it). A second change keeps nothing more.
template <class Map> struct __JournalOf {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    std::unordered_map<Key, Value> old;
    // Objects the step made (none was there at their first change): their keys alone.
    std::unordered_set<Key> made;
    // Old values held in part (a step that changes only paths' segments and tags keeps only those).
    std::unordered_map<Key, __AsideOf<Value>> aside;
    __AsidePool<Value> pool;
    // Counts each value copied into the journal, whole or in part (the host's count; null: none).
    size_t* copies = nullptr;
    // The same journal of spare steps (the one the bounds dropped last, the entries steps kept of objects they left
    // unchanged), whose entries this one takes over instead of allocating its own: a step like the last then costs
    // the allocator nothing per object (null: none).
    std::array<__JournalOf*, 2> spares{};
    // `partOnly`: the entry under way can change only what an aside holds.
    void keep(const Map& map, const Key& key, bool partOnly) {
        if constexpr (__AsideOf<Value>::exists) {
            if (partOnly) {
                if (aside.count(key) || old.count(key) || made.count(key))
                    return;
                auto it = map.find(key);
                if (it == map.end()) {
                    keepMade(key);
                    return;
                }
                __asideOf(entry(aside, &__JournalOf::aside, key), it->second, pool);
                counted();
                return;
            }
        }
        if (old.count(key) || made.count(key))
            return;
        auto it = map.find(key);
        if constexpr (__AsideOf<Value>::exists) {
            if (auto part = aside.find(key); part != aside.end()) {
                // Only the part changed so far: the rest is still as the step found it.
                Value& whole = entry(old, &__JournalOf::old, key);
                __assignKept(whole, it->second);
                __takeAsideBack(whole, part->second);
                aside.erase(part);
                counted();
                return;
            }
        }
        if (it == map.end()) {
            keepMade(key);
            return;
        }
        __assignKept(entry(old, &__JournalOf::old, key), it->second);
        counted();
    }
    void counted() {
        if (copies)
            ++*copies;
    }

    size_t size() const { return old.size() + made.size() + aside.size(); }

private:
    // A new entry under `key`, absent from `into`: one the spares hold in the same container taken over, its value
    // left for the caller to assign (which reuses what the value holds: a vector's capacity, a tree's nodes), or a
    // new one.
    template <class C> typename C::mapped_type& entry(C& into, C __JournalOf::*container, const Key& key) {
        for (__JournalOf* spare : spares)
            if (spare && !(spare->*container).empty()) {
                auto node = (spare->*container).extract((spare->*container).begin());
                node.key() = key;
                return into.insert(std::move(node)).position->second;
            }
        return into.try_emplace(key).first->second;
    }
    void keepMade(const Key& key) {
        for (__JournalOf* spare : spares)
            if (spare && !spare->made.empty()) {
                auto node = spare->made.extract(spare->made.begin());
                node.value() = key;
                made.insert(std::move(node));
                return;
            }
        made.insert(key);
    }
};

template <class Map> class __Journaled {
public:
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using value_type = typename Map::value_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;
    using Journal = __JournalOf<Map>;

    // Reading: what the caller cannot change through. Walking the map reads it; a walk that changes objects asks
    // for each through `at`.
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    size_t count(const key_type& key) const { return map_.count(key); }
    bool contains(const key_type& key) const { return map_.count(key) != 0; }
    const_iterator find(const key_type& key) const { return map_.find(key); }
    const mapped_type& at(const key_type& key) const { return map_.at(key); }

    // Writing: the object as it was goes to the journal first. A search that finds nothing changes nothing through
    // what it returns, so it keeps nothing: what is made afterwards is kept by the call that makes it.
    iterator find(const key_type& key) {
        auto it = map_.find(key);
        if (it != map_.end())
            keep(key);
        return it;
    }
    mapped_type& at(const key_type& key) {
        keep(key);
        return map_.at(key);
    }
    mapped_type& operator[](const key_type& key) {
        keep(key);
        return map_[key];
    }
    template <class... Args> std::pair<iterator, bool> try_emplace(const key_type& key, Args&&... args) {
        keep(key);
        return map_.try_emplace(key, std::forward<Args>(args)...);
    }
    template <class V> std::pair<iterator, bool> emplace(const key_type& key, V&& value) {
        keep(key);
        return map_.emplace(key, std::forward<V>(value));
    }
    size_t erase(const key_type& key) {
        keep(key);
        return map_.erase(key);
    }
    iterator erase(iterator it) {
        keep(it->first);
        return map_.erase(it);
    }
    iterator erase(const_iterator it) {
        keep(it->first);
        return map_.erase(it);
    }
    template <class Pred> size_t eraseIf(Pred&& pred) {
        size_t erased = 0;
        for (auto it = map_.begin(); it != map_.end();) {
            if (pred(*it)) {
                keep(it->first);
                it = map_.erase(it);
                ++erased;
            } else {
                ++it;
            }
        }
        return erased;
    }

    // The journal writing calls keep old values in (null: none), and what they keep there: nothing, only what an
    // aside holds, or whole values (__kKeep*), as the byte `mode` says when they run.
    void arm(Journal* journal, const uint8_t* mode) {
        journal_ = journal;
        mode_ = mode;
    }
    Journal* armed() const { return journal_; }

private:
    void keep(const key_type& key) {
        if (journal_ && *mode_ != __kKeepNothing)
            journal_->keep(map_, key, *mode_ == __kKeepPart);
    }

    Map map_;
    Journal* journal_ = nullptr;
    const uint8_t* mode_ = &__kKeepNothing;
};

} // namespace hostsim
