// The host's menu, notifier, timer and tool suites, called as a plug-in calls them, and the messages the host plays.
#include "HostEvents.h"
#include "Host.h"
#include "HostMenuSuite.h"
#include "HostMessageRecords.h"
#include "HostNotifierSuite.h"
#include "HostStringSuites.h"
#include "HostTimerSuite.h"
#include "HostToolSuite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using hostsim::Host;

// What the in-process plug-in received, one line per message.
struct Received {
    std::string caller, selector;
    // The menu item, notifier, timer or tool the message is about, and null under other callers.
    void* handle = nullptr;
    std::string type;
    void* data = nullptr;
    HostRealPoint cursor{}; // AI Tool
    uint16_t modifiers = 0; // AI Tool, from its event record
};
// The plug-in entry is a plain function without a context argument, so what it records and the
// hook it runs are globals.
std::vector<Received> gReceived;
// Runs inside the message, so a test can read the host's state at that moment or change it before
// the next message.
std::function<void(const Received&)> gOnMessage;

// The caller's name alone decides which record the message pointer is cast to, so a new caller
// needs its own branch before its fields can be read.
HostErr recordingMain(const char* caller, const char* selector, void* message) {
    Received r;
    r.caller = caller;
    r.selector = selector;
    // A std::string, so that the comparisons below are of text and not of pointers.
    std::string c = caller;
    if (c == "AI Menu") {
        r.handle = static_cast<HostMenuMessage*>(message)->menuItem;
    } else if (c == "AI Notifier") {
        auto* m = static_cast<HostNotifierMessage*>(message);
        r.handle = m->notifier;
        r.type = m->type;
        r.data = m->notifyData;
    } else if (c == "AI Timer") {
        r.handle = static_cast<HostTimerMessage*>(message)->timer;
    } else if (c == "AI Tool") {
        auto* m = static_cast<HostToolMessage*>(message);
        r.handle = m->tool;
        r.cursor = m->cursor;
        // A tool message may come without an event record; its modifiers then read as 0.
        r.modifiers = m->event ? m->event->modifiers : 0;
    }
    // Recorded before the hook runs. The hook gets the local copy, which stays valid even if a
    // nested message grows the vector and moves its elements.
    gReceived.push_back(r);
    if (gOnMessage)
        gOnMessage(r);
    return kHostNoErr;
}

class HostEventsTest : public ::testing::Test {
protected:
    // The globals outlive a test, so they are emptied before the plug-in is added. A failed
    // assertion here keeps the test body from running, so the tests use the four suites without
    // checking them.
    void SetUp() override {
        gReceived.clear();
        gOnMessage = nullptr;
        plugin = host.addInProcessPlugin("Events", &recordingMain);
        menu = static_cast<const HostAIMenuSuite*>(host.suiteTable("AI Menu Suite", 10));
        notifier = static_cast<const HostAINotifierSuite*>(host.suiteTable("AI Notifier Suite", 3));
        timer = static_cast<const HostAITimerSuite*>(host.suiteTable("AI Timer Suite", 4));
        tool = static_cast<const HostAIToolSuite*>(host.suiteTable(kHostToolSuiteName, kHostToolSuiteVersion));
        ASSERT_TRUE(menu && notifier && timer && tool);
    }
    // Hooks capture locals of the test body by reference. They are dropped here, before the host
    // member is destroyed, so nothing sent after the body can reach them.
    void TearDown() override { gOnMessage = nullptr; }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed call
    // therefore still returns, with null if the host left the handle alone.
    HostMenuItemHandle addItem(const char* name, const char* group, int32_t options = 1) {
        HostMenuItemData data{group, nullptr};
        HostMenuItemHandle item = nullptr;
        EXPECT_EQ(menu->addMenuItem(plugin, name, &data, options, &item), kHostNoErr) << name;
        return item;
    }
    // The handles in order of arrival, so one comparison checks who was told, how often and in
    // which order.
    std::vector<void*> receivedHandles() const {
        std::vector<void*> out;
        for (const auto& r : gReceived)
            out.push_back(r.handle);
        return out;
    }

