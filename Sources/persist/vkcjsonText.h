// The framework's own JSON dialect: one escape (backslash before a quote), no exponent, literals in any letter
// case, stray characters inside containers ignored, numbers printed with up to 15 decimals. Bytes above 127 pass
// through untouched, so UTF-8 text survives both ways.
//
// A string ending in backslashes is written with that run after its closing quote ("C:\Temp"\) and read back
// the same way: written inside the quotes, the run would escape the closing quote and the string would swallow the
// rest of the file.
#pragma once

#include "vkcjsonNode.h"

#include <cstdint>
#include <string>

namespace vkc::json {

// A new tree owned by the caller, or null for an empty, blank or rejected text. Never a partial tree.
Node* parseJSON(const std::string& text);

// Pretty: CR LF between lines and TAB indents, as the preferences file is written; otherwise one line. Callers
// pass depth 0. Null gives "".
std::string writeJSON(const Node* node, bool pretty, uint32_t depth = 0);

} // namespace vkc::json
