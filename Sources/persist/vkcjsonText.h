// The framework's own JSON dialect: one escape (backslash before a quote), no exponent, literals in any letter
// case, stray characters inside containers ignored, numbers printed with up to 15 decimals. Bytes above 127 pass
// through untouched, so UTF-8 text survives both ways.
//
// A string ending in backslashes is written with that run after its closing quote ("C:\Temp"\) and read back
// the same way: written inside the quotes, the run would escape the closing quote and the string would swallow the
// rest of the file.
#pragma once

#include "vkcjsonNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vkc::json {

// A new tree owned by the caller, or null for an empty, blank or rejected text. Never a partial tree.
Node* parseJSON(const std::string& text);

// The most bytes that the pretty form's layout (its line breaks and TABs together) may take: many times the
// layout of any preferences file, yet reached and given back quickly when a tree is too deep for the form.
constexpr size_t kMaxPrettyLayout = size_t{16} << 20;

// Pretty: CR LF between lines and TAB indents, as the preferences file is written; otherwise one line. Callers
// pass depth 0. Null gives "".
//
// What holds for which form. Compact: the text grows with the tree (each node adds its own text and at most a
// comma, a colon and two brackets), and there is no limit. Pretty: every line also gets one TAB per level of
// nesting, so the text grows with the square of the depth (a 200 KB text nested 100,000 deep would take some
// 15 GB); its layout is limited to kMaxPrettyLayout. A tree within the limit is written in full, laid out as
// above; for one beyond it the writer stops as soon as the limit is passed and gives no text: writeJSON throws
// std::length_error, tryWriteJSON answers false. Memory running out throws std::bad_alloc from writeJSON and
// makes tryWriteJSON answer false.
std::string writeJSON(const Node* node, bool pretty, uint32_t depth = 0);

// The same text as writeJSON (depth 0) into `text`, for callers to whom a text that cannot be made is a failure
// to report: false, with `text` empty, instead of an exception. Nothing throws.
bool tryWriteJSON(const Node* node, bool pretty, std::string& text);

// The text of a file whose reader takes at most `limit` bytes: the pretty form when it fits, else the compact one.
// A file's size is all its reader measures, so a tree read from a file within the limit can be written back within
// it (the compact form is no longer than the text it was read from, but for the writer's own spelling of numbers and
// the members a program adds).
// False, with `text` empty, when neither form fits (`tooLarge` then set, when given) or a form cannot be made.
bool tryWriteJSONWithin(const Node* node, size_t limit, std::string& text, bool* tooLarge = nullptr);

} // namespace vkc::json
