// Stories and range sets through all four layers: ranges of a story and what the engine refuses, kerning codes
// both ways and the bounds asked anew on every call, frames as fresh art records, duplicates, lists and reflow; the
// members of a range set shared by every handle, its text however long, case changes and features applied to all
// its ranges at once; and what null handles and null arguments answer.
#include "TextModelFixture.h"

#include "vkcATE.h"
#include "vkcATEException.h"
#include "vkccoreTextArt.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextCharInspector.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextParaFeatures.h"
#include "vkccoreTextParaInspector.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextStorySet.h"
#include "vkccoreTextWord.h"
#include "vkccore__IntArtData.h"

#include <functional>

namespace {

namespace hs = hostsim;
using vkc::core::TextArt;
using vkc::core::TextRange;
using vkc::core::TextRangeSet;
using vkc::core::TextStory;

// Attributes as the engine's test interface numbers them (the character features' getter order).
constexpr int kFontSizeAttribute = 1;
// Values stored under this attribute are int32_t, while those under kFontSizeAttribute are float,
// such as 18.0f. The alternative planted in the variant has to match, since autoKernAt reports
// anything but an int32_t as no value.
constexpr int kAutoKernAttribute = 9;

// The list calls hand back vectors of raw pointers that the caller must delete. Clearing the
// vector afterwards drops the dangling pointers, so a variable such as runs can be filled again.
template <class T> void deleteAll(std::vector<T*>& items) {
    for (T* item : items)
        delete item;
    items.clear();
}

// The tests count on two stories from the fixture. S1 is "Hello world", a paragraph end and
// "Second line", so 11 + 1 + 11 = 23 units, with the paragraph end at 11 and "Second" at 12 to 18.
// S2 is "Other", 5 units.
class Stories : public vkctest::TextModelFixture {
protected:
    // S1, the story A1 shows, as a public handle.
    std::unique_ptr<TextStory> storyOf(HostArtHandle art) {
        // The range is only a way to the story and is deleted on return, so the story handle has
        // to stand on its own. Without a range the result is null, which is why callers assert it
        // before use.
        auto range = frameRange(art);
        return range ? std::unique_ptr<TextStory>(range->story()) : nullptr;
    }
    // The logged calls of one suite as "entry" texts, in order.
    std::vector<int> entries(const std::string& suite) const {
        // The whole log is searched, so a test calls startLog() right before the calls it wants to
        // see; otherwise the calls of its own preparation would be listed too.
        std::vector<int> found;
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == suite)
                found.push_back(call.entry);
        return found;
    }
    // Reads the kind straight from the host, not through the framework, so a wrong mapping in
    // setKern can't be hidden by the same mistake in kern. No local value and a value of another
    // type both come back as nullopt.
    std::optional<int32_t> autoKernAt(int32_t at) const {
        std::optional<hs::TextAttrValue> value = hs::localCharAttribute(host, A1, at, kAutoKernAttribute);
        if (!value || !std::holds_alternative<int32_t>(*value))
            return std::nullopt;
        return std::get<int32_t>(*value);
    }
};

// The framework hands a span on as it is and leaves the judgement to the engine. A check or a
// clamp added in between would break this test, even if the caller saw the same exception.
TEST_F(Stories, IndexSizeAndRangesPassedToTheEngineUnchecked) {
    auto s1 = storyOf(A1);
    auto s2 = storyOf(A2);
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->index(), 0);
    EXPECT_EQ(s1->size(), 23);
    EXPECT_EQ(s2->index(), 1);
    EXPECT_EQ(s2->size(), 5);

    // Without arguments the range covers the whole story. The host keeps a paragraph end as CR,
    // and contents() puts the given line end in its place.
    std::unique_ptr<TextRange> whole(s1->textRange());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->contents("\n"), "Hello world\nSecond line");

    struct Case {
        int32_t start;
        int32_t end;
        const char* expected; // null: the engine refuses the span
    };
    // An empty span such as 4, 4 is valid and gives an empty text. The three refused ones run past
    // the size of 23, begin below zero, or end before they start.
    const Case cases[] = {
        {0, 5, "Hello"},  {6, 11, "world"}, {12, 23, "Second line"}, {4, 4, ""},
        {0, 99, nullptr}, {-1, 3, nullptr}, {5, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.end));
        // Restarting the log for each case makes the count of entry 17 below belong to this span
        // alone.
        startLog();
        if (c.expected) {
            std::unique_ptr<TextRange> range(s1->textRange(c.start, c.end));
            ASSERT_TRUE(range);
            EXPECT_EQ(range->contents("\n"), c.expected);
            EXPECT_EQ(range->start(), c.start);
        } else {
            // The delete matters only if the call returns instead of throwing: the expectation
            // then fails, but the handle is still freed.
            EXPECT_THROW(delete s1->textRange(c.start, c.end), ATE::Exception);
        }
        // The count is checked for refused spans too, which proves that the refusal came from the
        // engine and not from a check before it.
        ASSERT_EQ(calls("ATE Story Suite", 17), 1u);
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == "ATE Story Suite" && call.entry == 17) {
                // A fatal check, because the next lines index into the arguments and would read
                // past the end of a shorter list.
                ASSERT_EQ(call.args.size(), 3u);
                EXPECT_EQ(call.args[1].text(), std::to_string(c.start)) << "the start as given";
                EXPECT_EQ(call.args[2].text(), std::to_string(c.end)) << "the end as given";
            }
    }
}

