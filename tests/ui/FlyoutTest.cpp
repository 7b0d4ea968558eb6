// The public flyout handle: its own entries and pending marks before a panel takes it, the host menu a panel builds
// from it, the user's choices, and who keeps the menu alive when flyouts are replaced or outlive their panel.
#include "UiFixture.h"

#include "HostPanels.h"
#include "vkccoreFlyout.h"
#include "vkccoreListEntry.h"
#include "vkccorePanel.h"
#include "vkccore__Callback.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__WrapPlatformWidget.h"
#include "vkcpuiPopupMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using vkc::core::Flyout;
using vkc::core::ImageIDs;
using vkc::core::ListEntry;
using vkc::core::Panel;
using vkc::core::Size;

namespace vkctest {
namespace {

// Two sides are played against each other: the test calls the flyout handle, and hostsim acts as
// the host, giving back the menu a panel built and making the user's choices. The helpers walk
// from a Panel to its host window, then to the flyout menu in the host's record, then to the items
// and their check marks. Positions in the handle count from 0, while host item identifiers count
// from 1 in the order the menu was built, separators included. A flyout keeps marks itself while
// it has no panel and passes them to the host menu once it has one.
class Flyouts : public UiFixture {
protected:
    // Set in the constructor because gtest calls SetUp only after it, so the fixture's set-up
    // already sees the value.
    Flyouts() { windowType = 0; }

