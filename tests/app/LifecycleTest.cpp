// The application's life through the entry point: its menu items and subscriptions, the run item following the
// selection, and the menu items taken off in order at shutdown.
#include "AppSession.h"

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostMenuSuite.h"
#include "HostStringSuites.h"
#include "panelPlugin.h"
#include "qzAbout.h"
#include "qzPrefs.h"
#include "win32sim.h"
#include "win32sim_input.h"

#include <algorithm>

namespace {

using apptest::AppSession;

// Adds two helpers to the session: the run item's state after a fresh menu update, and a small
// path to select.
class Lifecycle : public AppSession {
protected:
    bool runEnabled() {
        // The update has to come before item(), which only copies the state the host holds at that
        // moment. A missing item reads as not enabled.
        hostsim::updateMenus(host, plugin);
        const hostsim::MenuItemInfo* run = item("Objects Paths Popup Orthix");
        return run && run->enabled;
    }
    HostArtHandle addSquare(HostLayerHandle layer) {
        // All three segments start as this corner at 0,0; the second is then moved to 10,0 and the
        // third to 10,10. In and out points move with their anchor, which keeps the sides
        // straight.
        const HostPathSegment corner{{0, 0}, {0, 0}, {0, 0}, 1};
        std::vector<HostPathSegment> segments(3, corner);
        segments[1].p = segments[1].in = segments[1].out = HostRealPoint{10, 0};
        segments[2].p = segments[2].in = segments[2].out = HostRealPoint{10, 10};
        return hostsim::addPath(host, hostsim::layerGroupArt(host, layer), segments, true);
    }
};

TEST_F(Lifecycle, StartUpAddsTheItemsAndSubscriptionsInOrder) {
    start();
    struct Expected {
        const char* name;
        const char16_t* text;
        const char* group;
    };
    const Expected expected[] = {
        {"About About Quazel Plugins", u"About Quazel Plugins", "About"},
        {"About About Quazel Plugins Orthix...", u"Orthix...", "About About Quazel Plugins"},
        {"Tool Palettes Orthix", u"Orthix", "Tool Palettes"},
        {"Objects Paths Popup Orthix", u"Orthix", "Objects Paths Popup"},
    };
    const std::vector<hostsim::MenuItemInfo> items = ownItems();
    // Stops the test on a different count, since the loop below uses one index for both lists.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_TRUE(items[i].text == expected[i].text);
        EXPECT_EQ(items[i].group, expected[i].group);
    }
    const std::vector<std::string> subscriptions = ownSubscriptions();
    // Each of the two must occur exactly once; further subscriptions, and the order among them,
    // are not looked at.
    for (const char* wanted :
         {"Orthix Notifier 220 on AI Document Opened Notifier", "Orthix Notifier 210 on AI Document Closed Notifier"})
        EXPECT_EQ(std::count(subscriptions.begin(), subscriptions.end(), wanted), 1) << wanted;
}

// Goes from no document, to a document with two unselected paths, to one selected path, and
// updates the menus anew at each stage.
TEST_F(Lifecycle, TheRunItemFollowsTheCurrentDocumentsSelection) {
    start();
    EXPECT_FALSE(runEnabled()) << "no document";
    const HostDocumentRef document = host.openDocument();
    const HostLayerHandle first = hostsim::layers(host, document).at(0);
    const HostLayerHandle second = hostsim::addLayer(host, document);
    // The path to be selected lies on the added layer while the first layer's path stays
    // unselected, so an answer taken from the first layer alone would be wrong.
    const HostArtHandle path = addSquare(second);
    addSquare(first);
    EXPECT_FALSE(runEnabled()) << "nothing selected";
    // The selected bit is joined to the word already there, so the path's other attributes stay as
    // they are.
    ASSERT_TRUE(hostsim::setArtWord(host, path, hostsim::artInfo(host, path).word | kHostArtSelected));
    EXPECT_TRUE(runEnabled()) << "a selected path on the second layer";
    // Read after the update inside runEnabled(): the toggle can be chosen although the panel has
    // not been shown in this life, hence no mark.
    const hostsim::MenuItemInfo* toggle = item("Tool Palettes Orthix");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->enabled);
    EXPECT_FALSE(toggle->checked);
    ASSERT_TRUE(host.closeDocument(document));
}

