// Room for a run of path segments: inside for the few a path is usually read or written by (the squaring command
// moves one at a time), on the heap only for longer runs, so that reading or writing one segment allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace vkc::aip {

template <class T, std::size_t Few = 4>
class __FewOrMany {
public:
    // `count` copies of `value`.
    explicit __FewOrMany(std::size_t count, const T& value = T()) : count_(count) {
        if (count <= Few)
            std::fill_n(few_.begin(), count, value);
        else
            many_.assign(count, value);
    }
    __FewOrMany(const __FewOrMany&) = delete;
    __FewOrMany& operator=(const __FewOrMany&) = delete;

    T* data() { return count_ <= Few ? few_.data() : many_.data(); }
    std::size_t size() const { return count_; }
    T* begin() { return data(); }
    T* end() { return data() + count_; }

private:
    std::size_t count_;
    std::array<T, Few> few_{};
    std::vector<T> many_;
};

} // namespace vkc::aip
