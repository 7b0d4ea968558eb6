// Messages the host delivers while a handler of another message is still running: which are refused, which nest,
// what each leaves behind, and that nested write-backs and exceptions keep every dispatch's own state.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaipTimer.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreAnnotator.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccorePlugin.h"
#include "vkccoreTimer.h"
#include "vkccoreToolMessage.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"
#include "win32sim.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using vkc::core::NotifierType;
using vkctest::CountingCoreHandler;
using vkctest::CountingHandler;
using vkctest::Counts;
using vkctest::entryLog;

// What a message is for the test: something registered that counts its runs, and the host delivering it.
enum class Kind {
    mouseDown,
    mouseDrag,
    documentChanged,
    currentLayer,
    clientFive,
    clientSix,
    fontList,
    itemA,
    itemB,
    timerT1,
    timerT2,
    custom,
    customUnhandled,
    annotationDraw,
    annotationInvalidate,
};

// Copies of a Trigger share one Counts, which is how a row with the same outer and inner kind sees
// both runs in a single counter. The closures capture the fixture, so a Trigger must not be used
// after it.
struct Trigger {
    Counts* counts = nullptr;
    std::function<void()> deliver;
};

// Makes triggers for the tests and keeps the public objects behind them in member lists until
// TearDown, so the host can go on delivering to them for the whole test.
class ReentrancyFixture : public vkctest::DispatchFixture {
protected:
    ReentrancyFixture() { entry = &vkctest::coreEntry; }

    void TearDown() override {
        // Public handles go while the plug-in object they reach still exists.
        for (vkc::core::MenuItem& item : items_)
            item.destroy();
        items_.clear();
        for (vkc::core::Timer& timer : timers_)
            timer.destroy();
        timers_.clear();
        for (vkc::core::Annotator& annotator : annotators_)
            annotator.destroy();
        annotators_.clear();
        notifiers_.clear();
        DispatchFixture::TearDown();
    }

    vkc::core::__PluginGlobals& globals() { return *coreGlobals(); }
    vkc::core::__IntDispatcherData& data() { return *globals().dispatcherData; }

    // Nothing of a dispatch may be left behind once it has returned.
    void expectIdle() {
        EXPECT_FALSE(globals().dispatchInProgress);
        EXPECT_TRUE(globals().dispatchStack.empty());
        EXPECT_TRUE(globals().notificationQueue.empty());
    }

