// Notifications at their edges: a record without a type name, callbacks that subscribe more notifiers while a
// notification is being handed out, the host layer's own subscriptions outliving the core dispatcher, and artboard
// watching across documents that are switched rather than opened.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaipNotifier.h"
#include "vkccoreArtSymbolSetChangedNotification.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccoreNotifyMessage.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__PluginGlobals.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vkc::core::NotifierType;
using vkctest::CountingCoreHandler;
using vkctest::CountingHandler;
using vkctest::Counts;
using vkctest::entryLog;

HostNotifierHandle subscriptionNamed(const hostsim::Host& host, const std::string& name) {
    for (const auto& n : hostsim::notifiers(host))
        if (n.name == name)
            return n.handle;
    return nullptr;
}

// The host-side dispatcher alone behind the entry point.
class UnnamedNotificationTest : public vkctest::DispatchFixture {};

TEST_F(UnnamedNotificationTest, ARecordWithoutATypeNameIsAnEmptyName) {
    Counts& runs = counts();
    auto* notifier = new vkc::aip::Notifier("fonts", "AI Font List Changed Notifier", new CountingHandler(runs));
    dispatcher().addNotifier(notifier);
    HostNotifierMessage record{};
    record.notifier = notifier->hostHandle();
    record.type = nullptr;

    // With a document it fires like any name outside the filters; without one it is not document-independent.
    EXPECT_EQ(send("AI Notifier", "AI Notify", &record), 0);
    EXPECT_EQ(runs.runs, 1);
    EXPECT_EQ(dispatcher().lastNotification().type, "");
    EXPECT_EQ(dispatcher().lastNotification().notifier, notifier->hostHandle());
    while (host.currentDocument())
        host.closeDocument(host.currentDocument());
    EXPECT_EQ(send("AI Notifier", "AI Notify", &record), 0);
    EXPECT_EQ(runs.runs, 1);
}

class CoreNotificationTest : public vkctest::DispatchFixture {
protected:
    CoreNotificationTest() { entry = &vkctest::coreEntry; }
    void TearDown() override {
        notifiers.clear();
        DispatchFixture::TearDown();
    }
    vkc::core::__IntDispatcherData& data() { return *coreGlobals()->dispatcherData; }
    vkc::core::Notifier& subscribe(int type, Counts& c) {
        notifiers.emplace_back(NotifierType(type), CountingCoreHandler(c));
        core->addNotifier(notifiers.back());
        return notifiers.back();
    }
    HostErr sendUnnamed(int type) {
        HostNotifierMessage record{};
        record.notifier = subscriptionNamed(host, "Orthix Notifier " + std::to_string(type));
        EXPECT_NE(record.notifier, nullptr) << type;
        record.type = nullptr;
        send("AI Notifier", "AI Notify", &record);
        return entryLog().back();
    }
    void expectIdle() {
        EXPECT_FALSE(coreGlobals()->dispatchInProgress);
        EXPECT_TRUE(coreGlobals()->dispatchStack.empty());
        EXPECT_TRUE(coreGlobals()->notificationQueue.empty());
    }

    std::vector<vkc::core::Notifier> notifiers;
};

TEST_F(CoreNotificationTest, AnUnnamedNotificationIsOfTypeZero) {
    Counts& fonts = counts();
    const vkc::core::Notifier subscribed = subscribe(450, fonts); // a copy: the list grows below
    bool sawOwnMessage = false;
    fonts.onRun = [&] {
        auto* message = dynamic_cast<vkc::core::NotifyMessage*>(data().current());
        sawOwnMessage = message && message->notifier() == subscribed;
    };
    EXPECT_EQ(sendUnnamed(450), 0);
    EXPECT_EQ(fonts.runs, 1);
    EXPECT_TRUE(sawOwnMessage);
    expectIdle();

    // Nested: the unnamed one is refused inside another notification of type 0, not inside one of type 190.
    struct Case {
        int outer;
        const char* broadcastName;
        HostErr expected;
    };
    for (const Case& c : {Case{5, "__VKC_CORE_CUSTOM_NOTIFIER_5", 30}, Case{190, "AI Document Changed Notifier", 0}}) {
        SCOPED_TRACE(c.outer);
        Counts& outer = counts();
        HostErr inner = -2;
        outer.onRun = [&] { inner = sendUnnamed(450); };
        subscribe(c.outer, outer);
        const int before = fonts.runs;
        hostsim::broadcast(host, c.broadcastName);
        EXPECT_EQ(outer.runs, 1);
        EXPECT_EQ(inner, c.expected);
        EXPECT_EQ(fonts.runs, before + (c.expected == 0 ? 1 : 0));
        expectIdle();
    }
}

