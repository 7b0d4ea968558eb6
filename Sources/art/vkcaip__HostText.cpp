#include "vkcaip__HostText.h"

#include "vkcaiError.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"

namespace vkc::aip {

std::string __takeHostText(HostUnicodeStringRef text) {
    if (!text || !sAIUnicodeString)
        return std::string();
    // Read as every other host text is: the whole string, a zero inside it included.
    const ai::UnicodeString taken = ai::UnicodeString::adopt(text);
    try {
        return unicodeStringToUtf8(taken);
    } catch (const ai::Error&) {
        return std::string();
    }
}

} // namespace vkc::aip
