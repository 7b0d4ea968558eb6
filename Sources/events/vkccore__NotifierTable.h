// The host's notifier names with the code of each, ascending by code.
#pragma once

#include <cstdint>
#include <span>

namespace vkc::core {

struct __NotifierTableRow {
    int32_t type;
    const char* name;
};

std::span<const __NotifierTableRow> __notifierTable();

} // namespace vkc::core
