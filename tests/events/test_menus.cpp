// Menu items and menu groups over the simulated host's menu suite.
#include "EventsTestSupport.h"
#include "PluginFixture.h"

#include "HostEvents.h"
#include "vkcaiError.h"
#include "vkcaipSuite.h"
#include "vkcaipSuites.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreIllustrator.h"
#include "vkccoreMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using vkc::core::BuiltinMenuGroup;
using vkc::core::MenuGroup;
using vkc::core::MenuItem;
using vkctest::callsOf;

// Used both to fetch the host's suite table and to filter the call log, where an entry number
// picks one function of the suite: 0 adds an item, 14 sets its text, 32 removes it, 18 adds a
// group near another, 21 and 22 read and write a group's options.
constexpr const char* kMenu = "AI Menu Suite";

// Tests act through the plug-in's handles and then compare with what the host recorded. The
// fixture's own `callback` counts as one live copy, so `counters.live` is 1 with no item around
// and 2 while one item keeps its clone.
class MenusTest : public vkctest::PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        host.setCallLogEnabled(true);
    }
    // Takes a fresh snapshot into `items` and returns a pointer into it, or null when the host
    // lists no such handle. The next call replaces the vector, so a pointer from an earlier call
    // must not be used after it.
    const hostsim::MenuItemInfo* hostItem(HostMenuItemHandle handle) {
        items = hostsim::menuItems(host);
        for (const auto& item : items)
            if (item.handle == handle)
                return &item;
        return nullptr;
    }
    // Works like hostItem on the `groups` snapshot; the two vectors are separate, so an item
    // pointer stays valid across this call.
    const hostsim::MenuGroupInfo* hostGroup(HostMenuGroupHandle handle) {
        groups = hostsim::menuGroups(host);
        for (const auto& group : groups)
            if (group.handle == handle)
                return &group;
        return nullptr;
    }
    // An item made at the host directly, as another plug-in or the host itself would.
    HostMenuItemHandle seedItem(const char* name, const char* group) {
        HostMenuItemData data{group, nullptr};
        HostMenuItemHandle item = nullptr;
        auto* suite = static_cast<const HostAIMenuSuite*>(host.suiteTable(kMenu, 10));
        EXPECT_EQ(suite->addMenuItem(pluginRef, name, &data, 1, &item), kHostNoErr);
        host.clearFaults(); // the host's own doing, not a call of the plug-in's
        return item;
    }
    HostMenuGroupHandle seedSubmenu(const char* name, HostMenuItemHandle item) {
        HostMenuGroupHandle group = nullptr;
        auto* suite = static_cast<const HostAIMenuSuite*>(host.suiteTable(kMenu, 10));
        EXPECT_EQ(suite->addMenuGroupAsSubMenu(name, 1, item, &group), kHostNoErr);
        host.clearFaults(); // the host's own doing, not a call of the plug-in's
        return group;
    }

    // Declared before `callback`, which writes to the counters in its constructor and destructor:
    // members are destroyed in reverse order, so the counters outlive it.
    vkctest::CallbackCounters counters;
    vkctest::CountingCallback callback{counters};
    std::vector<hostsim::MenuItemInfo> items;
    std::vector<hostsim::MenuGroupInfo> groups;
};

TEST_F(MenusTest, AnItemIsAddedToItsBuiltinGroupUnderItsHostName) {
    MenuItem item(BuiltinMenuGroup(790), "Orthix", callback);
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(callsOf(host, kMenu, 0), 1);
    const auto* info = hostItem(item.hostHandle());
    ASSERT_NE(info, nullptr);
    // The host name is the group's name, a space and the item's text: "Tool Palettes" + " " +
    // "Orthix". The handle's text() gives the bare text back.
    EXPECT_EQ(info->name, "Tool Palettes Orthix");
    EXPECT_EQ(info->group, "Tool Palettes");
    EXPECT_EQ(info->text, u"Orthix");
    EXPECT_EQ(info->options, 1);
    EXPECT_EQ(info->owner, pluginRef);
    EXPECT_TRUE(item.isEnabled());
    EXPECT_FALSE(item.isChecked());
    EXPECT_FALSE(item.isSeparator());
    EXPECT_EQ(item.text(), "Orthix");
    auto group = item.group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->hostHandle(), hostsim::menuGroups(host)[77].handle);
    EXPECT_EQ(counters.live, 2); // ours and the item's clone
    EXPECT_EQ(coreGlobals()->menuItemRegistry.size(), 1u);
}