    // The identifier "a" gives the text "Item a"; "-" keeps "-" as its text too, which the host
    // menu shows as a separator.
    static std::vector<ListEntry> entries(std::initializer_list<const char*> ids) {
        std::vector<ListEntry> out;
        for (const char* id : ids)
            out.emplace_back(id, std::string(id) == "-" ? "-" : std::string("Item ") + id, nullptr, true);
        return out;
    }
    static HostPanelRef hostOf(const Panel& panel) { return static_cast<HostPanelRef>(panel.platformWindow()); }
    // Null both when the host has no record of the panel and when its record holds no menu.
    HostPanelFlyoutMenuRef hostMenuOf(const Panel& panel) const {
        std::optional<hostsim::HostPanelRecord> record = hostsim::panelRecord(host, hostOf(panel));
        return record ? record->flyoutMenu : nullptr;
    }
    // A panel without a menu gives an empty list, the same as a menu without items. A test that
    // must tell the two apart has to look at hostMenuOf as well.
    std::vector<hostsim::HostFlyoutItem> itemsOf(const Panel& panel) const {
        auto items = hostsim::flyoutItems(host, hostMenuOf(panel));
        return items ? *items : std::vector<hostsim::HostFlyoutItem>{};
    }
    // Which items carry a check mark, by text.
    std::vector<std::string> checkedTexts(const Panel& panel) const {
        std::vector<std::string> out;
        // itemsOf returns by value; the range-for keeps that temporary list alive until the loop
        // ends.
        for (const hostsim::HostFlyoutItem& item : itemsOf(panel))
            if (item.mark == kHostFlyoutCheckMark)
                out.push_back(item.text);
        return out;
    }
    // Finds the flyout's shared record through its menu's control identifier; the result is null
    // for a flyout without a menu and for an identifier no longer registered.
    vkc::core::__IntWidgetContainer* registered(const Flyout& flyout) const {
        vkc::pui::PopupMenu* menu = vkc::core::__flyoutMenu(flyout);
        vkc::core::__IntWidgetContainer* found = nullptr;
        // The whole `&&` expression is the condition of `?:`, so `found` is read only after a
        // successful lookup.
        return menu && coreGlobals()->widgetRegistry.get(menu->controlID(), found) ? found : nullptr;
    }
};

TEST_F(Flyouts, CreatedOverTheNonEmptyEntriesWithNothingChosen) {
    std::vector<ListEntry> given = entries({"a", "b"});
    // This entry has a text, so it is the empty identifier that keeps it out. The list given is a,
    // empty, b, and the flyout keeps a at 0 and b at 1.
    given.insert(given.begin() + 1, ListEntry("", "empty", nullptr, true));
    Flyout flyout(given);
    ASSERT_NE(registered(flyout), nullptr);
    ASSERT_NE(flyout.entries(), nullptr);
    ASSERT_EQ(flyout.entries()->size(), 2u);
    EXPECT_EQ((*flyout.entries())[1]->id(), "b");
    EXPECT_EQ(*(*flyout.entries())[0], given[0]);
    EXPECT_EQ(flyout.selectedIndex(), -1);
    EXPECT_EQ(flyout.selectedEntry(), nullptr);
    EXPECT_EQ(flyout.panel(), nullptr);
    // Positions of handles and menu agree although an empty entry was given between them.
    vkc::core::__flyoutMenu(flyout)->selectIndex(1);
    // selectedEntry hands the caller a handle to own, hence the unique_ptr.
    std::unique_ptr<ListEntry> chosen(flyout.selectedEntry());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id(), "b");
    EXPECT_EQ(flyout.selectedEntryID(), "b");
}

// Follows the shared record's count as handles come and go: 1 for the first handle, 3 with the two
// in the block, 1 after it, and no registered record after the last.
TEST_F(Flyouts, CopiesShareAndTheLastReleasesMenuAndEntries) {
    ListEntry kept("a", "A", nullptr, true);
    auto flyout = std::make_unique<Flyout>(std::vector<ListEntry>{kept});
    vkc::core::__IntWidgetContainer* container = registered(*flyout);
    ASSERT_NE(container, nullptr);
    // Read now because the menu is gone after the reset below, and `container` must not be
    // followed from then on either.
    const uint16_t id = vkc::core::__flyoutMenu(*flyout)->controlID();
    {
        Flyout copy(*flyout);
        // Starts as an empty flyout, so the assignment goes from no menu to a shared one.
        Flyout assigned;
        assigned = copy;
        EXPECT_EQ(container->refCount, 3);
        EXPECT_TRUE(assigned.hasEntry("a"));
        // Assigning a handle to itself must neither add to the count nor release the record it is
        // about to share.
        assigned = std::as_const(assigned);
        EXPECT_EQ(container->refCount, 3);
    }
    EXPECT_EQ(container->refCount, 1);
    flyout.reset();
    vkc::core::__IntWidgetContainer* found = nullptr;
    EXPECT_FALSE(coreGlobals()->widgetRegistry.get(id, found));
    // The entry's record was the entry's, not the menu's.
    EXPECT_EQ(kept.text(), "A");
}

TEST_F(Flyouts, APopupMenuHandleFoundForTheFlyoutsMenuSharesItsEntries) {
    auto flyout = std::make_unique<Flyout>(entries({"a", "b"}));
    std::unique_ptr<vkc::core::PopupMenu> menu(
        vkc::core::__wrapAs<vkc::core::PopupMenu>(vkc::core::__flyoutMenu(*flyout)));
    ASSERT_NE(menu, nullptr);
    // These are pointers, so the check is that both handles use one and the same list, not two
    // equal ones.
    EXPECT_EQ(menu->entries(), flyout->entries());
    // Chosen through one handle and read through the other: the selection lives in the menu
    // beneath both.
    ASSERT_TRUE(menu->selectIndex(1));
    EXPECT_EQ(flyout->selectedEntryID(), "b");
    // The menu handle is the last: its release takes the whole flyout record.
    flyout.reset();
    ASSERT_NE(menu->entries(), nullptr);
    EXPECT_EQ(menu->entries()->size(), 2u);
}

// With no panel there is no host menu to ask, so the flyout answers from its own marks. A position
// is turned into the identifier of the entry there: marking position 1 marks "b".
TEST_F(Flyouts, DetachedMarksAreKeptByIdentifier) {
    Flyout flyout(entries({"a", "b"}));
    EXPECT_TRUE(flyout.setEntryChecked("a", true));
    EXPECT_TRUE(flyout.isEntryChecked("a"));
    EXPECT_TRUE(flyout.isEntryCheckedAt(0));
    EXPECT_FALSE(flyout.isEntryCheckedAt(1));
    EXPECT_TRUE(flyout.setEntryCheckedAt(1, true));
    EXPECT_TRUE(flyout.isEntryChecked("b"));
    EXPECT_TRUE(flyout.setEntryChecked("a", false));
    EXPECT_FALSE(flyout.isEntryChecked("a"));
    // Positions outside the entries keep nothing; an identifier is kept even before its entry exists.
    EXPECT_FALSE(flyout.setEntryCheckedAt(99, true));
    EXPECT_FALSE(flyout.setEntryCheckedAt(-1, true));
    EXPECT_FALSE(flyout.isEntryCheckedAt(99));
    EXPECT_FALSE(flyout.isEntryCheckedAt(-1));
    // Succeeds although no entry is called "later", unlike position 99, which has no entry to take
    // an identifier from.
    EXPECT_TRUE(flyout.setEntryChecked("later", true));
    EXPECT_TRUE(flyout.isEntryChecked("later"));

    // An open callback given while no panel holds the flyout is not kept, so it has to be set
    // after attachment. The item callback differs: it may be set before.
    RunCounter opened;
    flyout.setOpenCallback(CountingCallback(&opened, &RunCounter::run));
    EXPECT_EQ(flyout.openCallback(), nullptr);
    // Without a panel there is nothing to rebuild, and no host menu may appear.
    flyout.updateMenu();
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
}

// Marks and the item callback set beforehand must both arrive with the panel's menu. "d" is marked
// and cleared again, so "c" alone shows a mark.
TEST_F(Flyouts, APanelShowsTheEntriesWithThePendingMarks) {
    Flyout flyout(entries({"a", "-", "c", "d"}));
    flyout.setEntryChecked("c", true);
    flyout.setEntryChecked("d", true);
    flyout.setEntryChecked("d", false);
    RunCounter chosen;
    flyout.setItemCallback(CountingCallback(&chosen, &RunCounter::run));

    Panel panel("Flyout", Size(240, 56), false, false, ImageIDs());
    panel.setFlyout(flyout);
    const std::vector<hostsim::HostFlyoutItem> items = itemsOf(panel);
    ASSERT_EQ(items.size(), 4u);
    // The separator uses up a number as well: a is item 1, the separator 2, c 3 and d 4.
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].text, "Item a");
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(checkedTexts(panel), std::vector<std::string>{"Item c"});
    EXPECT_TRUE(flyout.isEntryChecked("c"));
    EXPECT_TRUE(flyout.isEntryCheckedAt(2));
    EXPECT_FALSE(flyout.isEntryChecked("d"));
    ASSERT_NE(flyout.panel(), nullptr);
    EXPECT_EQ(*flyout.panel(), panel);
    ASSERT_NE(panel.flyout(), nullptr);
    EXPECT_TRUE(panel.flyout()->hasEntry("a"));

    // Item 3 stands at position 3 - 1 = 2, which is "c" because the separator holds position 1.
    ASSERT_TRUE(hostsim::userChooseFlyoutItem(host, hostOf(panel), 3));
    EXPECT_EQ(flyout.selectedIndex(), 2);
    EXPECT_EQ(flyout.selectedEntryID(), "c");
    EXPECT_EQ(chosen.runs, 1);

    // The same call that left nothing behind on a detached flyout is kept now that a panel holds
    // it.
    RunCounter opened;
    flyout.setOpenCallback(CountingCallback(&opened, &RunCounter::run));
    ASSERT_NE(flyout.openCallback(), nullptr);
    ASSERT_TRUE(hostsim::userOpenFlyout(host, hostOf(panel)));
    EXPECT_EQ(opened.runs, 1);

    // Once attached, marks go to the host menu.
    EXPECT_TRUE(flyout.setEntryCheckedAt(0, true));
    EXPECT_EQ(checkedTexts(panel), (std::vector<std::string>{"Item a", "Item c"}));
    // Position 1 is the separator, which takes no mark.
    EXPECT_FALSE(flyout.setEntryCheckedAt(1, true));
}

