// Text the host hands out in a new string of its own, read back into the framework's UTF-8.
#pragma once

#include "HostTypes.h"

#include <string>

namespace vkc::aip {

// The string's UTF-16 units as UTF-8; the string is disposed of. Needs the held Unicode string suite.
std::string __takeHostText(HostUnicodeStringRef text);

} // namespace vkc::aip
