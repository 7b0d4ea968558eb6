// What undo holds: a step costs what it changed (a one-point edit, well under 4 KB), each document keeps a bounded
// number of steps whatever the commands; and the host's own artboard functions join the step under way, each
// artboard change taken back whole, the active artboard with it.
#include "Host.h"
#include "HostArtModel.h"
#include "HostArtSuites.h"
#include "HostContainerSuites.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostMenuSuite.h"
#include "HostText.h"
#include "HostTextSuites.h"
#include "UndoerCommand.h"
#include "win32sim.h"

#include "../support/ReplacedAllocator.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace undo_cost {

using hostsim::Host;

class UndoCost : public ::testing::Test {
public:
    void SetUp() override {
        document = host.openDocument();
        const HostArtHandle layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
        path = hostsim::addPath(host, layerArt,
                                {{{0, 0}, {0, 0}, {0, 0}, 1},
                                 {{10, 0}, {10, 0}, {10, 0}, 1},
                                 {{10, 10}, {10, 10}, {10, 10}, 1},
                                 {{0, 10}, {0, 10}, {0, 10}, 1}},
                                true);
        ASSERT_NE(path, nullptr);
    }
    // A plug-in's one-point edit: the path's first anchor moved.
    void movePoint(float to) {
        HostPathSegment segment{{to, 0}, {to, 0}, {to, 0}, 1};
        ASSERT_EQ(command([&] {
                      EXPECT_EQ(static_cast<const HostAIPathSuite*>(host.suiteTable("AI Path Suite", 10))
                                    ->setPathSegments(path, 0, 1, &segment),
                                kHostNoErr);
                  }),
                  kHostNoErr);
    }
    // `count` paths of 40 points each, beside the fixture's.
    std::vector<HostArtHandle> addPaths(int count) {
        const HostArtHandle layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
        std::vector<HostArtHandle> added;
        for (int i = 0; i < count; ++i)
            added.push_back(
                hostsim::addPath(host, layerArt, std::vector<HostPathSegment>(40, HostPathSegment{}), true));
        return added;
    }
    // A command that moves every point of each path to (`to`, 1).
    void moveEvery(const std::vector<HostArtHandle>& arts, float to) {
        const auto* paths = static_cast<const HostAIPathSuite*>(host.suiteTable("AI Path Suite", 10));
        std::vector<HostPathSegment> segments(40, HostPathSegment{{to, 1}, {to, 1}, {to, 1}, 1});
        command([&] {
            for (HostArtHandle art : arts)
                EXPECT_EQ(paths->setPathSegments(art, 0, 40, segments.data()), kHostNoErr);
        });
    }
    // A command that sets the record "note" of each art's dictionary to `text`.
    void setRecord(const std::vector<HostArtHandle>& arts, const std::u16string& text) {
        const auto* artSuite = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
        const auto* dict = static_cast<const HostAIDictionarySuite*>(host.suiteTable("AI Dictionary Suite", 7));
        const HostUnicodeStringRef value = host.newString(text);
        command([&] {
            for (HostArtHandle art : arts) {
                HostDictionaryRef d = nullptr;
                ASSERT_EQ(artSuite->getDictionary(art, &d), kHostNoErr);
                EXPECT_EQ(dict->setUnicodeStringEntry(d, dict->key("note"), value), kHostNoErr);
                EXPECT_EQ(dict->release(d), kHostNoErr);
            }
        });
        static_cast<const HostAIUnicodeStringSuite*>(host.suiteTable("AI Unicode String Suite", 7))->dispose(value);
    }
    static std::u16string numbered(const char* text, int i) {
        const std::string whole = text + std::to_string(i);
        return std::u16string(whole.begin(), whole.end());
    }

    // The artboards and the active one, as the user sees them.
    std::string boards() const {
        std::ostringstream out;
        for (const hostsim::ArtboardInfo& board : hostsim::artboards(host))
            out << std::string(board.name.begin(), board.name.end()) << ' ' << board.rect.left << ',' << board.rect.top
                << ',' << board.rect.right << ',' << board.rect.bottom << " origin " << board.rulerOrigin.h << ','
                << board.rulerOrigin.v << '\n';
        out << "active " << hostsim::activeArtboard(host) << '\n';
        return out.str();
    }

