// What a shutdown finds still there: tools the client left registered, timers, annotators and notifiers still active
// at the host, and, when the host refuses the unlock, every suite the plug-in holds.
#include "IdleTool.h"
#include "LifecycleSupport.h"

#include "HostDocumentModel.h"
#include "HostEvents.h"

#include "vkcaipNotifier.h"
#include "vkcaipSuiteTable.h"
#include "vkcaip__EventDispatcher.h"
#include "vkccoreAnnotator.h"
#include "vkccoreCallback.h"
#include "vkccoreDispatcher.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"
#include "vkccore__Callback.h"
#include "vkccore__IntPluginSubclass.h"
#include "vkccore__IntToolData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

// Marks its deletion on the client's trail.
class LeftTool : public vkctest::IdleTool {
public:
    explicit LeftTool(std::vector<std::string>& marks) : IdleTool("Left"), marks_(marks) {}
    ~LeftTool() override { marks_.push_back("tool deleted"); }

private:
    std::vector<std::string>& marks_;
};

TEST_F(Lifecycle, AToolLeftRegisteredGoesAfterTheClientsShutdownWithoutAWord) {
    // A life without a tool gives the shutdown's lines to compare with.
    host.send(plugin, "SP Interface", "Startup");
    logLines();
    host.send(plugin, "SP Interface", "Shutdown");
    const std::vector<std::string> plain = logLines();
    ASSERT_FALSE(plain.empty());

    host.send(plugin, "SP Interface", "Startup");
    ASSERT_NE(Plugin::instance(), nullptr);
    std::optional<vkc::core::Tool> tool;
    tool.emplace(vkc::core::__registerTool(new LeftTool(client.marks)));
    ASSERT_FALSE(tool->isEmpty());
    logLines();
    client.marks.clear();
    host.send(plugin, "SP Interface", "Shutdown");
    EXPECT_EQ(client.marks, (std::vector<std::string>{"shutdown", "tool deleted"}));
    EXPECT_EQ(logLines(), plain);
    EXPECT_TRUE(tool->isEmpty());
    tool.reset();
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
}

TEST_F(Lifecycle, ARefusedUnlockLeavesEverySuiteHeldAndItsVariableFilled) {
    vkc::aip::sSPBasic = host.basicSuite();
    host.setAmbientPlugin(plugin);
    auto* facade = new Plugin(plugin, "Lifecycle Client");
    Plugin::setInstance(facade);
    ASSERT_EQ(facade->startup(), 0);
    std::vector<std::string> filled;
    for (const auto& entry : vkc::aip::suiteTable())
        if (*entry.variable)
            filled.push_back(entry.name);
    ASSERT_FALSE(filled.empty());
    const std::vector<std::string> held = host.outstandingSuites(plugin);

    host.failEntry("SP Access Suite", 3, 1, kHostBadParameterErr);
    EXPECT_EQ(facade->shutdown(), 4000);
    std::vector<std::string> stillFilled;
    for (const auto& entry : vkc::aip::suiteTable())
        if (*entry.variable)
            stillFilled.push_back(entry.name);
    EXPECT_EQ(stillFilled, filled);
    EXPECT_EQ(host.outstandingSuites(plugin), held);
    EXPECT_EQ(host.lockCount(plugin), 1);

    delete facade;
    Plugin::setInstance(nullptr);
}

} // namespace