// Null handles have to be answered before the engine is reached: getters give -1, null, false or
// an empty list, and setters return silently.
TEST_F(Stories, ANullStoryAnswersNothingAndCallsNothing) {
    const TextStory null;
    // The live story and range are fetched before the log starts, since getting them calls the
    // engine and would spoil the check for an empty log.
    TextStory s1 = *storyOf(A1);
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    startLog();
    EXPECT_EQ(null.index(), -1);
    EXPECT_EQ(null.size(), -1);
    // The calls return owned raw pointers. Wrapping each in a unique_ptr frees the object if one
    // comes back against expectation.
    EXPECT_EQ(std::unique_ptr<TextStory>(null.duplicate()), nullptr);
    EXPECT_EQ(std::unique_ptr<TextRange>(null.textRange()), nullptr);
    EXPECT_EQ(std::unique_ptr<TextRange>(null.textRange(0, 5)), nullptr);
    EXPECT_EQ(std::unique_ptr<TextRangeSet>(null.selections()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextStorySet>(null.storySet()), nullptr);
    EXPECT_EQ(std::unique_ptr<TextArt>(null.textFrame(0)), nullptr);
    EXPECT_TRUE(null.textFrames().empty());
    EXPECT_TRUE(null.paragraphs().empty());
    EXPECT_TRUE(null.words().empty());
    EXPECT_TRUE(null.runs().empty());
    // 99 is neither a kerning code nor a value set here, so finding it unchanged shows that a
    // refused read doesn't touch its outputs.
    int32_t code = 99;
    int32_t value = 99;
    EXPECT_FALSE(null.kern(*r0, code, value));
    EXPECT_FALSE(null.kernAtChar(0, code, value));
    EXPECT_EQ(code, 99);
    EXPECT_EQ(value, 99);
    TextStory mutableNull;
    // Here the range is live and the story null. The pair is turned round further down, where a
    // live story gets a null range, so both sides of the call are covered.
    mutableNull.setKern(*r0, 20);
    mutableNull.setKernAtChar(0, 5);
    mutableNull.suspendReflow();
    mutableNull.resumeReflow();
    // A null range given to a live story does nothing either.
    EXPECT_FALSE(s1.kern(TextRange(), code, value));
    EXPECT_EQ(code, 99);
    EXPECT_EQ(value, 99);
    s1.setKern(TextRange(), 20);
    // The streamed message is evaluated only when the expectation fails, that is when the log has
    // an entry, so front() is not called on an empty log.
    EXPECT_TRUE(host.callLog().empty()) << hs::describe(host.callLog().front());
}

// The bound must not be remembered by the handle, because the host can change the text at any
// moment. A cached size would pass the table below and fail after the text is replaced by "Hi".
TEST_F(Stories, KerningAtACharacterIsBoundedByTheSizeAskedOnEveryCall) {
    auto s1 = storyOf(A1);
    ASSERT_TRUE(s1);
    struct Case {
        int32_t index;
        bool inside;
    };
    // With 23 units the last valid index is 22; 23 is the first one refused.
    const Case cases[] = {{-1, false}, {0, true}, {22, true}, {23, false}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        startLog();
        int32_t code = 99;
        int32_t value = 99;
        EXPECT_EQ(s1->kernAtChar(c.index, code, value), c.inside);
        // The setter runs for the refused indexes as well and has to return without raising, just
        // as the getter answers false.
        s1->setKernAtChar(c.index, 7);
        if (c.inside) {
            // Each call asks for the size (4) before its own work: 16 reads the kerning for
            // kernAtChar, 14 writes it for setKernAtChar. Sharing one size query between the two
            // would change this list.
            EXPECT_EQ(entries("ATE Story Suite"), (std::vector<int>{4, 16, 4, 14}));
            EXPECT_EQ(hs::textKern(host, A1, c.index), 7);
        } else {
            EXPECT_EQ(entries("ATE Story Suite"), (std::vector<int>{4, 4})) << "the size, and no more";
            EXPECT_EQ(code, 99);
            EXPECT_EQ(value, 99);
        }
    }

    // The story shrinks: the next call knows at once.
    ASSERT_TRUE(hs::setFrameText(host, A1, u"Hi"));
    // "Hi" has 2 units, so index 22, accepted a moment ago, is now outside, while 1 is the last
    // one inside.
    int32_t code = 99;
    int32_t value = 99;
    EXPECT_FALSE(s1->kernAtChar(22, code, value));
    EXPECT_TRUE(s1->kernAtChar(1, code, value));

    // The value is checked twice, through the framework's getter and in the host itself, so the
    // setter and getter can't agree on a wrong place.
    s1->setKernAtChar(0, 50);
    EXPECT_TRUE(s1->kernAtChar(0, code, value));
    EXPECT_EQ(value, 50);
    EXPECT_EQ(hs::textKern(host, A1, 0), 50);
}

// The two mappings are not exact inverses. Code 0 is written as kind 0, which reads back as code
// 10, and kinds without a code read as 0.
TEST_F(Stories, KerningCodesBecomeHostKindsAndBack) {
    auto s1 = storyOf(A1);
    ASSERT_TRUE(s1);
    std::unique_ptr<TextRange> hello(s1->textRange(0, 5));
    ASSERT_TRUE(hello);

    struct ToHost {
        int32_t code;
        int32_t kind;
    };
    // Codes 10, 20, 30 and 40 become kinds 0 to 3. Anything else, including the negative -20,
    // falls back to kind 0.
    const ToHost toHost[] = {{10, 0}, {20, 1}, {30, 2}, {40, 3}, {0, 0}, {99, 0}, {-20, 0}};
    for (const ToHost& c : toHost) {
        SCOPED_TRACE(c.code);
        // A kind planted first shows that a code without a kind writes 0 rather than nothing.
        ASSERT_TRUE(hs::setLocalCharAttribute(host, A1, 0, 5, kAutoKernAttribute, int32_t(3)));
        s1->setKern(*hello, c.code);
        // The range 0 to 5 excludes its end, so 0 and 4 are the first and last characters written
        // and 5 is the first that must stay without a local value.
        EXPECT_EQ(autoKernAt(0), c.kind);
        EXPECT_EQ(autoKernAt(4), c.kind);
        EXPECT_EQ(autoKernAt(5), std::nullopt) << "outside the range untouched";
    }

    struct FromHost {
        int32_t kind;
        int32_t code;
    };
    // Kinds outside 0 to 3, whether too large or negative, still make a successful read; they give
    // code 0, not an error.
    const FromHost fromHost[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 0}, {-1, 0}, {7, 0}};
    // The value is planted once and should come back as -25 for every kind, since the kind and the
    // value are read independently of each other.
    ASSERT_TRUE(hs::setTextKern(host, A1, 0, -25));
    for (const FromHost& c : fromHost) {
        SCOPED_TRACE(c.kind);
        // Written directly in the host, because setKern could not plant kinds such as 4, -1 or 7.
        ASSERT_TRUE(hs::setLocalCharAttribute(host, A1, 0, 5, kAutoKernAttribute, c.kind));
        int32_t code = 99;
        int32_t value = 99;
        EXPECT_TRUE(s1->kern(*hello, code, value));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(value, -25);
        // Reset so that the second check can pass only if kernAtChar writes the code itself, not
        // because kern left the right one there.
        code = 99;
        EXPECT_TRUE(s1->kernAtChar(0, code, value));
        EXPECT_EQ(code, c.code);
    }

    // A failing engine call raises and leaves the outputs alone.
    host.failEntry("ATE Story Suite", 1, 15, kHostBadParameterErr);
    // Entry 15 is the read over a range, apart from entry 16 for a single character. Its error
    // must surface as an exception before either output is assigned.
    int32_t code = 99;
    int32_t value = 99;
    EXPECT_THROW(s1->kern(*hello, code, value), ATE::Exception);
    EXPECT_EQ(code, 99);
    EXPECT_EQ(value, 99);
}

