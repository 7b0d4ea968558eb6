// The host's text frames and text engine as a plug-in calls them: the frame of text art, its range, the range's size,
// bounds and text, the references the engine counts, and the glyph outlines an expansion makes of a frame.
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"
#include "HostText.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Members are initialised in the order they are declared, and later ones need earlier ones: the
// host comes first, then the plug-in and its suites, and the document must be open before its
// current layer and the frame on it can be reached. Each test gets a fixture of its own, so no
// count in the engine's audit carries over.
class HostTextEngine : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Text");
    const HostAITextFrameSuite* frameArt = acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
    const HostATETextFrameSuite* frames = acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
    const HostATETextRangeSuite* ranges = acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
    const HostAIExpandSuite* expansion = acquire<HostAIExpandSuite>(host, "AI Expand Suite", 3);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle l0 = hs::layerGroupArt(host, hs::currentLayer(host));
    // Artboard (0, 0) to (60, 30): the host's y runs up.
    HostArtHandle frame = hs::addRectArt(host, l0, kHostTextFrameArt, HostRealRect{0, 0, 60, -30});

    void SetUp() override { ASSERT_TRUE(frameArt && frames && ranges && expansion && frame); }

    // The frame reference is released once the range is in hand, so the range stands alone in the
    // audit. The caller owns it and must release it.
    HostTextRangeRef wholeRange(const std::u16string& text) {
        EXPECT_TRUE(hs::setFrameText(host, frame, text));
        HostTextFrameRef f = nullptr;
        EXPECT_EQ(frameArt->getTextFrameOfArt(frame, &f), kHostNoErr);
        HostTextRangeRef r = nullptr;
        EXPECT_EQ(frames->getTextRange(f, 1, &r), kHostNoErr);
        frames->release(f);
        return r;
    }
    // The room is counted in UTF-16 units. If the call left the count at -1, the cast would make
    // it the largest size and substr would return the whole buffer, so the '#' filling would show
    // in the failed comparison.
    std::u16string contents(HostTextRangeRef r, int32_t room) {
        std::u16string buffer(size_t(room), u'#');
        int32_t written = -1;
        EXPECT_EQ(ranges->getContents(r, buffer.data(), room, &written), kHostNoErr);
        return buffer.substr(0, size_t(written));
    }
};

TEST_F(HostTextEngine, AFrameLeadsToARangeOverItsWholeTextThatNarrowsWithinIt) {
    HostTextRangeRef r = wholeRange(u"a\U0001F600b");
    int32_t size = -1;
    ASSERT_EQ(ranges->getSize(r, &size), kHostNoErr);
    // The letters take one unit each and the emoji a surrogate pair: 1 + 2 + 1 = 4.
    EXPECT_EQ(size, 4) << "UTF-16 units";
    EXPECT_EQ(contents(r, 10), u"a\U0001F600b");
    // Room for two units cuts the pair in half: the high surrogate is returned without its low
    // one.
    EXPECT_EQ(contents(r, 2), u"a\xD83D") << "no more than the room";

    struct Case {
        int32_t start, end;
        HostErr error;
        std::u16string text;
    };
    // The rows run in order on one range, and each start and end counts from the start of the
    // frame's text: after 3..4 has narrowed the range to "b", 1..3 still reaches the emoji. A
    // refused row's text is not compared, so the last three rows expect the empty string that 2..2
    // left.
    const Case cases[] = {
        {3, 4, kHostNoErr, u"b"},         {1, 3, kHostNoErr, u"\U0001F600"}, {2, 2, kHostNoErr, u""},
        {3, 2, kHostOutOfRangeErr, u"b"}, {-1, 1, kHostOutOfRangeErr, u"b"}, {0, 5, kHostOutOfRangeErr, u"b"},
    };
    std::u16string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(ranges->setRange(r, c.start, c.end), c.error);
        if (!c.error)
            expected = c.text;
        EXPECT_EQ(contents(r, 10), expected) << "a refused range leaves the last one";
    }
    // The range has to go before the audit, which would otherwise list it as held.
    ranges->release(r);
    EXPECT_TRUE(hs::textEngineAudit(host).clean()) << hs::describe(hs::textEngineAudit(host));
}

TEST_F(HostTextEngine, OnlyTextFrameArtHasAFrame) {
    HostArtHandle path = hs::addPathData(host, l0, "M0 0 L10 0");
    HostTextFrameRef f = nullptr;
    EXPECT_EQ(frameArt->getTextFrameOfArt(path, &f), kHostBadParameterErr);
    EXPECT_EQ(f, nullptr);
    // The refused call must not leave a counted reference behind, since the caller got no pointer
    // to release.
    EXPECT_TRUE(hs::textEngineAudit(host).held.empty());
    EXPECT_FALSE(hs::setFrameText(host, path, u"x"));
}

