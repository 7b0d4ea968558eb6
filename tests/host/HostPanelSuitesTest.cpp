// The host's panels and flyout menus as a plug-in reaches them: hidden frames with a content window, visibility and
// size changes with their notifications, the three ways the host answers a size request, what the user does, and
// flyout menus with their items and marks. Dead handles and injected failures change nothing.
#include <functional>
#include <string>
#include <vector>

#include "HostPanels.h"
#include "HostTestSupport.h"
#include "win32sim.h"
#include "windows.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// What the notifications saw; plain functions cannot capture, so they write here.
struct Seen {
    // One element per notification, true for shown and false for hidden, so both the number and
    // the order of changes can be checked.
    std::vector<bool> visibility;
    int sizeChanged = 0;
    int preOpen = 0;
    std::vector<HostFlyoutItemID> items;
    // One element per notification of any kind, because all four callbacks add to it. Its length
    // equals that of visibility only when no other notification has fired.
    std::vector<HostPluginRef> callers;
    // Run inside the size-changed notification, once.
    std::function<void(HostPanelRef)> onSizeChanged;
};
// Shared by all the tests in the process. SetUp resets it, and a test that loops over cases has to
// reset it itself.
Seen seen;

// The callbacks are given no host, so the current one is asked which plug-in it regards as the
// caller. The tests use this to prove that a notification runs as the panel's owner.
void noteCaller() {
    seen.callers.push_back(hs::Host::current()->callingPlugin());
}
void onVisibility(HostPanelRef, HostBool shown) {
    noteCaller();
    seen.visibility.push_back(shown != 0);
}
void onSizeChanged(HostPanelRef panel) {
    noteCaller();
    ++seen.sizeChanged;
    // The exchange empties the member before the function runs. If the function causes another
    // size change, the nested notification finds nothing to run, so it cannot recurse.
    if (auto run = std::exchange(seen.onSizeChanged, nullptr))
        run(panel);
}
void onPreOpen(HostPanelRef) {
    noteCaller();
    ++seen.preOpen;
}
void onItem(HostPanelRef, HostFlyoutItemID item) {
    noteCaller();
    seen.items.push_back(item);
}

// Drives the panel and flyout suites directly through their function tables, with an in-process
// plug-in as the owner of the panels. What the suites did is then checked through the host's
// records, the real window handles and the notifications gathered in seen.
class HostPanelSuites : public ::testing::Test {
protected:
    void SetUp() override { seen = Seen{}; }

    HostUnicodeStringRef text(const std::u16string& t) { return host.newString(t); }

    // A panel of the plug-in with every notification installed.
    HostPanelRef makePanel(HostRealSize minimum = {240, 56}, bool resizable = true) {
        HostPanelRef panel = nullptr;
        // The address of the fixture's own member serves as user data, so a test can check that
        // the very same pointer comes back.
        EXPECT_EQ(
            suite->create(plugin, text(u"Orthix"), text(u"Orthix"), 1, minimum, resizable, nullptr, &userData, &panel),
            kHostNoErr);
        // The notifications are installed after creation, so seen holds only what happens to the
        // panel from here on.
        suite->setVisibilityNotification(panel, &onVisibility);
        suite->setSizeChangedNotification(panel, &onSizeChanged);
        suite->setFlyoutPreOpenNotification(panel, &onPreOpen);
        suite->setFlyoutItemNotification(panel, &onItem);
        return panel;
    }

    // Builds a menu whose item IDs count up from 1 in the order of the texts. A text of "-" makes
    // a separator, which uses up an ID too: Alpha, "-", Gamma become 1, 2 and 3. An empty list
    // gives a menu without items.
    HostPanelFlyoutMenuRef makeMenu(const std::vector<std::u16string>& texts) {
        HostPanelFlyoutMenuRef menu = nullptr;
        EXPECT_EQ(flyout->create(&menu), kHostNoErr);
        HostFlyoutItemID id = 1;
        for (const auto& t : texts) {
            HostErr e = t == u"-" ? flyout->appendSeparator(menu, id) : flyout->appendItem(menu, id, text(t));
            EXPECT_EQ(e, kHostNoErr);
            ++id;
        }
        return menu;
    }

    // Width and height of the window's outer rectangle in pixels. The rectangle is in screen
    // coordinates, so the position has to be subtracted.
    static SIZE windowSize(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return {r.right - r.left, r.bottom - r.top};
    }