// Art handles are shared by the records, but a record and its art data are not. Each call builds
// new ones, so a caller may delete one list without harming another.
TEST_F(Stories, FramesBecomeFreshRecordsThatOwnTheirArtData) {
    HostArtHandle first = hs::addTextFrame(host, layer, HostRealRect{300, 0, 400, -14}, u"a\rb\rc");
    ASSERT_TRUE(first);
    // Threading makes both frames show one story, which is why a single story handle lists two
    // frames, in threading order.
    HostArtHandle second = hs::threadTextFrame(host, first, HostRealRect{300, -100, 400, -128});
    ASSERT_TRUE(second);
    auto threaded = storyOf(first);
    ASSERT_TRUE(threaded);

    // Two lists from the same story are held at once so that their records can be compared by
    // address; after a delete, an address might be reused and the comparison would prove nothing.
    std::vector<TextArt*> once = threaded->textFrames();
    std::vector<TextArt*> twice = threaded->textFrames();
    ASSERT_EQ(once.size(), 2u);
    ASSERT_EQ(twice.size(), 2u);
    const HostArtHandle expected[] = {first, second};
    for (size_t i = 0; i < once.size(); ++i) {
        SCOPED_TRACE(i);
        for (TextArt* record : {once[i], twice[i]}) {
            EXPECT_TRUE(record->owned());
            // Fatal checks guard the two pointers that the following lines go through.
            ASSERT_NE(record->held(), nullptr);
            EXPECT_EQ(record->held()->key, expected[i]);
            ASSERT_NE(record->held()->impl, nullptr);
            EXPECT_EQ(record->held()->impl->handle(), expected[i]);
        }
        // The records agree on key and handle yet differ in address, and so does the art data they
        // hold.
        EXPECT_NE(once[i], twice[i]);
        EXPECT_NE(once[i]->held(), twice[i]->held()) << "each record its own art data";
    }
    // Deleting the first list while the second is still in use is the real test of ownership: with
    // shared art data the next line would read freed memory.
    deleteAll(once);
    EXPECT_EQ(twice[1]->held()->impl->handle(), second) << "the other list's records are untouched";
    deleteAll(twice);
    // Owning the art data means owning the framework's record only. Deleting it must not dispose
    // of the art in the document.
    EXPECT_TRUE(hs::isLiveArt(host, first) && hs::isLiveArt(host, second)) << "the art itself stays";

    for (int32_t index : {0, 1}) {
        SCOPED_TRACE(index);
        std::unique_ptr<TextArt> one(threaded->textFrame(index));
        ASSERT_TRUE(one);
        EXPECT_TRUE(one->owned());
        EXPECT_EQ(one->held()->key, expected[index]);
    }

    startLog();
    EXPECT_EQ(std::unique_ptr<TextArt>(threaded->textFrame(-1)), nullptr);
    EXPECT_TRUE(host.callLog().empty()) << "a negative index calls nothing";
    // The lower bound is checked by the framework, the upper one is not: index 2 with two frames
    // reaches the engine, whose refusal becomes an exception.
    EXPECT_THROW(delete threaded->textFrame(2), ATE::Exception) << "past the last frame the engine decides";

    // Without a call number the failure stays in force, so it hits both lines below. A frame that
    // can't be mapped to art is treated as missing, unlike a failed engine call, which raises.
    host.failEntry("AI Text Frame Suite", 3, 15, kHostBadParameterErr);
    EXPECT_EQ(std::unique_ptr<TextArt>(threaded->textFrame(0)), nullptr) << "no art, no record, no throw";
    EXPECT_TRUE(threaded->textFrames().empty());
}

