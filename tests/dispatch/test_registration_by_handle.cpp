// Public timers and annotators sit in the host-side dispatcher by their host handle: names may repeat, nothing is
// displaced, and destroying one takes out that one only. Also what an "AI Annotation" record without a port, view,
// drawer or document leads to.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaipTimer.h"
#include "vkccoreAnnotator.h"
#include "vkccoreTimer.h"

#include <string>
#include <vector>

namespace {

using vkctest::CountingCoreHandler;
using vkctest::CountingHandler;
using vkctest::Counts;
using vkctest::entryLog;

class RegistrationByHandleTest : public vkctest::DispatchFixture {
protected:
    RegistrationByHandleTest() { entry = &vkctest::coreEntry; }
    void TearDown() override {
        // Public handles go while the plug-in they reach is still there.
        timers.clear();
        annotators.clear();
        DispatchFixture::TearDown();
    }

    HostErr fireTimer(HostTimerHandle handle) {
        HostTimerMessage record{};
        record.timer = handle;
        send("AI Timer", "AI Go", &record);
        return entryLog().back();
    }

    std::vector<vkc::core::Timer> timers;
    std::vector<vkc::core::Annotator> annotators;
};

TEST_F(RegistrationByHandleTest, PublicTimersOfOneNameRunBesideTheFrameworksTimerOfThatName) {
    Counts& framework = counts();
    Counts& first = counts();
    Counts& second = counts();
    dispatcher().addTimer(new vkc::aip::Timer("same", 1.0 / 60, new CountingHandler(framework)));
    timers.emplace_back("same", 1.0 / 60, CountingCoreHandler(first));
    timers.emplace_back("same", 1.0 / 60, CountingCoreHandler(second));
    ASSERT_NE(timers[0].hostHandle(), timers[1].hostHandle());

    host.advance(1);
    EXPECT_EQ(framework.runs, 1);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);

    // Destroying the first takes out that handle only; the host's message for it then finds nothing.
    const HostTimerHandle gone = timers[0].hostHandle();
    timers[0].destroy();
    EXPECT_EQ(fireTimer(gone), 10);
    EXPECT_EQ(fireTimer(timers[1].hostHandle()), 0);
    host.advance(1);
    EXPECT_EQ(framework.runs, 2);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 3);
    EXPECT_EQ(first.deleted, 2); // the test's temporary and the clone, once each
    EXPECT_EQ(framework.deleted, 0);

    // The last handle of the second takes it out as well.
    const HostTimerHandle released = timers[1].hostHandle();
    timers.pop_back();
    EXPECT_EQ(second.deleted, 2);
    EXPECT_EQ(fireTimer(released), 10);
}

// The framework keeps one timer per name: a newcomer displaces and deletes the older one. A public timer of that name
// is its handle's to delete, never the dispatcher's.
TEST_F(RegistrationByHandleTest, AFrameworkTimerDisplacesOnlyTheFrameworksTimerOfItsName) {
    Counts& older = counts();
    Counts& newer = counts();
    Counts& held = counts();
    timers.emplace_back("same", 1.0 / 60, CountingCoreHandler(held));
    const int heldDeleted = held.deleted;
    auto* first = new vkc::aip::Timer("same", 1.0 / 60, new CountingHandler(older));
    dispatcher().addTimer(first);
    EXPECT_EQ(held.deleted, heldDeleted);
    auto* second = new vkc::aip::Timer("same", 1.0 / 60, new CountingHandler(newer));
    dispatcher().addTimer(second);
    EXPECT_EQ(older.deleted, 1);
    EXPECT_EQ(held.deleted, heldDeleted);

    host.advance(1);
    EXPECT_EQ(older.runs, 0);
    EXPECT_EQ(newer.runs, 1);
    EXPECT_EQ(held.runs, 1) << "the public timer of that name keeps firing";
    EXPECT_EQ(dispatcher().removeTimerByHandle(second->hostHandle()), second);
    delete second;

    timers.clear();
    EXPECT_EQ(held.deleted, heldDeleted + 1);
}

