// The plug-in's localizer: the platform table plus lookups in the host's interface language.
#pragma once

#include "vkcplatLocalizer.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class Localizer : public vkc::plat::Localizer {
public:
    // Default locale 210.
    Localizer();

    using vkc::plat::Localizer::text;
    // The key's text in the host's current interface language.
    virtual std::string text(const std::string& key) const;
};

// Maps the host's interface-language code to the framework's locale; codes the table does not name give 210.
vkc::plat::Locale localeForHostLanguageCode(int32_t hostCode);

// The plug-in's localizer from the host-layer globals record; null without a plug-in object, its record, or after
// shutdown.
Localizer* currentLocalizer();

} // namespace vkc::aip
