// Text ranges through all four layers: their text and line ends, what a null range answers, the public codes and
// the entries they reach, and edits as the story sees them.
#include "TextModelFixture.h"

#include "vkcATE.h"
#include "vkccoreTextArt.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextStory.h"
#include "vkccoreTextWord.h"

#include <functional>

namespace {

namespace hs = hostsim;

// Checks text ranges by what they answer, by the engine entries they reach, and by what an edit
// does to the story behind them. Most tests run a table of cases, each on a fresh range over frame
// A1. Where calls matter, the log is started after the range exists, because making one calls the
// host too. rangeCalls then reduces the log to short texts that a case can list, and an empty list
// means that the engine was left alone.
class TextRanges : public vkctest::TextModelFixture {
protected:
    // The logged calls of "ATE TextRange Suite", as "entry" or "entry:last argument" texts.
    std::vector<std::string> rangeCalls() const {
        std::vector<std::string> found;
        // The last argument is added when a call has more than one, so collapse(20) reads "36:1",
        // while a call with a single argument gives just its entry number.
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == "ATE TextRange Suite")
                found.push_back(std::to_string(call.entry) +
                                (call.args.size() > 1 ? ":" + call.args.back().text() : std::string()));
        return found;
    }
};

TEST_F(TextRanges, ContentsRewriteLineEndsAndKeepEveryNul) {
    struct Case {
        const char* name;
        // NUL cases carry their length. In the one with NULs at both ends five characters go in
        // and five bytes come out, with the CR turned into LF between them.
        std::u16string text;
        const char* lineEnd;
        std::string expected;
    };
    const Case cases[] = {
        {"CR LF and CR to LF", u"a\r\nb\rc", "\n", "a\nb\nc"},
        {"to CR LF", u"a\r\nb\rc", "\r\n", "a\r\nb\r\nc"},
        {"to nothing", u"a\r\nb\rc", "", "abc"},
        {"a lone LF stays", u"a\nb", "\r\n", "a\nb"},
        {"empty", u"", "\n", ""},
        {"a NUL is a character", std::u16string(u"ab\0cd", 5), "\n", std::string("ab\0cd", 5)},
        {"NULs at both ends and a line end", std::u16string(u"\0a\r\0\0", 5), "\n", std::string("\0a\n\0\0", 5)},
        {"outside the basic plane", u"\u00E9\U0001F600", "\n", "\u00E9\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is replaced before the range is asked for, so the range covers the new text
        // from the start.
        ASSERT_TRUE(hs::setFrameText(host, A1, c.text));
        auto range = frameRange(A1);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->contents(c.lineEnd), c.expected);
    }
}

TEST_F(TextRanges, ANullRangeAnswersNothingAndCallsNothing) {
    vkc::core::TextRange null;
    // Copies the handle out of a temporary. The copy holds the wrapper, so the range lives on
    // after the temporary is gone.
    vkc::core::TextRange r0 = *frameRange(A1);
    startLog();
    EXPECT_EQ(null.start(), 0);
    EXPECT_EQ(null.end(), 0);
    EXPECT_EQ(null.size(), 0);
    EXPECT_EQ(null.move(3), 0);
    EXPECT_FALSE(null.hasLocalCharFeatures());
    EXPECT_FALSE(null.hasLocalParaFeatures());
    EXPECT_FALSE(null.setNamedCharStyle("x"));
    EXPECT_FALSE(null.setNamedParaStyle("x"));
    EXPECT_EQ(null.contents("\n"), "");
    EXPECT_EQ(std::unique_ptr<vkc::core::TextStory>(null.story()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextRange>(null.clone()), nullptr);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextCharFeatures>(null.uniqueCharFeatures()), nullptr);
    EXPECT_TRUE(null.paragraphs().empty());
    EXPECT_TRUE(null.words().empty());
    EXPECT_TRUE(null.runs().empty());
    EXPECT_TRUE(null.textFrames().empty());
    // The other side of the pair: a null range given a real argument must not touch the argument
    // either.
    null.insertAfter(r0);
    null.setRange(0, 1);
    null.remove();
    // A null argument does nothing either.
    r0.insertBefore(null);
    r0.setStory(vkc::core::TextStory());
    r0.setLocalCharFeatures(vkc::core::TextCharFeatures());
    // front() is evaluated just when the check fails, that is, when the log has at least one call,
    // so it is not read from an empty log.
    EXPECT_TRUE(host.callLog().empty()) << hs::describe(host.callLog().front());
}

