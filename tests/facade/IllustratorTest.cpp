// The host-application facades over the simulated host.
#include "FacadeTestSupport.h"
#include "HostEvents.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLocalizer.h"
#include "vkcaipSuites.h"
#include "vkccoreAppPreferences.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreIllustrator.h"
#include "vkccoreMenuGroup.h"
#include "vkccore__PluginGlobals.h"

#include <memory>

namespace facadetest {
namespace {

using vkc::aip::Illustrator;

// Looks the instance up on each call, so a test that replaces the object never works through an
// old reference. The pointer is dereferenced unchecked: an instance must be obtainable.
Illustrator& facade() {
    return *Illustrator::instance();
}

// ---- acquisitions

struct VersionCase {
    // The host version to simulate, then the version of "AI Document Suite" the facade is expected
    // to pick for it.
    int major;
    int minor;
    int32_t documentVersion;
};

// Built on the bare fixture because the test starts by asserting that no suite is held yet.
class FacadeAcquisitions : public BareFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(FacadeAcquisitions, FourteenSuitesInOrderEachOnceWithTheDocumentSuiteOfTheHostsVersion) {
    // Has to come before the facade is constructed: the version of the document suite depends on
    // it.
    host.setVersion(GetParam().major, GetParam().minor);
    ASSERT_TRUE(heldSuites().empty());
    {
        // A local object in its own block, so its destructor has run by the time the last line
        // counts the acquisitions again.
        Illustrator made;
        std::vector<SuiteId> expected = {
            {"SP Plug-ins Suite", 5},
            {"AI Context Suite", 6},
            {"AI Document List Suite", 7},
            {"AI Folders Suite", 4},
            {"AI Font Suite", 5},
            {"AI Preference Suite", 5},
            {"AI Runtime Suite", 11},
            {"AI String Format Utils Suite", 2},
            {"AI Toolbox Suite", 5},
            {"AI URL Suite", 2},
            {"AI Document Suite", GetParam().documentVersion},
            {"AI Unicode String Suite", 7},
            {"AI File Path Suite", 3},
            {"AI User Interface Theme Suite", 1},
        };
        // Comparing whole vectors makes a missing, extra or swapped suite fail, not just a wrong
        // version.
        EXPECT_EQ(heldSuites(), expected);
        for (const auto& [name, version] : expected)
            EXPECT_EQ(host.acquisitionCount(pluginRef, name, version), 1) << name;
        // Together with the single acquisition of each listed suite, a total of 14 leaves no room
        // for a repeated or unlisted one.
        EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 14);
    }
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 14) << "the destructor releases no suite";
}

// Version 24.2 is the one case expecting 19. Both 24.1 and 25.0 expect 13, so a higher major
// number alone does not bring the newer suite.
INSTANTIATE_TEST_SUITE_P(HostVersions, FacadeAcquisitions,
                         ::testing::Values(VersionCase{16, 0, 13}, VersionCase{24, 1, 13}, VersionCase{25, 0, 13},
                                           VersionCase{24, 2, 19}));

class CoreFacade : public FacadeFixture {};

TEST_F(CoreFacade, FirstInstanceAddsItsOwnSuitesAndThoseOfItsMembersOnly) {
    // The fixture may already hold suites, so this snapshot marks where the ones added by the
    // public facade begin.
    std::vector<SuiteId> before = heldSuites();
    vkc::core::Illustrator* made = vkc::core::Illustrator::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(vkc::core::Illustrator::instance(), made);
    std::vector<SuiteId> after = heldSuites();
    ASSERT_GE(after.size(), before.size());
    // Takes the tail behind the snapshot, which works as long as new suites are appended to the
    // list. The size check above keeps the start iterator from passing the end.
    std::vector<SuiteId> added(after.begin() + std::ptrdiff_t(before.size()), after.end());
    std::vector<SuiteId> expected = {
        {"SP Suites Suite", 2},   {"AI File Format Suite", 12}, {"AI Live Effect Suite", 5},
        {"AI Menu Suite", 10},    {"AI User Suite", 10},        {"AI ATE Text Util Suite", 3},
        {"AI Isolation Mode", 3}, {"AI Path Style Suite", 12},  {"AI Pattern Suite", 9},
        {"AI Symbol Suite", 6},
    };
    EXPECT_EQ(added, expected);

    // Read once the facade exists. A further AppPreferences must then leave the total unchanged,
    // so building one costs no additional acquisition.
    int outstanding = host.outstandingAcquisitions(pluginRef);
    vkc::core::AppPreferences second;
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), outstanding);
    EXPECT_NE(made->appPreferences(), nullptr);
}

