// The host's text engine through its suite tables: frames of text art, ranges and their edits, stories, the story
// set, paragraphs, words, runs, threaded frames, fonts, and the ledger of references with its audit.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostFontSuite.h"
#include "HostTestSupport.h"
#include "HostText.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace hostsim {
// A failed comparison of selections names the spans.
void PrintTo(const TextSpanInfo& span, std::ostream* out) {
    *out << "story " << static_cast<const void*>(span.story) << " [" << span.start << ", " << span.end << ")";
}
} // namespace hostsim

namespace {

// Fixture for the tests below: googletest builds a new one per test, so every test starts with its
// own host, one document and the same three pieces of art. Members are initialised in declaration
// order, which matters here: the suites and the document need host, and the art needs the
// document's layer. The references that the helpers hand out are counted, so a test releases what
// it takes before it audits.
class HostTextModel : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Text");
    const HostAITextFrameSuite* frameArt = acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
    const HostATETextFrameSuite* frames = acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
    const HostATETextRangeSuite* ranges = acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
    const HostATETextRangesSuite* sets = acquire<HostATETextRangesSuite>(host, "ATE TextRanges Suite", 1);
    const HostATEStorySuite* stories = acquire<HostATEStorySuite>(host, "ATE Story Suite", 1);
    const HostATEStoriesSuite* storySets = acquire<HostATEStoriesSuite>(host, "ATE Stories Suite", 1);
    const HostATEParagraphSuite* paragraphs = acquire<HostATEParagraphSuite>(host, "ATE Paragraph Suite", 1);
    const HostATEParagraphsIteratorSuite* paragraphIt =
        acquire<HostATEParagraphsIteratorSuite>(host, "ATE ParagraphsIterator Suite", 1);
    const HostATEWordsIteratorSuite* wordIt = acquire<HostATEWordsIteratorSuite>(host, "ATE WordsIterator Suite", 1);
    const HostATETextRunsIteratorSuite* runIt =
        acquire<HostATETextRunsIteratorSuite>(host, "ATE TextRunsIterator Suite", 1);
    const HostAIArtSuite* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    const HostAIFontSuite* fonts = acquire<HostAIFontSuite>(host, "AI Font Suite", 5);
    // Opened before the layer is asked for, because currentLayer takes no document and answers for
    // the one opened last. A test that opens a second document therefore adds its later art there.
    HostDocumentRef doc = host.openDocument();
    HostArtHandle l0 = hs::layerGroupArt(host, hs::currentLayer(host));
    // (0, 0) to (200, 100) and (0, 200) to (100, 230), the host's y running up.
    HostArtHandle a1 = hs::addTextFrame(host, l0, HostRealRect{0, 0, 200, -100}, u"Hello world\rSecond line");
    // The second story of the document, at index 1 after the one of a1. Its five units "Other" are
    // what the tests replace when they need a text of their own.
    HostArtHandle a2 = hs::addTextFrame(host, l0, HostRealRect{0, -200, 100, -230}, u"Other");
    // Art without text, used to show what the frame lookup answers for it.
    HostArtHandle p = hs::addPathData(host, l0, "M0 0 L10 0");

    // The checks stand here and not in a constructor because the ASSERT macros return from the
    // function they are in. A fatal failure in SetUp keeps the test body from running, so no test
    // calls through a null suite table.
    void SetUp() override {
        ASSERT_TRUE(frameArt && frames && ranges && sets && stories && storySets && paragraphs && paragraphIt &&
                    wordIt && runIt && art && fonts);
        ASSERT_TRUE(a1 && a2 && p);
    }

    // The ledger covers the whole host, so this belongs after the last release of a test: a
    // reference still held would count as a finding. Tests that cause dead calls or over-releases
    // on purpose can't use it and look at the separate lists of the audit instead.
    void expectClean() {
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
    }

    // Returns a counted reference that the caller releases. The helpers that return a value use
    // EXPECT, since ASSERT only compiles in functions returning void; after a failed call they go
    // on with a null reference.
    HostTextFrameRef frameOf(HostArtHandle a) {
        HostTextFrameRef f = nullptr;
        EXPECT_EQ(frameArt->getTextFrameOfArt(a, &f), kHostNoErr);
        return f;
    }
    // The range of the art's frame, the frame released again.
    HostTextRangeRef rangeOf(HostArtHandle a) {
        HostTextFrameRef f = frameOf(a);
        HostTextRangeRef r = nullptr;
        EXPECT_EQ(frames->getTextRange(f, 1, &r), kHostNoErr);
        frames->release(f);
        return r;
    }
    // Goes from the art to its frame, to the range, to the story. The range is released once the
    // story is known, because the story reference carries a count of its own, which the caller
    // gives back.
    ATE::_Story* storyOf(HostArtHandle a) {
        HostTextRangeRef r = rangeOf(a);
        ATE::_Story* s = nullptr;
        EXPECT_EQ(ranges->getStory(r, &s), kHostNoErr);
        ranges->release(r);
        return s;
    }
    // Positions are UTF-16 units counted from the start of the story, and end is exclusive: [6,
    // 11) of "Hello world" is "world". Equal positions make a caret. Bounds outside the text fail
    // the expectation and return null.
    HostTextRangeRef storyRange(ATE::_Story* s, int32_t start, int32_t end) {
        HostTextRangeRef r = nullptr;
        EXPECT_EQ(stories->getTextRangeOf(s, start, end, &r), kHostNoErr);
        return r;
    }
    // Reads at most 256 units, more than the texts used here have. If the call reports no length,
    // written stays -1 and is raised to 0, so the result is empty and no huge count reaches
    // substr.
    std::u16string text(HostTextRangeRef r) {
        std::u16string buffer(256, u'#');
        int32_t written = -1;
        EXPECT_EQ(ranges->getContents(r, buffer.data(), 256, &written), kHostNoErr);
        return buffer.substr(0, size_t(std::max(written, 0)));
    }
    // The pair {-1, -1} stands for a range the host knows no span of. It can't be mistaken for a
    // real span, as positions start at 0.
    std::pair<int32_t, int32_t> span(HostTextRangeRef r) {
        return hs::textRangeSpan(host, r).value_or(std::pair{-1, -1});
    }
    // Walks a words or runs iterator, releasing what it gives; the text of each item.
    template <class Suite, class Iterator> std::vector<std::u16string> walk(const Suite* suite, Iterator it) {
        std::vector<std::u16string> out;
        HostBool more = 0;
        // An error from hasMore ends the walk just as an exhausted iterator does, so a failing
        // iterator shows up as missing items in the caller's comparison.
        while (suite->hasMore(it, &more) == kHostNoErr && more) {
            HostTextRangeRef item = nullptr;
            EXPECT_EQ(suite->getItem(it, &item), kHostNoErr);
            out.push_back(text(item));
            // getItem hands out a counted range. It is given back before the step to the next one,
            // so a walk leaves nothing in the ledger.
            ranges->release(item);
            EXPECT_EQ(suite->next(it), kHostNoErr);
        }
        // The walk uses up the caller's reference: the iterator must not be touched or released
        // again after this call.
        suite->release(it);
        return out;
    }
};

// Follows the link between art and frame in both directions, then disposes of the art while the
// frame is still counted, to see which calls a dead frame still answers.
TEST_F(HostTextModel, TextFrameArtLeadsToItsFrameAndBack) {
    HostTextFrameRef f1 = frameOf(a1);
    HostTextFrameRef again = frameOf(a1);
    EXPECT_EQ(again, f1) << "a frame is the story's own, not made per call";
    // The second lookup returned the same pointer but added a count, so it needs a release of its
    // own. Without it the audit at the end would list the frame as held.
    frames->release(again);

    // An address no call would hand out. If it is still there afterwards, the failing call did not
    // write to its out parameter, not even a null.
    HostTextFrameRef untouched = reinterpret_cast<HostTextFrameRef>(0x1);
    EXPECT_EQ(frameArt->getTextFrameOfArt(p, &untouched), kHostBadParameterErr);
    EXPECT_EQ(untouched, reinterpret_cast<HostTextFrameRef>(0x1));

    HostArtHandle back = nullptr;
    EXPECT_EQ(frameArt->getArtOfTextFrame(f1, &back), kHostNoErr);
    EXPECT_EQ(back, a1);

    ASSERT_EQ(art->disposeArt(a1), kHostNoErr);
    HostTextFrameRef none = nullptr;
    EXPECT_EQ(frameArt->getTextFrameOfArt(a1, &none), kHostDeadHandleErr);
    EXPECT_EQ(frameArt->getArtOfTextFrame(f1, &back), kHostDeadHandleErr) << "no art shows the frame any more";
    EXPECT_EQ(frames->isNull(f1), 0) << "a frame that died while counted still answers the null test";
    frames->release(f1);
    // expectClean would fail here, since the two lookups after the disposal are meant to be
    // recorded as dead calls. The null test and the release on the dead frame add no entry to that
    // list.
    const hs::TextEngineAudit audit = hs::textEngineAudit(host);
    EXPECT_TRUE(audit.held.empty() && audit.overReleases.empty()) << hs::describe(audit);
    EXPECT_EQ(audit.deadCalls.size(), 2u) << hs::describe(audit);
}