// The callback has to reach a menu that was already built without one.
TEST_F(Flyouts, ItemCallbackSetAfterAttachmentRunsOnTheUsersChoice) {
    Flyout flyout(entries({"a", "b"}));
    Panel panel("Late callback", Size(240, 56), false, false, ImageIDs());
    panel.setFlyout(flyout);
    RunCounter chosen;
    flyout.setItemCallback(CountingCallback(&chosen, &RunCounter::run));
    ASSERT_TRUE(hostsim::userChooseFlyoutItem(host, hostOf(panel), 1));
    EXPECT_EQ(chosen.runs, 1);
    EXPECT_EQ(flyout.selectedIndex(), 0);
    // Runs the callback directly, with no host choice behind it, which brings the count from 1 to
    // 2.
    flyout.itemChosen();
    EXPECT_EQ(chosen.runs, 2);
}

// Marks must follow identifiers through a rebuild. The insert moves "b" from position 1 to 2, so a
// mark carried over by position would land on another item.
TEST_F(Flyouts, UpdateKeepsEachMarkWithItsEntry) {
    Flyout flyout(entries({"a", "b", "c"}));
    Panel panel("Update", Size(240, 56), false, false, ImageIDs());
    panel.setFlyout(flyout);
    ASSERT_TRUE(flyout.setEntryChecked("b", true));
    ASSERT_TRUE(flyout.insertEntry("a", ListEntry("new", "Item new", nullptr, true)));
    flyout.updateMenu();
    EXPECT_EQ(checkedTexts(panel), std::vector<std::string>{"Item b"});
    EXPECT_TRUE(flyout.isEntryChecked("b"));
    EXPECT_EQ(itemsOf(panel).size(), 4u);

    // The panel's update rebuilds the menu too.
    ListEntry removed("x", "", nullptr, true);
    ASSERT_TRUE(flyout.removeEntry("a", removed));
    EXPECT_EQ(removed.id(), "a");
    panel.update();
    EXPECT_EQ(checkedTexts(panel), std::vector<std::string>{"Item b"});
    EXPECT_EQ(itemsOf(panel).size(), 3u);
}

