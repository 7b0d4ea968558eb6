// What a shutdown finds still there: tools the client left registered, and, when the host refuses the unlock, every
// suite the plug-in holds.
#include "IdleTool.h"
#include "LifecycleSupport.h"

#include "HostDocumentModel.h"
#include "HostEvents.h"

#include "vkcaipSuiteTable.h"
#include "vkccoreAnnotator.h"
#include "vkccoreCallback.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"
#include "vkccore__Callback.h"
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

} // namespace
