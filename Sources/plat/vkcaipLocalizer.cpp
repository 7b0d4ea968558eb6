/*
 * Finds texts in the host's interface language by reading the host's language code at each lookup,
 * turning it into a locale through a table and passing that locale to the platform localizer.
 */
#include "vkcaipLocalizer.h"

#include "vkcaipHostLanguage.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"

namespace vkc::aip {

namespace {

// Locales of host codes 4 to 41, in host-code order.
constexpr int32_t kFirstMappedHostCode = 4;
// Indexed by host code minus 4: code 8 takes entry 4, locale 300. Inserting or dropping an entry
// shifts the codes after it.
constexpr int32_t kLocaleByHostCode[] = {
    190, 150, 250, 290, 300, 470, 480, 310, 100, 180, 240, 400, 420, 370, 360, 350, 320, 130, 140,
    340, 330, 230, 120, 280, 160, 390, 380, 440, 430, 460, 110, 270, 450, 410, 220, 170, 200, 260,
};
constexpr int32_t kMappedCount = static_cast<int32_t>(sizeof(kLocaleByHostCode) / sizeof(kLocaleByHostCode[0]));

// Without the host-application facade the host's "no language" code selects the default locale.
int32_t interfaceLanguageCode() {
    __PluginGlobals* globals = __hostGlobals();
    // 0 lies below the first mapped code and so falls to the default locale.
    return globals && globals->illustrator ? hostLanguageCode() : 0;
}

} // namespace

Localizer::Localizer() : vkc::plat::Localizer(vkc::plat::kDefaultLocale) {}

std::string Localizer::text(const std::string& key) const {
    return text(key, localeForHostLanguageCode(interfaceLanguageCode()));
}

vkc::plat::Locale localeForHostLanguageCode(int32_t hostCode) {
    // Both bounds are checked before indexing: with 38 entries, codes 4 to 41 pass.
    if (hostCode < kFirstMappedHostCode || hostCode >= kFirstMappedHostCode + kMappedCount)
        return vkc::plat::kDefaultLocale;
    return static_cast<vkc::plat::Locale>(kLocaleByHostCode[hostCode - kFirstMappedHostCode]);
}

Localizer* currentLocalizer() {
    __PluginGlobals* globals = __hostGlobals();
    return globals ? globals->localizer : nullptr;
}

} // namespace vkc::aip