TEST_F(HostTextModel, AFramesRangeGivesItsSizeAndAtMostTheRoomOfText) {
    HostTextRangeRef r = rangeOf(a1);
    int32_t size = 0;
    EXPECT_EQ(ranges->getSize(r, &size), kHostNoErr);
    // 11 units of "Hello world", 1 for the CR and 11 of "Second line".
    EXPECT_EQ(size, 23);
    struct Case {
        int32_t room;
        std::u16string text;
    };
    for (const Case& c : {Case{5, u"Hello"}, Case{0, u""}, Case{99, u"Hello world\rSecond line"}}) {
        SCOPED_TRACE(c.room);
        // One unit more than the room the call is told of, filled with '#'. A terminator or a unit
        // too many would overwrite a '#': with room 5 the call writes "Hello", and buffer[5] must
        // still be '#'.
        std::u16string buffer(size_t(c.room) + 1, u'#');
        int32_t written = -1;
        EXPECT_EQ(ranges->getContents(r, buffer.data(), c.room, &written), kHostNoErr);
        EXPECT_EQ(written, int32_t(c.text.size()));
        EXPECT_EQ(buffer.substr(0, size_t(written)), c.text);
        EXPECT_EQ(buffer[size_t(written)], u'#') << "nothing past what it wrote";
    }
    ranges->release(r);
    expectClean();
}

// Walks the paragraphs twice and compares the object pointers, then reads words and runs as
// ranges. Paragraphs are objects of their own and not ranges, so the walk helper doesn't fit them
// and the loop is written out.
TEST_F(HostTextModel, ParagraphsAreKeptPerOrdinalWordsAndRunsAreFound) {
    ATE::_Story* s1 = storyOf(a1);
    std::vector<std::vector<ATE::_Paragraph*>> walks;
    for (int pass = 0; pass < 2; ++pass) {
        ATE::_ParagraphsIterator* it = nullptr;
        ASSERT_EQ(stories->getParagraphsIterator(s1, &it), kHostNoErr);
        std::vector<ATE::_Paragraph*> items;
        std::vector<int32_t> lengths;
        HostBool more = 0;
        while (paragraphIt->hasMore(it, &more) == kHostNoErr && more) {
            ATE::_Paragraph* item = nullptr;
            ASSERT_EQ(paragraphIt->getItem(it, &item), kHostNoErr);
            int32_t length = 0;
            EXPECT_EQ(paragraphs->getLength(item, &length), kHostNoErr);
            lengths.push_back(length);
            items.push_back(item);
            // Released before the two walks are compared. From here on the pointer kept in items
            // is only compared and no call is made through it.
            paragraphs->release(item);
            ASSERT_EQ(paragraphIt->next(it), kHostNoErr);
        }
        paragraphIt->release(it);
        EXPECT_EQ(lengths, (std::vector<int32_t>{12, 11})) << "the first counts its CR";
        walks.push_back(items);
    }
    // Equal pointers in both passes show that the story keeps one object per paragraph position,
    // even after the caller has released it.
    EXPECT_EQ(walks[0], walks[1]);

    ATE::_WordsIterator* words = nullptr;
    ASSERT_EQ(stories->getWordsIterator(s1, &words), kHostNoErr);
    // The spaces and the CR belong to no word, so four items come back for the 23 units.
    EXPECT_EQ(walk(wordIt, words), (std::vector<std::u16string>{u"Hello", u"world", u"Second", u"line"}));
    ATE::_TextRunsIterator* runs = nullptr;
    ASSERT_EQ(stories->getTextRunsIterator(s1, &runs), kHostNoErr);
    // A run ends where attributes change and not at a paragraph break. Nothing has been styled
    // yet, so the whole text, CR included, is a single run.
    EXPECT_EQ(walk(runIt, runs), (std::vector<std::u16string>{u"Hello world\rSecond line"}));
    stories->release(s1);
    expectClean();
}

