/*
 * Checks the rebuild of the platform font list, a map from a font's full name in UTF-8 to the
 * LOGFONTW that selects it. Families with hand-built name tables give exact results, and one test
 * uses the machine's own fonts. The handler draws on the scheduler's hidden window, so that window
 * has to exist before a rebuild.
 */
#include "NameTables.h"
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
#include "vkccore__FontNameTable.h"
#include "vkccore__IntPluginHandlers.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "vkcplatStringUtils.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

using fonttest::nameTable;
using fonttest::utf16be;

const char* const kStart = "Starting intermediate plugin font list change handler\n";
const char* const kEnd = "Ending intermediate plugin font list change handler\n";

// A table with a single Windows Unicode record; its name id is left at the default 4, the full
// name.
std::vector<uint8_t> unicodeName(const std::u16string& name) {
    return nameTable({{3, 1, utf16be(name)}});
}

// The face name sits in a fixed array, so the loop ends at a NUL or at LF_FACESIZE, whichever
// comes first. The units are cast so that they compare with u"" literals whatever the width of
// wchar_t.
std::u16string faceOf(const LOGFONTW& lf) {
    std::u16string face;
    for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i)
        face.push_back(static_cast<char16_t>(lf.lfFaceName[i]));
    return face;
}

// The machine's fonts are hidden unless a test shows them; the scheduler's hidden window stands as in the plug-in.
class FontListTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        vkc::plat::createHiddenWindow();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // the window.
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
        win32sim::hideMachineFonts(true);
        plugin->registerDebugStream("StartupLog", &log);
    }
    void TearDown() override {
        win32sim::resetFonts();
        PluginFixture::TearDown();
    }

    // Every run, failed ones included, has to give back its fonts and device context; a leak shows
    // up in the call that caused it.
    std::string rebuild() {
        log.str("");
        vkc::core::__onFontListChanged(coreGlobals(), plugin.get());
        EXPECT_EQ(win32sim::liveFonts(), 0u);
        EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
        return log.str();
    }
    // The handler's own map. Indexing an absent key would add an empty entry, so the tests check
    // the keys before they index.
    std::map<std::string, LOGFONTW>& fonts() { return coreGlobals()->platformFonts; }
    std::set<std::string> keys() {
        std::set<std::string> out;
        for (auto& [key, lf] : fonts())
            out.insert(key);
        return out;
    }

    std::ostringstream log;
};