// A panel shows one flyout at a time. Giving it another must cut both ties to the old one, the
// panel's copy and the old flyout's way back to the panel.
TEST_F(Flyouts, ReplacingTheFlyoutDetachesThePreviousOne) {
    Panel panel("Replace", Size(240, 56), false, false, ImageIDs());
    auto first = std::make_unique<Flyout>(entries({"a", "b"}));
    panel.setFlyout(*first);
    Flyout second(entries({"x"}));
    panel.setFlyout(second);
    // The panel's copy of the first went and the first no longer names the panel; its menu, freed with its last
    // handle, is no longer the panel's.
    EXPECT_EQ(first->panel(), nullptr);
    first.reset();
    ASSERT_EQ(itemsOf(panel).size(), 1u);
    EXPECT_EQ(itemsOf(panel)[0].text, "Item x");
    // The count is over the whole host, so a menu left behind by the first flyout would show up
    // here as a second one.
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 1u);
    ASSERT_TRUE(hostsim::userChooseFlyoutItem(host, hostOf(panel), 1));
    EXPECT_EQ(second.selectedEntryID(), "x");

    // An empty flyout leaves the panel without a menu.
    panel.setFlyout(Flyout());
    EXPECT_EQ(hostMenuOf(panel), nullptr);
    EXPECT_EQ(second.panel(), nullptr);
    // With no menu the host refuses the choice, and the detached flyout keeps its earlier
    // selection.
    EXPECT_FALSE(hostsim::userChooseFlyoutItem(host, hostOf(panel), 1));
    EXPECT_EQ(second.selectedEntryID(), "x");
}

