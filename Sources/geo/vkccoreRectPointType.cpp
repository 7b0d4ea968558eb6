/*
 * Reduces a reference-point code to 1 through 9, so 0, -3 and 10 all become 1.
 */
#include "vkccoreRectPointType.h"

namespace vkc::core {

int32_t boundsPointToHost(RectPointType code) {
    const int32_t value = static_cast<int32_t>(code);
    return value >= 2 && value <= 9 ? value : 1;
}

} // namespace vkc::core
