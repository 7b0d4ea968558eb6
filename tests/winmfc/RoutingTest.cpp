// How the button family's controls hand mouse input to their widgets: presses and releases with modifier bits,
// clicks on left releases inside the control only, double clicks, the resting pointer, leaving, and callbacks that
// delete the button.
#include "ButtonDoubles.h"

#include "vkcpuiCheckbox.h"
#include "vkcpuiRadioButton.h"
#include "vkcpuiWidget.h"
#include "vkcpui__NativeControls.h"

#include <algorithm>
#include <memory>

namespace vkctest {
namespace {

// Keeps the "click" and "double" entries in the order they arrived and drops the presses, releases
// and moves, so a test can compare the clicks without spelling out modifier bits or positions.
std::vector<std::string> clicksOf(const std::vector<std::string>& trail) {
    std::vector<std::string> out;
    std::copy_if(trail.begin(), trail.end(), std::back_inserter(out),
                 [](const std::string& s) { return s == "click" || s == "double"; });
    return out;
}

// Matches whole entries, so the bits must be exactly right: "down 5" does not satisfy a search for
// "down 4".
bool contains(const std::vector<std::string>& trail, const std::string& entry) {
    return std::find(trail.begin(), trail.end(), entry) != trail.end();
}

class RoutingTest : public ControlFixture {};

// Shift counts 1, Alt 2 and Ctrl 4, and the bits add up: Shift with Ctrl gives 5, all three give
// 7.
TEST_F(RoutingTest, PressAndReleaseCarryShiftAltAndCtrlAsBits) {
    struct Case {
        const char* name;
        unsigned held;
        int bits;
    };
    const Case cases[] = {
        {"none", win32sim::NoModifiers, 0},
        {"shift", win32sim::Shift, 1},
        {"alt", win32sim::Alt, 2},
        {"ctrl only", win32sim::Ctrl, 4},
        {"shift ctrl alt", win32sim::Shift | win32sim::Ctrl | win32sim::Alt, 7},
        {"shift ctrl", win32sim::Shift | win32sim::Ctrl, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trail;
        auto* button = add(std::make_unique<TrailButton>(trail));
        // The keys go down before the click and come up after it, so the press and the release
        // must both carry the same bits.
        win32sim::setModifiers(c.held);
        win32sim::pumpMessages();
        ASSERT_TRUE(click(button));
        win32sim::setModifiers(win32sim::NoModifiers);
        win32sim::pumpMessages();
        const std::string bits = std::to_string(c.bits);
        EXPECT_TRUE(contains(trail, "down " + bits)) << ::testing::PrintToString(trail);
        EXPECT_TRUE(contains(trail, "up " + bits)) << ::testing::PrintToString(trail);
        // The button writes to `trail`, which ends with this pass of the loop, so the button must
        // be destroyed first.
        destroy(button);
        win32sim::resetInput();
    }
}

// Windows delivers a double click as press, release, double-click message, release. Each left
// release clicks and the double-click message adds "double", hence "click", "double", "click" with
// a single "down". A right click is seen as a press but never as a click.
TEST_F(RoutingTest, OnlyLeftReleasesClickAndADoubleClickClicksTwice) {
    enum Input { LeftClick, DoubleClick, RightClick };
    struct Case {
        const char* name;
        Input input;
        std::vector<std::string> clicks;
        int presses;
    };
    const Case cases[] = {
        {"click", LeftClick, {"click"}, 1},
        {"double click", DoubleClick, {"click", "double", "click"}, 1},
        {"right click", RightClick, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trail;
        auto* button = add(std::make_unique<TrailButton>(trail));
        switch (c.input) {
        case LeftClick:
            ASSERT_TRUE(click(button));
            break;
        case DoubleClick:
            ASSERT_TRUE(doubleClick(button, POINT{10, 10}));
            break;
        case RightClick:
            ASSERT_TRUE(click(button, MouseButton::Right));
            break;
        }
        EXPECT_EQ(clicksOf(trail), c.clicks);
        // The second press of a double click is reported as the double click alone.
        EXPECT_EQ(
            std::count_if(trail.begin(), trail.end(), [](const std::string& s) { return s.rfind("down", 0) == 0; }),
            c.presses);
        destroy(button);
        win32sim::resetInput();
    }
}

class RestingTest : public CountingFixture {};

// The four moves separate what counts as news: entering, the same point again, the same point with
// Shift held, and a new point. Only the last two are reported as moves, and only the repeated
// point causes no repaint.
TEST_F(RestingTest, ARestingPointerChangesNothingUntilItMovesOrAKeyChanges) {
    std::vector<std::string> trail;
    auto* button = add(std::make_unique<TrailButton>(trail));
    // Draws the first picture before counting starts, so the counts below hold only repaints
    // caused by the pointer.
    render(button);

    // Coming in: hover, no move reported, the look changes.
    counting.paints = 0;
    ASSERT_TRUE(moveTo(button, POINT{10, 10}));
    EXPECT_TRUE(button->isHovering());
    EXPECT_TRUE(trail.empty()) << ::testing::PrintToString(trail);
    render(button);
    EXPECT_EQ(counting.paints, 1);

    counting.paints = 0;
    ASSERT_TRUE(moveTo(button, POINT{10, 10}));
    EXPECT_TRUE(trail.empty()) << ::testing::PrintToString(trail);
    render(button);
    // The render() just before this adds nothing by itself: the count rises only if the move made
    // the button ask for a repaint.
    EXPECT_EQ(counting.paints, 0);

    win32sim::setModifiers(win32sim::Shift);
    ASSERT_TRUE(moveTo(button, POINT{10, 10}));
    // The position is unchanged, so it is the modifier alone that makes this a move: "10,10" with
    // bit 1 for Shift.
    EXPECT_EQ(trail, std::vector<std::string>{"move 10,10 1"});
    render(button);
    EXPECT_EQ(counting.paints, 1);

    win32sim::setModifiers(win32sim::NoModifiers);
    ASSERT_TRUE(moveTo(button, POINT{11, 10}));
    EXPECT_EQ(trail, (std::vector<std::string>{"move 10,10 1", "move 11,10 0"}));
    render(button);
    // The count was last cleared before the resting move, so 2 is the Shift move and this one
    // together.
    EXPECT_EQ(counting.paints, 2);
}

class LeaveTest : public CountingFixture {};

TEST_F(LeaveTest, LeavingAHoveredButtonHidesItsTooltipAndTheNextMoveRearms) {
    std::vector<std::string> trail;
    auto* button = add(std::make_unique<TrailButton>(trail));
    button->setTooltip("Squares the selection");
    ASSERT_TRUE(moveTo(button, POINT{10, 10}));
    // Lets the simulated clock run on so that the tooltip appears; without it there would be
    // nothing for leaving to hide.
    win32sim::advanceClock(60);
    ASSERT_NE(tooltipWindow(), nullptr);
    ASSERT_TRUE(IsWindowVisible(tooltipWindow()));

    // Out onto the view's empty part.
    POINT away{300, 250};
    // The point is given in the view's coordinates, while mouseMove() expects screen coordinates.
    ClientToScreen(viewWindow(), &away);
    win32sim::mouseMove(away);
    win32sim::pumpMessages();
    EXPECT_EQ(counting.leaves, 1);
    EXPECT_FALSE(button->isHovering());
    EXPECT_FALSE(IsWindowVisible(tooltipWindow()));

    // Back in and out again: the first move in asked for a new leave notice.
    ASSERT_TRUE(moveTo(button, POINT{12, 8}));
    EXPECT_TRUE(button->isHovering());
    win32sim::mouseMove(away);
    win32sim::pumpMessages();
    // Windows sends one leave notice for each request, so a second one arrives only if the control
    // asked again when the pointer came back.
    EXPECT_EQ(counting.leaves, 2);
    EXPECT_FALSE(button->isHovering());
}

// A press the user drags off a control and releases elsewhere is backed out of: no click and no state change;
// brought back in before the release, it clicks. While the button is held the face follows the pointer: plain
// outside, lit inside.
TEST_F(RoutingTest, APressReleasedOutsideTheControlClicksNothing) {
    enum Kind { Text, Check, Radio };
    struct Case {
        const char* name;
        Kind kind;
        bool backIn;
        int clicks;
        int stateAfter;
    };
    const Case cases[] = {
        {"button released outside", Text, false, 0, 0},        {"button dragged back in", Text, true, 1, 0},
        {"check box released outside", Check, false, 0, 0},    {"check box dragged back in", Check, true, 1, 1},
        {"radio button released outside", Radio, false, 0, 0}, {"radio button dragged back in", Radio, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trail;
        vkc::pui::Widget* widget = nullptr;
        if (c.kind == Text)
            widget = add(std::make_unique<TrailButton>(trail));
        else if (c.kind == Check)
            widget = add(std::make_unique<vkc::pui::Checkbox>(vkc::aip::Point(20, 33), 120, "Keep", 0));
        else
            widget = add(std::make_unique<vkc::pui::RadioButton>(vkc::aip::Point(20, 33), 120, "Keep", 0, false));
        // The three kinds of widget are handled through these two interfaces: one takes the click
        // callback, the other tells whether the pointer counts as over the control.
        auto* clicks = dynamic_cast<vkc::pui::ClickWidget*>(widget);
        auto* events = dynamic_cast<vkc::pui::CustomEventsWidget*>(widget);
        int clicked = 0;
        clicks->setClickCallback(new RunCallback([&clicked] { ++clicked; }));
        // A press gives the control the focus, whose frame the plain face then shows too.
        ::SetFocus(widget->nativeControl()->GetSafeHwnd());
        // The two reference pictures are taken before the press, with the focus already set.
        // Otherwise the focus frame alone would make the later pictures differ from them.
        const win32sim::Image plain = render(widget);

        ASSERT_TRUE(moveTo(widget, centreOf(widget)));
        const win32sim::Image lit = render(widget);
        win32sim::mouseDown();
        win32sim::pumpMessages();
        POINT away{300, 250};
        ClientToScreen(viewWindow(), &away);
        // Two moves outside, one pixel apart: the first takes the pointer off the control, the
        // second checks that further moves out there do not light it again.
        for (int step = 0; step < 2; ++step) {
            win32sim::mouseMove(POINT{away.x + step, away.y});
            win32sim::pumpMessages();
            EXPECT_FALSE(events->isHovering());
            EXPECT_EQ(render(widget).pixels(), plain.pixels());
        }
        if (c.backIn) {
            ASSERT_TRUE(moveTo(widget, centreOf(widget)));
            EXPECT_TRUE(events->isHovering());
            EXPECT_EQ(render(widget).pixels(), lit.pixels());
        }
        // The release happens wherever the pointer now is, and that alone decides the result:
        // outside, no click and state 0; back inside, one click and state 1 for the check box and
        // the radio button.
        win32sim::mouseUp();
        win32sim::pumpMessages();
        EXPECT_EQ(clicked, c.clicks);
        if (c.kind == Check) {
            EXPECT_EQ(dynamic_cast<vkc::pui::Checkbox*>(widget)->state(), c.stateAfter);
        } else if (c.kind == Radio) {
            EXPECT_EQ(dynamic_cast<vkc::pui::RadioButton*>(widget)->state(), c.stateAfter);
        }
        destroy(widget);
        win32sim::resetInput();
    }
}

// The button is destroyed while its own input is being handled. The click callback runs on the
// first release, with half of the double click still to come; the other one runs on the second
// press, before the last release.
TEST_F(RoutingTest, ACallbackMayRemoveItsOwnButton) {
    struct Case {
        const char* name;
        bool onDoubleClick;
    };
    const Case cases[] = {{"click callback", false}, {"double-click callback", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trail;
        auto* button = add(std::make_unique<TrailButton>(trail));
        auto remove = new RunCallback([this, button] { destroy(button); });
        if (c.onDoubleClick)
            button->setDoubleClickCallback(remove);
        else
            button->setClickCallback(remove);
        // The window handle is taken now because `button` points to a deleted object once the
        // callback has run. The input is sent to this handle for the same reason, and no destroy()
        // follows at the end of the loop.
        const HWND hwnd = hwndOf(button);
        // Everything after the removing callback finds the control gone; the rest of the input goes nowhere.
        ASSERT_TRUE(win32sim::doubleClick(hwnd, POINT{10, 10}));
        win32sim::pumpMessages();
        EXPECT_FALSE(IsWindow(hwnd));
        win32sim::resetInput();
    }
}

} // namespace
} // namespace vkctest