// Art is looked up twice, once on the walk and once for the record, and it can fail the second
// time only. The list must then skip that frame, not hold a null or an empty record.
TEST_F(Stories, AFrameWhoseArtIsLostOnTheSecondLookIsLeftOut) {
    HostArtHandle first = hs::addTextFrame(host, layer, HostRealRect{300, 0, 400, -14}, u"a\rb\rc");
    ASSERT_TRUE(first);
    HostArtHandle second = hs::threadTextFrame(host, first, HostRealRect{300, -100, 400, -128});
    ASSERT_TRUE(second);
    auto threaded = storyOf(first);
    ASSERT_TRUE(threaded);

    // The walk maps both frames (calls 1 and 2); the records map them again (3 and 4): the first of those fails.
    host.failEntry("AI Text Frame Suite", 3, 15, kHostBadParameterErr, 3);
    std::vector<TextArt*> frames = threaded->textFrames();
    // Only the third call fails and the fourth goes through, so the second frame is still listed
    // after the first is dropped.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->held()->key, second);
    deleteAll(frames);

    // One frame: the wrapper maps it (call 1), the record does not get it (call 2).
    host.failEntry("AI Text Frame Suite", 3, 15, kHostBadParameterErr, 2);
    // The count of calls starts anew with each failEntry, hence 2 here and not 6.
    EXPECT_EQ(std::unique_ptr<TextArt>(threaded->textFrame(0)), nullptr);
}

