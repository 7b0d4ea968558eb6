// Number texts of the maker's shared code: the same digits whatever locale the host runs in.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// Fixed notation with min(precision, 8) digits after the point for a precision of 0 or more; six significant digits
// without trailing zeros for a negative one. A negative zero keeps its sign.
std::string formatNumber(double value, int16_t precision);

} // namespace qz
