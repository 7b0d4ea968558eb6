/*
 * Converts selections by first listing the byte offset at which each character starts, closed by
 * the text's length. Going from characters to bytes is then an index into that list, and going
 * back is a binary search in it. Both directions widen to 64 bits before adding, so a start plus a
 * length cannot overflow, and both accept a negative length by ordering the two ends.
 */
#include "vkccore__ByteOffsets.h"

#include <algorithm>
#include <vector>

namespace vkc::core {

namespace {

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the character that starts at `at`; 1 for a byte that starts no well-formed character.
size_t characterLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 would pass the last code
    // point, so they keep length 1, as stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (at + length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i) {
        if (!continuation(static_cast<unsigned char>(text[at + i])))
            return 1;
    }
    return length;
}

// The byte offset of every character's start, then the text's length: one entry per character position.
std::vector<int64_t> characterStarts(const std::string& text) {
    std::vector<int64_t> starts;
    starts.reserve(text.size() + 1);
    size_t at = 0;
    while (at < text.size()) {
        starts.push_back(static_cast<int64_t>(at));
        at += characterLength(text, at);
    }
    starts.push_back(static_cast<int64_t>(text.size()));
    return starts;
}

// The character position a byte position falls in (a position inside a character is that character's start).
int64_t characterAt(const std::vector<int64_t>& starts, int64_t byte) {
    // Finds the first start beyond the byte and steps back one. For starts 0, 1, 3, 4, byte 2
    // gives character 1. The byte must not be negative, or the result is -1.
    const auto after = std::upper_bound(starts.begin(), starts.end(), byte);
    return static_cast<int64_t>(after - starts.begin()) - 1;
}

} // namespace

bool __byteSelection(const std::string& text, int32_t start, int32_t length, int32_t& byteStart, int32_t& byteLength) {
    const std::vector<int64_t> starts = characterStarts(text);
    const auto positions = static_cast<int64_t>(starts.size());
    const int64_t first = start;
    const int64_t second = first + length;
    const auto inside = [positions](int64_t p) { return p >= 0 && p < positions; };
    if (length == 0 || !inside(first) || !inside(second))
        return false;
    // In "aéb", start 3 with length -2 has ends 3 and 1, which are bytes 4 and 1: byte start 1,
    // byte length 3.
    const int64_t low = starts[static_cast<size_t>(std::min(first, second))];
    const int64_t high = starts[static_cast<size_t>(std::max(first, second))];
    byteStart = static_cast<int32_t>(low);
    byteLength = static_cast<int32_t>(high - low);
    return true;
}

bool __platformSelection(const std::string& text, int32_t byteStart, int32_t byteLength, int32_t& start,
                         int32_t& length) {
    const auto bytes = static_cast<int64_t>(text.size());
    const int64_t first = byteStart;
    const int64_t second = first + byteLength;
    const auto inside = [bytes](int64_t p) { return p >= 0 && p <= bytes; };
    if (!inside(first) && !inside(second))
        return false;
    const std::vector<int64_t> starts = characterStarts(text);
    if (!inside(first) || !inside(second) || byteLength == 0) {
        start = static_cast<int32_t>(characterAt(starts, inside(first) ? first : second));
        length = 0;
        return true;
    }
    // In "aéb", bytes 2 to 3 begin inside the é and become characters 1 to 2, so the whole é is
    // selected.
    const int64_t low = characterAt(starts, std::min(first, second));
    const int64_t high = characterAt(starts, std::max(first, second));
    start = static_cast<int32_t>(low);
    length = static_cast<int32_t>(high - low);
    return true;
}

} // namespace vkc::core
