// The languages of text: the engine's language numbers and the public TextLanguage codes.
#pragma once

#include <cstdint>

namespace vkc::core {

// The code of an engine language number; 0 for a number no language has.
int32_t textLanguageFromHost(int32_t engine);
// The engine number a code writes, into `engine`; false (nothing written) for a code that has none.
bool textLanguageToHost(int32_t code, int32_t& engine);

} // namespace vkc::core
