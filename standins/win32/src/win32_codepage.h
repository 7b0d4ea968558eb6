// Legacy code pages decoded through glibc's iconv, for MultiByteToWideChar.
#pragma once

#include "win32_types.h"

#include <cstddef>
#include <vector>

namespace win32impl {

// Appends the UTF-16 units of `n` bytes in `codePage` to `out`; every invalid or unmapped sequence becomes U+FFFD
// and sets `bad`. False, with nothing appended, when the code page is not served.
bool decodeCodePage(UINT codePage, const unsigned char* s, size_t n, std::vector<char16_t>& out, bool& bad);

} // namespace win32impl