TEST_F(TextRanges, PublicCodesReachTheirEntriesAndOthersCallNothing) {
    struct Case {
        const char* name;
        std::function<void(vkc::core::TextRange&)> act;
        // Calls expected in order. Public codes run in tens and the engine's from 0: collapse 10
        // becomes 0, 20 becomes 1, and change case 40 becomes 3. Codes outside the known ones,
        // such as 0, 30 for collapse or 50 for case, expect no call.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"collapse 30", [](vkc::core::TextRange& r) { r.collapse(30); }, {}},
        {"change case 0", [](vkc::core::TextRange& r) { r.changeCase(0); }, {}},
        {"change case 50", [](vkc::core::TextRange& r) { r.changeCase(50); }, {}},
        {"collapse to the end", [](vkc::core::TextRange& r) { r.collapse(20); }, {"36:1"}},
        {"collapse to the start", [](vkc::core::TextRange& r) { r.collapse(10); }, {"36:0"}},
        {"sentence case", [](vkc::core::TextRange& r) { r.changeCase(40); }, {"48:3"}},
        {"select", [](vkc::core::TextRange& r) { r.select(); }, {"46:0"}},
        {"add to the selection", [](vkc::core::TextRange& r) { r.select(true); }, {"46:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto range = frameRange(A1);
        ASSERT_TRUE(range);
        startLog();
        c.act(*range);
        EXPECT_EQ(rangeCalls(), c.expected);
        // Switched off before the range goes at the end of the round, so its release is not
        // logged.
        host.setCallLogEnabled(false);
    }
}

TEST_F(TextRanges, EditsChangeTheStoryAndTheRangeFollows) {
    auto r0 = frameRange(A1);
    ASSERT_TRUE(r0);
    // The clone can be narrowed without moving r0, yet both look at the same story, so edits
    // through one are read through the other.
    std::unique_ptr<vkc::core::TextRange> first(r0->clone());
    ASSERT_TRUE(first);
    EXPECT_NE(*first, *r0) << "a clone is another host range";
    first->setRange(0, 5);
    EXPECT_EQ(first->start(), 0);
    EXPECT_EQ(first->end(), 5);
    first->changeCase(10);
    EXPECT_EQ(r0->contents("\n"), "HELLO world\nSecond line");
    // The range grows over what is inserted after it: 0 to 5 becomes 0 to 6. The remove below
    // therefore takes the "!" along with "HELLO".
    first->insertAfter("!");
    EXPECT_EQ(first->contents("\n"), "HELLO!");
    EXPECT_EQ(first->size(), 6);
    first->remove();
    EXPECT_EQ(r0->contents("\r"), " world\rSecond line");
    // 23 characters, plus the "!", less the 6 removed, leaves 18; r0 followed both edits.
    EXPECT_EQ(r0->size(), 18);
}

// Every character given is inserted, NULs included, before or after the range.
TEST_F(TextRanges, InsertionsKeepEveryCharacter) {
    struct Case {
        const char* name;
        bool before;
        // UTF-8 bytes with an explicit length. In the third case the 4 bytes are NUL, two for one
        // accented letter, and NUL; after the 5 of "Hello" they make 9.
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"after, NUL inside", false, std::string("P\0Q", 3), std::string("HelloP\0Q", 8)},
        {"before, NUL inside", true, std::string("P\0Q", 3), std::string("P\0QHello", 8)},
        {"after, NUL first and last", false, std::string("\0\xC3\xA9\0", 4), std::string("Hello\0\xC3\xA9\0", 9)},
        {"before, plain", true, "ab", "abHello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hs::setFrameText(host, A1, u"Hello"));
        auto range = frameRange(A1);
        ASSERT_TRUE(range);
        c.before ? range->insertBefore(c.text) : range->insertAfter(c.text);
        // Read through a newly asked range, so the check sees what the frame now holds and not
        // just what the edited range reports.
        EXPECT_EQ(frameRange(A1)->contents("\n"), c.expected);
    }
}

} // namespace