// Each row sets the text of a2, asks a range for its words and compares them in order. The last
// rows share "alpha beta, gamma", where beta is [6, 10), the comma is at 10 and gamma is [12, 17).
// [8, 14) cuts into both words and gets them whole, the caret at 2 gets alpha, and [10, 11) covers
// only the comma and gets nothing.
TEST_F(HostTextModel, WordsAreWhatUnicodesWordBoundariesMake) {
    struct Case {
        std::u16string story;
        int32_t start, end; // the range asked about; -1: the whole story
        std::vector<std::u16string> words;
    } const cases[] = {
        {u"a\tb\nc\x2003"
         u"d\x3000"
         u"e-f\x2029g\x200Bh",
         0,
         -1,
         {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"}},
        {u"Hello, world! It's 3.14 km.", 0, -1, {u"Hello", u"world", u"It's", u"3.14", u"km"}},
        {u"\u041f\u0440\u0438\u0432\u0435\u0442, \u03ba\u03cc\u03c3\u03bc\u03b5",
         0,
         -1,
         {u"\u041f\u0440\u0438\u0432\u0435\u0442", u"\u03ba\u03cc\u03c3\u03bc\u03b5"}},
        // Ideographs without spaces: each word as Unicode's boundaries (with their dictionary) find it.
        {u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8",
         0,
         -1,
         {u"\u65e5\u672c\u8a9e", u"\u306e", u"\u30c6\u30ad\u30b9\u30c8"}},
        // A range meets the words it touches, whole; a caret the word it stands in.
        {u"alpha beta, gamma", 8, 14, {u"beta", u"gamma"}},
        {u"alpha beta, gamma", 2, 2, {u"alpha"}},
        {u"alpha beta, gamma", 10, 11, {}},
    };
    for (const Case& c : cases) {
        // The label narrows each UTF-16 unit to a char. That garbles text beyond ASCII, which does
        // no harm as it is only printed when a row fails.
        SCOPED_TRACE(testing::PrintToString(std::string(c.story.begin(), c.story.end())) + " " +
                     std::to_string(c.start));
        ASSERT_TRUE(hs::setFrameText(host, a2, c.story));
        ATE::_Story* s2 = storyOf(a2);
        // An end of -1 becomes the length of the row's text in units, so the rows need no counted
        // lengths.
        HostTextRangeRef r = storyRange(s2, c.start, c.end < 0 ? int32_t(c.story.size()) : c.end);
        ATE::_WordsIterator* words = nullptr;
        ASSERT_EQ(ranges->getWordsIterator(r, &words), kHostNoErr);
        EXPECT_EQ(walk(wordIt, words), c.words);
        ranges->release(r);
        stories->release(s2);
    }
    expectClean();
}

// First a removal, then an insertion, each watched through ranges that were made before the edit.
// Removing "Hello " takes 6 units from before [6, 11), which becomes [0, 5) and still reads
// "world"; the range that did the removing collapses to where it began.
TEST_F(HostTextModel, EditsMoveTheRangesOverTheStory) {
    ATE::_Story* s1 = storyOf(a1);
    HostTextRangeRef r = storyRange(s1, 6, 11);
    HostTextRangeRef cut = storyRange(s1, 0, 6);
    ASSERT_EQ(ranges->remove(cut), kHostNoErr);
    EXPECT_EQ(span(r), (std::pair{0, 5}));
    EXPECT_EQ(text(r), u"world");
    EXPECT_EQ(span(cut), (std::pair{0, 0}));
    EXPECT_EQ(hs::frameText(host, a1), u"world\rSecond line");
    ranges->release(cut);
    ranges->release(r);

    // Setting the text keeps the story object, so s1 remains usable for new ranges after it.
    ASSERT_TRUE(hs::setFrameText(host, a1, u"Hello world\rSecond line"));
    HostTextRangeRef hello = storyRange(s1, 0, 5);
    HostTextRangeRef later = storyRange(s1, 5, 11);
    HostTextRangeRef before = storyRange(s1, 0, 5);
    // A length of -1 takes the text up to its terminating zero. The insertion point is 5, the end
    // of hello. A position moves only when it is greater than 5: later keeps its start at 5 and
    // its end goes from 11 to 12, so it now covers "! world".
    ASSERT_EQ(ranges->insertAfter(hello, u"!", -1), kHostNoErr);
    EXPECT_EQ(hs::frameText(host, a1), u"Hello! world\rSecond line");
    EXPECT_EQ(span(hello), (std::pair{0, 6})) << "the inserting range grows over the text";
    EXPECT_EQ(span(later), (std::pair{5, 12})) << "only positions after the insertion point move";
    EXPECT_EQ(span(before), (std::pair{0, 5})) << "another range ending at the insertion point keeps its end";
    for (HostTextRangeRef x : {hello, later, before})
        ranges->release(x);
    stories->release(s1);
    expectClean();
}

// The document's text selection is a span of its story like a range: every edit moves both the same way, and a
// selection in another story stays where it is.
TEST_F(HostTextModel, EditsMoveTheSelectionAsTheyMoveRanges) {
    ATE::_Story* s1 = storyOf(a1);
    ATE::_Story* s2 = storyOf(a2);
    struct Case {
        const char* name;
        int32_t at;       // where the edit begins
        int32_t removeTo; // 0: "XX" is inserted at `at`; else [at, removeTo) is removed
        std::pair<int32_t, int32_t> after;
        std::u16string selected;
    };
    // Every row watches [6, 11), "world". Inserting two units at 6 leaves the start, which is not
    // past the insertion point, and moves the end to 13, so the span takes in "XX". Inserting at
    // 11 moves neither end. Removing [4, 8) pulls the start back to 4 and the end to 11 - 4 = 7,
    // which leaves "rld".
    const Case cases[] = {
        {"insert before", 0, 0, {8, 13}, u"world"},      {"insert at its start", 6, 0, {6, 13}, u"XXworld"},
        {"insert inside", 8, 0, {6, 13}, u"woXXrld"},    {"insert at its end", 11, 0, {6, 11}, u"world"},
        {"insert after", 15, 0, {6, 11}, u"world"},      {"remove before", 0, 6, {0, 5}, u"world"},
        {"remove over its start", 4, 8, {4, 7}, u"rld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setFrameText(host, a1, u"Hello world\rSecond line"));
        // Text and selection are both set anew for each row, since the edit of the row before
        // moved them. The span in s2 is there to show that edits in s1 leave it at [1, 3).
        ASSERT_TRUE(hs::setTextSelection(host, doc, {{s1, 6, 11}, {s2, 1, 3}}));
        HostTextRangeRef tracked = storyRange(s1, 6, 11);
        // A removeTo of 0 turns into the caret [at, at) for an insertion. This works as a marker
        // because no removal could usefully end at 0.
        HostTextRangeRef edit = storyRange(s1, c.at, c.removeTo ? c.removeTo : c.at);
        if (c.removeTo)
            ASSERT_EQ(ranges->remove(edit), kHostNoErr);
        else
            ASSERT_EQ(ranges->insertBefore(edit, u"XX", -1), kHostNoErr);
        EXPECT_EQ(span(tracked), c.after);
        EXPECT_EQ(text(tracked), c.selected);
        EXPECT_EQ(hs::textSelection(host, doc),
                  (std::vector<hs::TextSpanInfo>{{s1, c.after.first, c.after.second}, {s2, 1, 3}}));
        ranges->release(edit);
        ranges->release(tracked);
    }
    stories->release(s1);
    stories->release(s2);
    expectClean();
}

// Attribute 1 is the character size. Only the first letter of "Other" has one, 18. Inserting at 1
// follows that letter and gets 18, inserting at 3 follows an unstyled one and gets none, and at 0,
// with nothing before it, the new character takes the 18 of the one after.
TEST_F(HostTextModel, InsertedTextTakesTheAttributesOfTheCharacterBeforeIt) {
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a2, 0, 1, 1, 18.0f));
    ATE::_Story* s2 = storyOf(a2);
    struct Case {
        int32_t at;
        std::optional<hs::TextAttrValue> size; // of the inserted character
    };
    for (const Case& c : {Case{1, 18.0f}, Case{0, 18.0f}, Case{3, std::nullopt}}) {
        SCOPED_TRACE(c.at);
        ASSERT_TRUE(hs::setFrameText(host, a2, u"Other"));
        // Clears the size over all five characters before the first one is styled, so nothing an
        // earlier row left behind can decide the result.
        ASSERT_TRUE(hs::setLocalCharAttribute(host, a2, 0, 5, 1, std::nullopt));
        ASSERT_TRUE(hs::setLocalCharAttribute(host, a2, 0, 1, 1, 18.0f));
        HostTextRangeRef r = storyRange(s2, c.at, c.at);
        ASSERT_EQ(ranges->insertBefore(r, u"xy", 1), kHostNoErr) << "a length of 1 takes one unit";
        EXPECT_EQ(hs::frameText(host, a2).size(), 6u);
        EXPECT_EQ(hs::localCharAttribute(host, a2, c.at, 1), c.size);
        ranges->release(r);
    }
    stories->release(s2);
    expectClean();
}

// The first frame is 14 high and holds one line, the second, threaded to it, is 28 high. Their one
// story "a\rb\rc" splits after the first CR, so the second frame's range starts at 2 and runs to
// the end at 5.
TEST_F(HostTextModel, AFrameShowsTheLinesItsHeightHoldsTheLastFrameTheRest) {
    HostArtHandle first = hs::addTextFrame(host, l0, HostRealRect{0, 0, 100, -14}, u"a\rb\rc");
    HostArtHandle second = hs::threadTextFrame(host, first, HostRealRect{0, -50, 100, -78});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(hs::textStoryOf(host, first).story, hs::textStoryOf(host, second).story);
    EXPECT_EQ(hs::textStoryOf(host, first).frames.size(), 2u);
    HostTextRangeRef r1 = rangeOf(first);
    HostTextRangeRef r2 = rangeOf(second);
    EXPECT_EQ(text(r1), u"a\r");
    EXPECT_EQ(text(r2), u"b\rc");
    EXPECT_EQ(span(r2), (std::pair{2, 5})) << "positions count from the story's start";
    ranges->release(r1);
    ranges->release(r2);

    // The story survives because a frame is left. That frame is now the last one, and its range
    // covers the whole text although its height still holds only one line.
    ASSERT_EQ(art->disposeArt(second), kHostNoErr);
    HostTextRangeRef rest = rangeOf(first);
    EXPECT_EQ(text(rest), u"a\rb\rc") << "the only frame left is the last";
    ranges->release(rest);
    expectClean();
}

// Keeps a story, a range and the story set referenced while the story loses its only frame. The
// set belongs to the document and goes on answering, with one story fewer; the story and the range
// over it answer with the dead-handle error.
TEST_F(HostTextModel, AStoryWithoutFramesLeavesItsDocumentAndItsObjectsDie) {
    ATE::_Story* s2 = storyOf(a2);
    HostTextRangeRef r = rangeOf(a2);
    ATE::_Stories* set = nullptr;
    ASSERT_EQ(stories->getStories(s2, &set), kHostNoErr);
    int32_t count = 0;
    ASSERT_EQ(storySets->getSize(set, &count), kHostNoErr);
    EXPECT_EQ(count, 2);

    ASSERT_EQ(art->disposeArt(a2), kHostNoErr);
    ASSERT_EQ(storySets->getSize(set, &count), kHostNoErr);
    EXPECT_EQ(count, 1);
    int32_t size = -1;
    EXPECT_EQ(stories->getSize(s2, &size), kHostDeadHandleErr);
    // The out parameter started at -1 and is checked after both failing calls, so neither of them
    // may have written to it.
    EXPECT_EQ(ranges->getSize(r, &size), kHostDeadHandleErr) << "a range over a dead story";
    EXPECT_EQ(size, -1);
    EXPECT_EQ(stories->isNull(s2), 0);
    // Counting goes on for a dead story. storyOf gave one count and this adds a second, so exactly
    // two releases are due; a third would be listed as an over-release.
    stories->addRef(s2);
    stories->release(s2);
    stories->release(s2);
    ranges->release(r);
    storySets->release(set);
    const hs::TextEngineAudit audit = hs::textEngineAudit(host);
    EXPECT_TRUE(audit.held.empty() && audit.liveTransients.empty() && audit.overReleases.empty())
        << hs::describe(audit);
    // The two getSize calls. The null test, the added count and the releases on dead objects are
    // not recorded as dead calls.
    EXPECT_EQ(audit.deadCalls.size(), 2u);
}

// Duplicating text art makes a second story with the text and the attributes of the first. It goes
// to the end of the document's list, so it gets index 2 after the stories of a1 and a2. Changing
// its text afterwards shows that the two share nothing.
TEST_F(HostTextModel, ACopiedFrameGetsANewStoryOfTheLinesItShowed) {
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 0, 5, 1, 18.0f));
    HostArtHandle copy = nullptr;
    ASSERT_EQ(art->duplicateArt(a1, kHostPlaceAbove, a1, &copy), kHostNoErr);
    const hs::HostTextStoryInfo original = hs::textStoryOf(host, a1);
    const hs::HostTextStoryInfo copied = hs::textStoryOf(host, copy);
    EXPECT_NE(copied.story, original.story);
    EXPECT_EQ(copied.text, original.text);
    EXPECT_EQ(copied.frames.size(), 1u);
    EXPECT_EQ(copied.index, 2) << "last in its document";
    EXPECT_EQ(hs::localCharAttribute(host, copy, 0, 1), hs::TextAttrValue(18.0f));
    ASSERT_TRUE(hs::setFrameText(host, copy, u"changed"));
    EXPECT_EQ(hs::frameText(host, a1), u"Hello world\rSecond line") << "the copy's text is its own";
    expectClean();
}

