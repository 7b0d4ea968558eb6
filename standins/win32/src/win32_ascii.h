// Names Windows compares without case (module, window class and header names) fold ASCII letters only, whatever the
// process's locale (a Turkish I folds otherwise).
#pragma once

#include <algorithm>
#include <string_view>

namespace win32impl {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace win32impl
