// The public panel handle over the host's panels: what reaches the host at creation, widgets on the panel's view,
// handles made from a platform panel, early destruction, and the callbacks the user's actions run.
#include "UiFixture.h"
#include "WidgetHandleDouble.h"

#include "HostPanels.h"
#include "vkccorePanel.h"
#include "vkccore__Callback.h"
#include "vkccore__IntWindowContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpuiPanel.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

using vkc::core::ImageIDs;
using vkc::core::Panel;
using vkc::core::Rect;
using vkc::core::Size;

namespace vkctest {
namespace {

// Tests make panels through the public handle and compare it with two other views of the same
// panel: the simulated host's record and the core globals' panelMap. A panel counts as gone only
// when both have dropped it.
class PanelHandles : public UiFixture {
protected:
    PanelHandles() { windowType = 0; }

    // The result is null once a panel is destroyed, so tests that look for a host panel after its
    // end save this reference beforehand.
    static HostPanelRef hostOf(const Panel& panel) { return static_cast<HostPanelRef>(panel.platformWindow()); }
    // A panel unknown to the host yields a default record, so value checks fail instead of reading
    // an empty optional. Tests that ask whether the panel exists call hostsim::panelRecord
    // themselves.
    hostsim::HostPanelRecord record(const Panel& panel) const {
        std::optional<hostsim::HostPanelRecord> found = hostsim::panelRecord(host, hostOf(panel));
        return found ? *found : hostsim::HostPanelRecord{};
    }
    // The map is keyed by the platform panel, not by the handle, so copies of a handle give the
    // same answer.
    bool mapped(const Panel& panel) const { return coreGlobals()->panelMap.count(vkc::core::panelImpl(panel)) == 1; }
};

TEST_F(PanelHandles, SuccessivePanelsStepDownTheScreen) {
    Panel first("First", Size(240, 56), false, false, ImageIDs());
    Panel second("Second", Size(240, 56), false, false, ImageIDs());
    // Both panels are still open here, and the second stands 30 further right and down: 230 + 30 =
    // 260 on each axis.
    const hostsim::HostPanelRecord a = record(first), b = record(second);
    EXPECT_EQ(a.position.h, 230);
    EXPECT_EQ(a.position.v, 230);
    EXPECT_EQ(b.position.h, 260);
    EXPECT_EQ(b.position.v, 260);
    EXPECT_EQ(a.title, "First");
    EXPECT_EQ(a.identifier, "First");
    EXPECT_EQ(first.type(), vkc::core::kPanelWindowType);
    EXPECT_NE(first, second);
}

TEST_F(PanelHandles, MissingIconsBecomeTheDefaultPicture) {
    // The light icon comes from the first argument of ImageIDs and the dark one from the fourth. A
    // zero there gives 2501, even when the larger scale next to it is set, as the last case shows
    // with 16701.
    struct Case {
        const char* name;
        ImageIDs icons;
        int32_t light;
        int32_t dark;
    } cases[] = {
        {"none", ImageIDs(), 2501, 2501},
        {"both groups", ImageIDs(16700, 0, 16701, 16704, 0, 16705), 16700, 16704},
        {"dark only", ImageIDs(0, 0, 0, 16704, 0, 0), 2501, 16704},
        {"light only at a larger scale", ImageIDs(0, 16701, 0, 16704, 0, 0), 2501, 16704},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(c.name, Size(100, 40), false, false, c.icons);
        // This local hides the fixture's `host` for the rest of the loop body; record() still asks
        // the fixture's.
        const hostsim::HostPanelRecord host = record(panel);
        EXPECT_EQ(host.lightIcon, c.light);
        EXPECT_EQ(host.darkIcon, c.dark);
    }
}

// A direction that may be resized gets a wide maximum, 6000 across or 3000 down; a fixed one keeps
// the creation size. Width alone therefore gives 6000 by 56. The minimum is the creation size in
// all four cases.
TEST_F(PanelHandles, LimitsFollowTheResizableDirections) {
    struct Case {
        bool width;
        bool height;
        Size maximum;
        bool resizable;
    } cases[] = {
        {true, false, Size(6000, 56), true},
        {false, true, Size(240, 3000), true},
        {true, true, Size(6000, 3000), true},
        {false, false, Size(240, 56), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << c.height);
        Panel panel("Limits", Size(240, 56), c.width, c.height, ImageIDs());
        const hostsim::HostPanelRecord host = record(panel);
        EXPECT_EQ(host.resizable, c.resizable);
        EXPECT_EQ(host.minimum.width, 240);
        EXPECT_EQ(host.minimum.height, 56);
        EXPECT_EQ(panel.minimumSize(), Size(240, 56));
        EXPECT_EQ(panel.maximumSize(), c.maximum);
    }
}

TEST_F(PanelHandles, WidgetsGetTheirControlsOnThePanelsView) {
    Panel panel("Widgets", Size(240, 56), false, false, ImageIDs());
    WidgetHandleDouble widget(20, Rect(8, 22, 80, 20), "w");
    ASSERT_TRUE(panel.addWidget(widget));
    vkc::pui::Widget* platform = vkc::core::widgetImpl(widget);
    // Taken while the widget is on the panel, so that IsWindow can be asked about the same control
    // after the removal.
    const HWND control = hwndOf(platform);
    ASSERT_NE(control, nullptr);
    const HWND view = vkc::core::panelImpl(panel)->view()->GetSafeHwnd();
    EXPECT_EQ(GetParent(control), view);
    ASSERT_NE(widget.window(), nullptr);
    // The widget answers with a handle of its own, so the panels are compared by value and not by
    // address.
    EXPECT_EQ(*widget.window(), panel);
    // A widget already on the panel is refused, and the single removal below is then enough to
    // empty the widget list.
    EXPECT_FALSE(panel.addWidget(widget));

    EXPECT_TRUE(panel.removeWidget(widget));
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(widget.window(), nullptr);
    EXPECT_TRUE(panel.widgets().empty());
    // The second removal finds nothing to take off and reports that.
    EXPECT_FALSE(panel.removeWidget(widget));
}

TEST_F(PanelHandles, HandlesFromAPlatformPanelShareItsOwner) {
    // Held by pointer so that the last handle can be dropped at a chosen point, before the closing
    // checks.
    auto panel = std::make_unique<Panel>("Owner", Size(240, 56), false, false, ImageIDs());
    vkc::pui::Panel* platform = vkc::core::panelImpl(*panel);
    ASSERT_NE(platform, nullptr);

    // wrapPanel returns a new handle that the caller must delete. It joins the existing container,
    // which raises the count from 1 to 2, and does not start a second owner.
    std::unique_ptr<Panel> wrapped(vkc::core::wrapPanel(platform));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_FALSE(wrapped->isEmpty());
    EXPECT_EQ(*wrapped, *panel);
    EXPECT_EQ(vkc::core::__windowContainer(*wrapped)->refCount, 2);
    wrapped.reset();
    // The panel outlives the wrapped handle.
    EXPECT_TRUE(mapped(*panel));
    EXPECT_TRUE(hostsim::panelRecord(host, hostOf(*panel)).has_value());

    // A platform panel no panel handle owns gives an empty handle.
    const size_t windows = coreGlobals()->windowRegistry.size();
    {
        // Only its address is looked up.
        int notAPanel = 0;
        Panel unmapped(reinterpret_cast<vkc::pui::Panel*>(&notAPanel));
        EXPECT_TRUE(unmapped.isEmpty());
        EXPECT_FALSE(unmapped.isVisible());
    }
    {
        // A null platform panel still gives a handle object, an empty one, so callers test
        // isEmpty() and not the pointer.
        std::unique_ptr<Panel> none(vkc::core::wrapPanel(nullptr));
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->isEmpty());
    }
    // Neither empty handle may leave an entry behind in the window registry.
    EXPECT_EQ(coreGlobals()->windowRegistry.size(), windows);