    // Must stay above plugin, suite and flyout: members are initialised in the order of
    // declaration, and those three are made from the host.
    hs::Host host;
    int userData = 0;
    // The handler accepts every message and does nothing. The plug-in is needed only as an owner
    // and as the caller of the suite entries.
    HostPluginRef plugin =
        host.addInProcessPlugin("Panels", [](const char*, const char*, void*) { return kHostNoErr; });
    const HostAIPanelSuite* suite = acquire<HostAIPanelSuite>(host, "AI Panel Suite", 1);
    const HostAIPanelFlyoutMenuSuite* flyout =
        acquire<HostAIPanelFlyoutMenuSuite>(host, "AI Panel Flyout Menu Suite", 1);
};

TEST_F(HostPanelSuites, ANewPanelIsAHiddenOwnedFrameWithAContentWindowOfItsMinimumSize) {
    // A suite that was not found would be a null table, so the test stops here before calling
    // through it.
    ASSERT_TRUE(suite && flyout);
    HostPanelRef panel = makePanel({240, 56}, false);
    auto rec = hs::panelRecord(host, panel);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->plugin, plugin);
    EXPECT_EQ(rec->identifier, "Orthix");
    EXPECT_EQ(rec->title, "Orthix");
    EXPECT_EQ(rec->layouts, 1);
    EXPECT_FALSE(rec->resizable);
    EXPECT_FALSE(rec->shown);
    EXPECT_FALSE(IsWindowVisible(rec->frame));
    // For a top-level window this value is its owner, not a parent. The frame is thus owned by the
    // main window, while the content window below is a true child of the frame.
    EXPECT_EQ(HWND(GetWindowLongPtrW(rec->frame, GWLP_HWNDPARENT)), host.mainWindow());

    HostWindowRef window = nullptr;
    ASSERT_EQ(suite->getPlatformWindow(panel, &window), kHostNoErr);
    EXPECT_EQ(window, rec->content);
    EXPECT_EQ(GetParent(window), rec->frame);
    // A new panel starts at its minimum size, and that size is the content window's, not the
    // frame's.
    EXPECT_EQ(windowSize(window).cx, 240);
    EXPECT_EQ(windowSize(window).cy, 56);

    void* data = nullptr;
    HostRealSize size{}, minimum{}, maximum{};
    ASSERT_EQ(suite->getUserData(panel, &data), kHostNoErr);
    EXPECT_EQ(data, &userData);
    ASSERT_EQ(suite->getSize(panel, &size), kHostNoErr);
    ASSERT_EQ(suite->getMinimumSize(panel, &minimum), kHostNoErr);
    ASSERT_EQ(suite->getMaximumSize(panel, &maximum), kHostNoErr);
    EXPECT_EQ(size.width, 240.0f);
    EXPECT_EQ(minimum.height, 56.0f);
    // With no maximum set, the host's largest side applies.
    EXPECT_EQ(maximum.width, hs::kHostPanelLargestSide);

    ASSERT_EQ(suite->setIcons(panel, 2501, 2502), kHostNoErr);
    ASSERT_EQ(suite->move(panel, HostIntPoint{230, 260}), kHostNoErr);
    rec = hs::panelRecord(host, panel);
    EXPECT_EQ(rec->lightIcon, 2501);
    EXPECT_EQ(rec->darkIcon, 2502);
    RECT frame{};
    GetWindowRect(rec->frame, &frame);
    // A move places the top left corner of the frame, in screen coordinates.
    EXPECT_EQ(frame.left, 230);
    EXPECT_EQ(frame.top, 260);
    EXPECT_EQ(hs::panels(host), std::vector<HostPanelRef>{panel});
}

