/*
 * Covers the lookup rules of the platform localizer and of the one derived from it, then the
 * mapping from host language codes to locales. A lookup tries the requested locale, then the
 * default one, and ends in an empty string. No plug-in fixture is used, and the last test relies
 * on there being no plug-in instance.
 */
#include "vkcaipBasePlugin.h"
#include "vkcaipLocalizer.h"

#include <gtest/gtest.h>

#include <set>

using vkc::plat::Locale;

namespace {

Locale L(int32_t code) {
    return static_cast<Locale>(code);
}

TEST(PlatLocalizer, FallsBackToTheDefaultLocaleOnly) {
    vkc::plat::Localizer loc(L(210));
    loc.addText("english", L(210), "Yes");
    loc.addText("japanese", L(300), "hai");
    EXPECT_EQ(loc.defaultLocale(), L(210));
    // Walks the codes 100, 110 and so on to 480; apart from 210 itself, each one is answered by
    // the fallback.
    for (int32_t code = 100; code <= 480; code += 10)
        EXPECT_EQ(loc.text("english", L(code)), "Yes") << code;
    EXPECT_EQ(loc.text("japanese", L(100)), "");
    EXPECT_EQ(loc.text("japanese", L(300)), "hai");

    // The fallback follows the default in force at the time of the lookup. "english" at 100 now
    // tries 300, finds nothing there and is empty, while its exact entry at 210 is still found.
    loc.setDefaultLocale(L(300));
    EXPECT_EQ(loc.text("japanese", L(100)), "hai");
    EXPECT_EQ(loc.text("english", L(100)), "");
    EXPECT_EQ(loc.text("english", L(210)), "Yes");
}

TEST(PlatLocalizer, ReplacesRemovesAndKeepsEmptyMaps) {
    vkc::plat::Localizer loc(L(210));
    EXPECT_EQ(loc.text("missing", L(210)), "");
    EXPECT_EQ(loc.textsForKey("missing"), nullptr);
    loc.removeText("missing", L(210));
    // Neither a lookup nor a removal may create the key as a side effect.
    EXPECT_EQ(loc.textsForKey("missing"), nullptr);

    loc.addText("k", L(210), "a");
    loc.addText("k", L(210), "b");
    EXPECT_EQ(loc.text("k", L(210)), "b");
    ASSERT_NE(loc.textsForKey("k"), nullptr);
    EXPECT_EQ(loc.textsForKey("k")->size(), 1u);

    loc.removeText("k", L(300));
    EXPECT_EQ(loc.text("k", L(210)), "b");
    loc.removeText("k", L(210));
    // Removing the last text leaves the key with an empty map, so a null result means a key that
    // was never added, not one that was emptied.
    ASSERT_NE(loc.textsForKey("k"), nullptr);
    EXPECT_TRUE(loc.textsForKey("k")->isEmpty());
    EXPECT_EQ(loc.text("k", L(210)), "");
}

TEST(AipLocalizer, DefaultsTo210AndAnswersWithoutTheHost) {
    vkc::aip::Localizer loc;
    EXPECT_EQ(loc.defaultLocale(), L(210));
    loc.addText("k", L(210), "English");
    loc.addText("k", L(300), "Japanese");
    EXPECT_EQ(loc.text("k", L(300)), "Japanese");
    // Without the host-application facade the interface language is the default one.
    EXPECT_EQ(loc.text("k"), "English");
    vkc::plat::Localizer& base = loc;
    EXPECT_EQ(base.text("k", L(300)), "Japanese");
}

TEST(HostLanguageCodes, MapOntoEveryLocaleButTheDefaultOnce) {
    struct Row {
        int32_t host, locale;
    };
    const Row table[] = {
        {4, 190},  {5, 150},  {6, 250},  {7, 290},  {8, 300},  {9, 470},  {10, 480}, {11, 310}, {12, 100}, {13, 180},
        {14, 240}, {15, 400}, {16, 420}, {17, 370}, {18, 360}, {19, 350}, {20, 320}, {21, 130}, {22, 140}, {23, 340},
        {24, 330}, {25, 230}, {26, 120}, {27, 280}, {28, 160}, {29, 390}, {30, 380}, {31, 440}, {32, 430}, {33, 460},
        {34, 110}, {35, 270}, {36, 450}, {37, 410}, {38, 220}, {39, 170}, {40, 200}, {41, 260},
    };
    std::set<int32_t> seen;
    for (const auto& row : table) {
        EXPECT_EQ(vkc::aip::localeForHostLanguageCode(row.host), L(row.locale)) << row.host;
        seen.insert(row.locale);
    }
    // The 38 rows give 38 different locales, so no two host codes share one.
    EXPECT_EQ(seen.size(), 38u);
    EXPECT_EQ(seen.count(210), 0u);
    // The mapped codes run from 4 to 41; the neighbours 3 and 42, negative values and extremes all
    // give the default.
    for (int32_t other : {0, 1, 2, 3, 42, -1, 1000, INT32_MIN})
        EXPECT_EQ(vkc::aip::localeForHostLanguageCode(other), L(210)) << other;
}

TEST(CurrentLocalizer, NullWithoutAPlugin) {
    ASSERT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    EXPECT_EQ(vkc::aip::currentLocalizer(), nullptr);
}

} // namespace
