// Host enumeration values to the public codes and back: text features of the text classes, and the hit-request
// flags of tools and hit tests. Nothing fails: an unknown host value gives 100 for line cap and join and for
// justification, 0 elsewhere; an unknown public code gives the host's 0. Hit requests keep only the flags the
// host knows, except the combined requests it defines whole.
#pragma once

#include <cstdint>

namespace vkc::core {

int32_t lineCapJoinFromHost(int32_t value);
int32_t figureStyleOrPositionFromHost(int32_t value);
int32_t textLinePositionFromHost(int32_t value);
int32_t fontCapsFromHost(int32_t value);
int32_t composerOrLeadingFromHost(int32_t value);
int32_t paraJustificationFromHost(int32_t value);
int32_t hitRequestFromHost(int32_t value);

int32_t lineCapJoinToHost(int32_t code);
int32_t figureStyleOrPositionToHost(int32_t code);
int32_t textLinePositionToHost(int32_t code);
int32_t fontCapsToHost(int32_t code);
int32_t composerOrLeadingToHost(int32_t code);
int32_t paraJustificationToHost(int32_t code);
int32_t hitRequestToHost(int32_t code);

} // namespace vkc::core
