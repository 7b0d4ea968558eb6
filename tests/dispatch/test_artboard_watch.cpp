// The artboard changes the host does not announce, found by the framework's polling timer and raised to the
// notifiers of the four artboard types.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaipTimer.h"
#include "vkccoreNotifier.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"

#include <string>
#include <vector>

namespace {

using vkc::core::NotifierType;
using vkctest::CountingCoreHandler;
using vkctest::Counts;

const char* const kTimerName = "Orthix __VKC_CORE_ARTBOARD_TIMER";

class ArtboardWatchTest : public vkctest::DispatchFixture {
protected:
    ArtboardWatchTest() { entry = &vkctest::coreEntry; }
    // The client's handles go while the plug-in's registries are there to release them.
    void TearDown() override {
        notifiers.clear();
        DispatchFixture::TearDown();
    }

    vkc::core::__IntDispatcherData& data() { return *coreGlobals()->dispatcherData; }
    std::vector<hostsim::HostTimerInfo> artboardTimers() {
        std::vector<hostsim::HostTimerInfo> found;
        for (const auto& t : hostsim::hostTimers(host))
            if (t.name == kTimerName)
                found.push_back(t);
        return found;
    }
    // A client notifier of the type whose runs are logged by type, in order.
    vkc::core::Notifier subscribe(int type) {
        Counts& c = counts();
        c.onRun = [this, type] {
            raised.push_back(type);
            // Artboard notifications get no message of their own.
            EXPECT_TRUE(coreGlobals()->notificationQueue.empty());
        };
        vkc::core::Notifier notifier{NotifierType(type), CountingCoreHandler(c)};
        core->addNotifier(notifier);
        return notifier;
    }
    void subscribeAll() {
        for (int type : {184, 185, 186, 187})
            notifiers.push_back(subscribe(type));
    }
    // Host ticks; the watch works on every third.
    std::vector<int> tick(int n = 3) {
        raised.clear();
        host.advance(uint64_t(n));
        return raised;
    }
    void addArtboards(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_GE(hostsim::addArtboard(host, HostRealRect{float(-90 + 40 * i), 50, float(-60 + 40 * i), 10},
                                           u"Artboard " + std::u16string(1, char16_t(u'1' + i))),
                      0);
    }

    std::vector<int> raised;
    std::vector<vkc::core::Notifier> notifiers;
};

using Raised = std::vector<int>;

TEST_F(ArtboardWatchTest, TheFirstArtboardTypeMakesOneActiveTimerOfOneTick) {
    subscribe(450);
    EXPECT_TRUE(artboardTimers().empty());
    EXPECT_EQ(data().artboardTimer, nullptr);

    subscribe(186);
    auto timers = artboardTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].period, 1);
    EXPECT_TRUE(timers[0].active);
    EXPECT_EQ(timers[0].owner, pluginRef);

    subscribe(187);
    subscribe(186);
    timers = artboardTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_TRUE(timers[0].active);
    EXPECT_EQ(data().artboardTypes, (std::set<int32_t>{186, 187}));
}

TEST_F(ArtboardWatchTest, ChangesAreRaisedOnEveryThirdTickInCheckOrder) {
    addArtboards(3);
    subscribeAll();
    EXPECT_EQ(tick(), Raised{});

    addArtboards(1);
    EXPECT_EQ(tick(2), Raised{});
    EXPECT_EQ(tick(1), Raised{184});

    // The later artboards move down one index: the last index is gone, the shifted ones changed.
    ASSERT_TRUE(hostsim::deleteArtboard(host, 1));
    EXPECT_EQ(tick(), (Raised{185, 186}));
    EXPECT_EQ(data().artboardStats.size(), 3u);

    ASSERT_TRUE(hostsim::moveArtboard(host, 0, 0.00005f, 0));
    EXPECT_EQ(tick(), Raised{});
    ASSERT_TRUE(hostsim::moveArtboard(host, 0, 0.001f, 0));
    EXPECT_EQ(tick(), Raised{186});

    ASSERT_TRUE(hostsim::renameArtboard(host, 1, u"Renamed"));
    EXPECT_EQ(tick(), Raised{186});
    EXPECT_EQ(data().artboardStats.at(1).name, "Renamed");
    ASSERT_TRUE(hostsim::setArtboardRulerOrigin(host, 2, HostRealPoint{3, 4}));
    EXPECT_EQ(tick(), Raised{186});
    ASSERT_TRUE(hostsim::setActiveArtboard(host, 2));
    EXPECT_EQ(tick(), Raised{187});
    EXPECT_EQ(data().currentArtboardIndex, 2);
    EXPECT_EQ(tick(), Raised{});
}

TEST_F(ArtboardWatchTest, ANewDocumentIsOnlyRecordedAndNoDocumentEmptiesTheStatistics) {
    addArtboards(3);
    subscribeAll();
    EXPECT_EQ(tick(), Raised{});
    HostDocumentRef first = host.currentDocument();

    // Another document, another active artboard: nothing is raised, the statistics describe it.
    HostDocumentRef second = host.openDocument();
    addArtboards(2);
    ASSERT_TRUE(hostsim::setActiveArtboard(host, 1));
    EXPECT_EQ(tick(), Raised{});
    EXPECT_EQ(data().watchedDocument, second);
    EXPECT_EQ(data().artboardStats.size(), 2u);
    EXPECT_EQ(data().currentArtboardIndex, 1);
    addArtboards(1);
    EXPECT_EQ(tick(), Raised{184});

    ASSERT_TRUE(host.closeDocument(second));
    ASSERT_TRUE(host.closeDocument(first));
    EXPECT_EQ(tick(), Raised{});
    EXPECT_EQ(data().watchedDocument, nullptr);
    EXPECT_EQ(data().currentArtboardIndex, -1);
    EXPECT_TRUE(data().artboardStats.empty());

    host.openDocument();
    addArtboards(2);
    EXPECT_EQ(tick(), Raised{});
    EXPECT_EQ(data().artboardStats.size(), 2u);
}