TEST_F(CoreFacade, ReleasingTheCoreRecordDeletesTheFacadeAndASecondStartUpMakesANewOne) {
    ASSERT_NE(vkc::core::Illustrator::instance(), nullptr);
    auto* core = coreGlobals();
    vkc::core::__PluginGlobals::release(core);
    EXPECT_EQ(vkc::core::Illustrator::instance(), nullptr) << "no core record, no facade";
    // The core record is rebuilt from the UI record. It starts with a null facade pointer, and the
    // next instance() call fills it.
    ASSERT_NE(vkc::core::__PluginGlobals::create(uiGlobals()), nullptr);
    EXPECT_EQ(coreGlobals()->illustrator, nullptr);
    EXPECT_NE(vkc::core::Illustrator::instance(), nullptr);
}

TEST_F(BareFixture, WithoutTheHostSideFacadeThePublicOneAnswersItsDefaults) {
    vkc::core::Illustrator* made = vkc::core::Illustrator::instance();
    ASSERT_NE(made, nullptr);
    // With a document open at the host, the null document and zero count below must come from the
    // absent host-side facade and not from an idle host.
    host.openDocument();
    // Switched on after the facade is made and the document opened, so the log covers the queries
    // alone and must stay empty.
    host.setCallLogEnabled(true);
    EXPECT_EQ(made->currentDocument(), nullptr);
    EXPECT_EQ(made->documentCount(), 0);
    EXPECT_EQ(made->majorVersion(), 0);
    EXPECT_EQ(made->menuGroupCount(), 0);
    EXPECT_EQ(made->menuGroupAt(0), nullptr);
    EXPECT_FALSE(made->openURL("https://example.com/"));
    EXPECT_EQ(made->appPreferences(), nullptr);
    EXPECT_TRUE(host.callLog().empty());
    host.closeDocument(host.currentDocument());
}

// ---- theme

class Theme : public FacadeFixture {
protected:
    // The base set-up runs first, so the calls it makes to the host are not in the log.
    void SetUp() override {
        FacadeFixture::SetUp();
        host.setCallLogEnabled(true);
    }
    // Expects equal red, green and blue, and full opacity.
    void expectGrey(const vkc::aip::Color& c, float grey) {
        EXPECT_FLOAT_EQ(float(c.r), grey);
        EXPECT_FLOAT_EQ(float(c.g), grey);
        EXPECT_FLOAT_EQ(float(c.b), grey);
        EXPECT_FLOAT_EQ(float(c.a), 1.0f);
    }
};

TEST_F(Theme, HostColoursAreReadWithTheSelectorOfTheCodeAndTheContextsFlag) {
    // Context 10 is expected to read with the flag true and context 20 with false. The selector
    // follows the code, for example 40 to 3 and 70 to 2; code 50 maps to -1 but is still passed to
    // the host.
    struct Case {
        int32_t context;
        int32_t code;
        bool flag;
        int32_t selector;
    };
    for (Case c : {Case{10, 10, true, 0}, Case{10, 40, true, 3}, Case{10, 60, true, 4}, Case{10, 70, true, 2},
                   Case{20, 10, false, 0}, Case{10, 50, true, -1}}) {
        // Both records are emptied on each pass, so the exact call list and the single colour read
        // belong to the current case.
        host.clearCallLog();
        host.clearObservations();
        // Alpha comes first in the host's structure: 0.5 must arrive in a, and 0.25, 0.75, 0.125
        // in r, g, b. Four different values expose any swapped channel.
        host.setThemeColor(c.flag, c.selector, HostThemeColor{0.5f, 0.25f, 0.75f, 0.125f});
        vkc::aip::Color color = facade().themeColor(c.context, c.code);
        // The order matters: entry 1 is called before entry 0. The fixed greys tested further down
        // call entry 1 alone.
        EXPECT_EQ(entriesCalled("AI User Interface Theme Suite"), (std::vector<int32_t>{1, 0})) << c.code;
        ASSERT_EQ(host.observations().themeColorReads.size(), 1u);
        EXPECT_EQ(host.observations().themeColorReads[0], std::make_pair(c.flag, c.selector)) << c.code;
        EXPECT_FLOAT_EQ(float(color.r), 0.25f);
        EXPECT_FLOAT_EQ(float(color.g), 0.75f);
        EXPECT_FLOAT_EQ(float(color.b), 0.125f);
        EXPECT_FLOAT_EQ(float(color.a), 0.5f);
    }
}

