// The host's own menu groups, into which menu items and menu groups are placed.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// Multiples of 10 from 10 to 960, 280 and 880 unused. Any 32-bit value passes; unknown ones name no group.
enum BuiltinMenuGroup : int32_t;

// The host's name of the group; "" for an unknown code.
std::string builtinMenuGroupName(BuiltinMenuGroup group);

} // namespace vkc::core
