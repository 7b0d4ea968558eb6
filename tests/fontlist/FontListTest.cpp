#include "NameTables.h"
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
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

std::vector<uint8_t> unicodeName(const std::u16string& name)
{
    return nameTable({{3, 1, utf16be(name)}});
}

std::u16string faceOf(const LOGFONTW& lf)
{
    std::u16string face;
    for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i)
        face.push_back(static_cast<char16_t>(lf.lfFaceName[i]));
    return face;
}

// The machine's fonts are hidden unless a test shows them; the scheduler's hidden window stands as in the plug-in.
class FontListTest : public vkctest::PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        vkc::plat::createHiddenWindow();
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
        win32sim::hideMachineFonts(true);
        plugin->registerDebugStream("StartupLog", &log);
    }
    void TearDown() override
    {
        win32sim::resetFonts();
        PluginFixture::TearDown();
    }

    std::string rebuild()
    {
        log.str("");
        vkc::core::__onFontListChanged(coreGlobals(), plugin.get());
        EXPECT_EQ(win32sim::liveFonts(), 0u);
        EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
        return log.str();
    }
    std::map<std::string, LOGFONTW>& fonts() { return coreGlobals()->platformFonts; }
    std::set<std::string> keys()
    {
        std::set<std::string> out;
        for (auto& [key, lf] : fonts())
            out.insert(key);
        return out;
    }

    std::ostringstream log;
};

TEST_F(FontListTest, ListsEveryReadableFullNameOnce)
{
    using win32sim::SyntheticFamily;
    win32sim::addSyntheticFamily({u"Twice", {ANSI_CHARSET, RUSSIAN_CHARSET}, unicodeName(u"Twice Full")});
    win32sim::addSyntheticFamily({u"A", {ANSI_CHARSET}, unicodeName(u"Same")});
    win32sim::addSyntheticFamily({u"B", {ANSI_CHARSET}, unicodeName(u"Same")});
    win32sim::addSyntheticFamily({u"Good One", {ANSI_CHARSET}, unicodeName(u"Good One")});
    win32sim::addSyntheticFamily({u"Cannot Make", {ANSI_CHARSET}, unicodeName(u"Cannot Make"), true});
    win32sim::addSyntheticFamily({u"Sizeless", {ANSI_CHARSET}, unicodeName(u"Sizeless"), false, true});
    win32sim::addSyntheticFamily({u"No Table", {ANSI_CHARSET}, std::nullopt});
    win32sim::addSyntheticFamily({u"Symbol", {SYMBOL_CHARSET}, nameTable({{3, 0, utf16be(u"Symbol")}})});
    win32sim::addSyntheticFamily({u"Good Two", {ANSI_CHARSET}, unicodeName(u"Good Two")});
    win32sim::addSyntheticFamily({u"Roman", {ANSI_CHARSET}, nameTable({{1, 0, {0x43, 0x61, 0x66, 0x8E}}})});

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
    EXPECT_EQ(fonts().size(), 5u);
}

TEST_F(FontListTest, FailuresAreLoggedAndLeaveTheListAsTheyFindIt)
{
    win32sim::addSyntheticFamily({u"Kept", {ANSI_CHARSET}, unicodeName(u"Kept")});
    rebuild();
    ASSERT_EQ(fonts().size(), 1u);

    win32sim::failNextBeginPaint();
    EXPECT_EQ(rebuild(), std::string(kStart) + "Drawing context appears to be missing\n");
    EXPECT_TRUE(fonts().empty());

    log.str("");
    vkc::core::__onFontListChanged(nullptr, plugin.get());
    EXPECT_EQ(log.str(), std::string(kStart) + "vkc_core globals appear to be missing\n");

    // Without a plug-in object nothing is written, and the list is still built.
    vkc::core::__onFontListChanged(coreGlobals(), nullptr);
    EXPECT_EQ(fonts().size(), 1u);
}

TEST_F(FontListTest, NameTablesOfEveryKind)
{
    // Each table as the one family that carries it; the reader's own cases in detail are in its test.
    const std::vector<std::pair<std::vector<uint8_t>, const char*>> tables = {
        {nameTable({{1, 0, {0x43, 0x61, 0x66, 0x8E}}}), "Caf\xC3\xA9"},
        {nameTable({{0, 3, {0xD8, 0x35, 0xDD, 0x38, 0x00, 0x78}}}), "\xF0\x9D\x94\xB8x"},
        {nameTable({{1, 7, {0x80, 0x81}}}), "\xD0\x90\xD0\x91"},
        {nameTable({{3, 2, {0x93, 0xFA, 0x96, 0x7B}}}), "\xE6\x97\xA5\xE6\x9C\xAC"},
        {nameTable({{3, 6, {0xD0, 0x65, 0x8B, 0x69}}}), "\xED\x95\x9C\xEA\xB8\x80"},
        {nameTable({{3, 1, utf16be(u"X"), 1}, {3, 1, utf16be(u"Ok")}}, {0, 5}), "Ok"},
        {nameTable({{1, 1, {0x41}}}), nullptr},
        {nameTable({{3, 1, {}}}), nullptr},
        {nameTable({{3, 1, utf16be(u"Past")}}, {0, {}, 0xFFF0}), nullptr},
        {{0, 0, 0, 1, 0}, nullptr},
    };
    std::set<std::string> expected;
    for (size_t i = 0; i < tables.size(); ++i) {
        win32sim::addSyntheticFamily({u"Family " + std::u16string(1, char16_t(u'A' + i)), {ANSI_CHARSET},
                                      tables[i].first});
        if (tables[i].second)
            expected.insert(tables[i].second);
    }
    rebuild();
    EXPECT_EQ(keys(), expected);
    for (auto& [key, lf] : fonts())
        EXPECT_EQ(key.find('\0'), std::string::npos);
}

// The one test that depends on the machine's fonts.
TEST_F(FontListTest, MachineFontsAreListed)
{
    win32sim::hideMachineFonts(false);
    rebuild();
    auto first = keys();
    ASSERT_EQ(fonts().count("DejaVu Sans"), 1u);
    EXPECT_EQ(faceOf(fonts()["DejaVu Sans"]), u"DejaVu Sans");
    EXPECT_EQ(fonts()["DejaVu Sans"].lfCharSet, ANSI_CHARSET);
    for (const std::string& key : first) {
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(key.find('\0'), std::string::npos);
        EXPECT_EQ(vkc::plat::wstringToUTF8(vkc::plat::utf8ToWString(key)), key) << "not UTF-8: " << key;
    }
    rebuild();
    EXPECT_EQ(keys(), first);
}

} // namespace