// References held over the closing of a document are reported, but they can still be given back.
// The audit is a snapshot, so it is taken again after the releases; the first one must list
// exactly the story and the range.
TEST_F(HostTextModel, ClosingTheDocumentKillsItsObjectsAndLeavesHeldReferencesAsFindings) {
    ATE::_Story* s1 = storyOf(a1);
    HostTextRangeRef r = rangeOf(a1);
    ASSERT_TRUE(host.closeDocument(doc));
    int32_t size = 0;
    EXPECT_EQ(stories->getSize(s1, &size), kHostDeadHandleErr);
    EXPECT_EQ(ranges->getSize(r, &size), kHostDeadHandleErr);
    hs::TextEngineAudit audit = hs::textEngineAudit(host);
    ASSERT_EQ(audit.held.size(), 2u) << hs::describe(audit);
    stories->release(s1);
    ranges->release(r);
    audit = hs::textEngineAudit(host);
    EXPECT_TRUE(audit.held.empty() && audit.liveTransients.empty() && audit.overReleases.empty())
        << hs::describe(audit);
}

// Fonts differ from the other objects here: looking one up adds no count, so the test releases
// none of them. Two lookups with one key give the same font, and the font leads back to that key.
TEST_F(HostTextModel, FontsAreHandedOutUncountedAndMapBackToTheirKey) {
    HostFontKey key = nullptr;
    ASSERT_EQ(fonts->indexedFont(0, &key), kHostNoErr);
    HostTextFontRef first = nullptr, second = nullptr;
    ASSERT_EQ(fonts->fontTextFont(key, &first), kHostNoErr);
    ASSERT_EQ(fonts->fontTextFont(key, &second), kHostNoErr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(hs::textEngineAudit(host).held.empty()) << "no count for the caller";
    HostFontKey back = nullptr;
    ASSERT_EQ(fonts->textFontFont(first, &back), kHostNoErr);
    EXPECT_EQ(back, key);

    // An engine font that no host font stands behind. Asking for its key must fail, and back is
    // cleared first so that the old key can't be taken for an answer.
    ATE::_Font* orphan = hs::addEngineFontWithoutHostFont(host);
    back = nullptr;
    EXPECT_NE(fonts->textFontFont(orphan, &back), kHostNoErr);
    EXPECT_EQ(back, nullptr);
}

// Bounds that don't fit the text, or that are reversed, fail with the range error and hand out no
// range. The story set counts from 0, so with two stories index 1 is the last and 2 is refused.
TEST_F(HostTextModel, StoriesAndTheStorySetAnswerOutOfRangeAndNoFocus) {
    ATE::_Story* s1 = storyOf(a1);
    HostTextRangeRef r = nullptr;
    EXPECT_EQ(stories->getTextRangeOf(s1, 0, 99, &r), kHostOutOfRangeErr);
    EXPECT_EQ(stories->getTextRangeOf(s1, 3, 2, &r), kHostOutOfRangeErr);
    EXPECT_EQ(r, nullptr);
    ATE::_Stories* set = nullptr;
    ASSERT_EQ(stories->getStories(s1, &set), kHostNoErr);
    ATE::_Story* item = nullptr;
    EXPECT_EQ(storySets->getItem(set, 2, &item), kHostOutOfRangeErr);
    ASSERT_EQ(storySets->getItem(set, 1, &item), kHostNoErr);
    EXPECT_EQ(item, hs::textStoryOf(host, a2).story);
    stories->release(item);

    HostBool has = 1;
    // Here the marker has to go away: having no focus is a success that writes null, unlike a
    // failing call, which leaves its out parameter as it was.
    ATE::_Story* focus = reinterpret_cast<ATE::_Story*>(0x1);
    EXPECT_EQ(storySets->hasFocus(set, &has), kHostNoErr);
    EXPECT_EQ(has, 0);
    EXPECT_EQ(storySets->getFocus(set, &focus), kHostNoErr);
    EXPECT_EQ(focus, nullptr);
    ASSERT_EQ(storySets->setFocus(set, s1), kHostNoErr);
    EXPECT_EQ(hs::textFocus(host, doc), s1);

    HostDocumentRef other = host.openDocument();
    // The second document has just been opened, so the current layer is now in it, and the frame
    // and its story belong there. The set of the first document refuses that story as focus and
    // keeps the one it had.
    HostArtHandle elsewhere =
        hs::addTextFrame(host, hs::layerGroupArt(host, hs::currentLayer(host)), HostRealRect{0, 0, 50, -50}, u"x");
    ATE::_Story* foreign = storyOf(elsewhere);
    EXPECT_EQ(storySets->setFocus(set, foreign), kHostBadParameterErr) << "another document's story";
    EXPECT_EQ(hs::textFocus(host, doc), s1);
    stories->release(foreign);
    stories->release(s1);
    storySets->release(set);
    (void)other;
    expectClean();
}

// A size on [0, 5) cuts the single run of a1 in two at position 5. The test then asks ranges on
// both sides of that border and across it what they carry.
TEST_F(HostTextModel, LocalAttributesSplitRunsAndShowInTheRangesFeatures) {
    const HostATECharFeaturesSuite* charFeatures =
        acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    ASSERT_TRUE(charFeatures);
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 0, 5, 1, 18.0f));
    ATE::_Story* s1 = storyOf(a1);
    ATE::_TextRunsIterator* runs = nullptr;
    ASSERT_EQ(stories->getTextRunsIterator(s1, &runs), kHostNoErr);
    EXPECT_EQ(walk(runIt, runs), (std::vector<std::u16string>{u"Hello", u" world\rSecond line"}));

    struct Case {
        int32_t start, end;
        HostBool local;
    };
    // One styled character is enough: [4, 6) holds the last letter of "Hello" and the space after
    // it, and still answers 1.
    for (const Case& c : {Case{0, 5, 1}, Case{6, 11, 0}, Case{4, 6, 1}}) {
        SCOPED_TRACE(c.start);
        HostTextRangeRef r = storyRange(s1, c.start, c.end);
        // Neither 0 nor 1, so a call that succeeds without writing its answer can't pass.
        HostBool has = 9;
        EXPECT_EQ(ranges->hasLocalCharFeatures(r, &has), kHostNoErr);
        EXPECT_EQ(has, c.local);
        ranges->release(r);
    }

    // The unique features over [0, 5) carry size 18; over the story none: applying each to "world" shows which.
    struct Apply {
        int32_t start, end;
        std::optional<hs::TextAttrValue> size;
    };
    // Unique features are the ones all characters of the range agree on. Over [0, 5) that includes
    // the size 18; over all 23 units the sizes differ, so none is reported and applying the result
    // leaves "world" without one.
    for (const Apply& a : {Apply{0, 5, 18.0f}, Apply{0, 23, std::nullopt}}) {
        SCOPED_TRACE(a.end);
        HostTextRangeRef from = storyRange(s1, a.start, a.end);
        HostTextRangeRef world = storyRange(s1, 6, 11);
        ATE::_CharFeatures* unique = nullptr;
        ASSERT_EQ(ranges->getUniqueCharFeatures(from, &unique), kHostNoErr);
        ASSERT_EQ(ranges->setLocalCharFeatures(world, unique), kHostNoErr);
        EXPECT_EQ(hs::localCharAttribute(host, a1, 6, 1), a.size);
        // Clears what was applied, so that the second round starts from an unstyled "world" again.
        ASSERT_EQ(ranges->clearLocalCharFeatures(world), kHostNoErr);
        EXPECT_EQ(hs::localCharAttribute(host, a1, 6, 1), std::nullopt);
        ranges->release(from);
        ranges->release(world);
        charFeatures->release(unique);
    }
    stories->release(s1);
    expectClean();
}

