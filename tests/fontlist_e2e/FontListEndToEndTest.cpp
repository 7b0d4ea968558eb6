/*
 * Drives the plug-in through its entry point, PluginMain, against a simulated host and simulated
 * Windows fonts and windows. A test sends Startup, then broadcasts notifications and checks three
 * things: the log text, the cached platform font list and the document-to-window map. The log
 * stream reaches the plug-in through gLog, which pluginSetup reads, so it must be set before
 * Startup is sent. TearDown sends Shutdown while the stream still exists, then checks that suites,
 * fonts and device contexts have been given back.
 */
#include "Host.h"
#include "HostDocumentWindows.h"
#include "HostEvents.h"
#include "NameTables.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkccorePlugin.h"
#include "vkccore__PluginGlobals.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

// Points at the current fixture's stream from SetUp to TearDown and is null otherwise. pluginSetup
// is a free function with a fixed signature, so the stream has to reach it this way.
std::ostringstream* gLog = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    // With no stream set, setup still succeeds and the plug-in just has no "StartupLog" registered
    // here.
    if (gLog)
        plugin->registerDebugStream("StartupLog", gLog);
    return true;
}

// Nothing to release: the registered stream belongs to the fixture.
void pluginDestroy(Plugin*) {}

} // namespace vkc::core

namespace {

using fonttest::nameTable;
using fonttest::utf16be;

// The text of one complete rebuild. notify() results are compared with it as a whole, so an extra,
// lost or reordered line fails the test.
const std::string kFontLines = "Starting intermediate plugin font list change handler\n"
                               "Ending intermediate plugin font list change handler\n";

// The full search for a new document's window, in order. An opening that stopped early, say
// because no new window was found, would not produce this text.
const std::string kOpenedLines = "Starting intermediate plugin doc opened handler\n"
                                 "Getting current document\n"
                                 "Checking for current document HWND\n"
                                 "Getting main Illustrator HWND\n"
                                 "Enumerating all open windows\n"
                                 "Finished enumerating\n"
                                 "Looking for descendants of main AI window\n"
                                 "New document window found\n"
                                 "Ending intermediate plugin doc opened handler\n";

const std::string kClosedLines = "Starting intermediate plugin doc closed handler\n"
                                 "Getting current document\n"
                                 "Forgetting document HWND, if applicable\n"
                                 "Ending intermediate plugin doc closed handler\n";

// The machine's fonts are hidden; three synthetic families stand for them, one of them under two character sets.
class FontListEndToEnd : public ::testing::Test {
protected:
    // Runs before Startup, so the first list the plug-in builds already sees just these families.
    void SetUp() override {
        gLog = &log;
        win32sim::hideMachineFonts(true);
        // Platform 1, encoding 0 is Mac Roman, where byte 0x8E is an accented e. The list must
        // hold the name as UTF-8, with the bytes C3 A9 for that letter.
        win32sim::addSyntheticFamily({u"Roman", {ANSI_CHARSET}, nameTable({{1, 0, {0x43, 0x61, 0x66, 0x8E}}})});
        // Two character sets for one family must still give one list entry.
        win32sim::addSyntheticFamily({u"Wide", {ANSI_CHARSET, RUSSIAN_CHARSET}, nameTable({{3, 1, utf16be(u"Wide")}})});
        // Platform 3, encoding 2 is Shift-JIS. The four bytes are two Japanese characters, which
        // become the six UTF-8 bytes E6 97 A5 E6 9C AC in the key.
        win32sim::addSyntheticFamily({u"Japanese", {ANSI_CHARSET}, nameTable({{3, 2, {0x93, 0xFA, 0x96, 0x7B}}})});
    }
    void TearDown() override {
        // A test that stopped before Startup has no instance to shut down.
        if (vkc::core::Plugin::instance())
            host.send(plugin, "SP Interface", "Shutdown");
        gLog = nullptr;
        EXPECT_EQ(vkc::core::Plugin::instance(), nullptr);
        // On failure the message names the suites that were not released.
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_EQ(win32sim::liveFonts(), 0u);
        EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
        // The suite pointers are globals and outlive the fixture, while the host dies with it.
        // Clearing them keeps the next test from starting with pointers left by this host.
        for (const auto& entry : vkc::aip::suiteTable())
            *entry.variable = nullptr;
        vkc::aip::sSPBasic = nullptr;
        win32sim::resetFonts();
    }

    // Emptying the stream after reading means a call returns just the text written since the
    // previous one.
    std::string takeLog() {
        std::string out = log.str();
        log.str("");
        return out;
    }
    // The host reports a notification to every subscription of its type; the plug-in holds exactly one.
    std::string notify(const char* type) {
        // Drops older text, so the result holds only what this broadcast caused.
        takeLog();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a string.
        EXPECT_EQ(hostsim::broadcast(host, type), 1) << type;
        return takeLog();
    }
    // Needs a started plug-in, since the globals are dereferenced without a null check.
    std::set<std::string> keys() {
        std::set<std::string> out;
        for (const auto& [key, lf] : vkc::core::__pluginGlobals()->platformFonts)
            out.insert(key);
        return out;
    }
    // Returns the live map. Indexing it with an unknown document would insert a null window, so
    // the tests check size() first or use count().
    std::map<HostDocumentRef, HWND>& windows() { return vkc::core::__pluginGlobals()->documentWindows; }

