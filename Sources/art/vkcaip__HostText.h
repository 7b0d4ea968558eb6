// Reading a name the host wrote into a new host string: its whole UTF-8 text, the string disposed of.
#pragma once

#include "HostTypes.h"

#include <string>

namespace vkc::aip {

// "" for a null string, or one the host cannot convert.
std::string __takeHostText(HostUnicodeStringRef text);

} // namespace vkc::aip