    // Registers one counting callback for the kind and returns it with a closure that has the host
    // send the matching message. Each call registers anew, so calling it twice for one tool kind
    // would replace, and thereby delete, the first handler. A test that needs the same kind on
    // both sides therefore reuses one Trigger.
    Trigger make(Kind kind) {
        Counts& c = counts();
        Trigger t{&c, {}};
        switch (kind) {
        case Kind::mouseDown:
        case Kind::mouseDrag: {
            const char* selector = kind == Kind::mouseDown ? "AI Mouse Down" : "AI Mouse Drag";
            dispatcher().registerHandler("AI Tool", selector, new CountingHandler(c));
            t.deliver = [this, selector] {
                HostToolMessage record{};
                send("AI Tool", selector, &record);
            };
            break;
        }
        case Kind::documentChanged:
            notify(190, c);
            // Each delivery is about a new document, or the repeat filter would drop it.
            t.deliver = [this] {
                host.openDocument();
                hostsim::broadcast(host, "AI Document Changed Notifier");
            };
            break;
        case Kind::currentLayer:
            notify(140, c);
            t.deliver = [this] { hostsim::broadcast(host, "AI Current Layer Notifier"); };
            break;
        case Kind::clientFive:
        case Kind::clientSix: {
            // Two client types with different numbers and broadcast names; their row still expects
            // a refusal, whereas type 140 nests in type 190.
            const int type = kind == Kind::clientFive ? 5 : 6;
            notify(type, c);
            t.deliver = [this, type] {
                hostsim::broadcast(host, "__VKC_CORE_CUSTOM_NOTIFIER_" + std::to_string(type));
            };
            break;
        }
        case Kind::fontList:
            notify(450, c);
            t.deliver = [this] { hostsim::broadcast(host, "AI Font List Changed Notifier"); };
            break;
        case Kind::itemA:
        case Kind::itemB: {
            items_.emplace_back(vkc::core::BuiltinMenuGroup(10), kind == Kind::itemA ? "A" : "B",
                                CountingCoreHandler(c));
            // Taken once and captured by value: a later emplace_back may move the items, so a
            // reference to this element would not last.
            const HostMenuItemHandle handle = items_.back().hostHandle();
            EXPECT_NE(handle, nullptr);
            t.deliver = [this, handle] { hostsim::chooseMenuItem(host, handle); };
            break;
        }
        case Kind::timerT1:
        case Kind::timerT2: {
            timers_.emplace_back(kind == Kind::timerT1 ? "T1" : "T2", 1.0, CountingCoreHandler(c));
            const HostTimerHandle handle = timers_.back().hostHandle();
            EXPECT_NE(handle, nullptr);
            // Sends the timer message directly instead of advancing the host's clock, so that it
            // can be delivered at an exact point inside another handler.
            t.deliver = [this, handle] {
                HostTimerMessage record{};
                record.timer = handle;
                send("AI Timer", "AI Go", &record);
            };
            break;
        }
        case Kind::annotationDraw:
        case Kind::annotationInvalidate: {
            const bool draws = kind == Kind::annotationDraw;
            annotators_.emplace_back(draws ? "draws" : "invalidates", 0, CountingCoreHandler(c));
            const HostAnnotatorHandle handle = annotators_.back().hostHandle();
            EXPECT_NE(handle, nullptr);
            t.deliver = [this, handle, draws] {
                if (draws)
                    hostsim::playAnnotationDraw(host, handle, nullptr, {HostRealRect{0, 10, 10, 0}});
                else
                    hostsim::playAnnotationInvalidate(host, handle);
            };
            break;
        }
        case Kind::custom:
        case Kind::customUnhandled:
            // Only the handled kind registers; the other leaves the pair without a handler and its
            // counter at 0, yet both send the same message.
            if (kind == Kind::custom)
                dispatcher().registerHandler("Plugin Command Manager", "X", new CountingHandler(c));
            t.deliver = [this] {
                HostCommandManagerMessage record{};
                send("Plugin Command Manager", "X", &record);
            };
            break;
        }
        return t;
    }

private:
    void notify(int type, Counts& c) {
        notifiers_.emplace_back(NotifierType(type), CountingCoreHandler(c));
        core->addNotifier(notifiers_.back());
    }

    std::vector<vkc::core::MenuItem> items_;
    std::vector<vkc::core::Timer> timers_;
    std::vector<vkc::core::Notifier> notifiers_;
    std::vector<vkc::core::Annotator> annotators_;
};

struct Row {
    const char* name;
    Kind outer;
    Kind inner; // the same kind as outer: one registration serves both
    // The result logged for the inner message: 30 where it is refused, 10 for the custom message
    // nobody handles, 0 in the other rows.
    int32_t code;
    // Kept apart from the code because 0 does not prove that the callback ran: an invalidation
    // inside a draw answers 0 with no run at all.
    int innerRuns;
};

// The row prints as its name: the default dump of its bytes would put a pointer into every test's listed name.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class ReentrancyTest : public ReentrancyFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(ReentrancyTest, TheInnerMessageIsRefusedOrNestsAndNothingStaysSet) {
    const Row& row = GetParam();
    Trigger outer = make(row.outer);
    Trigger inner = row.inner == row.outer ? outer : make(row.inner);
    int32_t innerCode = -2;
    bool nested = false;
    outer.counts->onRun = [&] {
        // When both kinds are the same, the inner message can run this very callback again;
        // without the flag CustomInSameCustom would recurse without end. It also makes the second
        // outer delivery below a plain one.
        if (nested)
            return;
        nested = true;
        const size_t before = entryLog().size();
        inner.deliver();
        ASSERT_GT(entryLog().size(), before);
        // The inner call returns before the outer one does, so at this point the last log entry
        // belongs to the inner message; after outer.deliver() it belongs to the outer.
        innerCode = entryLog().back();
    };

    outer.deliver();
    EXPECT_EQ(innerCode, row.code);
    // With a shared counter the outer run is taken off: CustomInSameCustom counts 2 and gives 1,
    // ToolInSameTool counts 1 and gives 0. Otherwise the inner trigger has a counter of its own.
    const int innerRuns = row.inner == row.outer ? outer.counts->runs - 1 : inner.counts->runs;
    EXPECT_EQ(innerRuns, row.innerRuns);
    EXPECT_EQ(entryLog().back(), 0) << "the outer message";
    expectIdle();

    // The outer kind is not refused for good.
    const int outerRuns = outer.counts->runs;
    outer.deliver();
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(outer.counts->runs, outerRuns + 1);
    expectIdle();
}

