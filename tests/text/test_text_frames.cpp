// Text frames, paragraphs and words: the companion of text-frame art, the public frame list, paragraphs shared
// through their registry, words made afresh for every list, and the hit test on a threaded frame.
#include "TextModelFixture.h"

#include "vkcATE.h"
#include "vkcaipHitData.h"
#include "vkcaipTextPara.h"
#include "vkccoreArt.h"
#include "vkccoreTextArt.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextWord.h"
#include "vkccore__IntArtData.h"

namespace {

namespace hs = hostsim;

// Takes the text of one frame, two paragraphs and four words, apart through the public handles and
// checks who shares and who owns what comes back. Paragraph handles meet again in one registered
// wrapper as long as a handle lives, while each word list builds its words anew. The paragraph,
// word and frame lists hold raw pointers that the caller deletes, which deleteAll does. Ranges
// taken from the inner layer are counted instead and go back through release(). The last test goes
// from a point on a threaded frame to a character position in the whole story.
class TextFrames : public vkctest::TextModelFixture {
protected:
    template <class T> static void deleteAll(std::vector<T*>& items) {
        for (T* item : items)
            delete item;
        items.clear();
    }
};

TEST_F(TextFrames, ParagraphsAreSharedThroughTheirRegistry) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    std::vector<vkc::core::TextPara*> paragraphs = r0->paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->contents("\n"), "Hello world\n");
    EXPECT_EQ(paragraphs[1]->contents("\n"), "Second line");
    // "Hello world" is 11 characters and its CR makes 12, so the second paragraph starts at 12.
    // Together with the 11 of "Second line" the story has 23.
    EXPECT_EQ(paragraphs[0]->length(), 12) << "its CR counted";
    EXPECT_EQ(paragraphs[1]->length(), 11);
    std::unique_ptr<vkc::core::TextRange> range(paragraphs[1]->textRange());
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start(), 12);

    // The copy is a second handle on the second paragraph's wrapper. It keeps that wrapper
    // registered when the list is deleted, so the next list has to find it.
    vkc::core::TextPara held = *paragraphs[1];
    deleteAll(paragraphs);
    std::vector<vkc::core::TextPara*> again = r0->paragraphs();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(*again[1] == held) << "a paragraph with a live handle comes back as that wrapper";
    EXPECT_FALSE(*again[0] == held);
    deleteAll(again);
}

TEST_F(TextFrames, AParagraphsWordsAndTheNullParagraph) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    std::vector<vkc::core::TextPara*> paragraphs = r0->paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    std::vector<vkc::core::TextWord*> words = paragraphs[1]->words();
    EXPECT_EQ(words.size(), 2u) << "\"Second\", \"line\"";
    deleteAll(words);
    deleteAll(paragraphs);

    // A null paragraph answers -1 for its length, where a null range answers 0 for its size;
    // callers can tell it from an empty one.
    const vkc::core::TextPara null;
    startLog();
    EXPECT_EQ(null.length(), -1);
    EXPECT_EQ(null.contents("\n"), "");
    EXPECT_TRUE(null.words().empty());
    EXPECT_EQ(std::unique_ptr<vkc::core::TextStory>(null.story()), nullptr);
    EXPECT_TRUE(host.callLog().empty());
}

TEST_F(TextFrames, EveryWordListMakesFreshWordsEachOverItsOwnRange) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    std::vector<vkc::core::TextWord*> first = r0->words();
    std::vector<vkc::core::TextWord*> second = r0->words();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    for (const vkc::core::TextWord* a : first)
        for (const vkc::core::TextWord* b : second)
            EXPECT_FALSE(*a == *b);

    const std::vector<std::string> expected{"Hello", "world", "Second", "line"};
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        // Each word holds an iterator over itself, and ateObject() gives the caller an own copy.
        // The item is read before next(), which moves past the single word.
        std::unique_ptr<ATE::IWordsIterator> iterator(first[i]->ateObject());
        ASSERT_TRUE(iterator);
        ASSERT_TRUE(iterator->hasMore());
        ATE::ITextRange word = iterator->item();
        iterator->next();
        EXPECT_FALSE(iterator->hasMore()) << "the word alone";
        // The local word keeps its host reference until the loop body ends, so ref stays valid
        // while the wrapper is made and read.
        auto* ref = vkc::aip::heldHandle(&word);
        vkc::aip::TextRange* wrapper = vkc::aip::TextRange::getOrCreate(&ref);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->contents("\n"), expected[i]);
        wrapper->release();
    }
    deleteAll(first);
    deleteAll(second);
}

