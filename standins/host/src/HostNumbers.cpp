/*
 * Turns text into numbers and back with std::from_chars and std::to_chars, which ignore the
 * locale, so the decimal point stays a dot. Both readers share one template that accepts the whole
 * text or nothing and leaves the caller's value untouched on failure.
 */
#include "HostNumbers.h"

#include <charconv>

namespace hostsim {

namespace {

template <class Number> bool readNumber(std::string_view text, Number* value) {
    // from_chars takes no plus sign, which C's notation allows.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    Number v{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end must be reached: "1.5x" stops at the x and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    *value = v;
    return true;
}

} // namespace

bool readDouble(std::string_view text, double* value) {
    return readNumber(text, value);
}

bool readFloat(std::string_view text, float* value) {
    return readNumber(text, value);
}

std::string formatGeneral(double value, int precision) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, precision);
    // A result too long for the buffer gives an empty string.
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace hostsim
