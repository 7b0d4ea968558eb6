/*
 * Passes on the modifier state and filters the version code.
 */
#include "vkccoreSystemInfo.h"

#include "vkcplatSystemInfo.h"

namespace vkc::core {

uint32_t modifierKeys() {
    return vkc::plat::modifierKeys();
}

int32_t osVersionCode() {
    // Only listed codes get through; a code newly defined by the platform reads as 0 until added
    // here.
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
