// One host notifier per notifier type, fanned out to a copy of every client notifier of that type.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaipNotifier.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifyMessage.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"

#include <memory>
#include <vector>

namespace {

using vkc::core::NotifierType;
using vkctest::CountingCoreHandler;
using vkctest::Counts;

class FanOutTest : public vkctest::DispatchFixture {
protected:
    // Chosen in the constructor because GoogleTest runs it before SetUp(). From then on the host's
    // messages enter through the core layer's entry point.
    FanOutTest() { entry = &vkctest::coreEntry; }

    // Dereferences without a check, so it may be called only while the core dispatcher's data
    // exists, not after the core has been reset.
    vkc::core::__IntDispatcherData& data() { return *coreGlobals()->dispatcherData; }
    // Returns a list instead of the first match, so that tests can tell one subscription from a
    // duplicate or from none.
    std::vector<hostsim::NotifierInfo> subscriptionsNamed(const std::string& name) {
        std::vector<hostsim::NotifierInfo> found;
        for (const auto& n : hostsim::notifiers(host))
            if (n.name == name)
                found.push_back(n);
        return found;
    }
    // Which notifier the current message was for, as each callback sees it.
    std::function<void()> recordSeen(std::vector<vkc::core::Notifier>& seen) {
        // The callback keeps a reference to the caller's vector, which has to outlive every
        // broadcast that may run it. It reads the current message at the time of the call, so
        // calling it twice in one handler shows whether a nested message disturbed the outer one.
        return [this, &seen] {
            auto* message = dynamic_cast<vkc::core::NotifyMessage*>(data().current());
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->type(), vkc::core::MessageType(290));
            seen.push_back(message->notifier());
        };
    }
};

TEST_F(FanOutTest, EachActiveCopyRunsOnceWithItsOwnMessage) {
    Counts& c1 = counts();
    Counts& c2 = counts();
    Counts& c3 = counts();
    vkc::core::Notifier n1(NotifierType(450), CountingCoreHandler(c1));
    vkc::core::Notifier n2(NotifierType(450), CountingCoreHandler(c2));
    vkc::core::Notifier n3(NotifierType(450), CountingCoreHandler(c3));
    // Deactivated before it is added: the copy is still stored, which makes the 3 below, but it
    // must not run.
    n2.deactivate();
    std::vector<vkc::core::Notifier> seen;
    c1.onRun = c3.onRun = recordSeen(seen);
    for (auto* n : {&n1, &n2, &n3, &n1})
        core->addNotifier(*n);

    const auto subscriptions = subscriptionsNamed("Orthix Notifier 450");
    // Four calls with three different notifiers lead to one host subscription and three copies.
    // The second n1 is recognised as already present, otherwise c1 would run twice.
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0].type, "AI Font List Changed Notifier");
    EXPECT_EQ(data().notifierCopies.at(450)->size(), 3u);

    hostsim::broadcast(host, "AI Font List Changed Notifier");
    EXPECT_EQ(c1.runs, 1);
    EXPECT_EQ(c2.runs, 0);
    EXPECT_EQ(c3.runs, 1);
    ASSERT_EQ(seen.size(), 2u);
    // The copies run in the order in which they were added, and the message names the client's own
    // notifier, not the shared host one.
    EXPECT_EQ(seen[0], n1);
    EXPECT_EQ(seen[1], n3);
    // Nothing may be left over after the fan-out, neither queued messages nor a current one, or
    // the next broadcast would start with stale entries.
    EXPECT_TRUE(coreGlobals()->notificationQueue.empty());
    EXPECT_EQ(data().current(), nullptr);
}

TEST_F(FanOutTest, HostTypesForTypesWithoutAName) {
    Counts& c = counts();
    // A type that has no host name gets one built from its number, with the sign kept: -5 ends in
    // "_-5".
    for (int type : {184, -5})
        core->addNotifier(vkc::core::Notifier(NotifierType(type), CountingCoreHandler(c)));
    ASSERT_EQ(subscriptionsNamed("Orthix Notifier 184").size(), 1u);
    EXPECT_EQ(subscriptionsNamed("Orthix Notifier 184")[0].type, "__VKC_CORE_CUSTOM_NOTIFIER_184");
    ASSERT_EQ(subscriptionsNamed("Orthix Notifier -5").size(), 1u);
    EXPECT_EQ(subscriptionsNamed("Orthix Notifier -5")[0].type, "__VKC_CORE_CUSTOM_NOTIFIER_-5");
}

TEST_F(FanOutTest, AClientBesideTheHostLayersOwnNotifierHearsEachDocumentOnce) {
    // This notifier has no handler and listens to the same host type that 190 maps to. Its own
    // record of seen documents must not make the client miss one.
    dispatcher().addNotifier(new vkc::aip::Notifier(vkc::aip::__EventDispatcher::internalDocumentNotifierName(),
                                                    "AI Document Changed Notifier", nullptr));
    Counts& client = counts();
    core->addNotifier(vkc::core::Notifier(NotifierType(190), CountingCoreHandler(client)));
    hostsim::broadcast(host, "AI Document Changed Notifier");
    hostsim::broadcast(host, "AI Document Changed Notifier");
    // The second broadcast concerns the same document and is dropped, so two broadcasts make one
    // run; the newly opened document then makes the second.
    EXPECT_EQ(client.runs, 1);
    host.openDocument();
    hostsim::broadcast(host, "AI Document Changed Notifier");
    EXPECT_EQ(client.runs, 2);
}

