// Dynamic array with a virtual interface; indexed access is always checked.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vkc::utils {

// Wraps one std::vector so that reads by index throw instead of running past the end. front, back
// and both subscripts go through the virtual at, which checks the index before touching the
// storage. Removal is lenient instead: an empty vector, an index out of range or the end position
// removes nothing. Growing or erasing invalidates iterators as in std::vector, so insert and erase
// hand back a fresh one.
template <class T> class Vector {
public:
    using Container = std::vector<T>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;

    Vector() = default;
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;
    virtual ~Vector() = default;

    virtual iterator begin() { return items_.begin(); }
    virtual const_iterator begin() const { return items_.begin(); }
    virtual iterator end() { return items_.end(); }
    virtual const_iterator end() const { return items_.end(); }
    virtual T& front() { return at(0); }
    virtual const T& front() const { return at(0); }
    virtual T& back() { return at(lastIndex()); }
    virtual const T& back() const { return at(lastIndex()); }
    virtual bool isEmpty() const { return items_.empty(); }
    virtual std::size_t size() const { return items_.size(); }
    // Destroys the elements only; when T is a raw pointer, the objects pointed to remain and their
    // owner must delete them first.
    virtual void clear() { items_.clear(); }
    virtual void pushBack(const T& element) { items_.push_back(element); }
    virtual void popBack() {
        if (!items_.empty())
            items_.pop_back();
    }
    virtual T& at(std::size_t index) {
        check(index);
        return items_[index];
    }
    virtual const T& at(std::size_t index) const {
        check(index);
        return items_[index];
    }
    virtual T& operator[](std::size_t index) { return at(index); }
    virtual const T& operator[](std::size_t index) const { return at(index); }
    virtual bool contains(const T& element) const {
        return std::find(items_.begin(), items_.end(), element) != items_.end();
    }
    // The new element goes before `pos`, which must belong to this vector and is not checked.
    // Continue from `out`, since a reallocation leaves `pos` dangling.
    virtual void insert(const_iterator pos, const T& element, iterator& out) { out = items_.insert(pos, element); }
    virtual bool removeAt(std::size_t index) {
        if (index >= items_.size())
            return false;
        // Later elements move down one place: removing index 1 from {a, b, c} puts c at index 1,
        // so a loop that removes must not advance then.
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    // Erasing the end position would be undefined; it removes nothing and stays at the end.
    virtual void erase(const_iterator pos, iterator& out) {
        out = pos == items_.cend() ? items_.end() : items_.erase(pos);
    }

private:
    // On an empty vector this is past the end, so the checked access reports it.
    std::size_t lastIndex() const { return items_.empty() ? 0 : items_.size() - 1; }
    void check(std::size_t index) const {
        // The index is unsigned, so a negative value converted to it becomes huge and fails this
        // same test.
        if (index >= items_.size())
            throw std::out_of_range("invalid vector<T> subscript");
    }

    Container items_;
};

} // namespace vkc::utils