    // Declared before host, so the stream is destroyed after it.
    std::ostringstream log;
    hostsim::Host host;
    // Must follow host, which its initializer uses.
    HostPluginRef plugin = host.addInProcessPlugin("Font Client", &PluginMain);
};

TEST_F(FontListEndToEnd, StartupBuildsTheListAndTheHostsNotificationRebuildsIt) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    const std::string start = takeLog();
    // Looks for one unbroken block: the subscription comes first, then the first build, then the
    // art group. Other startup lines may surround it.
    EXPECT_NE(start.find("Subscribing to font list changed notifier\nBuilding cached platform font list\n" +
                         kFontLines + "Registering generic plugin custom art group\n"),
              std::string::npos)
        << start;
    ASSERT_NE(vkc::core::__pluginGlobals(), nullptr);
    EXPECT_EQ(keys(), (std::set<std::string>{"Caf\xC3\xA9", "Wide", "\xE6\x97\xA5\xE6\x9C\xAC"}));
    // Of the family's two character sets, the entry keeps ANSI_CHARSET.
    EXPECT_EQ(vkc::core::__pluginGlobals()->platformFonts["Wide"].lfCharSet, ANSI_CHARSET);

    // Fonts come and go; the host says so and the list follows.
    EXPECT_TRUE(win32sim::removeSyntheticFamily(u"Roman"));
    // The key comes from the name table, "Added Later", and not from the family name "Added".
    win32sim::addSyntheticFamily({u"Added", {ANSI_CHARSET}, nameTable({{3, 1, utf16be(u"Added Later")}})});
    EXPECT_EQ(notify("AI Font List Changed Notifier"), kFontLines);
    EXPECT_EQ(keys(), (std::set<std::string>{"Added Later", "Wide", "\xE6\x97\xA5\xE6\x9C\xAC"}));

    // A drawing context that cannot be had leaves the list empty; the next notification builds it again.
    win32sim::failNextBeginPaint();
    // The handler stops at the missing context, so there is no "Ending" line.
    EXPECT_EQ(notify("AI Font List Changed Notifier"),
              "Starting intermediate plugin font list change handler\nDrawing context appears to be missing\n");
    // The old entries are gone after this failure and are not kept as a fallback.
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(notify("AI Font List Changed Notifier"), kFontLines);
    EXPECT_EQ(keys().size(), 3u);
}

TEST_F(FontListEndToEnd, OpeningAndClosingDocumentsFillAndEmptyTheMap) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
    ASSERT_NE(vkc::core::__pluginGlobals(), nullptr);

    // The host makes the document's window, then reports the opening.
    HostDocumentRef a = host.openDocument();
    EXPECT_EQ(notify("AI Document Opened Notifier"), kOpenedLines);
    HostDocumentRef b = host.openDocument();
    EXPECT_EQ(notify("AI Document Opened Notifier"), kOpenedLines);
    // Fatal check first, because the indexing below would add entries for absent documents.
    ASSERT_EQ(windows().size(), 2u);
    EXPECT_EQ(windows()[a], hostsim::documentWindow(a));
    EXPECT_EQ(windows()[b], hostsim::documentWindow(b));
    EXPECT_NE(windows()[a], windows()[b]);

    // The host reports "about to close" for the current document, then destroys its window.
    ASSERT_TRUE(host.setCurrentDocument(a));
    // The handler asks the host for the current document, so making a current decides which entry
    // is forgotten.
    EXPECT_EQ(notify("AI Document About To Close Notifier"), kClosedLines);
    ASSERT_TRUE(host.closeDocument(a));
    EXPECT_EQ(windows().count(a), 0u);
    EXPECT_EQ(windows().count(b), 1u);

    // Closing a left b current, so the next notification forgets b without another
    // setCurrentDocument.
    EXPECT_EQ(host.currentDocument(), b);
    EXPECT_EQ(notify("AI Document About To Close Notifier"), kClosedLines);
    ASSERT_TRUE(host.closeDocument(b));
    EXPECT_TRUE(windows().empty());

    // A document opened after the others were closed gets its own window recorded.
    HostDocumentRef c = host.openDocument();
    EXPECT_EQ(notify("AI Document Opened Notifier"), kOpenedLines);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[c], hostsim::documentWindow(c));
    EXPECT_EQ(notify("AI Document About To Close Notifier"), kClosedLines);
    ASSERT_TRUE(host.closeDocument(c));
    EXPECT_TRUE(windows().empty());
}

} // namespace
