// The custom widget's window: it fills its background in the interface colour, runs the client's draw callback once
// per paint with its device context as the drawing target (never again from inside, whatever the callback
// invalidates), greets and sees off the pointer once each, drags its text after a press and a move, and closes the
// borderless pop-up it sits in after reporting the press.
#include "UiFixture.h"

#include "ButtonDoubles.h"
#include "vkcpuiBorderlessPanel.h"
#include "vkcpuiCustomWidget.h"
#include "vkcpuiWindow.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim_ole.h"
#include "win32sim_window.h"

#include "afxwin.h"

#include <memory>
#include <string>
#include <vector>

namespace vkctest {
namespace {

using vkc::pui::CustomWidget;

// A 60 x 40 custom widget at (20, 30) that logs its presses and releases, with whether it had the focus then.
class TrailWidget : public CustomWidget {
public:
    TrailWidget() : CustomWidget(vkc::aip::Rect(20, 30, 60, 40)) {}

    void mouseDown(const vkc::aip::Point& point, int32_t modifiers) override {
        // Logged before the base class runs, so "focused" means the focus had arrived before the
        // press was reported.
        trail.push_back(std::string("down") + (hasFocus() ? " focused" : ""));
        CustomWidget::mouseDown(point, modifiers);
    }
    void mouseUp(int32_t modifiers) override {
        trail.push_back("up");
        CustomWidget::mouseUp(modifiers);
    }
    std::vector<std::string> trail;
};

// A borderless panel that logs, when hidden, what the widget had reported by then.
class WatchingPanel : public vkc::pui::BorderlessPanel {
public:
    WatchingPanel() : BorderlessPanel(false, vkc::aip::Point(0, 0), vkc::aip::Size(200, 150)) {}
    void hide() override {
        // Written before the base class hides the panel, into the widget's own trail, so that the
        // order of press, hide and release can be read from one list.
        if (watched)
            watched->trail.push_back("panel hidden");
        BorderlessPanel::hide();
    }
    // Not owned. While it is null, hiding logs nothing.
    TrailWidget* watched = nullptr;
};

class CustomWidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Drag records belong to the simulation and not to the fixture, so they are cleared on
        // both sides of a test.
        win32sim::clearDrags();
    }
    void TearDown() override {
        UiFixture::TearDown();
        // Counted after the base class has torn down, so a data object still alive here was never
        // released by its drag.
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
        win32sim::clearDrags();
    }

    // The fixture takes ownership; the returned pointer is for use within the test, until
    // destroy() is called on it.
    TrailWidget* addWidget() { return add(std::make_unique<TrailWidget>()); }
};

TEST_F(CustomWidgetTest, WithoutACallbackItShowsOnlyTheInterfaceBackground) {
    struct Case {
        const char* name;
        int windowType;
        int element;
    };
    const Case cases[] = {
        {"host panel", 1, 10},
        {"modal dialog kind", 2, 20},
    };
    setInterfaceColour(0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(makeWindow(c.windowType), nullptr);
        TrailWidget* widget = addWidget();
        const COLORREF background = themeColorRef(c.element, 10);
        // A tolerance of 0 over the full 60 x 40 area: a single pixel of another colour fails.
        EXPECT_EQ(inkCount(widget, RECT{0, 0, 60, 40}, differsFrom(background, 0)), 0u);
        EXPECT_EQ(pixel(widget, 0, 0), background);
    }
}

