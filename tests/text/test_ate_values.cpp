// The text engine's value objects: one counted host reference each, one suite entry per method, a non-zero answer
// thrown as ATE::Exception with nothing written, and a suite the host never supplied never called.
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostSuites.h"
#include "HostText.h"
#include "PluginFixture.h"
#include "vkcATE.h"
#include "vkcaipArt.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextSuites.h"
#include "vkcaip__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace hs = hostsim;

// Each code is thrown and caught as std::exception, then its text is compared, first through that
// base and then on a copy of the derived object. Zero is checked apart from the table because it
// is the one code here that must not throw.
TEST(AteException, ThrowOnErrorThrowsEveryNonZeroCodeNamedByItsFourCharactersAndMeaning) {
    EXPECT_NO_THROW(ATE::throwOnError(0));
    struct Case {
        int32_t code;
        const char* what;
    };
    // A code is written as four characters when its bytes can be shown that way, known to the
    // engine or not, and as a decimal number otherwise. 0x41420043 holds a NUL byte, so it comes
    // out as 1094844483 instead of a quoted text cut short at "AB".
    const Case cases[] = {
        {kHostOutOfRangeErr, "text engine error 'RNGE': a value out of the range the engine holds"},
        {kHostSuiteNotFoundErr, "text engine error 'SNFD': a suite the host did not supply"},
        {kHostBadParameterErr, "text engine error 'PARM': a missing or malformed argument"},
        {kHostDeadHandleErr, "text engine error 'DEAD': an object the engine never gave out or has freed"},
        {kHostNotImplementedErr, "text engine error 'NIMP': a call the engine does not implement"},
        {kHostOutOfMemoryErr, "text engine error 'MEM!': out of memory"},
        {hostErrCode("ZZZZ"), "text engine error 'ZZZZ': an error the engine does not describe"},
        {7, "text engine error 7: an error the engine does not describe"},
        {-50, "text engine error -50: an error the engine does not describe"},
        {0x41420043, "text engine error 1094844483: an error the engine does not describe"}, // "AB", NUL, "C"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ATE::throwOnError(c.code);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& base) {
            // The text has to come through the virtual what() of the standard base, because a
            // handler that knows nothing of ATE catches the exception that way.
            EXPECT_STREQ(base.what(), c.what) << "through the standard base";
            const auto* e = dynamic_cast<const ATE::Exception*>(&base);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->errorCode, c.code) << "the code stays in its member";
            // A copy must carry its own text or share it properly; a pointer into the first object
            // would not do, since copies can outlive the object they were made from.
            const ATE::Exception copy = *e;
            EXPECT_STREQ(copy.what(), c.what) << "a copy names it too";
        }
    }
}

