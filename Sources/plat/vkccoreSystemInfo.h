// The public forms of the platform's system queries.
#pragma once

#include <cstdint>
#include <string>

#include "vkcplatSystemInfo.h"

namespace vkc::core {

using plat::ModifierKey;
using enum plat::ModifierKey;

uint32_t modifierKeys();

// The platform's version code (see vkc::plat::osVersionCode), or 0 for a code it does not define.
int32_t osVersionCode();

} // namespace vkc::core