TEST_F(HostTextModel, AFailingCallWritesNothingAndChangesNothing) {
    HostTextRangeRef r = rangeOf(a1);
    // The entry is chosen by its number in the suite table: 50 is the one that remove goes
    // through, and 38 below is that of clone. The numbers have to follow the table if its layout
    // changes.
    host.failEntry("ATE TextRange Suite", 1, 50, kHostOutOfMemoryErr);
    EXPECT_EQ(ranges->remove(r), kHostOutOfMemoryErr);
    EXPECT_EQ(hs::frameText(host, a1), u"Hello world\rSecond line");
    host.failEntry("ATE TextRange Suite", 1, 38, kHostOutOfMemoryErr);
    HostTextRangeRef clone = reinterpret_cast<HostTextRangeRef>(0x1);
    EXPECT_EQ(ranges->clone(r, &clone), kHostOutOfMemoryErr);
    EXPECT_EQ(clone, reinterpret_cast<HostTextRangeRef>(0x1));
    // The failed calls left the range alive and its count unchanged, so the one release that
    // rangeOf calls for still balances the ledger.
    ranges->release(r);
    expectClean();
}

// The first release drops the only count and the range dies. The host still recognises the handle
// afterwards: the second release is recorded as an over-release and the use after it as a dead
// call, each in its own list.
TEST_F(HostTextModel, ARangeReleasedTwiceThenUsedIsAnOverReleaseAndADeadCall) {
    HostTextRangeRef r = rangeOf(a1);
    ranges->release(r);
    ranges->release(r);
    int32_t size = -1;
    EXPECT_EQ(ranges->getSize(r, &size), kHostDeadHandleErr);
    EXPECT_EQ(size, -1);
    const hs::TextEngineAudit audit = hs::textEngineAudit(host);
    EXPECT_EQ(audit.overReleases.size(), 1u);
    EXPECT_EQ(audit.deadCalls.size(), 1u);
    EXPECT_FALSE(audit.clean());
}

TEST_F(HostTextModel, ASetHoldsItsMembersAndAnIteratorItsItems) {
    HostTextRangeRef r = rangeOf(a1);
    ATE::_TextRanges* set = nullptr;
    ASSERT_EQ(sets->create(&set), kHostNoErr);
    ASSERT_EQ(sets->add(set, r), kHostNoErr);
    // From here the set alone keeps the range alive. getItem then returns the very same object
    // with a new count, which is released again below.
    ranges->release(r);
    HostTextRangeRef item = nullptr;
    ASSERT_EQ(sets->getItem(set, 0, &item), kHostNoErr);
    EXPECT_EQ(item, r) << "the set holds that range object";
    ranges->release(item);
    EXPECT_EQ(hs::textEngineAudit(host).liveTransients.size(), 2u) << "the set and the range it holds";

    ATE::_WordsIterator* words = nullptr;
    // The iterator takes its ranges from the set and keeps what it needs, so the set can be
    // released before the walk. Once the walk has released the iterator too, nothing may be left
    // alive.
    ASSERT_EQ(wordIt->create(set, 1, &words), kHostNoErr);
    sets->release(set);
    EXPECT_EQ(walk(wordIt, words), (std::vector<std::u16string>{u"Hello", u"world", u"Second", u"line"}));
    expectClean();
}

// Takes the paragraph at position 1, then sets a text that has only one paragraph. The object dies
// with its position, yet the reference to it stays counted and must still be released.
TEST_F(HostTextModel, AParagraphPastTheCountDiesButStillCounts) {
    ATE::_Story* s1 = storyOf(a1);
    ATE::_ParagraphsIterator* it = nullptr;
    ASSERT_EQ(stories->getParagraphsIterator(s1, &it), kHostNoErr);
    // Moves past the first paragraph, so that getItem gives the second.
    ASSERT_EQ(paragraphIt->next(it), kHostNoErr);
    ATE::_Paragraph* second = nullptr;
    ASSERT_EQ(paragraphIt->getItem(it, &second), kHostNoErr);
    paragraphIt->release(it);
    ASSERT_TRUE(hs::setFrameText(host, a1, u"one paragraph"));
    int32_t length = -1;
    EXPECT_EQ(paragraphs->getLength(second, &length), kHostDeadHandleErr);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(paragraphs->isNull(second), 0);
    paragraphs->release(second);
    stories->release(s1);
    const hs::TextEngineAudit audit = hs::textEngineAudit(host);
    EXPECT_TRUE(audit.held.empty() && audit.liveTransients.empty() && audit.overReleases.empty())
        << hs::describe(audit);
}

