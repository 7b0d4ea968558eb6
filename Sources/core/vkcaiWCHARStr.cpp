#include "vkcaiWCHARStr.h"

#include "vkcaiUnicodeString.h"

namespace ai {

WCHARStr::WCHARStr(const UnicodeString& str) : text_(str.wide()) {}

WCHARStr::WCHARStr(const wchar_t* text) : text_(text ? text : L"") {}

WCHARStr::~WCHARStr() = default;

} // namespace ai