TEST_F(HostTextEngine, TheLedgerCountsEachReferenceAndCatchesOverReleasesAndDeadCalls) {
    HostTextRangeRef r = wholeRange(u"abc");
    ranges->addRef(r);
    // Null is accepted by both calls and leaves no trace: the count below stays at 2 and nothing
    // is logged as an over-release or a dead call.
    ranges->addRef(nullptr);
    ranges->release(nullptr);
    EXPECT_EQ(ranges->isNull(nullptr), 1);
    EXPECT_EQ(ranges->isNull(r), 0);
    hs::TextEngineAudit audit = hs::textEngineAudit(host);
    // A fatal check, because the next lines index the first entry.
    ASSERT_EQ(audit.held.size(), 1u) << "the frame went with its one release";
    EXPECT_EQ(audit.held[0].kind, "text range");
    EXPECT_EQ(audit.held[0].count, 2);
    EXPECT_TRUE(audit.overReleases.empty() && audit.deadCalls.empty());

    ranges->release(r);
    ranges->release(r);
    EXPECT_TRUE(hs::textEngineAudit(host).clean()) << "the last release ends the range";
    // The count ran 2, 1, 0 above, so this third release is one too many. The engine still
    // recognises the pointer and logs the call instead of failing.
    ranges->release(r);
    int32_t size = 0;
    EXPECT_EQ(ranges->getSize(r, &size), kHostDeadHandleErr);
    EXPECT_EQ(ranges->isNull(r), 1);
    audit = hs::textEngineAudit(host);
    EXPECT_EQ(audit.overReleases.size(), 1u);
    // The two are getSize and isNull on the ended range. The extra release is counted only among
    // the over-releases.
    EXPECT_EQ(audit.deadCalls.size(), 2u);
    EXPECT_FALSE(audit.clean());
}

// A glyph outline read back: its cell (column, line) and whether it has a hole.
struct Glyph {
    int column, line;
    bool hole;
    bool operator==(const Glyph&) const = default;
};

// Reads the outlines back to front, since the expansion puts the last character first; the result
// is in reading order. A gtest ASSERT cannot be used in a function that returns a value, so at()
// guards the indexing by throwing when a child or segment is missing.
std::vector<Glyph> glyphsOf(const hs::Host& host, HostArtHandle group) {
    std::vector<Glyph> glyphs;
    const std::vector<HostArtHandle> children = hs::artInfo(host, group).children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        hs::ArtInfo info = hs::artInfo(host, *it);
        // A character with a hole is a compound path: child 0 is the outer box, child 1 the hole.
        // Any other is a bare path.
        bool hole = info.type == kHostCompoundPathArt;
        hs::ArtInfo outline = hole ? hs::artInfo(host, info.children.at(0)) : info;
        EXPECT_EQ(outline.type, kHostPathArt);
        EXPECT_TRUE(outline.closed);
        EXPECT_EQ(outline.segments.size(), 4u);
        // Segments 0 and 2 are opposite corners of the four-point box. With y running up, the top
        // has the larger v.
        const HostRealPoint topLeft = outline.segments.at(0).p, bottomRight = outline.segments.at(2).p;
        EXPECT_EQ(bottomRight.h - topLeft.h, hs::kGlyphWidth);
        EXPECT_EQ(topLeft.v - bottomRight.v, hs::kGlyphHeight);
        if (hole) {
            hs::ArtInfo inner = hs::artInfo(host, info.children.at(1));
            // The hole starts 2 right of and 3 below the outer corner and ends at 6 and 9, so it
            // is 4 wide and 6 high.
            EXPECT_EQ(inner.segments.at(0).p.h, topLeft.h + 2);
            EXPECT_EQ(inner.segments.at(0).p.v, topLeft.v - 3);
            EXPECT_EQ(inner.segments.at(2).p.h, topLeft.h + 6);
            EXPECT_EQ(inner.segments.at(2).p.v, topLeft.v - 9);
        }
        glyphs.push_back(Glyph{int(topLeft.h / hs::kGlyphAdvance), int(-topLeft.v / hs::kGlyphLineHeight), hole});
    }
    return glyphs;
}

TEST_F(HostTextEngine, ExpandingTextMakesOneOutlineACharacterInReverseReadingOrder) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<Glyph> glyphs;
    };
    const Case cases[] = {
        {"a space keeps its cell", u"ab c", {{0, 0, false}, {1, 0, false}, {3, 0, false}}},
        {"o and O have holes", u"oxO", {{0, 0, true}, {1, 0, false}, {2, 0, true}}},
        {"CR, LF and CR LF end one line each",
         u"a\r\nb\rc\nd",
         {{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, false}}},
        {"a character outside the BMP is one", u"a\U0001F600b", {{0, 0, false}, {1, 0, false}, {2, 0, false}}},
        {"blank characters draw nothing", u"\t\u2003\u3000\u200Dz", {{4, 0, false}}},
        {"no text, an empty group", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Expanding uses up the frame, as the check on live art below shows, so each case needs a
        // new one.
        HostArtHandle f = hs::addRectArt(host, l0, kHostTextFrameArt, HostRealRect{0, 0, 60, -30});
        ASSERT_TRUE(hs::setFrameText(host, f, c.text));
        ASSERT_EQ(expansion->expand(f, kHostExpandTextOutlines, 1), kHostNoErr);
        EXPECT_FALSE(hs::isLiveArt(host, f));
        // Groups from earlier cases stay on the layer, so this case's group is taken from the back
        // of the children.
        HostArtHandle group = hs::artInfo(host, l0).children.back();
        EXPECT_EQ(hs::artInfo(host, group).type, kHostGroupArt);
        EXPECT_EQ(glyphsOf(host, group), c.glyphs);
    }
}

TEST_F(HostTextEngine, ExpandingTextWithoutTheOutlineFlagCopiesTheFrame) {
    ASSERT_TRUE(hs::setFrameText(host, frame, u"ab"));
    ASSERT_EQ(expansion->expand(frame, 0, 1), kHostNoErr);
    // Even without outlines the result is wrapped in a group, whose one child is a frame holding
    // the same text.
    hs::ArtInfo group = hs::artInfo(host, hs::artInfo(host, l0).children.back());
    ASSERT_EQ(group.children.size(), 1u);
    EXPECT_EQ(hs::frameText(host, group.children[0]), u"ab");
}

} // namespace