// An exception in the middle of a walk leaves the caller without a vector, so the handles gathered
// so far can be freed only by the list method itself. The engine's audit, compared before and
// after, shows whether it did.
TEST_F(Stories, AThrowPartWayThroughAListKeepsNothingItGathered) {
    HostArtHandle first = hs::addTextFrame(host, layer, HostRealRect{300, 0, 400, -14}, u"a\rb\rc");
    ASSERT_TRUE(first);
    ASSERT_TRUE(hs::threadTextFrame(host, first, HostRealRect{300, -100, 400, -128}));
    auto threaded = storyOf(first);
    auto s1 = storyOf(A1);
    ASSERT_TRUE(threaded && s1);
    // A local size on "Hello" splits the first run in two. Without it S1 has one run, and a
    // failure on the second item would never come about.
    ASSERT_TRUE(hs::setLocalCharAttribute(host, A1, 0, 5, kFontSizeAttribute, 18.0f));

    // Each list's length, its handles deleted at once.
    auto count = [](auto items) {
        // The size is taken first because deleteAll empties the vector.
        const size_t n = items.size();
        deleteAll(items);
        return n;
    };
    struct Case {
        const char* name;
        const char* suite;
        int entry;
        // The lists hold different types; wrapping each in a function that returns just its length
        // lets them share one table.
        std::function<size_t()> list;
        size_t whole;
    };
    // Each row names the entry that fetches an item or its iterator, and the full length expected
    // once nothing fails: two frames, two paragraphs, two runs and four words.
    const Case cases[] = {
        {"frames: the second item", "ATE TextFramesIterator Suite", 9, [&] { return count(threaded->textFrames()); },
         2},
        {"paragraphs: the second item", "ATE ParagraphsIterator Suite", 10, [&] { return count(s1->paragraphs()); }, 2},
        {"runs: the second item", "ATE TextRunsIterator Suite", 10, [&] { return count(s1->runs()); }, 2},
        {"words: the second word's iterator", "ATE WordsIterator Suite", 3, [&] { return count(s1->words()); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row and after all handles of the test exist, so any difference
        // afterwards comes from the walk alone.
        const std::string before = hs::describe(hs::textEngineAudit(host));
        // The second call fails, not the first, so that one item is already in hand when the
        // exception leaves the walk.
        host.failEntry(c.suite, 1, c.entry, kHostBadParameterErr, 2);
        EXPECT_THROW(c.list(), ATE::Exception);
        // Failures are cleared before the audit and the second walk, so that nothing planted can
        // affect the full list expected below.
        host.clearFailures();
        EXPECT_EQ(hs::describe(hs::textEngineAudit(host)), before) << "what the walk had gathered is released";
        EXPECT_EQ(c.list(), c.whole) << "the story stays usable";
    }
}

TEST_F(Stories, ADuplicateIsANewStoryWithTheSameTextAndNoFrames) {
    auto s1 = storyOf(A1);
    ASSERT_TRUE(s1);
    // Set before duplicating, so that the two runs found in the copy show that local attributes
    // are carried over along with the text.
    ASSERT_TRUE(hs::setLocalCharAttribute(host, A1, 0, 5, kFontSizeAttribute, 18.0f));
    std::unique_ptr<TextStory> copy(s1->duplicate());
    ASSERT_TRUE(copy);
    // The handles compare as different because the engine made a second story. It is added after
    // S1 and S2, which gives it index 2.
    EXPECT_NE(*copy, *s1);
    EXPECT_EQ(copy->index(), 2);
    EXPECT_EQ(copy->size(), 23);
    std::unique_ptr<TextRange> text(copy->textRange());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->contents("\n"), "Hello world\nSecond line");
    // No frame shows the copy, and that is answered with an empty list, not an exception.
    EXPECT_TRUE(copy->textFrames().empty());
    std::vector<TextRange*> runs = copy->runs();
    EXPECT_EQ(runs.size(), 2u) << "the local size came along";
    deleteAll(runs);

    // setRange moves the same handle from the whole copy to its first five characters, so only the
    // copy's "Hello" goes to capitals with code 10.
    text->setRange(0, 5);
    text->changeCase(10);
    // The range is taken from the source after the change, so it would show any text the two
    // stories shared.
    std::unique_ptr<TextRange> source(s1->textRange(0, 5));
    EXPECT_EQ(source->contents("\n"), "Hello") << "the copy changes alone";
}

TEST_F(Stories, ListsSelectionsAndTheStorySet) {
    auto s1 = storyOf(A1);
    ASSERT_TRUE(s1);
    std::vector<vkc::core::TextPara*> paragraphs = s1->paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    // A paragraph includes the paragraph end that closes it; the last one has none, so its text
    // ends with the word.
    EXPECT_EQ(paragraphs[0]->contents("\n"), "Hello world\n");
    EXPECT_EQ(paragraphs[1]->contents("\n"), "Second line");
    deleteAll(paragraphs);
    std::vector<vkc::core::TextWord*> words = s1->words();
    EXPECT_EQ(words.size(), 4u);
    deleteAll(words);
    std::vector<TextRange*> runs = s1->runs();
    EXPECT_EQ(runs.size(), 1u);
    deleteAll(runs);
    ASSERT_TRUE(hs::setLocalCharAttribute(host, A1, 0, 5, kFontSizeAttribute, 18.0f));
    // The size on 0 to 5 cuts the single run at 5, leaving "Hello" and the rest of the story.
    runs = s1->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->contents("\n"), "Hello");
    deleteAll(runs);

    // With nothing selected the answer is a set of size 0 and not null. RangeSets::emptySet builds
    // on this to get a set it can fill.
    std::unique_ptr<TextRangeSet> none(s1->selections());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0);
    const hs::HostTextStoryInfo info = hs::textStoryOf(host, A1);
    ASSERT_TRUE(hs::setTextSelection(host, host.currentDocument(), {{info.story, 6, 11}}));
    std::unique_ptr<TextRangeSet> selected(s1->selections());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->contents("\n"), "world");

    std::unique_ptr<vkc::core::TextStorySet> set(s1->storySet());
    ASSERT_TRUE(set);
    EXPECT_EQ(set->size(), 2);
}

// Suspending is counted per story by the engine. The framework adds no counter of its own, so two
// suspends need two resumes, and S2 is not affected by either.
TEST_F(Stories, ReflowPassesStraightToTheEngine) {
    auto s1 = storyOf(A1);
    ASSERT_TRUE(s1);
    s1->suspendReflow();
    s1->suspendReflow();
    EXPECT_EQ(hs::textStoryOf(host, A1).reflowSuspended, 2) << "not counted by the framework";
    s1->resumeReflow();
    EXPECT_EQ(hs::textStoryOf(host, A1).reflowSuspended, 1) << "nor paired";
    EXPECT_EQ(hs::textStoryOf(host, A2).reflowSuspended, 0);
    // Brings the count back from 1 to 0, so the story is not left suspended at the end of the
    // test.
    s1->resumeReflow();
}

// ---- range sets