    // GoogleTest builds a new fixture for each test, so each starts with a new host and its
    // built-in groups only.
    Host host;
    HostPluginRef plugin = nullptr;
    const HostAIMenuSuite* menu = nullptr;
    const HostAINotifierSuite* notifier = nullptr;
    const HostAITimerSuite* timer = nullptr;
    const HostAIToolSuite* tool = nullptr;
};

// With 94 groups the valid indexes are 0 to 93, so 94 is the first one refused.
TEST_F(HostEventsTest, TheHostStartsWithItsBuiltinGroupsInCodeOrder) {
    int32_t count = 0;
    ASSERT_EQ(menu->countMenuGroups(&count), kHostNoErr);
    EXPECT_EQ(count, 94);
    auto nameAt = [&](int32_t index) {
        HostMenuGroupHandle group = nullptr;
        const char* name = nullptr;
        EXPECT_EQ(menu->getNthMenuGroup(index, &group), kHostNoErr);
        EXPECT_EQ(menu->getMenuGroupName(group, &name), kHostNoErr);
        return std::string(name ? name : "");
    };
    EXPECT_EQ(nameAt(0), "About");
    EXPECT_EQ(nameAt(77), "Tool Palettes");
    EXPECT_EQ(nameAt(93), "WorkspacesPresetsMenuGroup");
    // A made-up value that is only compared: it shows that a refused call does not write its out
    // parameter.
    HostMenuGroupHandle untouched = reinterpret_cast<HostMenuGroupHandle>(0x5);
    EXPECT_EQ(menu->getNthMenuGroup(94, &untouched), kHostOutOfRangeErr);
    EXPECT_EQ(untouched, reinterpret_cast<HostMenuGroupHandle>(0x5));

    // Taken while the group still exists, since emptying the menus must turn a once valid handle
    // into a dead one.
    HostMenuGroupHandle first = hostsim::menuGroups(host)[0].handle;
    hostsim::startMenusEmpty(host);
    EXPECT_EQ(menu->countMenuGroups(&count), kHostNoErr);
    EXPECT_EQ(count, 0);
    const char* name = "kept";
    EXPECT_EQ(menu->getMenuGroupName(first, &name), kHostDeadHandleErr);
    EXPECT_STREQ(name, "kept");
}

TEST_F(HostEventsTest, ItemsWalkInCreationOrderWithTheirState) {
    HostMenuItemHandle a = addItem("Tool Palettes Orthix", "Tool Palettes");
    HostMenuItemHandle b = addItem("Tool Palettes Orthix", "Tool Palettes", 4); // names may repeat
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);

    HostMenuItemData unknown{"No Such Group", nullptr};
    HostMenuItemHandle none = nullptr;
    EXPECT_NE(menu->addMenuItem(plugin, "x", &unknown, 1, &none), kHostNoErr);
    EXPECT_EQ(none, nullptr);

    int32_t count = 0;
    ASSERT_EQ(menu->countMenuItems(&count), kHostNoErr);
    // Two and not three, as the item for the unknown group was refused.
    ASSERT_EQ(count, 2);
    HostMenuItemHandle second = nullptr;
    ASSERT_EQ(menu->getNthMenuItem(1, &second), kHostNoErr);
    EXPECT_EQ(second, b);

    // Both start as the opposite of what is expected, so a call that succeeds without writing is
    // noticed.
    HostBool enabled = 0, checked = 1;
    int32_t options = 0;
    EXPECT_EQ(menu->isItemEnabled(a, &enabled), kHostNoErr);
    EXPECT_EQ(menu->isItemChecked(a, &checked), kHostNoErr);
    EXPECT_EQ(menu->getMenuItemOptions(b, &options), kHostNoErr);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_EQ(options, 4);

    EXPECT_EQ(menu->disableItem(a), kHostNoErr);
    EXPECT_EQ(menu->checkItem(a, 1), kHostNoErr);
    EXPECT_EQ(menu->isItemEnabled(a, &enabled), kHostNoErr);
    EXPECT_EQ(menu->isItemChecked(a, &checked), kHostNoErr);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(checked);

    // Text in and out through host strings.
    HostUnicodeStringRef text = host.newString(u"Grüße");
    EXPECT_EQ(menu->setItemText(a, text), kHostNoErr);
    // Starts as null, so the host has to supply the string for the first read; the second read
    // passes that string back in.
    HostUnicodeStringRef out = nullptr;
    EXPECT_EQ(menu->getItemText(a, &out), kHostNoErr);
    EXPECT_EQ(host.stringText(out), u"Grüße");
    // No text was ever set on this item, so the string still holding the other item's text must
    // come back empty.
    EXPECT_EQ(menu->getItemText(b, &out), kHostNoErr); // changed in place
    EXPECT_EQ(host.stringText(out), u"");

    HostMenuGroupHandle group = nullptr;
    const char* groupName = nullptr;
    EXPECT_EQ(menu->getItemMenuGroup(a, &group), kHostNoErr);
    EXPECT_EQ(menu->getMenuGroupName(group, &groupName), kHostNoErr);
    EXPECT_STREQ(groupName, "Tool Palettes");
}

