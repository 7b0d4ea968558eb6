// The host shuts the whole plug-in down while a client still has notifiers of every kind the framework treats
// specially, an artboard watch running, and a public timer and annotator in its hands.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkccoreAnnotator.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccorePlugin.h"
#include "vkccoreTimer.h"

#include <memory>
#include <string>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using vkc::core::NotifierType;
using vkctest::CountingCoreHandler;
using vkctest::Counts;

class ShutdownWithClientHandlesTest : public vkctest::PluginFixture {
protected:
    ShutdownWithClientHandlesTest() {
        entry = &PluginMain;
        startThroughEntry = true;
        pluginPath = "/opt/Vector Host/Plug-ins/Orthix.aip";
    }
    const hostsim::NotifierInfo* subscription(const std::string& name) {
        subscriptions = hostsim::notifiers(host);
        for (const auto& n : subscriptions)
            if (n.name == name)
                return &n;
        return nullptr;
    }
    const hostsim::HostTimerInfo* hostTimer(const std::string& name) {
        timers = hostsim::hostTimers(host);
        for (const auto& t : timers)
            if (t.name == name)
                return &t;
        return nullptr;
    }

    std::vector<hostsim::NotifierInfo> subscriptions;
    std::vector<hostsim::HostTimerInfo> timers;
};

TEST_F(ShutdownWithClientHandlesTest, EverythingStopsAndHeldTimersAndAnnotatorsAreTakenDownOnce) {
    vkc::core::Plugin* facade = vkc::core::Plugin::instance();
    ASSERT_NE(facade, nullptr);
    host.openDocument();
    ASSERT_GE(hostsim::addArtboard(host, HostRealRect{0, 50, 50, 0}, u"A"), 0);

    Counts notified;
    const int types[] = {190, 140, 880, 450, 186};
    for (int type : types)
        facade->dispatcher()->addNotifier(vkc::core::Notifier(NotifierType(type), CountingCoreHandler(notified)));
    Counts ticks, drawn;
    auto timer = std::make_unique<vkc::core::Timer>("held", 1.0, CountingCoreHandler(ticks));
    auto annotator = std::make_unique<vkc::core::Annotator>("held", 0, CountingCoreHandler(drawn));
    ASSERT_FALSE(timer->isEmpty());
    ASSERT_FALSE(annotator->isEmpty());
    const HostAnnotatorHandle annotatorHandle = annotator->hostHandle();

    // Everything works before: a tick, a draw, an artboard change seen by the watch.
    host.advance(60);
    ASSERT_TRUE(hostsim::renameArtboard(host, 0, u"B"));
    host.advance(3);
    EXPECT_EQ(ticks.runs, 1);
    EXPECT_EQ(notified.runs, 1) << "the rename";
    EXPECT_EQ(hostsim::playAnnotationDraw(host, annotatorHandle, nullptr, {HostRealRect{0, 1, 1, 0}}), 0);
    EXPECT_EQ(drawn.runs, 1);
    const std::string watchName = "Orthix __VKC_CORE_ARTBOARD_TIMER";
    ASSERT_NE(hostTimer(watchName), nullptr);
    EXPECT_TRUE(hostTimer(watchName)->active);

    EXPECT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    ASSERT_EQ(vkc::core::Plugin::instance(), nullptr);
    ASSERT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    for (int type : types) {
        const auto* n = subscription("Orthix Notifier " + std::to_string(type));
        ASSERT_NE(n, nullptr) << type;
        EXPECT_FALSE(n->active) << type;
    }
    ASSERT_NE(hostTimer(watchName), nullptr);
    EXPECT_FALSE(hostTimer(watchName)->active);
    ASSERT_NE(hostTimer("held"), nullptr);
    EXPECT_FALSE(hostTimer("held")->active) << "deactivated while the plug-in still held the timer suite";

    // Nothing reaches the client any more, whatever the host does.
    ASSERT_TRUE(hostsim::renameArtboard(host, 0, u"C"));
    host.advance(60);
    hostsim::playAnnotationDraw(host, annotatorHandle, nullptr, {HostRealRect{0, 1, 1, 0}});
    for (const char* type : {"AI Document Changed Notifier", "AI Font List Changed Notifier"})
        hostsim::broadcast(host, type);
    EXPECT_EQ(ticks.runs, 1);
    EXPECT_EQ(drawn.runs, 1);
    EXPECT_EQ(notified.runs, 1);
    // The shutdown took the timer and the annotator down with their callbacks: the test's temporary and the clone.
    EXPECT_EQ(ticks.deleted, 2);
    EXPECT_EQ(drawn.deleted, 2);
    EXPECT_TRUE(timer->isEmpty());
    EXPECT_TRUE(annotator->isEmpty());

    // The handles, empty, delete nothing more and bring no plug-in object back.
    timer.reset();
    annotator.reset();
    EXPECT_EQ(ticks.deleted, 2);
    EXPECT_EQ(drawn.deleted, 2);
    EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
    EXPECT_EQ(vkc::core::Plugin::instance(), nullptr);
}

} // namespace