TEST_F(Theme, AnUnmodelledSelectorGivesOpaqueBlack) {
    // Code 50 again leads to selector -1, but this time no colour was set for it, so the host's
    // failure to supply one is what gives black.
    vkc::aip::Color color = facade().themeColor(10, 50);
    expectGrey(color, 0.0f);
    EXPECT_EQ(host.observations().themeColorReads.back(), std::make_pair(true, -1));
}

TEST_F(Theme, FixedGreysOfTheLightAndDarkInterfaceAskNoColour) {
    struct Case {
        int32_t code;
        float light;
        float dark;
    };
    for (bool dark : {false, true}) {
        dark ? host.applyDarkTheme() : host.applyLightTheme();
        for (Case c :
             {Case{20, 0.0f, 0.835f}, Case{30, 0.584f, 0.443f}, Case{80, 0.388f, 0.1f}, Case{90, 0.886f, 0.25f}}) {
            host.clearCallLog();
            SCOPED_TRACE(std::to_string(c.code) + (dark ? " dark" : " light"));
            expectGrey(facade().themeColor(10, c.code), dark ? c.dark : c.light);
            // Entry 0, which reads a colour, must be absent from the calls.
            EXPECT_EQ(entriesCalled("AI User Interface Theme Suite"), (std::vector<int32_t>{1}));
        }
    }
}

TEST_F(Theme, BrightnessIsTheMeanOfThePanelBackground) {
    // Red, green and blue average (0.2 + 0.4 + 0.6) / 3 = 0.4. Counting the alpha of 0.5 would
    // give 0.425, well outside the tolerance.
    host.setThemeColor(true, 0, HostThemeColor{0.5f, 0.2f, 0.4f, 0.6f});
    vkc::aip::Color c = facade().themeColor(10, 10);
    EXPECT_FLOAT_EQ(float(c.r), 0.2f);
    EXPECT_FLOAT_EQ(float(c.g), 0.4f);
    EXPECT_FLOAT_EQ(float(c.b), 0.6f);
    EXPECT_FLOAT_EQ(float(c.a), 0.5f);
    EXPECT_NEAR(facade().uiBrightness(), 0.4, 1e-6);
    host.applyDarkTheme();
    EXPECT_TRUE(facade().isDarkTheme());
}

// ---- application contexts

class Contexts : public FacadeFixture {};

TEST_F(Contexts, PushesAndPopsNestAndPopInReverse) {
    facade().pushAppContext();
    EXPECT_EQ(host.contextDepth(), 1);
    facade().pushAppContext();
    EXPECT_EQ(host.contextDepth(), 2);
    facade().popAppContext();
    EXPECT_EQ(host.contextDepth(), 1);
    facade().popAppContext();
    EXPECT_EQ(host.contextDepth(), 0);
    const auto& seen = host.observations();
    ASSERT_EQ(seen.pushedContexts.size(), 2u);
    // Comparing references, not just depths, proves that the inner context is popped before the
    // outer one.
    EXPECT_EQ(seen.poppedContexts, (std::vector<HostAppContextRef>{seen.pushedContexts[1], seen.pushedContexts[0]}));
}

TEST_F(Contexts, APopOnAnEmptyStackAsksNothing) {
    host.setCallLogEnabled(true);
    facade().popAppContext();
    EXPECT_TRUE(entriesCalled("AI Context Suite").empty());
}

