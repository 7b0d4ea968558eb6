// Story sets through all four layers: the stories of a document by index, bounded by the size asked on every call,
// the text focus moved and dropped as the engine keeps it, the text, selection and lists of all stories, reflow,
// and what a null set and a null story answer.
#include "TextModelFixture.h"

#include "vkcATE.h"
#include "vkcATEException.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextRangeSet.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextStorySet.h"
#include "vkccoreTextWord.h"

namespace {

namespace hs = hostsim;
using vkc::core::TextRange;
using vkc::core::TextRangeSet;
using vkc::core::TextStory;
using vkc::core::TextStorySet;

// Frees the raw pointers that the lists hand over to the caller and empties the vector, so none of
// them can be used again.
template <class T> void deleteAll(std::vector<T*>& items) {
    for (T* item : items)
        delete item;
    items.clear();
}

// Every test starts with handles to S1 ("Hello world", "Second line"), to S2 ("Other") and to the
// set of stories that S1 belongs to.
class StorySets : public vkctest::TextModelFixture {
protected:
    void SetUp() override {
        TextModelFixture::SetUp();
        // An assertion that fails in the base SetUp returns from that function only, so the
        // handles must not be fetched before this check.
        if (HasFatalFailure())
            return;
        s1 = storyOf(A1);
        s2 = storyOf(A2);
        ASSERT_TRUE(s1 && s2);
        set.reset(s1->storySet());
        ASSERT_TRUE(set);
    }
    void TearDown() override {
        // All handles go before the base tears down the host they refer to.
        set.reset();
        s1.reset();
        s2.reset();
        TextModelFixture::TearDown();
    }
    std::unique_ptr<TextStory> storyOf(HostArtHandle art) {
        auto range = frameRange(art);
        return range ? std::unique_ptr<TextStory>(range->story()) : nullptr;
    }
    // Gives the calls logged since startLog(), in order, so that a test can check both which
    // entries were used and that no other was.
    std::vector<int> storiesEntries() const {
        std::vector<int> found;
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == "ATE Stories Suite")
                found.push_back(call.entry);
        return found;
    }

    std::unique_ptr<TextStory> s1;
    std::unique_ptr<TextStory> s2;
    std::unique_ptr<TextStorySet> set;
};

TEST_F(StorySets, EveryStoryOfTheDocumentByIndexBoundedOnEveryCall) {
    EXPECT_EQ(set->size(), 2);
    // Reached through S2 while the fixture's set came from S1; equality shows that the way to the
    // set doesn't matter.
    std::unique_ptr<TextStorySet> again(s2->storySet());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *set) << "both stories belong to the one set of the document";

    struct Case {
        int32_t index;
        const TextStory* expected; // null: out of the set
    };
    // With two stories the valid indexes are 0 and 1. The expected pointers are borrowed from the
    // fixture and not owned by the table.
    const Case cases[] = {{-1, nullptr}, {0, s1.get()}, {1, s2.get()}, {2, nullptr}, {50, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        startLog();
        std::unique_ptr<TextStory> item(set->item(c.index));
        if (c.expected) {
            ASSERT_TRUE(item);
            EXPECT_EQ(*item, *c.expected) << "the same host story shares its wrapper";
            // Entry 3 asks for the size and 16 fetches the story. An index outside stops after the
            // size and gives null without raising.
            EXPECT_EQ(storiesEntries(), (std::vector<int>{3, 16}));
        } else {
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(storiesEntries(), std::vector<int>{3}) << "the size, and no more";
        }
    }

    // A new story counts at once.
    HostArtHandle third = hs::addTextFrame(host, layer, HostRealRect{0, -300, 100, -330}, u"Third");
    ASSERT_TRUE(third);
    // The handle is the one from SetUp, so a size kept in it would still say 2 here.
    EXPECT_EQ(set->size(), 3);
    std::unique_ptr<TextStory> added(set->item(2));
    ASSERT_TRUE(added);
    std::unique_ptr<TextRange> text(added->textRange());
    EXPECT_EQ(text->contents("\n"), "Third");
}

TEST_F(StorySets, TheFocusIsTheEnginesMovedAndDropped) {
    EXPECT_FALSE(set->hasFocus());
    EXPECT_EQ(std::unique_ptr<TextStory>(set->focusedStory()), nullptr);

    // The audit is compared before and after setFocus: handing the story to the engine takes a
    // copy for the call, and one left behind would show up as a difference.
    const hs::TextEngineAudit before = hs::textEngineAudit(host);
    set->setFocus(*s1);
    EXPECT_EQ(hs::describe(hs::textEngineAudit(host)), hs::describe(before))
        << "the story's copy for the call is gone with it";
    // Asked of the host directly, so that the framework's own answer is not the only evidence.
    EXPECT_EQ(hs::textFocus(host, host.currentDocument()), hs::textStoryOf(host, A1).story);
    EXPECT_TRUE(set->hasFocus());
    std::unique_ptr<TextStory> focused(set->focusedStory());
    ASSERT_TRUE(focused);
    EXPECT_EQ(*focused, *s1);

    // Moved by the host behind the framework's back: read anew.
    ASSERT_TRUE(hs::setTextFocus(host, host.currentDocument(), hs::textStoryOf(host, A2).story));
    // The reset frees the handle to S1 and takes the new answer. A focus remembered from setFocus
    // would still give S1 here.
    focused.reset(set->focusedStory());
    ASSERT_TRUE(focused);
    EXPECT_EQ(*focused, *s2);

    set->loseFocus();
    EXPECT_FALSE(set->hasFocus());
    EXPECT_EQ(std::unique_ptr<TextStory>(set->focusedStory()), nullptr);
    EXPECT_EQ(hs::textFocus(host, host.currentDocument()), nullptr);

    startLog();
    // A null story is ignored; it is not another way to drop the focus, which is what loseFocus is
    // for.
    set->setFocus(TextStory());
    EXPECT_TRUE(host.callLog().empty()) << "a null story calls nothing";
    EXPECT_FALSE(set->hasFocus());
}