TEST_F(FontListTest, ListsEveryReadableFullNameOnce) {
    using win32sim::SyntheticFamily;
    // Enumerated once for each of its two character sets but listed once, under the ANSI entry.
    win32sim::addSyntheticFamily({u"Twice", {ANSI_CHARSET, RUSSIAN_CHARSET}, unicodeName(u"Twice Full")});
    win32sim::addSyntheticFamily({u"A", {ANSI_CHARSET}, unicodeName(u"Same")});
    // Shares its full name with family A. The first one enumerated keeps the key, so "Same" leads
    // to face A.
    win32sim::addSyntheticFamily({u"B", {ANSI_CHARSET}, unicodeName(u"Same")});
    win32sim::addSyntheticFamily({u"Good One", {ANSI_CHARSET}, unicodeName(u"Good One")});
    win32sim::addSyntheticFamily({u"Cannot Make", {ANSI_CHARSET}, unicodeName(u"Cannot Make"), true});
    win32sim::addSyntheticFamily({u"Sizeless", {ANSI_CHARSET}, unicodeName(u"Sizeless"), false, true});
    win32sim::addSyntheticFamily({u"No Table", {ANSI_CHARSET}, std::nullopt});
    win32sim::addSyntheticFamily({u"Symbol", {SYMBOL_CHARSET}, nameTable({{3, 0, utf16be(u"Symbol")}})});
    // Comes after the families that cannot be listed, and so shows that a failing one does not end
    // the enumeration.
    win32sim::addSyntheticFamily({u"Good Two", {ANSI_CHARSET}, unicodeName(u"Good Two")});
    // 0x8E is e with an acute accent in Mac Roman, which becomes the two bytes C3 A9 in the UTF-8
    // key.
    win32sim::addSyntheticFamily({u"Roman", {ANSI_CHARSET}, nameTable({{1, 0, {0x43, 0x61, 0x66, 0x8E}}})});

    // Families that are left out add no line to the log.
    EXPECT_EQ(rebuild(), std::string(kStart) + kEnd);
    EXPECT_EQ(keys(), (std::set<std::string>{"Twice Full", "Same", "Good One", "Good Two", "Caf\xC3\xA9"}));
    EXPECT_EQ(fonts()["Twice Full"].lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(faceOf(fonts()["Same"]), u"A");
    EXPECT_EQ(faceOf(fonts()["Caf\xC3\xA9"]), u"Roman");
    EXPECT_EQ(fonts()["Good Two"].lfWeight, 400);

    // A rebuild starts over.
    EXPECT_TRUE(win32sim::removeSyntheticFamily(u"Good One"));
    win32sim::addSyntheticFamily({u"Newcomer", {ANSI_CHARSET}, unicodeName(u"Newcomer")});
    rebuild();
    EXPECT_EQ(fonts().count("Good One"), 0u);
    EXPECT_EQ(fonts().count("Newcomer"), 1u);
    // Five names before, less Good One, plus Newcomer.
    EXPECT_EQ(fonts().size(), 5u);
}

TEST_F(FontListTest, FailuresAreLoggedAndLeaveTheListAsTheyFindIt) {
    win32sim::addSyntheticFamily({u"Kept", {ANSI_CHARSET}, unicodeName(u"Kept")});
    rebuild();
    ASSERT_EQ(fonts().size(), 1u);

    win32sim::failNextBeginPaint();
    EXPECT_EQ(rebuild(), std::string(kStart) + "Drawing context appears to be missing\n");
    // The old list is already cleared when painting begins, so a failure there leaves an empty
    // list and not the previous one.
    EXPECT_TRUE(fonts().empty());

    log.str("");
    vkc::core::__onFontListChanged(nullptr, plugin.get());
    EXPECT_EQ(log.str(), std::string(kStart) + "vkc_core globals appear to be missing\n");

    // Without a plug-in object nothing is written, and the list is still built.
    vkc::core::__onFontListChanged(coreGlobals(), nullptr);
    // The list was empty after the failed paint, so this entry comes from the run without a
    // plug-in.
    EXPECT_EQ(fonts().size(), 1u);
}

TEST_F(FontListTest, NameTablesOfEveryKind) {
    // Each table as the one family of its own build: the key it is listed under, or an empty list.
    for (const fonttest::NameCase& c : fonttest::nameCases()) {
        SCOPED_TRACE(c.what);
        win32sim::addSyntheticFamily({u"Case Family", {ANSI_CHARSET}, c.table});
        EXPECT_EQ(rebuild(), std::string(kStart) + kEnd);
        if (c.key) {
            ASSERT_EQ(keys(), std::set<std::string>{*c.key});
            EXPECT_EQ(faceOf(fonts()[*c.key]), u"Case Family");
        } else {
            EXPECT_TRUE(fonts().empty());
        }
        // Each case uses the same family name, so the family has to go before the next table is
        // tried.
        EXPECT_TRUE(win32sim::removeSyntheticFamily(u"Case Family"));
    }
}

// The one test that depends on the machine's fonts.
TEST_F(FontListTest, MachineFontsAreListed) {
    win32sim::hideMachineFonts(false);
    rebuild();
    auto first = keys();
    ASSERT_EQ(fonts().count("DejaVu Sans"), 1u);
    EXPECT_EQ(faceOf(fonts()["DejaVu Sans"]), u"DejaVu Sans");
    EXPECT_EQ(fonts()["DejaVu Sans"].lfCharSet, ANSI_CHARSET);
    for (const std::string& key : first) {
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(key.find('\0'), std::string::npos);
        // Bytes that are not valid UTF-8 would not survive the way to a wide string and back
        // unchanged.
        EXPECT_EQ(vkc::plat::wstringToUTF8(vkc::plat::utf8ToWString(key)), key) << "not UTF-8: " << key;
    }
    rebuild();
    // With the same fonts installed, a second rebuild gives the same keys.
    EXPECT_EQ(keys(), first);

    // Monospaced families say so; weight and italics pick the face the font is made from.
    ASSERT_EQ(fonts().count("DejaVu Sans Mono"), 1u);
    EXPECT_EQ(fonts()["DejaVu Sans Mono"].lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(fonts()["DejaVu Sans"].lfPitchAndFamily, VARIABLE_PITCH);
    PAINTSTRUCT paint{};
    const HDC hdc = BeginPaint(vkc::plat::hiddenWindowHandle.load(), &paint);
    ASSERT_NE(hdc, nullptr);
    struct Face {
        LONG weight;
        BYTE italic;
        const char* fullName;
    };
    for (const Face& f : {Face{400, 0, "DejaVu Sans"}, Face{700, 0, "DejaVu Sans Bold"},
                          Face{400, 1, "DejaVu Sans Oblique"}, Face{700, 1, "DejaVu Sans Bold Oblique"}}) {
        SCOPED_TRACE(f.fullName);
        // Starts from the listed entry and changes only weight and slant. The face name stays
        // "DejaVu Sans", so the font mapper has to choose among that family's faces.
        LOGFONTW lf = fonts()["DejaVu Sans"];
        lf.lfWeight = f.weight;
        lf.lfItalic = f.italic;
        HFONT font = CreateFontIndirectW(&lf);
        ASSERT_NE(font, nullptr);
        HGDIOBJ previous = SelectObject(hdc, font);
        // Without a buffer GetFontData returns the size needed; the second call then fills a
        // buffer of exactly that size.
        std::vector<uint8_t> table(GetFontData(hdc, 0x656D616E, 0, nullptr, 0));
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(GetFontData(hdc, 0x656D616E, 0, table.data(), DWORD(table.size())), table.size());
        // A font cannot be deleted while it is selected into a device context, so the previous one
        // goes back first.
        SelectObject(hdc, previous);
        EXPECT_TRUE(DeleteObject(font));
        const auto name = vkc::core::__readFullFontName(table.data(), table.size());
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(vkc::plat::wstringToUTF8(*name), f.fullName);
    }
    EndPaint(vkc::plat::hiddenWindowHandle.load(), &paint);
    // Counted only after EndPaint, which releases the context taken above.
    EXPECT_EQ(win32sim::liveFonts(), 0u);
    EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
}

} // namespace
