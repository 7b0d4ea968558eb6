// Host panels: what the host is told at creation, the view on the host's content window, the size protocol in the
// host's three answering modes, the user's show, hide and resize, and the flyout menu with its check marks.
#include "BareWidget.h"
#include "HostPanels.h"
#include "PuiFixture.h"
#include "vkccoreCallback.h"
#include "vkccoreImageIDs.h"
#include "vkcplatScheduler.h"
#include "vkcpuiPanel.h"
#include "vkcpuiPopupMenu.h"
#include "vkcpuiWindows.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using hostsim::PanelSizeMode;
using vkc::aip::Size;
using vkc::pui::EntryData;
using vkc::pui::EntryVector;
using vkc::pui::Panel;
using vkc::pui::PopupMenu;

// Suite names select whose entries the call log counts and which entry a test makes fail. Entry
// numbers count within one suite: 3 is the row "show" in the panel suite but "append item" in the
// flyout suite, so a number needs its suite beside it.
constexpr char kPanelSuite[] = "AI Panel Suite";
constexpr char kFlyoutSuite[] = "AI Panel Flyout Menu Suite";

// Turns a lambda into a host-side callback object, so that a test can watch or act from inside a
// notification.
class Recorded : public vkc::core::Callback {
public:
    explicit Recorded(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    // The copy holds its own std::function, but whatever the lambda captured by reference is still
    // the same variable, so a clone's run counts in the same test local.
    Callback* clone() const override { return new Recorded(body_); }

private:
    std::function<void()> body_;
};

// One row for makeMenu. The text "-" makes the entry a separator, which reaches the host with an
// empty text.
struct Entry {
    std::string id;
    std::string text;
    bool enabled = true;
};

// Counts the refreshes a brightness change sends it.
class RefreshCounting : public puitest::BareWidget {
public:
    RefreshCounting() : BareWidget(vkc::pui::kBoxWidget, vkc::aip::Rect(8, 8, 40, 20)) {}
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

// The helpers are public: the tables' rows reach them through the fixture.
class PanelTest : public puitest::PuiFixture {
public:
    using vkctest::PluginFixture::host;

    // A fatal failure in here keeps the test body from running, so no size test starts without the
    // window its re-checks depend on.
    void SetUp() override {
        PuiFixture::SetUp();
        // The scheduler's window carries the size look's timer.
        vkc::plat::createHiddenWindow();
        ASSERT_NE(vkc::plat::hiddenWindowHandle.load(), nullptr);
    }
    void TearDown() override {
        // Panels go before menus because a panel may still point to a menu as its flyout entries
        // or as a widget. Left to the destructor the order would be the reverse, since members are
        // destroyed last declared first. Both go before the base fixture's tear-down, because
        // deleting a panel still calls the host.
        panels.clear();
        menus.clear();
        PuiFixture::TearDown();
    }

    // The fixture owns the panel; the returned pointer is good until panels is cleared. The
    // default icon set has no images chosen but still gives the constructor a non-null pointer,
    // and with a null one no host panel is made.
    Panel* makePanel(const Size& size = Size(240, 56), bool resizableWidth = false, bool resizableHeight = false,
                     const vkc::core::ImageIDs& icons = vkc::core::ImageIDs()) {
        panels.push_back(std::make_unique<Panel>("Orthix", size, resizableWidth, resizableHeight, &icons));
        return panels.back().get();
    }
    // A pop-up menu holding records of the entries; the test keeps it, as the flyout handle would.
    PopupMenu* makeMenu(const std::vector<Entry>& entries) {
        EntryVector records;
        // Each record is allocated here and belongs to the menu from then on; the local vector
        // only carries the pointers across. An entry taken out with removeEntry comes back to the
        // caller, who must delete it.
        for (const Entry& entry : entries)
            records.pushBack(new EntryData<void*>(entry.id, entry.text, entry.enabled, nullptr));
        menus.push_back(std::make_unique<PopupMenu>(vkc::aip::Point(0, 0), 0, records, ""));
        return menus.back().get();
    }
    // Returns a snapshot by value, so a record taken before an action can be compared with one
    // taken after it. If the host no longer knows the panel, the expectation fails and an empty
    // record lets the test run on without reading an empty optional.
    hostsim::HostPanelRecord record(const Panel* panel) {
        const std::optional<hostsim::HostPanelRecord> found = hostsim::panelRecord(host, panel->hostPanel());
        EXPECT_TRUE(found.has_value());
        return found.value_or(hostsim::HostPanelRecord{});
    }
    // A panel without a host menu and a menu without items both give an empty vector, and neither
    // is reported as a failure. Where the difference matters, the tests also look at
    // liveFlyoutMenus or hostFlyoutMenu.
    std::vector<hostsim::HostFlyoutItem> items(const Panel* panel) {
        return hostsim::flyoutItems(host, panel->hostFlyoutMenu()).value_or(std::vector<hostsim::HostFlyoutItem>{});
    }
    // The checked entries' item identifiers, in menu order.
    std::vector<int32_t> checkedItems(const Panel* panel) {
        std::vector<int32_t> checked;
        // Identifiers start at 1 where positions start at 0, so marks at positions 0 and 2 come
        // back as {1, 3}.
        for (const hostsim::HostFlyoutItem& item : items(panel))
            if (item.mark == kHostFlyoutCheckMark)
                checked.push_back(item.id);
        return checked;
    }
    // Static, so that the captureless lambdas in the refusal table can call it without a fixture
    // object.
    static Size viewSize(const Panel* panel) {
        const vkc::aip::Rect frame = panel->frame();
        return Size(frame.size.width, frame.size.height);
    }
    // A callback counting its runs and the host's context depth during the last one.
    vkc::core::Callback* counter(int& runs, int& depth) {
        return new Recorded([this, &runs, &depth] {
            ++runs;
            depth = host.contextDepth();
        });
    }
    // Counts only what was logged since the last clearCallLog, and logging has to be switched on
    // first.
    size_t callsOf(const char* suite, int entry) {
        size_t count = 0;
        for (const hostsim::HostCall& call : host.callLog())
            if (call.suite == suite && call.entry == entry)
                ++count;
        return count;
    }