TEST_F(HostEventsTest, GroupsNeedTheirPlaceAndAFreshName) {
    HostMenuGroupHandle near = nullptr, sub = nullptr, refused = nullptr;
    // The group is placed by the name of an existing one. The refused calls after it share one
    // handle variable, which must still be null at the end.
    EXPECT_EQ(menu->addMenuGroup("About G", 0x11, "About", &near), kHostNoErr);
    EXPECT_NE(menu->addMenuGroup("About G", 0x10, "About", &refused), kHostNoErr);   // name used
    EXPECT_NE(menu->addMenuGroup("About H", 0x10, "Nowhere", &refused), kHostNoErr); // no such near group
    EXPECT_EQ(refused, nullptr);
    int32_t items = -1;
    EXPECT_EQ(menu->countMenuItems(&items), kHostNoErr);
    EXPECT_EQ(items, 0); // a group placed near another makes no item

    HostMenuItemHandle item = addItem("About Sub", "About");
    EXPECT_EQ(menu->addMenuGroupAsSubMenu("About Sub", 1, item, &sub), kHostNoErr);
    // The names of built-in groups count as used too, and the check covers submenu groups as well
    // as placed ones.
    EXPECT_NE(menu->addMenuGroupAsSubMenu("About", 1, item, &refused), kHostNoErr);
    EXPECT_EQ(menu->addMenuGroupAsSubMenu("About Other", 1, reinterpret_cast<HostMenuItemHandle>(0x77), &refused),
              kHostDeadHandleErr);
    EXPECT_EQ(refused, nullptr);

    int32_t options = 0;
    EXPECT_EQ(menu->getMenuGroupOptions(near, &options), kHostNoErr);
    EXPECT_EQ(options, 0x11);
    EXPECT_EQ(menu->setMenuGroupOptions(near, 0x16), kHostNoErr);
    EXPECT_EQ(menu->getMenuGroupOptions(near, &options), kHostNoErr);
    EXPECT_EQ(options, 0x16);

    auto groups = hostsim::menuGroups(host);
    // The 94 built-in groups plus the two added here. New groups go to the end, so the placed one
    // is at index 94 and the submenu at 95.
    ASSERT_EQ(groups.size(), 96u);
    EXPECT_EQ(groups[94].nearGroup, "About");
    EXPECT_EQ(groups[95].parentItem, item);

    // Removing the item kills its handle; its submenu group stays.
    EXPECT_EQ(menu->removeMenuItem(item), kHostNoErr);
    EXPECT_EQ(menu->removeMenuItem(item), kHostDeadHandleErr);
    int32_t untouched = 99;
    // The dead handle must leave the output at 99.
    EXPECT_EQ(menu->getMenuItemOptions(item, &untouched), kHostDeadHandleErr);
    EXPECT_EQ(untouched, 99);
    EXPECT_EQ(menu->countMenuItems(&items), kHostNoErr);
    EXPECT_EQ(items, 0);
    // Only success matters here: the submenu's handle outlives the item it hung from.
    EXPECT_EQ(menu->getMenuGroupOptions(sub, &options), kHostNoErr);
}

