/*
 * Fills the wide text from a host string, a zero-terminated array or a whole std::wstring.
 */
#include "vkcaiWCHARStr.h"

#include <utility>

#include "vkcaiUnicodeString.h"

namespace ai {

WCHARStr::WCHARStr(const UnicodeString& str) : text_(str.wide()) {}

// std::wstring cannot be built from a null pointer, so L"" stands in.
WCHARStr::WCHARStr(const wchar_t* text) : text_(text ? text : L"") {}

WCHARStr::WCHARStr(std::wstring text) : text_(std::move(text)) {}

WCHARStr::~WCHARStr() = default;

} // namespace ai