// Refusal does not depend on hitting the same callback: two different menu items, timers or
// out-of-table client types refuse each other with 30, while a mouse drag nests in a mouse down,
// and a notification nests in an item and the other way round. Custom messages nest even inside
// the same pair.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReentrancyTest,
    ::testing::Values(Row{"ToolInSameTool", Kind::mouseDown, Kind::mouseDown, 30, 0},
                      Row{"ToolInOtherTool", Kind::mouseDown, Kind::mouseDrag, 0, 1},
                      Row{"DocumentInDocument", Kind::documentChanged, Kind::documentChanged, 30, 0},
                      Row{"LayerInDocument", Kind::documentChanged, Kind::currentLayer, 0, 1},
                      Row{"ClientTypesOutsideTheTable", Kind::clientFive, Kind::clientSix, 30, 0},
                      Row{"ItemInItem", Kind::itemA, Kind::itemB, 30, 0},
                      Row{"NotificationInItem", Kind::itemA, Kind::fontList, 0, 1},
                      Row{"ItemInNotification", Kind::fontList, Kind::itemB, 0, 1},
                      Row{"TimerInTimer", Kind::timerT1, Kind::timerT2, 30, 0},
                      Row{"UnhandledCustomInTool", Kind::mouseDown, Kind::customUnhandled, 10, 0},
                      Row{"CustomInTool", Kind::mouseDown, Kind::custom, 0, 1},
                      Row{"CustomInSameCustom", Kind::custom, Kind::custom, 0, 1},
                      Row{"InvalidationInDraw", Kind::annotationDraw, Kind::annotationInvalidate, 0, 0}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

class NestedStateTest : public ReentrancyFixture {};

TEST_F(NestedStateTest, AGroupHandlerWritesBackAfterANestedNotification) {
    Trigger fonts = make(Kind::fontList);
    Counts& group = counts();
    group.onRun = [&] {
        fonts.deliver();
        EXPECT_EQ(entryLog().back(), 0);
        // Fetched only after the nested notification has come and gone. It must be the group's own
        // copy again; were the notification's state left current, the 5 would not reach the
        // group's record.
        auto* copy = static_cast<HostPluginGroupMessage*>(dispatcher().currentMessage().record);
        ASSERT_NE(copy, nullptr);
        copy->words[2] = 5;
    };
    dispatcher().registerHandler("AI Plugin Group", "AI Update", new CountingHandler(group));
    HostPluginGroupMessage record{};
    EXPECT_EQ(send("AI Plugin Group", "AI Update", &record), 0);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(fonts.counts->runs, 1);
    EXPECT_EQ(record.words[2], 5);
    expectIdle();
}

TEST_F(NestedStateTest, NestedSamePairCustomMessagesWriteBackEachToItsRecord) {
    Counts& handler = counts();
    HostCommandManagerMessage outerRecord{}, innerRecord{};
    handler.onRun = [&] {
        // Kept in a local because handler.runs is already 2 when the nested send returns to the
        // outer run.
        const int run = handler.runs;
        auto* copy = static_cast<HostCommandManagerMessage*>(dispatcher().currentMessage().record);
        ASSERT_NE(copy, nullptr);
        if (run == 1) {
            send("Plugin Command Manager", "X", &innerRecord);
            EXPECT_EQ(entryLog().back(), 0);
            // The nested message has its own copy; this one is current again.
            copy = static_cast<HostCommandManagerMessage*>(dispatcher().currentMessage().record);
            ASSERT_NE(copy, nullptr);
        }
        copy->words[0] = run;
        // The index follows the run, so mixed-up copies would show: the outer record ends with
        // words 1, 7, 0 and the inner one with 2, 0, 7.
        copy->words[run] = 7;
    };
    dispatcher().registerHandler("Plugin Command Manager", "X", new CountingHandler(handler));
    EXPECT_EQ(send("Plugin Command Manager", "X", &outerRecord), 0);
    EXPECT_EQ(handler.runs, 2);
    EXPECT_EQ(outerRecord.words[0], 1);
    EXPECT_EQ(outerRecord.words[1], 7);
    EXPECT_EQ(outerRecord.words[2], 0);
    EXPECT_EQ(innerRecord.words[0], 2);
    EXPECT_EQ(innerRecord.words[1], 0);
    EXPECT_EQ(innerRecord.words[2], 7);
    expectIdle();
}

TEST_F(NestedStateTest, AThrowingHandlerAnswersZeroAndTheNextOfItsKindRuns) {
    for (Kind kind : {Kind::fontList, Kind::mouseDown, Kind::itemA, Kind::timerT1, Kind::annotationDraw}) {
        SCOPED_TRACE(int(kind));
        Trigger t = make(kind);
        t.counts->onRun = [] { throw std::runtime_error("client"); };
        const size_t before = entryLog().size();
        t.deliver();
        ASSERT_GT(entryLog().size(), before);
        EXPECT_EQ(entryLog().back(), -1) << "the exception reached the entry point";
        expectIdle();
        // Matters for the annotation draw: a drawer left behind by the exception would still be on
        // offer after its drawing is over.
        EXPECT_EQ(dispatcher().currentDrawer(), nullptr);
        t.counts->onRun = nullptr;
        t.deliver();
        EXPECT_EQ(entryLog().back(), 0);
        // The throwing run is counted too, since the counter goes up before onRun is called; the
        // second run is the plain one.
        EXPECT_EQ(t.counts->runs, 2);
        expectIdle();
    }
}

TEST_F(NestedStateTest, ANestedToolMessageStaysTheLastToolMessage) {
    Trigger down = make(Kind::mouseDown);
    Counts& drag = counts();
    dispatcher().registerHandler("AI Tool", "AI Mouse Drag", new CountingHandler(drag));
    down.counts->onRun = [&] {
        HostToolMessage inner{};
        inner.cursor = {5.0f, 6.0f};
        send("AI Tool", "AI Mouse Drag", &inner);
    };
    HostToolMessage outer{};
    outer.cursor = {1.0f, 2.0f};
    send("AI Tool", "AI Mouse Down", &outer);
    EXPECT_EQ(drag.runs, 1);
    ASSERT_NE(data().lastToolMessage, nullptr);
    // 580 is the drag; the outer message, 570, must not overwrite it when its own dispatch ends.
    // The client layer's message and the host layer's record, with the inner cursor at 5, have to
    // agree.
    EXPECT_EQ(data().lastToolMessage->type(), vkc::core::MessageType(580));
    EXPECT_EQ(dispatcher().lastToolMessage()->cursor.h, 5.0f);
    // The current message, though, is the outer one again.
    ASSERT_NE(data().current(), nullptr);
    // Both dispatchers still give out the outer message after send has returned: the end of a
    // dispatch does not clear the current message.
    EXPECT_EQ(data().current()->type(), vkc::core::MessageType(570));
    EXPECT_EQ(dispatcher().currentMessage().selector, "AI Mouse Down");
}

TEST_F(NestedStateTest, APublicTimerFiresWithoutACurrentMessage) {
    Trigger timer = make(Kind::timerT1);
    bool sawMessage = true;
    timer.counts->onRun = [&] { sawMessage = data().current() != nullptr; };
    // A message before, so a stale current message would show.
    HostToolMessage tool{};
    send("AI Tool", "AI Mouse Up", &tool);
    // Advancing by 60 makes a timer created with 1.0 run exactly once; the host's clock fires it
    // here, not a record built by the test.
    host.advance(60);
    EXPECT_EQ(timer.counts->runs, 1);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_FALSE(sawMessage);
}

TEST_F(NestedStateTest, AHeldPublicTimerOutlivesTheHostSideDispatcherAndMakesNoNewOne) {
    Counts ticks;
    auto held = std::make_unique<vkc::core::Timer>("held", 1.0, CountingCoreHandler(ticks));
    // Read after construction, because passing the handler in may already have deleted temporary
    // copies; only changes from here on matter.
    const int deleted = ticks.deleted;
    vkctest::coreDispatcher() = nullptr;
    core.reset();
    plugin->shutdown();
    ASSERT_EQ(plugin->existingEventDispatcher(), nullptr);
    EXPECT_EQ(ticks.deleted, deleted) << "the host-side dispatcher dropped it undeleted";
    // With no dispatcher left, destroying the timer still has to delete its callback, exactly
    // once. The last check makes sure that doing so does not bring a new host-side dispatcher into
    // being after shutdown.
    held.reset();
    EXPECT_EQ(ticks.deleted, deleted + 1);
    EXPECT_EQ(plugin->existingEventDispatcher(), nullptr);
}

// The whole plug-in behind the real entry point: the host starts it and, at the end of the test, shuts it down.
class EntryPointTest : public vkctest::PluginFixture {
protected:
    EntryPointTest() {
        entry = &PluginMain;
        startThroughEntry = true;
        pluginPath = "/opt/Vector Host/Plug-ins/Orthix.aip";
    }
    // A missing subscription is reported as a failure of its own, because a plain false would
    // satisfy the checks that expect a stopped notifier.
    bool active(const std::string& name) {
        for (const auto& n : hostsim::notifiers(host))
            if (n.name == name)
                return n.active;
        ADD_FAILURE() << "no subscription " << name;
        return false;
    }
};

TEST_F(EntryPointTest, ShutdownStopsClientNotifiersAndTakesDownAHeldTimer) {
    vkc::core::Plugin* facade = vkc::core::Plugin::instance();
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(facade->dispatcher(), nullptr);
    Counts notified;
    const int types[] = {190, 140, 880, 450, 186};
    for (int type : types)
        facade->dispatcher()->addNotifier(vkc::core::Notifier(NotifierType(type), CountingCoreHandler(notified)));
    Counts ticks;
    auto held = std::make_unique<vkc::core::Timer>("held", 1.0, CountingCoreHandler(ticks));
    host.advance(60);
    EXPECT_EQ(ticks.runs, 1);
    for (int type : types)
        EXPECT_TRUE(active("Orthix Notifier " + std::to_string(type))) << type;

    EXPECT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    ASSERT_EQ(vkc::core::Plugin::instance(), nullptr);
    ASSERT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    for (int type : types)
        EXPECT_FALSE(active("Orthix Notifier " + std::to_string(type))) << type;
    // The host keeps firing nothing into a plug-in that is gone.
    host.advance(60);
    EXPECT_EQ(ticks.runs, 1);

    // The shutdown took the timer down, with the callback in it; the handle that outlives the plug-in is empty and
    // deletes nothing more.
    EXPECT_TRUE(held->isEmpty());
    // The counter is read again because the shutdown has deleted callbacks already; what counts is
    // that destroying the empty handle adds none.
    const int deleted = ticks.deleted;
    held.reset();
    EXPECT_EQ(ticks.deleted, deleted);
    EXPECT_EQ(notified.runs, 0);
}

TEST_F(EntryPointTest, NestedMessagesAreRefusedOrNestThroughTheEntryPoint) {
    vkc::core::Plugin* facade = vkc::core::Plugin::instance();
    ASSERT_NE(facade, nullptr);
    Counts a, b, fonts;
    vkc::core::MenuItem itemA(vkc::core::BuiltinMenuGroup(10), "A", CountingCoreHandler(a));
    vkc::core::MenuItem itemB(vkc::core::BuiltinMenuGroup(10), "B", CountingCoreHandler(b));
    facade->dispatcher()->addNotifier(vkc::core::Notifier(NotifierType(450), CountingCoreHandler(fonts)));
    a.onRun = [&] {
        // The second choice of A below must run without nesting anything, so that B and the font
        // notification are not triggered from it again.
        if (a.runs > 1)
            return;
        // The call returns 0 although B is refused, so here the refusal shows only in b.runs.
        EXPECT_EQ(hostsim::chooseMenuItem(host, itemB.hostHandle()), 0);
        hostsim::broadcast(host, "AI Font List Changed Notifier");
    };
    EXPECT_EQ(hostsim::chooseMenuItem(host, itemA.hostHandle()), 0);
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 0) << "an item inside an item";
    EXPECT_EQ(fonts.runs, 1) << "a notification inside an item";
    hostsim::chooseMenuItem(host, itemA.hostHandle());
    // Chosen outside any other item, B runs, which shows that its refusal ended with A's dispatch.
    hostsim::chooseMenuItem(host, itemB.hostHandle());
    EXPECT_EQ(a.runs, 2);
    EXPECT_EQ(b.runs, 1);
    itemA.destroy();
    itemB.destroy();
}

} // namespace