TEST_F(HostEventsTest, ChosenAndUpdatedItemsReachTheirOwner) {
    HostMenuItemHandle a = addItem("About A", "About");
    HostMenuItemHandle b = addItem("About B", "About");
    // It shares the recording entry, so a message sent to the wrong plug-in would still show up in
    // the list and break the counts.
    HostPluginRef other = host.addInProcessPlugin("Other", &recordingMain);
    HostMenuItemData data{"About", nullptr};
    HostMenuItemHandle foreign = nullptr;
    ASSERT_EQ(menu->addMenuItem(other, "About C", &data, 1, &foreign), kHostNoErr);

    EXPECT_EQ(hostsim::chooseMenuItem(host, b), kHostNoErr);
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].caller + "/" + gReceived[0].selector, "AI Menu/AI Go");
    EXPECT_EQ(gReceived[0].handle, b);

    gReceived.clear();
    // The update goes to the items of the given plug-in only: two messages for its two items, none
    // for the third, which belongs to the other plug-in.
    EXPECT_EQ(hostsim::updateMenus(host, plugin), 2);
    ASSERT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(gReceived[0].selector, "AI Update");
    EXPECT_EQ(receivedHandles(), (std::vector<void*>{a, b}));

    menu->removeMenuItem(a);
    EXPECT_EQ(hostsim::chooseMenuItem(host, a), kHostDeadHandleErr);
}

TEST_F(HostEventsTest, BroadcastsReachActiveSubscriptionsOfTheTypeInOrder) {
    auto add = [&](const char* name, const char* type) {
        HostNotifierHandle h = nullptr;
        EXPECT_EQ(notifier->addNotifier(plugin, name, type, &h), kHostNoErr);
        return h;
    };
    // Three subscriptions to "T" and one to "U". With the second switched off, a broadcast of "T"
    // reaches the first and the last, and the returned count is 2.
    HostNotifierHandle a = add("A", "T"), b = add("B", "T"), c = add("C", "U"), d = add("D", "T");
    EXPECT_EQ(notifier->setNotifierActive(b, 0), kHostNoErr);
    int payload = 0;
    EXPECT_EQ(hostsim::broadcast(host, "T", &payload), 2);
    EXPECT_EQ(receivedHandles(), (std::vector<void*>{a, d}));
    EXPECT_EQ(gReceived[0].type, "T");
    EXPECT_EQ(gReceived[0].data, &payload);

    gReceived.clear();
    notifier->setNotifierActive(b, 1);
    HostNotifierHandle e = nullptr;
    // Changes the subscriptions in the middle of a broadcast. The check on the new handle keeps
    // the subscription from being added twice.
    gOnMessage = [&](const Received& r) {
        if (r.handle == a && !e)
            e = add("E", "T");
        if (r.handle == b)
            notifier->setNotifierActive(d, 0); // before D's turn
    };
    hostsim::broadcast(host, "T");
    // The one added during the broadcast is not told yet, and the one switched off before its turn
    // is skipped. So additions wait for the next broadcast, while the active flag counts at the
    // moment of each turn.
    EXPECT_EQ(receivedHandles(), (std::vector<void*>{a, b}));
    gOnMessage = nullptr;
    gReceived.clear();
    hostsim::broadcast(host, "T");
    // The added subscription now takes its turn last, and the one switched off by the hook stays
    // off.
    EXPECT_EQ(receivedHandles(), (std::vector<void*>{a, b, e}));
    EXPECT_EQ(hostsim::broadcast(host, "t"), 0); // types compare byte for byte

    const char* name = nullptr;
    const char* type = nullptr;
    HostBool active = 1;
    EXPECT_EQ(notifier->getNotifierName(c, &name), kHostNoErr);
    EXPECT_EQ(notifier->getNotifierType(c, &type), kHostNoErr);
    EXPECT_EQ(notifier->isNotifierActive(d, &active), kHostNoErr);
    EXPECT_STREQ(name, "C");
    EXPECT_STREQ(type, "U");
    EXPECT_FALSE(active);
    EXPECT_EQ(notifier->getNotifierName(reinterpret_cast<HostNotifierHandle>(0x9), &name), kHostDeadHandleErr);
    EXPECT_STREQ(name, "C");
}

