// Ordered set with a virtual interface, the set counterpart of vkc::utils::Map.
#pragma once

#include <iterator>
#include <set>

namespace vkc::utils {

// Holds unique elements in the order std::less<T> gives them, all in one std::set to which every
// member forwards. The shorter add and the removal by position end in the virtual overloads
// add(element, out) and remove(element), so a subclass overriding those changes both routes. As
// with std::set, an iterator stays valid until its own element is removed.
template <class T> class Set {
public:
    using Container = std::set<T>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;

    Set() = default;
    Set(const Set&) = default;
    Set& operator=(const Set&) = default;
    virtual ~Set() = default;

    virtual iterator begin() { return items_.begin(); }
    virtual const_iterator begin() const { return items_.begin(); }
    virtual iterator end() { return items_.end(); }
    virtual const_iterator end() const { return items_.end(); }
    virtual iterator first() { return items_.begin(); }
    virtual const_iterator first() const { return items_.begin(); }
    // An empty set has no element before its end, and stepping back from there would be undefined,
    // so the end itself is the answer for "none".
    virtual iterator last() { return items_.empty() ? items_.end() : std::prev(items_.end()); }
    virtual const_iterator last() const { return items_.empty() ? items_.end() : std::prev(items_.end()); }
    virtual bool isEmpty() const { return items_.empty(); }
    virtual std::size_t size() const { return items_.size(); }
    virtual void clear() { items_.clear(); }

    virtual bool add(const T& element) {
        iterator ignored;
        return add(element, ignored);
    }
    virtual bool add(const T& element, iterator& out) {
        // A duplicate leaves the stored element untouched: with {3, 5}, adding 5 returns false and
        // `out` points at the 5 already there.
        auto [it, inserted] = items_.insert(element);
        out = it;
        return inserted;
    }

    virtual bool remove(const_iterator pos) {
        if (pos == items_.cend())
            return false;
        // The value is copied first, so the argument does not refer into the node that the erase
        // destroys.
        return remove(T(*pos));
    }
    virtual bool remove(const T& element) { return items_.erase(element) != 0; }
    virtual bool contains(const T& element) { return items_.find(element) != items_.end(); }
    virtual bool find(const T& element, iterator& out) {
        out = items_.find(element);
        return out != items_.end();
    }
    virtual bool find(const T& element, const_iterator& out) const {
        out = items_.find(element);
        return out != items_.end();
    }
    // The same test again in its own slot, usable on a read-only set.
    virtual bool contains(const T& element) const { return items_.find(element) != items_.end(); }

private:
    Container items_;
};

} // namespace vkc::utils