class RangeSets : public Stories {
protected:
    void SetUp() override {
        Stories::SetUp();
        // A fatal assertion in the base SetUp leaves only that function. Without this check the
        // code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        s1 = storyOf(A1);
        ASSERT_TRUE(s1);
    }
    void TearDown() override {
        // The handle is released before the base tears down, while the host it refers to is still
        // there.
        s1.reset();
        Stories::TearDown();
    }
    // A new empty set: the story's selection while nothing is selected.
    std::unique_ptr<TextRangeSet> emptySet() {
        std::unique_ptr<TextRangeSet> set(s1->selections());
        // ASSERT_TRUE needs a function returning void, so this one can only record the failure and
        // may still return null.
        EXPECT_TRUE(set && set->size() == 0);
        return set;
    }
    // A set of S1's spans.
    std::unique_ptr<TextRangeSet> setOf(std::initializer_list<std::pair<int32_t, int32_t>> spans) {
        std::unique_ptr<TextRangeSet> set = emptySet();
        for (const auto& [start, end] : spans) {
            std::unique_ptr<TextRange> range(s1->textRange(start, end));
            // The handle dies at the end of each turn, but the member stays in the set. Ranges are
            // added in the order given, which fixes both their indexes and the order of the joined
            // text.
            set->add(*range);
        }
        return set;
    }

    std::unique_ptr<TextStory> s1;
};

TEST_F(RangeSets, MembersLiveInTheHostCollectionSeenByEveryHandle) {
    std::unique_ptr<TextRangeSet> h1 = emptySet();
    ASSERT_TRUE(h1);
    // Copying a handle does not copy the set. h2 is used below only to look, so each change it
    // sees was made through h1.
    const TextRangeSet h2 = *h1;
    std::unique_ptr<TextRange> hello(s1->textRange(0, 5));
    std::unique_ptr<TextRange> second(s1->textRange(12, 18));
    h1->add(*hello);
    EXPECT_EQ(h2.size(), 1);
    h1->add(*second);
    EXPECT_EQ(h2.size(), 2);
    // The texts are joined with nothing between them; the line end argument replaces line ends and
    // does not separate the ranges.
    EXPECT_EQ(h2.contents("\n"), "HelloSecond");

    std::unique_ptr<TextRange> first(h2.item(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, *hello) << "the member is the range added, so its handles share one wrapper";
    std::unique_ptr<TextRange> last(h2.item(1));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->contents("\n"), "Second");

    h1->add(TextRange());
    EXPECT_EQ(h2.size(), 2) << "a null range adds nothing";

    // Members move up after a removal: what was at index 1 is now at 0 and is the one left over.
    h1->remove(0);
    EXPECT_EQ(h2.size(), 1);
    EXPECT_EQ(h2.contents("\n"), "Second");
    h1->removeAll();
    EXPECT_EQ(h2.size(), 0);
    EXPECT_EQ(h2.contents("\n"), "");
    // Emptying the set gives up its members but neither deletes the text nor invalidates a handle
    // the caller still has.
    EXPECT_EQ(second->contents("\n"), "Second") << "removing a member leaves the range";
}

TEST_F(RangeSets, IndexesAreJudgedAgainstTheSizeAskedOnEveryCall) {
    std::unique_ptr<TextRangeSet> set = setOf({{0, 5}, {6, 11}});
    struct Case {
        int32_t index;
        bool inside;
    };
    const Case cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        startLog();
        std::unique_ptr<TextRange> item(set->item(c.index));
        EXPECT_EQ(item != nullptr, c.inside);
        // Entry 4 asks for the size and 33 fetches the member, so an index outside stops after the
        // first. The engine is not left to refuse it, unlike the span of a story.
        EXPECT_EQ(entries("ATE TextRanges Suite"), (c.inside ? std::vector<int>{4, 33} : std::vector<int>{4}));
    }
    for (const Case& c : cases) {
        // Valid indexes are skipped because removing them would shrink the set, and the later rows
        // rely on its size of 2.
        if (c.inside)
            continue;
        SCOPED_TRACE(c.index);
        startLog();
        set->remove(c.index);
        EXPECT_EQ(entries("ATE TextRanges Suite"), std::vector<int>{4}) << "the size, and no more";
    }
    EXPECT_EQ(set->size(), 2);

    std::unique_ptr<TextRangeSet> empty = emptySet();
    startLog();
    EXPECT_EQ(std::unique_ptr<TextRange>(empty->item(0)), nullptr);
    empty->remove(0);
    // An empty set has no valid index, so even 0 ends at the size query in both item and remove.
    EXPECT_EQ(entries("ATE TextRanges Suite"), (std::vector<int>{4, 4}));
    EXPECT_EQ(empty->contents("\n"), "");
}