namespace {

// A host that will not add the plug-in's notifiers: each life starts, runs and shuts down cleanly without
// notifications, and nothing the framework made for them is deleted twice.
TEST_F(Lifecycle, ALifeWithoutTheHostsNotifiersShutsDownCleanly) {
    struct Case {
        const char* name;
        std::function<void(hostsim::Host&)> refuse;
    } const cases[] = {
        {"the notifier suite refused", [](hostsim::Host& h) { h.refuseSuite("AI Notifier Suite", 3); }},
        {"every notifier refused",
         [](hostsim::Host& h) { h.failEntry("AI Notifier Suite", 3, 0, kHostBadParameterErr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.refuse(host);
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
        ASSERT_NE(Plugin::instance(), nullptr);
        for (const auto& subscription : hostsim::notifiers(host))
            EXPECT_NE(subscription.owner, plugin) << subscription.name;
        // The host layer registered none of them: a refused notifier kept under the null handle would stand for
        // nothing at the host, displace the next refused one and outlive the life.
        vkc::aip::__EventDispatcher* events = Plugin::instance()->object()->eventDispatcher();
        ASSERT_NE(events, nullptr);
        const std::unique_ptr<vkc::aip::Notifier> kept(events->removeNotifierByHandle(nullptr));
        EXPECT_EQ(kept, nullptr) << "the host layer registered a notifier the host refused";
        notify("AI Application Started Notifier");
        notify("AI Application Shutdown Notifier");
        EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), kHostNoErr);
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        host.clearFailures();
    }
}

} // namespace

namespace {

class Nothing : public vkc::core::Callback {
public:
    void execute() override {}
    Callback* clone() const override { return new Nothing(*this); }
};

// A handle the client keeps past the plug-in's life, seen through what it answers and what the host keeps.
struct Kept {
    std::function<bool()> empty;      // the handle answers as empty
    std::function<bool()> hostActive; // the host still has its object active
};

TEST_F(Lifecycle, TimersAndAnnotatorsWhoseHandlesOutliveTheShutdownAreDeactivatedByIt) {
    struct Case {
        const char* kind;
        std::function<Kept(hostsim::Host&)> make;
    } const cases[] = {
        {"timer",
         [](hostsim::Host& h) {
             auto timer = std::make_shared<vkc::core::Timer>("Left timer", 0.5, Nothing());
             const HostTimerHandle handle = timer->hostHandle();
             return Kept{[timer] { return timer->isEmpty(); },
                         [&h, handle] {
                             for (const hostsim::HostTimerInfo& t : hostsim::hostTimers(h))
                                 if (t.handle == handle)
                                     return t.active;
                             return false;
                         }};
         }},
        {"annotator",
         [](hostsim::Host& h) {
             auto annotator = std::make_shared<vkc::core::Annotator>("Left annotator", 0, Nothing());
             const HostAnnotatorHandle handle = annotator->hostHandle();
             return Kept{[annotator] { return annotator->isEmpty(); },
                         [&h, handle] {
                             for (const hostsim::AnnotatorInfo& a : hostsim::annotators(h))
                                 if (a.handle == handle)
                                     return a.active;
                             return false;
                         }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
        std::optional<Kept> kept(c.make(host));
        ASSERT_FALSE(kept->empty());
        ASSERT_TRUE(kept->hostActive());
        host.send(plugin, "SP Interface", "Shutdown");
        EXPECT_FALSE(kept->hostActive()) << "deactivated while the plug-in still held the suite";
        EXPECT_TRUE(kept->empty()) << "the handle no longer reaches a host object";
        kept.reset();
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_TRUE(host.faults().empty()) << ::testing::PrintToString(host.faults());
    }
}

// The host never removes a notifier: the shutdown sets inactive every one the plug-in subscribed, the layers' own
// (most of them without a callback) and the one behind a client's notifiers, whether or not the client still holds
// a handle.
TEST_F(Lifecycle, NoNotifierOfThePluginStaysActiveAtTheHostAfterItsShutdown) {
    struct Case {
        const char* kind;
        // Subscribes what the row is about; what it answers is kept until after the shutdown.
        std::function<std::shared_ptr<vkc::core::Notifier>()> subscribe;
        // The host type of the row's notifier; null for every notifier of the plug-in.
        const char* hostType;
    } const cases[] = {
        {"the framework's own", [] { return std::shared_ptr<vkc::core::Notifier>(); }, nullptr},
        {"a client's notifier with a callback",
         [] {
             Plugin::instance()->dispatcher()->addNotifier(
                 vkc::core::Notifier(static_cast<vkc::core::NotifierType>(10), Nothing()));
             return std::shared_ptr<vkc::core::Notifier>();
         },
         "AI Art Selection Changed Notifier"},
        {"a client's notifier whose handle outlives the shutdown",
         [] {
             auto kept = std::make_shared<vkc::core::Notifier>(static_cast<vkc::core::NotifierType>(370), Nothing());
             Plugin::instance()->dispatcher()->addNotifier(*kept);
             return kept;
         },
         "AI Document View Changed Notifier"},
    };
    const auto activeAtHost = [this](const char* hostType) {
        std::vector<std::string> names;
        for (const hostsim::NotifierInfo& n : hostsim::notifiers(host))
            if (n.owner == plugin && n.active && (!hostType || n.type == hostType))
                names.push_back(n.name);
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
        ASSERT_NE(Plugin::instance(), nullptr);
        std::shared_ptr<vkc::core::Notifier> kept = c.subscribe();
        ASSERT_FALSE(activeAtHost(c.hostType).empty()) << "nothing subscribed at the host";
        EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), kHostNoErr);
        EXPECT_EQ(activeAtHost(c.hostType), std::vector<std::string>{}) << "still active at the host";
        // A handle used after the shutdown reaches nothing at the host.
        if (kept)
            kept->activate();
        kept.reset();
        EXPECT_EQ(activeAtHost(nullptr), std::vector<std::string>{});
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_TRUE(host.faults().empty()) << ::testing::PrintToString(host.faults());
    }
}

} // namespace
