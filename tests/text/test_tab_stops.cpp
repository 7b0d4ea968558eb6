// Tab stops and tab-stop sets over the simulated engine: the stops of a paragraph read through its features, their
// alignment codes, positions, leaders and decimal characters, index checks that spare the engine, changes that
// reach the text, null handles and the iterator of a null set.
#include "TextModelFixture.h"

#include "HostTextTabStops.h"
#include "vkcATE.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipTextTabStopSet.h"
#include "vkccoreTextParaFeatures.h"
#include "vkccoreTextTabStop.h"
#include "vkccoreTextTabStopSet.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace hs = hostsim;
using vkc::core::TabType;
using vkc::core::TextTabStop;
using vkc::core::TextTabStopSet;

// The tests name entries by number. In the set's suite 3 makes a new set, 4 counts, 7 replaces or
// adds, 8 fetches and 9 removes; in the stop's suite 0 and 1 take and give back a reference, 9
// reads the leader and 12 sets the decimal character.
constexpr const char* kStop = "ATE TabStop Suite";
constexpr const char* kStops = "ATE TabStops Suite";
constexpr const char* kStopsIterator = "ATE TabStopsIterator Suite";

// The first paragraph of S1 carries a left stop at 36 and a decimal stop at 72 with '.'; `stops` is the set its
// local paragraph features hand out.
class TabStops : public vkctest::TextModelFixture {
protected:
    void SetUp() override {
        TextModelFixture::SetUp();
        if (HasFatalFailure())
            return;
        // plant() asserts inside its own body, which ends plant() but not SetUp(), hence the
        // second check for a fatal failure.
        plant({{0, 36, u"", 0}, {3, 72, u"", u'.'}});
        if (HasFatalFailure())
            return;
        features = firstParagraphFeatures();
        ASSERT_TRUE(features);
        ASSERT_TRUE(features->tabStops(stops));
    }
    void TearDown() override {
        // The set and the features are dropped here because members outlive TearDown(), and their
        // references would otherwise still be held while the base class finishes.
        stops = TextTabStopSet();
        features.reset();
        TextModelFixture::TearDown();
    }

    // This changes the text and not `features` or `stops`. A test that plants again has to fetch
    // both anew before it reads them.
    void plant(const std::vector<hs::TabStopInfo>& planted) {
        ASSERT_TRUE(hs::setLocalParaTabStops(host, A1, 0, planted));
    }
    std::unique_ptr<vkc::core::TextParaFeatures> firstParagraphFeatures() {
        auto range = frameRange(A1);
        if (!range)
            return nullptr;
        range->setRange(0, 5);
        return std::unique_ptr<vkc::core::TextParaFeatures>(range->uniqueLocalParaFeatures());
    }
    // The set's stops applied back to the first paragraph, as the engine then holds them.
    std::optional<std::vector<hs::TabStopInfo>> applied() {
        // Two steps carry the stops back: the features take the set, then a fresh range over the
        // first paragraph takes the features. The result is read from the host, not from the
        // wrappers. An empty list compares equal to an empty vector, while an optional without a
        // value does not.
        features->setTabStops(stops);
        auto range = frameRange(A1);
        range->setRange(0, 5);
        range->setLocalParaFeatures(*features);
        return hs::localParaTabStops(host, A1, 0);
    }
    // The caller owns the stop, and an index outside the set gives null.
    std::unique_ptr<TextTabStop> at(int32_t index) { return std::unique_ptr<TextTabStop>(stops.tabStopAt(index)); }

    std::unique_ptr<vkc::core::TextParaFeatures> features;
    TextTabStopSet stops;
};

TEST_F(TabStops, ASetReadsItsStopsInOrderWithTheirValues) {
    EXPECT_EQ(stops.count(), 2);
    auto first = at(0);
    auto second = at(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->type(), vkc::core::kTabLeft);
    EXPECT_EQ(first->position(), 36.0);
    EXPECT_FALSE(first->hasLeader());
    EXPECT_EQ(first->leader(), "");
    EXPECT_EQ(first->decimalCharacter(), "") << "code unit 0 is no character";
    EXPECT_EQ(second->type(), vkc::core::kTabDecimal);
    EXPECT_EQ(second->position(), 72.0);
    EXPECT_EQ(second->decimalCharacter(), ".");
    auto again = at(1);
    EXPECT_TRUE(*again == *second) << "one wrapper per engine stop";
}

