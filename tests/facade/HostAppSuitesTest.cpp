// The simulated host's own suites, called directly through their tables.
#include "Host.h"
#include "HostSuites.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Exercises the simulated host by calling its suites through their function tables, with no
// plug-in framework in between. A test sets up state on the host object, calls an entry and
// compares its result code, its output arguments and what the host has recorded. Outputs are often
// preset to odd values, so that a call that fails to write, or writes when it should not, is
// noticed. Each test gets its own host with one in-process plug-in, whose reference the context
// and data filter calls need.
class HostAppSuites : public ::testing::Test {
protected:
    // The cast is unchecked: the struct type has to match the name and version asked for, and the
    // host must offer that table, since the result is dereferenced at once.
    template <class S> const S& suite(const char* name, int32_t version) {
        return *static_cast<const S*>(host.suiteTable(name, version));
    }
    const HostAIContextSuite& context() { return suite<HostAIContextSuite>("AI Context Suite", 6); }
    const HostAIFontSuite& fonts() { return suite<HostAIFontSuite>("AI Font Suite", 5); }
    const HostAIStringFormatUtilsSuite& formats() {
        return suite<HostAIStringFormatUtilsSuite>("AI String Format Utils Suite", 2);
    }
    const HostAIUserInterfaceThemeSuite& theme() {
        return suite<HostAIUserInterfaceThemeSuite>("AI User Interface Theme Suite", 1);
    }
    const HostAIPreferenceSuite& prefs() { return suite<HostAIPreferenceSuite>("AI Preference Suite", 5); }
    const HostAIDataFilterSuite& filters() { return suite<HostAIDataFilterSuite>("AI Data Filter Suite", 7); }

    // Must stay ahead of plugin, whose initializer calls into the host; members are initialized in
    // the order they are declared.
    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("P");
};