namespace {

// The host cannot give the names of the notifiers the plug-in adds next: none of them may take another's place, which
// the framework (its notifier copies) still points to, and the failure is told.
TEST_F(EntryPointTest, ANotifierWhoseNameCannotBeReadDisplacesNoOther) {
    struct Case {
        int type;
        const char* hostType;
    };
    const Case cases[] = {{450, "AI Font List Changed Notifier"},
                          {880, "AI UI Brightness Changed Notifier"},
                          {870, "AI Preference Changed Notifier"}};
    vkc::core::Plugin* facade = vkc::core::Plugin::instance();
    ASSERT_NE(facade, nullptr);
    host.failEntry("AI Notifier Suite", 3, 1, kHostBadParameterErr);
    host.failEntry("AI Timer Suite", 4, 1, kHostBadParameterErr);
    win32sim::clearDebugOutput();
    // Sized once and never grown, since each handler goes on counting into its own element.
    std::vector<Counts> counts(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        facade->dispatcher()->addNotifier(
            vkc::core::Notifier(NotifierType(cases[i].type), CountingCoreHandler(counts[i])));
    // A find result of 0 means the line starts with the text. The exact number of lines is left
    // open; one is enough to show that the failure was reported.
    int told = 0;
    for (const std::string& line : win32sim::debugOutput())
        told += line.find("The host could not give the name of a new ") == 0;
    EXPECT_GT(told, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].hostType);
        EXPECT_TRUE(active("Orthix Notifier " + std::to_string(cases[i].type)));
        hostsim::broadcast(host, cases[i].hostType);
        // A notifier displaced by another with the same unreadable name would miss its broadcast,
        // so each of the three has to run once for its own.
        EXPECT_EQ(counts[i].runs, 1);
    }
    // The framework's own notifiers from start-up are still there to stop at shutdown.
    host.clearFailures();
    EXPECT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    // Walks every subscription at the host, not just the three added here: one that had lost its
    // place in the framework would not be stopped and would still be active.
    for (const auto& n : hostsim::notifiers(host))
        EXPECT_FALSE(n.active) << n.name;
}

// Two framework timers added while the host cannot give their names: both read the same empty name, and neither may
// take the other's place, which would delete a timer the framework still uses.
TEST_F(EntryPointTest, AFrameworkTimerWhoseNameCannotBeReadDisplacesNoOther) {
    // The timers go straight to the host-side dispatcher. addTimer takes over the raw pointers, so
    // the test deletes neither the timers nor their handlers.
    vkc::aip::__EventDispatcher* events = vkc::aip::__PluginAccess::instance()->eventDispatcher();
    ASSERT_NE(events, nullptr);
    Counts first;
    Counts second;
    host.failEntry("AI Timer Suite", 4, 1, kHostOutOfMemoryErr);
    events->addTimer(new vkc::aip::Timer("Orthix first", 1.0, new CountingHandler(first)));
    events->addTimer(new vkc::aip::Timer("Orthix second", 1.0, new CountingHandler(second)));
    host.clearFailures();
    EXPECT_EQ(first.deleted, 0) << "the first timer was displaced";
    host.advance(60);
    // The deletion count alone would miss a timer that still exists but no longer fires, so both
    // have to run once within the same 60.
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
}

} // namespace