TEST_F(TabStops, AlignmentCodesMapBothWays) {
    struct Case {
        int32_t code;
        int32_t engine;
        int32_t readBack;
    };
    // The codes 10, 20, 30 and 40 stand for the engine's 0 to 3. Any other code tried is stored as
    // 0 and so reads back as 10: 50 becomes 0, then 10.
    const Case cases[] = {{10, 0, 10}, {20, 1, 20}, {30, 2, 30}, {40, 3, 40}, {50, 0, 10}, {0, 0, 10}, {-20, 0, 10}};
    auto stop = at(0);
    ASSERT_TRUE(stop);
    // This second hold on the same engine stop shows the stored value directly. Through the
    // wrapper alone, two mapping mistakes that cancel out would go unseen.
    std::unique_ptr<ATE::ITabStop> engine(stop->ateObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        stop->setType(TabType(c.code));
        EXPECT_EQ(engine->getType(), c.engine);
        EXPECT_EQ(stop->type(), c.readBack);
    }

    // Engine alignments outside 0 to 3 read as left.
    plant({{0, 10, u"", 0},
           {1, 20, u"", 0},
           {2, 30, u"", 0},
           {3, 40, u"", 0},
           {4, 50, u"", 0},
           {-1, 60, u"", 0},
           {99, 70, u"", 0}});
    features = firstParagraphFeatures();
    ASSERT_TRUE(features && features->tabStops(stops));
    // One code per planted stop, matched by index, which works because the stops were planted in
    // rising positions. The last three have engine alignments 4, -1 and 99.
    const int32_t expected[] = {10, 20, 30, 40, 10, 10, 10};
    ASSERT_EQ(stops.count(), 7);
    for (int32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(i)->type(), expected[i]);
    }
}

TEST_F(TabStops, PositionsAreSinglePrecision) {
    auto stop = at(0);
    // 0.1 has no exact binary form, so passing through float changes it and it comes back as
    // double(0.1f), not 0.1. The value -12.5 is exact in float and returns unchanged, sign
    // included.
    stop->setPosition(0.1);
    EXPECT_EQ(stop->position(), double(0.1f));
    stop->setPosition(-12.5);
    EXPECT_EQ(stop->position(), -12.5);
}

TEST_F(TabStops, LeadersRoundTripAndReadAtMost511Units) {
    struct Case {
        const char* name;
        std::string set;
        bool hasLeader;
        std::string read;
    };
    const std::string long600(600, '.');
    // 510 units and a pair: the cut at 511 keeps only the pair's high half, which goes.
    const std::string splitPair = std::string(510, '-') + "\xF0\x9F\x98\x80";
    // Here 509 units and the pair's two make exactly 511, so the pair is kept whole.
    const std::string pairInside = std::string(509, '-') + "\xF0\x9F\x98\x80";
    const Case cases[] = {
        {"dots", "....", true, "...."},
        {"non-ASCII", "\xC2\xB7\xE2\x80\xA6", true, "\xC2\xB7\xE2\x80\xA6"},
        {"600 units", long600, true, std::string(511, '.')},
        {"pair split by the cut", splitPair, true, std::string(510, '-')},
        {"pair ending at the cut", pairInside, true, pairInside},
        {"empty removes", "", false, ""},
    };
    auto stop = at(0);
    ASSERT_TRUE(stop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same stop serves all the cases, so the final empty text has a leader from the case
        // before it to remove.
        stop->setLeader(c.set);
        EXPECT_EQ(stop->hasLeader(), c.hasLeader);
        EXPECT_EQ(stop->leader(), c.read);
    }
}

TEST_F(TabStops, ALeaderTheEngineHoldsLongerThanTheBufferIsCut) {
    // Planting puts the 600 units in the engine without setLeader(), so the cut seen below must
    // come from reading.
    plant({{0, 36, std::u16string(600, u'x'), 0}});
    features = firstParagraphFeatures();
    ASSERT_TRUE(features && features->tabStops(stops));
    auto stop = at(0);
    ASSERT_TRUE(stop);
    startLog();
    EXPECT_EQ(stop->leader(), std::string(511, 'x'));
    // Exactly one call is required first, because the loop below would pass without checking
    // anything if the entry had never run.
    ASSERT_EQ(calls(kStop, 9), 1u);
    for (const hs::HostCall& call : host.callLog())
        if (call.suite == kStop && call.entry == 9) {
            ASSERT_EQ(call.args.size(), 3u);
            EXPECT_EQ(call.args[2], hs::HostArg(511)) << "the capacity leaves room for the terminator";
        }
}