    // Held through pointers, so growing the vector moves no panel and the raw pointers already
    // handed out stay good.
    std::vector<std::unique_ptr<Panel>> panels;
    std::vector<std::unique_ptr<PopupMenu>> menus;
};

// Failures are reported at these two lines rather than at the caller, which is why the table tests
// name their row with SCOPED_TRACE.
void expectSize(const Size& actual, double width, double height) {
    EXPECT_DOUBLE_EQ(actual.width, width);
    EXPECT_DOUBLE_EQ(actual.height, height);
}

// ---- creation

TEST_F(PanelTest, TellsTheHostTitleSizesIconsAndCascadesThePanels) {
    // The first and fourth image numbers are the ones the host is given: 16700 as the light icon
    // and 16704 as the dark one.
    Panel* first = makePanel(Size(240, 56), false, false, vkc::core::ImageIDs(16700, 0, 16701, 16704, 0, 16705));
    Panel* second = makePanel();

    const hostsim::HostPanelRecord one = record(first);
    EXPECT_EQ(one.plugin, pluginRef);
    EXPECT_EQ(one.identifier, "Orthix");
    EXPECT_EQ(one.title, "Orthix");
    EXPECT_EQ(one.layouts, 1);
    // The host stores the panel's own pointer as user data, and notifications depend on it: in the
    // refusal table, a panel whose user data cannot be read runs no callback.
    EXPECT_EQ(one.userData, first);
    EXPECT_FALSE(one.shown);
    EXPECT_EQ(one.lightIcon, 16700);
    EXPECT_EQ(one.darkIcon, 16704);
    // The first panel is placed at 230, 230 and the second 30 further along both axes, at 260,
    // 260, so that new panels do not cover each other.
    EXPECT_EQ(one.position.h, 230);
    EXPECT_EQ(one.position.v, 230);
    EXPECT_NE(one.visibility, nullptr);
    EXPECT_NE(one.sizeChanged, nullptr);
    EXPECT_NE(one.flyoutItem, nullptr);
    EXPECT_NE(one.flyoutPreOpen, nullptr);
    EXPECT_EQ(one.flyoutMenu, nullptr);
    const hostsim::HostPanelRecord two = record(second);
    EXPECT_EQ(two.position.h, 260);
    EXPECT_EQ(two.position.v, 260);

    EXPECT_TRUE(uiGlobals()->panels.contains(first));
    EXPECT_TRUE(uiGlobals()->panels.contains(second));
    EXPECT_FALSE(first->isShown());
}

TEST_F(PanelTest, LimitsFollowTheResizableSides) {
    struct Case {
        const char* name;
        bool width;
        bool height;
        float maxWidth;
        float maxHeight;
    };
    // A side the user cannot resize has its maximum equal to the requested size; a resizable one
    // may grow to 6000 in width or 3000 in height. The minimum is the requested size in all four
    // rows.
    const Case cases[] = {
        {"fixed", false, false, 240, 56},
        {"width only", true, false, 6000, 56},
        {"height only", false, true, 240, 3000},
        {"both", true, true, 6000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* panel = makePanel(Size(240, 56), c.width, c.height);
        const hostsim::HostPanelRecord made = record(panel);
        EXPECT_EQ(made.resizable, c.width || c.height);
        EXPECT_FLOAT_EQ(made.minimum.width, 240);
        EXPECT_FLOAT_EQ(made.minimum.height, 56);
        EXPECT_FLOAT_EQ(made.maximum.width, c.maxWidth);
        EXPECT_FLOAT_EQ(made.maximum.height, c.maxHeight);
        expectSize(panel->minimumSize(), 240, 56);
        expectSize(panel->maximumSize(), c.maxWidth, c.maxHeight);

        // Only a panel the user can resize takes new limits.
        panel->setMaximumSize(Size(500, 500));
        // One resizable side is enough for the new limit to be taken on both sides: the "width
        // only" panel goes from 6000 x 56 to 500 x 500. The fixed panel keeps 240 x 56.
        expectSize(panel->maximumSize(), c.width || c.height ? 500 : 240, c.width || c.height ? 500 : 56);
    }
}

TEST_F(PanelTest, TheViewFillsTheHostContentWindowAndCarriesAPanelWindow) {
    Panel* panel = makePanel(Size(240, 56));
    const hostsim::HostPanelRecord made = record(panel);
    ASSERT_NE(panel->window(), nullptr);
    ASSERT_NE(panel->view(), nullptr);
    const HWND view = panel->view()->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(view));
    EXPECT_EQ(GetParent(view), made.content);
    const LONG style = GetWindowLongW(view, GWL_STYLE);
    // The mask leaves out every other style bit, so the view may carry more styles without failing
    // the test.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN), LONG(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    EXPECT_TRUE(GetWindowLongW(view, GWL_EXSTYLE) & WS_EX_COMPOSITED);
    RECT client{};
    GetClientRect(view, &client);
    EXPECT_EQ(client.right, 240);
    EXPECT_EQ(client.bottom, 56);
    // The window property holds the panel's address, which leads from a bare window handle back to
    // its panel.
    EXPECT_EQ(GetPropW(view, L"VKC_PUI_WINDOW_ID"), reinterpret_cast<HANDLE>(panel));
    EXPECT_EQ(panel->window()->type(), vkc::pui::kHostPanelWindow);
    ASSERT_FALSE(controls.viewWindows.empty());
    EXPECT_EQ(controls.viewWindows.back().first, panel->view());
    EXPECT_EQ(controls.viewWindows.back().second, panel->window());
    expectSize(viewSize(panel), 240, 56);
}

TEST_F(PanelTest, WithoutIconsNothingIsCreated) {
    // The null icon pointer stops creation before any host panel, window or widget list exists.
    // The object must still answer every call below without touching those missing parts.
    Panel panel("Orthix", Size(240, 56), false, false, nullptr);
    EXPECT_EQ(panel.hostPanel(), nullptr);
    EXPECT_EQ(panel.window(), nullptr);
    EXPECT_EQ(panel.widgets(), nullptr);
    EXPECT_TRUE(hostsim::panels(host).empty());
    EXPECT_FALSE(uiGlobals()->panels.contains(&panel));
    // The getters answer from the requested size.
    expectSize(viewSize(&panel), 240, 56);
    expectSize(panel.minimumSize(), 240, 56);
    panel.show();
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(panel.setFlyoutItemCheckedAt(0, true));
}

TEST_F(PanelTest, DeletingThePanelDestroysItsHostPartsButNotTheFlyoutEntries) {
    Panel* panel = makePanel(Size(240, 56), true, true);
    PopupMenu* menu = makeMenu({{"a", "A"}, {"b", "B"}});
    panel->setFlyoutMenu(menu);
    ASSERT_EQ(hostsim::liveFlyoutMenus(host), 1u);
    // Both handles are copied now, because the panel cannot be asked for them once it is deleted.
    const HostPanelRef hostPanel = panel->hostPanel();
    const HWND view = panel->view()->GetSafeHwnd();
    // A re-check is waiting when the panel goes; it must not run on the deleted panel.
    ASSERT_TRUE(setPanelSizeMode(host, hostPanel, PanelSizeMode::Refused));
    panel->setSize(Size(300, 80));
    ASSERT_TRUE(panel->recheckPending());

    panels.clear();
    EXPECT_FALSE(hostsim::panelRecord(host, hostPanel).has_value());
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
    EXPECT_FALSE(IsWindow(view));
    EXPECT_EQ(uiGlobals()->panels.size(), 0u);
    // A refused size is given up within 120 ticks, so a timer left behind by the deleted panel
    // would have fired by the end of this step.
    host.advance(120);
    // The menu's records are still its own.
    ASSERT_EQ(menu->entries()->size(), 2u);
    EXPECT_EQ(menu->entries()->at(1)->id(), "b");
}

TEST_F(PanelTest, WidgetsGetTheirControlsOnThePanelView) {
    Panel* panel = makePanel();
    PopupMenu* widget = makeMenu({{"a", "A"}});
    panel->addWidget(widget);
    // Adding the same widget again must not list it twice, as the count below shows.
    panel->addWidget(widget);
    ASSERT_EQ(panel->widgets()->size(), 1u);
    ASSERT_NE(widget->nativeControl(), nullptr);
    // The handle is kept because removal destroys the control. The widget itself belongs to the
    // test and lives on, only without a window.
    const HWND control = widget->nativeControl()->GetSafeHwnd();
    EXPECT_EQ(GetParent(control), panel->view()->GetSafeHwnd());

    panel->removeWidget(widget);
    EXPECT_EQ(panel->widgets()->size(), 0u);
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(widget->window(), nullptr);
}

// ---- showing and hiding

TEST_F(PanelTest, ShowAndHideAskTheHostAndTheUsersChangesRunTheCallbacksInAContext) {
    Panel* panel = makePanel();
    int shownRuns = 0, shownDepth = 0, hiddenRuns = 0, hiddenDepth = 0;
    panel->setShownCallback(counter(shownRuns, shownDepth));
    panel->setHiddenCallback(counter(hiddenRuns, hiddenDepth));
    // Callbacks must run exactly one context deeper than this, and the depth must be back here
    // afterwards, so that each push is matched by a pop.
    const int outside = host.contextDepth();

    ASSERT_TRUE(hostsim::userShowPanel(host, panel->hostPanel()));
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(shownRuns, 1);
    EXPECT_EQ(shownDepth, outside + 1);
    ASSERT_TRUE(hostsim::userHidePanel(host, panel->hostPanel()));
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(hiddenRuns, 1);
    EXPECT_EQ(hiddenDepth, outside + 1);
    EXPECT_EQ(host.contextDepth(), outside);

    host.setCallLogEnabled(true);
    panel->toggle();
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(shownRuns, 2);
    // Clearing the log after toggle leaves only the calls made by hide. A single hide calls entry
    // 3 twice, yet the hidden callback runs just once: its count goes from 1 to 2.
    host.clearCallLog();
    panel->hide();
    EXPECT_EQ(callsOf(kPanelSuite, 3), 2u);
    EXPECT_EQ(hiddenRuns, 2);
    panel->setShown(true);
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(shownRuns, 3);
}

TEST_F(PanelTest, ACallbackMayReplaceItselfOrDeleteThePanel) {
    Panel* panel = makePanel();
    int replaced = 0;
    // The first show runs the outer body, which only installs the inner one, so replaced stays 0.
    // The second show runs the inner body and makes it 1. The setter is called while the old
    // callback is still executing, so the panel must not pull that callback away from under its
    // own run.
    panel->setShownCallback(new Recorded([&] { panel->setShownCallback(new Recorded([&] { ++replaced; })); }));
    hostsim::userShowPanel(host, panel->hostPanel());
    hostsim::userHidePanel(host, panel->hostPanel());
    hostsim::userShowPanel(host, panel->hostPanel());
    EXPECT_EQ(replaced, 1);

    const HostPanelRef hostPanel = panel->hostPanel();
    // The panel is deleted from inside its own notification, so nothing that runs after the
    // callback returns may touch the panel again.
    panel->setHiddenCallback(new Recorded([&] { panels.clear(); }));
    hostsim::userHidePanel(host, hostPanel);
    EXPECT_FALSE(hostsim::panelRecord(host, hostPanel).has_value());
}

TEST_F(PanelTest, NotificationsForAnUnknownOrDeletedPanelDoNothing) {
    Panel* panel = makePanel(Size(240, 56), true, true);
    int runs = 0, depth = 0;
    panel->setShownCallback(counter(runs, depth));
    panel->setResizedCallback(counter(runs, depth));
    // The record is a copy, so the notification functions the host was given can still be called
    // by hand after the panel is gone. The stale reference and the null one must both be ignored,
    // without reaching the two counting callbacks.
    const hostsim::HostPanelRecord made = record(panel);
    const HostPanelRef stale = panel->hostPanel();
    panels.clear();

    made.visibility(stale, true);
    made.sizeChanged(stale);
    made.flyoutItem(stale, 1);
    made.flyoutPreOpen(stale);
    made.visibility(nullptr, true);
    EXPECT_EQ(runs, 0);
}

// ---- sizes

TEST_F(PanelTest, SetSizeFollowsTheHostInEachMode) {
    struct Case {
        const char* name;
        PanelSizeMode mode;
        uint64_t ticks; // clock moved after the request
        double width;   // the view's afterwards
        double height;
        bool pending; // a re-check still waits afterwards
    };
    // Sixty ticks make a second: 30 is the half-second row and 120 the two-second row. An
    // immediate answer changes the view at once, but the re-check still waits until a later tick
    // finds the size settled. A refusing host leaves the view at 240 x 56, and the re-check ends
    // only after its rounds are used up.
    const Case cases[] = {
        {"at once", PanelSizeMode::Immediate, 0, 300, 80, true},
        {"at once, settled", PanelSizeMode::Immediate, 3, 300, 80, false},
        {"next tick, before it", PanelSizeMode::NextTick, 0, 240, 56, true},
        // 0.04 s is under three ticks.
        {"next tick, within 0.04 s", PanelSizeMode::NextTick, 2, 300, 80, false},
        {"next tick, settled", PanelSizeMode::NextTick, 6, 300, 80, false},
        {"refused, half a second", PanelSizeMode::Refused, 30, 240, 56, true},
        {"refused, two seconds", PanelSizeMode::Refused, 120, 240, 56, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* panel = makePanel(Size(240, 56), true, true);
        ASSERT_TRUE(hostsim::setPanelSizeMode(host, panel->hostPanel(), c.mode));
        int resized = 0, depth = 0;
        panel->setResizedCallback(counter(resized, depth));
        panel->setSize(Size(300, 80));
        host.advance(c.ticks);
        expectSize(viewSize(panel), c.width, c.height);
        // The requested size records what was asked for, whatever the host does with it, so it is
        // 300 x 80 even in the refused rows.
        expectSize(panel->requestedSize(), 300, 80);
        EXPECT_EQ(panel->recheckPending(), c.pending);
        // The callback runs once when the size arrives, and not again when a later re-check finds
        // the same size. A refused request runs it not at all.
        EXPECT_EQ(resized, c.width == 300 ? 1 : 0);
        // Deleting the row's panel keeps a re-check that is still waiting from running during the
        // next row.
        panels.clear();
    }
}

TEST_F(PanelTest, RefusedSizeStopsLookingAfterFiftyRounds) {
    Panel* panel = makePanel(Size(240, 56), true, true);
    ASSERT_TRUE(hostsim::setPanelSizeMode(host, panel->hostPanel(), PanelSizeMode::Refused));
    panel->setSize(Size(300, 80));
    int ticks = 0;
    // The clock moves one tick at a time so that the count shows when the looking ended. The bound
    // of 600 ticks, ten seconds of host time, makes an endless re-check fail instead of hanging
    // the test.
    while (panel->recheckPending() && ticks < 600) {
        host.advance(1);
        ++ticks;
    }
    EXPECT_FALSE(panel->recheckPending());
    // Fifty looks 0.02 s apart take at least one second.
    EXPECT_GE(ticks, 60);
    expectSize(viewSize(panel), 240, 56);
}

TEST_F(PanelTest, TheCurrentSizeSchedulesNoRecheck) {
    Panel* panel = makePanel(Size(240, 56), true, true);
    // A difference of 0.005 counts as the size the panel already has, so there is nothing to wait
    // for.
    panel->setSize(Size(240.005, 56));
    EXPECT_FALSE(panel->recheckPending());
    panel->setHeight(56);
    EXPECT_FALSE(panel->recheckPending());
}

TEST_F(PanelTest, SetHeightKeepsTheWidthAndSetFrameAlsoMoves) {
    Panel* panel = makePanel(Size(240, 56), true, true);
    panel->setHeight(90);
    // The clock is not moved here: unless a test sets another mode, the host answers a size
    // request at once.
    expectSize(viewSize(panel), 240, 90);
    expectSize(panel->requestedSize(), 240, 90);

    panel->setFrame(vkc::aip::Rect(40.4, 50.6, 320, 100));
    expectSize(viewSize(panel), 320, 100);
    const hostsim::HostPanelRecord moved = record(panel);
    // The host's position is in whole numbers, and the frame's origin is rounded to the nearest:
    // 40.4 becomes 40 and 50.6 becomes 51.
    EXPECT_EQ(moved.position.h, 40);
    EXPECT_EQ(moved.position.v, 51);
}

TEST_F(PanelTest, UserResizeMovesTheViewAndTheRequestOnlyWhileShown) {
    Panel* panel = makePanel(Size(240, 56), true, true);
    int resized = 0, depth = 0;
    panel->setResizedCallback(counter(resized, depth));

    ASSERT_TRUE(hostsim::userResizePanel(host, panel->hostPanel(), HostRealSize{320, 70}));
    expectSize(viewSize(panel), 320, 70);
    // The panel is still hidden, so the host's new size reaches the view and the callback but does
    // not replace the request. Once the panel is shown, the same kind of resize also becomes the
    // requested size, 400 x 90.
    expectSize(panel->requestedSize(), 240, 56);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(depth, host.contextDepth() + 1);

    hostsim::userShowPanel(host, panel->hostPanel());
    ASSERT_TRUE(hostsim::userResizePanel(host, panel->hostPanel(), HostRealSize{400, 90}));
    expectSize(viewSize(panel), 400, 90);
    expectSize(panel->requestedSize(), 400, 90);
    EXPECT_EQ(resized, 2);
}

// ---- flyout menu

TEST_F(PanelTest, TheFlyoutMenuShowsTheEntriesAndRoutesTheUsersChoice) {
    Panel* panel = makePanel();
    PopupMenu* menu = makeMenu({{"a", "Alpha"}, {"sep", "-"}, {"c", "Gamma"}, {"d", "Delta", false}});
    int early = 0, depth = 0;
    // Without flyout entries the callbacks are not kept.
    panel->setFlyoutItemCallback(counter(early, depth));
    panel->setFlyoutOpenCallback(counter(early, depth));
    EXPECT_EQ(panel->flyoutItemCallback(), nullptr);
    EXPECT_EQ(panel->flyoutOpenCallback(), nullptr);

    panel->setFlyoutMenu(menu);
    EXPECT_EQ(panel->flyoutEntries(), menu);
    EXPECT_EQ(record(panel).flyoutMenu, panel->hostFlyoutMenu());
    // Identifiers are the entry's position plus one, and the separator uses one up as well, so
    // "Gamma" at position 2 is item 3.
    const std::vector<hostsim::HostFlyoutItem> expected = {
        {1, "Alpha", false, true, kHostFlyoutNoMark},
        {2, "", true, true, kHostFlyoutNoMark},
        {3, "Gamma", false, true, kHostFlyoutNoMark},
        {4, "Delta", false, false, kHostFlyoutNoMark},
    };
    EXPECT_EQ(items(panel), expected);

    int chosen = 0, chosenDepth = 0, opened = 0, openedDepth = 0;
    // No menu position is -2, so the check for 2 cannot pass by accident if the callback never
    // ran.
    int selectedAtCallback = -2;
    panel->setFlyoutItemCallback(new Recorded([&] {
        ++chosen;
        chosenDepth = host.contextDepth();
        selectedAtCallback = menu->selectedIndex();
    }));
    panel->setFlyoutOpenCallback(counter(opened, openedDepth));
    ASSERT_TRUE(hostsim::userOpenFlyout(host, panel->hostPanel()));
    EXPECT_EQ(opened, 1);
    // The host reports identifier 3, which the panel turns into position 2. The menu's selection
    // must be set before the callback runs, because the callback reads it to learn what was
    // chosen.
    ASSERT_TRUE(hostsim::userChooseFlyoutItem(host, panel->hostPanel(), 3));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(selectedAtCallback, 2);
    EXPECT_EQ(menu->selectedIndex(), 2);
    EXPECT_EQ(chosenDepth, host.contextDepth() + 1);
    EXPECT_EQ(openedDepth, host.contextDepth() + 1);
    EXPECT_EQ(early, 0);
}

TEST_F(PanelTest, ANewFlyoutMenuReplacesTheOldHostMenuAndNullDetachesIt) {
    Panel* panel = makePanel();
    PopupMenu* first = makeMenu({{"a", "A"}});
    PopupMenu* second = makeMenu({{"b", "B"}, {"c", "C"}});
    panel->setFlyoutMenu(first);
    // The old reference is kept to show that the host disposed of that very menu, and not merely
    // that one live menu remains.
    const HostPanelFlyoutMenuRef old = panel->hostFlyoutMenu();
    panel->setFlyoutMenu(second);
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 1u);
    EXPECT_FALSE(hostsim::flyoutItems(host, old).has_value());
    EXPECT_EQ(items(panel).size(), 2u);
    EXPECT_EQ(record(panel).flyoutMenu, panel->hostFlyoutMenu());

    panel->setFlyoutMenu(nullptr);
    EXPECT_EQ(panel->hostFlyoutMenu(), nullptr);
    EXPECT_EQ(panel->flyoutEntries(), nullptr);
    EXPECT_EQ(record(panel).flyoutMenu, nullptr);
    EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
    EXPECT_FALSE(hostsim::userOpenFlyout(host, panel->hostPanel()));
    // Both menus are still whole: the panel never owned them.
    EXPECT_EQ(first->entries()->size(), 1u);
    EXPECT_EQ(second->entries()->size(), 2u);
}

TEST_F(PanelTest, CheckMarksByPositionAndByIdentifier) {
    Panel* panel = makePanel();
    panel->setFlyoutMenu(makeMenu({{"a", "A"}, {"sep", "-"}, {"c", "C"}}));
    struct Case {
        const char* name;
        int32_t index;
        bool accepted;
    };
    const Case cases[] = {
        {"first item", 0, true}, {"separator", 1, false},    {"last item", 2, true},
        {"negative", -1, false}, {"past the end", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panel->setFlyoutItemCheckedAt(c.index, true), c.accepted);
        // Each row marks a different position, so the mark read back can only come from this row's
        // call, and a refused position reads as unchecked.
        EXPECT_EQ(panel->isFlyoutItemCheckedAt(c.index), c.accepted);
    }
    EXPECT_EQ(checkedItems(panel), (std::vector<int32_t>{1, 3}));

    EXPECT_TRUE(panel->setFlyoutItemChecked("c", false));
    EXPECT_FALSE(panel->isFlyoutItemChecked("c"));
    EXPECT_TRUE(panel->isFlyoutItemChecked("a"));
    EXPECT_FALSE(panel->setFlyoutItemChecked("missing", true));
    EXPECT_FALSE(panel->isFlyoutItemChecked("missing"));
    EXPECT_EQ(checkedItems(panel), (std::vector<int32_t>{1}));
}

TEST_F(PanelTest, RebuildKeepsEachMarkWithItsEntry) {
    struct Case {
        const char* name;
        std::function<void(PopupMenu*)> change;
        std::vector<std::string> texts; // the host's items afterwards
        std::vector<int32_t> checked;
    };
    // "b" and "c" are checked before each change.
    const Case cases[] = {
        {"insert before a checked entry",
         [](PopupMenu* m) { m->insertEntry(new EntryData<void*>("x", "X", true, nullptr), "a"); },
         {"A", "X", "B", "C"},
         {3, 4}},
        {"remove an entry before them", [](PopupMenu* m) { delete m->removeEntry("a"); }, {"B", "C"}, {1, 2}},
        {"append one",
         [](PopupMenu* m) { m->pushEntry(new EntryData<void*>("z", "Z", true, nullptr)); },
         {"A", "B", "C", "Z"},
         {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* panel = makePanel();
        PopupMenu* menu = makeMenu({{"a", "A"}, {"b", "B"}, {"c", "C"}});
        panel->setFlyoutMenu(menu);
        ASSERT_TRUE(panel->setFlyoutItemChecked("b", true));
        ASSERT_TRUE(panel->setFlyoutItemChecked("c", true));
        c.change(menu);
        // The menu is changed behind the panel's back, so the host's items are brought up to date
        // by this call.
        panel->updateFlyoutMenu();
        std::vector<std::string> texts;
        for (const hostsim::HostFlyoutItem& item : items(panel))
            texts.push_back(item.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(checkedItems(panel), c.checked);
        EXPECT_TRUE(panel->isFlyoutItemChecked("b"));
        EXPECT_TRUE(panel->isFlyoutItemChecked("c"));
        panels.clear();
    }
}

TEST_F(PanelTest, TheBrightnessRefreshReachesEveryPanelsWidgets) {
    Panel* first = makePanel();
    Panel* second = makePanel();
    RefreshCounting a;
    RefreshCounting b;
    first->addWidget(&a);
    second->addWidget(&b);
    vkc::pui::refreshPanels();
    EXPECT_EQ(a.refreshes, 1);
    EXPECT_EQ(b.refreshes, 1);
    // The widgets are locals, while the panels live until tear-down, so they must be taken out
    // before they go out of scope.
    first->removeWidget(&a);
    second->removeWidget(&b);
}

// ---- the host refusing

TEST_F(PanelTest, ARefusedCreationLeavesAnEmptyPanel) {
    struct Case {
        const char* name;
        const char* suite;
        int entry;
    };
    // The refused suite first: once held, the suite is not asked for again.
    const Case cases[] = {
        {"suite refused", nullptr, 0},
        {"create", kPanelSuite, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row without a suite name refuses the whole panel suite; the other lets the suite be
        // had and fails its creating entry.
        if (c.suite)
            host.failEntry(c.suite, 1, c.entry, kHostBadParameterErr);
        else
            host.refuseSuite(kPanelSuite, 1);
        // The icons are present in both rows, so the refusal alone is what stops the creation.
        const vkc::core::ImageIDs icons;
        Panel panel("Orthix", Size(240, 56), false, false, &icons);
        EXPECT_EQ(panel.hostPanel(), nullptr);
        EXPECT_EQ(panel.window(), nullptr);
        EXPECT_FALSE(uiGlobals()->panels.contains(&panel));
        // With no host panel there is no size to wait for, so the request must not start a
        // re-check. In the same way, the flyout menu set below must not leave a host menu behind.
        panel.setSize(Size(300, 80));
        EXPECT_FALSE(panel.recheckPending());
        panel.setFlyoutMenu(makeMenu({{"a", "A"}}));
        EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
        // The failure must be lifted before the next row, which would otherwise meet this one's
        // refusal as well.
        host.clearFailures();
    }
}

TEST_F(PanelTest, EachRefusedEntryLeavesThePanelAsItWas) {
    struct Case {
        const char* name;
        const char* suite;
        int entry;
        // Runs with the entry already failing. Rows with an empty action test what the panel does
        // when check asks it, or when the host notifies it.
        std::function<void(Panel*, PopupMenu*)> act;
        std::function<void(PanelTest&, Panel*, const hostsim::HostPanelRecord& before)> check;
    };
    // The limits show two kinds of fallback. When setting fails, the old limit stays, such as 6000
    // x 3000. When reading fails, the getter answers with the requested size, 240 x 56, although
    // the host holds the larger maximum.
    const Case cases[] = {
        {"show", kPanelSuite, 3, [](Panel* p, PopupMenu*) { p->show(); },
         [](PanelTest&, Panel* p, const auto&) { EXPECT_FALSE(p->isShown()); }},
        {"is shown", kPanelSuite, 4, [](Panel* p, PopupMenu*) { p->show(); },
         [](PanelTest&, Panel* p, const auto&) { EXPECT_FALSE(p->isShown()); }},
        {"user data", kPanelSuite, 5, [](Panel*, PopupMenu*) {},
         [](PanelTest& t, Panel* p, const auto&) {
             // The shown notification finds its panel through the user data, so without it the
             // callback must not run, even though the host did show the panel.
             int runs = 0, depth = 0;
             p->setShownCallback(t.counter(runs, depth));
             hostsim::userShowPanel(t.host, p->hostPanel());
             EXPECT_EQ(runs, 0);
         }},
        {"size", kPanelSuite, 11, [](Panel*, PopupMenu*) {},
         [](PanelTest& t, Panel* p, const auto&) {
             hostsim::userResizePanel(t.host, p->hostPanel(), HostRealSize{300, 80});
             // Without the host's size the view takes the one last asked for.
             expectSize(viewSize(p), 240, 56);
         }},
        {"set minimum", kPanelSuite, 12, [](Panel* p, PopupMenu*) { p->setMinimumSize(Size(100, 20)); },
         [](PanelTest&, Panel* p, const auto&) { expectSize(p->minimumSize(), 240, 56); }},
        {"minimum", kPanelSuite, 13, [](Panel*, PopupMenu*) {},
         [](PanelTest&, Panel* p, const auto&) { expectSize(p->minimumSize(), 240, 56); }},
        {"set maximum", kPanelSuite, 14, [](Panel* p, PopupMenu*) { p->setMaximumSize(Size(500, 500)); },
         [](PanelTest&, Panel* p, const auto&) { expectSize(p->maximumSize(), 6000, 3000); }},
        {"maximum", kPanelSuite, 15, [](Panel*, PopupMenu*) {},
         [](PanelTest&, Panel* p, const auto&) { expectSize(p->maximumSize(), 240, 56); }},
        {"set size", kPanelSuite, 18, [](Panel* p, PopupMenu*) { p->setSize(Size(300, 80)); },
         [](PanelTest& t, Panel* p, const auto&) {
             // Moves far enough for any re-check to have run out, so a late change of the view
             // would show up as well.
             t.host.advance(120);
             expectSize(viewSize(p), 240, 56);
             EXPECT_FALSE(p->recheckPending());
         }},
        {"attach flyout", kPanelSuite, 27, [](Panel* p, PopupMenu* m) { p->setFlyoutMenu(m); },
         [](PanelTest& t, Panel* p, const auto& before) {
             // The host menu was already created when attaching it failed, so it has to be
             // disposed of again and the panel left without entries.
             EXPECT_EQ(p->flyoutEntries(), nullptr);
             EXPECT_EQ(p->hostFlyoutMenu(), nullptr);
             EXPECT_EQ(t.record(p).flyoutMenu, before.flyoutMenu);
             EXPECT_EQ(hostsim::liveFlyoutMenus(t.host), 0u);
         }},
        {"move", kPanelSuite, 31, [](Panel* p, PopupMenu*) { p->setFrame(vkc::aip::Rect(10, 10, 240, 56)); },
         [](PanelTest& t, Panel* p, const auto& before) { EXPECT_EQ(t.record(p).position.h, before.position.h); }},
        {"create flyout", kFlyoutSuite, 0, [](Panel* p, PopupMenu* m) { p->setFlyoutMenu(m); },
         [](PanelTest& t, Panel* p, const auto&) {
             EXPECT_EQ(p->flyoutEntries(), nullptr);
             EXPECT_EQ(hostsim::liveFlyoutMenus(t.host), 0u);
         }},
        {"append item", kFlyoutSuite, 3, [](Panel* p, PopupMenu* m) { p->setFlyoutMenu(m); },
         [](PanelTest& t, Panel* p, const auto&) {
             // The refused items are missing and cannot be marked; the rest work.
             EXPECT_EQ(t.items(p).size(), 0u);
             EXPECT_FALSE(p->setFlyoutItemCheckedAt(0, true));
         }},
        {"set mark", kFlyoutSuite, 10, [](Panel* p, PopupMenu* m) { p->setFlyoutMenu(m); },
         [](PanelTest& t, Panel* p, const auto&) {
             EXPECT_FALSE(p->setFlyoutItemCheckedAt(0, true));
             EXPECT_TRUE(t.checkedItems(p).empty());
         }},
        {"item mark", kFlyoutSuite, 11, [](Panel* p, PopupMenu* m) { p->setFlyoutMenu(m); },
         [](PanelTest&, Panel* p, const auto&) {
             EXPECT_FALSE(p->isFlyoutItemCheckedAt(0));
             EXPECT_FALSE(p->isFlyoutItemChecked("a"));
         }},
        {"separator query", kFlyoutSuite, 14, [](Panel* p, PopupMenu* m) { p->setFlyoutMenu(m); },
         [](PanelTest& t, Panel* p, const auto&) {
             // When the host cannot say whether an item is a separator, the item is treated as one
             // that takes no mark.
             EXPECT_FALSE(p->setFlyoutItemCheckedAt(0, true));
             EXPECT_TRUE(t.checkedItems(p).empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* panel = makePanel(Size(240, 56), true, true);
        PopupMenu* menu = makeMenu({{"a", "A"}, {"b", "B"}});
        const hostsim::HostPanelRecord before = record(panel);
        // Armed only after the panel and the snapshot exist, so creation succeeds and the failure
        // meets the action and the check alone.
        host.failEntry(c.suite, 1, c.entry, kHostBadParameterErr);
        c.act(panel, menu);
        c.check(*this, panel, before);
        // Lifted before the panel is deleted, so the deletion can reach the host normally and the
        // last expectation can demand that no flyout menu is left in any row.
        host.clearFailures();
        panels.clear();
        EXPECT_EQ(hostsim::liveFlyoutMenus(host), 0u);
    }
}

} // namespace
