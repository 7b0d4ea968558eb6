/*
 * Checks the conversions between UTF-8 and UTF-16, then the string classes CString and CW2A that
 * hold or convert such text. Two helpers wrap the calls, asking first for the size and then for
 * the text, and the tables run through them. Strings with zeros inside are built with explicit
 * lengths, since a plain literal would end at the first zero. A refused conversion returns 0, and
 * the last error is reset beforehand where its code is checked, so that an older code cannot pass.
 */
#include "afx.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The first call has no buffer and returns the units needed; the second must write just as many.
// The units are copied one by one into char16_t, so the comparison does not depend on the width of
// wchar_t.
std::u16string toWide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::vector<wchar_t> buf(static_cast<size_t>(n));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), buf.data(), n), n);
    return std::u16string(buf.begin(), buf.end());
}

std::string toUtf8(const std::u16string& units) {
    const std::wstring wide(units.begin(), units.end());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    EXPECT_EQ(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr),
        n);
    return out;
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Ill-formed input: each maximal subpart (a lead byte with the continuation bytes that could still belong to it)
// becomes one U+FFFD.
const std::vector<Utf8Case> utf8Cases = {
    {"ascii", "abc", u"abc"},
    {"two three four bytes", "\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00C4\u20AC\xD83D\xDE00"},
    {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"lone continuation", "a\x80z", u"a\uFFFDz"},
    {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"truncated sequence at end", "a\xE2\x82", u"a\uFFFD"},
    {"truncated then ascii", "\xF0\x9F\x98z", u"\uFFFDz"},
    {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"largest scalar", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
};

// The number of U+FFFD shows where a sequence was given up. F0 9F 98 is a valid beginning cut
// short by z, so it counts as one; in E0 80 AF the 80 cannot follow E0, so the three bytes fail
// separately.
TEST(TextConversion, Utf8ToUtf16Table) {
    for (const auto& c : utf8Cases)
        EXPECT_EQ(toWide(c.utf8), c.utf16) << c.name;
}

// Some literals are split before the letter a because it is a hex digit and would be read as part
// of the escape. The letter must survive: just the lone surrogate turns into EF BF BD.
TEST(TextConversion, Utf16ToUtf8ReplacesLoneSurrogates) {
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"\u00C4\u20AC\xD83D\xDE00", "\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {std::u16string(1, u'\xD800'), "\xEF\xBF\xBD"},
        {std::u16string(u"\xDC00"
                        u"a",
                        2),
         "\xEF\xBF\xBD"
         "a"},
        {std::u16string(u"\xD83D"
                        u"a",
                        2),
         "\xEF\xBF\xBD"
         "a"},
        {std::u16string(u"x\0y", 3), std::string("x\0y", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(c.utf16), c.utf8);
}

TEST(TextConversion, LengthAndBufferRules) {
    // -1 converts through the terminator and counts it; an explicit length converts exactly that many bytes.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab\0cd", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab\0cd", 5, nullptr, 0), 5);
    wchar_t out[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
    // C3 A9, t and the terminator give three units: E9, t and 0.
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9t", -1, out, 8), 3);
    EXPECT_EQ(out[0], 0xE9);
    EXPECT_EQ(out[2], 0);

    // A buffer one unit short fails as a whole.
    SetLastError(0);
    // The four bytes need a surrogate pair, two units, and the buffer is said to hold one.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, out, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    char narrow[3];
    SetLastError(0);
    // U+20AC takes three bytes and the terminator a fourth, so three are too few; the size query
    // below confirms the 4.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\x20AC", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\x20AC", -1, nullptr, 0, nullptr, nullptr), 4);
}

// With the strict flags, input that the tables above see replaced by U+FFFD is refused instead.
TEST(TextConversion, RefusedArguments) {
    wchar_t wide[4];
    char narrow[4];
    BOOL used = FALSE;
    const struct {
        const char* name;
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"other code page", [&] { return MultiByteToWideChar(1252, 0, "a", 1, wide, 4); }, ERROR_INVALID_PARAMETER},
        {"ANSI code page", [&] { return WideCharToMultiByte(CP_ACP, 0, L"a", 1, narrow, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"zero length", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
        {"null source", [&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, wide, 4); }, ERROR_INVALID_PARAMETER},
        {"null buffer with size", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 4); },
         ERROR_INVALID_PARAMETER},
        {"used-default flag for UTF-8",
         [&] { return WideCharToMultiByte(CP_UTF8, 0, L"a", 1, narrow, 4, nullptr, &used); }, ERROR_INVALID_PARAMETER},
        {"unknown flag", [&] { return MultiByteToWideChar(CP_UTF8, 0x1, "a", 1, wide, 4); }, ERROR_INVALID_FLAGS},
        {"strict flag on bad input",
         [&] { return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, wide, 4); },
         ERROR_NO_UNICODE_TRANSLATION},
        {"strict flag on lone surrogate",
         [&] { return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"\xD800", 1, narrow, 4, nullptr, nullptr); },
         ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST(TextConversion, LastErrorIsPerThread) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // Starts from a value other than the expected 0, so the check proves that the lambda wrote it;
    // join ends the thread before seen is read.
    DWORD seen = 12345;
    std::thread([&] { seen = GetLastError(); }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(CStringTest, BufferLengthMayHoldZeros) {
    CString s;
    wchar_t* buf = s.GetBuffer(6);
    ASSERT_NE(buf, nullptr);
    // Five bytes become four units, a, 0, b and E9, as the last two bytes form one character.
    // Passing n to ReleaseBuffer is what keeps the text behind the zero.
    const int n = MultiByteToWideChar(CP_UTF8, 0, "a\0b\xC3\xA9", 5, buf, 6);
    ASSERT_EQ(n, 4);
    s.ReleaseBuffer(n);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[3], 0xE9);
    EXPECT_EQ(std::wstring(s.GetString()), L"a"); // as a C string it ends at the zero

    // -1 takes the text up to the first zero; a length beyond the buffer is cut to it.
    CString t(L"hello");
    wcscpy(t.GetBuffer(10), L"hi");
    t.ReleaseBuffer();
    EXPECT_EQ(t.GetLength(), 2);
    CString u(L"abc");
    u.GetBuffer(2);
    // GetBuffer(2) does not shorten the three characters already there, so the cut length is 3 and
    // not 2.
    u.ReleaseBuffer(99);
    EXPECT_EQ(u.GetLength(), 3);
    EXPECT_EQ(CString(L"x\0y", 3).GetLength(), 3);
    // The narrow constructor reads UTF-8: two bytes, one character.
    EXPECT_EQ(CString("\xC3\xA9").GetLength(), 1);
}

TEST(CStringTest, WideToNarrowConversionClass) {
    const struct {
        CString text;
        UINT codePage;
        std::string expected;
    } cases[] = {
        {CString(L"\x00C4\x20AC"), CP_UTF8, "\xC3\x84\xE2\x82\xAC"},
        {CString(L"ab\0cd", 5), CP_UTF8, "ab"}, // ends at the first zero
        {CString(L""), CP_UTF8, ""},
        {CString(L"abc"), 1252, ""}, // refused code page: empty, never garbage
    };
    for (const auto& c : cases) {
        // The result has to be a real, if empty, string even when the code page is refused, as
        // std::string cannot be built from null. A null source, checked after the loop, gives null
        // instead.
        CW2A narrow(c.text, c.codePage);
        ASSERT_NE(static_cast<LPSTR>(narrow), nullptr);
        EXPECT_EQ(std::string(narrow), c.expected);
    }
    EXPECT_EQ(CW2A(nullptr, CP_UTF8).m_psz, nullptr);
}

} // namespace