TEST_F(TabStops, TheDecimalCharacterIsOneCodeUnit) {
    struct Case {
        const char* name;
        std::string set;
        int setCalls;
        char16_t engine;
        std::string read;
        int32_t refused = 0; // the code of the ATE::Exception thrown, 0 for none
    };
    // The cases run in order on one stop and build on each other: the empty text keeps the 'a' set
    // before it, and the three refused texts keep U+20AC. Moving a case changes what its
    // neighbours should expect.
    const Case cases[] = {
        {"first unit of several", "ab", 1, u'a', "a"},
        {"empty changes nothing", "", 0, u'a', "a"},
        {"basic plane", "\xE2\x82\xAC", 1, u'\u20AC', "\xE2\x82\xAC"},
        // Two units cannot be one: refused as a value out of what the engine holds; the stop keeps what it had.
        {"outside the basic plane", "\xF0\x9F\x98\x80", 0, u'\u20AC', "\xE2\x82\xAC", kHostOutOfRangeErr},
        {"outside the basic plane, then more", "\xF0\x9F\x98\x80.", 0, u'\u20AC', "\xE2\x82\xAC", kHostOutOfRangeErr},
        {"not UTF-8", "\xFF", 0, u'\u20AC', "\xE2\x82\xAC", kHostBadEncodingErr},
        {"comma", ",", 1, u',', ","},
    };
    auto stop = at(0);
    ASSERT_TRUE(stop);
    std::unique_ptr<ATE::ITabStop> engine(stop->ateObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLog();
        int32_t refused = 0;
        // A refused text must throw before the engine is reached, which is why those cases expect
        // no call of entry 12 as well as an unchanged character.
        try {
            stop->setDecimalCharacter(c.set);
        } catch (const ATE::Exception& e) {
            refused = e.errorCode;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(calls(kStop, 12), size_t(c.setCalls));
        EXPECT_EQ(engine->getDecimalCharacter(), c.engine);
        EXPECT_EQ(stop->decimalCharacter(), c.read);
    }
}

TEST_F(TabStops, IndexesOutsideTheSetAreAnsweredWithoutAskingTheEngine) {
    struct Case {
        int32_t index;
    };
    // With two stops, 2 is the first index past the end. The two extreme values would expose a
    // check that does arithmetic on the index and overflows.
    const Case cases[] = {{-1}, {2}, {INT32_MIN}, {INT32_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        startLog();
        EXPECT_EQ(at(c.index), nullptr);
        EXPECT_EQ(calls(kStops, 4), 1u) << "the count is asked on every call";
        EXPECT_EQ(calls(kStops, 8), 0u);
        startLog();
        stops.removeAt(c.index);
        EXPECT_EQ(calls(kStops, 4), 1u);
        EXPECT_EQ(calls(kStops, 9), 0u);
        EXPECT_EQ(stops.count(), 2);
    }
    // The valid last index is the counterpart: one count and then one fetch.
    startLog();
    auto last = at(1);
    EXPECT_TRUE(last);
    EXPECT_EQ(calls(kStops, 4), 1u);
    EXPECT_EQ(calls(kStops, 8), 1u);
}

TEST_F(TabStops, ChangesToTheSetReachTheTextThroughTheFeatures) {
    auto first = at(0);
    ASSERT_TRUE(first);
    first->setType(vkc::core::kTabRight);
    first->setLeader("..");
    stops.removeAt(0);
    EXPECT_EQ(stops.count(), 1);
    EXPECT_EQ(first->leader(), "..") << "a stop outlives its removal from the set";

    // The stop is no longer in the set, so this moves the handle's stop alone. Its new position,
    // 50, differs from that of the decimal stop at 72, so the stop is added and the count goes
    // from 1 back to 2.
    first->setPosition(50);
    startLog();
    stops.replaceOrAdd(*first);
    EXPECT_EQ(calls(kStops, 7), 1u);
    EXPECT_EQ(calls(kStop, 0), 1u);
    EXPECT_EQ(calls(kStop, 1), 1u) << "the copy passed is released";
    EXPECT_EQ(stops.count(), 2);
    // The right-aligned stop has engine alignment 2 and comes first because 50 lies before 72.
    EXPECT_EQ(applied(), (std::vector<hs::TabStopInfo>{{2, 50, u"..", 0}, {3, 72, u"", u'.'}}));

    stops.removeAll();
    EXPECT_EQ(stops.count(), 0);
    EXPECT_EQ(first->position(), 50.0);
    EXPECT_EQ(applied(), std::vector<hs::TabStopInfo>{});
}

TEST_F(TabStops, ANullStopOrSetDoesNothing) {
    TextTabStop nullStop;
    TextTabStopSet nullSet;
    startLog();
    // 0 is none of the alignment codes 10 to 40, so a null stop can be told from a left one.
    EXPECT_EQ(nullStop.type(), 0);
    EXPECT_EQ(nullStop.position(), 0.0);
    EXPECT_FALSE(nullStop.hasLeader());
    EXPECT_EQ(nullStop.leader(), "");
    EXPECT_EQ(nullStop.decimalCharacter(), "");
    nullStop.setType(vkc::core::kTabCenter);
    nullStop.setPosition(3);
    nullStop.setLeader("x");
    nullStop.setDecimalCharacter("x");
    EXPECT_EQ(nullSet.count(), -1);
    EXPECT_EQ(std::unique_ptr<TextTabStop>(nullSet.tabStopAt(0)), nullptr);
    nullSet.removeAt(0);
    nullSet.removeAll();
    EXPECT_TRUE(host.callLog().empty());
    // Fetching a stop calls the engine, so it is done before the log restarts. After that each
    // direction is tried: a real stop into a null set, and a null stop into a real set.
    auto stop = at(0);
    startLog();
    nullSet.replaceOrAdd(*stop);
    stops.replaceOrAdd(nullStop);
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(stops.count(), 2);
}

TEST_F(TabStops, TheIteratorOfASetRunsOverItsEngineSet) {
    std::unique_ptr<ATE::ITabStops> set(stops.ateObject());
    // The reference is read from a copy that stays alive to the end of the test, so it can be
    // compared with the first argument the iterator is made with.
    const hs::HostArg setRef(vkc::aip::heldHandle(set.get()));
    startLog();
    std::unique_ptr<ATE::ITabStopsIterator> iterator(stops.iterator());
    ASSERT_TRUE(iterator);
    ASSERT_EQ(calls(kStopsIterator, 3), 1u);
    for (const hs::HostCall& call : host.callLog())
        if (call.suite == kStopsIterator && call.entry == 3) {
            ASSERT_EQ(call.args.size(), 2u);
            EXPECT_EQ(call.args[0], setRef);
            EXPECT_EQ(call.args[1], hs::HostArg(1));
        }
    EXPECT_EQ(calls(kStops, 3), 0u) << "no new set";
}

// The empty set behind a null set's iterator is made before any text object, so the suites are fetched first.
class NullTabStopSet : public vkctest::TextModelFixture {};

TEST_F(NullTabStopSet, IteratesOverANewEmptySetAndLeavesNothing) {
    // A precondition: the set's suite has not been acquired yet, so iterator() has to fetch it
    // itself, which the count of 1 below confirms.
    ASSERT_EQ(host.acquisitionCount(pluginRef, kStops, 1), 0);
    startLog();
    // The temporary set handle dies at the end of this statement, so the iterator has to stay
    // usable without it.
    std::unique_ptr<ATE::ITabStopsIterator> iterator(TextTabStopSet().iterator());
    ASSERT_TRUE(iterator);
    EXPECT_EQ(host.acquisitionCount(pluginRef, kStops, 1), 1);
    // 3 records the making of a set and -3 the making of an iterator, so one list shows the order
    // across the two suites.
    std::vector<int> order;
    for (const hs::HostCall& call : host.callLog())
        if (call.suite == kStops && call.entry == 3)
            order.push_back(3);
        else if (call.suite == kStopsIterator && call.entry == 3) {
            order.push_back(-3);
            ASSERT_EQ(call.args.size(), 2u);
            EXPECT_EQ(call.args[1], hs::HostArg(1));
        }
    // The wrapper's own value object is made and replaced at once, so entry 3 of the set may run more than once;
    // the set comes first, the one iterator last.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.front(), 3);
    EXPECT_EQ(order.back(), -3);
    EXPECT_EQ(calls(kStopsIterator, 3), 1u);
    EXPECT_TRUE(textGlobals()->textTabStopSetTable.isEmpty()) << "the temporary handle is gone";
    iterator.reset();
    // The fixture's audit finds neither the set nor the iterator.
}

TEST_F(NullTabStopSet, AFailingIteratorLeavesNothingBehind) {
    host.failEntry(kStopsIterator, 1, 3, 7, 1);
    // If nothing were thrown, the unique_ptr would free the returned iterator, so a failed
    // expectation does not leak as well.
    EXPECT_THROW(std::unique_ptr<ATE::ITabStopsIterator>(TextTabStopSet().iterator()), ATE::Exception);
    EXPECT_TRUE(textGlobals()->textTabStopSetTable.isEmpty());
}

TEST_F(NullTabStopSet, WithoutAPluginObjectTheIteratorIsNullAndNoSetIsMade) {
    // A text object is made and dropped first, so the shutdown reaches a plug-in that has already
    // worked with text but no longer holds this range.
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    r0.reset();
    ASSERT_EQ(host.send(pluginRef, "SP Interface", "Shutdown"), 0);
    // The rest of the test rests on this: without a plug-in object iterator() must return null
    // quietly, neither throwing nor asking the engine for a set.
    ASSERT_EQ(vkc::aip::__PluginAccess::instance(), nullptr);
    startLog();
    std::unique_ptr<ATE::ITabStopsIterator> iterator;
    EXPECT_NO_THROW(iterator.reset(TextTabStopSet().iterator()));
    EXPECT_EQ(iterator, nullptr);
    EXPECT_EQ(calls(kStops), 0u) << "no set is made that nothing could hold";
}

} // namespace