// The length isn't known beforehand, so contents() reads again with more room until the text
// surely fits. The cases sit just around the first buffer and far beyond it, where several rounds
// may be needed.
TEST_F(RangeSets, ContentsHoldTheWholeTextHoweverLong) {
    struct Case {
        const char* name;
        std::vector<int32_t> lengths; // consecutive ranges of the story
    };
    const Case cases[] = {
        {"one unit", {1}},
        {"one short of the first buffer", {254}},
        {"the first buffer full", {255}},
        {"one past it", {256}},
        {"three ranges of 600 units", {600, 600, 600}},
        {"ten ranges of 1000 units", std::vector<int32_t>(10, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        std::string expected;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            // Each range gets its own letter, so a range lost, repeated or put out of order shows
            // up in the result and not only in its length.
            const char letter = char('a' + i % 26);
            text.append(size_t(c.lengths[i]), char16_t(letter));
            expected.append(size_t(c.lengths[i]), letter);
        }
        ASSERT_TRUE(hs::setFrameText(host, A1, text));
        std::unique_ptr<TextRangeSet> set = emptySet();
        int32_t start = 0;
        for (int32_t length : c.lengths) {
            // The ranges follow one another without a gap: for three of 600 they are 0 to 600, 600
            // to 1200 and 1200 to 1800.
            std::unique_ptr<TextRange> range(s1->textRange(start, start + length));
            set->add(*range);
            start += length;
        }
        startLog();
        EXPECT_EQ(set->contents("\n"), expected);
        // Each read offers more room than the last, and the last one has room to spare.
        std::vector<int64_t> rooms;
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == "ATE TextRanges Suite" && call.entry == 29)
                rooms.push_back(std::stoll(call.args.back().text()));
        // Guards rooms.back() below, which needs at least one recorded read.
        ASSERT_FALSE(rooms.empty());
        for (size_t i = 1; i < rooms.size(); ++i)
            EXPECT_GT(rooms[i], rooms[i - 1]);
        // A read that fills its room exactly can't be told from one that was cut short, so the
        // last room must be larger than the text. The letters are plain ASCII, so bytes in
        // expected equal units in the story.
        EXPECT_GT(rooms.back(), int64_t(expected.size()));
    }
}