TEST_F(MenusTest, OnlyTheOneDashMakesASeparator) {
    // The number is the host option expected: 4 marks a separator, 1 an ordinary item. A leading
    // space or a second dash is enough to make the text ordinary.
    const std::pair<const char*, int32_t> cases[] = {{"-", 4}, {" -", 1}, {"--", 1}};
    for (auto [text, options] : cases) {
        MenuItem item(BuiltinMenuGroup(10), text, callback);
        const auto* info = hostItem(item.hostHandle());
        ASSERT_NE(info, nullptr) << text;
        EXPECT_EQ(info->options, options) << text;
        EXPECT_EQ(item.isSeparator(), options == 4) << text;
    }
}

TEST_F(MenusTest, UnknownGroupsAndHostFailuresLeaveTheItemEmpty) {
    // Neither code leads to a host group, so the item stays empty without a host call; the count
    // of one add call further down belongs to `refused` alone.
    for (int32_t code : {280, 0}) {
        MenuItem item(BuiltinMenuGroup(code), "Orthix", callback);
        EXPECT_TRUE(item.isEmpty()) << code;
        EXPECT_EQ(item.text(), "");
    }
    // Makes the host answer entry 0 of version 10 with an error. The call is still logged, but the
    // item must end up like an empty one, with its clone deleted.
    host.failEntry(kMenu, 10, 0, kHostBadParameterErr);
    MenuItem refused(BuiltinMenuGroup(10), "Orthix", callback);
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(refused.text(), "");
    EXPECT_EQ(refused.callback(), nullptr);
    EXPECT_EQ(callsOf(host, kMenu, 0), 1);
    EXPECT_TRUE(coreGlobals()->menuItemRegistry.isEmpty());
    EXPECT_TRUE(hostsim::menuItems(host).empty());
    EXPECT_EQ(counters.live, 1); // no clone kept
}

TEST_F(MenusTest, TextThatIsNotUtf8ThrowsBeforeTheHostIsAsked) {
    // The byte 0xff never occurs in UTF-8, so the conversion fails. It has to come before the host
    // call, or the host would be left with an item that no handle owns.
    EXPECT_THROW(MenuItem(BuiltinMenuGroup(10), "\xff", callback), ai::Error);
    EXPECT_THROW(MenuGroup(BuiltinMenuGroup(10), "\xff", false, false, false, false), ai::Error);
    EXPECT_EQ(callsOf(host, kMenu, 0), 0);
    EXPECT_TRUE(hostsim::menuItems(host).empty());

    MenuItem item(BuiltinMenuGroup(10), "Orthix", callback);
    // A failed change must leave the item as it was. The live count of 2 also shows that the
    // constructor that threw above kept no clone.
    EXPECT_THROW(item.setText("\xff"), ai::Error);
    EXPECT_EQ(callsOf(host, kMenu, 14), 0);
    EXPECT_EQ(item.text(), "Orthix");
    EXPECT_EQ(counters.live, 2);
}

TEST_F(MenusTest, WrappedHandlesShareTheRecordUntilDestroyEmptiesThemAll) {
    MenuItem item(BuiltinMenuGroup(790), "Orthix", callback);
    // Wrapping the host handle leads to the record `item` already uses, so a callback, text or
    // state set through one handle shows through the other.
    MenuItem wrapped = vkc::core::wrapMenuItem(item.hostHandle());
    EXPECT_EQ(wrapped, item);
    EXPECT_EQ(wrapped.callback(), item.callback());

    vkctest::CallbackCounters otherCounters;
    wrapped.setCallback(vkctest::CountingCallback(otherCounters));
    EXPECT_EQ(counters.deleted, 1); // the first clone
    item.callback()->execute();
    EXPECT_EQ(otherCounters.runs, 1);

    item.setEnabled(false);
    wrapped.setChecked(true);
    item.setText("Grüße");
    EXPECT_FALSE(wrapped.isEnabled());
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(wrapped.text(), "Grüße");

    HostMenuItemHandle handle = item.hostHandle();
    wrapped.destroy();
    EXPECT_EQ(callsOf(host, kMenu, 32), 1);
    EXPECT_TRUE(item.isEmpty());
    EXPECT_TRUE(wrapped.isEmpty());
    EXPECT_EQ(hostItem(handle), nullptr);
    EXPECT_TRUE(coreGlobals()->menuItemRegistry.isEmpty());
    EXPECT_NE(item.callback(), nullptr); // the callback stays

    // With the log cleared, calls on the emptied handles must do nothing: a second destroy() would
    // otherwise hand the host an item it has already removed.
    host.clearCallLog();
    item.setEnabled(true);
    item.setText("again");
    wrapped.destroy();
    EXPECT_EQ(item.text(), "");
    EXPECT_TRUE(host.callLog().empty());
}