// The host-side copy of a notification record holds no data; the client's message is read from the host's record.
TEST_F(CoreNotificationTest, ASymbolSetNotificationCarriesTheHostsListsToTheClient) {
    int32_t array8[] = {1, 2};
    int32_t array12[] = {3, 4};
    HostSymbolSetData lists{0, 2, array8, array12};
    Counts& symbols = counts();
    std::vector<int32_t> first, second;
    bool sawNotification = false;
    symbols.onRun = [&] {
        auto* message = dynamic_cast<vkc::core::NotifyMessage*>(data().current());
        ASSERT_NE(message, nullptr);
        auto* notification = dynamic_cast<const vkc::core::ArtSymbolSetChangedNotification*>(message->notification());
        sawNotification = notification != nullptr;
        if (notification) {
            first = notification->firstItems();
            second = notification->secondItems();
        }
    };
    subscribe(80, symbols);
    const std::string name = vkc::core::notifierNameForType(NotifierType(80));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(hostsim::broadcast(host, name, &lists), 1);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(symbols.runs, 1);
    EXPECT_TRUE(sawNotification);
    EXPECT_EQ(first, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(second, (std::vector<int32_t>{1, 2}));
}

// A client that catches what a nested notification threw goes on in the outer fan-out as if nothing had nested.
TEST_F(CoreNotificationTest, AFanOutGoesOnAfterANestedNotificationThrewIntoACallback) {
    Counts& first = counts();
    Counts& second = counts();
    Counts& documents = counts();
    const vkc::core::Notifier n1 = subscribe(450, first);
    const vkc::core::Notifier n2 = subscribe(450, second);
    subscribe(190, documents);
    documents.onRun = [] { throw std::runtime_error("nested"); };
    std::vector<vkc::core::Notifier> seen;
    auto record = [&] {
        auto* message = dynamic_cast<vkc::core::NotifyMessage*>(data().current());
        ASSERT_NE(message, nullptr);
        seen.push_back(message->notifier());
    };
    first.onRun = [&] {
        bool caught = false;
        try {
            // Straight into the dispatcher, as the entry point would catch it on the host's road.
            HostNotifierMessage nested{};
            nested.notifier = subscriptionNamed(host, "Orthix Notifier 190");
            nested.type = "AI Document Changed Notifier";
            core->dispatch(vkc::core::MessageType(290), &nested);
        } catch (const std::runtime_error&) {
            caught = true;
        }
        EXPECT_TRUE(caught);
        EXPECT_EQ(coreGlobals()->dispatchStack.size(), 1u);
        record();
    };
    second.onRun = record;

    hostsim::broadcast(host, "AI Font List Changed Notifier");
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(documents.runs, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], n1);
    EXPECT_EQ(seen[1], n2);
    expectIdle();
}

TEST_F(CoreNotificationTest, ANotifierSubscribedDuringAFanOutHearsTheNextNotification) {
    Counts& first = counts();
    Counts& later = counts();
    subscribe(450, first);
    first.onRun = [&] {
        if (first.runs == 1)
            subscribe(450, later);
    };
    hostsim::broadcast(host, "AI Font List Changed Notifier");
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(later.runs, 0) << "its copy has no message in this fan-out";
    EXPECT_EQ(data().notifierCopies.at(450)->size(), 2u);
    expectIdle();
    hostsim::broadcast(host, "AI Font List Changed Notifier");
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(later.runs, 1);
}

TEST_F(CoreNotificationTest, ANotifierSubscribedWhileArtboardChangesAreRaisedRunsInTheSameRaise) {
    ASSERT_GE(hostsim::addArtboard(host, HostRealRect{0, 50, 50, 0}, u"A"), 0);
    std::vector<std::string> order;
    Counts& first = counts();
    Counts& later = counts();
    first.onRun = [&] {
        order.push_back("first");
        // Enough of them that the copies' storage has to grow while this raise walks it.
        if (first.runs == 1)
            for (int i = 0; i < 8; ++i)
                subscribe(186, later);
    };
    later.onRun = [&] { order.push_back("later"); };
    subscribe(186, first);
    host.advance(3);
    ASSERT_TRUE(order.empty());

    ASSERT_TRUE(hostsim::renameArtboard(host, 0, u"B"));
    host.advance(3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "later", "later", "later", "later", "later", "later", "later",
                                               "later"}));
    EXPECT_EQ(data().notifierCopies.at(186)->size(), 9u);
}

