/*
 * Converts between byte strings, wide strings, CString, Base64 and numbers, and offers simple
 * searching, trimming and ASCII case changes. Text is handled as UTF-8 bytes, and the number
 * formatting does not follow the user's locale. The conversions differ in how they treat a zero
 * byte: those that pass a length keep it, while those that work on C strings end there. Most
 * failures show up as an empty result, so a caller cannot tell them from empty input.
 */
#include "vkcplatStringUtils.h"

#include <afx.h>
#include <atlconv.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <locale>
#include <new>
#include <sstream>

namespace vkc::plat {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Cannot be mistaken for a decoded value, since those run from 0 to 63.
constexpr uint8_t kNotInAlphabet = 0xFF;

// Indexed by the unsigned byte, so no byte can read outside the table.
constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table)
        entry = kNotInAlphabet;
    for (uint8_t i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kBase64Alphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kDecodeTable = makeDecodeTable();

// The classic locale keeps "." as the decimal point and adds no digit grouping. Doubles get the
// stream's default six significant digits, so 1234567.0 becomes "1.23457e+06".
template <class T> std::string formatClassic(T value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Length of the UTF-8 sequence a byte of 0xC2 or above starts.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0xE0)
        return 2;
    if (lead >= 0xF0)
        return 4;
    return 3;
}

// Bytes below 0xC2, stray continuation bytes included, go through mapByte one at a time. A higher
// byte is copied together with the rest of its sequence, unmapped and without checking that the
// sequence is well formed.
template <class MapByte> std::string mapAsciiLetters(const std::string& text, MapByte mapByte) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0xC2) {
            result.push_back(static_cast<char>(mapByte(byte)));
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is copied only as far as it goes.
        const size_t end = std::min(text.size(), i + sequenceLength(byte));
        result.append(text, i, end - i);
        i = end;
    }
    return result;
}

// A fixed set rather than isspace, so the result depends on no locale and bytes above 0x7F never
// match.
bool isTrimmed(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\r' || ch == '\n' || ch == '\f';
}

} // namespace

std::string encodeBase64(const std::string& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                               uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        out.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        out.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        out.push_back(kBase64Alphabet[group & 0x3F]);
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte gives two characters and two "=", two bytes give three and one "=": "M"
    // becomes "TQ==" and "Ma" becomes "TWE=". The missing low bits are zero.
    if (rest > 0) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2)
            group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        out.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        if (rest == 2)
            out.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        while (out.size() % 4 != 0)
            out.push_back('=');
    }
    return out;
}

