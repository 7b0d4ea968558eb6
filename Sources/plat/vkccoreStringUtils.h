// The public text helpers: two forwarders to the platform layer and the code-point conversions through the host.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

std::string toLowerCase(const std::string& text);
int32_t countOccurrences(const std::string& text, const std::string& search);

// Through host strings, so main thread only; a failing host call throws ai::Error with the host's code (a surrogate
// or a value above 0x10FFFF is refused so).
std::string utf32ToUTF8(const std::u32string& codePoints);
std::u32string utf8ToUTF32(const std::string& text);

} // namespace vkc::core
