#include "vkccoreSystemInfo.h"

#include "vkcplatSystemInfo.h"

namespace vkc::core {

uint32_t modifierKeys() {
    const uint32_t keys = vkc::plat::modifierKeys();
    uint32_t flags = 0;
    if (keys & vkc::plat::kModifierShift)
        flags |= kModifierShift;
    if (keys & vkc::plat::kModifierAlt)
        flags |= kModifierAlt;
    if (keys & vkc::plat::kModifierControl)
        flags |= kModifierControl;
    if (keys & 8u)
        flags |= kModifierCommand;
    return flags;
}

int32_t osVersionCode() {
    switch (const int32_t code = vkc::plat::osVersionCode()) {
    case 100000:
    case 60300:
    case 60200:
    case 60101:
    case 60100:
    case 60002:
    case 60001:
    case 60000:
    case 50103:
    case 50102:
    case 50101:
    case 50100:
        return code;
    default:
        return 0;
    }
}

} // namespace vkc::core