// Stops at the first "=" and skips characters outside the alphabet, such as line breaks, so it
// never reports bad input. Padding is not required.
std::string decodeBase64(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (const char ch : text) {
        if (ch == '=')
            break;
        const uint8_t value = kDecodeTable[static_cast<unsigned char>(ch)];
        if (value == kNotInAlphabet)
            continue;
        group = (group << 6) | value;
        if (++count == 4) {
            out.push_back(static_cast<char>((group >> 16) & 0xFF));
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
            out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits, of which the top 8 are a byte; three hold 18, of which the top
    // 16 are two bytes. "TWE" thus gives "Ma". A single leftover character holds only 6 bits and
    // is dropped.
    if (count == 2) {
        out.push_back(static_cast<char>((group >> 4) & 0xFF));
    } else if (count == 3) {
        out.push_back(static_cast<char>((group >> 10) & 0xFF));
        out.push_back(static_cast<char>((group >> 2) & 0xFF));
    }
    return out;
}

std::string stringFromCString(const char* source) {
    return source ? std::string(source) : std::string();
}

// On success the caller owns the copy and must free it with delete[]. On failure *out is null,
// provided out itself is not.
bool duplicateCString(const char* source, char** out) {
    if (!out)
        return false;
    *out = nullptr;
    if (!source)
        return false;
    const size_t size = std::strlen(source) + 1;
    char* copy = new (std::nothrow) char[size];
    if (!copy)
        return false;
    std::memcpy(copy, source, size);
    *out = copy;
    return true;
}

std::string doubleToString(double value) {
    return formatClassic(value);
}

// Widening to double changes nothing visible, as six digits are printed: 0.1f still gives "0.1".
std::string floatToString(float value) {
    return formatClassic(static_cast<double>(value));
}

std::string intToString(int32_t value) {
    return formatClassic(value);
}

std::string int64ToString(int64_t value) {
    return formatClassic(value);
}

std::string uint64ToString(uint64_t value) {
    return formatClassic(value);
}

std::wstring utf8ToWString(const std::string& text) {
    if (text.empty())
        return {};
    // -1 makes the system stop at the first zero byte and count the terminator.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return {};
    // One zero more than the system writes, so c_str() below always finds an end; it also drops
    // the counted terminator.
    std::wstring buffer(static_cast<size_t>(size) + 1, L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, buffer.data(), size) <= 0)
        return {};
    return std::wstring(buffer.c_str());
}

std::string wstringToUTF8(const std::wstring& text) {
    if (text.empty())
        return {};
    // One conversion into room for the worst case: a UTF-16 unit never takes more than three bytes of UTF-8 (a
    // surrogate pair, two units, takes four), and the terminator one. Asking for the size first stays for text that
    // is no UTF-16 (a unit past 0xFFFF) or too long for that room.
    int room = text.size() < static_cast<size_t>(INT32_MAX / 3 - 1) ? static_cast<int>(text.size()) * 3 + 1 : 0;
    std::string buffer(static_cast<size_t>(room), '\0');
    if (room == 0 || WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer.data(), room, nullptr, nullptr) <= 0) {
        // With a length of -1 the returned size already includes the terminator.
        room = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
        if (room <= 0)
            return {};
        buffer.assign(static_cast<size_t>(room) + 1, '\0');
        if (WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer.data(), room, nullptr, nullptr) <= 0)
            return {};
    }
    // Up to the first NUL, as the terminated conversion ends there.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

// Passes the length explicitly, so zero bytes inside the text are converted too, unlike in
// utf8ToWString.
CString utf8ToCString(const std::string& text) {
    CString result;
    // The upper limit keeps byteCount + 1 within int.
    if (text.empty() || text.size() > static_cast<size_t>(INT32_MAX - 1))
        return result;
    const int byteCount = static_cast<int>(text.size());
    // UTF-8 never needs more UTF-16 units than bytes.
    LPWSTR buffer = result.GetBuffer(byteCount + 1);
    const int written = MultiByteToWideChar(CP_UTF8, 0, text.data(), byteCount, buffer, byteCount + 1);
    // The length must be given because no terminator was converted; 0 after a failure leaves the
    // result empty.
    result.ReleaseBuffer(written > 0 ? written : 0);
    return result;
}

std::string cstringToUTF8(const CString& text) {
    // The converter owns the narrow buffer, so it must live until stringFromCString has copied the
    // text.
    const CW2A narrow(text.GetString(), CP_UTF8);
    return stringFromCString(narrow.m_psz);
}

std::string toLowerCase(const std::string& text) {
    return mapAsciiLetters(text, [](unsigned char b) { return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b; });
}

std::string toUpperCase(const std::string& text) {
    return mapAsciiLetters(text, [](unsigned char b) { return (b >= 'a' && b <= 'z') ? b - ('a' - 'A') : b; });
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty())
        return text;
    std::string result = text;
    size_t pos = 0;
    while (pos < result.size()) {
        const size_t hit = result.find(search, pos);
        if (hit == std::string::npos)
            break;
        result.replace(hit, search.size(), replacement);
        // Continues after the inserted text, so a replacement containing the search text is not
        // replaced again: "a" to "aa" in "aa" gives "aaaa" and ends.
        pos = hit + replacement.size();
    }
    return result;
}

int32_t countOccurrences(const std::string& text, const std::string& search) {
    if (search.empty())
        return 0;
    int32_t count = 0;
    // Advances by one byte, so overlapping hits count: "aa" occurs twice in "aaa", though
    // replaceAll would replace it only once.
    for (size_t hit = text.find(search); hit != std::string::npos; hit = text.find(search, hit + 1))
        ++count;
    return count;
}

std::string trimWhitespace(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    // Stops at begin, so text made up only of whitespace gives "".
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace vkc::plat
