// Event handles a client still holds when the whole plug-in shuts down: released afterwards, each record goes
// exactly once, without a word to the host and without bringing a plug-in object or a dispatcher back.
#include "EventsTestSupport.h"
#include "IdleTool.h"
#include "PluginFixture.h"

#include "vkcaipBasePlugin.h"
#include "vkcaipBaseTool.h"
#include "vkccoreAnnotator.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"
#include "vkccorePlugin.h"
#include "vkccoreTimer.h"
#include "vkccoreTool.h"
#include "vkccore__IntToolData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using vkctest::CallbackCounters;
using vkctest::CountingCallback;

// Three handles on one record: the one made, a copy, and one assigned from it.
struct Held {
    virtual ~Held() = default;
    virtual bool empty() const = 0;
    virtual bool assignedEmpty() const = 0;
    virtual void assignEmpty() = 0;
    virtual void dropCopy() = 0;
};

template <class Handle> struct HeldOf : Held {
    explicit HeldOf(Handle made) : original(std::move(made)), copy(original) { assigned = original; }
    bool empty() const override { return original.isEmpty(); }
    bool assignedEmpty() const override { return assigned.isEmpty(); }
    void assignEmpty() override { assigned = Handle(); }
    void dropCopy() override { copy.reset(); }

    Handle original;
    std::optional<Handle> copy;
    Handle assigned;
};

template <class Handle> std::unique_ptr<Held> hold(Handle made) {
    return std::make_unique<HeldOf<Handle>>(std::move(made));
}

class HandlesPastShutdown : public vkctest::PluginFixture {
protected:
    HandlesPastShutdown() {
        entry = &PluginMain;
        startThroughEntry = true;
    }
};

TEST_F(HandlesPastShutdown, AreReleasedAfterwardsOnceEachWithoutTheHost) {
    using namespace vkc::core;
    struct Case {
        const char* kind;
        // Makes the handle in the running plug-in; a callback the record keeps counts into `counters`.
        std::function<std::unique_ptr<Held>(CallbackCounters& counters)> make;
        bool recordKeepsCallback;
        // The framework's shutdown takes the host object down, with the callback, and empties the handles.
        bool takenDownByShutdown;
    };
    const Case cases[] = {
        {"tool", [](CallbackCounters&) { return hold(__registerTool(new vkctest::IdleTool("Kept"))); }, false, true},
        {"menu item",
         [](CallbackCounters& c) { return hold(MenuItem(BuiltinMenuGroup(10), "Kept", CountingCallback(c))); }, true,
         false},
        {"menu group",
         [](CallbackCounters&) { return hold(MenuGroup(BuiltinMenuGroup(10), "Kept", false, true, false, false)); },
         false, false},
        {"notifier",
         [](CallbackCounters& c) {
             return hold(Notifier(notifierTypeForName("AI Art Selection Changed Notifier"), CountingCallback(c)));
         },
         true, false},
        {"timer", [](CallbackCounters& c) { return hold(Timer("Kept", 1.0, CountingCallback(c))); }, true, true},
        {"annotator", [](CallbackCounters& c) { return hold(Annotator("Kept", 0, CountingCallback(c))); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every case after the first is a later life of the same plug-in.
        if (!Plugin::instance()) {
            ASSERT_EQ(host.send(pluginRef, "SP Interface", "Startup"), 0);
        }
        ASSERT_NE(Plugin::instance(), nullptr);
        CallbackCounters counters;
        std::unique_ptr<Held> held = c.make(counters);
        ASSERT_FALSE(held->empty());
        EXPECT_EQ(counters.live, c.recordKeepsCallback ? 1 : 0);
        const int deletedBefore = counters.deleted; // the callbacks the making passed by

        ASSERT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
        ASSERT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
        EXPECT_EQ(host.outstandingAcquisitions(pluginRef), 0);
        host.setCallLogEnabled(true);
        host.clearCallLog();
        const bool keptPastShutdown = c.recordKeepsCallback && !c.takenDownByShutdown;
        EXPECT_EQ(counters.live, keptPastShutdown ? 1 : 0);
        if (c.takenDownByShutdown) {
            EXPECT_TRUE(held->empty());
        }
        const int deletedAtShutdown = counters.deleted;
        EXPECT_EQ(deletedAtShutdown - deletedBefore, c.recordKeepsCallback && c.takenDownByShutdown ? 1 : 0);

        // Each release but the last leaves the shared record, and what it keeps, alone.
        held->assignEmpty();
        EXPECT_TRUE(held->assignedEmpty()) << "an assigned handle lets go of what it had";
        held->dropCopy();
        EXPECT_EQ(counters.live, keptPastShutdown ? 1 : 0);
        EXPECT_EQ(counters.deleted, deletedAtShutdown);
        held.reset();
        EXPECT_EQ(counters.live, 0);
        EXPECT_EQ(counters.deleted - deletedAtShutdown, keptPastShutdown ? 1 : 0);

        EXPECT_TRUE(host.callLog().empty()) << host.callLog().front().suite << " " << host.callLog().front().entry;
        EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
        EXPECT_EQ(Plugin::instance(), nullptr);
        host.setCallLogEnabled(false);
    }
}

} // namespace
