// Text helpers of the platform layer. The framework keeps its text as UTF-8 byte strings; these work on such text
// and convert it to and from Windows wide text (UTF-16 code units). None keeps state, none throws on bad text, and
// all may run on any thread.
#pragma once

#include <cstdint>
#include <string>

// The MFC wide string (afx.h); callers of the two CString conversions include it.
class CString;

namespace vkc::plat {

// Standard alphabet with "=" padding.
std::string encodeBase64(const std::string& bytes);
// Stops at the first "="; characters outside the alphabet (line breaks, blanks, bytes >= 0x80) are skipped. A final
// group of n characters gives n - 1 bytes, padded or not.
std::string decodeBase64(const std::string& text);

// "" for a null pointer.
std::string stringFromCString(const char* source);
// Hands the caller a new[] copy of `source` with its terminator, to be freed with delete[]. A null source gives
// false and a null `out`.
bool duplicateCString(const char* source, char** out);

// Classic-locale stream formatting whatever the global locale: precision 6, general notation.
std::string doubleToString(double value);
std::string floatToString(float value);
std::string intToString(int32_t value);
std::string int64ToString(int64_t value);
std::string uint64ToString(uint64_t value);

// Both stop at the first zero; ill-formed input becomes U+FFFD; an empty or failed conversion gives "".
std::wstring utf8ToWString(const std::string& text);
std::string wstringToUTF8(const std::wstring& text);
// Every byte is converted, zero bytes included, so the CString's length may count embedded zeros.
CString utf8ToCString(const std::string& text);
// Ends at the first zero.
std::string cstringToUTF8(const CString& text);

// Only ASCII letters change, whatever the process locale; multi-byte sequences are copied as they are.
std::string toLowerCase(const std::string& text);
std::string toUpperCase(const std::string& text);

// Replacement text is never searched again; an empty search text returns `text` unchanged.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
// Overlapping occurrences count; an empty search text counts 0.
int32_t countOccurrences(const std::string& text, const std::string& search);
// Strips " \t\v\r\n\f" from both ends.
std::string trimWhitespace(const std::string& text);

} // namespace vkc::plat
