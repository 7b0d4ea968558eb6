// "AI String Format Utils Suite" 2: the interface locale text and the language code of a locale text.
#include <cstdlib>
#include <cstring>

#include "HostState.h"

namespace hostsim {

namespace {

// Answers two locale questions from the host's app state: the interface locale, as text in a block
// given to the caller, and the code listed for a given locale text. Both entries do their work
// inside runEntry, and installStringFormatSuite fills a suite table with them and registers it.
constexpr const char* kStringFormat = "AI String Format Utils Suite";
constexpr int32_t kStringFormatVersion = 2;

HostErr getLocaleInfo(int32_t selector, HostBlockHolder* holder) {
    return runEntry(kStringFormat, kStringFormatVersion, 0, [&](__HostState& s) -> HostErr {
        if (!holder || selector != kHostLocaleSelector)
            return kHostBadParameterErr;
        const std::string& text = s.app.locale;
        void* block = std::malloc(text.size() + 1);
        if (!block)
            return kHostOutOfMemoryErr;
        std::memcpy(block, text.c_str(), text.size() + 1);
        // The block joins the host's record before the holder gets it. The holder's length leaves
        // out the closing zero: "en_US" takes six bytes and gives length 5.
        s.blocks.insert(block);
        holder->length = int32_t(text.size());
        holder->block = static_cast<char*>(block);
        return kHostNoErr;
    });
}

HostErr getLanguageCode(const char* locale, int32_t* code) {
    return runEntry(kStringFormat, kStringFormatVersion, 1, [&](__HostState& s) -> HostErr {
        if (!locale || !code)
            return kHostBadParameterErr;
        auto it = s.app.languageCodes.find(locale);
        // An unlisted locale answers like a null argument, and *code stays as it was.
        if (it == s.app.languageCodes.end())
            return kHostBadParameterErr;
        *code = it->second;
        return kHostNoErr;
    });
}

} // namespace

void installStringFormatSuite(Host& host) {
    HostAIStringFormatUtilsSuite suite{};
    suite.getLocaleInfo = &getLocaleInfo;
    suite.getLanguageCode = &getLanguageCode;
    host.installSuite(kStringFormat, kStringFormatVersion, suite);
}

} // namespace hostsim