TEST_F(ArtboardWatchTest, AnInactiveNotifierIsSkippedAndTheTimerRuns) {
    addArtboards(2);
    subscribeAll();
    EXPECT_EQ(tick(), Raised{});
    for (auto& n : notifiers)
        if (n.type() == NotifierType(186))
            n.deactivate();

    ASSERT_TRUE(hostsim::renameArtboard(host, 0, u"Quiet"));
    ASSERT_TRUE(hostsim::setActiveArtboard(host, 1));
    EXPECT_EQ(tick(), Raised{187});
    ASSERT_EQ(artboardTimers().size(), 1u);
    EXPECT_TRUE(artboardTimers()[0].active);
    // The change was still recorded: reactivated, the notifier hears only what changes after.
    for (auto& n : notifiers)
        n.activate();
    EXPECT_EQ(tick(), Raised{});
}

TEST_F(ArtboardWatchTest, SeveralRemovalsAndChangesMadeByACallbackInOneFiring) {
    addArtboards(4);
    subscribeAll();
    EXPECT_EQ(tick(), Raised{});

    // Two entries erased in one walk.
    ASSERT_TRUE(hostsim::deleteArtboard(host, 3));
    ASSERT_TRUE(hostsim::deleteArtboard(host, 2));
    EXPECT_EQ(tick(), Raised{185});
    EXPECT_EQ(data().artboardStats.size(), 2u);

    // A 184 callback that takes the new artboard away again: the later checks of the same firing see it gone.
    Counts& remover = counts();
    remover.onRun = [this] { hostsim::deleteArtboard(host, 2); };
    core->addNotifier(vkc::core::Notifier(NotifierType(184), CountingCoreHandler(remover)));
    addArtboards(1);
    EXPECT_EQ(tick(), (Raised{184, 185}));
    EXPECT_EQ(remover.runs, 1);
    EXPECT_EQ(data().artboardStats.size(), 2u);
}

TEST_F(ArtboardWatchTest, BoundsAndOriginsDifferOnlyFromTheToleranceOn) {
    ASSERT_EQ(hostsim::addArtboard(host, HostRealRect{0, 0, 50, -50}, u"A"), 0);
    subscribe(186);
    EXPECT_EQ(tick(), Raised{});
    ASSERT_EQ(data().artboardStats.count(0), 1u);

    // What was last seen is set aside by exactly these amounts from the artboard's zero coordinates.
    struct Case {
        double offset;
        bool onOrigin;
        bool raised;
    };
    for (const Case& c :
         {Case{9.9e-05, false, false}, Case{9.999999999999999e-05, false, true}, Case{1e-4, false, true},
          Case{9.9e-05, true, false}, Case{9.999999999999999e-05, true, true}}) {
        auto& seen = data().artboardStats.at(0);
        if (c.onOrigin) {
            seen.rulerOrigin.y = c.offset;
        } else {
            // The left edge alone moves: the right one stays where the artboard's is.
            seen.bounds.origin.x = c.offset;
            seen.bounds.size.width = 50 - c.offset;
        }
        EXPECT_EQ(tick(), c.raised ? Raised{186} : Raised{}) << c.offset << (c.onOrigin ? " origin" : " bounds");
        // Whatever was raised, the entry is the artboard again for the next case.
        data().artboardStats.at(0) = vkc::core::__IntDispatcherData::__ArtboardStats(
            0, vkc::aip::ArtboardRect::fromXYWH(0, 0, 50, 50), vkc::aip::ArtboardPoint(0, 0), "A");
    }
}

TEST_F(ArtboardWatchTest, TheDispatchersEndTakesTheTimerOutAndDeletesIt) {
    addArtboards(2);
    subscribeAll();
    Counts& other = counts();
    core->addNotifier(vkc::core::Notifier(NotifierType(450), CountingCoreHandler(other)));
    EXPECT_EQ(tick(), Raised{});
    HostTimerHandle timer = data().artboardTimer->hostHandle();
    ASSERT_NE(timer, nullptr);

    vkctest::coreDispatcher() = nullptr;
    core.reset();
    EXPECT_EQ(coreGlobals()->dispatcherData, nullptr);
    EXPECT_EQ(dispatcher().removeTimerByHandle(timer), nullptr);
    ASSERT_EQ(artboardTimers().size(), 1u);
    EXPECT_FALSE(artboardTimers()[0].active);
    for (const auto& n : hostsim::notifiers(host)) {
        if (n.name.rfind("Orthix Notifier ", 0) == 0) {
            EXPECT_FALSE(n.active) << n.name;
        }
    }
    // Nothing of the dispatcher is reached any more.
    ASSERT_TRUE(hostsim::renameArtboard(host, 0, u"After"));
    EXPECT_EQ(tick(), Raised{});
}

} // namespace
