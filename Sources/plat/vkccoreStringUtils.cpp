/*
 * Forwards case and counting helpers to the platform layer and converts between UTF-8 and code
 * points through host strings.
 */
#include "vkccoreStringUtils.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcplatStringUtils.h"

namespace vkc::core {

namespace {

constexpr int32_t kEncodingUTF8 = 1;

// Called before the first ai::UnicodeString is made in either conversion, since those strings work
// through this suite.
void holdStringSuite() {
    vkc::aip::acquireSuite(vkc::aip::sAIUnicodeString);
}

} // namespace

std::string toLowerCase(const std::string& text) {
    return vkc::plat::toLowerCase(text);
}

int32_t countOccurrences(const std::string& text, const std::string& search) {
    return vkc::plat::countOccurrences(text, search);
}

// Appends one single-character host string per code point; empty input gives an empty result.
std::string utf32ToUTF8(const std::u32string& codePoints) {
    holdStringSuite();
    ai::UnicodeString result;
    for (const char32_t codePoint : codePoints)
        result.append(ai::UnicodeString(1, static_cast<uint32_t>(codePoint)));
    return result.utf8();
}

std::u32string utf8ToUTF32(const std::string& text) {
    holdStringSuite();
    const ai::UnicodeString string(text, kEncodingUTF8);
    std::u32string codePoints;
    const int32_t length = string.length();
    // A negative length would turn into a huge size_t, so it reserves nothing.
    codePoints.reserve(length > 0 ? static_cast<size_t>(length) : 0);
    for (int32_t i = 0; i < length; ++i)
        codePoints.push_back(static_cast<char32_t>(string.charAt(i)));
    return codePoints;
}

} // namespace vkc::core
