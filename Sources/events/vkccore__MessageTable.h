// The host's (caller, selector) pairs with the code of each, ascending by code.
#pragma once

#include <cstdint>
#include <span>

namespace vkc::core {

struct __MessageTableRow {
    int32_t type;
    const char* caller;
    const char* selector;
};

std::span<const __MessageTableRow> __messageTable();

} // namespace vkc::core