TEST_F(MenusTest, EqualityFollowsTheSharedRecord) {
    MenuItem a(BuiltinMenuGroup(10), "A", callback);
    MenuItem b(BuiltinMenuGroup(10), "B", callback);
    MenuItem empty1, empty2;
    MenuItem copy(a);
    EXPECT_EQ(copy, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(empty1, empty2);
    EXPECT_NE(a, empty1);
    EXPECT_NE(empty1, a);
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(coreGlobals()->menuItemRegistry.size(), 1u); // B's record went with its last handle
    // std::as_const gives a const reference to `b` itself, so this is a self-assignment; the
    // handle has to come out still bound to its record.
    b = std::as_const(b);
    EXPECT_EQ(b.hostHandle(), a.hostHandle());
}

TEST_F(MenusTest, AGroupHungUnderAnItemOfItsParent) {
    // The flags after the name are, in order, host option 1, near the parent, option 4 and option
    // 2. With the second one false, the group hangs under an item added to the parent, and both
    // get the same name: the parent's name, a space and the group's text.
    MenuGroup group(BuiltinMenuGroup(10), "About Quazel Plugins", true, false, false, false);
    ASSERT_FALSE(group.isEmpty());
    EXPECT_FALSE(group.isTopLevel());
    const auto* item = hostItem(group.menuItemHandle());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "About About Quazel Plugins");
    EXPECT_EQ(item->group, "About");
    EXPECT_EQ(item->options, 1);
    const auto* info = hostGroup(group.hostHandle());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "About About Quazel Plugins");
    EXPECT_EQ(info->parentItem, group.menuItemHandle());
    EXPECT_EQ(info->options, 1);
    EXPECT_EQ(group.text(), "About Quazel Plugins");
    auto parent = group.parentGroup();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->hostHandle(), hostsim::menuGroups(host)[0].handle);

    MenuItem entry(group, "Orthix...", callback);
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(hostItem(entry.hostHandle())->name, "About About Quazel Plugins Orthix...");
    auto entries = group.entries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_NE(entries[0].item, nullptr);
    EXPECT_EQ(entries[0].group, nullptr);
    EXPECT_EQ(*entries[0].item, entry);

    // Wrapping finds the same record; destroy takes the own item away and empties every handle.
    MenuGroup wrapped = vkc::core::wrapMenuGroup(group.hostHandle(), nullptr);
    EXPECT_EQ(wrapped, group);
    HostMenuItemHandle own = group.menuItemHandle();
    HostMenuGroupHandle hostHandle = group.hostHandle();
    wrapped.destroy();
    EXPECT_TRUE(group.isEmpty());
    EXPECT_EQ(hostItem(own), nullptr);
    EXPECT_NE(hostGroup(hostHandle), nullptr); // the host group stays
    EXPECT_FALSE(coreGlobals()->menuGroupRegistry.contains(hostHandle));
}

TEST_F(MenusTest, AGroupPlacedNearItsParentTakesTheOptionsOfItsFlags) {
    struct Case {
        bool option1, option4, option2;
        int32_t options;
    };
    // The near-parent form starts from 0x10, and the flags add 1, 4 and 2: the last case gives
    // 0x10 + 0x1 + 0x4 + 0x2 = 0x17.
    const Case cases[] = {{false, false, false, 0x10},
                          {true, false, false, 0x11},
                          {false, true, false, 0x14},
                          {false, false, true, 0x12},
                          {true, true, true, 0x17}};
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "G" + std::to_string(n++);
        MenuGroup group(BuiltinMenuGroup(10), name, c.option1, true, c.option4, c.option2);
        const auto* info = hostGroup(group.hostHandle());
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->name, "About " + name);
        EXPECT_EQ(info->options, c.options) << name;
        EXPECT_EQ(info->nearGroup, "About");
        EXPECT_TRUE(group.isTopLevel());
        EXPECT_EQ(group.hostOptionFlag(), c.option1);
    }
    // Five groups make five calls of entry 18 and add no item: a group near its parent gets no
    // item of its own from the plug-in.
    EXPECT_EQ(callsOf(host, kMenu, 18), 5);
    EXPECT_EQ(callsOf(host, kMenu, 0), 0);
}

