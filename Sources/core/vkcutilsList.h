// Doubly linked list with a virtual interface; keeps insertion order.
#pragma once

#include <algorithm>
#include <list>
#include <stdexcept>

namespace vkc::utils {

// The methods work on one std::list, so inserting or erasing an element leaves iterators and
// references to the others valid. Where T is a pointer, removal drops only the pointer and does
// not delete the object behind it.
template <class T> class List {
public:
    using Container = std::list<T>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;

    List() = default;
    // Copies the elements; with pointer elements both lists then refer to the same objects.
    List(const List&) = default;
    List& operator=(const List&) = default;
    virtual ~List() = default;

    virtual iterator begin() { return items_.begin(); }
    virtual const_iterator begin() const { return items_.begin(); }
    virtual iterator end() { return items_.end(); }
    virtual const_iterator end() const { return items_.end(); }
    // An empty list has no element to refer to; failing loudly beats handing out a dangling reference.
    virtual T& front() {
        requireElement();
        return items_.front();
    }
    virtual const T& front() const {
        requireElement();
        return items_.front();
    }
    virtual T& back() {
        requireElement();
        return items_.back();
    }
    virtual const T& back() const {
        requireElement();
        return items_.back();
    }
    virtual bool isEmpty() const { return items_.empty(); }
    virtual std::size_t size() const { return items_.size(); }
    virtual void clear() { items_.clear(); }
    virtual void pushBack(const T& element) { items_.push_back(element); }
    virtual void popBack() {
        // std::list::pop_back is undefined on an empty list, so an empty list is left as it is.
        if (!items_.empty())
            items_.pop_back();
    }
    virtual void pushFront(const T& element) { items_.push_front(element); }
    virtual void popFront() {
        if (!items_.empty())
            items_.pop_front();
    }
    // Inserts before pos, so the end position appends; out then refers to the new element.
    virtual void insert(const_iterator pos, const T& element, iterator& out) { out = items_.insert(pos, element); }
    // Removes a half-open range: lastPos stays and out refers to it. From 1, 2, 3, 4, erasing from
    // 2 up to 4 leaves 1, 4 with out at 4.
    virtual void erase(const_iterator firstPos, const_iterator lastPos, iterator& out) {
        out = items_.erase(firstPos, lastPos);
    }
    // Erasing the end position would be undefined; it removes nothing and stays at the end.
    virtual void erase(const_iterator pos, iterator& out) {
        out = pos == items_.cend() ? items_.end() : items_.erase(pos);
    }
    // Removes every equal element, not just the first: 5, 7, 5 without 5 is 7.
    virtual void remove(const T& element) { items_.remove(element); }
    virtual bool contains(const T& element) const {
        return std::find(items_.begin(), items_.end(), element) != items_.end();
    }

private:
    void requireElement() const {
        if (items_.empty())
            throw std::out_of_range("list<T> is empty");
    }

    Container items_;
};

} // namespace vkc::utils