TEST_F(Flyouts, AFlyoutOutlivingItsPanelIsDetached) {
    Flyout flyout(entries({"a", "b"}));
    {
        Panel panel("Short-lived", Size(240, 56), false, false, ImageIDs());
        // The flyout names the panel's own handle, not this short-lived copy.
        Panel(panel).setFlyout(flyout);
        ASSERT_NE(flyout.panel(), nullptr);
        EXPECT_EQ(*flyout.panel(), panel);
        ASSERT_TRUE(flyout.setEntryChecked("a", true));
    }
    // The panel's end released the host menu and cleared the flyout's link to it; from here marks
    // go to the flyout's own store again.
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
    EXPECT_EQ(flyout.panel(), nullptr);
    EXPECT_TRUE(flyout.setEntryChecked("b", true));
    EXPECT_TRUE(flyout.isEntryChecked("b"));
    // Must come back without reaching for the panel that is gone.
    flyout.updateMenu();

    // After `destroy` the panel's copy stays but shows nowhere.
    Panel panel("Destroyed", Size(240, 56), false, false, ImageIDs());
    panel.setFlyout(flyout);
    // Unlike the block above, the Panel object lives on here; destroying its window is enough to
    // make the flyout act as detached.
    panel.destroy();
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
    EXPECT_EQ(flyout.openCallback(), nullptr);
    EXPECT_TRUE(flyout.setEntryChecked("a", true));
    EXPECT_EQ(panel.flyout(), nullptr);
}

