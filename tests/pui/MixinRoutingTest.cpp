// The event parts fed by a control's real input: the platform widget double's plain child window hands presses,
// moves, releases and leaves to its widget through the controls' shared routing.
#include "UiFixture.h"
#include "WidgetDouble.h"

#include "vkccoreCallback.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using vkctest::WidgetDouble;

// Lets a test give any function to a widget as a callback. The tests pass a new one and do not
// delete it, since the widget takes ownership. A clone copies the function, and what that function
// captured by reference still means the same locals of the test.
class Probe : public vkc::core::Callback {
public:
    explicit Probe(std::function<void()> body) : body_(std::move(body)) {}
    void execute() override { body_(); }
    Callback* clone() const override { return new Probe(*this); }

private:
    std::function<void()> body_;
};

class MixinRoutingTest : public vkctest::UiFixture {
protected:
    // The host keeps pushes and pops in two lists, so the current depth is the difference of their
    // lengths. The sizes are cast before subtracting, so one pop too many gives a negative depth
    // and does not wrap around.
    long contextDepth() const {
        const auto& seen = host.observations();
        return static_cast<long>(seen.pushedContexts.size()) - static_cast<long>(seen.poppedContexts.size());
    }
    // Presses at `from`, moves to `to` and releases there, in the widget's client coordinates.
    void pressMoveRelease(const vkc::pui::Widget* widget, POINT from, POINT to) {
        // A failed ASSERT_TRUE returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(moveTo(widget, from));
        win32sim::mouseDown();
        // The press is pumped before the pointer moves on, so that the control handles it as a
        // step of its own at the first point.
        win32sim::pumpMessages();
        ASSERT_TRUE(moveTo(widget, to));
        win32sim::mouseUp();
        win32sim::pumpMessages();
    }
};

TEST_F(MixinRoutingTest, PressesThroughTheControlEndAsClicksOrDrags) {
    struct Case {
        const char* name;
        bool customEvents;
        POINT to;
        // Expected clickOrDragState(): 1 for a press that ended as a click, 2 for a drag. The move
        // to (40, 12) makes a drag only with custom events enabled; without them the same input
        // ends as 1.
        int state;
    } const cases[] = {
        {"down and up at one point", true, {20, 10}, 1},
        {"down, move away, up", true, {40, 12}, 2},
        {"up without custom events", false, {40, 12}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = add(std::make_unique<WidgetDouble>(70, vkc::aip::Rect(10, 10, 80, 20)));
        widget->setCustomEventsEnabled(c.customEvents);
        pressMoveRelease(widget, POINT{20, 10}, c.to);
        EXPECT_EQ(widget->clickOrDragState(), c.state);
        EXPECT_FALSE(widget->isTracking());
        EXPECT_EQ(widget->downPoint().x, 20);
        // The next case puts its widget at the same place, so this one is removed and the
        // simulated input is reset between them.
        destroy(widget);
        win32sim::resetInput();
    }
}

TEST_F(MixinRoutingTest, TheControlReportsHoverClicksAndDoubleClicksToItsWidget) {
    auto* widget = add(std::make_unique<WidgetDouble>(20));
    int clicks = 0;
    int doubles = 0;
    widget->setClickCallback(new Probe([&] { ++clicks; }));
    widget->setDoubleClickCallback(new Probe([&] { ++doubles; }));
    ASSERT_TRUE(moveTo(widget, POINT{5, 5}));
    EXPECT_TRUE(widget->isHovering());
    ASSERT_TRUE(click(widget));
    EXPECT_EQ(clicks, 1);
    // The record is read after the callback has returned: it outlasts the click.
    EXPECT_EQ(vkc::pui::clickingWidget(), widget);
    // A double click reaches the widget as click, double click, click. With the single click
    // above, that makes three clicks and one double click.
    ASSERT_TRUE(doubleClick(widget, POINT{6, 6}));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 3);
    // Leaving the control ends the hover.
    POINT outside{5, 200};
    // The point is given in the view window's client coordinates, while the simulated pointer
    // moves in screen coordinates.
    ClientToScreen(viewWindow(), &outside);
    win32sim::mouseMove(outside);
    win32sim::pumpMessages();
    EXPECT_FALSE(widget->isHovering());
}

TEST_F(MixinRoutingTest, EveryCallbackRunsOneApplicationContextDeeperAndTheDepthIsBackAfter) {
    auto* widget = add(std::make_unique<WidgetDouble>(20));
    const long before = contextDepth();
    std::vector<long> depths;
    // Makes a new probe for each of the six setters, because a widget owns the callback it is
    // given and one object could not be shared. All of them append to the same vector.
    auto probe = [&] { return new Probe([&] { depths.push_back(contextDepth()); }); };
    widget->setClickCallback(probe());
    widget->setDoubleClickCallback(probe());
    widget->setValueChangedCallback(probe());
    widget->setValueChangingCallback(probe());
    widget->setDragOverCallback(probe());
    widget->setDropCallback(probe());
    ASSERT_TRUE(click(widget));
    ASSERT_TRUE(doubleClick(widget, POINT{4, 4}));
    widget->fireValueChanged();
    widget->fireValueChanging();
    widget->fireDragOver(vkc::aip::Point(1, 1));
    widget->fireDrop("abc", vkc::aip::Point(3, 4));
    // Click, click, double click, click, then the four fired by hand.
    EXPECT_EQ(depths, std::vector<long>(8, before + 1));
    EXPECT_EQ(contextDepth(), before);
}

TEST_F(MixinRoutingTest, AClickOnADisabledWidgetRunsNothingButRecordsIt) {
    auto* widget = add(std::make_unique<WidgetDouble>(20));
    int runs = 0;
    widget->setClickCallback(new Probe([&] { ++runs; }));
    widget->setDropCallback(new Probe([&] { ++runs; }));
    widget->setEnabled(false);
    // The disabled control takes no input; the public handle fires the click itself.
    EXPECT_FALSE(click(widget));
    widget->fireClick();
    widget->fireDrop("abc", vkc::aip::Point(3, 4));
    EXPECT_EQ(runs, 0);
    // The widget is recorded although its callback did not run, so a set record does not prove
    // that a click was handled.
    EXPECT_EQ(vkc::pui::clickingWidget(), widget);
}

TEST_F(MixinRoutingTest, AValueChangeFiredAgainFromItsOwnCallbackRunsOnce) {
    auto* widget = add(std::make_unique<WidgetDouble>(150));
    int runs = 0;
    widget->setValueChangedCallback(new Probe([&] {
        ++runs;
        // As a native control would report the text the callback sets.
        widget->setText("changed");
        // This fire comes while the first is still running and must be dropped. If it ran, it
        // would call this callback again, and so on without end.
        widget->fireValueChanged();
    }));
    widget->fireValueChanged();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(widget->text(), "changed");
}

TEST_F(MixinRoutingTest, AClickCallbackMayDestroyItsWidgetAndItsControl) {
    auto* widget = add(std::make_unique<WidgetDouble>(20));
    const long before = contextDepth();
    widget->setClickCallback(new Probe([&] { destroy(widget); }));
    // Read before the click, because the callback destroys the widget and it may not be asked for
    // its control afterwards.
    const HWND control = hwndOf(widget);
    ASSERT_TRUE(click(widget));
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(window()->widgets()->size(), 0u);
    // The context has to be popped without help from the widget, which no longer exists when its
    // callback returns.
    EXPECT_EQ(contextDepth(), before);
}

} // namespace
