// The event mix-ins: how a fire runs the callback the public handle set, and the custom mouse state.
#include "PluginFixture.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreCallback.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiDroppableWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vkc::pui::__PluginGlobals;

// Joins the four event parts in one widget, so that one table of kinds can drive every fire on the
// same type. The tests call the fires directly and place no control in a window.
class TestWidget : public vkc::pui::Widget,
                   public vkc::pui::ClickWidget,
                   public vkc::pui::ValueChangedWidget,
                   public vkc::pui::ValueChangingWidget,
                   public vkc::pui::DroppableWidget {
public:
    TestWidget() : Widget(70, vkc::aip::Rect(0, 0, 10, 10), "") {}
    // Makes a plain new widget; the callbacks and other state of this one are not carried over.
    Widget* clone() const override { return new TestWidget(); }
};

// A callback running `body`; counts the live ones.
class Probe : public vkc::core::Callback {
public:
    explicit Probe(std::function<void()> body) : body_(std::move(body)) { ++live; }
    // clone() goes through this constructor, so it has to count as well: the copy's destructor
    // subtracts one, and without the increment the count would end up too low.
    Probe(const Probe& other) : Callback(other), body_(other.body_) { ++live; }
    ~Probe() override { --live; }
    void execute() override { body_(); }
    Callback* clone() const override { return new Probe(*this); }
    // Shared by all probes of the program, so each test has to bring it back to zero; TearDown
    // checks that.
    static inline int live = 0;

private:
    std::function<void()> body_;
};

// The fires that run a callback the handle set, each with its slot in the interface record (drag and drop record
// nothing) and whether a disabled widget skips it.
struct Kind {
    const char* name;
    // Plain function pointers are enough, because the lambdas in the table capture nothing and
    // convert to them. The widget to act on is passed in on each call.
    void (*set)(TestWidget&, vkc::core::Callback*);
    void (*fire)(TestWidget&);
    // Points to an accessor that returns the slot by reference, so one entry serves both to read
    // the recorded widget and to clear it. It is null for drag over and drop, and must be checked
    // before the call.
    vkc::pui::Widget*& (__PluginGlobals::*recorded)();
    bool skippedWhenDisabled;
    // Whether the fire runs at all without the interface layer's record.
    bool runsWithoutRecord;
};

// The recorded widget of a kind; null for the kinds that record nothing.
vkc::pui::Widget* recordedOf(__PluginGlobals* globals, const Kind& kind) {
    return kind.recorded ? (globals->*kind.recorded)() : nullptr;
}

// Keeps the record from holding the address of a widget that is destroyed at the end of a loop
// pass. For a kind without a slot it does nothing.
void clearRecord(__PluginGlobals* globals, const Kind& kind) {
    if (kind.recorded)
        (globals->*kind.recorded)() = nullptr;
}

// The two flags that end an entry are separate rules. Clicks are skipped when disabled and need
// the record (true, false); the value fires do neither (false, true); drag over and drop are
// skipped when disabled but run without the record (true, true).
const Kind kKinds[] = {
    {"click", [](TestWidget& w, vkc::core::Callback* c) { w.setClickCallback(c); },
     [](TestWidget& w) { w.fireClick(); }, &__PluginGlobals::clickingWidget, true, false},
    {"double click", [](TestWidget& w, vkc::core::Callback* c) { w.setDoubleClickCallback(c); },
     [](TestWidget& w) { w.fireDoubleClick(); }, &__PluginGlobals::doubleClickingWidget, true, false},
    {"value changed", [](TestWidget& w, vkc::core::Callback* c) { w.setValueChangedCallback(c); },
     [](TestWidget& w) { w.fireValueChanged(); }, &__PluginGlobals::valueChangedWidget, false, true},
    {"value changing", [](TestWidget& w, vkc::core::Callback* c) { w.setValueChangingCallback(c); },
     [](TestWidget& w) { w.fireValueChanging(); }, &__PluginGlobals::valueChangingWidget, false, true},
    {"drag over", [](TestWidget& w, vkc::core::Callback* c) { w.setDragOverCallback(c); },
     [](TestWidget& w) { w.fireDragOver(vkc::aip::Point(1, 2)); }, nullptr, true, true},
    {"drop", [](TestWidget& w, vkc::core::Callback* c) { w.setDropCallback(c); },
     [](TestWidget& w) { w.fireDrop("x", vkc::aip::Point(1, 2)); }, nullptr, true, true},
};

class MixinTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp, so the choice is in place when
    // the base fixture sets itself up.
    MixinTest() { withFacade = true; }
    void TearDown() override {
        PluginFixture::TearDown();
        // The locals of the test body are destroyed before TearDown runs, so a probe still counted
        // here has outlived the widget that should have deleted it.
        EXPECT_EQ(Probe::live, 0) << "a callback was leaked";
    }
    // Application contexts pushed and not yet popped.
    long contextDepth() const {
        // The casts come before the subtraction, so a pop without its push shows as a negative
        // depth.
        const auto& seen = host.observations();
        return static_cast<long>(seen.pushedContexts.size()) - static_cast<long>(seen.poppedContexts.size());
    }
};

TEST_F(MixinTest, EachFireRunsItsCallbackOnceInOnePushedContextAndRecordsTheWidget) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        const long before = contextDepth();
        int runs = 0;
        // The depth and the record are captured while the callback runs and compared afterwards.
        // The context is popped before the fire returns, so looking at the depth only then would
        // show no difference.
        long depthInside = 0;
        vkc::pui::Widget* recordedInside = nullptr;
        kind.set(widget, new Probe([&] {
                     ++runs;
                     depthInside = contextDepth();
                     recordedInside = recordedOf(uiGlobals(), kind);
                 }));
        kind.fire(widget);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(depthInside, before + 1);
        EXPECT_EQ(recordedInside, kind.recorded ? &widget : nullptr);
        EXPECT_EQ(contextDepth(), before);
        clearRecord(uiGlobals(), kind);
    }
}

TEST_F(MixinTest, ADisabledWidgetIsRecordedButOnlyTheValueFiresRunItsCallback) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        widget.setEnabled(false);
        int runs = 0;
        kind.set(widget, new Probe([&] { ++runs; }));
        kind.fire(widget);
        // For example, a disabled widget gives 0 runs for a click and 1 for a value change. The
        // check after this one expects the widget in the slot in both cases, so recording does not
        // depend on the callback running.
        EXPECT_EQ(runs, kind.skippedWhenDisabled ? 0 : 1);
        EXPECT_EQ(recordedOf(uiGlobals(), kind), kind.recorded ? &widget : nullptr);
        clearRecord(uiGlobals(), kind);
    }
}

TEST_F(MixinTest, AFireOfTheSameKindFromItsOwnCallbackIsDropped) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        int runs = 0;
        kind.set(widget, new Probe([&] {
                     ++runs;
                     // Fires again from inside the same fire. If this were not dropped, the
                     // callback would call itself without end.
                     kind.fire(widget);
                 }));
        kind.fire(widget);
        EXPECT_EQ(runs, 1);
        // Once it has returned, the next fire runs again.
        kind.fire(widget);
        // Exactly 2: the second outer fire ran, and the one nested in it was dropped like the
        // first.
        EXPECT_EQ(runs, 2);
    }
}

// A window runs these from its message loop, where an exception would end the host: the failure ends the action,
// is named on the debugger output, and the widget takes the next event.
TEST_F(MixinTest, AThrowingCallbackEndsThereToldWithTheContextPoppedAndTheWidgetReady) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        const long before = contextDepth();
        int runs = 0;
        kind.set(widget, new Probe([&] {
                     // Only the first run throws, so the second fire shows whether the widget was
                     // made ready again. Had the exception left it marked as busy, that fire would
                     // be dropped as a nested one and runs would stay at 1.
                     if (++runs == 1)
                         throw std::runtime_error("handler failed");
                 }));
        // Cleared for each kind, because the output is compared as a whole: the failed fire must
        // have written this one message and nothing else.
        win32sim::clearDebugOutput();
        EXPECT_NO_THROW(kind.fire(widget));
        EXPECT_EQ(win32sim::debugOutput(),
                  std::vector<std::string>{
                      "Plug-in callback failed in a window's callback: std::runtime_error: handler failed\n"});
        EXPECT_EQ(contextDepth(), before);
        kind.fire(widget);
        EXPECT_EQ(runs, 2);
    }
}

TEST_F(MixinTest, ACallbackMayDestroyItsWidgetOrReplaceItself) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const long before = contextDepth();
        {
            // On the heap, since its own callback deletes it in the middle of the fire. Whatever
            // the fire still has to do after that, such as popping the context, must work without
            // the widget.
            auto* widget = new TestWidget();
            kind.set(*widget, new Probe([widget] { delete widget; }));
            kind.fire(*widget);
            // The widget and its callback are gone; the context is popped all the same.
            EXPECT_EQ(Probe::live, 0);
            EXPECT_EQ(contextDepth(), before);
        }
        {
            TestWidget widget;
            int outerRuns = 0;
            int innerRuns = 0;
            kind.set(widget, new Probe([&] {
                         ++outerRuns;
                         // Setting a callback from inside the running one must not delete the
                         // running one at once. Both probes exist until it returns, so the count
                         // is 2 here. innerRuns is a local of the enclosing block, so the new
                         // callback can still count into it when the old one is gone.
                         kind.set(widget, new Probe([&] { ++innerRuns; }));
                         // Still running: the replaced callback stays alive until it returns.
                         EXPECT_EQ(Probe::live, 2);
                     }));
            kind.fire(widget);
            // The replaced probe has been deleted after its run, and the widget holds the new one.
            // The next fire therefore reaches only the new callback, which leaves both counters at
            // 1.
            EXPECT_EQ(Probe::live, 1);
            kind.fire(widget);
            EXPECT_EQ(outerRuns, 1);
            EXPECT_EQ(innerRuns, 1);
        }
    }
}

