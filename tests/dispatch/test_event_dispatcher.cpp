// Nesting, exceptions, notification filtering and the registries of the host-side dispatcher, driven through the
// host's own sends and broadcasts.
#include "DispatchTestSupport.h"

#include "HostDocumentModel.h"
#include "vkcaipNotifier.h"
#include "vkcaipTimer.h"
#include "vkccoreNotifier.h"
#include "vkccoreNotifierType.h"

#include <memory>
#include <stdexcept>

namespace {

using vkctest::CountingHandler;
using vkctest::Counts;

// The tests read results from Counts objects rather than from the handlers, because a handler can
// already be deleted together with its notifier or timer by the time a check runs.
class EventDispatcherTest : public vkctest::DispatchFixture {
protected:
    // Hands a heap-allocated notifier to the dispatcher, which from then on decides when it dies.
    // The returned pointer is only an observer: subscribing again under the same name deletes this
    // notifier and its handler, so don't use the pointer after that.
    vkc::aip::Notifier* subscribe(const std::string& name, const std::string& type, Counts& counts) {
        auto* notifier = new vkc::aip::Notifier(name, type, new CountingHandler(counts));
        dispatcher().addNotifier(notifier);
        return notifier;
    }
    // The message exposes its record as const, so the cast lets a handler write into the
    // dispatcher's copy, from where the change reaches the host's record. Nothing checks the kind
    // of record: call this only while a plug-in group message is current.
    HostPluginGroupMessage* groupRecord(const void* copy) {
        return static_cast<HostPluginGroupMessage*>(const_cast<void*>(copy));
    }
};

// The group handler runs twice, one run inside the other, with a menu message nested in between.
// Each run writes a different word, so the final records show which level wrote back where.
TEST_F(EventDispatcherTest, ANestedMessageRestoresTheOuterOneAndItsWriteBack) {
    HostPluginGroupMessage outerRecord{}, innerRecord{};
    HostMenuMessage menuRecord{};
    Counts& group = counts();
    Counts& menu = counts();
    menu.onRun = [&] {
        EXPECT_EQ(dispatcher().currentMessage().caller, "AI Menu");
        EXPECT_EQ(dispatcher().depth(), 2);
    };
    // The run count already includes the current run when onRun is called: the outer run sees 1
    // and the nested one sees 2. This test ends the recursion, since the outer run sends the very
    // pair that it handles.
    group.onRun = [&] {
        if (group.runs > 1) {
            // Runs while the inner message is current, so the 22 must end up in innerRecord and
            // leave outerRecord alone.
            groupRecord(dispatcher().currentMessage().record)->words[1] = 22;
            return;
        }
        EXPECT_EQ(send("AI Menu", "AI Update", &menuRecord), 0);
        // The same pair again, as custom callers have no guard: each writes back into its own record.
        EXPECT_EQ(send("AI Plugin Group", "AI Update", &innerRecord), 0);
        // Both nested sends have returned by now, so caller and host record must be those of the
        // outer message again. currentHostRecord() is the address the host passed in, whereas the
        // write two lines below goes through the message's own record pointer.
        EXPECT_EQ(dispatcher().currentMessage().caller, "AI Plugin Group");
        EXPECT_EQ(dispatcher().currentHostRecord(), &outerRecord);
        groupRecord(dispatcher().currentMessage().record)->words[0] = 11;
    };
    dispatcher().registerHandler("AI Menu", "AI Update", new CountingHandler(menu));
    dispatcher().registerHandler("AI Plugin Group", "AI Update", new CountingHandler(group));
    EXPECT_EQ(send("AI Plugin Group", "AI Update", &outerRecord), 0);
    EXPECT_EQ(menu.runs, 1);
    // Word 0 is written after the nested sends and word 1 only in the nested run. The outer record
    // must therefore read 11, 0 and the inner one 0, 22; a mixed-up write-back would put a value
    // into one of the two zeros.
    EXPECT_EQ(outerRecord.words[0], 11);
    EXPECT_EQ(outerRecord.words[1], 0);
    EXPECT_EQ(innerRecord.words[1], 22);
    EXPECT_EQ(innerRecord.words[0], 0);
    EXPECT_EQ(dispatcher().depth(), 0);
    // The outermost message stays current after it returns.
    EXPECT_EQ(dispatcher().currentMessage().caller, "AI Plugin Group");
    EXPECT_NE(dispatcher().currentMessage().record, nullptr);
}

// Covers both ways out of a throwing handler: a direct dispatch() lets the exception through to
// its caller, while a send by way of the host turns it into an answer.
TEST_F(EventDispatcherTest, AThrowingHandlerLeavesTheDispatcherUsable) {
    HostPluginGroupMessage outerRecord{};
    Counts& thrower = counts();
    Counts& outer = counts();
    thrower.onRun = [] { throw std::runtime_error("handler"); };
    outer.onRun = [&] {
        // The nested dispatch must unwind its own level although it ends by exception: depth falls
        // back from 2 to 1 and the group message becomes current again, so the write to word 3
        // still finds the outer record.
        EXPECT_THROW(dispatcher().dispatch("AI Tool", "AI Mouse Down", nullptr), std::runtime_error);
        EXPECT_EQ(dispatcher().depth(), 1);
        EXPECT_EQ(dispatcher().currentMessage().caller, "AI Plugin Group");
        groupRecord(dispatcher().currentMessage().record)->words[3] = 3;
    };
    dispatcher().registerHandler("AI Tool", "AI Mouse Down", new CountingHandler(thrower));
    dispatcher().registerHandler("AI Plugin Group", "AI Update", new CountingHandler(outer));
    EXPECT_EQ(send("AI Plugin Group", "AI Update", &outerRecord), 0);
    EXPECT_EQ(outerRecord.words[3], 3);

    // Through the host the entry point swallows it and answers 0; the next message of that kind runs.
    HostToolMessage tool{};
    // The handler throws again here, yet depth must be 0 afterwards. A level left behind would
    // make every later message look nested.
    EXPECT_EQ(send("AI Tool", "AI Mouse Down", &tool), 0);
    EXPECT_EQ(dispatcher().depth(), 0);
    thrower.onRun = nullptr;
    EXPECT_EQ(send("AI Tool", "AI Mouse Down", &tool), 0);
    // The count goes up before onRun throws, so all three calls are in it: the nested dispatch,
    // the send that was swallowed and the send after onRun was cleared.
    EXPECT_EQ(thrower.runs, 3);
}

// Closing the document first leaves the host with none, which the assertion confirms; with a
// document still open the two filtered types could fire.
TEST_F(EventDispatcherTest, NotificationsWithoutADocumentFireOnlyDocumentIndependentTypes) {
    host.closeDocument(host.currentDocument());
    ASSERT_EQ(host.currentDocument(), nullptr);
    Counts& fonts = counts();
    Counts& selection = counts();
    Counts& docs = counts();
    subscribe("fonts", "AI Font List Changed Notifier", fonts);
    subscribe("selection", "AI Art Selection Changed Notifier", selection);
    subscribe("docs", "AI Document Changed Notifier", docs);
    // The result is 1 for all three broadcasts, even for those whose handler stays silent. It
    // therefore says nothing about whether a handler ran; the run counts below do that.
    EXPECT_EQ(hostsim::broadcast(host, "AI Font List Changed Notifier"), 1);
    EXPECT_EQ(hostsim::broadcast(host, "AI Art Selection Changed Notifier"), 1);
    EXPECT_EQ(hostsim::broadcast(host, "AI Document Changed Notifier"), 1);
    EXPECT_EQ(fonts.runs, 1);
    EXPECT_EQ(selection.runs, 0);
    EXPECT_EQ(docs.runs, 0);
    // A filtered notification is still recorded as the last one: the docs handler did not run, but
    // its type is what lastNotification() reports.
    EXPECT_EQ(dispatcher().lastNotification().type, "AI Document Changed Notifier");

    // The next document is news again.
    host.openDocument();
    hostsim::broadcast(host, "AI Document Changed Notifier");
    // The broadcast made without a document must not use up the subscription's first notification,
    // so the newly opened document counts as unseen and the handler runs once.
    EXPECT_EQ(docs.runs, 1);
}

TEST_F(EventDispatcherTest, NotificationsNeedTheDocumentViewOrLayerTheyAreAbout) {
    enum class Setup { noDocument, noView, withView, noLayer, withLayer };
    struct Case {
        Setup setup;
        const char* type;
        bool fires;
    };
    // Each type that needs a view or a layer appears twice, once without it and once with it, so
    // that a silent handler can be put down to the missing object and not to the type.
    const Case cases[] = {
        {Setup::noDocument, "AI Font List Changed Notifier", true},
        {Setup::noDocument, "AI Art Selection Changed Notifier", false},
        {Setup::noDocument, "AI Current Layer Notifier", false},
        {Setup::noView, "AI Document View Changed Notifier", false},
        {Setup::withView, "AI Document View Changed Notifier", true},
        {Setup::noLayer, "AI Layer Options Notifier", false},
        {Setup::withLayer, "AI Layer Options Notifier", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.setup)) + " " + c.type);
        // Every case starts from no document at all. The loop closes whatever is current until
        // nothing is, because earlier cases leave their documents open.
        while (host.currentDocument())
            host.closeDocument(host.currentDocument());
        if (c.setup != Setup::noDocument) {
            HostDocumentRef document = host.openDocument();
            // A newly opened document brings a view of its own, so the noView case has to remove
            // it, while withView uses the document as it comes.
            if (c.setup == Setup::noView)
                for (HostDocumentViewHandle view : hostsim::views(host, document))
                    hostsim::removeView(host, view);
            if (c.setup == Setup::noLayer) {
                ASSERT_TRUE(hostsim::setCurrentLayer(host, document, nullptr));
            }
        }
        Counts& runs = counts();
        // The number makes each name unique. With a repeated name the new subscription would
        // displace the older one instead of joining it.
        subscribe("case " + std::to_string(n++), c.type, runs);
        // Cleared after the setup and the subscription, so that the log holds only the answers to
        // this broadcast.
        vkctest::entryLog().clear();
        hostsim::broadcast(host, c.type);
        EXPECT_EQ(runs.runs, c.fires ? 1 : 0);
        // Filtered or fired, every subscription's message was taken.
        EXPECT_EQ(vkctest::entryLog(), std::vector<HostErr>(vkctest::entryLog().size(), 0));
        // The comparison above builds as many zeros as the log has entries, since subscriptions of
        // earlier cases with the same type answer too. An empty log would pass it, so this check
        // makes sure that something was sent.
        EXPECT_FALSE(vkctest::entryLog().empty());
    }
}