// A timer first fires one full period after its creation: period 3 gives ticks 3 and 6, and period
// 10 nothing within 7. Zero and negative periods fire on every tick, like period 1.
TEST_F(HostEventsTest, TimersFireOnTheTicksTheirPeriodsGive) {
    struct Case {
        int32_t period;
        std::vector<uint64_t> firesAt; // ticks 1 to 7 after creation
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5, 6, 7}}, {3, {3, 6}}, {0, {1, 2, 3, 4, 5, 6, 7}}, {-2, {1, 2, 3, 4, 5, 6, 7}}, {10, {}},
    };
    for (const Case& c : cases) {
        gReceived.clear();
        // The clock runs on from case to case, so ticks are counted from each timer's creation.
        uint64_t start = host.clockTicks();
        HostTimerHandle t = nullptr;
        ASSERT_EQ(timer->addTimer(plugin, "t", c.period, &t), kHostNoErr);
        std::vector<uint64_t> fired;
        gOnMessage = [&](const Received& r) {
            if (r.handle == t)
                fired.push_back(host.clockTicks() - start);
        };
        host.advance(7);
        EXPECT_EQ(fired, c.firesAt) << c.period;
        int32_t period = 99;
        EXPECT_EQ(timer->getTimerPeriod(t, &period), kHostNoErr);
        // The period reads back as it was given, even 0 or -2, although the timer fires as if it
        // were 1.
        EXPECT_EQ(period, c.period);
        // The timer stays in the host after its case, so it is switched off to keep it from firing
        // during the next ones.
        timer->setTimerActive(t, 0);
        // The hook refers to variables of this pass of the loop and must not outlive it.
        gOnMessage = nullptr;
    }
}

// Period 3 fires at 3. Off at 4 and on again at 5, the timer next fires at 5 + 3 = 8; the old
// schedule would have given 6 and 9.
TEST_F(HostEventsTest, ActivationAndNewPeriodsRearmFromNow) {
    uint64_t start = host.clockTicks();
    HostTimerHandle t = nullptr;
    ASSERT_EQ(timer->addTimer(plugin, "Zeitgeber", 3, &t), kHostNoErr);
    std::vector<uint64_t> fired;
    gOnMessage = [&](const Received& r) {
        if (r.caller == "AI Timer" && r.handle == t)
            fired.push_back(host.clockTicks() - start);
    };
    host.advance(4);
    timer->setTimerActive(t, 0);
    host.advance(1);
    timer->setTimerActive(t, 1);
    // The condition is never met, so this runs its full limit of 4 ticks, from 5 to 9.
    host.runUntil([] { return false; }, 4);
    EXPECT_EQ(fired, (std::vector<uint64_t>{3, 8}));

    fired.clear();
    timer->setTimerPeriod(t, 2); // at 9
    host.advance(4);
    // Counted from the change at 9. Counting from the last firing at 8 would give 10 and 12.
    EXPECT_EQ(fired, (std::vector<uint64_t>{11, 13}));

    const char* name = nullptr;
    HostBool active = 0;
    EXPECT_EQ(timer->getTimerName(t, &name), kHostNoErr);
    EXPECT_STREQ(name, "Zeitgeber");
    EXPECT_EQ(timer->isTimerActive(t, &active), kHostNoErr);
    EXPECT_TRUE(active);
    EXPECT_EQ(timer->setTimerPeriod(reinterpret_cast<HostTimerHandle>(0x3), 1), kHostDeadHandleErr);
}

