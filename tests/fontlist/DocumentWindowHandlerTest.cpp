/*
 * Runs the handlers for an opened and a closing document against a simulated host and window
 * system, and checks the debug log they write and the document-to-window map they fill. The opened
 * handler looks up the current document, stops if its window is already recorded, and otherwise
 * enumerates windows and accepts a result only when exactly one new one descends from the main
 * window. The fixture registers its own stream as the startup log, and its helpers empty that
 * stream before each call, so a returned text belongs to one run.
 */
#include "HostDocumentWindows.h"
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccore__IntPluginHandlers.h"
#include "vkccore__PluginGlobals.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The log of a successful run, in order. A run that stops early is expected as the first few of
// these lines plus its own message: 2 lines when there is no current document, 3 when the window
// is already known, 7 when the number of new windows is wrong.
const std::vector<std::string> kFound = {
    "Starting intermediate plugin doc opened handler\n",
    "Getting current document\n",
    "Checking for current document HWND\n",
    "Getting main Illustrator HWND\n",
    "Enumerating all open windows\n",
    "Finished enumerating\n",
    "Looking for descendants of main AI window\n",
    "New document window found\n",
    "Ending intermediate plugin doc opened handler\n",
};
// Written for no new window among the main window's descendants as well as for more than one.
const char* const kTooMany = "Number of found new document windows doesn't fit assumptions\n";

std::string join(const std::vector<std::string>& lines, size_t count = SIZE_MAX) {
    std::string out;
    for (size_t i = 0; i < lines.size() && i < count; ++i)
        out += lines[i];
    return out;
}

class DocumentWindowHandlerTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor so that it is in place before PluginFixture::SetUp runs.
    DocumentWindowHandlerTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        plugin->registerDebugStream("StartupLog", &log);
        main = host.mainWindow();
        mdi = hostsim::mdiClientWindow(host);
    }
    // Destroying a window also destroys its children and the windows it owns, and some tests
    // destroy one themselves, so each handle is checked first.
    void TearDown() override {
        for (HWND h : scenery)
            if (IsWindow(h))
                DestroyWindow(h);
        PluginFixture::TearDown();
    }

    std::string opened() {
        log.str("");
        vkc::core::__onDocumentOpened(coreGlobals(), plugin.get(), plugin->globals()->illustrator);
        return log.str();
    }
    std::string aboutToClose() {
        log.str("");
        vkc::core::__onDocumentAboutToClose(coreGlobals(), plugin.get(), plugin->globals()->illustrator);
        return log.str();
    }
    // Gives the handlers' own map, not a copy. Indexing an absent document inserts a null entry,
    // which is why absence is tested with count().
    std::map<HostDocumentRef, HWND>& windows() { return coreGlobals()->documentWindows; }
    // Adds a window that belongs to no document and remembers it for cleanup. The default class is
    // the one the handler accepts; windows of other classes serve as parents or as distraction.
    HWND add(const hostsim::DocumentWindowPlan& plan, const std::wstring& cls = L"OWL.Document") {
        HWND h = hostsim::addHostWindow(host, plan, cls);
        EXPECT_NE(h, nullptr);
        scenery.push_back(h);
        return h;
    }

    std::ostringstream log;
    HWND main = nullptr;
    HWND mdi = nullptr;
    std::vector<HWND> scenery;
};

TEST_F(DocumentWindowHandlerTest, RecordsTheOneNewDocumentWindowOfTheMainWindow) {
    HostDocumentRef a = host.openDocument();
    EXPECT_EQ(opened(), join(kFound));
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[a], hostsim::documentWindow(a));

    EXPECT_EQ(opened(), join(kFound, 3) + "HWND already acquired for current document\n");
    EXPECT_EQ(windows().size(), 1u);

    // B's window and a second new one appear together.
    HostDocumentRef b = host.openDocument();
    // Three document-class windows now stand under the main window. A's is already in the map and
    // does not count as new, which leaves two, and the handler records neither rather than picking
    // one.
    add({mdi});
    EXPECT_EQ(opened(), join(kFound, 7) + kTooMany);
    EXPECT_EQ(windows().count(b), 0u);
    DestroyWindow(scenery.back());
    EXPECT_EQ(opened(), join(kFound)); // tried again while current: now it fits
    EXPECT_EQ(windows()[b], hostsim::documentWindow(b));

    // About to close forgets the current document's window only.
    ASSERT_TRUE(host.setCurrentDocument(a));
    EXPECT_EQ(aboutToClose(), "Starting intermediate plugin doc closed handler\nGetting current document\n"
                              "Forgetting document HWND, if applicable\n"
                              "Ending intermediate plugin doc closed handler\n");
    EXPECT_EQ(windows().count(a), 0u);
    EXPECT_EQ(windows().count(b), 1u);
}

