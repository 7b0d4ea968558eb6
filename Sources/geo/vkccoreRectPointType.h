// The nine reference points of a rectangle, row by row from the top-left. Any other 32-bit code passes through
// unchanged and is read as top-left by the operations that take one.
#pragma once

#include <cstdint>

namespace vkc::core {

enum class RectPointType : int32_t {
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    CenterLeft = 4,
    Center = 5,
    CenterRight = 6,
    BottomLeft = 7,
    BottomCenter = 8,
    BottomRight = 9,
};

// The host's reference-point code: 2 to 9 unchanged, everything else top-left (1).
int32_t boundsPointToHost(RectPointType code);

} // namespace vkc::core