// Four broadcasts give two runs: the first layer fires and its repeat is dropped, then the second
// layer fires and its repeat is dropped.
TEST_F(EventDispatcherTest, RepeatedCurrentLayersAreDroppedPerSubscription) {
    HostDocumentRef document = host.currentDocument();
    ASSERT_NE(hostsim::currentLayer(host), nullptr);
    Counts& layers = counts();
    subscribe("layers", "AI Current Layer Notifier", layers);
    hostsim::broadcast(host, "AI Current Layer Notifier");
    hostsim::broadcast(host, "AI Current Layer Notifier");
    EXPECT_EQ(layers.runs, 1);
    HostLayerHandle second = hostsim::addLayer(host, document);
    ASSERT_TRUE(hostsim::setCurrentLayer(host, document, second));
    hostsim::broadcast(host, "AI Current Layer Notifier");
    hostsim::broadcast(host, "AI Current Layer Notifier");
    EXPECT_EQ(layers.runs, 2);
}

TEST_F(EventDispatcherTest, TheFirstMessageAndViewMovesRepaintTheAnnotations) {
    Counts& ticks = counts();
    // With a period of 1/60 second, each host.advance(1) below makes the timer fire once. The
    // timer is there to bring the dispatcher a message that is not a group update.
    dispatcher().addTimer(new vkc::aip::Timer("tick", 1.0 / 60, new CountingHandler(ticks)));
    hostsim::clearInvalidations(host);
    HostPluginGroupMessage any{};
    // No handler is registered for this pair, hence the answer 1. The repaint happens all the
    // same, so it does not depend on anybody handling the message.
    EXPECT_EQ(send("AI Plugin Group", "AI Update", &any), 1);
    // A reference to the host's list, not a copy: the later size checks see the invalidations that
    // have been added since.
    const auto& seen = hostsim::invalidations(host);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].view, hostsim::currentView(host));
    EXPECT_EQ(seen[0].rect.left, 0);
    EXPECT_EQ(seen[0].rect.top, 0);
    EXPECT_EQ(seen[0].rect.right, 800);
    EXPECT_EQ(seen[0].rect.bottom, 600);

    ASSERT_TRUE(hostsim::scrollView(host, 0.05f, 0.0f));
    send("AI Plugin Group", "AI Update", &any);
    EXPECT_EQ(seen.size(), 1u) << "less than 0.1 moved";
    ASSERT_TRUE(hostsim::scrollView(host, 0.2f, 0.0f));
    // No group message is sent after this scroll. The timer's message is the one that has to
    // notice the move, which takes the count from 1 to 2; the next tick finds the view where it
    // was and adds nothing.
    host.advance(1);
    EXPECT_EQ(ticks.runs, 1);
    EXPECT_EQ(seen.size(), 2u) << "the timer's message saw the view move";
    host.advance(1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EventDispatcherTest, ANewToolOrAMovedToolPointRepaintsTheAnnotations) {
    HostPluginGroupMessage any{};
    // The first message repaints for the view alone. Sending it before the list is cleared keeps
    // that repaint out of the counts below.
    send("AI Plugin Group", "AI Update", &any); // the view's first look
    hostsim::clearInvalidations(host);
    struct Case {
        float x;
        size_t invalidations;
    };
    // The first is a new tool; then 0.0005 away is the same point, 0.002 is not.
    for (const Case& c : {Case{10.0f, 1}, Case{10.0005f, 1}, Case{10.002f, 2}}) {
        // The counts are running totals over the loop: 1, 1, 2. The handle is the same in each
        // pass, so only the first brings a new tool, and y stays at 10, so only x can make the
        // later points differ.
        HostToolMessage record{};
        record.tool = reinterpret_cast<HostToolHandle>(uintptr_t(0x10));
        record.cursor = {c.x, 10.0f};
        send("AI Tool", "AI Track Cursor", &record);
        EXPECT_EQ(hostsim::invalidations(host).size(), c.invalidations) << c.x;
    }
}

