// Every suite the framework acquires anywhere: exact name, version asked for, and the variable it fills.
#pragma once

#include <cstdint>
#include <span>

namespace vkc::aip {

struct SuiteTableEntry {
    const char* name;
    int32_t version;
    const void** variable;
};

std::span<const SuiteTableEntry> suiteTable();

} // namespace vkc::aip