// One text frame with text in layer 0 of an open document; the host logs every call.
class AteValueTest : public vkctest::PluginFixture {
protected:
    // The first text is 23 UTF-16 units long: 11 for "Hello world", 1 for the paragraph's carriage
    // return and 11 for "Second line". Tests below rely on that length and on the words and
    // paragraphs it splits into.
    void SetUp() override {
        PluginFixture::SetUp();
        host.openDocument();
        layer = hs::layerGroupArt(host, hs::currentLayer(host));
        frame = hs::addTextFrame(host, layer, HostRealRect{0, 0, 200, -100}, u"Hello world\rSecond line");
        ASSERT_TRUE(frame);
        other = hs::addTextFrame(host, layer, HostRealRect{0, -200, 100, -230}, u"Other");
        ASSERT_TRUE(other);
    }
    // Value objects local to a test body are destroyed before this runs, so a reference still in
    // the ledger is a leak. The audit and the registry check come before the base teardown, while
    // the plug-in's globals can still be looked at.
    void TearDown() override {
        const hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
        if (hostGlobals()) {
            EXPECT_TRUE(hostGlobals()->textRangeTable.isEmpty()) << "text ranges left registered";
        }
        PluginFixture::TearDown();
    }
    // A value object over a frame's whole range: one reference of its own.
    ATE::ITextRange frameRange(HostArtHandle art = nullptr) {
        // With no argument the range is over `frame`. The call goes through the plug-in's own
        // wrapper, so it also makes the plug-in acquire the text suites; several tests call it for
        // that effect alone and drop the result.
        vkc::aip::Art impl(art ? art : frame);
        vkc::aip::TextRange* wrapper = impl.textArt()->textRange();
        EXPECT_NE(wrapper, nullptr);
        if (!wrapper)
            return ATE::ITextRange();
        // The value is taken before the wrapper is released. Its own reference keeps the range
        // alive after the wrapper has given up its hold, and leaves nothing in the registry that
        // teardown checks.
        ATE::ITextRange range = wrapper->ateObject();
        wrapper->release();
        return range;
    }
    // The count the ledger holds on a range; 0 when it holds none.
    int heldCount(const void* ref) const {
        // The audit is taken afresh at each call, so a count read before an action can be compared
        // with one read after it.
        for (const hs::HeldReferences& held : hs::textEngineAudit(host).held)
            if (held.handle == ref)
                return held.count;
        return 0;
    }
    // The calls of one suite logged since the last clear, as "entry:argument" texts.
    std::vector<std::string> calls(const std::string& suite) const {
        // Just the first argument is kept, which for the counting entries is the object concerned.
        // In the suites tested here entry 0 takes a reference, 1 releases one, 2 is the null test
        // and 3 creates an object. A call logged without arguments gives the bare number, such as
        // "3".
        std::vector<std::string> found;
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == suite)
                found.push_back(std::to_string(call.entry) + (call.args.empty() ? "" : ":" + call.args[0].text()));
        return found;
    }
    // Formats a pointer exactly as the log does, null included, so expected texts can be built
    // from references.
    static std::string arg(const void* ref) { return hs::HostArg(ref).text(); }

    HostArtHandle layer = nullptr;
    HostArtHandle frame = nullptr;
    HostArtHandle other = nullptr;
};