TEST_F(RangeSets, ContentsRewriteLineEndsAndKeepEveryNul) {
    struct Case {
        const char* name;
        std::u16string text;
        const char* lineEnd;
        std::string expected;
    };
    // CR LF counts as one line end, so "a\r\nb\rc" has two and not three. The NUL case passes its
    // length of 5, because a string built from the bare pointer would stop after "ab". The last
    // case needs a surrogate pair in UTF-16 and must come out as a single character.
    const Case cases[] = {
        {"CR LF and CR to LF", u"a\r\nb\rc", "\n", "a\nb\nc"},
        {"to nothing", u"a\r\nb\rc", "", "abc"},
        {"a lone LF stays", u"a\nb", "\r\n", "a\nb"},
        {"a NUL is a character", std::u16string(u"ab\0cd", 5), "\n", std::string("ab\0cd", 5)},
        {"outside the basic plane", u"\u00E9\U0001F600", "\n", "\u00E9\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setFrameText(host, A1, c.text));
        std::unique_ptr<TextRange> whole(s1->textRange());
        std::unique_ptr<TextRangeSet> set = emptySet();
        set->add(*whole);
        EXPECT_EQ(set->contents(c.lineEnd), c.expected);
    }
}

TEST_F(RangeSets, CaseCodesReachTheEngineAndOthersCallNothing) {
    struct Case {
        int32_t code;
        int32_t host; // -1: no call
        std::u16string text;
    };
    // Codes 10 and 20 go to the engine as 0 and 1. Codes without a counterpart, 0 and 50, must
    // leave the text alone and not fall back to some default.
    const Case cases[] = {
        {10, 0, u"HELLO world\rSECOND line"},
        {20, 1, u"hello world\rsecond line"},
        {0, -1, u"Hello world\rSecond line"},
        {50, -1, u"Hello world\rSecond line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The text is restored for each row, since the row before may have changed its case.
        ASSERT_TRUE(hs::setFrameText(host, A1, u"Hello world\rSecond line"));
        std::unique_ptr<TextRangeSet> set = setOf({{0, 5}, {12, 18}});
        startLog();
        set->changeCase(c.code);
        if (c.host < 0) {
            EXPECT_TRUE(host.callLog().empty());
        } else {
            ASSERT_EQ(calls("ATE TextRanges Suite", 31), 1u);
            // The change is the last call logged, and its last argument is the engine's own number
            // for the case.
            EXPECT_EQ(host.callLog().back().args.back().text(), std::to_string(c.host));
        }
        // Only the two spans change: with code 10 "Hello" and "Second" become capitals while
        // "world" and "line" stay as they were.
        EXPECT_EQ(hs::frameText(host, A1), c.text);
    }
}

TEST_F(RangeSets, FeaturesStylesAndSelectionApplyToEveryRange) {
    std::unique_ptr<TextRangeSet> set = setOf({{0, 5}, {12, 18}});
    EXPECT_FALSE(set->hasLocalCharFeatures());

    // Features carrying a local size, taken from the other story.
    ASSERT_TRUE(hs::setLocalCharAttribute(host, A2, 0, 5, kFontSizeAttribute, 18.0f));
    auto other = frameRange(A2);
    ASSERT_TRUE(other);
    // The features come from S2, so the size found in S1 afterwards can only have arrived through
    // setLocalCharFeatures.
    std::unique_ptr<vkc::core::TextCharFeatures> eighteen(other->uniqueLocalCharFeatures());
    ASSERT_TRUE(eighteen);
    set->setLocalCharFeatures(*eighteen);
    EXPECT_TRUE(set->hasLocalCharFeatures());
    // The first and last characters of both ranges, 0 to 5 and 12 to 18.
    for (int32_t at : {0, 4, 12, 17}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(hs::localCharAttribute(host, A1, at, kFontSizeAttribute), hs::TextAttrValue(18.0f));
    }
    // The characters just outside: 5 follows the first range, 11 is the paragraph end before the
    // second, and 18 follows it. A set must not fill the gap between its ranges.
    for (int32_t at : {5, 11, 18}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(hs::localCharAttribute(host, A1, at, kFontSizeAttribute), std::nullopt);
    }
    std::unique_ptr<vkc::core::TextCharFeatures> local(set->uniqueLocalCharFeatures());
    EXPECT_TRUE(local);
    std::unique_ptr<vkc::core::TextCharInspector> inspector(set->charInspector());
    EXPECT_TRUE(inspector);
    std::unique_ptr<vkc::core::TextParaInspector> paraInspector(set->paraInspector());
    EXPECT_TRUE(paraInspector);

    startLog();
    set->setLocalCharFeatures(vkc::core::TextCharFeatures());
    set->replaceOrAddLocalCharFeatures(vkc::core::TextCharFeatures());
    set->setLocalParaFeatures(vkc::core::TextParaFeatures());
    EXPECT_TRUE(host.callLog().empty()) << "null features do nothing";

    set->clearLocalCharFeatures();
    EXPECT_FALSE(set->hasLocalCharFeatures());
    EXPECT_EQ(hs::localCharAttribute(host, A1, 0, kFontSizeAttribute), std::nullopt);

    const hs::HostTextStoryInfo info = hs::textStoryOf(host, A1);
    set->select(false);
    // The selection keeps the two spans apart instead of joining them into 0 to 18.
    EXPECT_EQ(hs::textSelection(host, host.currentDocument()),
              (std::vector<hs::TextSpanInfo>{{info.story, 0, 5}, {info.story, 12, 18}}));
    std::unique_ptr<TextRangeSet> within(set->selections());
    ASSERT_TRUE(within);
    EXPECT_EQ(within->contents("\n"), "HelloSecond");
    set->deselect();
    EXPECT_TRUE(hs::textSelection(host, host.currentDocument()).empty());

    std::vector<vkc::core::TextPara*> paragraphs = set->paragraphs();
    // The two ranges lie in different paragraphs, so each contributes one.
    EXPECT_EQ(paragraphs.size(), 2u);
    deleteAll(paragraphs);
    std::vector<vkc::core::TextWord*> words = set->words();
    EXPECT_EQ(words.size(), 2u) << "\"Hello\", \"Second\"";
    deleteAll(words);
}

TEST_F(RangeSets, ANullSetAnswersNothingAndCallsNothing) {
    // Not const, as the changing calls further down are made on it too. The live range is fetched
    // before the log starts, so that its own engine call isn't counted.
    TextRangeSet null;
    std::unique_ptr<TextRange> hello(s1->textRange(0, 5));
    startLog();
    EXPECT_EQ(null.size(), -1);
    EXPECT_EQ(null.contents("\n"), "");
    EXPECT_FALSE(null.hasLocalCharFeatures());
    EXPECT_FALSE(null.hasLocalParaFeatures());
    EXPECT_EQ(std::unique_ptr<TextRange>(null.item(0)), nullptr);
    EXPECT_EQ(std::unique_ptr<TextRangeSet>(null.selections()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextCharInspector>(null.charInspector()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextParaInspector>(null.paraInspector()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextCharFeatures>(null.uniqueCharFeatures()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextParaFeatures>(null.uniqueLocalParaFeatures()), nullptr);
    EXPECT_TRUE(null.paragraphs().empty());
    EXPECT_TRUE(null.words().empty());
    EXPECT_TRUE(null.runs().empty());
    null.add(*hello);
    null.remove(0);
    null.removeAll();
    null.changeCase(10);
    null.select(true);
    null.deselect();
    null.clearNamedCharStyle();
    null.clearLocalParaFeatures();
    EXPECT_TRUE(host.callLog().empty()) << hs::describe(host.callLog().front());
}

TEST_F(RangeSets, AFailingEntryRaisesAndTheSetStaysAsItWas) {
    std::unique_ptr<TextRangeSet> set = setOf({{0, 5}});
    // Only the first read fails; the second contents() call then has to return the full text,
    // which shows that nothing of the failed attempt was kept.
    host.failEntry("ATE TextRanges Suite", 1, 29, kHostBadParameterErr, 1);
    EXPECT_THROW(set->contents("\n"), ATE::Exception);
    EXPECT_EQ(set->contents("\n"), "Hello");
    // Entry 4 is the size that item() asks for first, so the error comes up before any member is
    // fetched. It must raise and not be mistaken for an index out of bounds, which would give
    // null.
    host.failEntry("ATE TextRanges Suite", 1, 4, kHostBadParameterErr, 1);
    EXPECT_THROW(delete set->item(0), ATE::Exception);
    EXPECT_EQ(set->size(), 1);
}

} // namespace