// A refused push must still be remembered. Otherwise the pop that belongs to it would remove the
// outer context, and the caller's pairs would no longer match.
TEST_F(Contexts, ARefusedPushIsPairedWithAPopThatAsksNothing) {
    facade().pushAppContext();
    // Entry 1 of this suite is the push; the successful pop further down shows up as entry 2.
    host.failEntry("AI Context Suite", 6, 1, kHostBadParameterErr);
    facade().pushAppContext();
    // Failures are lifted before popping, so the missing call in the first pop is the facade's own
    // decision.
    host.clearFailures();
    host.setCallLogEnabled(true);
    facade().popAppContext();
    EXPECT_TRUE(entriesCalled("AI Context Suite").empty()) << "the refused push's pop";
    // The depth is still 1: the first pop used up the refused push and left the outer context for
    // the second pop.
    EXPECT_EQ(host.contextDepth(), 1);
    facade().popAppContext();
    EXPECT_EQ(entriesCalled("AI Context Suite"), (std::vector<int32_t>{2}));
    EXPECT_EQ(host.observations().poppedContexts,
              (std::vector<HostAppContextRef>{host.observations().pushedContexts[0]}));
    EXPECT_EQ(host.contextDepth(), 0);
}

// ---- documents

class Documents : public FacadeFixture {};

TEST_F(Documents, TheRecordFollowsTheHostsCurrentDocument) {
    auto* core = vkc::core::Illustrator::instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(facade().documentCount(), 0);
    EXPECT_EQ(facade().currentDocument(), nullptr);
    EXPECT_EQ(core->currentDocument(), nullptr);

    HostDocumentRef a = host.openDocument();
    // Nothing tells the facade about the new document. The test opens it at the host and expects
    // the next query to notice.
    vkc::aip::CurrentDocument* recordA = facade().currentDocument();
    ASSERT_NE(recordA, nullptr);
    EXPECT_EQ(recordA->document(), a);
    EXPECT_EQ(facade().currentDocument(), recordA) << "same document, same record";
    vkc::core::CurrentDocument* publicA = core->currentDocument();
    ASSERT_NE(publicA, nullptr);

    HostDocumentRef b = host.openDocument();
    vkc::aip::CurrentDocument* recordB = facade().currentDocument();
    ASSERT_NE(recordB, nullptr);
    EXPECT_EQ(recordB->document(), b);
    EXPECT_EQ(facade().documentCount(), 2);
    EXPECT_EQ(core->documentCount(), 2);
    // The public pointer stays the same while the host-side record behind it now describes
    // document b.
    EXPECT_EQ(core->currentDocument(), publicA) << "one public facade for every document";

    host.closeDocument(b);
    // Closing b makes a current again. The check is on the document the record describes; whether
    // it is the same record object as before is left open.
    vkc::aip::CurrentDocument* again = facade().currentDocument();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->document(), a);
    host.closeDocument(a);
    EXPECT_EQ(facade().currentDocument(), nullptr);
    EXPECT_EQ(core->currentDocument(), nullptr);
    EXPECT_EQ(core->documentCount(), 0);
}

TEST_F(Documents, VersionComesFromTheRuntimeSuite) {
    host.setVersion(24, 3);
    EXPECT_EQ(facade().majorVersion(), 24);
    EXPECT_EQ(facade().minorVersion(), 3);
    EXPECT_EQ(vkc::core::Illustrator::instance()->majorVersion(), 24);
}

// ---- fonts

class Fonts : public FacadeFixture {
protected:
    // Replaces the host's fonts and collects their keys in the same order, so keys[i] belongs to
    // the i-th name.
    void setFonts(std::initializer_list<const char*> names) {
        host.clearFonts();
        keys.clear();
        for (const char* name : names)
            keys.push_back(host.addFont(name));
    }
    // The table lives in the host globals, not in the facade, which is why it can still be
    // inspected after the facade is deleted.
    vkc::utils::Map<HostFontKey, vkc::aip::Font*>& table() { return hostGlobals()->fontTable; }
    // Looks without taking a reference, so reference counts checked afterwards are not disturbed.
    // A key without a wrapper gives null.
    vkc::aip::Font* wrapperOf(HostFontKey key) {
        vkc::aip::Font* font = nullptr;
        return table().get(key, font) ? font : nullptr;
    }