// Runs the bound-setting calls on a fresh [6, 11) per row in a text of 23 units. Setting one bound
// past the other drags the other along, whereas setRange refuses reversed bounds; a refused call
// leaves the range as it was.
TEST_F(HostTextModel, RangeBoundsFollowTheEnginesRules) {
    ATE::_Story* s1 = storyOf(a1);
    enum Op { setStart, setEnd, setRange, collapse, move };
    struct Case {
        const char* name;
        Op op;
        int32_t a, b;
        HostErr error;
        std::pair<int32_t, int32_t> after; // from [6, 11)
        // Only the move rows use this: the distance really covered, which is smaller than the one
        // asked for when the text ends first.
        int32_t moved = 0;
    };
    // A moved range keeps its length of 5. Asked to move by 50, it stops at [18, 23), where its
    // end meets the end of the text, and reports 18 - 6 = 12. Asked for -50, it stops at [0, 5)
    // and reports -6.
    const Case cases[] = {
        {"start past the end moves the end", setStart, 15, 0, kHostNoErr, {15, 15}},
        {"end before the start moves the start", setEnd, 2, 0, kHostNoErr, {2, 2}},
        {"start outside the text", setStart, 24, 0, kHostOutOfRangeErr, {6, 11}},
        {"negative end", setEnd, -1, 0, kHostOutOfRangeErr, {6, 11}},
        {"start after end", setRange, 5, 4, kHostOutOfRangeErr, {6, 11}},
        {"whole text", setRange, 0, 23, kHostNoErr, {0, 23}},
        {"collapse to the start", collapse, 0, 0, kHostNoErr, {6, 6}},
        {"collapse to the end", collapse, 1, 0, kHostNoErr, {11, 11}},
        {"an unknown direction", collapse, 2, 0, kHostBadParameterErr, {6, 11}},
        {"move within the text", move, -4, 0, kHostNoErr, {2, 7}, -4},
        {"move clamped at the end", move, 50, 0, kHostNoErr, {18, 23}, 12},
        {"move clamped at the start", move, -50, 0, kHostNoErr, {0, 5}, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostTextRangeRef r = storyRange(s1, 6, 11);
        // A value no row expects, so a move that succeeds without reporting its distance fails the
        // check.
        int32_t moved = 99;
        switch (c.op) {
        case setStart:
            EXPECT_EQ(ranges->setStart(r, c.a), c.error);
            break;
        case setEnd:
            EXPECT_EQ(ranges->setEnd(r, c.a), c.error);
            break;
        case setRange:
            EXPECT_EQ(ranges->setRange(r, c.a, c.b), c.error);
            break;
        case collapse:
            EXPECT_EQ(ranges->collapse(r, c.a), c.error);
            break;
        case move:
            EXPECT_EQ(ranges->move(r, c.a, &moved), c.error);
            EXPECT_EQ(moved, c.moved);
            break;
        }
        EXPECT_EQ(span(r), c.after);
        ranges->release(r);
    }
    stories->release(s1);
    expectClean();
}

TEST_F(HostTextModel, CaseChangesAreUnicodesOverEveryScriptAndNamedByCode) {
    ATE::_Story* s2 = storyOf(a2);
    struct Case {
        int32_t code;
        std::u16string from, to;
        HostErr error = kHostNoErr;
    };
    const Case cases[] = {
        {0, u"h\u00e9llo w\u00f6rld \u00f7\u00ff", u"H\u00c9LLO W\u00d6RLD \u00f7\u0178"},
        {1, u"\u0141\u00d3D\u0179", u"\u0142\u00f3d\u017a"},                                     // Polish
        {2, u"\u00c7A\u011eRI", u"\u00c7a\u011fri"},                                             // Turkish
        {1, u"\u039f\u0394\u039f\u03a3 \u03a3\u0391", u"\u03bf\u03b4\u03bf\u03c2 \u03c3\u03b1"}, // final sigma
        {0, u"\u043f\u0440\u0438\u0432\u0435\u0442", u"\u041f\u0420\u0418\u0412\u0415\u0422"},   // Cyrillic
        {2, u"\u10d0\u10d1 \u0561\u0562", u"\u10d0\u10d1 \u0531\u0562"}, // Georgian has no title case
        {0, u"stra\u00dfe", u"STRASSE"},
        {0, u"\ufb01x \U00010428", u"FIX \U00010400"}, // a ligature, and Deseret beyond the basic plane
        {1, u"H\u00c9LLO \u00d7 \u00de", u"h\u00e9llo \u00d7 \u00fe"},
        {2, u"hELLO wORLD\rsECOND", u"Hello World\rSecond"},
        // Unicode's sentences: a full stop before a lower-case letter ends none (as in "e.g. this").
        {3, u"hELLO. wORLD? yES\rnEXT! Now", u"Hello. world? Yes\rNext! Now"},
        {4, u"abc", u"abc", kHostBadParameterErr},
        {-1, u"abc", u"abc", kHostBadParameterErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(hs::setFrameText(host, a2, c.from));
        // The length is taken in UTF-16 units, so the Deseret letter counts as two and the range
        // really reaches the end of the text.
        HostTextRangeRef r = storyRange(s2, 0, int32_t(c.from.size()));
        EXPECT_EQ(ranges->changeCase(r, c.code), c.error);
        EXPECT_EQ(hs::frameText(host, a2), c.to);
        ranges->release(r);
    }
    stories->release(s2);
    expectClean();
}

// The last argument of select decides between replacing the selection, with 0, and adding to it,
// with 1. An added span may lie in another story, and the spans are reported with the story each
// belongs to.
TEST_F(HostTextModel, SelectingMakesOrAddsToTheSelection) {
    ATE::_Story* s1 = storyOf(a1);
    ATE::_Story* s2 = storyOf(a2);
    HostTextRangeRef hello = storyRange(s1, 0, 5);
    HostTextRangeRef other = storyRange(s2, 1, 3);
    ASSERT_EQ(ranges->select(hello, 0), kHostNoErr);
    ASSERT_EQ(ranges->select(other, 1), kHostNoErr);
    EXPECT_EQ(hs::textSelection(host, doc), (std::vector<hs::TextSpanInfo>{{s1, 0, 5}, {s2, 1, 3}}));
    ASSERT_EQ(ranges->select(other, 0), kHostNoErr);
    EXPECT_EQ(hs::textSelection(host, doc), (std::vector<hs::TextSpanInfo>{{s2, 1, 3}}));

    // The selection within a range: what of the selected text lies inside it.
    HostTextRangeRef wide = storyRange(s2, 2, 5);
    ATE::_TextRanges* within = nullptr;
    // The selection is [1, 3) of "Other" and the range asked is [2, 5). They share [2, 3), which
    // is the single letter "h".
    ASSERT_EQ(ranges->getTextSelection(wide, &within), kHostNoErr);
    std::u16string buffer(8, u'#');
    int32_t written = 0;
    ASSERT_EQ(sets->getContents(within, buffer.data(), 8, &written), kHostNoErr);
    EXPECT_EQ(buffer.substr(0, size_t(written)), u"h");
    sets->release(within);
    for (HostTextRangeRef r : {hello, other, wide})
        ranges->release(r);
    stories->release(s1);
    stories->release(s2);
    expectClean();
}

// Members are joined in the order they were added, not in the order of the text, so "world" comes
// before "Hello". The room applies to the joined text: 7 units take all of "world" and two of
// "Hello".
TEST_F(HostTextModel, SetContentsConcatenateTheMembersNeverPastTheRoom) {
    ATE::_Story* s1 = storyOf(a1);
    ATE::_TextRanges* set = nullptr;
    ASSERT_EQ(sets->create(&set), kHostNoErr);
    for (auto [start, end] : {std::pair{6, 11}, std::pair{0, 5}}) {
        HostTextRangeRef r = storyRange(s1, start, end);
        ASSERT_EQ(sets->add(set, r), kHostNoErr);
        // The set holds the range from add on, so the test gives its own count back at once. That
        // is also why removing a member below frees it.
        ranges->release(r);
    }
    struct Case {
        int32_t room;
        std::u16string text;
    };
    for (const Case& c : {Case{20, u"worldHello"}, Case{7, u"worldHe"}, Case{0, u""}}) {
        SCOPED_TRACE(c.room);
        std::u16string buffer(size_t(c.room) + 1, u'#');
        int32_t written = -1;
        ASSERT_EQ(sets->getContents(set, buffer.data(), c.room, &written), kHostNoErr);
        EXPECT_EQ(buffer.substr(0, size_t(written)), c.text);
        EXPECT_EQ(buffer[size_t(written)], u'#');
    }
    EXPECT_EQ(sets->removeAt(set, 2), kHostOutOfRangeErr);
    ASSERT_EQ(sets->removeAt(set, 0), kHostNoErr);
    int32_t size = 0;
    ASSERT_EQ(sets->getSize(set, &size), kHostNoErr);
    EXPECT_EQ(size, 1);
    // What remains is the set and the range over "Hello".
    EXPECT_EQ(hs::textEngineAudit(host).liveTransients.size(), 2u) << "a removed member no one holds is freed";
    sets->release(set);
    stories->release(s1);
    expectClean();
}

TEST_F(HostTextModel, CopiedTextKeepsItsAttributesAndStoriesKernAndDuplicate) {
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 0, 5, 1, 18.0f));
    ATE::_Story* s1 = storyOf(a1);
    ATE::_Story* s2 = storyOf(a2);
    HostTextRangeRef hello = storyRange(s1, 0, 5);
    HostTextRangeRef end = storyRange(s2, 5, 5);
    // Inserting a range copies text together with its attributes. The new "Hello" at [5, 10) of a2
    // has its size 18, not the unstyled look of the character before it, and the caret that
    // received it grows over it.
    ASSERT_EQ(ranges->insertAfterRange(end, hello), kHostNoErr);
    EXPECT_EQ(hs::frameText(host, a2), u"OtherHello");
    EXPECT_EQ(span(end), (std::pair{5, 10}));
    EXPECT_EQ(hs::localCharAttribute(host, a2, 5, 1), hs::TextAttrValue(18.0f));
    EXPECT_EQ(hs::localCharAttribute(host, a2, 4, 1), std::nullopt);

    // Kerning: the automatic kind over a range (character attribute 9), manual kerns per character.
    EXPECT_EQ(stories->setKernForRange(s1, end, 2), kHostBadParameterErr) << "another story's range";
    ASSERT_EQ(stories->setKernForRange(s1, hello, 2), kHostNoErr);
    EXPECT_EQ(hs::localCharAttribute(host, a1, 4, 9), hs::TextAttrValue(int32_t(2)));
    ASSERT_EQ(stories->setKernAtChar(s1, 0, -40), kHostNoErr);
    EXPECT_EQ(stories->setKernAtChar(s1, 23, 1), kHostOutOfRangeErr);
    int32_t kind = -1, value = -1;
    // The two getters take their out parameters in opposite order: kind then value for a range,
    // value then kind for a character. Both are int32_t, so the compiler would not notice a swap.
    ASSERT_EQ(stories->getKernForRange(s1, hello, &kind, &value), kHostNoErr);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(value, -40);
    // Character 6 is in "world", outside the range that was given a kern, so it reports 0 for
    // both.
    ASSERT_EQ(stories->getKernAtChar(s1, 6, &value, &kind), kHostNoErr);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(value, 0);

    // Duplicating a story, unlike duplicating its art, makes one that no frame shows. It still
    // joins the document's list, at index 2, with all 23 units.
    ATE::_Story* copy = nullptr;
    ASSERT_EQ(stories->duplicate(s1, &copy), kHostNoErr);
    int32_t index = -1, size = -1;
    ASSERT_EQ(stories->getIndex(copy, &index), kHostNoErr);
    ASSERT_EQ(stories->getSize(copy, &size), kHostNoErr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(size, 23);
    ATE::_TextFramesIterator* framesOfCopy = nullptr;
    ASSERT_EQ(stories->getTextFramesIterator(copy, &framesOfCopy), kHostNoErr);
    HostBool more = 1;
    ASSERT_EQ(
        acquire<HostATETextFramesIteratorSuite>(host, "ATE TextFramesIterator Suite", 1)->hasMore(framesOfCopy, &more),
        kHostNoErr);
    EXPECT_EQ(more, 0) << "a copy without frames";
    acquire<HostATETextFramesIteratorSuite>(host, "ATE TextFramesIterator Suite", 1)->release(framesOfCopy);

    // Resuming first, with nothing suspended, is the point of the order. If the counter dropped to
    // -1 here, the suspend after it would bring it back to 0 and not to the expected 1.
    ASSERT_EQ(stories->resumeReflow(s1), kHostNoErr);
    ASSERT_EQ(stories->suspendReflow(s1), kHostNoErr);
    EXPECT_EQ(hs::textStoryOf(host, a1).reflowSuspended, 1) << "the counter never went below 0";

    for (ATE::_Story* s : {s1, s2, copy})
        stories->release(s);
    ranges->release(hello);
    ranges->release(end);
    expectClean();
}

// Converts a red colour to an engine paint and back, once as it is and once with the paint marked.
// The marked one must be refused, and back, zeroed beforehand, must keep its kind of 0.
TEST_F(HostTextModel, APaintMarkedUnconvertibleHasNoHostColour) {
    const HostAIATEPaintSuite* paints = acquire<HostAIATEPaintSuite>(host, "AIATE Paint Suite", 2);
    const HostATEApplicationPaintSuite* paintRefs =
        acquire<HostATEApplicationPaintSuite>(host, "ATE ApplicationPaint Suite", 1);
    ASSERT_TRUE(paints && paintRefs);
    HostColor red{};
    red.kind = kHostThreeColor;
    red.rgb.red = 1.0f;
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        ATE::_ApplicationPaint* paint = nullptr;
        ASSERT_EQ(paints->getApplicationPaint(&red, &paint), kHostNoErr);
        if (mark) {
            ASSERT_TRUE(hs::markPaintUnconvertible(host, paint));
        }
        HostColor back{};
        EXPECT_EQ(paints->getAIColor(paint, &back) == kHostNoErr, !mark);
        EXPECT_EQ(back.kind, mark ? 0 : kHostThreeColor);
        paintRefs->release(paint);
    }
    // Marking a null paint is answered with false.
    EXPECT_FALSE(hs::markPaintUnconvertible(host, nullptr));
    expectClean();
}

} // namespace