// The menu update whatever read the host fails: the toggle item's mark follows the panel, the run item is never
// marked, and when the selection cannot be read the run item stays at hand to say why it cannot run.
TEST_F(Lifecycle, TheItemsMarksAndStateFollowThePanelAndTheSelectionWhateverReadFails) {
    struct Case {
        const char* name;
        const char* suite; // failing every call during the update; null: none
        int32_t version;
        int entry;
        bool runEnabled; // with nothing selected
    };
    // The first row is the yardstick: the same document with nothing selected leaves the run item
    // off, so an enabled item in the other rows comes from the failed read alone.
    const Case cases[] = {
        {"nothing failing", nullptr, 0, 0, false},
        {"the document count", "AI Document List Suite", 7, 0, true},
        {"the current document", "AI Document Suite", 13, 19, true},
        {"the selection", "AI Layer Suite", 12, 26, true},
    };
    // One life and one document serve all eight rounds, four cases with the panel shown and
    // hidden, so each round has to undo its own failure.
    start();
    const HostDocumentRef document = host.openDocument();
    addSquare(hostsim::layers(host, document).at(0));
    for (const Case& c : cases) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (shown ? ", the panel shown" : ", the panel hidden"));
            // The panel is switched before the failure is set, so that the failure meets the menu
            // update and not the showing or hiding.
            gPlugin->panel.setVisible(shown);
            if (c.suite)
                host.failEntry(c.suite, c.version, c.entry, kHostOutOfMemoryErr);
            // The failure is lifted straight after the update, so neither the queries below nor
            // the next round's panel switch run into it.
            hostsim::updateMenus(host, plugin);
            host.clearFailures();
            // Copies: item() reads the host's list anew each time, so a pointer it gave holds only until the next.
            const hostsim::MenuItemInfo* found = item("Tool Palettes Orthix");
            ASSERT_NE(found, nullptr);
            const hostsim::MenuItemInfo toggle = *found;
            found = item("Objects Paths Popup Orthix");
            ASSERT_NE(found, nullptr);
            const hostsim::MenuItemInfo run = *found;
            EXPECT_EQ(toggle.checked, shown);
            EXPECT_FALSE(run.checked);
            EXPECT_EQ(run.enabled, c.runEnabled);
        }
    }
    ASSERT_TRUE(host.closeDocument(document));
}

TEST_F(Lifecycle, ChoosingTheToggleAndAboutItemsAndNoticingDocumentsKeepsTheItemsAndTheMode) {
    start();
    const std::vector<hostsim::MenuItemInfo> before = ownItems();
    // gPrefs exists only during a life, so the mode is copied out after start() and compared
    // before the test ends.
    const int32_t mode = gPrefs->mode;
    // The About box shows; the user closes it at once.
    win32sim::clearModalFaults();
    // The script must be in place before the About item is chosen, because the box runs its own
    // message loop and the choice returns only once that loop has ended.
    win32sim::scriptDialog("About Orthix", {"click:OK"});
    for (const char* name : {"Tool Palettes Orthix", "About About Quazel Plugins Orthix..."}) {
        // Looked up again in each pass, since the next call of item() replaces the list this
        // pointer leads into.
        const hostsim::MenuItemInfo* chosen = item(name);
        ASSERT_NE(chosen, nullptr) << name;
        EXPECT_EQ(hostsim::chooseMenuItem(host, chosen->handle), 0) << name;
    }
    const HostDocumentRef document = host.openDocument();
    hostsim::broadcast(host, "AI Document Opened Notifier");
    // The document is closed before its notifier goes out, so the handlers run when it is already
    // gone from the host.
    host.closeDocument(document);
    hostsim::broadcast(host, "AI Document Closed Notifier");
    const std::vector<hostsim::MenuItemInfo> after = ownItems();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].name);
        // Equal handles show that the items are still the same ones, not removed and added again
        // under the same names.
        EXPECT_EQ(after[i].handle, before[i].handle);
        EXPECT_EQ(after[i].enabled, before[i].enabled);
        EXPECT_EQ(after[i].checked, before[i].checked);
    }
    EXPECT_EQ(gPrefs->mode, mode);
    EXPECT_TRUE(win32sim::modalFaults().empty()) << "the About box's loop ended by the user's click";
    win32sim::clearDialogScripts();
}

