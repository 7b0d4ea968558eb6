// Numbers and letters as the host's files and command line spell them, the same under every locale: a plug-in or a
// host may set the process's C or C++ locale (a decimal comma, a Turkish dotless i), and what the host writes must
// read back the same anywhere.
#pragma once

#include <string>
#include <string_view>

namespace hostsim {

// The whole text as a number in C's notation (an optional sign, digits with a point, an exponent; "inf" and "nan"
// too); false for anything else or a number beyond the type.
bool readDouble(std::string_view text, double* value);
bool readFloat(std::string_view text, float* value);
// As printf's "%.Pg" writes it in the C locale.
std::string formatGeneral(double value, int precision);

constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace hostsim
