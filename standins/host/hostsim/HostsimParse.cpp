/*
 * Turns command-line text into numbers and window, label and value parts, refusing text that does
 * not fit as a whole. The signed and version readers rest on parseCount, and splitSetting on
 * splitWindowPath. A refused number leaves the caller's variable untouched, but splitSetting has
 * already written the window when it finds no usable "=".
 */
#include "HostsimParse.h"

#include "HostNumbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hostsim::cli {

bool parseCount(const char* text, unsigned long long max, unsigned long long* value) {
    // strtoull would skip blanks and take a sign, so "-1" would wrap to a huge value; demanding a
    // digit first prevents that.
    if (!text || !isAsciiDigit(*text))
        return false;
    // Overflow shows only in errno, which strtoull never clears on success.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || v > max)
        return false;
    *value = v;
    return true;
}

bool parseInt32(const char* text, int32_t* value) {
    bool negative = *text == '-';
    unsigned long long magnitude = 0;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    if (!parseCount(text + (negative ? 1 : 0), negative ? 2147483648ull : 2147483647ull, &magnitude))
        return false;
    *value = int32_t(negative ? -(long long)magnitude : (long long)magnitude);
    return true;
}

bool parseVersion(const char* text, int* major, int* minor) {
    const char* dot = std::strchr(text, '.');
    if (!dot)
        return false;
    std::string first(text, dot);
    unsigned long long a = 0, b = 0;
    if (!parseCount(first.c_str(), INT_MAX, &a) || !parseCount(dot + 1, INT_MAX, &b))
        return false;
    *major = int(a);
    *minor = int(b);
    return true;
}

bool parseReal(const char* text, double* value) {
    double v = 0.0;
    if (!readDouble(text, &v) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool splitWindowPath(const std::string& text, std::string* window, std::string* name) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
        return false;
    *window = text.substr(0, slash);
    *name = text.substr(slash + 1);
    return true;
}

bool splitSetting(const std::string& text, std::string* window, std::string* label, std::string* value) {
    std::string rest;
    if (!splitWindowPath(text, window, &rest))
        return false;
    // Searching after the slash lets "A=B/C=D=E" give "A=B", "C" and "D=E".
    const size_t equals = rest.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    *label = rest.substr(0, equals);
    *value = rest.substr(equals + 1);
    return true;
}

} // namespace hostsim::cli
