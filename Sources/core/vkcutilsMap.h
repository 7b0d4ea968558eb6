// Ordered map with a virtual interface, so that registries and caches can be handed across layers as objects.
#pragma once

#include <map>
#include <utility>

namespace vkc::utils {

// Entries stay in ascending key order, so first and last give the smallest and largest key.
// Removing an entry leaves iterators to the others valid; a pointer value is dropped without
// deleting its object.
template <class K, class V> class Map {
public:
    using Container = std::map<K, V>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using value_type = typename Container::value_type;

    Map() = default;
    Map(const Map&) = default;
    Map& operator=(const Map&) = default;
    virtual ~Map() = default;

    virtual iterator begin() { return items_.begin(); }
    virtual const_iterator begin() const { return items_.begin(); }
    virtual iterator end() { return items_.end(); }
    virtual const_iterator end() const { return items_.end(); }
    virtual iterator first() { return items_.begin(); }
    virtual const_iterator first() const { return items_.begin(); }
    // std::prev needs an element before the end, so an empty map yields the end iterator.
    virtual iterator last() { return items_.empty() ? items_.end() : std::prev(items_.end()); }
    virtual const_iterator last() const { return items_.empty() ? items_.end() : std::prev(items_.end()); }
    virtual bool isEmpty() const { return items_.empty(); }
    virtual std::size_t size() const { return items_.size(); }
    virtual void clear() { items_.clear(); }

    // Insertion never overwrites: an existing key keeps its value and the iterator points at it.
    virtual bool add(const K& key, const V& value) {
        iterator ignored;
        return add(key, value, ignored);
    }
    // The other add overloads all end up here. After 1 is added with a, adding 1 with b returns
    // false and 1 keeps a; replacing a value takes a remove first, as the registry's share does.
    virtual bool add(const K& key, const V& value, iterator& out) {
        auto [it, inserted] = items_.emplace(key, value);
        out = it;
        return inserted;
    }
    virtual bool add(const value_type& entry) { return add(entry.first, entry.second); }
    virtual bool add(const value_type& entry, iterator& out) { return add(entry.first, entry.second, out); }

    // The end iterator names no key, so it removes nothing.
    virtual bool remove(const_iterator pos) {
        if (pos == items_.cend())
            return false;
        // The key is copied because pos->first lives inside the entry about to be erased.
        return remove(K(pos->first));
    }
    virtual bool remove(const K& key) { return items_.erase(key) != 0; }

    // A miss leaves out untouched, so check the result before using it. A stored null pointer
    // still counts as found, which is why the registry tests the record as well.
    virtual bool get(const K& key, V& out) const {
        auto it = items_.find(key);
        if (it == items_.end())
            return false;
        out = it->second;
        return true;
    }
    // Unlike get, a miss does write out: it becomes the end iterator.
    virtual bool find(const K& key, iterator& out) {
        out = items_.find(key);
        return out != items_.end();
    }
    virtual bool find(const K& key, const_iterator& out) const {
        out = items_.find(key);
        return out != items_.end();
    }
    virtual bool contains(const K& key) const { return items_.find(key) != items_.end(); }

private:
    Container items_;
};

} // namespace vkc::utils