// Whoever selects a tool, the user in the toolbox or a plug-in through the suite, the host tells the tools: the one
// selected before hears "AI Deselect" and the new one "AI Select"; selecting the selected tool tells nobody.
TEST_F(HostEventsTest, ToolsSelectedByTheUserOrThroughTheSuiteHearOfIt) {
    // Not null at the start, so the check shows that the host writes null when no tool is
    // selected.
    HostToolHandle selected = reinterpret_cast<HostToolHandle>(0x1);
    EXPECT_EQ(tool->getSelectedTool(&selected), kHostNoErr);
    EXPECT_EQ(selected, nullptr);
    HostToolHandle a = nullptr, b = nullptr;
    ASSERT_EQ(tool->addTool(plugin, "Square", 0, &a), kHostNoErr);
    ASSERT_EQ(tool->addTool(plugin, "Round", 0, &b), kHostNoErr);
    // Both ways are wrapped in the same function type, so that the table can point to either and
    // run the same steps.
    const std::function<HostErr(HostToolHandle)> bySuite = [&](HostToolHandle t) { return tool->setSelectedTool(t); };
    const std::function<HostErr(HostToolHandle)> byUser = [&](HostToolHandle t) {
        return hostsim::chooseTool(host, t);
    };
    struct Case {
        const char* who;
        const std::function<HostErr(HostToolHandle)>* select;
    } const cases[] = {{"the suite", &bySuite}, {"the user", &byUser}};
    using Heard = std::vector<std::pair<std::string, void*>>;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Hands over what was heard since the last call and empties the list, so each check sees
        // only the messages of the step before it.
        const auto heard = [] {
            Heard out;
            for (const Received& r : gReceived)
                out.push_back({r.selector, r.handle});
            gReceived.clear();
            return out;
        };
        EXPECT_EQ((*c.select)(b), kHostNoErr);
        EXPECT_EQ(hostsim::selectedTool(host), b);
        EXPECT_EQ(tool->getSelectedTool(&selected), kHostNoErr);
        EXPECT_EQ(selected, b);
        // The first case starts with nothing selected; the second with the tool the first left selected.
        EXPECT_EQ(heard(), (c.select == &bySuite ? Heard{{"AI Select", b}} : Heard{}));
        // The old tool must hear of its loss before the new one hears of its selection. Repeating
        // the call then sends nothing.
        EXPECT_EQ((*c.select)(a), kHostNoErr);
        EXPECT_EQ(heard(), (Heard{{"AI Deselect", b}, {"AI Select", a}}));
        EXPECT_EQ((*c.select)(a), kHostNoErr);
        EXPECT_EQ(heard(), Heard{});
        // An unknown handle is refused before anything changes: the selected tool stays and hears
        // no "AI Deselect".
        EXPECT_EQ((*c.select)(reinterpret_cast<HostToolHandle>(0x3)), kHostDeadHandleErr);
        EXPECT_EQ(hostsim::selectedTool(host), a);
        EXPECT_EQ(heard(), Heard{});
        // Ends with this tool selected, which is why the second case's first selection is silent.
        EXPECT_EQ((*c.select)(b), kHostNoErr);
        EXPECT_EQ(heard(), (Heard{{"AI Deselect", a}, {"AI Select", b}}));
    }

    EXPECT_EQ(tool->setToolOptions(a, 1), kHostNoErr);
    auto all = hostsim::tools(host);
    // The host lists the tools in the order they were added, each with its options and the plug-in
    // that added it.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Square");
    EXPECT_EQ(all[0].options, 1);
    EXPECT_EQ(all[0].owner, plugin);
}