TEST_F(StorySets, TextSelectionAndListsOfAllStories) {
    std::unique_ptr<TextRangeSet> all(set->textRanges());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2);
    // One range per story, joined without a separator, so "line" runs straight into "Other".
    EXPECT_EQ(all->contents("\n"), "Hello world\nSecond lineOther");

    std::unique_ptr<TextRangeSet> none(set->selections());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0);
    // The spans count from the start of their own story, so 1 to 3 in "Other" is "th", and the
    // joined selection reads "Helloth".
    ASSERT_TRUE(
        hs::setTextSelection(host, host.currentDocument(),
                             {{hs::textStoryOf(host, A1).story, 0, 5}, {hs::textStoryOf(host, A2).story, 1, 3}}));
    std::unique_ptr<TextRangeSet> selected(set->selections());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->size(), 2);
    EXPECT_EQ(selected->contents("\n"), "Helloth");

    std::vector<vkc::core::TextPara*> paragraphs = set->paragraphs();
    // Two paragraphs from S1 and one from S2, in the order of the stories; likewise the words
    // below are 4 + 1.
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[2]->contents("\n"), "Other");
    deleteAll(paragraphs);
    std::vector<vkc::core::TextWord*> words = set->words();
    EXPECT_EQ(words.size(), 5u);
    deleteAll(words);
    std::vector<TextRange*> runs = set->runs();
    ASSERT_EQ(runs.size(), 2u) << "one run per story";
    EXPECT_EQ(runs[1]->contents("\n"), "Other");
    deleteAll(runs);
}

TEST_F(StorySets, ReflowPassesStraightToTheEngineForEveryStory) {
    // One call on the set counts up in every story, where the same call on a single story leaves
    // the others alone.
    set->suspendReflow();
    set->suspendReflow();
    EXPECT_EQ(hs::textStoryOf(host, A1).reflowSuspended, 2);
    EXPECT_EQ(hs::textStoryOf(host, A2).reflowSuspended, 2);
    set->resumeReflow();
    EXPECT_EQ(hs::textStoryOf(host, A1).reflowSuspended, 1);
    EXPECT_EQ(hs::textStoryOf(host, A2).reflowSuspended, 1);
    // The second resume matches the second suspend and takes both stories back to 0 before
    // teardown.
    set->resumeReflow();
}

TEST_F(StorySets, ANullSetAnswersNothingAndCallsNothing) {
    TextStorySet null;
    startLog();
    EXPECT_EQ(null.size(), -1);
    EXPECT_FALSE(null.hasFocus());
    EXPECT_EQ(std::unique_ptr<TextStory>(null.focusedStory()), nullptr);
    EXPECT_EQ(std::unique_ptr<TextStory>(null.item(0)), nullptr);
    EXPECT_EQ(std::unique_ptr<TextRangeSet>(null.textRanges()), nullptr);
    EXPECT_EQ(std::unique_ptr<TextRangeSet>(null.selections()), nullptr);
    EXPECT_TRUE(null.paragraphs().empty());
    EXPECT_TRUE(null.words().empty());
    EXPECT_TRUE(null.runs().empty());
    // The story is live, so it is the null set alone that has to stop the call.
    null.setFocus(*s1);
    null.loseFocus();
    null.suspendReflow();
    null.resumeReflow();
    EXPECT_TRUE(host.callLog().empty()) << hs::describe(host.callLog().front());
}

TEST_F(StorySets, AFailingEntryRaisesAndTheSetStaysAsItWas) {
    // The failure applies to the first fetch only; the next item(0) must succeed and still give
    // S1.
    host.failEntry("ATE Stories Suite", 1, 16, kHostBadParameterErr, 1);
    EXPECT_THROW(delete set->item(0), ATE::Exception);
    std::unique_ptr<TextStory> first(set->item(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, *s1);
    // Entry 8 sets the focus. When it fails the error is raised, and the set must not report a
    // focus the engine never took.
    host.failEntry("ATE Stories Suite", 1, 8, kHostBadParameterErr, 1);
    EXPECT_THROW(set->setFocus(*s2), ATE::Exception);
    EXPECT_FALSE(set->hasFocus());
}

} // namespace
