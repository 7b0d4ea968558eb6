// The host's interface language, asked without the host-application facade: the localizer sits below it.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::aip {

// The host's string-format value of a selector (2: the interface locale text); empty when the host gives none.
std::string stringFormatValue(int32_t selector);
// The host's code of its interface language; 0 when the host cannot say.
int32_t hostLanguageCode();

} // namespace vkc::aip