TEST_F(MenusTest, AGroupNearItsParentTakesTheLastItemOfItsName) {
    seedItem("About G", "About");
    HostMenuItemHandle later = seedItem("About G", "About");
    MenuGroup group(BuiltinMenuGroup(10), "G", false, true, false, false);
    EXPECT_EQ(group.menuItemHandle(), later);

    MenuGroup flagged(BuiltinMenuGroup(10), "F", true, true, true, true);
    flagged.setHostOptionFlag(false);
    EXPECT_EQ(hostGroup(flagged.hostHandle())->options, 0x16);
    // Clearing twice must keep 0x16: the bit is cleared, not toggled, and 0x10, 0x4 and 0x2 stay
    // as they were.
    flagged.setHostOptionFlag(false);
    EXPECT_EQ(hostGroup(flagged.hostHandle())->options, 0x16);
    flagged.setHostOptionFlag(true);
    EXPECT_EQ(hostGroup(flagged.hostHandle())->options, 0x17);

    // Changing the flag reads the options (entry 21) before writing them (entry 22). When the read
    // fails nothing may be written, since the other bits are then unknown; the flag reads false
    // although no write has cleared it.
    host.failEntry(kMenu, 10, 21, kHostBadParameterErr);
    host.clearCallLog();
    flagged.setHostOptionFlag(false);
    EXPECT_EQ(callsOf(host, kMenu, 22), 0);
    EXPECT_FALSE(flagged.hostOptionFlag());
}

TEST_F(MenusTest, EntriesListItemsAndSubmenusButNotTheGroupsOwnItem) {
    // A group "About Box" near "About", with a plain item, an item with a submenu, and an item of its own name.
    MenuGroup group(BuiltinMenuGroup(10), "Box", false, true, false, false);
    ASSERT_FALSE(group.isEmpty());
    HostMenuItemHandle plain = seedItem("Plain", "About Box");
    HostMenuItemHandle holder = seedItem("About Box Sub", "About Box");
    HostMenuGroupHandle sub = seedSubmenu("About Box Sub", holder);
    HostMenuItemHandle inner = seedItem("Inner", "About Box Sub");
    seedItem("About Box", "About Box");

    // Four items are seeded and two entries come back: "Inner" belongs to the submenu's group, and
    // the item called "About Box" shares the group's own name. An item with a submenu is listed as
    // a group, with a null item.
    auto entries = group.entries();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_NE(entries[0].item, nullptr);
    EXPECT_EQ(entries[0].item->hostHandle(), plain);
    ASSERT_NE(entries[1].group, nullptr);
    EXPECT_EQ(entries[1].item, nullptr);
    EXPECT_EQ(entries[1].group->hostHandle(), sub);
    EXPECT_EQ(entries[1].group->menuItemHandle(), holder);
    auto inside = entries[1].group->entries();
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].item->hostHandle(), inner);

    EXPECT_TRUE(MenuGroup().entries().empty());
}

TEST_F(MenusTest, GroupEquality) {
    MenuGroup a(BuiltinMenuGroup(10), "A", false, true, false, false);
    MenuGroup b(BuiltinMenuGroup(10), "B", false, true, false, false);
    MenuGroup sub(BuiltinMenuGroup(10), "S", false, false, false, false);
    // Equality goes by the own item, so two different groups near the parent compare equal, yet an
    // empty handle differs from `a` although it has no item either.
    EXPECT_EQ(a, b); // neither has an own item
    EXPECT_NE(a, sub);
    EXPECT_EQ(MenuGroup(), MenuGroup());
    EXPECT_NE(MenuGroup(), a);
    MenuGroup copy = sub;
    EXPECT_EQ(copy, sub);
}

TEST_F(MenusTest, HandlesReleasedAfterTheSweepCallNothing) {
    MenuItem item(BuiltinMenuGroup(10), "Orthix", callback);
    MenuGroup group(BuiltinMenuGroup(10), "S", false, false, false, false);
    // The suites go while the handles are still held. From then on reads give false or an empty
    // text, changes are dropped, and nothing may fetch the menu suite again, which the null
    // pointer and the zero acquisitions check.
    vkc::aip::releaseAllSuites();
    host.clearCallLog();
    item.setEnabled(false);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(item.text(), "");
    group.setHostOptionFlag(true);
    item.destroy();
    group.destroy();
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(vkc::aip::sAIMenu, nullptr);
    EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0);
}

class DefaultMenusTest : public MenusTest {
protected:
    DefaultMenusTest() { withFacade = true; }
};

TEST_F(DefaultMenusTest, TheHostApplicationSeesTheBuiltinGroups) {
    auto* app = vkc::core::Illustrator::instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->menuGroupCount(), 94);
    // The caller owns what menuGroupAt returns, hence the unique_ptr. Positions follow the host's
    // list, so 0 is "About" and 77 the group that code 790 names.
    std::unique_ptr<MenuGroup> first(app->menuGroupAt(0));
    std::unique_ptr<MenuGroup> palettes(app->menuGroupAt(77));
    ASSERT_TRUE(first && palettes);
    EXPECT_EQ(hostGroup(first->hostHandle())->name, "About");
    EXPECT_EQ(hostGroup(palettes->hostHandle())->name, "Tool Palettes");
    EXPECT_TRUE(first->isTopLevel());
}

} // namespace
