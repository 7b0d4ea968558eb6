// How the framework's UTF-8 text crosses into host strings and wide text and back. Failures of the host raise
// ai::Error with the host's code (invalid UTF-8 among them); temporaries are released on every path.
#pragma once

#include "vkcaiUnicodeString.h"

#include <string>

namespace vkc::aip {

// Every conversion keeps the whole text, its length known: a zero inside is a character like any other, so a name
// reads back as it was written whichever way it crossed.
ai::UnicodeString utf8ToUnicodeString(const std::string& text);
std::string unicodeStringToUtf8(const ai::UnicodeString& text);
// Wide text holds UTF-16 code units.
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);

} // namespace vkc::aip
