// The art codes that only the art handle's own operations convert: blend modes, knockout states, and the option words
// of bounds requests and transforms. A code with no host value gives no host value, and the setter that asked does
// nothing.
#pragma once

#include "vkccoreArtCodes.h"

#include <cstdint>
#include <optional>

namespace vkc::core {

// Host modes outside 0..15 read as 0.
BlendMode __blendModeFromHost(int32_t hostMode);
std::optional<int32_t> __blendModeToHost(BlendMode mode);

// Host states other than 0, 1, 2 read as 0.
KnockoutState __knockoutFromHost(int32_t hostState);
std::optional<int32_t> __knockoutToHost(KnockoutState state);

// Bits above 0x80 are dropped; 0x10 counts only while 0x4 is clear.
int32_t __boundsOptionsToHost(BoundsOptions options);
// Bits above 0x80 are dropped.
int32_t __transformOptionsToHost(TransformOptions options);

} // namespace vkc::core
