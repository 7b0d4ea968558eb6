/*
 * Converts text between UTF-8, host Unicode strings and wide text. Wide text passes through a host
 * string in both directions. The two functions that handle UTF-8 directly throw kSuiteUnavailable
 * when the string suite cannot be acquired.
 */
#include "vkcaipUtf8Bridge.h"

#include "vkcaiError.h"
#include "vkcaiWCHARStr.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

void requireStrings() {
    if (!acquireSuite(sAIUnicodeString))
        throw ai::Error(ai::Error::kSuiteUnavailable);
}

} // namespace

ai::UnicodeString utf8ToUnicodeString(const std::string& text) {
    requireStrings();
    return ai::UnicodeString(text, kHostUTF8Encoding);
}

std::string unicodeStringToUtf8(const ai::UnicodeString& text) {
    requireStrings();
    return text.utf8();
}

std::wstring utf8ToWide(const std::string& text) {
    return ai::WCHARStr(utf8ToUnicodeString(text)).str();
}

std::string wideToUtf8(const std::wstring& text) {
    return unicodeStringToUtf8(ai::UnicodeString(ai::WCHARStr(text)));
}

} // namespace vkc::aip
