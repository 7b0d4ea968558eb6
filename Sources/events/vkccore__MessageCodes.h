// Which codes a message class accepts: a range of the multiples of 10.
#pragma once

#include <cstdint>

namespace vkc::core {

// True for the multiples of 10 from first to last, both included.
constexpr bool __isCodeIn(int32_t type, int32_t first, int32_t last) {
    return type >= first && type <= last && type % 10 == 0;
}

} // namespace vkc::core
