// Owner of one host Unicode string ("AI Unicode String Suite" 7). A null reference is the empty string with no
// host object behind it. Every tested suite call throws ai::Error with the host's code when it fails.
#pragma once

#include "HostTypes.h"

#include <cstdint>
#include <string>

namespace ai {

class WCHARStr;
class FilePath;

class UnicodeString {
public:
    UnicodeString() = default;
    // Up to the first zero byte; null gives the empty wrapper without asking the host.
    UnicodeString(const char* text, int32_t encoding);
    // The whole byte string, embedded zeros included.
    UnicodeString(const std::string& text, int32_t encoding);
    // Up to the first zero code unit; null gives the empty wrapper without asking the host.
    explicit UnicodeString(const char16_t* text);
    // The whole text, embedded zeros included.
    explicit UnicodeString(const std::u16string& text);
    // The whole text, embedded zeros included.
    explicit UnicodeString(const WCHARStr& text);
    // Takes over a string the host made for the caller: the wrapper disposes of it. Null gives the empty wrapper.
    static UnicodeString adopt(HostUnicodeStringRef ref);
    // count copies of one code point; 0 gives the empty wrapper without asking the host.
    UnicodeString(int32_t count, uint32_t codePoint);
    UnicodeString(const UnicodeString& other);
    UnicodeString(UnicodeString&& other) noexcept;
    UnicodeString& operator=(const UnicodeString& other);
    UnicodeString& operator=(UnicodeString&& other) noexcept;
    ~UnicodeString();

    UnicodeString& append(const UnicodeString& other);
    // The code point at a code-point index.
    uint32_t charAt(int32_t index) const;
    // Number of code points.
    int32_t length() const;
    bool empty() const { return length() == 0; }

    std::u16string utf16() const;
    // The text engine's names for the UTF-16 constructor and utf16().
    static UnicodeString fromUTF16(const char16_t* text) { return UnicodeString(text); }
    std::u16string toUTF16() const { return utf16(); }
    // UTF-16 code units in wide characters.
    std::wstring wide() const;
    WCHARStr wcharStr() const;
    // The text as bytes in one of the host's encodings.
    std::string bytes(int32_t encoding) const;
    std::string utf8() const;
    std::string platform() const;

    HostUnicodeStringRef ref() const { return ref_; }

private:
    friend class FilePath;
    void reset() noexcept;

    HostUnicodeStringRef ref_ = nullptr;
};

} // namespace ai