// What has been seen is remembered for each subscription and not for the dispatcher as a whole,
// otherwise the late subscriber would miss a document already announced to the first one.
TEST_F(EventDispatcherTest, RepeatedDocumentChangesAreDroppedPerSubscription) {
    HostDocumentRef a = host.currentDocument() ? host.currentDocument() : host.openDocument();
    Counts& first = counts();
    Counts& second = counts();
    subscribe("first", "AI Document Changed Notifier", first);
    hostsim::broadcast(host, "AI Document Changed Notifier");
    hostsim::broadcast(host, "AI Document Changed Notifier");
    // A subscription made later still hears about the document it has not seen.
    subscribe("second", "AI Document Changed Notifier", second);
    hostsim::broadcast(host, "AI Document Changed Notifier");
    // Three broadcasts about the same document reached this subscription and only the first ran
    // it. The later one was present for the third broadcast alone, which was its first.
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);

    HostDocumentRef b = host.openDocument();
    ASSERT_NE(a, b);
    hostsim::broadcast(host, "AI Document Changed Notifier");
    hostsim::broadcast(host, "AI Document Changed Notifier");
    // After the switch both subscriptions are in step: of the two broadcasts about the new
    // document, each hears one.
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(second.runs, 2);
}

TEST_F(EventDispatcherTest, NotifiersOfOneTypeCoexistAndOnlyTheSameNameIsDisplaced) {
    Counts& a = counts();
    Counts& b = counts();
    Counts& c = counts();
    subscribe("a", "AI Art Selection Changed Notifier", a);
    subscribe("b", "AI Art Selection Changed Notifier", b);
    hostsim::broadcast(host, "AI Art Selection Changed Notifier");
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 1);

    // A newcomer of the same name takes its place; the displaced one is deleted and stops at the host.
    subscribe("a", "AI Art Selection Changed Notifier", c);
    // Deleting the displaced notifier takes its handler along, which is what this counter records.
    // The pointer that subscribe() returned for it is dead from here on.
    EXPECT_EQ(a.deleted, 1);
    hostsim::broadcast(host, "AI Art Selection Changed Notifier");
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 2);
    EXPECT_EQ(c.runs, 1);

    // One taken out by handle is handed back; the host's messages for it find nothing.
    vkc::aip::Notifier* removed = nullptr;
    // The handle is looked up in the host's own list, because the removal is by handle and the
    // test only knows the name.
    for (const auto& n : hostsim::notifiers(host))
        if (n.name == "b")
            removed = dispatcher().removeNotifierByHandle(n.handle);
    ASSERT_NE(removed, nullptr);
    vkctest::entryLog().clear();
    hostsim::broadcast(host, "AI Art Selection Changed Notifier");
    // The host still sends for the removed notifier, and that message is answered 1 because no
    // notifier matches it; c answers 0. The displaced first notifier adds no entry, as the host no
    // longer sends for it.
    EXPECT_EQ(vkctest::entryLog(), (std::vector<HostErr>{1, 0})); // b came before c
    EXPECT_EQ(b.runs, 2);
    // Removal passes ownership to the caller, so the test has to delete it.
    delete removed;
}