    Host host;
    undoer::Command command{host};
    HostDocumentRef document = nullptr;
    HostArtHandle path = nullptr;
};

// Heap bytes in use (the allocator's own count); the sanitizers' allocators do not keep it.
size_t heapInUse() {
    return mallinfo2().uordblks;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kHeapCounted = false;
#else
constexpr bool kHeapCounted = true;
#endif

// VKC_UNDO_EDITS runs more one-point commands (100,000 for the note on undo's cost).
TEST_F(UndoCost, AOnePointEditKeepsLittleAndUndoHoldsABoundedNumberOfSteps) {
    if (!kHeapCounted)
        GTEST_SKIP() << "the sanitizer's allocator keeps no count of bytes in use";
    const char* text = std::getenv("VKC_UNDO_EDITS");
    const size_t edits = text && *text ? size_t(std::strtoull(text, nullptr, 10)) : 2000;
    ASSERT_GT(edits, 2 * hostsim::kUndoStepsKept);
    movePoint(1); // the host's first-use tables
    const size_t before = heapInUse();
    movePoint(2);
    const size_t oneStep = heapInUse() - before;
    EXPECT_LT(oneStep, 4096u) << "bytes one one-point step keeps";
    for (size_t i = 0; i < edits; ++i)
        movePoint(float(3 + i % 7));
    EXPECT_EQ(host.undoStepCount(document), hostsim::kUndoStepsKept);
    // What undo holds: the bytes its steps free when the document keeps none.
    const size_t full = heapInUse();
    host.setUndoStepsKept(0);
    const size_t held = full - heapInUse();
    EXPECT_LT(held, hostsim::kUndoStepsKept * 4096) << "bytes undo holds after " << edits << " one-point commands";
    std::printf("undo cost: one one-point step keeps %zu bytes; after %zu one-point commands undo holds %zu bytes in "
                "%zu steps\n",
                oneStep, edits, held, hostsim::kUndoStepsKept);
}

// The budget bounds what the process holds only if the host counts a step as the heap holds it: for steps of
// several kinds, what the host counts of its history is what the heap gives back when the history goes.
TEST_F(UndoCost, TheBudgetCountsWhatTheStepsHoldOnTheHeap) {
    if (!kHeapCounted)
        GTEST_SKIP() << "the sanitizer's allocator keeps no count of bytes in use";
    const std::vector<HostArtHandle> many = addPaths(300);
    struct Case {
        const char* name;
        std::function<void(int)> command;
    } const cases[] = {
        {"one point moved", [&](int i) { movePoint(float(i)); }},
        {"every path's points moved", [&](int i) { moveEvery(many, float(i)); }},
        {"a record of text on every path",
         [&](int i) { setRecord(many, numbered("a record long enough to be kept apart ", i)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setUndoStepsKept(0);
        host.setUndoStepsKept(hostsim::kUndoStepsKept);
        c.command(0); // first-use tables
        host.setUndoStepsKept(0);
        host.setUndoStepsKept(hostsim::kUndoStepsKept);
        for (int i = 1; i <= 20; ++i)
            c.command(i);
        ASSERT_EQ(host.undoStepCount(document), 20u);
        const size_t counted = host.undoBytesKept(), full = heapInUse();
        host.setUndoStepsKept(0);
        const size_t freed = full - heapInUse();
        EXPECT_EQ(host.undoBytesKept(), 0u);
        EXPECT_GT(double(counted), 0.8 * double(freed)) << counted << " bytes counted, " << freed << " freed";
        EXPECT_LT(double(counted), 1.25 * double(freed)) << counted << " bytes counted, " << freed << " freed";
    }
}

TEST_F(UndoCost, TheBoundCanBeSetAndDropsTheOldestFirst) {
    for (int i = 1; i <= 5; ++i)
        movePoint(float(i));
    host.setUndoStepsKept(2);
    EXPECT_EQ(host.undoStepCount(document), 2u);
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_FALSE(host.undoLastStep());
    EXPECT_EQ(hostsim::artInfo(host, path).segments.front().p.h, 3.0f);
}

// The budget in bytes is for all documents' steps together: the oldest of any document go first, and a step larger
// than the whole budget is kept alone, said on the debugger output.
TEST_F(UndoCost, TheByteBudgetDropsTheOldestStepsOfAnyDocument) {
    const HostDocumentRef other = host.openDocument();
    auto longPath = [&] {
        std::vector<HostPathSegment> segments(1000, HostPathSegment{{0, 0}, {0, 0}, {0, 0}, 1});
        return hostsim::addPath(host, hostsim::layerGroupArt(host, hostsim::currentLayer(host)), segments, true);
    };
    const HostArtHandle otherPath = longPath();
    ASSERT_TRUE(host.setCurrentDocument(document));
    const HostArtHandle ownPath = longPath();
    // Every anchor of the path moved: a step that keeps the whole path.
    auto moveAll = [&](HostArtHandle art, float to) {
        std::vector<HostPathSegment> segments(1000, HostPathSegment{{to, to}, {to, to}, {to, to}, 1});
        ASSERT_EQ(command([&] {
                      EXPECT_EQ(static_cast<const HostAIPathSuite*>(host.suiteTable("AI Path Suite", 10))
                                    ->setPathSegments(art, 0, 1000, segments.data()),
                                kHostNoErr);
                  }),
                  kHostNoErr);
    };
    moveAll(ownPath, 1);
    const size_t oneStep = host.undoBytesKept();
    ASSERT_GE(oneStep, 1000 * sizeof(HostPathSegment));
    ASSERT_LT(oneStep, 2 * 1000 * sizeof(HostPathSegment));
    host.setUndoBytesKept(4 * oneStep + oneStep / 2);
    // Three steps in this document, then two in the other: the fifth passes the budget and the oldest, this one's,
    // goes.
    moveAll(ownPath, 2);
    moveAll(ownPath, 3);
    moveAll(otherPath, 4);
    EXPECT_EQ(host.undoStepCount(document), 3u);
    moveAll(otherPath, 5);
    EXPECT_EQ(host.undoStepCount(document), 2u);
    EXPECT_EQ(host.undoStepCount(other), 2u);
    EXPECT_LE(host.undoBytesKept(), 4 * oneStep + oneStep / 2);
    // What stays undoes as before: this document's path back to its second position.
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_FALSE(host.undoLastStep());
    EXPECT_EQ(hostsim::artInfo(host, ownPath).segments.front().p.h, 1.0f);
    // A budget below one step: the new step alone stays, and the host says so.
    const size_t said = win32sim::debugOutputWritten();
    host.setUndoBytesKept(oneStep / 2);
    EXPECT_EQ(host.undoStepCount(other), 0u);
    moveAll(ownPath, 6);
    EXPECT_EQ(host.undoStepCount(document), 1u);
    const std::vector<std::string> output = win32sim::debugOutput();
    ASSERT_GT(output.size(), said);
    EXPECT_NE(output.back().find("larger than the undo budget"), std::string::npos) << output.back();
    EXPECT_TRUE(host.undoLastStep());
    EXPECT_EQ(hostsim::artInfo(host, ownPath).segments.front().p.h, 1.0f);
    EXPECT_EQ(host.undoBytesKept(), 0u);
}

// With the history full, a step like the last takes over the entries the dropped step held, and the values a step
// kept of objects it left unchanged: freeing and making again each object's entries cost a full history more than
// copying the values did. So such a step allocates nothing per object it keeps, whole or in part.
TEST_F(UndoCost, AStepLikeTheLastAllocatesNothingPerObjectOnceTheHistoryIsFull) {
    if (!VKC_TEST_REPLACES_ALLOCATOR)
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    constexpr int kObjects = 200;
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    const std::vector<HostArtHandle> many = addPaths(kObjects);
    struct Case {
        const char* name;
        std::function<void(int)> command;
    } const cases[] = {
        {"every path's points moved (kept in part)", [&](int i) { moveEvery(many, float(i)); }},
        {"every path hidden or shown (kept whole)",
         [&](int i) {
             command([&] {
                 for (HostArtHandle art : many)
                     EXPECT_EQ(arts->setArtUserAttr(art, kHostArtHidden, i % 2 ? kHostArtHidden : 0), kHostNoErr);
             });
         }},
        {"a record of text on every path changed",
         [&](int i) { setRecord(many, numbered("a record long enough to be kept apart ", i)); }},
        {"a record of text on every path set to what it holds",
         [&](int) { setRecord(many, u"a record long enough to be kept apart, the same each time"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setUndoSteps(false);
        c.command(0);
        const long bare = vkctest::allocationsOf([&] { c.command(1); });
        host.setUndoSteps(true);
        host.setUndoStepsKept(3);
        for (int i = 2; i <= 8; ++i)
            c.command(i);
        const long stepped = vkctest::allocationsOf([&] { c.command(9); });
        EXPECT_LT(stepped, bare + kObjects / 4) << stepped << " allocations with the step, " << bare << " without";
    }
}

struct ArtboardCase {
    const char* name;
    std::function<bool(Host&)> change;
};

// Each of the host's artboard functions, in a command: one step, and Undo brings the artboards and the active one back.
TEST_F(UndoCost, TheHostsArtboardFunctionsJoinTheStep) {
    const ArtboardCase cases[] = {
        {"added",
         [](Host& h) {
             return hostsim::addArtboard(h, {0, 50, 50, 0}, u"Three") == 2;
         }},
        {"active one deleted", [](Host& h) { return hostsim::deleteArtboard(h, 1); }},
        {"earlier one deleted", [](Host& h) { return hostsim::deleteArtboard(h, 0); }},
        {"moved", [](Host& h) { return hostsim::moveArtboard(h, 1, 5, 0); }},
        {"resized",
         [](Host& h) {
             return hostsim::setArtboardRect(h, 1, {200, 120, 320, 0});
         }},
        {"renamed", [](Host& h) { return hostsim::renameArtboard(h, 1, u"Deux"); }},
        {"ruler origin",
         [](Host& h) {
             return hostsim::setArtboardRulerOrigin(h, 1, {3, 4});
         }},
        {"made active", [](Host& h) { return hostsim::setActiveArtboard(h, 0); }},
    };
    for (const ArtboardCase& c : cases) {
        SCOPED_TRACE(c.name);
        while (!hostsim::artboards(host).empty())
            hostsim::deleteArtboard(host, 0);
        hostsim::addArtboard(host, {0, 100, 100, 0}, u"One");
        hostsim::addArtboard(host, {200, 100, 300, 0}, u"Two");
        ASSERT_TRUE(hostsim::setActiveArtboard(host, 1));
        while (host.undoLastStep()) {
        }
        const std::string before = boards();
        bool done = false;
        ASSERT_EQ(command([&] { done = c.change(host); }), kHostNoErr);
        ASSERT_TRUE(done);
        ASSERT_NE(boards(), before);
        EXPECT_EQ(host.undoStepCount(document), 1u);
        EXPECT_TRUE(host.undoLastStep());
        EXPECT_EQ(boards(), before);
    }
}

// A command that only reads text, however long, copies nothing: through the frame of the art, its range, the story.
TEST_F(UndoCost, ReadingTextCopiesNothing) {
    const HostArtHandle layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
    const HostArtHandle frame = hostsim::addTextFrame(host, layerArt, {0, 200, 200, 100}, std::u16string(100000, u'x'));
    ASSERT_NE(frame, nullptr);
    const auto* frames = static_cast<const HostAITextFrameSuite*>(host.suiteTable("AI Text Frame Suite", 3));
    const auto* ateFrames = static_cast<const HostATETextFrameSuite*>(host.suiteTable("ATE TextFrame Suite", 101));
    const auto* ranges = static_cast<const HostATETextRangeSuite*>(host.suiteTable("ATE TextRange Suite", 1));
    const auto* stories = static_cast<const HostATEStorySuite*>(host.suiteTable("ATE Story Suite", 1));
    const size_t copied = host.undoValuesCopied();
    int32_t size = 0, storySize = 0, written = 0;
    std::u16string head(16, u'\0');
    ASSERT_EQ(command([&] {
                  HostTextFrameRef textFrame = nullptr;
                  ATE::_TextRange* range = nullptr;
                  ATE::_Story* story = nullptr;
                  ASSERT_EQ(frames->getTextFrameOfArt(frame, &textFrame), kHostNoErr);
                  ASSERT_EQ(ateFrames->getTextRange(textFrame, 1, &range), kHostNoErr);
                  EXPECT_EQ(ranges->getSize(range, &size), kHostNoErr);
                  EXPECT_EQ(ranges->getContents(range, head.data(), int32_t(head.size()), &written), kHostNoErr);
                  EXPECT_EQ(ranges->getStory(range, &story), kHostNoErr);
                  EXPECT_EQ(stories->getSize(story, &storySize), kHostNoErr);
                  stories->release(story);
                  ranges->release(range);
                  ateFrames->release(textFrame);
              }),
              kHostNoErr);
    EXPECT_EQ(storySize, 100000);
    EXPECT_GT(size, 0);
    EXPECT_EQ(host.undoValuesCopied(), copied);
    EXPECT_EQ(host.undoStepCount(document), 0u);
}

// A command that sets what is already there changes nothing and leaves no step, whatever the kind it sets.
TEST_F(UndoCost, SettingWhatIsAlreadyThereLeavesNoStep) {
    constexpr int kSize = 1; // font size, among the character attributes
    const HostArtHandle layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
    const HostArtHandle frame = hostsim::addTextFrame(host, layerArt, {0, 200, 200, 100}, u"some text");
    ASSERT_TRUE(hostsim::defineCharStyle(host, document, u"Loud", {{kSize, 21.0f}}));
    ASSERT_TRUE(hostsim::defineParaStyle(host, document, u"Calm", {{0, int32_t(1)}}));
    ASSERT_TRUE(hostsim::setCharDefault(host, document, kSize, 12.0f));
    ASSERT_TRUE(hostsim::setLocalCharAttribute(host, frame, 0, 4, kSize, 30.0f));
    ASSERT_EQ(hostsim::addArtboard(host, {0, 100, 100, 0}, u"One"), 0);
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    const auto* dictionaries = static_cast<const HostAIDictionarySuite*>(host.suiteTable("AI Dictionary Suite", 7));
    auto setEntry = [&] {
        HostDictionaryRef dictionary = nullptr;
        ASSERT_EQ(arts->getDictionary(path, &dictionary), kHostNoErr);
        EXPECT_EQ(dictionaries->setIntegerEntry(dictionary, dictionaries->key("n"), 3), kHostNoErr);
        dictionaries->release(dictionary);
    };
    ASSERT_EQ(command(setEntry), kHostNoErr);
    const HostPathSegment first = hostsim::artInfo(host, path).segments.front();
    const size_t steps = host.undoStepCount(document);
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"character style redefined as it is",
         [&] {
             hostsim::defineCharStyle(host, document, u"Loud", {{kSize, 21.0f}});
         }},
        {"paragraph style redefined as it is",
         [&] {
             hostsim::defineParaStyle(host, document, u"Calm", {{0, int32_t(1)}});
         }},
        {"character default", [&] { hostsim::setCharDefault(host, document, kSize, 12.0f); }},
        {"local character attribute", [&] { hostsim::setLocalCharAttribute(host, frame, 0, 4, kSize, 30.0f); }},
        {"dictionary entry", setEntry},
        {"path segments",
         [&] {
             HostPathSegment same = first;
             static_cast<const HostAIPathSuite*>(host.suiteTable("AI Path Suite", 10))
                 ->setPathSegments(path, 0, 1, &same);
         }},
        {"art shown", [&] { arts->setArtUserAttr(path, kHostArtHidden, 0); }},
        {"artboard renamed as it is", [&] { hostsim::renameArtboard(host, 0, u"One"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(command(c.set), kHostNoErr);
        EXPECT_EQ(host.undoStepCount(document), steps);
    }
}

// A range, an iterator or an inspector is the plug-in's own object: moving it, however long the story, copies nothing.
TEST_F(UndoCost, MovingACallersTextObjectsCopiesNothing) {
    const HostArtHandle layerArt = hostsim::layerGroupArt(host, hostsim::currentLayer(host));
    const HostArtHandle frame =
        hostsim::addTextFrame(host, layerArt, {0, 200, 200, 100}, std::u16string(5000, u'x') + u"\ry");
    const HostArtHandle other = hostsim::addTextFrame(host, layerArt, {0, 400, 200, 300}, u"other");
    const auto* ranges = static_cast<const HostATETextRangeSuite*>(host.suiteTable("ATE TextRange Suite", 1));
    const auto* stories = static_cast<const HostATEStorySuite*>(host.suiteTable("ATE Story Suite", 1));
    const auto* paragraphs =
        static_cast<const HostATEParagraphsIteratorSuite*>(host.suiteTable("ATE ParagraphsIterator Suite", 1));
    struct Case {
        const char* name;
        std::function<HostErr(ATE::_TextRange*)> move;
    };
    const Case cases[] = {
        {"setStart", [&](ATE::_TextRange* r) { return ranges->setStart(r, 10); }},
        {"setEnd", [&](ATE::_TextRange* r) { return ranges->setEnd(r, 20); }},
        {"setRange", [&](ATE::_TextRange* r) { return ranges->setRange(r, 3, 30); }},
        {"collapse", [&](ATE::_TextRange* r) { return ranges->collapse(r, 1); }},
        {"move",
         [&](ATE::_TextRange* r) {
             int32_t moved = 0;
             ranges->setRange(r, 0, 5);
             return ranges->move(r, 7, &moved);
         }},
        {"setStory", [&](ATE::_TextRange* r) { return ranges->setStory(r, hostsim::textStoryOf(host, other).story); }},
        {"paragraphs iterated",
         [&](ATE::_TextRange* r) {
             ATE::_ParagraphsIterator* it = nullptr;
             HostErr err = ranges->getParagraphsIterator(r, &it);
             if (err == kHostNoErr) {
                 err = paragraphs->next(it);
                 paragraphs->release(it);
             }
             return err;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t copied = host.undoValuesCopied();
        ASSERT_EQ(command([&] {
                      ATE::_TextRange* range = nullptr;
                      ASSERT_EQ(stories->getTextRange(hostsim::textStoryOf(host, frame).story, &range), kHostNoErr);
                      EXPECT_EQ(c.move(range), kHostNoErr);
                      ranges->release(range);
                  }),
                  kHostNoErr);
        EXPECT_EQ(host.undoValuesCopied(), copied);
        EXPECT_EQ(host.undoStepCount(document), 0u);
    }
}

// What an undone step made or named is gone with it: the copy it made is dead, the name it gave is free again, and a
// named style redefined to the definition it had makes no step.
TEST_F(UndoCost, AnUndoneStepLeavesNothingItMadeOrNamed) {
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    const auto* uids = static_cast<const HostAIUIDUtilsSuite*>(host.suiteTable("AI UID Utils Suite", 8));
    const auto* uidSuite = static_cast<const HostAIUIDSuite*>(host.suiteTable("AI UID Suite", 7));
    HostArtHandle copy = nullptr;
    ASSERT_EQ(command([&] { EXPECT_EQ(arts->duplicateArt(path, kHostPlaceAbove, path, &copy), kHostNoErr); }),
              kHostNoErr);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(host.undoLastStep());
    int16_t type = 0;
    EXPECT_NE(arts->getArtType(copy, &type), kHostNoErr) << "the undone copy is alive";

    auto name = [&](HostArtHandle art) {
        bool named = false;
        EXPECT_EQ(command([&] {
                      HostUIDRef uid = nullptr;
                      ASSERT_EQ(uids->getArtUID(art, 1, &uid), kHostNoErr);
                      named = hostsim::setUIDName(host, uid, u"Mine");
                      uidSuite->release(uid);
                  }),
                  kHostNoErr);
        return named;
    };
    ASSERT_TRUE(name(path));
    ASSERT_TRUE(host.undoLastStep());
    const HostArtHandle other = hostsim::addPath(host, hostsim::layerGroupArt(host, hostsim::currentLayer(host)),
                                                 {{{1, 1}, {1, 1}, {1, 1}, 1}}, false);
    EXPECT_TRUE(name(other)) << "the undone step's name is still taken";

    ASSERT_TRUE(hostsim::defineCharStyle(host, document, u"Loud", {{1, 21.0f}}));
    const size_t steps = host.undoStepCount(document);
    ASSERT_EQ(command([&] {
                  EXPECT_TRUE(hostsim::defineCharStyle(host, document, u"Loud", {{1, 21.0f}}));
              }),
              kHostNoErr);
    EXPECT_EQ(host.undoStepCount(document), steps) << "a redefinition to the same definition made a step";
}

// The entry a slot stood for is let go once the slot holds another value and no caller holds it; an Undo that puts
// the old value back gives a live entry for it when asked, with that value.
TEST_F(UndoCost, AnUndoneSlotStandsForALiveEntryOfItsValue) {
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    const auto* dict = static_cast<const HostAIDictionarySuite*>(host.suiteTable("AI Dictionary Suite", 7));
    const auto* entries = static_cast<const HostAIEntrySuite*>(host.suiteTable("AI Entry Suite", 6));
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(command([&] { EXPECT_EQ(arts->getDictionary(path, &d), kHostNoErr); }), kHostNoErr);
    const HostDictKey key = dict->key("turn");
    auto setAndRead = [&](float value) {
        EXPECT_EQ(command([&] {
                      EXPECT_EQ(dict->setRealEntry(d, key, value), kHostNoErr);
                      EXPECT_EQ(entries->release(dict->get(d, key)), kHostNoErr);
                  }),
                  kHostNoErr);
    };
    setAndRead(1.0f);
    setAndRead(2.0f);
    // Other commands walk the dictionary often, so that the handles no one holds are let go, the old entry among them.
    const auto* walks =
        static_cast<const HostAIDictionaryIteratorSuite*>(host.suiteTable("AI Dictionary Iterator Suite", 2));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(command([&] {
                      for (int j = 0; j < 100; ++j) {
                          HostDictIteratorRef walk = nullptr;
                          EXPECT_EQ(dict->begin(d, &walk), kHostNoErr);
                          EXPECT_EQ(walks->release(walk), kHostNoErr);
                      }
                  }),
                  kHostNoErr);
    ASSERT_TRUE(host.undoLastStep());
    float read = 0;
    EXPECT_EQ(command([&] { EXPECT_EQ(entries->toReal(dict->get(d, key), &read), kHostNoErr); }), kHostNoErr);
    EXPECT_EQ(read, 1.0f);
    EXPECT_EQ(command([&] { EXPECT_EQ(dict->release(d), kHostNoErr); }), kHostNoErr);
}

// A command that makes a copy and disposes of it again (to measure it, say) changes nothing: what the copy was given
// (its dictionary and what that holds, records of its own, a named UID) goes with it and leaves no step whose Undo
// would do nothing, nor a name taken. A copy kept is a step.
TEST_F(UndoCost, ACopyMadeAndDisposedOfInOneCommandLeavesNoStep) {
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    const auto* dict = static_cast<const HostAIDictionarySuite*>(host.suiteTable("AI Dictionary Suite", 7));
    const auto* uidUtils = static_cast<const HostAIUIDUtilsSuite*>(host.suiteTable("AI UID Utils Suite", 8));
    const auto* uids = static_cast<const HostAIUIDSuite*>(host.suiteTable("AI UID Suite", 7));
    ASSERT_EQ(command([&] {
                  HostDictionaryRef d = nullptr;
                  ASSERT_EQ(arts->getDictionary(path, &d), kHostNoErr);
                  EXPECT_EQ(dict->setIntegerEntry(d, dict->key("kept"), 1), kHostNoErr);
                  EXPECT_EQ(dict->setDictEntry(d, dict->key("nested"), hostsim::newDictionary(host, document)),
                            kHostNoErr);
                  EXPECT_EQ(dict->release(d), kHostNoErr);
              }),
              kHostNoErr);
    auto copy = [&] {
        HostArtHandle made = nullptr;
        EXPECT_EQ(arts->duplicateArt(path, kHostPlaceAbove, path, &made), kHostNoErr);
        return made;
    };
    struct Case {
        const char* name;
        std::function<void()> command;
        size_t steps; // the command adds
    } const cases[] = {
        {"a copy, its dictionary copied", [&] { EXPECT_EQ(arts->disposeArt(copy()), kHostNoErr); }, 0},
        {"a copy given a record and a named UID",
         [&] {
             const HostArtHandle made = copy();
             HostDictionaryRef d = nullptr;
             ASSERT_EQ(arts->getDictionary(made, &d), kHostNoErr);
             EXPECT_EQ(dict->setIntegerEntry(d, dict->key("own"), 2), kHostNoErr);
             EXPECT_EQ(dict->release(d), kHostNoErr);
             HostUIDRef uid = nullptr;
             ASSERT_EQ(uidUtils->getArtUID(made, 1, &uid), kHostNoErr);
             EXPECT_TRUE(hostsim::setUIDName(host, uid, u"Measure"));
             EXPECT_EQ(uids->release(uid), kHostNoErr);
             EXPECT_EQ(arts->disposeArt(made), kHostNoErr);
         },
         0},
        {"a copy kept", [&] { EXPECT_NE(copy(), nullptr); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = host.undoStepCount(document);
        ASSERT_EQ(command(c.command), kHostNoErr);
        EXPECT_EQ(host.undoStepCount(document), before + c.steps);
    }
    // What the command put in a dictionary it still holds stays: an array in the dictionary of another copy kept.
    const auto* arrays = static_cast<const HostAIArraySuite*>(host.suiteTable("AI Array Suite", 5));
    HostDictionaryRef held = nullptr;
    HostArrayRef list = nullptr;
    ASSERT_EQ(command([&] {
                  ASSERT_EQ(arts->getDictionary(copy(), &held), kHostNoErr);
                  ASSERT_EQ(arrays->create(&list), kHostNoErr);
                  EXPECT_EQ(dict->setArrayEntry(held, dict->key("list"), list), kHostNoErr);
                  EXPECT_EQ(arrays->release(list), kHostNoErr);
              }),
              kHostNoErr);
    EXPECT_EQ(hostsim::referenceCount(host, list), 0) << "the array a held dictionary holds is gone";
    EXPECT_EQ(dict->release(held), kHostNoErr);
    // The disposed copy's name is free; the Undos take back the naming, the two copies kept and the records, and no
    // more.
    EXPECT_EQ(command([&] {
                  HostUIDRef uid = nullptr;
                  ASSERT_EQ(uidUtils->getArtUID(path, 1, &uid), kHostNoErr);
                  EXPECT_TRUE(hostsim::setUIDName(host, uid, u"Measure")) << "the disposed copy's name is taken";
                  EXPECT_EQ(uids->release(uid), kHostNoErr);
              }),
              kHostNoErr);
    for (int undone = 0; undone < 4; ++undone)
        ASSERT_TRUE(host.undoLastStep());
    EXPECT_FALSE(host.undoLastStep());
}

// A symbol whose only instance a step disposed stays while Undo could bring the instance back, whether that step is
// still under way or filed before: the instance never comes back without its symbol.
TEST_F(UndoCost, ASymbolStaysWhileUndoCanBringBackAnInstance) {
    const auto* symbols = static_cast<const HostAISymbolSuite*>(host.suiteTable("AI Symbol Suite", 6));
    const auto* arts = static_cast<const HostAIArtSuite*>(host.suiteTable("AI Art Suite", 16));
    struct Case {
        const char* name;
        bool sameStep;
    };
    const Case cases[] = {{"deleted in the step that disposed the instance", true},
                          {"deleted in a step after the one that disposed it", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostPatternHandle symbol = hostsim::addSymbol(host, document);
        ASSERT_NE(symbol, nullptr);
        const HostArtHandle instance = hostsim::addSymbolInstance(
            host, hostsim::layerGroupArt(host, hostsim::currentLayer(host)), symbol, HostRealMatrix{1, 0, 0, 1, 0, 0});
        ASSERT_NE(instance, nullptr);
        HostErr deleted = kHostNoErr;
        auto deleteSymbol = [&] { deleted = symbols->deleteSymbol(symbol); };
        ASSERT_EQ(command([&] {
                      EXPECT_EQ(arts->disposeArt(instance), kHostNoErr);
                      if (c.sameStep)
                          deleteSymbol();
                  }),
                  kHostNoErr);
        if (!c.sameStep) {
            ASSERT_EQ(command(deleteSymbol), kHostNoErr);
        }
        EXPECT_NE(deleted, kHostNoErr) << "the symbol went while Undo could bring its instance back";
        // The refused deletion changed nothing, so one Undo brings the instance back.
        ASSERT_TRUE(host.undoLastStep());
        HostPatternHandle of = nullptr;
        ASSERT_EQ(symbols->getSymbolOfInstance(instance, &of), kHostNoErr);
        EXPECT_EQ(of, symbol);
        EXPECT_TRUE(symbols->validateSymbol(of));
    }
}

} // namespace undo_cost