// A gesture goes to the selected tool: the cursor tracked and pressed at the start, the drag steps evenly on the way,
// released at the end, the keyboard's Shift in every event record when it is held.
TEST_F(HostEventsTest, AGestureReachesTheSelectedToolStepByStep) {
    HostToolHandle pen = nullptr;
    ASSERT_EQ(tool->addTool(plugin, "Pen", 0, &pen), kHostNoErr);
    // Without a selected tool the gesture is refused as a whole and sends no message.
    EXPECT_EQ(hostsim::playGesture(host, {0, 0}, {8, -4}, 2, false), kHostDeadHandleErr) << "no tool is selected";
    EXPECT_TRUE(gReceived.empty());
    ASSERT_EQ(hostsim::chooseTool(host, pen), kHostNoErr);
    struct Step {
        std::string selector;
        // The positions used here, such as 4 and -2, are exact in a float, so the defaulted
        // comparison needs no tolerance.
        float h, v;
        bool operator==(const Step&) const = default;
    };
    // Drag i of n lies at i/n of the way. From (0, 0) to (8, -4), two drags give (4, -2) and (8,
    // -4), and one drag gives the end itself. With no drags the button is still released at the
    // end.
    struct Case {
        int drags;
        bool shift;
        std::vector<Step> steps;
    } const cases[] = {
        {2,
         false,
         {{"AI Track Cursor", 0, 0},
          {"AI Mouse Down", 0, 0},
          {"AI Mouse Drag", 4, -2},
          {"AI Mouse Drag", 8, -4},
          {"AI Mouse Up", 8, -4}}},
        {1,
         true,
         {{"AI Track Cursor", 0, 0}, {"AI Mouse Down", 0, 0}, {"AI Mouse Drag", 8, -4}, {"AI Mouse Up", 8, -4}}},
        {0, false, {{"AI Track Cursor", 0, 0}, {"AI Mouse Down", 0, 0}, {"AI Mouse Up", 8, -4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drags) + (c.shift ? " with Shift" : ""));
        // Also drops the "AI Select" that choosing the pen sent before the first case.
        gReceived.clear();
        EXPECT_EQ(hostsim::playGesture(host, {0, 0}, {8, -4}, c.drags, c.shift), kHostNoErr);
        std::vector<Step> steps;
        for (const Received& r : gReceived) {
            EXPECT_EQ(r.handle, pen);
            // A message without an event record is recorded with modifiers 0, so the Shift case
            // also fails if a step comes without one.
            EXPECT_EQ(r.modifiers, c.shift ? kHostShiftKeyModifier : 0) << r.selector;
            steps.push_back({r.selector, r.cursor.h, r.cursor.v});
        }
        EXPECT_TRUE(steps == c.steps);
    }
}

TEST_F(HostEventsTest, InjectedFailuresLeaveOutsAlone) {
    // Entry 0 of the menu suite's table is addMenuItem, so the call below answers the injected
    // error.
    host.failEntry("AI Menu Suite", 10, 0, kHostBadParameterErr);
    HostMenuItemData data{"About", nullptr};
    HostMenuItemHandle item = reinterpret_cast<HostMenuItemHandle>(0x2);
    EXPECT_EQ(menu->addMenuItem(plugin, "About X", &data, 1, &item), kHostBadParameterErr);
    EXPECT_EQ(item, reinterpret_cast<HostMenuItemHandle>(0x2));
    // The injected failure replaces the work: no item is made, and the call is not listed as
    // unimplemented either.
    EXPECT_TRUE(hostsim::menuItems(host).empty());
    EXPECT_TRUE(host.unimplementedCalls().empty());
}

} // namespace

namespace {

// The notified forms tell subscribers after the fact: an opened document is already current, a closed one already
// gone from the list and the one in front current (which is a change of the current document); a document that is
// not open sends nothing.
TEST_F(HostEventsTest, NotifiedOpenAndCloseTellSubscribersAfterTheListChanged) {
    // One subscription per type, so each notification arrives once and the order of the types can
    // be compared.
    for (const char* type :
         {"AI Document Opened Notifier", "AI Document Changed Notifier", "AI Document Closed Notifier"}) {
        HostNotifierHandle h = nullptr;
        ASSERT_EQ(notifier->addNotifier(plugin, type, type, &h), kHostNoErr);
    }
    struct Seen {
        std::string type;
        HostDocumentRef current;
        int32_t count;
    };
    std::vector<Seen> seen;
    // The host's state is read while each message is handled, since after the calls only the final
    // state would be left.
    gOnMessage = [&](const Received& r) { seen.push_back({r.type, host.currentDocument(), host.documentCount()}); };
    HostDocumentRef first = hostsim::openDocumentNotified(host);
    HostDocumentRef second = hostsim::openDocumentNotified(host);
    ASSERT_TRUE(hostsim::closeDocumentNotified(host, second));
    // The second attempt finds the document no longer open. It must send nothing, or there would
    // be more than six messages.
    EXPECT_FALSE(hostsim::closeDocumentNotified(host, second));
    gOnMessage = nullptr;
    struct Expected {
        const char* type;
        HostDocumentRef current;
        int32_t count;
    } expected[] = {
        {"AI Document Opened Notifier", first, 1},  {"AI Document Changed Notifier", first, 1},
        {"AI Document Opened Notifier", second, 2}, {"AI Document Changed Notifier", second, 2},
        {"AI Document Closed Notifier", first, 1},  {"AI Document Changed Notifier", first, 1},
    };
    // Fatal on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].type, expected[i].type);
        EXPECT_EQ(seen[i].current, expected[i].current);
        EXPECT_EQ(seen[i].count, expected[i].count);
    }
}

} // namespace
