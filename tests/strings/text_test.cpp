/*
 * Checks the platform's byte-string helpers: case mapping, replacing, counting, trimming, C string
 * copies and number formatting. Most tests walk a table of inputs and results. The number tests
 * run twice, once under the classic global locale and once under one with other punctuation, and
 * expect the same text both times.
 */
#include "vkcplatStringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <locale>
#include <string>

using namespace std::string_literals;
namespace plat = vkc::plat;

namespace {

TEST(CaseMapping, ChangesAsciiLettersOnlyAndCopiesSequences) {
    // The literals are split because a hex escape takes every hex digit that follows, so B and C
    // would otherwise join \x84.
    EXPECT_EQ(plat::toLowerCase("\xC3\x84"
                                "BC"),
              "\xC3\x84"
              "bc");
    // 0x80 cannot lead a sequence, so it is copied alone and the A after it is still mapped.
    EXPECT_EQ(plat::toLowerCase("\x80"
                                "A"),
              "\x80"
              "a");
    // A lead byte swallows its sequence's length even when the following bytes are ASCII.
    EXPECT_EQ(plat::toLowerCase("\xE2"
                                "ABC"),
              "\xE2"
              "ABc");
    // 0xF0 announces four bytes but only three are left; the rest is copied unchanged without
    // reading past the end.
    EXPECT_EQ(plat::toLowerCase("A\xF0"
                                "BC"),
              "a\xF0"
              "BC");
    EXPECT_EQ(plat::toUpperCase("\xC3\xA4"
                                "bc\xE2\x82\xAC"
                                "x"),
              "\xC3\xA4"
              "BC\xE2\x82\xAC"
              "X");
    EXPECT_EQ(plat::toUpperCase("a\0b"s), "A\0B"s);
}

TEST(ReplaceAndCount, FollowTheirScanRules) {
    struct Replace {
        std::string text, search, replacement, result;
    };
    // Inserted text is not searched again: "aaa" with "a" replaced by "aa" gives six letters and
    // ends. An empty search leaves the text as it is.
    const Replace replaces[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"a.b.c", ".", "", "abc"}, {"abc", "", "x", "abc"},
        {"abab", "ab", "b", "bb"},    {"", "a", "b", ""},        {"\r\n\r", "\r\n", "\n", "\n\r"},
    };
    for (const auto& r : replaces)
        EXPECT_EQ(plat::replaceAll(r.text, r.search, r.replacement), r.result) << r.text;

    struct Count {
        std::string text, search;
        int32_t count;
    };
    // The count moves on by one byte after a match, so "aaaa" holds "aa" three times. An empty
    // search counts 0.
    const Count counts[] = {{"aaaa", "aa", 3}, {"abc", "", 0}, {"abcabc", "abc", 2}, {"ab", "abc", 0}};
    for (const auto& c : counts)
        EXPECT_EQ(plat::countOccurrences(c.text, c.search), c.count) << c.text;
}

TEST(Trim, RemovesTheSixWhitespaceCharactersOnly) {
    EXPECT_EQ(plat::trimWhitespace(" \t\r\n"), "");
    EXPECT_EQ(plat::trimWhitespace("\fa b\v"), "a b");
    // The no-break space, C2 A0 in UTF-8, is not trimmed.
    EXPECT_EQ(plat::trimWhitespace("\xC2\xA0x"), "\xC2\xA0x");
    EXPECT_EQ(plat::trimWhitespace(""), "");
}

TEST(CStrings, NullAndCopies) {
    EXPECT_EQ(plat::stringFromCString(nullptr), "");
    EXPECT_EQ(plat::stringFromCString("abc"), "abc");

    const char source[] = "abc";
    char* copy = nullptr;
    ASSERT_TRUE(plat::duplicateCString(source, &copy));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_STREQ(copy, "abc");
    // The copy belongs to the caller and is released with delete[].
    delete[] copy;

    // Starts as some non-null address, so the check below proves that the failing call itself
    // writes null.
    char* untouched = reinterpret_cast<char*>(&copy);
    EXPECT_FALSE(plat::duplicateCString(nullptr, &untouched));
    EXPECT_EQ(untouched, nullptr);
}

// A locale that writes "," as decimal point and groups thousands, to prove the formatters ignore it.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a formatter using this locale
    // would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// The parameter says whether the comma locale is installed for the test.
class NumberFormatting : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The global locale is process-wide, so the previous one is kept and put back in TearDown;
        // later tests would otherwise inherit the commas. The new locale owns the facet and
        // deletes it.
        if (GetParam())
            _saved = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }
    void TearDown() override {
        if (GetParam())
            std::locale::global(_saved);
    }
    std::locale _saved;
};

TEST_P(NumberFormatting, WritesClassicStreamDefaults) {
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits are kept, so 1234567.0 rounds to 1.23457e+06, and negative zero keeps
    // its sign.
    const Case cases[] = {{0.1, "0.1"}, {1e-7, "1e-07"}, {0.5, "0.5"}, {3.0, "3"}, {1234567.0, "1.23457e+06"},
                          {-0.0, "-0"}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::doubleToString(c.value), c.text);
    EXPECT_EQ(plat::floatToString(0.1f), "0.1");
    EXPECT_EQ(plat::intToString(-42), "-42");
    EXPECT_EQ(plat::intToString(INT32_MIN), "-2147483648");
    EXPECT_EQ(plat::intToString(1234567), "1234567");
    EXPECT_EQ(plat::int64ToString(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(plat::uint64ToString(UINT64_MAX), "18446744073709551615");
}

INSTANTIATE_TEST_SUITE_P(GlobalLocale, NumberFormatting, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Comma" : "Classic"; });

} // namespace
