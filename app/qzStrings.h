// Text helpers of the maker's shared code.
#pragma once

#include <string>

namespace qz {

// Every occurrence of token replaced, left to right, never searching an inserted replacement again; an empty token
// leaves the text as it is.
std::string replaceAll(const std::string& text, const std::string& token, const std::string& replacement);

} // namespace qz