    // The last handle unmaps the panel and takes the host panel down.
    const HostPanelRef hostPanel = hostOf(*panel);
    panel.reset();
    EXPECT_TRUE(coreGlobals()->panelMap.empty());
    EXPECT_FALSE(hostsim::panelRecord(host, hostPanel).has_value());
}

TEST_F(PanelHandles, AMappedPanelWhoseOwnerLeftTheRegistryIsNotOwnedTwice) {
    Panel panel("Owner", Size(240, 56), false, false, ImageIDs());
    vkc::core::__IntWindowContainer* owner = vkc::core::__windowContainer(panel);
    // Sets up a mismatch: the platform panel stays in panelMap while its owner can no longer be
    // found under its key.
    coreGlobals()->windowRegistry.remove(owner->key);
    {
        // With no owner to share, the handle must stay empty. Taking the panel over would give it
        // two owners, and the end of this scope would delete it under the first handle.
        Panel second(vkc::core::panelImpl(panel));
        EXPECT_TRUE(second.isEmpty());
        EXPECT_NE(second, panel);
    }
    // Still the first handle's: deleting the second did not take the platform panel with it.
    EXPECT_NE(vkc::core::panelImpl(panel), nullptr);
    EXPECT_TRUE(hostsim::panelRecord(host, hostOf(panel)).has_value());
    // The owner goes back under its old key, so the first handle is registered again when it is
    // released at the end of the test.
    coreGlobals()->windowRegistry.add(owner->key, owner);
}

TEST_F(PanelHandles, DestroyLeavesEveryHandleEmpty) {
    Panel panel("Doomed", Size(240, 56), false, false, ImageIDs());
    // The copy shares the panel, so destroying through one handle has to show in the other.
    Panel copy(panel);
    // Must be read before destroy(), after which platformWindow() is null.
    const HostPanelRef hostPanel = hostOf(panel);
    panel.show();
    ASSERT_TRUE(copy.isVisible());

    copy.destroy();
    EXPECT_FALSE(hostsim::panelRecord(host, hostPanel).has_value());
    EXPECT_TRUE(coreGlobals()->panelMap.empty());
    // Both handles are asked, the one that called destroy() and the one that did not: queries give
    // default values, and changes are refused.
    for (Panel* handle : {&panel, &copy}) {
        EXPECT_TRUE(handle->isEmpty());
        EXPECT_EQ(handle->frame(), Rect());
        EXPECT_FALSE(handle->isVisible());
        EXPECT_EQ(handle->platformWindow(), nullptr);
        // A fresh widget for each handle, so the refusal can only come from the empty panel and
        // not from an earlier attempt.
        WidgetHandleDouble widget(20);
        EXPECT_FALSE(handle->addWidget(widget));
        EXPECT_EQ(handle->minimumSize(), Size());
    }
    // Once more changes nothing.
    copy.destroy();
    EXPECT_TRUE(panel.isEmpty());
}

TEST_F(PanelHandles, AssigningGivesUpThePreviousPanel) {
    Panel first("First", Size(100, 40), false, false, ImageIDs());
    const HostPanelRef firstHost = hostOf(first);
    Panel second("Second", Size(100, 40), false, false, ImageIDs());
    // `first` was the only handle on its panel, so the assignment takes that host panel down and
    // leaves one mapped panel with two handles.
    first = second;
    EXPECT_EQ(first, second);
    EXPECT_FALSE(hostsim::panelRecord(host, firstHost).has_value());
    EXPECT_EQ(coreGlobals()->panelMap.size(), 1u);
    // Assigning a handle to itself must neither release the shared panel nor count it again: the
    // count stays at 2, for `first` and `second`.
    first = std::as_const(first);
    EXPECT_EQ(vkc::core::__windowContainer(second)->refCount, 2);
}

TEST_F(PanelHandles, UserActionsRunTheHandlesCallbacks) {
    Panel panel("Callbacks", Size(240, 56), true, true, ImageIDs());
    RunCounter shown, hidden, resized;
    panel.setShownCallback(CountingCallback(&shown, &RunCounter::run));
    panel.setHiddenCallback(CountingCallback(&hidden, &RunCounter::run));
    panel.setResizedCallback(CountingCallback(&resized, &RunCounter::run));
    ASSERT_NE(panel.shownCallback(), nullptr);
    ASSERT_NE(panel.hiddenCallback(), nullptr);
    ASSERT_NE(panel.resizedCallback(), nullptr);

    // The user's actions enter through the simulated host and not through the handle, so
    // visibility and size have to travel back from the host before the handle can report them.
    ASSERT_TRUE(hostsim::userShowPanel(host, hostOf(panel)));
    EXPECT_TRUE(panel.isVisible());
    ASSERT_TRUE(hostsim::userHidePanel(host, hostOf(panel)));
    EXPECT_FALSE(panel.isVisible());
    ASSERT_TRUE(hostsim::userResizePanel(host, hostOf(panel), HostRealSize{300, 80}));
    EXPECT_EQ(shown.runs, 1);
    EXPECT_EQ(hidden.runs, 1);
    EXPECT_EQ(resized.runs, 1);
    EXPECT_EQ(panel.frame().size, Size(300, 80));

    // Showing by program runs the shown callback as well, which takes the count from 1 to 2.
    panel.setVisible(true);
    EXPECT_TRUE(record(panel).shown);
    EXPECT_EQ(shown.runs, 2);
}

TEST_F(PanelHandles, SizeRequestsReachTheView) {
    Panel panel("Sizes", Size(240, 56), true, true, ImageIDs());
    panel.setSize(Size(300, 80));
    EXPECT_EQ(panel.frame().size, Size(300, 80));
    // Only the height changes; the width of 300 from the request before is kept.
    panel.setHeight(90);
    EXPECT_EQ(panel.frame().size, Size(300, 90));
    panel.setMaximumSize(Size(400, 100));
    EXPECT_EQ(panel.maximumSize(), Size(400, 100));
    panel.setMinimumSize(Size(200, 50));
    EXPECT_EQ(panel.minimumSize(), Size(200, 50));
}

TEST_F(PanelHandles, WithoutTheGlobalsAPanelIsEmpty) {
    // Every step up to reattachCoreGlobals() runs without globals, including the panel's
    // destructor, which is why the panel has a scope of its own.
    detachCoreGlobals();
    {
        Panel panel("Nothing", Size(240, 56), false, false, ImageIDs());
        EXPECT_TRUE(panel.isEmpty());
        // Calls on the empty handle must simply return.
        panel.show();
        panel.destroy();
    }
    reattachCoreGlobals();
    // No host panel may have been made on the way to the empty handle.
    EXPECT_TRUE(hostsim::panels(host).empty());
}

} // namespace
} // namespace vkctest
