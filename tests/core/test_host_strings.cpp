#include "PluginFixture.h"

#include "vkcaiError.h"
#include "vkcaiFilePath.h"
#include "vkcaiUnicodeString.h"
#include "vkcaiWCHARStr.h"
#include "vkcaipSuite.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using vkc::aip::unicodeStringToUtf8;
using vkc::aip::utf8ToUnicodeString;
using vkc::aip::utf8ToWide;
using vkc::aip::wideToUtf8;

// Widens unit by unit without joining surrogate pairs, so the expected text holds UTF-16 units
// even where wchar_t has 32 bits.
std::wstring wideOf(const std::u16string& units) {
    return std::wstring(units.begin(), units.end());
}

// Acquires the suites before the test body runs. A failed assertion in SetUp keeps the body from
// running at all, so the tests need not check for the suites again.
class HostStrings : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        // The plug-in object holds these from its construction on.
        ASSERT_NE(vkc::aip::acquireSuite(vkc::aip::sAIUnicodeString), nullptr);
        ASSERT_NE(vkc::aip::acquireSuite(vkc::aip::sAIFilePath), nullptr);
        ASSERT_NE(vkc::aip::acquireSuite(vkc::aip::sSPBlocks), nullptr);
    }
};

TEST_F(HostStrings, TextRoundTripsThroughHostStringsAndWideText) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
        int32_t codePoints;
    };
    // The last case separates the units of length: its 4 code points take 6 UTF-16 units and 10
    // bytes of UTF-8, so mixing up any two of them shows.
    const std::vector<Case> cases = {
        {"empty", "", u"", 0},
        {"ascii", "Orthix 1.0", u"Orthix 1.0", 10},
        {"latin", "d\xC3\xA9j\xC3\xA0", u"d\u00E9j\u00E0", 4},
        {"japanese", "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB", u"\u30AD\u30E3\u30F3\u30BB\u30EB",
         5},
        {"chinese", "\xE5\x8F\x96\xE6\xB6\x88", u"\u53D6\u6D88", 2},
        {"outside the BMP", "a\xF0\x9F\x98\x80z\xF0\x9D\x84\x9E", u"a\U0001F600z\U0001D11E", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ai::UnicodeString str = utf8ToUnicodeString(c.utf8);
        EXPECT_EQ(str.length(), c.codePoints);
        EXPECT_EQ(str.utf16(), c.utf16);
        EXPECT_EQ(unicodeStringToUtf8(str), c.utf8);
        EXPECT_EQ(ai::WCHARStr(str).str(), wideOf(c.utf16));

        const std::wstring wide = utf8ToWide(c.utf8);
        EXPECT_EQ(wide, wideOf(c.utf16)) << "wide text is UTF-16 code units";
        EXPECT_EQ(wideToUtf8(wide), c.utf8);
        EXPECT_EQ(unicodeStringToUtf8(ai::UnicodeString(c.utf16.c_str())), c.utf8);
    }
}

TEST_F(HostStrings, InvalidUtf8RaisesTheHostsErrorAndLeavesNothingBehind) {
    const std::vector<std::string> invalid = {
        "\xC3",             // cut short
        "abc\xFF",          // never valid
        "\xC0\xAF",         // overlong
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\x80z",            // stray continuation
    };
    for (const auto& text : invalid) {
        // Printed in escaped form, because the raw bytes are not valid text for a test log.
        SCOPED_TRACE(testing::PrintToString(text));
        try {
            utf8ToUnicodeString(text);
            ADD_FAILURE() << "accepted";
        } catch (const ai::Error& e) {
            EXPECT_EQ(e.code(), kHostBadEncodingErr);
        }
        EXPECT_THROW(utf8ToWide(text), ai::Error);
        // Checked within the loop, so a string left behind by a failed conversion is reported with
        // the input that caused it.
        EXPECT_EQ(host.liveStrings(), 0u);
    }
}