TEST_F(CustomWidgetTest, TheDrawCallbackDrawsOnTheWindowsDeviceContext) {
    TrailWidget* widget = addWidget();
    // Red beforehand, so the black seen inside the callback can only have been set by the painting
    // code.
    widget->setColor(vkc::aip::Color(1, 0, 0, 1));
    // Collected inside the callback and checked after painting, because this state is gone once
    // the paint ends.
    struct Seen {
        int runs = 0;
        bool painting = false;
        bool black = false;
        bool recorded = false;
        int depth = 0;
    } seen;
    widget->setDrawCallback(new RunCallback([&] {
        ++seen.runs;
        seen.painting = widget->isPainting();
        seen.black = widget->color().toCOLORREF() == RGB(0, 0, 0);
        seen.recorded = vkc::pui::__uiGlobals()->drawingWidget() == widget;
        seen.depth = host.contextDepth();
        // A failed assertion here leaves the lambda and not the test; it keeps the next line from
        // using a null context.
        ASSERT_NE(widget->drawingContext(), nullptr);
        win32sim::paintRect(widget->drawingContext()->GetSafeHdc(), RECT{10, 10, 20, 15}, RGB(0, 128, 255));
    }));
    widget->redraw();
    const win32sim::Image picture = render(widget);
    // The redraw request and the rendered picture together must cost a single run.
    EXPECT_EQ(seen.runs, 1);
    EXPECT_TRUE(seen.painting);
    EXPECT_TRUE(seen.black) << "the drawing colour is black for each draw";
    EXPECT_TRUE(seen.recorded);
    EXPECT_EQ(seen.depth, 1);
    EXPECT_EQ(picture.pixel(10, 10), RGB(0, 128, 255));
    // The right and bottom edges of a RECT are excluded: of the rectangle from (10, 10) to (20,
    // 15), the last painted pixel is (19, 14), and (20, 15) is background again.
    EXPECT_EQ(picture.pixel(19, 14), RGB(0, 128, 255));
    EXPECT_EQ(picture.pixel(20, 15), viewBackground());
    EXPECT_FALSE(widget->isPainting());
    EXPECT_EQ(widget->drawingContext(), nullptr);
    EXPECT_EQ(host.contextDepth(), 0);
}

TEST_F(CustomWidgetTest, ADrawCallbackInvalidatingItsWidgetRunsOncePerPaint) {
    TrailWidget* widget = addWidget();
    int runs = 0;
    widget->setDrawCallback(new RunCallback([&] {
        ++runs;
        // Invalidates the window and demands the paint at once, from within a paint. If this were
        // let through, the callback would call itself without end.
        widget->redraw();
        UpdateWindow(hwndOf(widget));
    }));
    // One paint at a time: a window left invalid would otherwise keep a picture's paints from ever finishing.
    for (int paint = 1; paint <= 2; ++paint) {
        SCOPED_TRACE(paint);
        widget->redraw();
        // UpdateWindow sends WM_PAINT directly when there is something to paint, so the run has
        // happened by the time it returns.
        UpdateWindow(hwndOf(widget));
        EXPECT_EQ(runs, paint);
        // The callback's own invalidation must not survive the paint, or Windows would keep asking
        // for another.
        EXPECT_FALSE(GetUpdateRect(hwndOf(widget), nullptr, FALSE)) << "left to paint again";
    }
}

TEST_F(CustomWidgetTest, ThePointerIsGreetedOnceAndSeenOffOnce) {
    TrailWidget* widget = addWidget();
    int enters = 0;
    int leaves = 0;
    widget->setMouseEnterCallback(new RunCallback([&] { ++enters; }));
    widget->setMouseLeaveCallback(new RunCallback([&] { ++leaves; }));
    for (POINT at : {POINT{5, 5}, POINT{6, 5}, POINT{30, 20}})
        ASSERT_TRUE(moveTo(widget, at));
    // Three moves inside the widget, but only the first one crossed its edge.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_TRUE(widget->isHovering());
    // The widget covers x 20 to 79 and y 30 to 69 of the view, so this point is well outside it.
    ASSERT_TRUE(clickView(POINT{300, 200}));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(widget->isHovering());
}

