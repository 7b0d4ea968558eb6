// The core dispatcher over the host's sends: result codes, the nesting guard and what every exit restores.
#include "DispatchTestSupport.h"

#include "IdleTool.h"
#include "vkcaipBaseTool.h"
#include "vkcaipNotifier.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreMenuItem.h"
#include "vkccoreMessage.h"
#include "vkccoreTool.h"
#include "vkccoreToolMessage.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__IntToolData.h"
#include "vkccore__PluginGlobals.h"

#include <stdexcept>

namespace {

using vkctest::CountingCoreHandler;
using vkctest::CountingHandler;
using vkctest::Counts;
using vkctest::entryLog;

// Sends messages through the core dispatcher and checks the result the entry logs together with
// the state each dispatch leaves in the plug-in's globals. A handled message gives 0, one without
// a handler 10, a message the dispatcher will not take 20, a nested one of a kind already running
// 30, and an escaped exception -1. Handlers are registered with the host-side dispatcher, and
// their lambdas send further messages to provoke nesting. Since the host's send can answer 0
// whatever the entry said, the tests read the entry log right after each message.
class CoreDispatcherTest : public vkctest::DispatchFixture {
protected:
    CoreDispatcherTest() { entry = &vkctest::coreEntry; }

    vkc::core::__PluginGlobals& globals() { return *coreGlobals(); }
    // The last message stays readable after its dispatch has returned, which several tests rely
    // on. Null also covers the time after the core dispatcher's destruction, when the globals hold
    // no data.
    vkc::core::Message* current() {
        auto* data = globals().dispatcherData;
        return data ? data->currentMessage.get() : nullptr;
    }
    // Nothing of a dispatch may be left behind once it has returned.
    void expectIdle() {
        // The current message is deliberately not checked here, because it stays set after a
        // dispatch; only the nesting state and the queue must be empty.
        EXPECT_FALSE(globals().dispatchInProgress);
        EXPECT_TRUE(globals().dispatchStack.empty());
        EXPECT_TRUE(globals().notificationQueue.empty());
    }
    void subscribe(const std::string& name, const std::string& type, Counts& counts) {
        dispatcher().addNotifier(new vkc::aip::Notifier(name, type, new CountingHandler(counts)));
    }
    // The record is zeroed, so it names no tool. The value returned is the host's, which is 0 even
    // where the entry logged 10.
    HostErr tool(const char* selector) {
        HostToolMessage record{};
        return send("AI Tool", selector, &record);
    }
};

TEST_F(CoreDispatcherTest, ResultCodes) {
    // Type 570 is the mouse-down message, as the end of this test shows; without a record it is
    // refused with 20.
    EXPECT_EQ(core->dispatch(vkc::core::MessageType(570), nullptr), 20);
    HostToolMessage record{};
    EXPECT_EQ(core->dispatch(vkc::core::MessageType(965), &record), 20);
    expectIdle();
    // The same pair of names gives 10 before a handler is registered and 0 after.
    EXPECT_EQ(core->dispatchCustom("X", "Y", nullptr), 10);
    Counts& custom = counts();
    dispatcher().registerHandler("X", "Y", new CountingHandler(custom));
    EXPECT_EQ(core->dispatchCustom("X", "Y", nullptr), 0);
    EXPECT_EQ(custom.runs, 1);
    ASSERT_NE(current(), nullptr);
    // Caller and selector names outside the known messages are all given the type -10.
    EXPECT_EQ(current()->type(), vkc::core::MessageType(-10));

    EXPECT_EQ(tool("AI Mouse Down"), 0);
    // Nobody handles the mouse-down here, yet the current message and the last tool message are
    // both recorded, so recording does not depend on a handler.
    EXPECT_EQ(entryLog().back(), 10);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->type(), vkc::core::MessageType(570));
    ASSERT_NE(globals().dispatcherData->lastToolMessage, nullptr);
    EXPECT_EQ(globals().dispatcherData->lastToolMessage->type(), vkc::core::MessageType(570));
}