TEST_F(MixinTest, WithoutTheInterfaceRecordClicksDoNothingAndTheOtherFiresStillRun) {
    // This local hides the fixture's member of the same name for the rest of the test.
    vkc::aip::__PluginGlobals* host = hostGlobals();
    __PluginGlobals* saved = host->uiGlobals;
    // The record is only detached, not deleted; saved keeps it so that it can be put back.
    host->uiGlobals = nullptr;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        int runs = 0;
        kind.set(widget, new Probe([&] { ++runs; }));
        kind.fire(widget);
        EXPECT_EQ(runs, kind.runsWithoutRecord ? 1 : 0);
    }
    // The checks in the loop are of the EXPECT kind, which do not leave the test, so the record is
    // put back even when one of them fails.
    host->uiGlobals = saved;
}

TEST_F(MixinTest, ADropsTextAndPointAndADragOversPointAreReadableOnlyWhileItsCallbackRuns) {
    TestWidget widget;
    // The callback copies the values out, because the widget drops them when the fire ends: "abc"
    // and (3, 4) are readable inside, an empty text and (0, 0) afterwards.
    std::string textInside;
    vkc::aip::Point dropInside;
    widget.setDropCallback(new Probe([&] {
        textInside = widget.droppedText();
        dropInside = widget.dropPoint();
    }));
    widget.fireDrop("abc", vkc::aip::Point(3, 4));
    EXPECT_EQ(textInside, "abc");
    EXPECT_EQ(dropInside.x, 3);
    EXPECT_EQ(dropInside.y, 4);
    EXPECT_EQ(widget.droppedText(), "");
    EXPECT_EQ(widget.dropPoint().x, 0);
    EXPECT_EQ(widget.dropPoint().y, 0);

    vkc::aip::Point overInside;
    widget.setDragOverCallback(new Probe([&] { overInside = widget.dragOverPoint(); }));
    widget.fireDragOver(vkc::aip::Point(7, 8));
    EXPECT_EQ(overInside.x, 7);
    EXPECT_EQ(overInside.y, 8);
    EXPECT_EQ(widget.dragOverPoint().x, 0);
    EXPECT_EQ(widget.dragOverPoint().y, 0);

    // A throwing callback leaves nothing behind either.
    widget.setDropCallback(new Probe([] { throw std::runtime_error("drop failed"); }));
    EXPECT_NO_THROW(widget.fireDrop("abc", vkc::aip::Point(3, 4)));
    EXPECT_EQ(widget.droppedText(), "");
    EXPECT_EQ(widget.dropPoint().x, 0);
}

TEST_F(MixinTest, TheRecordedWidgetsAreReadThroughTheAccessorsAndAreNullWithoutTheRecord) {
    TestWidget widget;
    // No callback is set on this widget; the fires record it all the same.
    widget.fireClick();
    widget.fireValueChanged();
    widget.fireValueChanging();
    EXPECT_EQ(vkc::pui::clickingWidget(), &widget);
    EXPECT_EQ(vkc::pui::valueChangedWidget(), &widget);
    EXPECT_EQ(vkc::pui::valueChangingWidget(), &widget);
    TestWidget other;
    other.fireValueChanged();
    EXPECT_EQ(vkc::pui::valueChangedWidget(), &other);
    // Each kind has a slot of its own: the other widget's value change replaced only that slot,
    // and the click slot still holds the first widget.
    EXPECT_EQ(vkc::pui::clickingWidget(), &widget);

    vkc::aip::__PluginGlobals* host = hostGlobals();
    __PluginGlobals* saved = host->uiGlobals;
    host->uiGlobals = nullptr;
    EXPECT_EQ(vkc::pui::clickingWidget(), nullptr);
    EXPECT_EQ(vkc::pui::valueChangedWidget(), nullptr);
    EXPECT_EQ(vkc::pui::valueChangingWidget(), nullptr);
    host->uiGlobals = saved;
    // The slots would otherwise keep the addresses of two locals that are about to be destroyed.
    // The loop variable is a reference to the pointer, so the assignment reaches the record
    // itself.
    for (vkc::pui::Widget*& slot : uiGlobals()->eventWidgets)
        slot = nullptr;
}

