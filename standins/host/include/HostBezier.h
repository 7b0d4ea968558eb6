// Test controls of the host's curve suite ("AI Real Bezier Suite" 3).
#pragma once

#include <cstdint>

namespace hostsim {

class Host;

// ORed into every answer of the adjust-through-point entry (10), so a caller's masking of the answer shows; 0 by
// default.
void setBezierAdjustWord(Host& host, int16_t word);

} // namespace hostsim