TEST_F(CustomWidgetTest, APressedDraggableWidgetDragsItsTextWithTheFirstMove) {
    struct Case {
        const char* name;
        bool draggable;
        std::string dragData;
        size_t drags;
        std::string dragged;
    };
    // Without drag text the widget's own text is dragged; its umlaut and sharp s also show that
    // non-ASCII characters come through intact.
    const Case cases[] = {
        {"drag text", true, "payload", 1, "payload"},
        {"no drag text: the widget text", true, "", 1, "Grüße"},
        {"not draggable", false, "payload", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // drags[0] is read below, so records of earlier cases must be gone.
        win32sim::clearDrags();
        TrailWidget* widget = addWidget();
        widget->setText("Grüße");
        widget->setDraggable(c.draggable);
        widget->setDragData(c.dragData);
        ASSERT_TRUE(moveTo(widget, POINT{10, 10}));
        // The button stays down, so the move that follows arrives as a move with a pressed button.
        win32sim::mouseDown();
        win32sim::pumpMessages();
        // A drag runs its own modal loop until the button is released, so the release has to come
        // from inside it. Without an expected drag no hook is set, since nothing would use it up.
        if (c.drags)
            win32sim::onModal([](HWND) {
                win32sim::mouseUp();
                return true;
            });
        // A single pixel is enough; there is no minimum distance to cover.
        ASSERT_TRUE(moveTo(widget, POINT{11, 10}));
        const std::vector<win32sim::DragRecord> drags = win32sim::drags();
        ASSERT_EQ(drags.size(), c.drags);
        if (c.drags) {
            EXPECT_EQ(drags[0].text, c.dragged);
            EXPECT_EQ(drags[0].allowedEffects, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
            // The drag took the release; the widget got it afterwards.
            EXPECT_EQ(widget->trail, (std::vector<std::string>{"down focused", "up"}));
            EXPECT_EQ(widget->clickOrDragState(), vkc::pui::CustomEventsWidget::kDrag);
        } else {
            // No drag consumed the release, so it is made here and the next case starts with the
            // button up.
            win32sim::mouseUp();
            win32sim::pumpMessages();
        }
        EXPECT_FALSE(widget->isTracking());
        destroy(widget);
    }
}

TEST_F(CustomWidgetTest, APressTakesTheFocusFirstWhenAskedAndBothButtonsReportIt) {
    struct Case {
        const char* name;
        bool takesFocus;
        MouseButton button;
        std::vector<std::string> trail;
        bool focused;
    };
    // The right button leaves the focus alone even when the widget is set to take it on a click.
    const Case cases[] = {
        {"left, takes the focus", true, MouseButton::Left, {"down focused", "up"}, true},
        {"left, leaves the focus", false, MouseButton::Left, {"down", "up"}, false},
        {"right", true, MouseButton::Right, {"down", "up"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the focus away from wherever the previous case left it, so that hasFocus()
        // reflects this click.
        SetFocus(viewWindow());
        TrailWidget* widget = addWidget();
        widget->setTakesFocusOnClick(c.takesFocus);
        ASSERT_TRUE(click(widget, c.button));
        EXPECT_EQ(widget->trail, c.trail);
        EXPECT_EQ(widget->hasFocus(), c.focused);
        destroy(widget);
    }
}

TEST_F(CustomWidgetTest, APressInsideABorderlessPanelClosesItAfterReportingThePress) {
    WatchingPanel popUp;
    ASSERT_NE(popUp.window(), nullptr);
    // The test keeps ownership; the window gets a plain pointer. Since this is destroyed before
    // popUp, the widget is removed from the window at the end.
    auto owned = std::make_unique<TrailWidget>();
    TrailWidget* inside = owned.get();
    popUp.window()->addWidget(inside);
    popUp.watched = inside;
    popUp.show();
    ASSERT_TRUE(popUp.isVisible());
    ASSERT_TRUE(click(inside));
    // The panel goes away on the press, not on the release, and the release still reaches the
    // widget in the hidden panel.
    EXPECT_EQ(inside->trail, (std::vector<std::string>{"down focused", "panel hidden", "up"}));
    EXPECT_FALSE(popUp.isVisible());
    popUp.window()->removeWidget(inside);
}

TEST_F(CustomWidgetTest, APressInAHostPanelLeavesBorderlessPanelsOpen) {
    WatchingPanel popUp;
    // Away from the host window, so it covers nothing there.
    SetWindowPos(popUp.nativeDialog()->GetSafeHwnd(), nullptr, 900, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    popUp.show();
    ASSERT_TRUE(popUp.isVisible());
    TrailWidget* widget = addWidget();
    // A call to hide() would now show up in this widget's trail, so the trail checked below proves
    // that none was made.
    popUp.watched = widget;
    ASSERT_TRUE(click(widget));
    EXPECT_EQ(widget->trail, (std::vector<std::string>{"down focused", "up"}));
    EXPECT_TRUE(popUp.isVisible());
}

} // namespace
} // namespace vkctest