TEST_F(Lifecycle, ShutdownTakesTheItemsOffInOrderAndReleasesEverything) {
    start();
    std::vector<std::vector<std::string>> liveAtRemoval;
    // At each call of this menu suite entry during shutdown the hook notes which items are still
    // live. The removal order is worked out afterwards from these snapshots.
    host.setEntryHook("AI Menu Suite", 10, 32, [&] {
        std::vector<std::string> names;
        for (const hostsim::MenuItemInfo& info : ownItems())
            names.push_back(info.name);
        liveAtRemoval.push_back(names);
    });
    quit();
    // The hook refers to locals of this test, so it must not stay set on the host beyond the test
    // body, with TearDown still to come.
    host.clearEntryHooks();
    std::vector<std::string> removed;
    // A name that is in one snapshot but not in the next was taken off between them. With A B C D,
    // then B C D, then C D, then D, the first three steps give A, B and C; the last snapshot is
    // compared with an empty list and gives D.
    for (size_t i = 0; i < liveAtRemoval.size(); ++i) {
        const std::vector<std::string> next =
            i + 1 < liveAtRemoval.size() ? liveAtRemoval[i + 1] : std::vector<std::string>{};
        for (const std::string& name : liveAtRemoval[i])
            if (std::find(next.begin(), next.end(), name) == next.end())
                removed.push_back(name);
    }
    // The same order in which start-up added them, header item first.
    EXPECT_EQ(removed, (std::vector<std::string>{"About About Quazel Plugins", "About About Quazel Plugins Orthix...",
                                                 "Tool Palettes Orthix", "Objects Paths Popup Orthix"}));
    EXPECT_TRUE(ownItems().empty());
    // The application's global pointers must be null again, so that nothing can reach objects of
    // the ended life.
    EXPECT_EQ(gPlugin, nullptr);
    EXPECT_EQ(gPrefs, nullptr);
    EXPECT_EQ(gAbout, nullptr);
}

} // namespace

namespace {

// Another of the maker's plug-ins made the shared group first: Orthix joins it, and its shutdown takes the group's
// header item off as every plug-in of the group does.
TEST_F(Lifecycle, AnotherPluginsAboutGroupReceivesOrthixsItem) {
    // The suite tables are called directly here to play the other plug-in, before Orthix has
    // started.
    const auto* menu = static_cast<const HostAIMenuSuite*>(host.suiteTable("AI Menu Suite", 10));
    const auto* strings = static_cast<const HostAIUnicodeStringSuite*>(host.suiteTable("AI Unicode String Suite", 7));
    ASSERT_TRUE(menu && strings);
    // Added without an entry point: it serves only as an owner, which also keeps its items out of
    // ownItems().
    const HostPluginRef other = host.addInProcessPlugin("Other");
    const HostUnicodeStringRef text = host.newString(u"About Quazel Plugins");
    const HostMenuItemData data{"About", text};
    HostMenuItemHandle header = nullptr;
    ASSERT_EQ(menu->addMenuItem(other, "About About Quazel Plugins", &data, 0, &header), kHostNoErr);
    // The test made this string and has to dispose of it, or TearDown would count it as left on
    // the host.
    strings->dispose(text);
    HostMenuGroupHandle group = nullptr;
    // The header item comes first because the group is attached to it as a submenu.
    ASSERT_EQ(menu->addMenuGroupAsSubMenu("About About Quazel Plugins", 1, header, &group), kHostNoErr);
    host.clearFaults(); // the calls above play the other plug-in, which holds no suites here

    start();
    int headers = 0;
    // Counted over all items of the host, since the one header belongs to the other plug-in and
    // ownItems() would miss it.
    for (const hostsim::MenuItemInfo& info : hostsim::menuItems(host))
        headers += info.name == "About About Quazel Plugins";
    EXPECT_EQ(headers, 1) << "no second group";
    const hostsim::MenuItemInfo* about = item("About About Quazel Plugins Orthix...");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->group, "About About Quazel Plugins");
    for (const hostsim::MenuGroupInfo& info : hostsim::menuGroups(host)) {
        if (info.name == "About About Quazel Plugins") {
            // The same handle as before start-up: the existing group was used, not replaced by one
            // of the same name.
            EXPECT_EQ(info.handle, group);
        }
    }
    quit();
    for (const hostsim::MenuItemInfo& info : hostsim::menuItems(host))
        EXPECT_NE(info.handle, header) << "the header goes with the group";
}

} // namespace