TEST_F(EventDispatcherTest, ProtectedAndInternalNotifiersSurviveRemoval) {
    Counts& started = counts();
    // Both notifiers share one counter, so the 2 runs expected below mean that neither was
    // removed.
    subscribe("s1", "AI Application Started Notifier", started);
    subscribe("s2", "AI Application Started Notifier", started);
    EXPECT_EQ(dispatcher().removeNotifierByType("AI Application Started Notifier"), nullptr);
    EXPECT_EQ(dispatcher().removeNotifierByName("s1"), nullptr);
    hostsim::broadcast(host, "AI Application Started Notifier");
    EXPECT_EQ(started.runs, 2);

    const std::string internal = vkc::aip::__EventDispatcher::internalDocumentNotifierName();
    EXPECT_EQ(plugin->filePath(), "/opt/Vector Host/Plug-ins/Orthix.aip");
    EXPECT_EQ(plugin->filePathAlt(), "/opt/Vector Host/Plug-ins/Orthix.aip");
    // The name is a fixed prefix followed by the plug-in's path with the space replaced by an
    // underscore: "Vector Host" becomes "Vector_Host". The path itself keeps its space, as the two
    // checks above show.
    EXPECT_EQ(internal, "VKCDocChangedNotifier/opt/Vector_Host/Plug-ins/Orthix.aip");
    dispatcher().addNotifier(new vkc::aip::Notifier(internal, "AI Document Changed Notifier", nullptr));
    // Unlike the application-started type, this removal does return the notifier, and the
    // unique_ptr takes ownership of it.
    std::unique_ptr<vkc::aip::Notifier> removed(dispatcher().removeNotifierByType("AI Document Changed Notifier"));
    ASSERT_NE(removed, nullptr);
    // A fresh one under the same name is there at once, so the host keeps sending.
    int live = 0;
    // The removed notifier still knows its host handle, so leaving that handle out counts only the
    // replacement with the same name.
    for (const auto& n : hostsim::notifiers(host))
        live += n.name == internal && n.handle != removed->hostHandle();
    EXPECT_EQ(live, 1);
    // The replacement can be taken out like the first one, this time by name.
    std::unique_ptr<vkc::aip::Notifier> again(dispatcher().removeNotifierByName(internal));
    EXPECT_NE(again, nullptr);
}

