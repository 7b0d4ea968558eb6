// Selections of text controls in two measures: the control counts characters (code points), the public API counts
// UTF-8 bytes of the text. A byte position inside a character counts as that character's start; bytes that are not
// UTF-8 count one character each.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// The control's selection (`start`, `length` in characters, either way round) as bytes of `text`. False, the outputs
// untouched, unless both ends lie within the text and differ: a caret or an end past the text is no selection.
bool __byteSelection(const std::string& text, int32_t start, int32_t length, int32_t& byteStart, int32_t& byteLength);

// A selection in bytes of `text` as the control's characters. With both ends within the text, the characters
// between them; with one, a caret there (length 0); with none, false and the outputs untouched.
bool __platformSelection(const std::string& text, int32_t byteStart, int32_t byteLength, int32_t& start,
                         int32_t& length);

} // namespace vkc::core