TEST_F(HostStrings, EmbeddedZerosStayWhereTheLengthIsKnownAndCutZeroTerminatedForms) {
    // The length is given explicitly; built from the bare literal, the text would end at the zero
    // and hold just "ab".
    const std::string bytes("ab\0cd", 5);
    const std::u16string units(u"ab\0cd", 5);
    const std::wstring wide = wideOf(units);
    struct Case {
        const char* name;
        // Each conversion ends in UTF-16, so one comparison serves them all. Forms that carry a
        // length must keep all 5 units; those that take a bare pointer stop at the zero and give
        // "ab".
        std::function<std::u16string()> convert;
        std::u16string expected;
    } const cases[] = {
        {"UTF-8 to a host string", [&] { return utf8ToUnicodeString(bytes).utf16(); }, units},
        {"a host string to UTF-8", [&] { return ai::UnicodeString(units).utf16(); }, units},
        {"UTF-8 there and back",
         [&] { return ai::UnicodeString(unicodeStringToUtf8(utf8ToUnicodeString(bytes)), kHostUTF8Encoding).utf16(); },
         units},
        {"UTF-8 to wide",
         [&] {
             const std::wstring out = utf8ToWide(bytes);
             return std::u16string(out.begin(), out.end());
         },
         units},
        {"wide to UTF-8", [&] { return ai::UnicodeString(wideToUtf8(wide), kHostUTF8Encoding).utf16(); }, units},
        {"wide text to a host string", [&] { return ai::UnicodeString(ai::WCHARStr(wide)).utf16(); }, units},
        {"zero-terminated bytes", [&] { return ai::UnicodeString(bytes.c_str(), kHostUTF8Encoding).utf16(); }, u"ab"},
        {"zero-terminated UTF-16", [&] { return ai::UnicodeString(units.c_str()).utf16(); }, u"ab"},
        {"zero-terminated wide", [&] { return ai::UnicodeString(ai::WCHARStr(wide.c_str())).utf16(); }, u"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.convert(), c.expected);
    }
    const ai::UnicodeString whole(bytes, kHostUTF8Encoding);
    EXPECT_EQ(whole.length(), 5);
    EXPECT_EQ(whole.utf8(), bytes);
}

TEST_F(HostStrings, EmptyFormsMakeNoHostObject) {
    // The casts pick the overload, since a bare nullptr would fit more than one pointer type.
    const ai::UnicodeString fromNull(static_cast<const char*>(nullptr), kHostUTF8Encoding);
    const ai::UnicodeString fromNullUtf16(static_cast<const char16_t*>(nullptr));
    // A named variable, because a literal 0 is also a null pointer constant and could match a
    // pointer overload.
    const int32_t zero = 0;
    const ai::UnicodeString none(zero, 0x1F600u);
    for (const auto* s : {&fromNull, &fromNullUtf16, &none}) {
        EXPECT_EQ(s->ref(), nullptr);
        EXPECT_EQ(s->utf8(), "");
        EXPECT_EQ(s->length(), 0);
    }
    EXPECT_EQ(host.liveStrings(), 0u);
    // The empty UTF-8 text does reach the host, with a byte count of 0.
    const ai::UnicodeString empty("", kHostUTF8Encoding);
    EXPECT_NE(empty.ref(), nullptr);
    EXPECT_TRUE(empty.empty());
}

TEST_F(HostStrings, CopiesAreIndependentAndAppendAndIndexWorkOnCodePoints) {
    ai::UnicodeString a = utf8ToUnicodeString("x\xF0\x9F\x98\x80");
    ai::UnicodeString b(a);
    EXPECT_NE(b.ref(), a.ref());
    // The arguments are a count and a code point, so this appends two characters and b grows from
    // 2 to 4.
    b.append(ai::UnicodeString(2, 0x1D11E));
    EXPECT_EQ(a.length(), 2);
    EXPECT_EQ(b.length(), 4);
    // Index 1 is the whole emoji although it takes two UTF-16 units, so valid indexes run from 0
    // to 3 and 4 must throw.
    EXPECT_EQ(b.charAt(1), 0x1F600u);
    EXPECT_EQ(b.charAt(3), 0x1D11Eu);
    EXPECT_THROW(b.charAt(4), ai::Error);
    EXPECT_EQ(b.utf8(), "x\xF0\x9F\x98\x80\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E");

    a = b;
    EXPECT_EQ(a.utf8(), b.utf8());
    a = ai::UnicodeString();
    EXPECT_EQ(a.ref(), nullptr);
    // Assigning the empty string gave up the host object of a, so b holds the one that is left.
    EXPECT_EQ(host.liveStrings(), 1u);

    EXPECT_THROW(ai::UnicodeString(1, 0xD800), ai::Error) << "a lone surrogate is no code point";
}

TEST_F(HostStrings, FailingEntriesThrowTheirCodeAndFreeWhatWasMade) {
    const HostErr injected = kHostOutOfMemoryErr;
    host.failEntry("AI Unicode String Suite", 7, 33, injected);
    // Has to succeed with the failure already set, so the failing entry must be one that this
    // conversion does not use.
    const ai::UnicodeString str = utf8ToUnicodeString("abc");
    try {
        str.utf8();
        ADD_FAILURE() << "no exception";
    } catch (const ai::Error& e) {
        EXPECT_EQ(e.code(), injected);
    }
    host.clearFailures();
    host.failEntry("AI Unicode String Suite", 7, 6, injected);
    // Braces are needed: with parentheses the statement would declare a new variable named str and
    // copy nothing.
    EXPECT_THROW(ai::UnicodeString{str}, ai::Error);
    host.clearFailures();
    // What remains is str itself; the failed copy and the failed conversion left neither a string
    // nor a block.
    EXPECT_EQ(host.liveStrings(), 1u);
    EXPECT_EQ(host.liveBlocks(), 0u);
}

TEST_F(HostStrings, WithoutTheStringSuiteTheBridgeRaisesInsteadOfCallingThroughNothing) {
    // SetUp has already acquired the suite, so it is released first; the refusal then meets the
    // next attempt to acquire it.
    vkc::aip::releaseAllSuites();
    host.refuseSuite("AI Unicode String Suite", 7);
    try {
        utf8ToUnicodeString("abc");
        ADD_FAILURE() << "no exception";
    } catch (const ai::Error& e) {
        EXPECT_EQ(e.code(), ai::Error::kSuiteUnavailable);
    }
    EXPECT_THROW(ai::UnicodeString(u"abc"), ai::Error);
}

TEST_F(HostStrings, FilePathsGiveBackTheirTextInBothForms) {
    const std::string text = "/opt/Plug ins/Orthix \xC3\xA9.aip";
    ai::FilePath fromText(utf8ToUnicodeString(text), true);
    // Holds other text beforehand, so the checks show that the path replaces the content and does
    // not add to it.
    ai::UnicodeString out = utf8ToUnicodeString("stale");
    fromText.fullPath(false, out);
    EXPECT_EQ(out.utf8(), text);
    fromText.path(false, out);
    EXPECT_EQ(out.utf8(), text);

    HostPlatformFileSpec spec{};
    // strncpy writes no terminator when the text fills the buffer. Copying one byte less than the
    // size into a zeroed struct keeps the last byte zero.
    std::strncpy(spec.path, text.c_str(), sizeof spec.path - 1);
    const ai::FilePath fromSpec(spec);
    ai::UnicodeString specText;
    fromSpec.path(false, specText);
    EXPECT_EQ(specText.utf8(), text);
    EXPECT_EQ(host.livePaths(), 2u);

    EXPECT_THROW(ai::FilePath(ai::UnicodeString(), true), ai::Error) << "no text, no path";
}

} // namespace
