// The public forms of the platform's system queries.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

enum ModifierKey : uint32_t {
    kModifierShift = 1,
    kModifierAlt = 2,
    kModifierControl = 4,
    // Not reported on this platform.
    kModifierCommand = 8,
};

uint32_t modifierKeys();

// The platform's version code (see vkc::plat::osVersionCode), or 0 for a code it does not define.
int32_t osVersionCode();

} // namespace vkc::core
