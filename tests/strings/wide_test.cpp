/*
 * Checks the conversions between UTF-8 and the two wide forms, std::wstring and CString, which
 * hold UTF-16 units. Fixed cases cover surrogate pairs, broken input and embedded zeros; the
 * built-in button texts then go through both forms and back. The two forms differ on a zero: the
 * std::wstring conversion stops there, while the one to CString keeps it.
 */
#include "vkccoreBuiltinTexts.h"
#include "vkcplatLocalizer.h"
#include "vkcplatStringUtils.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
namespace plat = vkc::plat;

namespace {

// Each number becomes one wide character, so a test can spell out surrogate halves, lone ones and
// zeros.
std::wstring units(std::initializer_list<unsigned> codeUnits) {
    std::wstring s;
    for (unsigned u : codeUnits)
        s.push_back(static_cast<wchar_t>(u));
    return s;
}

TEST(WideText, ConvertsAsUtf16) {
    EXPECT_EQ(plat::utf8ToWString("a\0b"s), L"a");
    EXPECT_EQ(plat::utf8ToWString(""), L"");
    const std::string grin = "\xF0\x9F\x98\x80";
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(plat::utf8ToWString(grin), units({0xD83D, 0xDE00}));
    EXPECT_EQ(plat::wstringToUTF8(units({0xD83D, 0xDE00})), grin);
    EXPECT_EQ(plat::utf8ToWString("\xFF"), units({0xFFFD}));
    // A surrogate without its partner becomes U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(plat::wstringToUTF8(units({0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(plat::wstringToUTF8(units({'x', 0, 'y'})), "x");
    EXPECT_EQ(plat::wstringToUTF8(L""), "");
    // Three bytes for every unit, the most a unit takes: the text fills the room made for it exactly.
    EXPECT_EQ(plat::wstringToUTF8(units({0x4E2D, 0x6587, 0xFFFD})), "\xE4\xB8\xAD\xE6\x96\x87\xEF\xBF\xBD");
}

TEST(WideText, CStringKeepsEmbeddedZeros) {
    const CString withZero = plat::utf8ToCString("a\0b"s);
    ASSERT_EQ(withZero.GetLength(), 3);
    EXPECT_EQ(withZero.GetAt(0), L'a');
    EXPECT_EQ(withZero.GetAt(1), L'\0');
    EXPECT_EQ(withZero.GetAt(2), L'b');
    // The way back stops at the first zero, so this text does not survive a round trip.
    EXPECT_EQ(plat::cstringToUTF8(withZero), "a");

    const CString grin = plat::utf8ToCString("\xF0\x9F\x98\x80");
    ASSERT_EQ(grin.GetLength(), 2);
    EXPECT_EQ(static_cast<unsigned>(grin.GetAt(0)), 0xD83Du);
    EXPECT_EQ(static_cast<unsigned>(grin.GetAt(1)), 0xDE00u);
    EXPECT_EQ(plat::cstringToUTF8(grin), "\xF0\x9F\x98\x80");

    EXPECT_EQ(plat::utf8ToCString("").GetLength(), 0);
    // The invalid byte turns into one replacement unit after the x, hence 2.
    EXPECT_EQ(plat::utf8ToCString("x\xFF").GetLength(), 2);
    // Only the lone low surrogate is replaced; the z after it is kept.
    EXPECT_EQ(plat::cstringToUTF8(CString(units({0xDC00, 'z'}))), "\xEF\xBF\xBDz");
    EXPECT_EQ(plat::cstringToUTF8(CString()), "");
}

TEST(WideText, BuiltinTextsRoundTrip) {
    vkc::plat::Localizer texts(vkc::plat::kDefaultLocale);
    vkc::core::loadBuiltinTexts(&texts);
    int checked = 0;
    for (const char* key : {vkc::core::kYesBtnTextKey, vkc::core::kNoBtnTextKey, vkc::core::kOKBtnTextKey,
                            vkc::core::kCancelBtnTextKey, vkc::core::kDontShowAgainBtnTextKey}) {
        // Has to be an ASSERT, since the loop below dereferences the pointer.
        ASSERT_NE(texts.textsForKey(key), nullptr);
        for (const auto& [locale, text] : *texts.textsForKey(key)) {
            const std::wstring wide = plat::utf8ToWString(text);
            EXPECT_EQ(plat::wstringToUTF8(wide), text) << key << " " << locale;
            const CString cstring = plat::utf8ToCString(text);
            // Both wide forms must need the same number of units for a text.
            EXPECT_EQ(cstring.GetLength(), static_cast<int>(wide.size()));
            EXPECT_EQ(plat::cstringToUTF8(cstring), text);
            ++checked;
        }
    }
    // The total over the five keys and their locales. It shows that the loops really ran, and has
    // to change when a built-in text is added or removed.
    EXPECT_EQ(checked, 180);
    // Each of these CJK characters is one UTF-16 unit.
    EXPECT_EQ(plat::utf8ToWString(texts.text(vkc::core::kDontShowAgainBtnTextKey, static_cast<vkc::plat::Locale>(470)))
                  .size(),
              4u);
}

} // namespace