// A case change whose mapping has another length (German sharp s, a ligature) moves what follows it, and a range over
// the changed character grows over what it became.
TEST_F(HostTextModel, ACaseChangeOfAnotherLengthKeepsRangesAndAttributesRight) {
    // 11 units: the sharp s is at 4, the ligature at 7 and "ok" at [9, 11). Upper-casing makes
    // each of the first two into two units, 13 in all, so the range over "e" moves from [5, 6) to
    // [6, 7) and the one over "ok" to [11, 13).
    ASSERT_TRUE(hs::setFrameText(host, a2, u"Stra\u00dfe \ufb00 ok"));
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a2, 4, 5, 1, 30.0f)); // the sharp s
    ATE::_Story* s2 = storyOf(a2);
    struct Kept {
        int32_t start, end;
        std::u16string after;
    } const kept[] = {
        {4, 5, u"SS"},  {0, 4, u"STRA"},           {5, 6, u"E"}, {7, 8, u"FF"},
        {9, 11, u"OK"}, {0, 11, u"STRASSE FF OK"}, {5, 5, u""},
    };
    // The ranges have to exist before the case change, since the test is about how the change
    // moves them. Their order follows kept, so one index serves both.
    std::vector<HostTextRangeRef> held;
    for (const Kept& k : kept)
        held.push_back(storyRange(s2, k.start, k.end));
    HostTextRangeRef all = storyRange(s2, 0, 11);
    ASSERT_EQ(ranges->changeCase(all, 0), kHostNoErr);
    EXPECT_EQ(hs::frameText(host, a2), u"STRASSE FF OK");
    for (size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(held[i]), kept[i].after);
        ranges->release(held[i]);
    }
    // The size set on one character has to cover both units it became, 4 and 5, and must not spill
    // onto the E at 6.
    EXPECT_EQ(hs::localCharAttribute(host, a2, 4, 1), hs::TextAttrValue(30.0f)) << "both units of SS";
    EXPECT_EQ(hs::localCharAttribute(host, a2, 5, 1), hs::TextAttrValue(30.0f));
    EXPECT_EQ(hs::localCharAttribute(host, a2, 6, 1), std::nullopt);
    ranges->release(all);
    stories->release(s2);
    expectClean();
}

