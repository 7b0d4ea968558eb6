// Host enumeration values to the public codes and back: text features of the text classes, and the hit-request
// flags of tools and hit tests. Unknown values map to the fallback each function names.
#pragma once

#include <cstdint>

namespace vkc::core {

// Host to public.
int32_t lineCapJoinFromHost(int32_t value);           // 0, 1, 2 -> 100, 110, 120; else 100
int32_t figureStyleOrPositionFromHost(int32_t value); // 0..4 -> 10..50; else 0
int32_t textLinePositionFromHost(int32_t value);      // 0, 1, 2 -> 10, 20, 30; else 0
int32_t fontCapsFromHost(int32_t value);              // 0..3 -> 10..40; else 0
int32_t composerOrLeadingFromHost(int32_t value);     // 0, 1 -> 10, 20; else 0
int32_t paraJustificationFromHost(int32_t value);     // 1..6 -> 110, 120, 200, 210, 220, 300; else 100
int32_t hitRequestFromHost(int32_t value);

// Public to host.
int32_t lineCapJoinToHost(int32_t code);           // 100, 110, 120 -> 0, 1, 2; else 0
int32_t figureStyleOrPositionToHost(int32_t code); // 20..50 -> 1..4; else 0
int32_t textLinePositionToHost(int32_t code);      // 10, 20, 30 -> 0, 1, 2; else 0
int32_t fontCapsToHost(int32_t code);              // 20, 30, 40 -> 1, 2, 3; else 0
int32_t composerOrLeadingToHost(int32_t code);     // 20 -> 1; else 0
int32_t paraJustificationToHost(int32_t code);     // 110, 120, 200, 210, 220, 300 -> 1..6; else 0
int32_t hitRequestToHost(int32_t code);

} // namespace vkc::core