TEST_F(DocumentWindowHandlerTest, WindowsThatAreNotTheDocumentsOwn) {
    struct Case {
        const char* what;
        // Has to run before openDocument, because a plan applies to the next document's window.
        std::function<void()> scenery; // before the document opens
        bool found;
        const char* lastLine; // when not found
    };
    const Case cases[] = {
        {"its window invisible",
         [this] {
             hostsim::planNextDocumentWindow(host, {nullptr, true, false});
         },
         false, "No data returned from enumerator\n"},
        {"its window under an invisible one",
         [this] {
             // The document's window is visible itself but sits below a hidden pane, and the
             // result is the same as for a hidden window: nothing is enumerated.
             hostsim::planNextDocumentWindow(host, {add({mdi, true, false}, L"Pane")});
         },
         false, "No data returned from enumerator\n"},
        {"none of its own, one under another top-level window",
         [this] {
             hostsim::planNextDocumentWindow(host, {nullptr, true, true, false, true});
             // This window is enumerated, so the "No data" message does not come, but its chain of
             // parents never reaches the main window and the count of new ones is zero.
             add({add({nullptr, false}, L"Elsewhere")});
         },
         false, kTooMany},
        {"floating, owned by the main window",
         [this] {
             // An owner counts like a parent: a top-level window owned by the main window is one
             // of its descendants.
             hostsim::planNextDocumentWindow(host, {main, false});
         },
         true, nullptr},
        {"of a narrow class",
         [this] {
             hostsim::planNextDocumentWindow(host, {nullptr, true, true, true});
         },
         true, nullptr},
        {"an invisible sibling and a narrow other class beside it",
         [this] {
             add({mdi, true, false});
             add({mdi, true, true, true}, L"OWL.Other");
         },
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.scenery();
        HostDocumentRef doc = host.openDocument();
        const std::string lines = opened();
        if (c.found) {
            EXPECT_EQ(lines, join(kFound));
            EXPECT_EQ(windows()[doc], hostsim::documentWindow(doc));
            // The comparison above would also hold between two nulls.
            EXPECT_NE(windows()[doc], nullptr);
        } else {
            // The cases stop at different steps, so only the tail of the log is compared.
            EXPECT_EQ(lines.substr(lines.size() - std::string(c.lastLine).size()), c.lastLine);
            EXPECT_EQ(lines.find("New document window found"), std::string::npos);
            EXPECT_EQ(windows().count(doc), 0u);
        }
        host.closeDocument(doc);
        // The map and the extra windows are cleared between cases, or a leftover document-class
        // window would count as new in the next one.
        windows().clear();
        for (HWND h : scenery)
            if (IsWindow(h))
                DestroyWindow(h);
        scenery.clear();
    }
}

TEST_F(DocumentWindowHandlerTest, FailuresBeforeTheSearch) {
    EXPECT_EQ(opened(), join(kFound, 2) + "Current document acquisition failed\n");
    EXPECT_EQ(aboutToClose(), "Starting intermediate plugin doc closed handler\nGetting current document\n"
                              "Current document acquisition failed\n");

    host.openDocument();
    // The forced error lasts until clearFailures. The document is found and not yet recorded, so
    // the run gets through 4 lines before it needs the main window.
    host.failEntry("AI Context Suite", 6, 0, kHostBadParameterErr);
    EXPECT_EQ(opened(), join(kFound, 4) + "Main Illustrator HWND acquisition failed\n");
    EXPECT_TRUE(windows().empty());
    host.clearFailures();

    log.str("");
    // Called directly because opened() passes the real globals and empties the log. Both handlers
    // write into one text here, and each stops right after its first line.
    vkc::core::__onDocumentOpened(nullptr, plugin.get(), plugin->globals()->illustrator);
    vkc::core::__onDocumentAboutToClose(nullptr, plugin.get(), plugin->globals()->illustrator);
    EXPECT_EQ(log.str(), "Starting intermediate plugin doc opened handler\nvkc_core globals appear to be missing\n"
                         "Starting intermediate plugin doc closed handler\nvkc_core globals appear to be missing\n");
}

TEST_F(DocumentWindowHandlerTest, DeepChainsAndOwnerCyclesEnd) {
    // Builds 30 panes, each inside the last, starting at the main window. The document's window
    // goes into the innermost, so the search has to climb through all of them to find the main
    // window.
    HWND bottom = main;
    for (int i = 0; i < 30; ++i)
        bottom = add({bottom, true, true}, L"Pane");
    hostsim::planNextDocumentWindow(host, {bottom});

    // Two top-level windows owning each other, one holding a document-class child.
    HWND first = add({nullptr, false}, L"Loop");
    HWND second = add({first, false}, L"Loop");
    // The owner can only be changed once the second window exists. A climb from the child added
    // below goes second, first, second and so on, and has to end without counting that child as
    // new.
    SetWindowLongPtrW(first, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(second));
    add({second, true});

    HostDocumentRef doc = host.openDocument();
    EXPECT_EQ(opened(), join(kFound));
    EXPECT_EQ(windows()[doc], hostsim::documentWindow(doc));
    // No window may have its class name read more than once, which bounds the work: a search that
    // went round the loop or repeated its checks at every level would exceed it.
    std::vector<HWND> all = scenery;
    all.insert(all.end(), {main, mdi, hostsim::documentWindow(doc)});
    for (HWND h : all)
        EXPECT_LE(win32sim::classNameReads(h), 1u);
}

} // namespace
