// "AI Font Suite" 5: the host's fonts by index and their full names.
#include <algorithm>

#include "HostState.h"

namespace hostsim {

namespace {

constexpr const char* kFont = "AI Font Suite";
constexpr int32_t kFontVersion = 5;

HostErr countFonts(int32_t* count) {
    return runEntry(kFont, kFontVersion, 0, [&](__HostState& s) -> HostErr {
        if (!count)
            return kHostBadParameterErr;
        *count = int32_t(s.app.fonts.size());
        return kHostNoErr;
    });
}

HostErr indexedFont(int32_t index, HostFontKey* key) {
    return runEntry(kFont, kFontVersion, 1, [&](__HostState& s) -> HostErr {
        if (!key)
            return kHostBadParameterErr;
        if (index < 0 || size_t(index) >= s.app.fonts.size())
            return kHostOutOfRangeErr;
        if (index == s.app.failingFontIndex) {
            if (!s.app.failingFontGivesNullKey)
                return kHostBadParameterErr;
            *key = nullptr;
            return kHostNoErr;
        }
        *key = handleRef<HostFontKey>(s.app.fonts[size_t(index)].key);
        return kHostNoErr;
    });
}

HostErr getFullFontName(HostFontKey key, char16_t* buffer, int32_t room) {
    return runEntry(kFont, kFontVersion, 47, [&](__HostState& s) -> HostErr {
        if (!buffer || room < 0)
            return kHostBadParameterErr;
        auto it = std::find_if(s.app.fonts.begin(), s.app.fonts.end(),
                               [&](const __HostFont& f) { return f.key == handleId(key); });
        if (!key || it == s.app.fonts.end())
            return kHostDeadHandleErr;
        size_t n = std::min(it->name.size(), size_t(room));
        std::copy_n(it->name.data(), n, buffer);
        return kHostNoErr;
    });
}

} // namespace

void installFontSuite(Host& host) {
    HostAIFontSuite suite{};
    suite.count = &countFonts;
    suite.indexedFont = &indexedFont;
    suite.getFullFontName = &getFullFontName;
    host.installSuite(kFont, kFontVersion, suite);
}

} // namespace hostsim