TEST_F(TextFrames, TheFrameListOwnsNewArtForEachFrameTheHostMapsBack) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    std::vector<vkc::core::TextArt*> frames = r0->textFrames();
    ASSERT_EQ(frames.size(), 1u);
    // The art object belongs to the handle, so deleteAll needs no separate step for it.
    ASSERT_TRUE(frames[0]->owned());
    ASSERT_NE(frames[0]->held(), nullptr);
    EXPECT_EQ(frames[0]->held()->key, A1);
    ASSERT_NE(frames[0]->held()->impl, nullptr);
    EXPECT_EQ(frames[0]->held()->impl->handle(), A1);
    deleteAll(frames);

    // With this entry failing the host cannot map the frame to its art. The list then leaves the
    // frame out and comes back empty, with no exception for the caller to handle.
    host.failEntry("AI Text Frame Suite", 3, 15, kHostBadParameterErr);
    EXPECT_TRUE(r0->textFrames().empty()) << "a frame without art is skipped, never raised";
}

TEST_F(TextFrames, TheCompanionOfArt) {
    {
        startLog();
        vkc::aip::TextArt none(nullptr, false);
        // Cleared after the companion is built, so that calls made by its construction do not
        // count against textRange().
        host.clearCallLog();
        EXPECT_EQ(none.textRange(), nullptr);
        EXPECT_TRUE(host.callLog().empty()) << "no art, no call";
        const ATE::ITextFrame frame = none.textFrame();
        EXPECT_EQ(vkc::aip::heldHandle(&frame), nullptr);
        EXPECT_EQ(calls("AI Text Frame Suite"), 0u);
    }
    EXPECT_EQ(frameRange(P), nullptr) << "a path has no frame";
    {
        vkc::aip::Art art(A1);
        { vkc::aip::TextArt companion(&art, false); }
        EXPECT_EQ(art.handle(), A1) << "a companion that does not own its art leaves it alone";
        // The companion is a temporary that ends with this statement. The range outlives it on its
        // own reference, which the test gives back below.
        vkc::aip::TextRange* range = vkc::aip::TextArt(&art, false).textRange();
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->contents("\n"), "Hello world\nSecond line");
        range->release();
    }
}

TEST_F(TextFrames, AHitOnAThreadedFrameNamesItsCharacterInTheStory) {
    HostArtHandle first = hs::addTextFrame(host, layer, HostRealRect{300, 0, 400, -14}, u"a\rb\rc");
    ASSERT_TRUE(first);
    // The first frame is 14 high and takes one line, "a" with its CR. The rest flows on into this
    // one, so its text starts at position 2 of the story.
    HostArtHandle second = hs::threadTextFrame(host, first, HostRealRect{300, -100, 400, -128});
    ASSERT_TRUE(second);
    auto later = frameRange(second);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->contents("\n"), "b\nc");
    EXPECT_EQ(later->start(), 2);
    later.reset();

    std::unique_ptr<vkc::aip::Art> art(new vkc::aip::Art(second));
    // The point's y runs downward, opposite to the frame's coordinates: 106 lies 6 below the top
    // at -100, and 304 lies 4 inside the left edge. That is the first line of the second frame,
    // whose "b" is 2 to 3 in the story, not 0 to 1.
    auto hit = std::make_unique<vkc::aip::HitData>(art.get(), vkc::aip::ArtboardPoint{304, 106}, 16, 3.0, false);
    vkc::aip::TextRange* range = hit->textRange();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->contents("\n"), "b");
    EXPECT_EQ(range->start(), 2);
    EXPECT_EQ(range->end(), 3);
}

} // namespace
