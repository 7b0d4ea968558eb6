#include "vkcaip__HostText.h"

#include "vkcaipSuites.h"
#include "vkcplatStringUtils.h"

namespace vkc::aip {

std::string __takeHostText(HostUnicodeStringRef text) {
    if (!text || !sAIUnicodeString)
        return std::string();
    const char16_t* units = nullptr;
    const int32_t length = sAIUnicodeString->getUTF16Buffer(text, &units);
    std::wstring wide;
    for (int32_t i = 0; units && i < length; ++i)
        wide.push_back(wchar_t(units[i]));
    sAIUnicodeString->dispose(text);
    return plat::wstringToUTF8(wide);
}

} // namespace vkc::aip