struct MouseStep {
    enum { Down, Move, Up } what;
    // Not used for Up, because mouseUp() takes no point; the table writes 0, 0 there.
    double x, y;
};

TEST(CustomEvents, PressesEndAsClicksOrDragsByWhereThePointerWent) {
    struct Case {
        const char* name;
        bool enabled;
        std::vector<MouseStep> steps;
        // Expected clickOrDragState(): 1 for a click, 2 for a drag, 0 once a move follows a
        // finished press. One unit is enough for a drag, as from (5, 5) to (6, 5), and coming back
        // from (5, 9) to (5, 5) does not turn it into a click again.
        int state;
        // True only for the case whose steps contain no Up: a release ends the tracking.
        bool tracking;
    } const cases[] = {
        {"down and up at one point", true, {{MouseStep::Down, 5, 5}, {MouseStep::Up, 0, 0}}, 1, false},
        {"down, away, up", true, {{MouseStep::Down, 5, 5}, {MouseStep::Move, 6, 5}, {MouseStep::Up, 0, 0}}, 2, false},
        {"down, away and back, up",
         true,
         {{MouseStep::Down, 5, 5}, {MouseStep::Move, 5, 9}, {MouseStep::Move, 5, 5}, {MouseStep::Up, 0, 0}},
         2,
         false},
        {"up without custom events",
         false,
         {{MouseStep::Down, 5, 5}, {MouseStep::Move, 6, 5}, {MouseStep::Up, 0, 0}},
         1,
         false},
        {"a drag in progress", true, {{MouseStep::Down, 5, 5}, {MouseStep::Move, 7, 5}}, 2, true},
        {"a move after the press ended",
         true,
         {{MouseStep::Down, 5, 5}, {MouseStep::Up, 0, 0}, {MouseStep::Move, 8, 8}},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that no state is carried over from the press before.
        vkc::pui::CustomEventsWidget events(20);
        events.setCustomEventsEnabled(c.enabled);
        for (const MouseStep& step : c.steps) {
            // The modifiers 4, 1 and 2 merely differ from step to step; nothing in this test reads
            // them back.
            if (step.what == MouseStep::Down)
                events.mouseDown(vkc::aip::Point(step.x, step.y), 4);
            else if (step.what == MouseStep::Move)
                events.mouseMove(vkc::aip::Point(step.x, step.y), 1);
            else
                events.mouseUp(2);
        }
        EXPECT_EQ(events.clickOrDragState(), c.state);
        EXPECT_EQ(events.isTracking(), c.tracking);
    }
}

TEST(CustomEvents, KeepsTheDownPointTheLastPointAndTheLastModifiers) {
    vkc::pui::CustomEventsWidget events(20);
    events.setCustomEventsEnabled(true);
    events.mouseDown(vkc::aip::Point(3, 4), 7);
    EXPECT_EQ(events.modifiers(), 7);
    // The move replaces the current point and the modifiers, 7 by 4, but must leave the down point
    // at (3, 4).
    events.mouseMove(vkc::aip::Point(8, 9), 4);
    EXPECT_EQ(events.downPoint().x, 3);
    EXPECT_EQ(events.downPoint().y, 4);
    EXPECT_EQ(events.currentPoint().x, 8);
    EXPECT_EQ(events.currentPoint().y, 9);
    EXPECT_EQ(events.modifiers(), 4);
}

TEST_F(MixinTest, EventInfoGivesTheDownPointTheCurrentPointAndTheWidgetsFrame) {
    // eventInfo() belongs to the custom events part but also reports the widget's frame, so both
    // have to be bases of one object. setCustomEventsEnabled() is not called here: the points are
    // kept without it.
    struct EventWidget : TestWidget, vkc::pui::CustomEventsWidget {
        EventWidget() : CustomEventsWidget(70) {}
    } widget;
    // All four numbers differ from the (0, 0, 10, 10) the widget was made with, so the frame
    // reported below must be the current one.
    widget.setFrame(vkc::aip::Rect(5, 6, 70, 80));
    widget.mouseDown(vkc::aip::Point(3, 4), 0);
    widget.mouseMove(vkc::aip::Point(9, 10), 0);
    vkc::aip::Point down, current;
    vkc::aip::Rect frame;
    widget.eventInfo(down, current, frame);
    EXPECT_EQ(down.x, 3);
    EXPECT_EQ(down.y, 4);
    EXPECT_EQ(current.x, 9);
    EXPECT_EQ(current.y, 10);
    EXPECT_EQ(frame.origin.x, 5);
    EXPECT_EQ(frame.origin.y, 6);
    EXPECT_EQ(frame.size.width, 70);
    EXPECT_EQ(frame.size.height, 80);
}

} // namespace
