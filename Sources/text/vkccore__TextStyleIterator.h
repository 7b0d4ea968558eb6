// What an iterator over a set of named styles is: the sole owner of one host iterator made on the heap, or of none.
// Destroying it deletes that iterator, which releases its host reference. Movable, not copyable. The members are
// defined in vkccore__TextStyleIteratorImpl.h and instantiated once per kind, so a public header needs only a
// declaration of the host iterator's class.
#pragma once

#include <memory>

namespace vkc::core {

template <class HostIterator> class __TextStyleIterator {
public:
    using HostIteratorType = HostIterator;

    // Owns nothing.
    __TextStyleIterator();
    explicit __TextStyleIterator(std::unique_ptr<HostIterator> iterator);
    __TextStyleIterator(__TextStyleIterator&& other) noexcept;
    __TextStyleIterator& operator=(__TextStyleIterator&& other) noexcept;
    __TextStyleIterator(const __TextStyleIterator&) = delete;
    __TextStyleIterator& operator=(const __TextStyleIterator&) = delete;
    ~__TextStyleIterator();

    // Internal: the host iterator owned, or null.
    HostIterator* ateObject() const { return iterator_.get(); }

private:
    std::unique_ptr<HostIterator> iterator_;
};

} // namespace vkc::core