    std::vector<HostFontKey> keys;
};

// Each fromKey call adds one reference and needs its own release. The wrapper stays in the table
// after the first release and leaves it with the last.
TEST_F(Fonts, OneCountedWrapperPerKey) {
    setFonts({"A"});
    vkc::aip::Font* first = vkc::aip::Font::fromKey(keys[0]);
    vkc::aip::Font* second = vkc::aip::Font::fromKey(keys[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(vkc::aip::Font::fromKey(nullptr), nullptr);
    EXPECT_EQ(vkc::aip::retainShared(static_cast<vkc::aip::Font*>(nullptr)), nullptr);
    first->release();
    EXPECT_EQ(wrapperOf(keys[0]), first);
    second->release();
    EXPECT_TRUE(table().isEmpty());
}

// "Arial" and "ARIAL" are the same name once lowered, so keys[0] keeps the entry and the wrapper
// of keys[1] goes: three fonts, two wrappers.
TEST_F(Fonts, TheFirstFontOfANameWinsWhateverTheCase) {
    setFonts({"Arial", "ARIAL", "Zed"});
    facade().loadFonts();
    EXPECT_EQ(table().size(), 2u) << "the second key's wrapper is dropped";
    vkc::aip::Font* arial = wrapperOf(keys[0]);
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(wrapperOf(keys[1]), nullptr);
    EXPECT_EQ(arial->refCount, 1);

    vkc::aip::Font* lower = facade().fontByName("arial");
    vkc::aip::Font* upper = facade().fontByName("ARIAL");
    EXPECT_EQ(lower, arial);
    EXPECT_EQ(upper, arial);
    // One reference belongs to the loaded map and one to each of the two lookups, which the caller
    // must release.
    EXPECT_EQ(arial->refCount, 3);
    EXPECT_EQ(arial->name(), "Arial");
    lower->release();
    upper->release();

    facade().loadFonts();
    EXPECT_EQ(table().size(), 2u) << "reloading clears first";
    // A count of 2 here would mean the earlier map's reference had been kept through the reload.
    EXPECT_EQ(wrapperOf(keys[0])->refCount, 1);
    vkc::core::Illustrator::instance()->unloadFonts();
    EXPECT_TRUE(table().isEmpty());
}

// Without loadFonts the lookup goes through the host's fonts itself. It adds nothing to the map,
// so the caller's release below is the last one and empties the table.
TEST_F(Fonts, LookupOnAnEmptyMapKeepsOnlyTheMatch) {
    setFonts({"Arial", "ARIAL", "Zed"});
    vkc::aip::Font* zed = facade().fontByName("zED");
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(zed->name(), "Zed");
    EXPECT_EQ(table().size(), 1u) << "only Zed's wrapper exists";
    EXPECT_EQ(wrapperOf(keys[2]), zed);
    EXPECT_EQ(facade().fontByName("Nope"), nullptr);
    EXPECT_EQ(table().size(), 1u);
    zed->release();
    EXPECT_TRUE(table().isEmpty());
}

// The two names differ in their second byte, \x84 against \xa4, and lowering leaves both alone.
// Full Unicode lowering would merge them into one entry. The search text matches keys[1] because
// "RGER" does become "rger".
TEST_F(Fonts, LoweringIsAsciiOnly) {
    setFonts({"\xc3\x84rger", "\xc3\xa4RGER"}); // "Ärger", "äRGER"
    facade().loadFonts();
    EXPECT_EQ(table().size(), 2u);
    vkc::aip::Font* found = facade().fontByName("\xc3\xa4rger");
    EXPECT_EQ(found, wrapperOf(keys[1]));
    if (found)
        found->release();
}

// Index 1 is made to go wrong in two ways, as an error and as a null key. Finding keys[2] shows
// that the load carries on past it.
TEST_F(Fonts, AFailingIndexOrANullKeyIsSkipped) {
    for (bool nullKey : {false, true}) {
        setFonts({"A", "B", "C"});
        host.failFontIndex(1, nullKey);
        facade().loadFonts();
        EXPECT_EQ(table().size(), 2u);
        EXPECT_EQ(wrapperOf(keys[1]), nullptr);
        EXPECT_NE(wrapperOf(keys[2]), nullptr);
        // Drops this round's wrappers, so the next round starts with an empty table.
        facade().clearFonts();
    }
}

TEST_F(Fonts, TheDestructorReleasesTheMapButNotWhatAClientHolds) {
    setFonts({"A", "B"});
    facade().loadFonts();
    vkc::aip::Font* held = facade().fontByName("a");
    ASSERT_NE(held, nullptr);
    delete hostGlobals()->illustrator;
    // The deletion went around the facade's usual owner, so the global pointer is cleared to keep
    // later code from using or deleting it again.
    hostGlobals()->illustrator = nullptr;
    EXPECT_EQ(table().size(), 1u);
    // The map's reference is gone and the client's remains, so the wrapper is still valid until
    // the release below.
    EXPECT_EQ(held->refCount, 1);
    held->release();
    EXPECT_TRUE(table().isEmpty());
}

// ---- web addresses

class Urls : public FacadeFixture {};

TEST_F(Urls, OpeningDependsOnTheHostAndPassesPlatformText) {
    host.setCallLogEnabled(true);
    host.setUrlSupported(false);
    EXPECT_FALSE(facade().openURL("https://example.com/\xc3\xa4"));
    // Entry 0 asks whether addresses are supported. A negative answer ends the attempt before any
    // text is converted.
    EXPECT_EQ(entriesCalled("AI URL Suite"), (std::vector<int32_t>{0}));
    EXPECT_TRUE(entriesCalled("AI Unicode String Suite").empty()) << "nothing converted";

    host.setUrlSupported(true);
    EXPECT_TRUE(vkc::core::Illustrator::instance()->openURL("https://example.com/\xc3\xa4"));
    // Holds one address: the unsupported attempt above never reached the host's opener.
    EXPECT_EQ(host.urlLog(), (std::vector<std::string>{"https://example.com/\xc3\xa4"}));
    host.setUrlOpens(false);
    EXPECT_FALSE(facade().openURL("https://example.com/"));
    // The refused opening is logged too, so false here is the host's answer and not an attempt
    // that was skipped.
    EXPECT_EQ(host.urlLog().size(), 2u);
}

TEST_F(Urls, TextTheHostCannotConvertIsFalseNotAnException) {
    // Starts as true so that the later check proves a false was actually returned. The byte \xff
    // can never occur in valid UTF-8.
    bool opened = true;
    EXPECT_NO_THROW(opened = facade().openURL("\xff"));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(host.urlLog().empty());
}

// ---- interface language

class Language : public FacadeFixture {};

TEST_F(Language, TheLocaleTextGivesTheCodeAndItsBlockIsFreed) {
    host.setInterfaceLocale("ja_JP");
    EXPECT_EQ(facade().uiLanguageCode(), 8);
    // The host hands the locale over in a block the caller has to free. A count of zero shows that
    // none is left, and the same is checked for an unknown locale.
    EXPECT_EQ(host.liveBlocks(), 0u);
    EXPECT_EQ(vkc::aip::stringFormatValue(kHostLocaleSelector), "ja_JP");
    EXPECT_EQ(vkc::aip::stringFormatValue(3), "");
    host.setInterfaceLocale("xx_XX");
    EXPECT_EQ(facade().uiLanguageCode(), 0);
    EXPECT_EQ(host.liveBlocks(), 0u);
}

// Without the suite that frees it, no block is asked for: the locale reads as unknown and nothing stays at the host.
TEST_F(BareFixture, WithTheBlocksSuiteRefusedTheLocaleTakesNoBlock) {
    host.setInterfaceLocale("ja_JP");
    host.refuseSuite("SP Blocks Suite", 2);
    EXPECT_EQ(vkc::aip::stringFormatValue(kHostLocaleSelector), "");
    EXPECT_EQ(host.liveBlocks(), 0u);
    // With the suite available again the same query succeeds, so the earlier refusal was not
    // remembered.
    host.clearFailures();
    EXPECT_EQ(vkc::aip::stringFormatValue(kHostLocaleSelector), "ja_JP");
    EXPECT_EQ(host.liveBlocks(), 0u);
}

// One localizer serves all cases and the language changes between them, so the locale is chosen
// when text is asked for. Code 8 selects locale 300; codes 0 and 42 fall back to the text of 210.
TEST_F(Language, TheLocalizerPicksItsLocaleFromTheHostsLanguage) {
    vkc::aip::Localizer localizer;
    localizer.addText("k", vkc::plat::Locale(300), "three hundred");
    localizer.addText("k", vkc::plat::Locale(210), "default");
    struct Case {
        const char* locale;
        int32_t code;
        const char* text;
    };
    // Gives an otherwise unknown locale a code of its own, to cover a language that is recognised
    // but has no matching text.
    host.setLanguageCode("zz_ZZ", 42);
    for (Case c : {Case{"ja_JP", 8, "three hundred"}, Case{"xx_XX", 0, "default"}, Case{"zz_ZZ", 42, "default"}}) {
        host.setInterfaceLocale(c.locale);
        EXPECT_EQ(facade().uiLanguageCode(), c.code);
        EXPECT_EQ(localizer.text("k"), c.text) << c.locale;
    }
}

// ---- host preferences

class HostPreferences : public FacadeFixture {
protected:
    // Goes through instance() on each call, so it stays usable after a test has torn the plug-in
    // objects down and built them again.
    vkc::core::AppPreferences& prefs() { return *vkc::core::Illustrator::instance()->appPreferences(); }
};

TEST_F(HostPreferences, ReadsAndWritesReachTheHostWithANullPrefixForTheEmptyOne) {
    host.setRealPreference("", "constrain/angle", 30.0);
    double angle = 0.0;
    EXPECT_TRUE(prefs().getReal("", "constrain/angle", angle));
    EXPECT_EQ(angle, 30.0);
    ASSERT_FALSE(host.observations().preferenceAccesses.empty());
    EXPECT_TRUE(host.observations().preferenceAccesses.back().nullPrefix);
    EXPECT_EQ(host.observations().preferenceAccesses.back().kind, 'r');

    // A recognisable starting value: a failed read must leave the caller's variable untouched.
    int32_t value = 77;
    EXPECT_FALSE(prefs().getInteger("QzOrthix-16", "missing", value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(prefs().putInteger("QzOrthix-16", "launchedThisVersion", 2));
    EXPECT_TRUE(prefs().getInteger("QzOrthix-16", "launchedThisVersion", value));
    EXPECT_EQ(value, 2);
}

TEST_F(HostPreferences, AStoredValueOutlivesThePluginObjectsAndTheHostThroughItsFile) {
    ASSERT_TRUE(prefs().putInteger("QzOrthix-16", "launchedThisVersion", 2));
    // Runs the fixture's steps by hand to replace the plug-in objects while the host member stays.
    // The framework's own TearDown later pairs with this second SetUp.
    TearDown();
    SetUp();
    int32_t value = 0;
    EXPECT_TRUE(prefs().getInteger("QzOrthix-16", "launchedThisVersion", value)) << "same host, new objects";
    EXPECT_EQ(value, 2);

    std::string path = ::testing::TempDir() + "facade-host-prefs-" + std::to_string(getpid());
    ASSERT_TRUE(host.savePreferences(path));
    // A separate host shares no memory with the first, so the value can reach it only through the
    // file.
    hostsim::Host next;
    ASSERT_TRUE(next.loadPreferences(path));
    std::remove(path.c_str());
    int32_t loaded = 0;
    EXPECT_TRUE(next.integerPreference("QzOrthix-16", "launchedThisVersion", &loaded));
    EXPECT_EQ(loaded, 2);
}

TEST_F(BareFixture, ARefusedPreferenceSuiteAnswersFalseWithoutACall) {
    // The refusal is in place before AppPreferences is constructed, so it never gets hold of the
    // suite.
    host.refuseSuite("AI Preference Suite", 5);
    host.setCallLogEnabled(true);
    vkc::core::AppPreferences prefs;
    double real = 5.0;
    int32_t integer = 6;
    EXPECT_FALSE(prefs.getReal("", "constrain/angle", real));
    EXPECT_FALSE(prefs.getInteger("P", "n", integer));
    EXPECT_FALSE(prefs.putInteger("P", "n", 1));
    EXPECT_EQ(real, 5.0);
    EXPECT_EQ(integer, 6);
    for (const hostsim::HostCall& call : host.callLog())
        EXPECT_NE(call.suite, "AI Preference Suite");
    host.clearFailures();
}

// ---- menu groups

class MenuGroups : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        menu = static_cast<const HostAIMenuSuite*>(host.suiteTable("AI Menu Suite", 10));
        // Counted before the test groups are added, so G0, G1 and G2 sit at builtins, builtins + 1
        // and builtins + 2.
        builtins = int32_t(hostsim::menuGroups(host).size());
        // An owned copy of the name, which keeps the pointer passed in the loop valid while groups
        // are being added.
        std::string near = hostsim::menuGroups(host).front().name;
        for (const char* name : {"G0", "G1", "G2"}) {
            HostMenuGroupHandle group = nullptr;
            ASSERT_EQ(menu->addMenuGroup(name, 0, near.c_str(), &group), kHostNoErr);
        }
        // The item is placed in G1 while its data names G0. The tests expect G1 to return this
        // item's handle and not be top level, and G0 to be top level.
        HostMenuItemData data{"G0", nullptr};
        ASSERT_EQ(menu->addMenuItem(pluginRef, "G1", &data, 1, &g1Item), kHostNoErr);
        // These calls stand in for the host's own menus, not the plug-in's: no fault of the plug-in's.
        host.clearFaults();
    }

    const HostAIMenuSuite* menu = nullptr;
    int32_t builtins = 0;
    HostMenuItemHandle g1Item = nullptr;
};

TEST_F(MenuGroups, CountAndGroupsByIndexWithTheirOwnItems) {
    auto* core = vkc::core::Illustrator::instance();
    EXPECT_EQ(core->menuGroupCount(), builtins + 3);
    // menuGroupAt hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<vkc::core::MenuGroup> g1(core->menuGroupAt(builtins + 1));
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(g1->menuItemHandle(), g1Item);
    EXPECT_FALSE(g1->isTopLevel());
    std::unique_ptr<vkc::core::MenuGroup> g0(core->menuGroupAt(builtins));
    ASSERT_NE(g0, nullptr);
    EXPECT_TRUE(g0->isTopLevel());
    // One past the last group. This index and a negative one both give null.
    EXPECT_EQ(core->menuGroupAt(builtins + 3), nullptr);
    EXPECT_EQ(core->menuGroupAt(-1), nullptr);
    host.failEntry("AI Menu Suite", 10, 24, kHostBadParameterErr);
    // A host error while counting reads as no groups at all.
    EXPECT_EQ(core->menuGroupCount(), 0);
    host.clearFailures();
}

TEST_F(MenuGroups, TwoHandlesOfOneGroupShareOneRecordUntilBothGo) {
    auto* core = vkc::core::Illustrator::instance();
    auto& registry = coreGlobals()->menuGroupRegistry;
    // Sizes are compared with this starting value, since the registry may already hold other
    // records.
    size_t before = registry.size();
    std::unique_ptr<vkc::core::MenuGroup> first(core->menuGroupAt(builtins + 1));
    std::unique_ptr<vkc::core::MenuGroup> second(core->menuGroupAt(builtins + 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(*first == *second);
    // Two handles add one record, not two. It survives the first reset and goes with the second,
    // so the last handle is what removes it.
    EXPECT_EQ(registry.size(), before + 1);
    first.reset();
    EXPECT_EQ(registry.size(), before + 1);
    second.reset();
    EXPECT_EQ(registry.size(), before);
}

} // namespace
} // namespace facadetest
