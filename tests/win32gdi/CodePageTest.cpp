/*
 * Checks how MultiByteToWideChar decodes several code pages, what it returns when measuring or
 * failing, and which code pages it refuses. A table of byte strings runs through one helper, while
 * the calling rules are tested on the function directly.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A failed conversion returns 0 and so yields an empty string. Output is limited to 64 units, and
// each one is narrowed to 16 bits, which fits the characters used here.
std::u16string decode(UINT codePage, const std::string& bytes) {
    wchar_t out[64] = {};
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out, 64);
    return std::u16string(out, out + (n > 0 ? n : 0));
}

TEST(CodePageTest, DecodesTheNameTableCodePages) {
    struct Case {
        UINT codePage;
        std::string bytes;
        std::u16string text;
    };
    // The literal after \xFF is split because a hex escape would otherwise take in the following b
    // as another digit.
    const Case cases[] = {
        {10000, "\x43\x61\x66\x8E", u"Caf\u00E9"},
        {10007, "\x80\x81", u"\u0410\u0411"},
        {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
        {936, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
        {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
        {20949, "\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
        {1361, "\xD0\x65\x8B\x69", u"\uD55C\uAE00"},
        {CP_ACP, "\xC3\xA9", u"\u00E9"},
        {CP_THREAD_ACP, "\xC3\xA9", u"\u00E9"},
        // Undecodable bytes become U+FFFD and decoding goes on after them; a cut-off sequence ends the text.
        {932,
         "a\xFF"
         "b",
         u"a\uFFFDb"},
        {932, "a\x93", u"a\uFFFD"},
        {1361, "\x84", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(decode(c.codePage, c.bytes), c.text);
    }
    // 65001 is UTF-8, which is why CP_ACP turns the bytes C3 A9 into one character above.
    EXPECT_EQ(GetACP(), 65001u);
}

TEST(CodePageTest, KeepsTheCallingConventions) {
    const char cafe[] = "\x43\x61\x66\x8E";
    EXPECT_EQ(MultiByteToWideChar(10000, 0, cafe, 4, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(10000, 0, cafe, -1, nullptr, 0), 5); // the terminator counts

    wchar_t small[3] = {};
    SetLastError(0);
    // Four characters do not fit into three places: the result is 0, not a shortened count.
    EXPECT_EQ(MultiByteToWideChar(10000, 0, cafe, 4, small, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    wchar_t out[8] = {};
    SetLastError(0);
    // With this flag a bad byte fails the whole call instead of becoming U+FFFD as in the table.
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\xFF", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(CodePageTest, RefusesCodePagesWithoutAConverter) {
    for (UINT codePage : {10001u, 10002u, 10003u, 10004u, 10005u, 10006u, 10008u, 10021u, 1252u}) {
        SCOPED_TRACE(codePage);
        wchar_t out[8] = {};
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, "ab", 2, out, 8), 0);
        EXPECT_EQ(GetLastError(), 87u);
    }
}

} // namespace