// A flyout moving between panels and changing under a shown menu: marks read and show as last set, one panel shows
// it at a time, and a chosen item reports the entry it was built for.
TEST_F(Flyouts, MarksFollowTheLastSettingOnePanelShowsItAndChoicesFollowTheItemsEntry) {
    // What is read after a case has run. The checked texts come from the host menus, while
    // aChecked and chosen come from the flyout handle, so the two sides can be compared.
    struct Seen {
        std::vector<std::string> firstChecked;
        std::vector<std::string> secondChecked;
        bool aChecked;
        bool firstShowsAMenu;
        std::string chosen;
        int runs;
    };
    using Run = std::function<void(Flyout&, Panel & first, Panel & second)>;
    struct Case {
        const char* name;
        Run run;
        Seen seen;
    };
    // The cases below hold this lambda by reference, so it must be declared before them and
    // outlive the loop.
    const auto choose = [this](Panel& panel, HostFlyoutItemID item) {
        return hostsim::userChooseFlyoutItem(host, hostOf(panel), item);
    };
    const Case cases[] = {
        {"a mark cleared on a panel reads clear once taken off",
         [](Flyout& f, Panel& first, Panel&) {
             f.setEntryChecked("a", true);
             first.setFlyout(f);
             // Clears the mark on the host menu. Unless the flyout's own record of "a" follows,
             // the mark set before attachment would come back once the flyout is taken off.
             f.setEntryChecked("a", false);
             first.setFlyout(Flyout());
         },
         {{}, {}, false, false, "", 0}},
        {"a mark cleared on a panel stays clear on the next",
         [](Flyout& f, Panel& first, Panel& second) {
             f.setEntryChecked("a", true);
             first.setFlyout(f);
             f.setEntryChecked("a", false);
             first.setFlyout(Flyout());
             // The second menu is built from the flyout's marks, so a stale one would become
             // visible here.
             second.setFlyout(f);
         },
         {{}, {}, false, false, "", 0}},
        {"a mark set on a panel shows on the next",
         [](Flyout& f, Panel& first, Panel& second) {
             first.setFlyout(f);
             f.setEntryChecked("b", true);
             // Moved without being taken off first: the mark made on the first panel's menu must
             // be carried over before that menu goes.
             second.setFlyout(f);
         },
         {{}, {"Item b"}, false, false, "", 0}},
        {"a mark set while off every panel shows on the next",
         [](Flyout& f, Panel& first, Panel& second) {
             first.setFlyout(f);
             first.setFlyout(Flyout());
             // Set after the flyout has been on a panel and left it, so it must go to the flyout
             // and not to the old menu.
             f.setEntryChecked("a", true);
             second.setFlyout(f);
         },
         {{}, {"Item a"}, true, false, "", 0}},
        {"given to a second panel, it leaves the first",
         [&choose](Flyout& f, Panel& first, Panel& second) {
             first.setFlyout(f);
             second.setFlyout(f);
             EXPECT_EQ(first.flyout(), nullptr);
             EXPECT_FALSE(choose(first, 3)) << "the first panel still shows a menu";
             EXPECT_TRUE(choose(second, 3));
             // A failed ASSERT leaves only this lambda; the comparisons after the run still take
             // place.
             ASSERT_NE(f.panel(), nullptr);
             EXPECT_EQ(*f.panel(), second);
         },
         {{}, {}, false, false, "c", 1}},
        {"an item chosen after an insert and before updateMenu",
         [&choose](Flyout& f, Panel& first, Panel&) {
             first.setFlyout(f);
             f.insertEntry("a", ListEntry("x", "Item x", nullptr, true));
             // The shown menu is still the old one, where item 2 was built for "b". The insert has
             // moved "b" to position 2, so counting 2 - 1 = 1 into the new entries would report
             // the wrong one.
             EXPECT_TRUE(choose(first, 2));
         },
         {{}, {}, false, true, "b", 1}},
        {"an item whose entry was removed before updateMenu chooses nothing",
         [&choose](Flyout& f, Panel& first, Panel&) {
             first.setFlyout(f);
             ListEntry out("", "", nullptr, true);
             f.removeEntry("b", out);
             // The host accepts the choice because the old item is still shown. By position it
             // would now mean "c"; instead nothing is selected and the callback does not run.
             EXPECT_TRUE(choose(first, 2));
         },
         {{}, {}, false, true, "", 0}},
        {"a mark set after an insert and before updateMenu",
         [](Flyout& f, Panel& first, Panel&) {
             first.setFlyout(f);
             f.insertEntry("a", ListEntry("x", "Item x", nullptr, true));
             // "c" is now at position 3, but the shown menu still has three items with "c" as the
             // third, so the mark has to find its item by entry and not by the new position.
             EXPECT_TRUE(f.setEntryChecked("c", true));
         },
         {{"Item c"}, {}, false, true, "", 0}},
    };
    // Every case gets its own flyout, counter and panels, so no mark or selection passes from one
    // to the next. The panels are declared last and therefore go before the flyout they may hold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flyout flyout(entries({"a", "b", "c"}));
        RunCounter chosen;
        flyout.setItemCallback(CountingCallback(&chosen, &RunCounter::run));
        Panel first("First", Size(240, 56), false, false, ImageIDs());
        Panel second("Second", Size(240, 56), false, false, ImageIDs());
        c.run(flyout, first, second);
        // The values are given in the order of Seen's fields, and all are read before the first
        // comparison.
        const Seen seen{checkedTexts(first),          checkedTexts(second),     flyout.isEntryChecked("a"),
                        hostMenuOf(first) != nullptr, flyout.selectedEntryID(), chosen.runs};
        EXPECT_EQ(seen.firstChecked, c.seen.firstChecked);
        EXPECT_EQ(seen.secondChecked, c.seen.secondChecked);
        EXPECT_EQ(seen.aChecked, c.seen.aChecked);
        EXPECT_EQ(seen.firstShowsAMenu, c.seen.firstShowsAMenu);
        EXPECT_EQ(seen.chosen, c.seen.chosen);
        EXPECT_EQ(seen.runs, c.seen.runs);
    }
}

TEST_F(Flyouts, WithoutTheGlobalsAFlyoutIsEmpty) {
    // Made while the globals still exist, so what fails below is the flyout and not the entries
    // given to it.
    std::vector<ListEntry> given = entries({"a"});
    detachCoreGlobals();
    {
        // The block ends before the globals return, so the flyout's destructor also runs without
        // them.
        Flyout flyout(given);
        EXPECT_EQ(flyout.entries(), nullptr);
        EXPECT_FALSE(flyout.setEntryChecked("a", true));
        EXPECT_EQ(flyout.selectedIndex(), -1);
        EXPECT_FALSE(flyout.pushEntry(given[0]));
    }
    reattachCoreGlobals();
    // With the globals back, a default-made flyout still has no entries: it was given no menu.
    Flyout empty;
    EXPECT_EQ(empty.entries(), nullptr);
    EXPECT_FALSE(empty.isEntryChecked("a"));
}

} // namespace
} // namespace vkctest