TEST_F(EventDispatcherTest, TimersFireWhenActiveAndPublicOnesAreNeverDeletedHere) {
    Counts& own = counts();
    Counts& mine = counts();
    auto* timer = new vkc::aip::Timer("own", 1.0 / 60, new CountingHandler(own));
    dispatcher().addTimer(timer);
    auto publicTimer = std::make_unique<vkc::aip::Timer>("public", 1.0 / 60, new CountingHandler(mine));
    // Only the raw pointer is passed on. The test keeps ownership of a public timer, in contrast
    // to the timer above, which is given to the dispatcher.
    dispatcher().addPublicTimer(publicTimer.get());
    host.advance(1);
    EXPECT_EQ(own.runs, 1);
    EXPECT_EQ(mine.runs, 1);

    timer->deactivate();
    HostTimerMessage record{};
    record.timer = timer->hostHandle();
    // Sends the timer message by hand, with the handle of the deactivated timer. It is answered 1
    // and the handler does not run, so inactivity is respected by the dispatcher too and not only
    // by the host's clock.
    EXPECT_EQ(send("AI Timer", "AI Go", &record), 1);
    EXPECT_EQ(own.runs, 1);

    // A second framework timer of the same name takes the place of the first, which is handed back.
    std::unique_ptr<vkc::aip::Timer> first(dispatcher().removeTimerByName("own"));
    // The very object added above comes back, and the unique_ptr now owns it.
    EXPECT_EQ(first.get(), timer);

    plugin->eventDispatcher();
    vkc::aip::BasePlugin* base = plugin.get();
    // Makes sure that a dispatcher exists before the teardown; without one the check that the
    // timer survives would prove nothing.
    EXPECT_NE(base->existingEventDispatcher(), nullptr);
    // Tear the dispatcher down with the public timer still in it: the test's handle still owns it.
    PluginFixture::TearDown();
    // The teardown must leave the public timer's handler alone. Only the reset below, by the
    // owner, deletes it, which raises the count to 1.
    EXPECT_EQ(mine.deleted, 0);
    publicTimer.reset();
    EXPECT_EQ(mine.deleted, 1);
}

} // namespace
