/*
 * Checks the built-in button texts that loadBuiltinTexts puts into a localizer: which texts
 * arrive, for which locale codes and in what order. The expected data comes in two parts, a list
 * of locale codes in call order and a table of rows that share the same texts, and one test proves
 * that both name the same codes. A recording subclass captures the calls for the order test, while
 * a plain localizer answers the lookups and their fallbacks.
 */
#include "vkcaipLocalizer.h"
#include "vkccoreBuiltinTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using vkc::plat::Locale;

namespace {

Locale L(int32_t code) {
    return static_cast<Locale>(code);
}

// Records every addText call on its way into the table.
class RecordingLocalizer : public vkc::aip::Localizer {
public:
    using Call = std::tuple<std::string, int32_t, std::string>;
    void addText(const std::string& key, Locale locale, const std::string& text) override {
        calls.emplace_back(key, static_cast<int32_t>(locale), text);
        vkc::aip::Localizer::addText(key, locale, text);
    }
    std::vector<Call> calls;
};

// The position here is also the index into TextRow::texts, so the two must keep the same order.
const char* const kKeys[] = {"YesBtnTextKey", "NoBtnTextKey", "OKBtnTextKey", "CancelBtnTextKey",
                             "DontShowAgainBtnTextKey"};
// The order in which each key's locales are registered, which is not numeric: 150 comes before
// 140, 210 before 190 and 180, and 480 before 470.
const int32_t kOrder[] = {100, 110, 120, 130, 150, 140, 160, 210, 190, 180, 220, 230, 250, 240, 270, 280, 290, 300,
                          310, 340, 320, 330, 350, 370, 360, 380, 390, 400, 410, 420, 430, 440, 450, 460, 480, 470};

struct TextRow {
    std::vector<int32_t> locales;
    const char* texts[5];
};

// The same texts, one row per distinct set.
const TextRow kTable[] = {
    {{100, 110, 120, 130, 140, 150, 160, 180, 190, 210, 220, 230, 240, 250, 270, 280, 290,
      310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 410, 420, 430, 440, 450, 460},
     {"Yes", "No", "OK", "Cancel", "Don\x27t show again"}},
    {{300},
     {"\xE3\x81\xAF\xE3\x81\x84", "\xE3\x81\xAA\xE3\x81\x97", "OK",
      "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB",
      "\xE6\xAC\xA1\xE3\x81\x8B\xE3\x82\x89\xE9\x9D\x9E\xE8\xA1\xA8\xE7\xA4\xBA"}},
    {{470},
     {"\xE6\x98\xAF", "\xE5\x90\xA6", "\xE7\xA1\xAE\xE5\xAE\x9A", "\xE5\x8F\x96\xE6\xB6\x88",
      "\xE4\xB8\x8D\xE5\x86\x8D\xE6\x98\xBE\xE7\xA4\xBA"}},
    {{480}, {"\xE6\x98\xAF", "\xE5\x90\xA6", "OK", "\xE5\x8F\x96\xE6\xB6\x88", "Don\x27t show again"}},
};

// The first row that lists the locale wins: key index 2 with 480 passes the first three rows and
// gives "OK". A code without a row yields a marker that equals no real text, so the comparison
// fails visibly.
std::string expectedText(size_t keyIndex, int32_t locale) {
    for (const auto& row : kTable)
        for (int32_t code : row.locales)
            if (code == locale)
                return row.texts[keyIndex];
    return "<no row>";
}

TEST(BuiltinTexts, TableCoversThirtySixCodesOnce) {
    std::multiset<int32_t> codes;
    for (const auto& row : kTable)
        codes.insert(row.locales.begin(), row.locales.end());
    // The multiset keeps repeats, so 36 entries (33 + 1 + 1 + 1) that are also 36 distinct codes
    // rule out a code listed in two rows.
    EXPECT_EQ(codes.size(), 36u);
    EXPECT_EQ(std::set<int32_t>(codes.begin(), codes.end()).size(), 36u);
    EXPECT_EQ(std::multiset<int32_t>(std::begin(kOrder), std::end(kOrder)), codes);
}

TEST(BuiltinTexts, RegistersEveryTextInOrder) {
    RecordingLocalizer loc;
    vkc::core::loadBuiltinTexts(&loc);
    std::vector<RecordingLocalizer::Call> expected;
    // Keys form the outer loop: one key gets all its 36 locales before the next begins, so call
    // 36, counted from zero, is the "No" text for locale 100.
    for (size_t k = 0; k < 5; ++k)
        for (int32_t code : kOrder)
            expected.emplace_back(kKeys[k], code, expectedText(k, code));
    // Has to stop the test on a mismatch, because the loop below indexes the recorded calls by the
    // expected count, 5 * 36 = 180.
    ASSERT_EQ(loc.calls.size(), 180u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(loc.calls[i], expected[i]) << "call " << i;
}

TEST(BuiltinTexts, LookupsFallBackToEnglish) {
    vkc::aip::Localizer loc;
    vkc::core::loadBuiltinTexts(&loc);
    EXPECT_EQ(loc.text("NoBtnTextKey", L(300)), "\xE3\x81\xAA\xE3\x81\x97");
    EXPECT_EQ(loc.text("DontShowAgainBtnTextKey", L(300)),
              "\xE6\xAC\xA1\xE3\x81\x8B\xE3\x82\x89\xE9\x9D\x9E\xE8\xA1\xA8\xE7\xA4\xBA");
    EXPECT_EQ(loc.text("OKBtnTextKey", L(470)), "\xE7\xA1\xAE\xE5\xAE\x9A");
    EXPECT_EQ(loc.text("OKBtnTextKey", L(480)), "OK");
    EXPECT_EQ(loc.text("DontShowAgainBtnTextKey", L(480)), "Don't show again");
    for (const char* key : kKeys) {
        ASSERT_NE(loc.textsForKey(key), nullptr);
        EXPECT_EQ(loc.textsForKey(key)->size(), 36u);
        // These three codes have no built-in text, so a lookup must give the text of the default
        // locale, 210, without adding an entry.
        for (int32_t missing : {170, 200, 260}) {
            EXPECT_FALSE(loc.textsForKey(key)->contains(L(missing)));
            EXPECT_EQ(loc.text(key, L(missing)), loc.text(key, L(210))) << key << " " << missing;
        }
    }
    EXPECT_EQ(loc.text("Unknown", L(210)), "");
}

TEST(BuiltinTexts, NullLocalizerAndSharedConstants) {
    // A null localizer must be accepted; the call passes by returning.
    vkc::core::loadBuiltinTexts(nullptr);
    EXPECT_STREQ(vkc::core::kAppStartedNotifierName, "VKCAppStartedNotifier");
    EXPECT_STREQ(vkc::core::kAppShutdownNotifierName, "VKCAppShutdownNotifier");
    EXPECT_STREQ(vkc::core::kDocChangedNotifierName, "VKCDocChangedNotifier");
    EXPECT_STREQ(vkc::core::kCurrentLayerNotifierName, "VKCCurrentLayerNotifier");
    EXPECT_STREQ(vkc::core::kUIThemeChangedNotifierName, "VKCUIThemeChangedNotifier");
    EXPECT_STREQ(vkc::core::kSeparatorText, "-");
    EXPECT_STREQ(vkc::core::kPathSeparator, "/");
    EXPECT_STREQ(vkc::core::kLineEnd, "\x0D\x0A");
}

} // namespace
