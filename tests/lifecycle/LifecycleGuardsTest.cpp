// Lifecycle messages the entry point refuses: a second start-up, and any lifecycle message the host sends from
// inside a lifecycle step that is still running.
#include "LifecycleSupport.h"

#include "HostEvents.h"
#include "HostMessageRecords.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using lifecycletest::Lifecycle;
using vkc::core::Plugin;

// Entries of version 3 of the access suite, where the tests hang their hooks. The lock is taken
// during start-up and the unlock is given during shutdown, so a hook on either runs in the middle
// of that step.
constexpr int kLockEntry = 0;
constexpr int kUnlockEntry = 1;

// Counts the host's notifiers that belong to this plug-in, leaving out those of other owners.
size_t subscriptionsOf(const hostsim::Host& host, HostPluginRef plugin) {
    const auto all = hostsim::notifiers(host);
    return size_t(std::count_if(all.begin(), all.end(), [&](const auto& n) { return n.owner == plugin; }));
}

TEST_F(Lifecycle, ASecondStartupIsRefusedAndShutdownStillUnlocksAtTheHost) {
    ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    // Kept for comparison: a start-up that ran again would subscribe a second time and raise this
    // number.
    const size_t subscriptions = subscriptionsOf(host, plugin);
    ASSERT_EQ(host.lockCount(plugin), 1);
    logLines();

    EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostRefusedMessageErr);
    EXPECT_TRUE(logLines().empty()) << "no step of the start-up runs again";
    EXPECT_EQ(client.marks, (std::vector<std::string>{"startup"}));
    EXPECT_EQ(subscriptionsOf(host, plugin), subscriptions);
    // A second lock would go unnoticed until shutdown, which unlocks once: 2 - 1 would leave 1,
    // and the host would still hold the plug-in.
    EXPECT_EQ(host.lockCount(plugin), 1);

    host.send(plugin, "SP Interface", "Shutdown");
    EXPECT_EQ(Plugin::instance(), nullptr);
    EXPECT_EQ(host.lockCount(plugin), 0);
    EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
}

// The host calls back from the lock the start-up takes, or from the unlock the shutdown gives back.
TEST_F(Lifecycle, LifecycleMessagesFromInsideARunningStepAreRefused) {
    struct Case {
        const char* name;
        int entry;          // kLockEntry: inside start-up; kUnlockEntry: inside shutdown
        const char* caller; // with "AI Notifier" the selector is the notifier's type
        const char* selector;
    };
    const Case cases[] = {
        {"shutdown inside start-up", kLockEntry, "SP Interface", "Shutdown"},
        {"start-up inside start-up", kLockEntry, "SP Interface", "Startup"},
        {"application started inside start-up", kLockEntry, "AI Notifier", "AI Application Started Notifier"},
        {"application shutdown inside start-up", kLockEntry, "AI Notifier", "AI Application Shutdown Notifier"},
        {"start-up inside shutdown", kUnlockEntry, "SP Interface", "Startup"},
        {"shutdown inside shutdown", kUnlockEntry, "SP Interface", "Shutdown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.marks.clear();
        // Starts as success, so the refusal checked later can only have come from the nested send.
        // The calls counter shows that the hook ran, and ran once.
        HostErr inner = kHostNoErr;
        int calls = 0;
        host.setEntryHook("SP Access Suite", 3, c.entry, [&] {
            ++calls;
            // For a notification the message pair is the same each time and the type travels in
            // the record, so the case's selector goes there.
            if (std::string(c.caller) == "AI Notifier") {
                HostNotifierMessage record{};
                record.type = c.selector;
                inner = host.send(plugin, c.caller, "AI Notify", &record);
            } else {
                inner = host.send(plugin, c.caller, c.selector);
            }
        });
        // For the unlock cases the hook stays idle here, since start-up only locks.
        host.send(plugin, "SP Interface", "Startup");
        // The hook comes off before the shutdown below. The outer start-up must have finished as
        // if nothing had been sent: it is started up, neither application step has been marked as
        // done, and the client was called once.
        if (c.entry == kLockEntry) {
            host.setEntryHook("SP Access Suite", 3, c.entry, nullptr);
            ASSERT_EQ(calls, 1);
            EXPECT_EQ(inner, kHostRefusedMessageErr);
            ASSERT_NE(Plugin::instance(), nullptr);
            EXPECT_TRUE(Plugin::instance()->isStartedUp());
            EXPECT_FALSE(Plugin::instance()->isPostStartedUp());
            EXPECT_FALSE(Plugin::instance()->isPreShutDown());
            EXPECT_EQ(client.marks, (std::vector<std::string>{"startup"}));
        }
        // Each case ends with the plug-in gone, because the next one starts it again on the same
        // host.
        host.send(plugin, "SP Interface", "Shutdown");
        host.setEntryHook("SP Access Suite", 3, c.entry, nullptr);
        if (c.entry == kUnlockEntry) {
            ASSERT_EQ(calls, 1);
            EXPECT_EQ(inner, kHostRefusedMessageErr);
            EXPECT_EQ(client.marks, (std::vector<std::string>{"startup", "shutdown"}));
        }
        EXPECT_EQ(Plugin::instance(), nullptr);
        EXPECT_EQ(host.lockCount(plugin), 0);
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
    }
}

TEST_F(Lifecycle, AnOrdinaryMessageFromInsideAStepIsStillDispatched) {
    // Starts as the refusal, so the kHostNoErr below must have been written by the nested send.
    HostErr inner = kHostRefusedMessageErr;
    host.setEntryHook("SP Access Suite", 3, kLockEntry, [&] {
        HostNotifierMessage record{};
        // A document notification is not a lifecycle step, so it is let through even while the
        // lock is being taken.
        record.type = "AI Document Changed Notifier";
        inner = host.send(plugin, "AI Notifier", "AI Notify", &record);
    });
    host.send(plugin, "SP Interface", "Startup");
    host.setEntryHook("SP Access Suite", 3, kLockEntry, nullptr);
    EXPECT_EQ(inner, kHostNoErr);
    EXPECT_TRUE(Plugin::instance()->isStartedUp());
}

} // namespace