TEST_F(CoreDispatcherTest, NestedMessagesOfTheSameKindAreRefused) {
    Counts& down = counts();
    Counts& drag = counts();
    // Nests only on the first run; the second mouse-down, sent at the end, has to run plainly.
    int round = 0;
    down.onRun = [&] {
        if (round++ > 0)
            return;
        // The handler for this message is the one now running. The refusal comes before any
        // handler is called, so its run count stays at 1.
        tool("AI Mouse Down");
        EXPECT_EQ(entryLog().back(), 30);
        // Same caller but another selector, and it is let through: the guard goes by message type,
        // not by the caller's name.
        tool("AI Mouse Drag");
        EXPECT_EQ(entryLog().back(), 0);
        // The outer message is current again once the nested one is over.
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->type(), vkc::core::MessageType(570));
        HostPluginGroupMessage custom{};
        // A custom message passes the guard as well; its 10 means only that no handler is
        // registered for it, not that it was refused.
        send("Plugin Command Manager", "X", &custom);
        EXPECT_EQ(entryLog().back(), 10);
    };
    dispatcher().registerHandler("AI Tool", "AI Mouse Down", new CountingHandler(down));
    dispatcher().registerHandler("AI Tool", "AI Mouse Drag", new CountingHandler(drag));
    tool("AI Mouse Down");
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(down.runs, 1);
    EXPECT_EQ(drag.runs, 1);
    expectIdle();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->type(), vkc::core::MessageType(570));
    // Would answer 30 and leave the count at 1 if the first round had not been taken off the
    // stack.
    tool("AI Mouse Down");
    EXPECT_EQ(down.runs, 2);
}

TEST_F(CoreDispatcherTest, NestedNotificationsAreRefusedByNotifierType) {
    struct Case {
        const char* outer;
        const char* inner;
        HostErr expected;
        int innerRuns;
    };
    const Case cases[] = {
        {"AI Document Changed Notifier", "AI Document Changed Notifier", 30, 0},
        {"AI Document Changed Notifier", "AI Font List Changed Notifier", 0, 1},
        // Names outside the table are all type 0.
        {"Client Five Notifier", "Client Six Notifier", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outer) + " / " + c.inner);
        Counts& outer = counts();
        Counts& inner = counts();
        // A value the entry does not give in these tests, so a callback that never ran cannot look
        // like a pass.
        HostErr answer = -2;
        outer.onRun = [&] {
            // Notifiers of earlier rows are still subscribed when a later row broadcasts the same
            // name. They have run twice by then and return here, before touching the answer
            // variable of their finished row.
            if (outer.runs > 1)
                return;
            hostsim::broadcast(host, c.inner);
            answer = entryLog().back();
        };
        subscribe(std::string("outer ") + c.outer, c.outer, outer);
        // When both names are equal the outer notifier is already the target, and inner stays at 0
        // runs. In the last row inner is subscribed and still does not run, because both names
        // share type 0.
        if (std::string(c.inner) != c.outer)
            subscribe(std::string("inner ") + c.inner, c.inner, inner);
        hostsim::broadcast(host, c.outer);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(inner.runs, c.innerRuns);
        expectIdle();
        host.openDocument(); // the next document-changed broadcast is news
        hostsim::broadcast(host, c.outer);
        // One run from the nesting broadcast and one from the plain one after it, which shows that
        // the refusal did not outlast its dispatch.
        EXPECT_EQ(outer.runs, 2);
    }
}

TEST_F(CoreDispatcherTest, AChosenItemRunsItsCallbackItself) {
    Counts& item = counts();
    Counts& menuGo = counts();
    Counts& menuUpdate = counts();
    vkc::core::MenuItem menuItem(vkc::core::BuiltinMenuGroup(10), "Orthix", CountingCoreHandler(item));
    // Registered to show which path a menu message takes: choosing an item must bypass the first
    // handler, while an update must reach the second.
    dispatcher().registerHandler("AI Menu", "AI Go", new CountingHandler(menuGo));
    dispatcher().registerHandler("AI Menu", "AI Update", new CountingHandler(menuUpdate));

    EXPECT_EQ(hostsim::chooseMenuItem(host, menuItem.hostHandle()), 0);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(item.runs, 1);
    EXPECT_EQ(menuGo.runs, 0);
    // An item nobody registered has no callback: still handled, still not the host-side handler's.
    HostMenuMessage unknown{};
    EXPECT_EQ(send("AI Menu", "AI Go", &unknown), 0);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(menuGo.runs, 0);
    EXPECT_EQ(item.runs, 1);

    // An update is not tied to a chosen item, so it goes to the host-side handler and the item's
    // callback stays untouched.
    hostsim::updateMenus(host, pluginRef);
    EXPECT_EQ(entryLog().back(), 0);
    EXPECT_EQ(menuUpdate.runs, 1);
    EXPECT_EQ(item.runs, 1);

    // Inside a chosen item another item is refused, a notification is not.
    Counts& other = counts();
    Counts& fonts = counts();
    vkc::core::MenuItem second(vkc::core::BuiltinMenuGroup(10), "Second", CountingCoreHandler(other));
    subscribe("fonts", "AI Font List Changed Notifier", fonts);
    std::vector<HostErr> nested;
    item.onRun = [&] {
        hostsim::chooseMenuItem(host, second.hostHandle());
        nested.push_back(entryLog().back());
        hostsim::broadcast(host, "AI Font List Changed Notifier");
        nested.push_back(entryLog().back());
    };
    hostsim::chooseMenuItem(host, menuItem.hostHandle());
    // The second item is refused with 30 although it is a different item, since both are the same
    // kind of message; the font notification is another kind and gets 0.
    EXPECT_EQ(nested, (std::vector<HostErr>{30, 0}));
    EXPECT_EQ(other.runs, 0);
    EXPECT_EQ(fonts.runs, 1);
    expectIdle();
    menuItem.destroy();
    second.destroy();
}