TEST_F(RegistrationByHandleTest, AnnotatorsOfOneNameEachDrawForTheirOwnHandle) {
    Counts& first = counts();
    Counts& second = counts();
    annotators.emplace_back("Marken ä", 0, CountingCoreHandler(first));
    annotators.emplace_back("Marken ä", 0, CountingCoreHandler(second));
    ASSERT_FALSE(annotators[0].isEmpty());
    ASSERT_FALSE(annotators[1].isEmpty());
    const auto hosts = hostsim::annotators(host);
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].name, "Marken ä");
    EXPECT_EQ(annotators[1].name(), "Marken ä");

    const HostRealRect rect{0, 10, 10, 0};
    for (const vkc::core::Annotator& a : annotators)
        EXPECT_EQ(hostsim::playAnnotationDraw(host, a.hostHandle(), nullptr, {rect}), 0);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);

    const HostAnnotatorHandle gone = annotators[0].hostHandle();
    annotators[0].destroy();
    entryLog().clear();
    hostsim::playAnnotationDraw(host, gone, nullptr, {rect});
    hostsim::playAnnotationDraw(host, annotators[1].hostHandle(), nullptr, {rect});
    EXPECT_EQ(entryLog(), (std::vector<HostErr>{10, 0}));
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 2);
}

// A one-shot timer or annotator destroys itself from its own callback: the object and the callback running go, and
// the host's next message for the handle finds nothing.
TEST_F(RegistrationByHandleTest, AHandleDestroyedFromItsOwnCallback) {
    Counts& ticks = counts();
    Counts& drawn = counts();
    timers.emplace_back("once", 1.0 / 60, CountingCoreHandler(ticks));
    annotators.emplace_back("once", 0, CountingCoreHandler(drawn));
    const HostTimerHandle timer = timers[0].hostHandle();
    const HostAnnotatorHandle annotator = annotators[0].hostHandle();
    ticks.onRun = [this] { vkc::core::Timer(timers[0]).destroy(); };
    drawn.onRun = [this] { vkc::core::Annotator(annotators[0]).destroy(); };

    host.advance(3);
    EXPECT_EQ(ticks.runs, 1);
    EXPECT_EQ(ticks.deleted, 2);
    EXPECT_TRUE(timers[0].isEmpty());
    EXPECT_EQ(fireTimer(timer), 10);

    const HostRealRect rect{0, 10, 10, 0};
    EXPECT_EQ(hostsim::playAnnotationDraw(host, annotator, nullptr, {rect}), 0);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(dispatcher().currentDrawer(), nullptr);
    EXPECT_EQ(hostsim::playAnnotationDraw(host, annotator, nullptr, {rect}), 0);
    EXPECT_EQ(entryLog().back(), 10);
    EXPECT_EQ(drawn.runs, 1);
    EXPECT_EQ(drawn.deleted, 2);
}

TEST_F(RegistrationByHandleTest, AnnotationRecordsThatCannotBeDrawn) {
    Counts& drawn = counts();
    annotators.emplace_back("marks", 0, CountingCoreHandler(drawn));
    const HostAnnotatorHandle handle = annotators[0].hostHandle();
    // Whatever the first message invalidates for the view it finds is not what this test looks at.
    core->dispatchCustom("Warm", "Up", nullptr);

    struct Case {
        const char* name;
        bool withPort;
        bool withView;
        bool withDrawer;
        int rects;
        bool nullRects;
        bool document;
        bool runs;
        size_t invalidations;
    };
    const Case cases[] = {
        {"draw without a port repaints instead", false, true, true, 1, false, true, false, 1},
        {"no rectangle draws the whole view", true, true, true, 0, false, true, true, 0},
        {"no view", true, false, true, 1, false, true, false, 0},
        {"no drawer", true, true, false, 1, false, true, false, 0},
        {"a count without rectangles still draws", true, true, true, 2, true, true, true, 0},
        {"no document", true, true, true, 1, false, false, false, 0},
        {"no document, no port", false, true, true, 1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.document)
            while (host.currentDocument())
                host.closeDocument(host.currentDocument());
        hostsim::clearInvalidations(host);
        hostsim::clearDrawerLog(host);
        entryLog().clear();
        const int before = drawn.runs;

        hostsim::AnnotationPlay play;
        play.annotator = handle;
        play.withPort = c.withPort;
        play.withView = c.withView;
        play.withDrawer = c.withDrawer;
        play.rects.assign(size_t(c.rects), HostRealRect{0, 10, 10, 0});
        play.nullRects = c.nullRects;
        EXPECT_EQ(hostsim::playAnnotation(host, "AI Draw", play), 0);
        EXPECT_EQ(entryLog(), std::vector<HostErr>{0});
        EXPECT_EQ(drawn.runs, before + (c.runs ? 1 : 0));
        EXPECT_EQ(hostsim::invalidations(host).size(), c.invalidations);
        if (!c.runs) {
            EXPECT_TRUE(hostsim::drawerLog(host).empty());
        }
        EXPECT_EQ(dispatcher().currentDrawer(), nullptr);

        if (!host.currentDocument()) {
            host.openDocument();
            core->dispatchCustom("Warm", "Up", nullptr);
        }
    }
}

} // namespace