// The host and interface layers subscribe first, under their own names and types the clients use too.
class FanOutBesideInternalNotifiersTest : public FanOutTest {
protected:
    // Runs after the base constructor and before SetUp(), so the flag is in place when the fixture
    // sets up the plug-in.
    FanOutBesideInternalNotifiersTest() { withInternalNotifiers = true; }
};

TEST_F(FanOutBesideInternalNotifiersTest, ClientsAndTheBrightnessCallbackEachHearEveryBroadcastOnce) {
    ASSERT_EQ(plugin->notifierBaseName(), "/opt/Vector_Host/Plug-ins/Orthix.aip");
    Counts& theme = counts();
    Counts& documents = counts();
    Counts& layers = counts();
    // The three numbers map to the brightness, document and layer types broadcast below, each of
    // which an internal notifier listens to as well.
    for (auto [type, c] : {std::pair{880, &theme}, std::pair{190, &documents}, std::pair{140, &layers}})
        core->addNotifier(vkc::core::Notifier(NotifierType(type), CountingCoreHandler(*c)));

    HostDocumentRef document = host.currentDocument();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        hostsim::broadcast(host, "AI UI Brightness Changed Notifier");
        hostsim::broadcast(host, "AI Document Changed Notifier");
        hostsim::broadcast(host, "AI Current Layer Notifier");
        EXPECT_EQ(brightnessRuns, round);
        EXPECT_EQ(theme.runs, round);
        EXPECT_EQ(documents.runs, round);
        EXPECT_EQ(layers.runs, round);
        // The next round is about another document and another layer.
        document = host.openDocument();
        // Repeats of the same document or layer are dropped, so without this change the second
        // round would leave those two counters at 1.
        ASSERT_TRUE(hostsim::setCurrentLayer(host, document, hostsim::addLayer(host, document)));
    }

    const std::string internal[] = {"VKCAppStartedNotifier", "VKCAppShutdownNotifier", "VKCDocChangedNotifier",
                                    "VKCCurrentLayerNotifier", "VKCUIThemeChangedNotifier"};
    // Internal subscriptions carry the plug-in's base name and client ones the "Orthix Notifier"
    // prefix with the number. Because the names differ, neither displaces the other, and each must
    // exist exactly once.
    for (const std::string& prefix : internal)
        EXPECT_EQ(subscriptionsNamed(prefix + plugin->notifierBaseName()).size(), 1u) << prefix;
    for (int type : {880, 190, 140})
        EXPECT_EQ(subscriptionsNamed("Orthix Notifier " + std::to_string(type)).size(), 1u) << type;
}

TEST_F(FanOutTest, NestedMessagesInsideAFanOutKeepEveryCopysMessage) {
    Counts& first = counts();
    Counts& second = counts();
    Counts& docs = counts();
    Counts& custom = counts();
    vkc::core::Notifier n1(NotifierType(450), CountingCoreHandler(first));
    vkc::core::Notifier n2(NotifierType(450), CountingCoreHandler(second));
    vkc::core::Notifier d(NotifierType(190), CountingCoreHandler(docs));
    std::vector<vkc::core::Notifier> seen;
    auto record = recordSeen(seen);
    // Records the current message before and after two nested messages: a notification with a
    // fan-out of its own and a custom message that goes to a plain handler.
    first.onRun = [&] {
        record();
        hostsim::broadcast(host, "AI Document Changed Notifier");
        HostPluginGroupMessage message{};
        send("Plugin Command Manager", "X", &message);
        record();
    };
    second.onRun = docs.onRun = record;
    dispatcher().registerHandler("Plugin Command Manager", "X", new vkctest::CountingHandler(custom));
    for (auto* n : {&n1, &n2, &d})
        core->addNotifier(*n);

    hostsim::broadcast(host, "AI Font List Changed Notifier");
    EXPECT_EQ(docs.runs, 1);
    EXPECT_EQ(custom.runs, 1);
    EXPECT_EQ(second.runs, 1);
    // The order is n1, then d from inside it, then n1 again once the nested messages are done, and
    // n2 last. A nested message that overwrote the outer one would show d in third place, and one
    // that emptied the queue would lose n2.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], n1);
    EXPECT_EQ(seen[1], d);
    EXPECT_EQ(seen[2], n1);
    EXPECT_EQ(seen[3], n2);
    EXPECT_TRUE(coreGlobals()->notificationQueue.empty());
}

TEST_F(FanOutTest, DeletingTheDispatcherStopsItsHostNotifiersOnly) {
    Counts& c = counts();
    for (int type : {190, 140, 880, 450})
        core->addNotifier(vkc::core::Notifier(NotifierType(type), CountingCoreHandler(c)));
    const std::string internal = vkc::aip::__EventDispatcher::internalDocumentNotifierName();
    // Belongs to the host layer and has the same type as client number 190, so the loop below has
    // to tell them apart by name.
    dispatcher().addNotifier(new vkc::aip::Notifier(internal, "AI Document Changed Notifier", nullptr));

    // The entry point's pointer is cleared before the dispatcher is destroyed, so that no host
    // message can reach a destroyed object.
    vkctest::coreDispatcher() = nullptr;
    core.reset();
    // The host still lists the client subscriptions, but they must be inactive. Only the host
    // layer's own notifier stays active.
    for (const auto& n : hostsim::notifiers(host)) {
        if (n.name == internal)
            EXPECT_TRUE(n.active);
        else
            EXPECT_FALSE(n.active) << n.name;
    }
    std::unique_ptr<vkc::aip::Notifier> removed(dispatcher().removeNotifierByName(internal));
    // The host-side dispatcher still holds its notifier after the core is gone and hands it over
    // on removal.
    EXPECT_NE(removed, nullptr);
}

} // namespace
