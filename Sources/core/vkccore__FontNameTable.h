// Reads a font's full name (name id 4) out of the bytes of its OpenType 'name' table: pure, no GDI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vkc::core {

// The full name of the table's first full-name record as UTF-16 code units, or nothing when the table cannot be
// read that far, that record's platform and encoding are not served, or the name comes out empty. Reads only
// inside the `size` bytes: records are taken while a whole record fits, a string only when it lies wholly inside.
// Lone surrogates come out as U+FFFD.
std::optional<std::wstring> __readFullFontName(const uint8_t* table, size_t size);

} // namespace vkc::core
