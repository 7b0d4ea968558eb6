// The event mix-ins: how a fire runs the callback the public handle set, and the custom mouse state.
#include "PluginFixture.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreCallback.h"
#include "vkcpuiClickWidget.h"
#include "vkcpuiCustomEventsWidget.h"
#include "vkcpuiValueChangedWidget.h"
#include "vkcpuiValueChangingWidget.h"
#include "vkcpuiWidget.h"
#include "vkcpui__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using vkc::pui::__PluginGlobals;

class TestWidget : public vkc::pui::Widget,
                   public vkc::pui::ClickWidget,
                   public vkc::pui::ValueChangedWidget,
                   public vkc::pui::ValueChangingWidget {
public:
    TestWidget() : Widget(70, vkc::aip::Rect(0, 0, 10, 10), "") {}
    Widget* clone() const override { return new TestWidget(); }
};

// A callback running `body`; counts the live ones.
class Probe : public vkc::core::Callback {
public:
    explicit Probe(std::function<void()> body) : body_(std::move(body)) { ++live; }
    Probe(const Probe& other) : Callback(other), body_(other.body_) { ++live; }
    ~Probe() override { --live; }
    void execute() override { body_(); }
    Callback* clone() const override { return new Probe(*this); }
    static inline int live = 0;

private:
    std::function<void()> body_;
};

// The four fires that run a callback the handle set, each with its slot in the interface record.
struct Kind {
    const char* name;
    void (*set)(TestWidget&, vkc::core::Callback*);
    void (*fire)(TestWidget&);
    vkc::pui::Widget*& (__PluginGlobals::*recorded)();
    bool skippedWhenDisabled;
};

const Kind kKinds[] = {
    {"click", [](TestWidget& w, vkc::core::Callback* c) { w.setClickCallback(c); },
     [](TestWidget& w) { w.fireClick(); }, &__PluginGlobals::clickingWidget, true},
    {"double click", [](TestWidget& w, vkc::core::Callback* c) { w.setDoubleClickCallback(c); },
     [](TestWidget& w) { w.fireDoubleClick(); }, &__PluginGlobals::doubleClickingWidget, true},
    {"value changed", [](TestWidget& w, vkc::core::Callback* c) { w.setValueChangedCallback(c); },
     [](TestWidget& w) { w.fireValueChanged(); }, &__PluginGlobals::valueChangedWidget, false},
    {"value changing", [](TestWidget& w, vkc::core::Callback* c) { w.setValueChangingCallback(c); },
     [](TestWidget& w) { w.fireValueChanging(); }, &__PluginGlobals::valueChangingWidget, false},
};

class MixinTest : public vkctest::PluginFixture {
protected:
    MixinTest() { withFacade = true; }
    void TearDown() override {
        PluginFixture::TearDown();
        EXPECT_EQ(Probe::live, 0) << "a callback was leaked";
    }
    // Application contexts pushed and not yet popped.
    long contextDepth() const {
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
        long depthInside = 0;
        vkc::pui::Widget* recordedInside = nullptr;
        kind.set(widget, new Probe([&] {
                     ++runs;
                     depthInside = contextDepth();
                     recordedInside = (uiGlobals()->*kind.recorded)();
                 }));
        kind.fire(widget);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(depthInside, before + 1);
        EXPECT_EQ(recordedInside, &widget);
        EXPECT_EQ(contextDepth(), before);
        (uiGlobals()->*kind.recorded)() = nullptr;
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
        EXPECT_EQ(runs, kind.skippedWhenDisabled ? 0 : 1);
        EXPECT_EQ((uiGlobals()->*kind.recorded)(), &widget);
        (uiGlobals()->*kind.recorded)() = nullptr;
    }
}

TEST_F(MixinTest, AFireOfTheSameKindFromItsOwnCallbackIsDropped) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        int runs = 0;
        kind.set(widget, new Probe([&] {
                     ++runs;
                     kind.fire(widget);
                 }));
        kind.fire(widget);
        EXPECT_EQ(runs, 1);
        // Once it has returned, the next fire runs again.
        kind.fire(widget);
        EXPECT_EQ(runs, 2);
    }
}

TEST_F(MixinTest, AThrowingCallbackLeavesTheContextPoppedAndTheWidgetReady) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        const long before = contextDepth();
        int runs = 0;
        kind.set(widget, new Probe([&] {
                     if (++runs == 1)
                         throw std::runtime_error("handler failed");
                 }));
        EXPECT_THROW(kind.fire(widget), std::runtime_error);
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
                         kind.set(widget, new Probe([&] { ++innerRuns; }));
                         // Still running: the replaced callback stays alive until it returns.
                         EXPECT_EQ(Probe::live, 2);
                     }));
            kind.fire(widget);
            EXPECT_EQ(Probe::live, 1);
            kind.fire(widget);
            EXPECT_EQ(outerRuns, 1);
            EXPECT_EQ(innerRuns, 1);
        }
    }
}

TEST_F(MixinTest, WithoutTheInterfaceRecordClicksDoNothingAndValueFiresStillRun) {
    vkc::aip::__PluginGlobals* host = hostGlobals();
    __PluginGlobals* saved = host->uiGlobals;
    host->uiGlobals = nullptr;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestWidget widget;
        int runs = 0;
        kind.set(widget, new Probe([&] { ++runs; }));
        kind.fire(widget);
        EXPECT_EQ(runs, kind.skippedWhenDisabled ? 0 : 1);
    }
    host->uiGlobals = saved;
}

struct MouseStep {
    enum { Down, Move, Up } what;
    double x, y;
};

TEST(CustomEvents, PressesEndAsClicksOrDragsByWhereThePointerWent) {
    struct Case {
        const char* name;
        bool enabled;
        std::vector<MouseStep> steps;
        int state;
        bool tracking;
    } const cases[] = {
        {"down and up at one point", true, {{MouseStep::Down, 5, 5}, {MouseStep::Up, 0, 0}}, 1, false},
        {"down, away, up", true, {{MouseStep::Down, 5, 5}, {MouseStep::Move, 6, 5}, {MouseStep::Up, 0, 0}}, 2, false},
        {"down, away and back, up", true,
         {{MouseStep::Down, 5, 5}, {MouseStep::Move, 5, 9}, {MouseStep::Move, 5, 5}, {MouseStep::Up, 0, 0}}, 2, false},
        {"up without custom events", false, {{MouseStep::Down, 5, 5}, {MouseStep::Move, 6, 5}, {MouseStep::Up, 0, 0}},
         1, false},
        {"a drag in progress", true, {{MouseStep::Down, 5, 5}, {MouseStep::Move, 7, 5}}, 2, true},
        {"a move after the press ended", true, {{MouseStep::Down, 5, 5}, {MouseStep::Up, 0, 0}, {MouseStep::Move, 8, 8}},
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkc::pui::CustomEventsWidget events(20);
        events.setCustomEventsEnabled(c.enabled);
        for (const MouseStep& step : c.steps) {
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
    events.mouseMove(vkc::aip::Point(8, 9), 4);
    EXPECT_EQ(events.downPoint().x, 3);
    EXPECT_EQ(events.downPoint().y, 4);
    EXPECT_EQ(events.currentPoint().x, 8);
    EXPECT_EQ(events.currentPoint().y, 9);
    EXPECT_EQ(events.modifiers(), 4);
}

} // namespace