TEST_F(CoreNotificationTest, SwitchingBetweenOpenDocumentsRaisesNothingAndWatchesTheOneSwitchedTo) {
    const HostDocumentRef first = host.currentDocument();
    ASSERT_GE(hostsim::addArtboard(host, HostRealRect{0, 50, 50, 0}, u"A"), 0);
    ASSERT_GE(hostsim::addArtboard(host, HostRealRect{60, 50, 110, 0}, u"B"), 0);
    const HostDocumentRef second = host.openDocument();
    ASSERT_GE(hostsim::addArtboard(host, HostRealRect{0, 50, 50, 0}, u"C"), 0);
    std::vector<int> raised;
    for (int type : {184, 185, 186, 187}) {
        Counts& c = counts();
        c.onRun = [&raised, type] { raised.push_back(type); };
        subscribe(type, c);
    }
    host.advance(3);
    EXPECT_EQ(data().watchedDocument, second);

    // Back to the first: another artboard count, other names, another active artboard; none of it is news.
    ASSERT_TRUE(host.setCurrentDocument(first));
    ASSERT_TRUE(hostsim::setActiveArtboard(host, 1));
    host.advance(3);
    EXPECT_EQ(raised, std::vector<int>{});
    EXPECT_EQ(data().watchedDocument, first);
    EXPECT_EQ(data().artboardStats.size(), 2u);
    EXPECT_EQ(data().currentArtboardIndex, 1);

    ASSERT_GE(hostsim::addArtboard(host, HostRealRect{120, 50, 170, 0}, u"D"), 0);
    host.advance(3);
    EXPECT_EQ(raised, std::vector<int>{184});

    // And to the second again: its artboards are read afresh, not compared with the first's.
    raised.clear();
    ASSERT_TRUE(host.setCurrentDocument(second));
    host.advance(3);
    EXPECT_EQ(raised, std::vector<int>{});
    EXPECT_EQ(data().artboardStats.size(), 1u);
}

// The host and interface layers subscribe first; the core dispatcher's end must leave their subscriptions alone.
class InternalNotifiersOutliveTheCoreTest : public vkctest::DispatchFixture {
protected:
    InternalNotifiersOutliveTheCoreTest() {
        withInternalNotifiers = true;
        withCoreDispatcher = true;
    }
};

TEST_F(InternalNotifiersOutliveTheCoreTest, TheCoresEndStopsOnlyItsOwnSubscriptions) {
    Counts& client = counts();
    for (int type : {880, 190, 140})
        core->addNotifier(vkc::core::Notifier(NotifierType(type), CountingCoreHandler(client)));
    hostsim::broadcast(host, "AI UI Brightness Changed Notifier");
    EXPECT_EQ(brightnessRuns, 1);

    vkctest::coreDispatcher() = nullptr;
    core.reset();
    const std::string base = plugin->notifierBaseName();
    for (const char* prefix : {"VKCAppStartedNotifier", "VKCAppShutdownNotifier", "VKCDocChangedNotifier",
                               "VKCCurrentLayerNotifier", "VKCUIThemeChangedNotifier"}) {
        int active = 0;
        for (const auto& n : hostsim::notifiers(host))
            active += n.name == prefix + base && n.active;
        EXPECT_EQ(active, 1) << prefix;
    }
    for (int type : {880, 190, 140}) {
        for (const auto& n : hostsim::notifiers(host))
            if (n.name == "Orthix Notifier " + std::to_string(type)) {
                EXPECT_FALSE(n.active) << type;
            }
    }

    // Brightness repainting goes on, and the host layer's own subscriptions are still taken.
    entryLog().clear();
    hostsim::broadcast(host, "AI UI Brightness Changed Notifier");
    EXPECT_EQ(brightnessRuns, 2);
    EXPECT_EQ(entryLog(), std::vector<HostErr>{0});
    host.openDocument();
    entryLog().clear();
    EXPECT_EQ(hostsim::broadcast(host, "AI Document Changed Notifier"), 1);
    EXPECT_EQ(entryLog(), std::vector<HostErr>{0});
}

} // namespace
