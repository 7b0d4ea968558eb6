// A wide copy of a host string's text. Wide text holds UTF-16 code units whatever the width of wchar_t.
#pragma once

#include <string>

namespace ai {

class UnicodeString;

class WCHARStr {
public:
    explicit WCHARStr(const UnicodeString& str);
    // Copied up to the first zero code unit; null gives the empty text.
    explicit WCHARStr(const wchar_t* text);
    // The whole text, embedded zeros included.
    explicit WCHARStr(std::wstring text);
    WCHARStr(const WCHARStr&) = default;
    WCHARStr& operator=(const WCHARStr&) = default;
    virtual ~WCHARStr();

    const wchar_t* c_str() const { return text_.c_str(); }
    const std::wstring& str() const { return text_; }

private:
    std::wstring text_;
};

} // namespace ai
