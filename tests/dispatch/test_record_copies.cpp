// The host-side dispatcher's private record copies: which callers are copied, what the copy owns, what goes back to
// the host, and the last tool message.
#include "DispatchTestSupport.h"

#include <ctime>
#include <stdexcept>

namespace {

using vkctest::CountingHandler;
using vkctest::Counts;

class RecordCopyTest : public vkctest::DispatchFixture {};

TEST_F(RecordCopyTest, CallersOutsideTheTableHaveNoCopy) {
    struct Case {
        const char* caller;
        const char* selector;
    };
    for (const Case& c : {Case{"Action Manager", "Play"}, Case{"AI File Format", "AI Go"},
                          Case{"AI Preference", "AI Go"}, Case{"AI Live Effect", "X"}}) {
        HostPluginGroupMessage record{};
        Counts& hits = counts();
        // Starts as a non-null address, so the null check after the send passes only if the
        // handler ran and found no record, even though the host did pass one.
        const void* seen = &hits;
        hits.onRun = [&] { seen = dispatcher().currentMessage().record; };
        dispatcher().registerHandler(c.caller, c.selector, new CountingHandler(hits));
        EXPECT_EQ(send(c.caller, c.selector, &record), 0) << c.caller;
        EXPECT_EQ(hits.runs, 1) << c.caller;
        EXPECT_EQ(seen, nullptr) << c.caller;
    }
}

TEST_F(RecordCopyTest, AnAnnotationCopyOwnsItsRectanglesOrHoldsNone) {
    HostRealRect rects[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    struct Case {
        HostRealRect* rects;
        int32_t count;
        bool owned;
    };
    // A copy owns rectangles only for a non-null array with a positive count; the other three
    // cases leave the pointer null. The count is carried over as it came, so a copy can say 2 or
    // -1 and still hold nothing, and code that walks the rectangles has to test the pointer first.
    for (const Case& c :
         {Case{rects, 3, true}, Case{rects, 0, false}, Case{nullptr, 2, false}, Case{rects, -1, false}}) {
        HostAnnotatorMessage record{};
        record.flag1 = 7;
        record.rects = c.rects;
        record.count = c.count;
        // Called directly instead of through a message, so the result belongs to the test, which
        // has to free it.
        auto* copy =
            static_cast<HostAnnotatorMessage*>(dispatcher().copyMessageData("AI Annotation", "AI Draw", &record));
        ASSERT_NE(copy, nullptr);
        // The source had 7 here: this field is not carried into the copy.
        EXPECT_EQ(copy->flag1, 0);
        EXPECT_EQ(copy->count, c.count);
        if (c.owned) {
            ASSERT_NE(copy->rects, nullptr);
            EXPECT_NE(copy->rects, rects);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(copy->rects[i].left, rects[i].left);
                EXPECT_EQ(copy->rects[i].top, rects[i].top);
                EXPECT_EQ(copy->rects[i].right, rects[i].right);
                EXPECT_EQ(copy->rects[i].bottom, rects[i].bottom);
            }
        } else {
            EXPECT_EQ(copy->rects, nullptr) << c.count;
        }
        // The array goes first because its address is stored in the record, and the record is
        // released as raw memory, which runs no destructor. Where the copy holds no rectangles,
        // delete[] on null does nothing.
        delete[] copy->rects;
        ::operator delete(copy);
    }
}

TEST_F(RecordCopyTest, TheLastToolMessageStartsWithItsDefaults) {
    const HostToolMessage* last = dispatcher().lastToolMessage();
    EXPECT_EQ(last->header.checkWord, 0x5350436Bu);
    EXPECT_EQ(last->header.self, pluginRef);
    EXPECT_EQ(last->tool, nullptr);
    EXPECT_EQ(last->pressure, 127);
    EXPECT_EQ(last->secondPressure, 127);
    EXPECT_EQ(last->tilt, 0);
    EXPECT_EQ(last->bearing, 0);
    EXPECT_EQ(last->rotation, 0);
    ASSERT_NE(last->event, nullptr);
    EXPECT_NEAR(double(last->event->when), double(std::time(nullptr)), 5.0);
    EXPECT_EQ(last->event->modifiers, 0);
}

TEST_F(RecordCopyTest, ToolEventsAreCopiedAndWrittenBackExceptForDiameters) {
    struct Case {
        const char* selector;
        bool withEvent;
    };
    for (const Case& c :
         {Case{"AI Mouse Down", true}, Case{"AI Increase Diameter", false}, Case{"AI Decrease Diameter", false}}) {
        HostEventRecord event{};
        event.modifiers = 0x0100;
        event.when = 42;
        HostToolMessage record{};
        record.tool = reinterpret_cast<HostToolHandle>(uintptr_t(0x10));
        record.pressure = 51;
        record.event = &event;
        Counts& hits = counts();
        // Starts at the host's own event, a value neither branch below accepts, so the checks
        // cannot pass on an address the handler never set.
        HostEventRecord* copyEvent = &event;
        hits.onRun = [&] {
            auto* copy = static_cast<HostToolMessage*>(dispatcher().currentMessage().record);
            copyEvent = copy->event;
            if (copy->event)
                copy->event->modifiers = 0x0A00;
            // 255 reaches the host's record through the write-back while the last tool message
            // still says 51, so the handler's changes do not show in that one.
            copy->pressure = 255;
        };
        dispatcher().registerHandler("AI Tool", c.selector, new CountingHandler(hits));
        EXPECT_EQ(send("AI Tool", c.selector, &record), 0);
        ASSERT_EQ(hits.runs, 1);
        EXPECT_EQ(record.pressure, 255) << c.selector;
        // The modifiers go into the host's event, but the pointer stays the host's: the address of
        // the copy's event must not end up in the record.
        EXPECT_EQ(record.event, &event);
        const HostToolMessage* last = dispatcher().lastToolMessage();
        EXPECT_EQ(last->pressure, 51);
        if (c.withEvent) {
            EXPECT_NE(copyEvent, &event);
            EXPECT_EQ(event.modifiers, 0x0A00);
            ASSERT_NE(last->event, nullptr);
            EXPECT_EQ(last->event->when, 42u);
            EXPECT_NE(last->event, &event);
        } else {
            EXPECT_EQ(copyEvent, nullptr) << c.selector;
            // With no event in the copy there is nothing to write back, so the host's event keeps
            // 0x0100, although the pressure still returned as 255.
            EXPECT_EQ(event.modifiers, 0x0100) << c.selector;
            EXPECT_EQ(last->event, nullptr) << c.selector;
        }
    }
}

TEST_F(RecordCopyTest, AHandlerChangesReachTheHostRecord) {
    HostPluginGroupMessage record{};
    record.words[24] = 1;
    Counts& hits = counts();
    // The handler changes only the copy, so the 9 found in the host's record afterwards got there
    // by the write-back.
    hits.onRun = [&] { static_cast<HostPluginGroupMessage*>(dispatcher().currentMessage().record)->words[24] = 9; };
    dispatcher().registerHandler("AI Plugin Group", "AI Update", new CountingHandler(hits));
    EXPECT_EQ(send("AI Plugin Group", "AI Update", &record), 0);
    EXPECT_EQ(record.words[24], 9);
}

TEST_F(RecordCopyTest, UnregisteredPairsAnswerOneAndOtherTimerSelectorsReachHandlers) {
    HostPluginGroupMessage group{};
    EXPECT_EQ(send("AI Plugin Group", "AI Update", &group), 1);
    HostTimerMessage record{};
    Counts& hits = counts();
    dispatcher().registerHandler("AI Timer", "AI Other", new CountingHandler(hits));
    EXPECT_EQ(send("AI Timer", "AI Other", &record), 0);
    EXPECT_EQ(hits.runs, 1);
    // "AI Go" goes to the timers, where this handle is unknown.
    EXPECT_EQ(send("AI Timer", "AI Go", &record), 1);
    EXPECT_EQ(hits.runs, 1);
}

TEST_F(RecordCopyTest, ReplacingAHandlerDeletesTheOldOneUnlessItIsTheSame) {
    Counts& first = counts();
    Counts& second = counts();
    auto* handler = new CountingHandler(first);
    dispatcher().registerHandler("AI Menu", "AI Go", handler);
    // Registering the same pointer again must not count as a replacement: deleting the old handler
    // here would leave the table holding a dead one.
    dispatcher().registerHandler("AI Menu", "AI Go", handler);
    EXPECT_EQ(first.deleted, 0);
    dispatcher().registerHandler("AI Menu", "AI Go", new CountingHandler(second));
    EXPECT_EQ(first.deleted, 1);
    // Unregistering hands the handler back undeleted and the caller owns it from here; a second
    // call for the pair finds nothing and returns null.
    vkc::utils::Callback* back = dispatcher().unregisterHandler("AI Menu", "AI Go");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(second.deleted, 0);
    delete back;
    EXPECT_EQ(dispatcher().unregisterHandler("AI Menu", "AI Go"), nullptr);
}

} // namespace
