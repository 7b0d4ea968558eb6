// The maps of the document model that undo watches. Each change through a map's writing calls first keeps what the
// object was, once per step, in the journal the host armed it with; reading calls keep nothing. So a step costs what
// it touched, not the document's size, and a step that touched nothing holds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace hostsim {

// The document an object belongs to, when it says; objects of other documents are not the step's.
template <class Value> std::optional<uint64_t> __journalDocumentOf(const Value& value) {
    if constexpr (requires { value.document; })
        return uint64_t(value.document);
    else
        return std::nullopt;
}

// What objects of one map were when the step first changed them: none for an object made during the step.
template <class Map> struct __JournalOf {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    uint64_t document = 0;
    std::unordered_map<Key, std::optional<Value>> old;

    void keep(const Map& map, const Key& key) {
        if (old.count(key))
            return;
        auto it = map.find(key);
        if (it == map.end()) {
            old.emplace(key, std::nullopt);
            return;
        }
        if (auto owner = __journalDocumentOf(it->second); owner && *owner != document)
            return;
        old.emplace(key, it->second);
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

    // Writing: the object as it was goes to the journal first.
    iterator find(const key_type& key) {
        keep(key);
        return map_.find(key);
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

    // The journal writing calls keep old values in; null: none.
    void arm(Journal* journal) { journal_ = journal; }
    Journal* armed() const { return journal_; }

private:
    void keep(const key_type& key) {
        if (journal_)
            journal_->keep(map_, key);
    }

    Map map_;
    Journal* journal_ = nullptr;
};

} // namespace hostsim