// The paragraphs a story answers follow every edit: their count, their lengths and the paragraph of a position are
// those of the text as it stands (counted here from its CRs).
TEST_F(HostTextModel, ParagraphBoundsFollowEveryEdit) {
    ATE::_Story* s1 = storyOf(a1);
    // A story's paragraphs are those its text meets: the empty one after a CR that ends the text is none of them.
    auto expected = [&] {
        // Counts a CR with the paragraph it ends: "one\rtwo" gives {4, 3}. An empty text gives
        // {0}, one paragraph without characters, and a text ending in CR loses the empty entry
        // that its last CR opened.
        const std::u16string text = hs::frameText(host, a1);
        std::vector<int32_t> lengths{0};
        for (char16_t c : text) {
            ++lengths.back();
            if (c == u'\r')
                lengths.push_back(0);
        }
        // The test for empty text comes first because back() may not be called on an empty string.
        if (!text.empty() && text.back() == u'\r')
            lengths.pop_back();
        return lengths;
    };
    auto answered = [&] {
        std::vector<int32_t> lengths;
        ATE::_ParagraphsIterator* it = nullptr;
        EXPECT_EQ(stories->getParagraphsIterator(s1, &it), kHostNoErr);
        HostBool more = 0;
        while (paragraphIt->hasMore(it, &more) == kHostNoErr && more) {
            ATE::_Paragraph* item = nullptr;
            EXPECT_EQ(paragraphIt->getItem(it, &item), kHostNoErr);
            int32_t length = -1;
            EXPECT_EQ(paragraphs->getLength(item, &length), kHostNoErr);
            lengths.push_back(length);
            paragraphs->release(item);
            EXPECT_EQ(paragraphIt->next(it), kHostNoErr);
        }
        paragraphIt->release(it);
        return lengths;
    };
    struct Edit {
        const char* what;
        // The edits are stored as functions because some of them need the length of the text at
        // the time they run, after the edits before them.
        std::function<void()> apply;
    };
    auto insert = [&](int32_t at, const char16_t* text) {
        HostTextRangeRef r = storyRange(s1, at, at);
        EXPECT_EQ(ranges->insertAfter(r, text, int32_t(std::u16string(text).size())), kHostNoErr);
        ranges->release(r);
    };
    auto remove = [&](int32_t start, int32_t end) {
        HostTextRangeRef r = storyRange(s1, start, end);
        EXPECT_EQ(ranges->remove(r), kHostNoErr);
        ranges->release(r);
    };
    auto upper = [&](int32_t start, int32_t end) {
        HostTextRangeRef r = storyRange(s1, start, end);
        EXPECT_EQ(ranges->changeCase(r, 0), kHostNoErr);
        ranges->release(r);
    };
    // The edits build on each other. The first makes paragraphs of 1, 1, 2, 12 and 11 units. The
    // removal of [1, 5) joins across two breaks and leaves 1, 11 and 12. After the sharp s grows
    // to "SS", the second paragraph is "ESS\r", 4 units, so the breaks behind it must have moved
    // as well.
    const Edit edits[] = {
        {"breaks inserted at the start", [&] { insert(0, u"\r\rA\r"); }},
        {"a break at the end", [&] { insert(int32_t(hs::frameText(host, a1).size()), u"\r"); }},
        {"a span over two breaks removed", [&] { remove(1, 5); }},
        {"a sharp s upper-cased before a break",
         [&] {
             insert(2, u"\u00df\rx");
             upper(0, 6);
         }},
        {"everything removed", [&] { remove(0, int32_t(hs::frameText(host, a1).size())); }},
        {"text set whole", [&] { hs::setFrameText(host, a1, u"one\rtwo\r\rfour"); }},
        {"the middle break removed", [&] { remove(7, 8); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        e.apply();
        EXPECT_EQ(answered(), expected());
    }
    stories->release(s1);
    expectClean();
}

// Restyling one character again and again leaves as many property sets as the story's characters use.
TEST_F(HostTextModel, PropertySetsNoCharacterUsesAreFreed) {
    // Each round gives the character a size it has not had before, so 300 different sets come into
    // use one after the other. If those dropped were kept, the count would grow with the rounds.
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 3, 4, 1, float(i)));
    EXPECT_EQ(hs::textPropertySets(host, a1), 2u) << "the restyled character's and the others'";
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 3, 4, 1, std::nullopt));
    EXPECT_EQ(hs::textPropertySets(host, a1), 1u);
    ATE::_Story* s1 = storyOf(a1);
    HostTextRangeRef cut = storyRange(s1, 0, 5);
    // Gives the text about to be removed a set of its own. Removing "Hello" then takes away its
    // last users, and the count returns to 1.
    ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 0, 5, 1, 40.0f));
    EXPECT_EQ(hs::textPropertySets(host, a1), 2u);
    ASSERT_EQ(ranges->remove(cut), kHostNoErr);
    EXPECT_EQ(hs::textPropertySets(host, a1), 1u) << "the removed text's set goes with it";
    ranges->release(cut);
    stories->release(s1);
    expectClean();
}

// What an empty range (a caret) reports is what typing there gets: the attributes of the character before it, of the
// one after it at the start.
TEST_F(HostTextModel, ACaretReportsTheAttributesTypingThereGets) {
    const auto* chars = acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    ATE::_Story* s1 = storyOf(a1);
    // Answers -1 where no size is assigned, so that "none" can be compared like any other size.
    // The features object is counted and is released before returning.
    auto sizeOf = [&](HostTextRangeRef r) {
        ATE::_CharFeatures* f = nullptr;
        EXPECT_EQ(ranges->getUniqueCharFeatures(r, &f), kHostNoErr);
        HostBool assigned = 0;
        float size = -1;
        EXPECT_EQ(chars->getFontSize(f, &assigned, &size), kHostNoErr);
        chars->release(f);
        return assigned ? size : -1.0f;
    };
    // The sizes are 20 on [0, 5), none on [5, 12) and 8 on [12, 23). Position 5 still follows
    // "Hello" and gives 20, 6 follows the space and 12 the CR, so both give none, and 23 follows
    // the last letter and gives 8. At 0 the first letter decides, with 20.
    for (int32_t at : {0, 3, 5, 6, 12, 23}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(hs::setFrameText(host, a1, u"Hello world\rSecond line"));
        ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 0, 23, 1, std::nullopt));
        ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 0, 5, 1, 20.0f));
        ASSERT_TRUE(hs::setLocalCharAttribute(host, a1, 12, 23, 1, 8.0f));
        HostTextRangeRef caret = storyRange(s1, at, at);
        // Asked before the insertion, because insertAfter makes the caret grow over the new
        // character, after which it would no longer be a caret.
        const float reported = sizeOf(caret);
        ASSERT_EQ(ranges->insertAfter(caret, u"X", 1), kHostNoErr);
        HostTextRangeRef typed = storyRange(s1, at, at + 1);
        EXPECT_EQ(text(typed), u"X");
        EXPECT_EQ(sizeOf(typed), reported);
        ranges->release(typed);
        ranges->release(caret);
    }
    stories->release(s1);
    expectClean();
}

// Text moved into another document brings its named style into that document's list, or keeps its look as local
// attributes where the target's style of that name looks otherwise: it looks the same once its first document closes.
TEST_F(HostTextModel, TextMovedToAnotherDocumentBringsItsNamedStyle) {
    const auto* chars = acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    struct Case {
        const char* what;
        float targetsOwn; // the size of the target's own style "Big", 0 for none
    } const cases[] = {{"the target has no such style", 0.0f},
                       {"the target's style looks otherwise", 40.0f},
                       {"the target's style looks the same", 33.0f}};
    // Each round opens two documents and closes both. "Big" has size 33 in the source, and in the
    // target it is missing, differs with 40, or agrees. In all three rounds the target must end up
    // with one "Big" and text that shows 33.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostDocumentRef from = host.openDocument();
        HostArtHandle source = hs::addTextFrame(host, hs::layerGroupArt(host, hs::currentLayer(host)),
                                                HostRealRect{0, 0, 100, -14}, u"Hello");
        ASSERT_TRUE(hs::defineCharStyle(host, from, u"Big", {{1, 33.0f}}));
        ASSERT_TRUE(hs::setNamedCharStyle(host, source, 0, 5, u"Big"));
        // Opened only after the source frame is made, because the current layer changes to the new
        // document and the target frame has to land there.
        HostDocumentRef to = host.openDocument();
        HostArtHandle target = hs::addTextFrame(host, hs::layerGroupArt(host, hs::currentLayer(host)),
                                                HostRealRect{0, 0, 100, -14}, u"Target");
        if (c.targetsOwn > 0) {
            ASSERT_TRUE(hs::defineCharStyle(host, to, u"Big", {{1, c.targetsOwn}}));
        }

        ATE::_Story* sourceStory = storyOf(source);
        ATE::_Story* targetStory = storyOf(target);
        HostTextRangeRef moved = storyRange(sourceStory, 0, 5);
        // A caret at the end of "Target", 6 units in. The five copied units therefore lie at [6,
        // 11), and position 7, checked below, is inside them.
        HostTextRangeRef end = storyRange(targetStory, 6, 6);
        ASSERT_EQ(ranges->insertAfterRange(end, moved), kHostNoErr);
        ranges->release(moved);
        stories->release(sourceStory);
        EXPECT_EQ(hs::charStyleNames(host, to), (std::vector<std::u16string>{u"Normal", u"Big"}));
        EXPECT_EQ(hs::namedCharStyleAt(host, target, 7), u"Big");
        // The size is read only after the source document is gone, so it can't come from the style
        // defined there. The references into that document have been released by now and don't
        // turn into findings.
        ASSERT_TRUE(host.closeDocument(from));

        HostTextRangeRef hello = storyRange(targetStory, 6, 11);
        ATE::_CharFeatures* f = nullptr;
        ASSERT_EQ(ranges->getUniqueCharFeatures(hello, &f), kHostNoErr);
        HostBool assigned = 0;
        float size = -1;
        EXPECT_EQ(chars->getFontSize(f, &assigned, &size), kHostNoErr);
        // With the target's own "Big" at 40, the copied text keeps that name and still reports 33,
        // which then comes from its local attributes.
        EXPECT_EQ(size, 33.0f) << "its look stays";
        chars->release(f);
        ranges->release(hello);
        ranges->release(end);
        stories->release(targetStory);
        ASSERT_TRUE(host.closeDocument(to));
    }
    expectClean();
}