TEST_F(HostAppSuites, ContextsPopOnlyFromTheTopAndTheMainWindowIsAVisibleTopLevelWindow) {
    HostWindowRef window = nullptr;
    ASSERT_EQ(context().getPlatformAppWindow(&window), kHostNoErr);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(host.mainWindow(), window);

    HostAppContextRef a = nullptr, b = nullptr;
    ASSERT_EQ(context().pushAppContext(plugin, &a), kHostNoErr);
    ASSERT_EQ(context().pushAppContext(plugin, &b), kHostNoErr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(host.contextDepth(), 2);
    // Only the newest context can be popped. The refused call leaves the depth at 2, and popping b
    // and then a works.
    EXPECT_NE(context().popAppContext(a), kHostNoErr) << "not the top";
    EXPECT_EQ(host.contextDepth(), 2);
    EXPECT_EQ(context().popAppContext(b), kHostNoErr);
    EXPECT_EQ(context().popAppContext(a), kHostNoErr);
    EXPECT_EQ(host.contextDepth(), 0);
    EXPECT_NE(context().popAppContext(a), kHostNoErr) << "empty stack";
}

TEST_F(HostAppSuites, DocumentsOpenCloseAndTheCurrentOne) {
    const auto& list = suite<HostAIDocumentListSuite>("AI Document List Suite", 7);
    int32_t count = -1;
    // Starts as a non-null value to show that the call clears the output even though it returns an
    // error.
    HostDocumentRef current = reinterpret_cast<HostDocumentRef>(1);
    for (int32_t version : {13, 19}) {
        EXPECT_EQ(suite<HostAIDocumentSuite>("AI Document Suite", version).getDocument(&current), kHostNoDocumentErr);
        EXPECT_EQ(current, nullptr);
    }
    HostDocumentRef a = host.openDocument();
    HostDocumentRef b = host.openDocument();
    HostDocumentRef c = host.openDocument();
    ASSERT_EQ(list.count(&count), kHostNoErr);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(host.setCurrentDocument(a));
    EXPECT_TRUE(host.closeDocument(b));
    EXPECT_EQ(host.currentDocument(), a) << "closing another document keeps the current one";
    // a is the current document and b is already closed, so c is the only one left to become
    // current.
    EXPECT_TRUE(host.closeDocument(a));
    ASSERT_EQ(suite<HostAIDocumentSuite>("AI Document Suite", 19).getDocument(&current), kHostNoErr);
    EXPECT_EQ(current, c);
    EXPECT_FALSE(host.closeDocument(a)) << "already closed";
    // A new document gets a reference unlike those of the closed ones, so an old reference cannot
    // come to mean another document.
    HostDocumentRef d = host.openDocument();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
}

TEST_F(HostAppSuites, FontsByIndexAndNameWithInjectedFailures) {
    int32_t count = 0;
    ASSERT_EQ(fonts().count(&count), kHostNoErr);
    ASSERT_GT(count, 0) << "the DejaVu faces are there from the start";
    // Removes the fonts that are there from the start, so that the two added below have the
    // indexes 0 and 1.
    host.clearFonts();
    HostFontKey first = host.addFont("Ärger");
    HostFontKey second = host.addFont("Zed");
    EXPECT_NE(first, second);
    ASSERT_EQ(fonts().count(&count), kHostNoErr);
    EXPECT_EQ(count, 2);

    HostFontKey key = nullptr;
    ASSERT_EQ(fonts().indexedFont(0, &key), kHostNoErr);
    EXPECT_EQ(key, first);
    EXPECT_NE(fonts().indexedFont(2, &key), kHostNoErr);
    EXPECT_NE(fonts().indexedFont(-1, &key), kHostNoErr);

    // At most `room` units and no terminator.
    char16_t buffer[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
    // Room is counted in UTF-16 units, not bytes: "Ä" takes one, so three units hold "Ärg" and the
    // fourth place keeps its "#".
    ASSERT_EQ(fonts().getFullFontName(first, buffer, 3), kHostNoErr);
    EXPECT_EQ(std::u16string(buffer, 4), u"Ärg#");
    EXPECT_NE(fonts().getFullFontName(reinterpret_cast<HostFontKey>(0x42), buffer, 3), kHostNoErr);

    // There are two ways to fail for one index: an error code, or with the second argument true a
    // success that delivers a null key. Code that walks the fonts has to handle both.
    host.failFontIndex(1);
    EXPECT_NE(fonts().indexedFont(1, &key), kHostNoErr);
    host.failFontIndex(1, true);
    ASSERT_EQ(fonts().indexedFont(1, &key), kHostNoErr);
    EXPECT_EQ(key, nullptr);

    host.clearFonts();
    HostFontKey again = host.addFont("Ärger");
    EXPECT_NE(again, first) << "keys are never reused";
}

TEST_F(HostAppSuites, UrlSuiteAnswersAsSetAndLogsTheBytesReceived) {
    const auto& url = suite<HostAIURLSuite>("AI URL Suite", 2);
    // These two entries answer yes or no, so nonzero means success here, the reverse of the suites
    // that return an error code.
    EXPECT_NE(url.isUrlSupported(), 0);
    EXPECT_NE(url.openUrl("https://a.example/\xc3\xa4"), 0);
    host.setUrlSupported(false);
    host.setUrlOpens(false);
    EXPECT_EQ(url.isUrlSupported(), 0);
    // The address is logged although opening is set to fail, and the suite does not refuse it for
    // being unsupported; the log shows what was asked for, not what was opened.
    EXPECT_EQ(url.openUrl("b"), 0);
    EXPECT_EQ(host.urlLog(), (std::vector<std::string>{"https://a.example/\xc3\xa4", "b"}));
}

TEST_F(HostAppSuites, LocaleTextComesInAHostBlockAndMapsToALanguageCode) {
    host.setInterfaceLocale("ja_JP");
    HostBlockHolder holder{0, nullptr};
    ASSERT_EQ(formats().getLocaleInfo(kHostLocaleSelector, &holder), kHostNoErr);
    ASSERT_NE(holder.block, nullptr);
    // The length leaves out the terminator: "ja_JP" has length 5, and the zero byte follows at
    // index 5.
    EXPECT_EQ(std::string(holder.block, size_t(holder.length)), "ja_JP");
    EXPECT_EQ(holder.block[holder.length], '\0');
    EXPECT_EQ(host.liveBlocks(), 1u);
    // The block belongs to the caller once it is returned and is given back through the blocks
    // suite.
    const auto& blocks = suite<HostSPBlocksSuite>("SP Blocks Suite", 2);
    EXPECT_EQ(blocks.freeBlock(holder.block), kHostNoErr);

    // A selector the host refuses must leave the holder alone, so its length keeps the preset 7.
    HostBlockHolder untouched{7, nullptr};
    EXPECT_NE(formats().getLocaleInfo(3, &untouched), kHostNoErr);
    EXPECT_EQ(untouched.length, 7);
    EXPECT_EQ(untouched.block, nullptr);

    struct Case {
        const char* locale;
        int32_t code;
    };
    for (Case c : {Case{"en_US", 2}, Case{"ja_JP", 8}, Case{"zh_CN", 9}, Case{"zh_TW", 10}}) {
        int32_t code = -1;
        ASSERT_EQ(formats().getLanguageCode(c.locale, &code), kHostNoErr) << c.locale;
        EXPECT_EQ(code, c.code) << c.locale;
    }
    // An unknown locale gives an error and does not touch the output, so a caller cannot read a
    // default language from it.
    int32_t code = 77;
    EXPECT_NE(formats().getLanguageCode("xx_XX", &code), kHostNoErr);
    EXPECT_EQ(code, 77);
}

TEST_F(HostAppSuites, ThemeColoursPerFlagAndSelectorAndPresets) {
    host.applyDarkTheme();
    EXPECT_NE(theme().isDarkTheme(), 0);
    for (bool panel : {false, true}) {
        HostThemeColor bg{};
        ASSERT_EQ(theme().getUIColor(panel, 0, &bg), kHostNoErr);
        EXPECT_GE(bg.red, 0.2f);
        EXPECT_LE(bg.red, 0.325f);
        EXPECT_EQ(bg.alpha, 1.0f);
        // With 0 checked above, these are the selectors that have a colour; 1 is missing between
        // them and is among the refused ones below.
        for (int32_t selector : {2, 3, 4}) {
            HostThemeColor c{};
            EXPECT_EQ(theme().getUIColor(panel, selector, &c), kHostNoErr) << selector;
            EXPECT_EQ(c.alpha, 1.0f);
        }
    }
    // The record begins with alpha and ends with blue, as the checks for 0.5 and 0.6 show. Taking
    // the first number for red would give a wrong colour.
    host.setThemeColor(true, 3, HostThemeColor{0.5f, 0.2f, 0.4f, 0.6f});
    HostThemeColor c{};
    ASSERT_EQ(theme().getUIColor(1, 3, &c), kHostNoErr);
    EXPECT_EQ(c.alpha, 0.5f);
    EXPECT_EQ(c.blue, 0.6f);
    ASSERT_EQ(theme().getUIColor(0, 3, &c), kHostNoErr);
    EXPECT_NE(c.alpha, 0.5f) << "panels and dialogs have their own colours";

    // On a refused selector the record keeps its old content. The value 0.25 is exact in binary,
    // so it can be compared for equality.
    for (int32_t selector : {-1, 1, 5, 255}) {
        HostThemeColor record{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_NE(theme().getUIColor(1, selector, &record), kHostNoErr) << selector;
        EXPECT_EQ(record.red, 0.25f) << selector;
    }
    // Applying a preset replaces the background that was checked as dark at the start; it now has
    // to lie above 0.5.
    host.applyLightTheme();
    EXPECT_EQ(theme().isDarkTheme(), 0);
    ASSERT_EQ(theme().getUIColor(1, 0, &c), kHostNoErr);
    EXPECT_GT(c.red, 0.5f);
}

TEST_F(HostAppSuites, PreferencesAreTypedAndANullPrefixIsTheEmptySection) {
    // The preset -1 shows that the call really writes 0.0, the value this preference has before a
    // test sets it.
    double real = -1.0;
    ASSERT_EQ(prefs().getRealPreference(nullptr, "constrain/angle", &real), kHostNoErr);
    EXPECT_EQ(real, 0.0);
    host.setRealPreference("", "constrain/angle", 30.0);
    ASSERT_EQ(prefs().getRealPreference("", "constrain/angle", &real), kHostNoErr);
    EXPECT_EQ(real, 30.0);

    int32_t integer = 77;
    // The value exists but is a real, and no conversion is made. The variable keeps 77 here and
    // after the missing key.
    EXPECT_NE(prefs().getIntegerPreference(nullptr, "constrain/angle", &integer), kHostNoErr) << "a real";
    EXPECT_NE(prefs().getIntegerPreference("P", "missing", &integer), kHostNoErr);
    EXPECT_EQ(integer, 77);
    ASSERT_EQ(prefs().putIntegerPreference("P", "n", 5), kHostNoErr);
    ASSERT_EQ(prefs().getIntegerPreference("P", "n", &integer), kHostNoErr);
    EXPECT_EQ(integer, 5);
    EXPECT_NE(prefs().getRealPreference("P", "n", &real), kHostNoErr) << "an integer";
    EXPECT_EQ(real, 30.0);

    // Seven calls went through the suite: three reads of a real, three of an integer and one
    // write. Refused calls are counted, while setRealPreference on the host itself is not.
    ASSERT_EQ(host.observations().preferenceAccesses.size(), 7u);
    EXPECT_TRUE(host.observations().preferenceAccesses[0].nullPrefix);
    EXPECT_FALSE(host.observations().preferenceAccesses[1].nullPrefix);
}

TEST_F(HostAppSuites, PreferencesSurviveSaveAndLoadWhateverTheirText) {
    // The process id keeps test processes that run at the same time from writing to one file.
    std::string path = ::testing::TempDir() + "host-prefs-" + std::to_string(getpid());
    // The saved file uses tabs between fields and one line per entry, so a tab or line break
    // inside a name must be encoded to come back whole. The number is the smallest int32_t,
    // written as a subtraction because 2147483648 does not fit an int.
    host.setIntegerPreference("Qz\tOrthix%", "line\nbreak", -2147483647 - 1);
    // 0.1 has no exact binary form and is compared for equality after loading, so the file must
    // hold enough digits to restore the same double.
    host.setRealPreference("", "constrain/angle", 0.1);
    std::string error;
    ASSERT_TRUE(host.savePreferences(path, &error)) << error;
    EXPECT_FALSE(std::ifstream(path + ".tmp").good()) << "the temporary file is renamed";

    hostsim::Host other;
    // Empties the second host first, so that what is read back can only come from the file.
    other.clearPreferences();
    ASSERT_TRUE(other.loadPreferences(path, &error)) << error;
    int32_t integer = 0;
    double real = 0;
    EXPECT_TRUE(other.integerPreference("Qz\tOrthix%", "line\nbreak", &integer));
    EXPECT_EQ(integer, -2147483647 - 1);
    EXPECT_TRUE(other.realPreference("", "constrain/angle", &real));
    EXPECT_EQ(real, 0.1);

    std::ofstream(path) << "hostsim-preferences 1\ni\tP\tn\t12x\n";
    EXPECT_FALSE(other.loadPreferences(path, &error));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    EXPECT_TRUE(other.integerPreference("Qz\tOrthix%", "line\nbreak", &integer)) << "a failed load changes nothing";
    EXPECT_FALSE(other.loadPreferences(path + ".missing", &error));
    std::remove(path.c_str());
}

TEST_F(HostAppSuites, DataFiltersSeekReadAndCloseResourcesOfTheirPlugin) {
    constexpr uint32_t kType = hostFourCC("PNGI");
    // Two ways to address a resource are set up: one by the number 7, the other by name with the
    // number 0.
    ASSERT_TRUE(host.addResource(plugin, kType, 7, "", std::vector<uint8_t>(5000, 0xAB)));
    ASSERT_TRUE(host.addResource(plugin, kType, 0, "named", {1, 2, 3}));
    HostPluginRef stranger = host.addInProcessPlugin("Q");

    HostDataFilterRef filter = nullptr;
    EXPECT_NE(filters().newResourceDataFilter(stranger, kType, 7, "", &filter), kHostNoErr) << "per plug-in";
    EXPECT_EQ(filter, nullptr);
    // With the number 0 the name decides, and no resource has an empty one. With 7 the number
    // decides, and the name "ignored" further down has no effect.
    EXPECT_NE(filters().newResourceDataFilter(plugin, kType, 0, "", &filter), kHostNoErr);
    ASSERT_EQ(filters().newResourceDataFilter(plugin, kType, 0, "named", &filter), kHostNoErr);
    // Non-null at first, to show that unlinking writes a null for the filter that comes next.
    HostDataFilterRef next = reinterpret_cast<HostDataFilterRef>(1);
    ASSERT_EQ(filters().unlinkDataFilter(filter, &next), kHostNoErr);
    EXPECT_EQ(next, nullptr);

    ASSERT_EQ(filters().newResourceDataFilter(plugin, kType, 7, "ignored", &filter), kHostNoErr);
    EXPECT_EQ(host.openFilters(), 1u);
    struct Seek {
        int32_t asked;
        bool accepted;
    };
    // Positions from 0 to the length of 5000 are valid, the end included; 8192 and -1 are refused.
    // The last seek leaves the filter 10 bytes before the end for the read that follows.
    for (Seek s : {Seek{4096, true}, Seek{8192, false}, Seek{5000, true}, Seek{-1, false}, Seek{4990, true}}) {
        int32_t position = s.asked;
        EXPECT_EQ(filters().seekDataFilter(filter, &position) == kHostNoErr, s.accepted) << s.asked;
        EXPECT_EQ(position, s.asked) << "the value is left as it was";
    }
    char buffer[64] = {};
    // Goes in as the room in the buffer and comes out as the bytes delivered: 64 asked, 5000 -
    // 4990 = 10 received.
    int32_t count = 64;
    ASSERT_EQ(filters().readDataFilter(filter, buffer, &count), kHostNoErr);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(uint8_t(buffer[9]), 0xAB);
    // Has to be set again, because the read before left 10 in it. At the end of the data the call
    // succeeds with 0 bytes, so a reading loop must stop on the count and not on an error.
    count = 64;
    ASSERT_EQ(filters().readDataFilter(filter, buffer, &count), kHostNoErr) << "the end is not an error";
    EXPECT_EQ(count, 0);
    ASSERT_EQ(filters().unlinkDataFilter(filter, &next), kHostNoErr);
    EXPECT_EQ(host.openFilters(), 0u);

    count = 64;
    int32_t position = 0;
    EXPECT_NE(filters().readDataFilter(filter, buffer, &count), kHostNoErr) << "closed";
    EXPECT_NE(filters().seekDataFilter(filter, &position), kHostNoErr);
    EXPECT_NE(filters().unlinkDataFilter(filter, &next), kHostNoErr);
    // Holds the sizes asked for, not those delivered: 64 for the read of 10 bytes, for the read at
    // the end and for the refused one on the closed filter.
    EXPECT_EQ(host.observations().filterReads, (std::vector<int32_t>{64, 64, 64}));
}

} // namespace