TEST_F(CoreDispatcherTest, ToolMessagesCarryTheirToolOrAnEmptyOneAndReachTheHandlerEither) {
    vkc::core::Tool registered = vkc::core::__registerTool(new vkctest::IdleTool());
    ASSERT_NE(registered.hostHandle(), nullptr);
    Counts& down = counts();
    vkc::core::Tool seen;
    down.onRun = [&] {
        // The cast gives null for any other kind of message, so this also checks that a tool
        // selector is delivered as a tool message.
        auto* message = dynamic_cast<vkc::core::ToolMessage*>(current());
        ASSERT_NE(message, nullptr);
        // Copied out because the test compares it after the dispatch has returned.
        seen = message->tool();
    };
    dispatcher().registerHandler("AI Tool", "AI Mouse Down", new CountingHandler(down));
    struct Case {
        HostToolHandle handle;
        bool empty;
    };
    // The value 0x77 belongs to no registered tool. The message is not refused for that: it
    // carries an empty tool and its handler still runs.
    for (const Case& c :
         {Case{registered.hostHandle(), false}, Case{reinterpret_cast<HostToolHandle>(uintptr_t(0x77)), true}}) {
        HostToolMessage record{};
        record.tool = c.handle;
        const int before = down.runs;
        EXPECT_EQ(send("AI Tool", "AI Mouse Down", &record), 0);
        EXPECT_EQ(entryLog().back(), 0);
        EXPECT_EQ(down.runs, before + 1);
        EXPECT_EQ(seen.isEmpty(), c.empty);
        if (!c.empty) {
            EXPECT_EQ(seen, registered);
        }
        // The last tool message is built the same way.
        ASSERT_NE(globals().dispatcherData->lastToolMessage, nullptr);
        EXPECT_EQ(globals().dispatcherData->lastToolMessage->tool().isEmpty(), c.empty);
    }
    seen = vkc::core::Tool();
    registered.destroy();
}

TEST_F(CoreDispatcherTest, ThrowingHandlersLeaveNothingSet) {
    Counts& down = counts();
    Counts& fonts = counts();
    down.onRun = [] { throw std::runtime_error("tool"); };
    // An int is not a std::exception, so the entry has to catch everything, not just the standard
    // types.
    fonts.onRun = [] { throw 7; };
    dispatcher().registerHandler("AI Tool", "AI Mouse Down", new CountingHandler(down));
    subscribe("fonts", "AI Font List Changed Notifier", fonts);
    // The second round is the real check: if the first had left its kind on the stack, these
    // messages would log 30 instead of -1 and the handlers would not run again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tool("AI Mouse Down"), 0);
        EXPECT_EQ(entryLog().back(), -1);
        expectIdle();
        EXPECT_EQ(hostsim::broadcast(host, "AI Font List Changed Notifier"), 1);
        EXPECT_EQ(entryLog().back(), -1);
        expectIdle();
    }
    EXPECT_EQ(down.runs, 2);
    EXPECT_EQ(fonts.runs, 2);
}

TEST_F(CoreDispatcherTest, DestructionClearsTheAddressInTheGlobals) {
    EXPECT_NE(globals().dispatcherData, nullptr);
    // The support code's own pointer is cleared first, so it never names a destroyed dispatcher.
    vkctest::coreDispatcher() = nullptr;
    core.reset();
    // The globals outlive the core dispatcher, and code such as the current helper tests this
    // pointer before following it.
    EXPECT_EQ(globals().dispatcherData, nullptr);
}

} // namespace
