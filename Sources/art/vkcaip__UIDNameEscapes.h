// The characters the host writes as escapes in the names of unique identifiers, and those escapes.
#pragma once

#include "vkcutilsMap.h"

#include <cstddef>
#include <string>

namespace vkc::aip {

struct __UIDNameEscape {
    // One character in UTF-8.
    const char* character;
    // "_x" + the code point in upper-case hexadecimal without leading zeros + "_".
    const char* escape;
};

// In ascending code point order, which is also the byte order of the characters in UTF-8.
extern const __UIDNameEscape kUIDNameEscapes[];
extern const std::size_t kUIDNameEscapeCount;

// Makes the escape table in the globals record when it has none, and fills it; an existing table stays as it is.
// Null without the globals record.
utils::Map<std::string, std::string>* buildUIDNameEscapes();

} // namespace vkc::aip