// Checks both the exact calls and the resulting counts. The calls show that nothing superfluous is
// asked of the host, and the counts show that what was asked took effect.
TEST_F(AteValueTest, CopiesCountAndDestructionReleasesOncePerObject) {
    ATE::ITextRange a = frameRange();
    ATE::ITextRange b = frameRange(other);
    ATE::_TextRange* refA = a.ref();
    ATE::_TextRange* refB = b.ref();
    ASSERT_NE(refA, refB);
    // Counts are compared with these starting values and not with 1, so the test does not depend
    // on who else holds the two ranges.
    const int countA = heldCount(refA);
    const int countB = heldCount(refB);
    const std::string suite = "ATE TextRange Suite";
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // Made before logging starts and destroyed after the loop, so its own release does not show up
    // in a case's calls.
    const ATE::ITextRange null;
    // The lambdas capture by reference and run in the loop below, with the log on. An object made
    // inside one dies when it returns, which is why each expected list that counts a reference up
    // ends with a release.
    const Case cases[] = {
        {"copy",
         [&] {
             ATE::ITextRange copy(a);
             EXPECT_EQ(heldCount(refA), countA + 1);
         },
         {"0:" + arg(refA), "1:" + arg(refA)}},
        {"copy of null",
         [&] {
             ATE::ITextRange copy(null);
             EXPECT_EQ(copy.ref(), nullptr);
         },
         {"0:" + arg(nullptr), "1:" + arg(nullptr)}},
        {"self-assignment",
         [&] {
             // The empty list below demands that no call be made at all. Assignment releases the
             // old reference before taking the new one, so without a check for the same object it
             // could free the very range it is about to count.
             ATE::ITextRange& same = a;
             a = same;
             EXPECT_EQ(a.ref(), refA);
         },
         {}},
        {"assignment",
         [&] {
             // Traced through the log: the copy takes A, the assignment releases A and then takes
             // B, and the end of the scope releases B. The counts inside are read while `copy`
             // still holds B, hence countB + 1.
             ATE::ITextRange copy(a);
             copy = b;
             EXPECT_EQ(copy.ref(), refB);
             EXPECT_EQ(heldCount(refA), countA);
             EXPECT_EQ(heldCount(refB), countB + 1);
         },
         {"0:" + arg(refA), "1:" + arg(refA), "0:" + arg(refB), "1:" + arg(refB)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Logging covers the action alone, and the log is cleared first, so calls made by the
        // set-up or by an earlier case are not mixed in.
        host.setCallLogEnabled(true);
        host.clearCallLog();
        c.act();
        host.setCallLogEnabled(false);
        EXPECT_EQ(calls(suite), c.expected);
        EXPECT_EQ(heldCount(refA), countA) << "balanced again";
        EXPECT_EQ(heldCount(refB), countB);
    }
}

TEST_F(AteValueTest, HeldHandleIsTheReferenceUncounted) {
    ATE::ITextRange range = frameRange();
    const int count = heldCount(range.ref());
    // The handle is borrowed: no reference is taken for the caller, so it is good only as long as
    // the range, or another holder, keeps the object alive.
    EXPECT_EQ(vkc::aip::heldHandle(&range), range.ref());
    EXPECT_EQ(heldCount(range.ref()), count);
    const ATE::ITextRange null;
    EXPECT_EQ(vkc::aip::heldHandle(&null), nullptr);
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(range.isNull());
}

TEST_F(AteValueTest, AFailingCallThrowsItsCodeWritesNothingAndLeavesTheObjectUsable) {
    ATE::ITextRange range = frameRange();
    // The arguments are the suite, its version, the entry, the code to answer and how many calls
    // are to fail. Entry 7 is the one behind getSize; with a count of 1 the second getSize below
    // reaches the engine again.
    host.failEntry("ATE TextRange Suite", 1, 7, 0x1234, 1);
    try {
        range.getSize();
        ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
        EXPECT_EQ(e.errorCode, 0x1234);
    }
    EXPECT_EQ(range.getSize(), 23) << "the next call runs";
    host.failEntry("ATE TextRange Suite", 1, 43, 9, 1);
    // The buffer starts with known text, so anything written before the throw would show. Entry 43
    // is the one behind getContents.
    char16_t buffer[8] = u"keep";
    EXPECT_THROW(range.getContents(buffer, 5), ATE::Exception);
    EXPECT_EQ(std::u16string(buffer), u"keep");
}

// Each made kind's default constructor creates a host object; one built to be assigned over still does.
struct MadeKind {
    const char* suite;
    // Needed with the suite's name to pick the entry that is to fail; the two feature and two
    // inspector suites are at 101, the others at 1.
    int32_t version;
    // Constructs the kind by default and answers its reference, the object destroyed on return.
    std::function<const void*()> make;
};

// References of different types are returned as const void* so that one table can hold them all.
// The object is gone by the time the pointer is seen, so it may be compared but must not be
// followed.
const MadeKind kMadeKinds[] = {
    {"ATE CharFeatures Suite", 101,
     [] {
         ATE::ICharFeatures made;
         return (const void*)made.ref();
     }},
    {"ATE CharInspector Suite", 101,
     [] {
         ATE::ICharInspector made;
         return (const void*)made.ref();
     }},
    {"ATE ParaFeatures Suite", 101,
     [] {
         ATE::IParaFeatures made;
         return (const void*)made.ref();
     }},
    {"ATE ParaInspector Suite", 101,
     [] {
         ATE::IParaInspector made;
         return (const void*)made.ref();
     }},
    {"ATE TabStop Suite", 1,
     [] {
         ATE::ITabStop made;
         return (const void*)made.ref();
     }},
    {"ATE TabStops Suite", 1,
     [] {
         ATE::ITabStops made;
         return (const void*)made.ref();
     }},
    {"ATE TextRanges Suite", 1,
     [] {
         ATE::ITextRanges made;
         return (const void*)made.ref();
     }},
};

TEST_F(AteValueTest, MadeKindsCreateAFreshObjectAndAFailedCreationLeavesNothing) {
    frameRange(); // the first text object acquires the engine's suites
    for (const MadeKind& kind : kMadeKinds) {
        SCOPED_TRACE(kind.suite);
        host.setCallLogEnabled(true);
        host.clearCallLog();
        const void* ref = kind.make();
        host.setCallLogEnabled(false);
        EXPECT_NE(ref, nullptr);
        // One creation, then one release of the same object by the destructor. No entry 0 appears,
        // because the creation already hands over a counted reference.
        EXPECT_EQ(calls(kind.suite), (std::vector<std::string>{"3", "1:" + arg(ref)}));

        // Entry 3 is the creation, so this makes the default constructor itself throw code 7.
        host.failEntry(kind.suite, kind.version, 3, 7, 1);
        host.setCallLogEnabled(true);
        host.clearCallLog();
        try {
            kind.make();
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, 7);
        }
        host.setCallLogEnabled(false);
        // A constructor that throws leaves no object whose destructor could run, so not even a
        // release of null may follow the failed creation.
        EXPECT_EQ(calls(kind.suite), std::vector<std::string>{"3"}) << "no object to release";
    }
}

// Unlike the made kinds above, these start with a null reference, so entry 3 must be absent from
// the log. The null test and the destructor's release still go to the suite, with null as their
// argument.
TEST_F(AteValueTest, EmptyKindsAreMadeWithoutACall) {
    frameRange();
    struct Case {
        const char* suite;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"ATE CharStyles Suite",
         [] {
             ATE::ICharStyles made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE ParaStyles Suite",
         [] {
             ATE::IParaStyles made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE Paragraph Suite",
         [] {
             ATE::IParagraph made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE Stories Suite",
         [] {
             ATE::IStories made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE Story Suite",
         [] {
             ATE::IStory made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE TextFrame Suite",
         [] {
             ATE::ITextFrame made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE TextRange Suite",
         [] {
             ATE::ITextRange made;
             EXPECT_TRUE(made.isNull());
         }},
        {"ATE WordsIterator Suite",
         [] {
             ATE::IWordsIterator made;
             EXPECT_TRUE(made.isNull());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suite);
        host.setCallLogEnabled(true);
        host.clearCallLog();
        c.make();
        host.setCallLogEnabled(false);
        EXPECT_EQ(calls(c.suite), (std::vector<std::string>{"2:" + arg(nullptr), "1:" + arg(nullptr)}))
            << "only the null test asked for and the release of nothing";
    }
}

// A suite the host refused is never called: counting and releasing do nothing, the null test answers null and any
// other method throws, so a missing table cannot crash the plug-in.
TEST_F(AteValueTest, AMissingSuiteIsNeverCalled) {
    // The refusals must be in place before frameRange, since that call acquires the suites; a
    // table already fetched would not be taken back.
    host.refuseSuite("ATE Story Suite", 1);
    host.refuseSuite("ATE ArrayReal Suite", 1);
    frameRange();
    // These stop the test if a table did arrive, because the made-up pointer below would then be
    // handed to a live engine.
    ASSERT_EQ(vkc::aip::sATEStory, nullptr);
    ASSERT_EQ(vkc::aip::sATEArrayReal, nullptr);
    int somewhere = 0;
    auto* bogus = reinterpret_cast<ATE::_Story*>(&somewhere); // would crash any engine that were asked about it
    {
        // The inner scope makes the destructors run before the faults are read at the end, so
        // construction, copying, assignment and release are all covered by that check.
        ATE::IStory story(bogus);
        ATE::IStory copy(story);
        ATE::IStory assigned;
        assigned = story;
        // The answer comes from the missing table and not from the pointer, which is not null:
        // ref() on the copy still gives the address that was put in.
        EXPECT_TRUE(story.isNull());
        EXPECT_EQ(copy.ref(), bogus);
        try {
            story.getSize();
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, kHostSuiteNotFoundErr);
        }
        ATE::IArrayReal array(reinterpret_cast<ATE::_ArrayReal*>(&somewhere));
        EXPECT_TRUE(array.isNull());
        EXPECT_THROW(array.size(), ATE::Exception);
        EXPECT_THROW(array.item(0), ATE::Exception);
    }
    EXPECT_TRUE(host.faults().empty());
}

// The text of a range, whole.
std::u16string textOf(const ATE::ITextRange& range) {
    // The string is sized from getSize first, then cut to the length getContents answers, so a
    // shorter answer leaves no NUL padding at the end to spoil a comparison.
    std::u16string text(size_t(range.getSize()), u'\0');
    text.resize(size_t(range.getContents(text.data(), int32_t(text.size()))));
    return text;
}

TEST_F(AteValueTest, WalkedIteratorsGiveEachItemOnceInOrder) {
    ATE::ITextRange range = frameRange();
    struct Case {
        const char* what;
        std::function<std::vector<std::u16string>()> walk;
        std::vector<std::u16string> expected;
    };
    // The same text is split four ways. A paragraph keeps its closing carriage return, while words
    // leave out both spaces and returns. The text is a single run here, and it fills a single
    // frame, so the last two walks give one item each.
    const Case cases[] = {
        {"paragraphs",
         [&] {
             std::vector<std::u16string> found;
             // hasMore is asked before the first item, so a walk over nothing would give an empty
             // list. The temporary objects in the body last to the end of the statement, long
             // enough for textOf to read the range, and are then released.
             for (ATE::IParagraphsIterator it = range.getParagraphs(); it.hasMore(); it.next())
                 found.push_back(textOf(it.item().getTextRange()));
             return found;
         },
         {u"Hello world\r", u"Second line"}},
        {"words",
         [&] {
             std::vector<std::u16string> found;
             for (ATE::IWordsIterator it = range.getWords(); it.hasMore(); it.next())
                 found.push_back(textOf(it.item()));
             return found;
         },
         {u"Hello", u"world", u"Second", u"line"}},
        {"runs",
         [&] {
             std::vector<std::u16string> found;
             for (ATE::ITextRunsIterator it = range.getRuns(); it.hasMore(); it.next())
                 found.push_back(textOf(it.item()));
             return found;
         },
         {u"Hello world\rSecond line"}},
        {"frames",
         [&] {
             std::vector<std::u16string> found;
             for (ATE::ITextFramesIterator it = range.getTextFrames(); it.hasMore(); it.next())
                 found.push_back(textOf(it.item().getTextRange(1)));
             return found;
         },
         {u"Hello world\rSecond line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.walk(), c.expected);
    }
}

// A words iterator over a set only reads the set; the set of one word yields that word.
TEST_F(AteValueTest, AWordsIteratorOverASetLeavesTheSetsCount) {
    ATE::ITextRange range = frameRange();
    ATE::ITextRange first = range.getWords().item();
    ATE::ITextRanges set;
    set.add(first);
    // Read after the word was added and compared while the iterator is alive, so a reference it
    // took and kept would show.
    const int count = heldCount(set.ref());
    ATE::IWordsIterator words(set, 1);
    EXPECT_EQ(heldCount(set.ref()), count) << "no caller reference taken for the iterator";
    ASSERT_TRUE(words.hasMore());
    EXPECT_EQ(textOf(words.item()), u"Hello");
    words.next();
    EXPECT_FALSE(words.hasMore());
}

// Style and tab-stop iterators take their collection as a copy, released when the constructor ends, whether it
// returns or throws.
TEST_F(AteValueTest, CollectionIteratorsReleaseTheirCopyAlsoWhenCreationFails) {
    ATE::ITextRange range = frameRange();
    ATE::ITabStops stops;
    ATE::ICharStyles charStyles = range.getNamedCharStyles();
    ATE::IParaStyles paraStyles = range.getNamedParaStyles();
    // The suites are named separately because the iterator's creation is what fails, while the
    // calls compared are those of the collection.
    struct Case {
        const char* collectionSuite;
        const char* iteratorSuite;
        const void* collection;
        std::function<bool()> make; // answers whether the iterator is null
    };
    // The table holds bare references, so the three collections above must stay alive until the
    // loop is done.
    const Case cases[] = {
        {"ATE TabStops Suite", "ATE TabStopsIterator Suite", stops.ref(),
         [&] { return ATE::ITabStopsIterator(stops, 1).isNull(); }},
        {"ATE CharStyles Suite", "ATE CharStylesIterator Suite", charStyles.ref(),
         [&] { return ATE::ICharStylesIterator(charStyles, 1).isNull(); }},
        {"ATE ParaStyles Suite", "ATE ParaStylesIterator Suite", paraStyles.ref(),
         [&] { return ATE::IParaStylesIterator(paraStyles, 1).isNull(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iteratorSuite);
        ASSERT_NE(c.collection, nullptr);
        const int count = heldCount(c.collection);
        // One reference taken for the by-value argument and one given back. The same list serves
        // both runs, since failure must not change it.
        const std::vector<std::string> copy{"0:" + arg(c.collection), "1:" + arg(c.collection)};
        host.setCallLogEnabled(true);
        host.clearCallLog();
        EXPECT_FALSE(c.make());
        EXPECT_EQ(calls(c.collectionSuite), copy);

        // Clearing here keeps the successful run's pair out of the second comparison.
        host.clearCallLog();
        // Entry 3 creates the iterator. By the time it fails the copy has been counted, so the
        // release has to happen while the exception unwinds.
        host.failEntry(c.iteratorSuite, 1, 3, 7, 1);
        try {
            c.make();
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, 7);
        }
        host.setCallLogEnabled(false);
        EXPECT_EQ(calls(c.collectionSuite), copy);
        EXPECT_EQ(heldCount(c.collection), count);
    }
}

TEST_F(AteValueTest, FlagGettersWriteTheFlagOnlyWhenAskedAndOnlyOnSuccess) {
    frameRange();
    ATE::ICharFeatures features;
    features.setFontSize(18.0f);
    bool assigned = false;
    EXPECT_EQ(features.getFontSize(&assigned), 18.0f);
    EXPECT_TRUE(assigned);
    EXPECT_EQ(features.getFontSize(), 18.0f) << "no flag pointer";
    // Ligature was never set on these features. The flag is still true from the size read above,
    // so finding it false proves that the getter wrote it.
    EXPECT_FALSE(features.getLigature(&assigned));
    EXPECT_FALSE(assigned);
    EXPECT_TRUE(features.getFont(&assigned).isNull()) << "an unassigned object";
    EXPECT_FALSE(assigned);

    // Both starting values are tried because one alone could hide a write: a getter that cleared
    // the flag on failure would pass with false and be caught with true.
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        host.failEntry("ATE CharFeatures Suite", 101, 6, 7, 1);
        assigned = before;
        EXPECT_THROW(features.getFontSize(&assigned), ATE::Exception);
        EXPECT_EQ(assigned, before);
    }
}

// Arrays: a count and an element per index, widened by the caller; a failing element leaves the array to be
// released by its holder like any other.
TEST_F(AteValueTest, ArraysGiveTheirCountAndElements) {
    frameRange();
    // The paint suite is an extra one, asked for here by name, and it is this test's means of
    // getting a real array out of the engine.
    vkc::aip::acquireTextSuites(vkc::aip::TextExtraSuite::atePaint);
    ASSERT_NE(vkc::aip::sAIATEPaint, nullptr);
    // Puts the values into a dash record and has the engine turn that into an array. The record's
    // dash storage is fixed, so callers must pass few values. The returned object takes over the
    // reference the engine gave out, so nothing is released here.
    auto arrayOf = [](std::vector<float> values) {
        HostATEDashRecord dash{int16_t(values.size()), 0.0f, {}};
        std::copy(values.begin(), values.end(), dash.dashes);
        ATE::_ArrayReal* ref = nullptr;
        EXPECT_EQ(vkc::aip::sAIATEPaint->getArrayRealFromDash(&dash, &ref), kHostNoErr);
        return ATE::IArrayReal(ref);
    };
    {
        ATE::IArrayReal planted = arrayOf({0.1f, 2.5f});
        ASSERT_FALSE(planted.isNull());
        ASSERT_EQ(planted.size(), 2);
        // 0.1f widened to double is about 0.10000000149, not 0.1, so the expected value is widened
        // from the same float.
        EXPECT_EQ(double(planted.item(0)), double(0.1f));
        EXPECT_EQ(double(planted.item(1)), 2.5);
        ATE::IArrayReal empty = arrayOf({});
        EXPECT_EQ(empty.size(), 0);

        // Entry 6 reads an element. Its single failure hits the item call that follows, and the
        // same index then reads normally.
        host.failEntry("ATE ArrayReal Suite", 1, 6, 7, 1);
        EXPECT_THROW(planted.item(1), ATE::Exception);
        EXPECT_EQ(planted.item(1), 2.5f) << "still usable";
    }
    // The fixture's teardown finds both arrays released.
}

// Every element kind arrives as the engine wrote it: reals, integers and codes unchanged (no mapping at this
// layer), booleans as bool, objects as value objects; a null array is reported null.
TEST_F(AteValueTest, InspectorArraysCarryWhatTheEngineWrote) {
    ATE::ITextRange range = frameRange();
    ATE::ICharInspector inspector = range.getCharInspector();
    using Items = std::vector<std::optional<hs::TextArrayItem>>;
    // Reads one array getter's elements as text: "null" for a null array, "-" for a null object element.
    struct Case {
        const char* what;
        // There are two levels of absence: no value here plants a null array, while an empty
        // optional inside Items plants a null object in an array that does exist.
        std::optional<Items> planted;
        std::function<std::vector<std::string>()> read;
        std::vector<std::string> expected;
    };
    // One reader serves arrays of numbers and arrays of objects. A null array is reported before
    // its size is asked, and an empty one gives an empty list, so the two stay distinct.
    auto values = [](const auto& array) {
        std::vector<std::string> out;
        if (array.isNull())
            return std::vector<std::string>{"null"};
        for (int32_t i = 0; i < array.size(); ++i) {
            const auto item = array.item(i);
            // The choice is made at compile time because isNull does not exist on a number.
            // Booleans go through to_string as integers, giving "1" and "0", and 0.1f prints as
            // "0.100000".
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>)
                out.push_back(std::to_string(item));
            else
                out.push_back(item.isNull() ? "-" : "object");
        }
        return out;
    };
    const Case cases[] = {
        {"reals",
         Items{0.1f, 2.5f},
         [&] { return values(inspector.getFontSize()); },
         {std::to_string(double(0.1f)), std::to_string(2.5)}},
        {"integers", Items{int32_t(3), int32_t(-1)}, [&] { return values(inspector.getTracking()); }, {"3", "-1"}},
        {"booleans", Items{int32_t(1), int32_t(0)}, [&] { return values(inspector.getLigature()); }, {"1", "0"}},
        {"codes outside every mapping",
         Items{int32_t(2), int32_t(99)},
         [&] { return values(inspector.getFontCapsOption()); },
         {"2", "99"}},
        {"a null object element", Items{std::nullopt}, [&] { return values(inspector.getFillColor()); }, {"-"}},
        {"empty", Items{}, [&] { return values(inspector.getFontSize()); }, {}},
        {"a null array", std::nullopt, [&] { return values(inspector.getLeading()); }, {"null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This tests whether a list was given, not whether it has elements: the "empty" case is a
        // list of none and goes through plantInspectorArray.
        if (c.planted)
            hs::plantInspectorArray(host, *c.planted);
        else
            hs::plantNullInspectorArray(host);
        // The getter runs inside read(), after the planting above, so each case sees the array
        // planted for it.
        EXPECT_EQ(c.read(), c.expected);
    }
}

// An argument taken as a copy is released when the call ends, also when the call fails.
TEST_F(AteValueTest, CopyArgumentsAreReleasedAlsoOnAThrow) {
    frameRange();
    ATE::IParaFeatures para;
    ATE::ICharFeatures chars;
    const int count = heldCount(chars.ref());
    host.setCallLogEnabled(true);
    para.setDefaultCharFeatures(chars);
    EXPECT_EQ(heldCount(chars.ref()), count) << "the copy is gone again";
    // Entry 83 is the one behind setDefaultCharFeatures. It fails after the argument was copied,
    // so the copy must be released on the way out of the throw.
    host.failEntry("ATE ParaFeatures Suite", 101, 83, 7, 1);
    EXPECT_THROW(para.setDefaultCharFeatures(chars), ATE::Exception);
    host.setCallLogEnabled(false);
    EXPECT_EQ(heldCount(chars.ref()), count);
    const std::string copy[] = {"0:" + arg(chars.ref()), "1:" + arg(chars.ref())};
    // The log is not cleared between the two calls, so the list holds a take and a release for the
    // call that succeeded, then the same pair for the one that threw.
    EXPECT_EQ(calls("ATE CharFeatures Suite"), (std::vector<std::string>{copy[0], copy[1], copy[0], copy[1]}))
        << "a copy made and released around each call";
}

} // namespace
