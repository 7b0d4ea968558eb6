// The small readers of command-line values: numbers, versions and the WINDOW/NAME forms of the input steps.
#pragma once

#include <cstdint>
#include <string>

namespace hostsim::cli {

// A whole decimal number up to max, digits only; false for anything else.
bool parseCount(const char* text, unsigned long long max, unsigned long long* value);
// A whole decimal number of 32 bits, an optional minus sign before its digits.
bool parseInt32(const char* text, int32_t* value);
// "MAJOR.MINOR", both whole numbers.
bool parseVersion(const char* text, int* major, int* minor);
// A finite decimal number, whole text.
bool parseReal(const char* text, double* value);
// "WINDOW/NAME", split at the first "/"; false when either side is empty.
bool splitWindowPath(const std::string& text, std::string* window, std::string* name);
// "WINDOW/LABEL=VALUE": the window before the first "/", the label up to the first "=" after it, the value (which may
// be empty) after that; false when the window or the label is empty or there is no "=".
bool splitSetting(const std::string& text, std::string* window, std::string* label, std::string* value);

} // namespace hostsim::cli
