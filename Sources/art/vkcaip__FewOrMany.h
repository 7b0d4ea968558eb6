// Room for a run of path segments: inside for the few a path is usually read or written by (the squaring command
// moves one at a time), on the heap only for longer runs, so that reading or writing one segment allocates nothing.
// Only the elements asked for are made: a run of one makes one, not the whole room.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace vkc::aip {

template <class T, std::size_t Few = 4> class __FewOrMany {
public:
    // `count` value-initialised elements.
    explicit __FewOrMany(std::size_t count) : count_(count) {
        if (count <= Few)
            std::uninitialized_value_construct_n(few(), count);
        else
            many_.resize(count);
    }
    // `count` copies of `value`.
    __FewOrMany(std::size_t count, const T& value) : count_(count) {
        if (count <= Few)
            std::uninitialized_fill_n(few(), count, value);
        else
            many_.assign(count, value);
    }
    __FewOrMany(const __FewOrMany&) = delete;
    __FewOrMany& operator=(const __FewOrMany&) = delete;
    ~__FewOrMany() {
        if (count_ <= Few)
            std::destroy_n(few(), count_);
    }

    T* data() { return count_ <= Few ? few() : many_.data(); }
    std::size_t size() const { return count_; }
    T* begin() { return data(); }
    T* end() { return data() + count_; }

private:
    T* few() { return std::launder(reinterpret_cast<T*>(room_)); }

    std::size_t count_;
    alignas(T) unsigned char room_[Few * sizeof(T)];
    std::vector<T> many_;
};

} // namespace vkc::aip