TEST_F(HostPanelSuites, VisibilityIsNotifiedOnlyWhenItChangesAndAsThePanelsPlugin) {
    HostPanelRef panel = makePanel();
    HostPluginRef other = host.addInProcessPlugin("Other"); // now the ambient caller
    // Neither 0 nor 1, so the check below proves that the call wrote a proper Boolean.
    HostBool shown = 7;

    ASSERT_EQ(suite->show(panel, true), kHostNoErr);
    ASSERT_EQ(suite->show(panel, true), kHostNoErr);
    ASSERT_EQ(suite->isShown(panel, &shown), kHostNoErr);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(IsWindowVisible(hs::panelRecord(host, panel)->frame));
    ASSERT_EQ(suite->show(panel, false), kHostNoErr);
    ASSERT_EQ(suite->show(panel, false), kHostNoErr);
    EXPECT_TRUE(hs::userShowPanel(host, panel));
    EXPECT_TRUE(hs::userHidePanel(host, panel));
    EXPECT_FALSE(IsWindowVisible(hs::panelRecord(host, panel)->frame));

    // Six requests were made but only four changed anything: the repeated show and the repeated
    // hide are silent, while the user's show and hide notify just as the plug-in's do.
    EXPECT_EQ(seen.visibility, (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(seen.callers.size(), 4u);
    // The other plug-in was the ambient caller throughout, so the host must have switched to the
    // owner for each notification.
    for (HostPluginRef caller : seen.callers)
        EXPECT_EQ(caller, plugin);
    // The switch is undone after each notification, which leaves the ambient caller as it was.
    EXPECT_EQ(host.callingPlugin(), other);
}

// Closing the tab is the user's hide of a shown panel: one notification, as the plug-in, and the plug-in may show it
// again. A hidden panel has no tab, so nothing happens to it.
TEST_F(HostPanelSuites, TheUserClosesTheTabOfAShownPanelOnly) {
    HostPanelRef panel = makePanel();
    HostPluginRef other = host.addInProcessPlugin("Other"); // now the ambient caller
    EXPECT_FALSE(hs::userClosePanel(host, panel)) << "never shown";
    EXPECT_TRUE(seen.visibility.empty());

    ASSERT_EQ(suite->show(panel, true), kHostNoErr);
    EXPECT_TRUE(hs::userClosePanel(host, panel));
    auto rec = hs::panelRecord(host, panel);
    EXPECT_FALSE(rec->shown);
    EXPECT_FALSE(IsWindowVisible(rec->frame));
    HostBool shown = 7;
    ASSERT_EQ(suite->isShown(panel, &shown), kHostNoErr);
    EXPECT_EQ(shown, 0);
    // The second close finds the panel hidden and is turned down, without a second notification.
    EXPECT_FALSE(hs::userClosePanel(host, panel)) << "already closed";

    ASSERT_EQ(suite->show(panel, true), kHostNoErr);
    EXPECT_TRUE(IsWindowVisible(hs::panelRecord(host, panel)->frame));
    ASSERT_EQ(suite->show(panel, false), kHostNoErr);
    EXPECT_FALSE(hs::userClosePanel(host, panel)) << "hidden by the plug-in";

    // The entries come from the first show, the user's close, the second show and the plug-in's
    // hide. The three refused closes add nothing.
    EXPECT_EQ(seen.visibility, (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(seen.callers.size(), 4u);
    for (HostPluginRef caller : seen.callers)
        EXPECT_EQ(caller, plugin);
    EXPECT_EQ(host.callingPlugin(), other);
}

// The record is what a test reads of the panel's face: the title as UTF-8, and the limits and icons as the plug-in
// last set them.
TEST_F(HostPanelSuites, TheRecordFollowsTheTitleLimitsAndIconsThePlugInSets) {
    HostPanelRef panel = nullptr;
    // The panel is created with a minimum of 100 by 20, and both limits are changed afterwards, so
    // the record can only match by following the setters. The title mixes characters that take two
    // and three bytes in UTF-8.
    ASSERT_EQ(suite->create(plugin, text(u"orthix"), text(u"Orthix \u00e9\u2014\u03a9"), 1, {100, 20}, false, nullptr,
                            nullptr, &panel),
              kHostNoErr);
    ASSERT_EQ(suite->setMinimumSize(panel, {240, 56}), kHostNoErr);
    ASSERT_EQ(suite->setMaximumSize(panel, {240, 56}), kHostNoErr);
    ASSERT_EQ(suite->setIcons(panel, 16700, 16704), kHostNoErr);

    auto rec = hs::panelRecord(host, panel);
    ASSERT_TRUE(rec);
    // The accented letter and the Greek one take two bytes each, the dash three.
    EXPECT_EQ(rec->title, "Orthix \xC3\xA9\xE2\x80\x94\xCE\xA9");
    EXPECT_EQ(rec->minimum.width, 240.0f);
    EXPECT_EQ(rec->minimum.height, 56.0f);
    EXPECT_EQ(rec->maximum.width, 240.0f);
    EXPECT_EQ(rec->maximum.height, 56.0f);
    EXPECT_FALSE(rec->resizable);
    EXPECT_EQ(rec->lightIcon, 16700);
    EXPECT_EQ(rec->darkIcon, 16704);
    // The panel was created as not resizable, so the user's attempt is refused whatever the size.
    EXPECT_FALSE(hs::userResizePanel(host, panel, {300, 80})) << "not resizable";
}

TEST_F(HostPanelSuites, SizeRequestsAreClampedAndAnsweredInThePanelsMode) {
    // One size request and its expected outcome: the size right after the call, the size one tick
    // later, and how many size notifications arrive in all.
    struct Case {
        const char* what;
        hs::PanelSizeMode mode;
        HostRealSize request;
        HostRealSize afterCall;
        HostRealSize afterTick;
        int notified;
    };
    // Limits are 200 by 50 and 600 by 90, and each side is clamped separately. A request of 100 by
    // 20 is raised to 200 by 50, and 900 by 900 is cut to 600 by 90. Asking for the current 240 by
    // 56 is no change, so nothing is notified.
    const Case cases[] = {
        {"at once", hs::PanelSizeMode::Immediate, {300, 80}, {300, 80}, {300, 80}, 1},
        {"below the minimum", hs::PanelSizeMode::Immediate, {100, 20}, {200, 50}, {200, 50}, 1},
        {"above the maximum", hs::PanelSizeMode::Immediate, {900, 900}, {600, 90}, {600, 90}, 1},
        {"the current size", hs::PanelSizeMode::Immediate, {240, 56}, {240, 56}, {240, 56}, 0},
        {"next tick", hs::PanelSizeMode::NextTick, {300, 80}, {240, 56}, {300, 80}, 1},
        {"refused", hs::PanelSizeMode::Refused, {300, 80}, {240, 56}, {240, 56}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen = Seen{};
        HostPanelRef panel = makePanel({200, 50});
        ASSERT_EQ(suite->setMaximumSize(panel, HostRealSize{600, 90}), kHostNoErr);
        ASSERT_EQ(suite->setSize(panel, HostRealSize{240, 56}), kHostNoErr); // starts at (240, 56)
        // Setting the starting size was itself a change and was notified, so the count begins
        // again for the request under test.
        seen.sizeChanged = 0;
        // The mode is set only now, because in the next-tick or refused mode the starting size
        // would not have taken effect.
        ASSERT_TRUE(hs::setPanelSizeMode(host, panel, c.mode));

        // The call reports success even in the refused mode. A plug-in learns the outcome only
        // from the size it reads back or from the notification.
        ASSERT_EQ(suite->setSize(panel, c.request), kHostNoErr);
        HostRealSize size{};
        suite->getSize(panel, &size);
        EXPECT_EQ(size.width, c.afterCall.width);
        EXPECT_EQ(size.height, c.afterCall.height);
        host.advance(1);
        suite->getSize(panel, &size);
        EXPECT_EQ(size.width, c.afterTick.width);
        EXPECT_EQ(size.height, c.afterTick.height);
        // The real content window has to match the recorded size, whichever mode produced it.
        SIZE content = windowSize(hs::panelRecord(host, panel)->content);
        EXPECT_EQ(content.cx, LONG(c.afterTick.width));
        EXPECT_EQ(content.cy, LONG(c.afterTick.height));
        // Further ticks must not deliver the size, or its notification, a second time.
        host.advance(10);
        EXPECT_EQ(seen.sizeChanged, c.notified);
        EXPECT_FALSE(hs::panelRecord(host, panel)->sizePending);
        suite->destroy(panel);
    }
}

TEST_F(HostPanelSuites, AWaitingSizeDiesWithItsPanelAndALaterRequestReplacesIt) {
    HostPanelRef first = makePanel();
    HostPanelRef second = makePanel();
    hs::setPanelSizeMode(host, first, hs::PanelSizeMode::NextTick);
    hs::setPanelSizeMode(host, second, hs::PanelSizeMode::NextTick);
    suite->setSize(first, HostRealSize{300, 80});
    suite->setSize(second, HostRealSize{300, 80});
    // Overwrites the 300 by 80 still waiting for the second panel; requests do not queue up.
    suite->setSize(second, HostRealSize{320, 90});
    EXPECT_TRUE(hs::panelRecord(host, second)->sizePending);
    ASSERT_EQ(suite->destroy(first), kHostNoErr);
    host.advance(2);
    // Three requests end in one notification: the first panel was destroyed with its request still
    // waiting, and the second panel's two became one.
    EXPECT_EQ(seen.sizeChanged, 1);
    EXPECT_EQ(hs::panelRecord(host, second)->size.width, 320.0f);
    EXPECT_EQ(hs::panelRecord(host, second)->size.height, 90.0f);
}

TEST_F(HostPanelSuites, ThePlugInMayDestroyThePanelFromItsOwnNotification) {
    HostPanelRef panel = makePanel();
    // Destroys the panel while setSize is still running, since in the immediate mode the
    // notification comes from inside that call. The host must not use the panel after notifying.
    seen.onSizeChanged = [this](HostPanelRef p) { EXPECT_EQ(suite->destroy(p), kHostNoErr); };
    ASSERT_EQ(suite->setSize(panel, HostRealSize{300, 80}), kHostNoErr);
    EXPECT_FALSE(hs::panelRecord(host, panel));
    EXPECT_TRUE(hs::panels(host).empty());
}

TEST_F(HostPanelSuites, TheUserResizesHiddenPanelsTooWhateverTheMode) {
    HostPanelRef panel = makePanel();
    hs::setPanelSizeMode(host, panel, hs::PanelSizeMode::Refused);
    // The refused mode governs the plug-in's requests only. The user's resize goes through and is
    // notified, even though the panel was never shown.
    EXPECT_TRUE(hs::userResizePanel(host, panel, HostRealSize{310, 70}));
    EXPECT_EQ(seen.sizeChanged, 1);
    EXPECT_EQ(windowSize(hs::panelRecord(host, panel)->content).cx, 310);
    EXPECT_FALSE(hs::panelRecord(host, panel)->shown);

    HostPanelRef fixed = makePanel({240, 56}, false);
    // Only the resizable flag stops the user, and the count stays at 1 from the first panel.
    EXPECT_FALSE(hs::userResizePanel(host, fixed, HostRealSize{310, 70}));
    EXPECT_EQ(seen.sizeChanged, 1);
}

TEST_F(HostPanelSuites, FlyoutItemsKeepTheirOrderMarksAndKinds) {
    HostPanelFlyoutMenuRef menu = makeMenu({u"Alpha", u"-", u"Gamma"});
    ASSERT_EQ(flyout->setItemEnabled(menu, 3, false), kHostNoErr);
    ASSERT_EQ(flyout->setItemMark(menu, 1, kHostFlyoutCheckMark), kHostNoErr);
    // A mark value that is not accepted is an error and leaves the check mark set just before, as
    // the expected list shows.
    EXPECT_EQ(flyout->setItemMark(menu, 1, 2), kHostBadParameterErr);
    // ID 3 already belongs to Gamma, and IDs are unique within a menu, so no fourth item appears.
    EXPECT_EQ(flyout->appendItem(menu, 3, text(u"Again")), kHostBadParameterErr);

    auto items = hs::flyoutItems(host, menu);
    ASSERT_TRUE(items);
    // The fields are ID, text, separator, enabled and mark. A separator has an empty text but
    // counts as enabled.
    const std::vector<hs::HostFlyoutItem> expected = {
        {1, "Alpha", false, true, kHostFlyoutCheckMark},
        {2, "", true, true, kHostFlyoutNoMark},
        {3, "Gamma", false, false, kHostFlyoutNoMark},
    };
    EXPECT_EQ(*items, expected);

    struct Case {
        int32_t position;
        HostErr error;
        HostBool separator;
    };
    // Positions count from 0 while the IDs in this menu count from 1, so the separator with ID 2
    // is at position 1. Outside 0 to 2 the call fails and the 9 placed in the output beforehand
    // stays.
    const Case cases[] = {{0, kHostNoErr, 0},
                          {1, kHostNoErr, 1},
                          {2, kHostNoErr, 0},
                          {3, kHostOutOfRangeErr, 9},
                          {-1, kHostOutOfRangeErr, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        HostBool out = 9;
        EXPECT_EQ(flyout->isSeparatorAt(menu, c.position, &out), c.error);
        EXPECT_EQ(out, c.separator);
    }

    HostFlyoutMark mark = 9;
    ASSERT_EQ(flyout->getItemMark(menu, 1, &mark), kHostNoErr);
    EXPECT_EQ(mark, kHostFlyoutCheckMark);
    mark = 9;
    // There is no item with ID 4, so the call fails and the output keeps its 9.
    EXPECT_EQ(flyout->getItemMark(menu, 4, &mark), kHostBadParameterErr);
    EXPECT_EQ(mark, 9);
    EXPECT_EQ(flyout->removeItem(menu, 4), kHostBadParameterErr);
    ASSERT_EQ(flyout->removeItem(menu, 2), kHostNoErr);
    EXPECT_EQ(hs::flyoutItems(host, menu)->size(), 2u);
    // With the separator removed Gamma moves up to position 1 but keeps ID 3. An ID identifies an
    // item for good; a position does not.
    EXPECT_EQ(hs::flyoutItems(host, menu)->at(1).id, 3);
}

TEST_F(HostPanelSuites, TheUserOpensTheFlyoutAndChoosesOnlyItemsThatCanBeChosen) {
    HostPanelRef panel = makePanel();
    // Without a menu there is nothing to open, and no pre-open notification is sent: the count
    // below is 1 after the second attempt.
    EXPECT_FALSE(hs::userOpenFlyout(host, panel));
    HostPanelFlyoutMenuRef menu = makeMenu({u"Alpha", u"-", u"Gamma", u"Delta"});
    flyout->setItemEnabled(menu, 4, false);
    ASSERT_EQ(suite->setFlyoutMenu(panel, menu), kHostNoErr);

    EXPECT_TRUE(hs::userOpenFlyout(host, panel));
    EXPECT_EQ(seen.preOpen, 1);
    struct Case {
        HostFlyoutItemID item;
        bool chosen;
    };
    // ID 2 is the separator, 4 is disabled, and 5 and 0 are not in the menu. All four are turned
    // down without a notification.
    const Case cases[] = {{3, true}, {1, true}, {2, false}, {4, false}, {5, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(hs::userChooseFlyoutItem(host, panel, c.item), c.chosen);
    }
    // The order is that of the user's choices, not that of the menu.
    EXPECT_EQ(seen.items, (std::vector<HostFlyoutItemID>{3, 1}));

    // A destroyed menu leaves the panel without one.
    ASSERT_EQ(flyout->destroy(menu), kHostNoErr);
    // The host clears the panel's reference when the menu is destroyed, so the panel never points
    // to a dead menu.
    EXPECT_EQ(hs::panelRecord(host, panel)->flyoutMenu, nullptr);
    EXPECT_FALSE(hs::userChooseFlyoutItem(host, panel, 1));
    EXPECT_EQ(hs::liveFlyoutMenus(host), 0u);
    EXPECT_EQ(suite->setFlyoutMenu(panel, menu), kHostDeadHandleErr);
}

TEST_F(HostPanelSuites, DestroyingAPanelTakesItsWindowsAndLeavesItsMenu) {
    HostPanelRef panel = makePanel();
    HostPanelFlyoutMenuRef menu = makeMenu({u"Alpha"});
    suite->setFlyoutMenu(panel, menu);
    auto rec = hs::panelRecord(host, panel);
    // Stands for a control the plug-in places in its panel. Windows destroys child windows along
    // with their parent, so it must be gone once the panel is.
    HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, rec->content, nullptr, nullptr,
                                 nullptr);
    ASSERT_TRUE(child);
    ASSERT_EQ(suite->destroy(panel), kHostNoErr);
    EXPECT_FALSE(IsWindow(rec->frame));
    EXPECT_FALSE(IsWindow(rec->content));
    EXPECT_FALSE(IsWindow(child));
    // A panel only refers to its menu and does not own it, so the menu outlives the panel and has
    // to be destroyed separately.
    EXPECT_TRUE(hs::flyoutItems(host, menu));
    EXPECT_FALSE(hs::userShowPanel(host, panel));
    EXPECT_FALSE(hs::userClosePanel(host, panel));
    // The panel was never shown, so destroying it is no change of visibility, and the user's
    // actions on the dead handle notify nobody.
    EXPECT_TRUE(seen.visibility.empty());
}

TEST_F(HostPanelSuites, DeadHandlesAreErrorsThatWriteNothing) {
    HostPanelRef panel = makePanel();
    ASSERT_EQ(suite->destroy(panel), kHostNoErr);
    HostPanelFlyoutMenuRef menu = makeMenu({u"Alpha"});
    ASSERT_EQ(flyout->destroy(menu), kHostNoErr);
    // Starts the count afresh, so the total at the end covers only the calls in the table.
    host.clearDeadHandleCalls();

    // Each output starts with a recognisable value, such as 9 for the flag or 7 by 7 for the size,
    // so any write by a failing call would show.
    HostWindowRef window = nullptr;
    HostBool flag = 9;
    void* data = &flag;
    HostRealSize size{7, 7};
    HostFlyoutMark mark = 9;
    // A menu that is still alive, so in the setFlyoutMenu case the dead panel is the only thing
    // wrong.
    HostPanelFlyoutMenuRef live = makeMenu({});
    struct Case {
        const char* what;
        std::function<HostErr()> call;
    };
    // The labels carry the entry numbers of the suites, the same numbers that failEntry and the
    // call log use; setSize is panel entry 18, for example.
    const Case cases[] = {
        {"panel 1", [&] { return suite->destroy(panel); }},
        {"panel 2", [&] { return suite->getPlatformWindow(panel, &window); }},
        {"panel 3", [&] { return suite->show(panel, true); }},
        {"panel 4", [&] { return suite->isShown(panel, &flag); }},
        {"panel 5", [&] { return suite->getUserData(panel, &data); }},
        {"panel 10", [&] { return suite->setIcons(panel, 1, 2); }},
        {"panel 11", [&] { return suite->getSize(panel, &size); }},
        {"panel 12", [&] { return suite->setMinimumSize(panel, size); }},
        {"panel 13", [&] { return suite->getMinimumSize(panel, &size); }},
        {"panel 14", [&] { return suite->setMaximumSize(panel, size); }},
        {"panel 15", [&] { return suite->getMaximumSize(panel, &size); }},
        {"panel 18", [&] { return suite->setSize(panel, size); }},
        {"panel 27", [&] { return suite->setFlyoutMenu(panel, live); }},
        {"panel 31",
         [&] {
             return suite->move(panel, HostIntPoint{1, 1});
         }},
        {"panel 32", [&] { return suite->setFlyoutPreOpenNotification(panel, &onPreOpen); }},
        {"panel 33", [&] { return suite->setFlyoutItemNotification(panel, &onItem); }},
        {"panel 34", [&] { return suite->setVisibilityNotification(panel, &onVisibility); }},
        {"panel 35", [&] { return suite->setSizeChangedNotification(panel, &onSizeChanged); }},
        {"flyout 1", [&] { return flyout->destroy(menu); }},
        {"flyout 3", [&] { return flyout->appendItem(menu, 1, host.newString(u"x")); }},
        {"flyout 4", [&] { return flyout->appendSeparator(menu, 2); }},
        {"flyout 7", [&] { return flyout->removeItem(menu, 1); }},
        {"flyout 8", [&] { return flyout->setItemEnabled(menu, 1, true); }},
        {"flyout 10", [&] { return flyout->setItemMark(menu, 1, 1); }},
        {"flyout 11", [&] { return flyout->getItemMark(menu, 1, &mark); }},
        {"flyout 14", [&] { return flyout->isSeparatorAt(menu, 0, &flag); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), kHostDeadHandleErr);
    }
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(flag, 9);
    EXPECT_EQ(data, &flag);
    EXPECT_EQ(size.width, 7.0f);
    EXPECT_EQ(mark, 9);
    // Each call must be recorded exactly once as a dead-handle call. Comparing with the table's
    // size keeps this right when a row is added.
    EXPECT_EQ(host.deadHandleCalls().size(), std::size(cases));
    EXPECT_TRUE(seen.visibility.empty());
}

TEST_F(HostPanelSuites, CreationChecksItsArgumentsAndLeavesNoPanelOnFailure) {
    HostPanelRef panel = nullptr;
    HostUnicodeStringRef title = text(u"T");
    // Disposed of below, so the handle had been valid once and is now dead.
    HostUnicodeStringRef disposed = text(u"gone");
    const auto* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);
    ASSERT_EQ(strings->dispose(disposed), kHostNoErr);
    struct Case {
        const char* what;
        std::function<HostErr()> call;
        HostErr error;
    };
    // Each case has one bad argument and is otherwise valid, so the error code can only come from
    // that argument.
    const Case cases[] = {
        {"no out",
         [&] {
             return suite->create(plugin, title, title, 1, {10, 10}, false, nullptr, nullptr, nullptr);
         },
         kHostBadParameterErr},
        {"negative size",
         [&] {
             return suite->create(plugin, title, title, 1, {-1, 10}, false, nullptr, nullptr, &panel);
         },
         kHostBadParameterErr},
        {"dead title",
         [&] {
             return suite->create(plugin, title, disposed, 1, {10, 10}, false, nullptr, nullptr, &panel);
         },
         kHostDeadHandleErr},
        {"unknown plug-in",
         [&] {
             // The address of a local variable, which was never registered as a plug-in. The host
             // has to recognise handles by looking them up.
             return suite->create(reinterpret_cast<HostPluginRef>(&panel), title, title, 1, {10, 10}, false, nullptr,
                                  nullptr, &panel);
         },
         kHostDeadHandleErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.error);
        EXPECT_EQ(panel, nullptr);
    }
    // An injected failure of the create entry, and a window system that cannot make the frame.
    host.failEntry("AI Panel Suite", 1, 0, kHostOutOfMemoryErr, 1);
    // Entry 0 is create. The injected error is returned as it is, and no panel is made.
    EXPECT_EQ(suite->create(plugin, title, title, 1, {10, 10}, false, nullptr, nullptr, &panel), kHostOutOfMemoryErr);
    host.mainWindow(); // made first, so the failure falls on the panel's own window
    win32sim::failNext(win32sim::Failure::CreateWindow);
    // Here the arguments are good and the window cannot be made, which is reported as out of
    // memory. The empty list below shows that no half-made panel is left behind.
    EXPECT_EQ(suite->create(plugin, title, title, 1, {10, 10}, false, nullptr, nullptr, &panel), kHostOutOfMemoryErr);
    EXPECT_EQ(panel, nullptr);
    EXPECT_TRUE(hs::panels(host).empty());
}

TEST_F(HostPanelSuites, InjectedFailuresChangeNothingAndCallsAreLogged) {
    HostPanelRef panel = makePanel();
    // Switched on after the panel is made, so the calls that created it and installed its
    // notifications are not in the log.
    host.setCallLogEnabled(true);
    // Entry 18 is setSize and entry 3 is show, which the log confirms below.
    host.failEntry("AI Panel Suite", 1, 18, kHostOutOfMemoryErr);
    host.failEntry("AI Panel Suite", 1, 3, kHostOutOfMemoryErr);
    EXPECT_EQ(suite->setSize(panel, HostRealSize{300, 80}), kHostOutOfMemoryErr);
    EXPECT_EQ(suite->show(panel, true), kHostOutOfMemoryErr);
    host.clearFailures();
    EXPECT_EQ(hs::panelRecord(host, panel)->size.width, 240.0f);
    EXPECT_FALSE(hs::panelRecord(host, panel)->shown);
    EXPECT_EQ(seen.sizeChanged, 0);
    EXPECT_TRUE(seen.visibility.empty());

    ASSERT_EQ(suite->move(panel, HostIntPoint{230, 230}), kHostNoErr);
    const auto& log = host.callLog();
    // The two calls that were made to fail are logged as well as the successful move. The host's
    // own functions, such as panelRecord, are not suite calls and leave no entry.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], (hs::HostCall{"AI Panel Suite", 1, 18}));
    EXPECT_EQ(log[1], (hs::HostCall{"AI Panel Suite", 1, 3}));
    // The description begins with the quoted suite name, the version and a space, so the entry
    // must start exactly where that prefix ends.
    EXPECT_EQ(hs::describe(log[2]).find("entry 31"), std::string("\"AI Panel Suite\" 1 ").size());
    ASSERT_EQ(log[2].args.size(), 3u);
    // The arguments are the panel and then the two coordinates of the point, logged separately,
    // which makes three.
    EXPECT_EQ(log[2].args[1], hs::HostArg(230));
}

} // namespace
