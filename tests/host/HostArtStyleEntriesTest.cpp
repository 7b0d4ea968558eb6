// The host's art-style and style-parser entries as a plug-in calls them: names and their default flag, kind and
// flag word, validity; parsers, their snapshots and the items that die with them; dead handles.
#include <vector>

#include "HostArtModel.h"
#include "HostArtStyles.h"
#include "HostTestSupport.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Drives the art-style and style-parser suites through their function tables and checks each
// answer against the look stored in the model or the model's own record of the parser. The fixture
// opens a document, adds one style and gives it a known look before each test, so expected counts,
// flags and focus items trace back to that look. A parser is made first, then pointed at a style;
// from then on it answers from what it took at the parse, until another parse or its disposal ends
// those items. The error code here is used only for injected failures.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Members initialise in declaration order and depend on it: the suites, document and styles all
// need the host above them, and the dead handle's initialiser opens its own document on that same
// host.
class HostArtStyles : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Styles");
    const HostAIArtStyleSuite* styles = acquire<HostAIArtStyleSuite>(host, "AI Art Style Suite", 6);
    const HostAIArtStyleParserSuite* parsers = acquire<HostAIArtStyleParserSuite>(host, "AI Art Style Parser Suite", 7);
    HostDocumentRef doc = host.openDocument();
    HostArtStyleHandle style = hs::addArtStyle(host, doc);
    // Two fills and a stroke, focus on the second fill, one pre-effect, two post-effects.
    hs::ArtStyleLook look = [] {
        hs::ArtStyleLook l;
        l.name = u"Glow";
        l.defaultName = false;
        l.kind = 2;
        l.flags = 0x40 | 0x10000;
        l.paintFields = {true, false, true};
        l.preEffects = 1;
        l.postEffects = 2;
        // An index into the paint fields above, so the focus fill is the third field. No focus
        // stroke is set, which is why a parser later hands back null for it.
        l.focusFill = 2;
        l.queries = {true, false, false, true};
        return l;
    }();
    // A style the host gave out and took back with its document.
    HostArtStyleHandle dead = [this] {
        // A second document is used so that closing it ends only this style; the fixture's own
        // document and style stay alive.
        const HostDocumentRef closed = host.openDocument();
        const HostArtStyleHandle gone = hs::addArtStyle(host, closed);
        host.closeDocument(closed);
        return gone;
    }();

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test calls through a
        // null suite pointer.
        ASSERT_TRUE(styles && parsers && style);
        ASSERT_TRUE(hs::setArtStyleLook(host, style, look));
    }

    // Makes a parser and parses the style into it. The checks are EXPECT because the fatal ASSERT
    // forms need a function returning void. The caller disposes the parser.
    HostStyleParserRef parsed(HostArtStyleHandle s) {
        HostStyleParserRef parser = nullptr;
        EXPECT_EQ(parsers->newParser(&parser), kHostNoErr);
        EXPECT_EQ(parsers->parseStyle(parser, s), kHostNoErr);
        return parser;
    }
};

TEST_F(HostArtStyles, NameIsReadIntoTheGivenStringOrANewOneAndSettingItEndsTheDefault) {
    // The fixture's style already has a non-default name, so a newly added one is needed to see
    // the default flag set.
    const HostArtStyleHandle fresh = hs::addArtStyle(host, doc);
    // Null on entry asks the call for a new string; further down the same call gets an existing
    // string to fill.
    HostUnicodeStringRef made = nullptr;
    HostBool isDefault = 0;
    ASSERT_EQ(styles->getArtStyleName(fresh, &made, &isDefault), kHostNoErr);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(host.stringText(made), hs::artStyleLook(host, fresh)->name);

    const HostUnicodeStringRef given = host.newString(u"Neu ä");
    ASSERT_EQ(styles->setArtStyleName(fresh, given), kHostNoErr);
    HostUnicodeStringRef into = host.newString(u"");
    ASSERT_EQ(styles->getArtStyleName(fresh, &into, &isDefault), kHostNoErr);
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(host.stringText(into), u"Neu ä");
    EXPECT_EQ(styles->setArtStyleName(fresh, nullptr), kHostBadParameterErr);
}

TEST_F(HostArtStyles, KindFlagsAndValidityAreAsStored) {
    int16_t kind = 0;
    EXPECT_EQ(styles->getArtStyleType(style, &kind), kHostNoErr);
    EXPECT_EQ(kind, 2);
    // The second argument is a mask over the stored flags. With every bit set the whole word
    // returns, 0x40 | 0x10000 = 0x10040; the mask 0x40 leaves 0x40, and 0x1 meets no stored bit
    // and gives 0.
    EXPECT_EQ(styles->getArtStyleFlags(style, -1), 0x10040);
    EXPECT_EQ(styles->getArtStyleFlags(style, 0x40), 0x40);
    EXPECT_EQ(styles->getArtStyleFlags(style, 0x1), 0);
    EXPECT_TRUE(styles->isArtStyleValid(style));
    EXPECT_TRUE(styles->isArtStyleValid(hs::defaultArtStyle(host, doc)));
    EXPECT_FALSE(styles->isArtStyleValid(dead));
}

TEST_F(HostArtStyles, DeadStylesAndParsersAnswerErrorsWithTheOutsUntouched) {
    // The outs start with recognisable values, so any write by a failing call shows. The name
    // needs two checks, since a call could replace the reference or write into the string it
    // refers to.
    const HostUnicodeStringRef marker = host.newString(u"m");
    HostUnicodeStringRef name = marker;
    HostBool flag = 7;
    int16_t kind = 9;
    EXPECT_EQ(styles->getArtStyleName(dead, &name, &flag), kHostDeadHandleErr);
    EXPECT_EQ(styles->getArtStyleType(dead, &kind), kHostDeadHandleErr);
    // Flags come back as the return value with no error code beside them, so a dead style reads as
    // 0, the same as a style with no matching bits.
    EXPECT_EQ(styles->getArtStyleFlags(dead, -1), 0);
    EXPECT_EQ(name, marker);
    EXPECT_EQ(host.stringText(marker), u"m");
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(kind, 9);

    const HostStyleParserRef parser = parsed(style);
    ASSERT_EQ(parsers->disposeParser(parser), kHostNoErr);
    // A made-up non-null value that is only compared, never dereferenced.
    HostParserPaintField field = reinterpret_cast<HostParserPaintField>(uintptr_t(1));
    EXPECT_EQ(parsers->getPaintFieldAt(parser, 0, &field), kHostDeadHandleErr);
    EXPECT_EQ(parsers->getFocusFill(parser, &field), kHostDeadHandleErr);
    EXPECT_EQ(field, reinterpret_cast<HostParserPaintField>(uintptr_t(1)));
    EXPECT_EQ(parsers->countPaintFields(parser), 0);
    EXPECT_EQ(parsers->disposeParser(parser), kHostDeadHandleErr);
    HostStyleParserRef other = parsed(style);
    // The dead style fails the parse but not the parser, which can still be disposed normally.
    EXPECT_EQ(parsers->parseStyle(other, dead), kHostDeadHandleErr);
    EXPECT_EQ(parsers->disposeParser(other), kHostNoErr);
    // Three calls on the dead style, four on the disposed parser and one parse of the dead style
    // make 8. The calls that succeed add nothing.
    EXPECT_EQ(host.deadHandleCalls().size(), 8u);
}

TEST_F(HostArtStyles, AParserAnswersTheSnapshotOfItsStyle) {
    const HostStyleParserRef parser = parsed(style);
    // Changes after the parse are not the parser's.
    hs::ArtStyleLook changed = look;
    // Only the model's style is changed, through a copy, so the fixture's look still holds the
    // values the parser must answer. The effect counts are left as they were.
    changed.paintFields = {};
    changed.queries = {};
    ASSERT_TRUE(hs::setArtStyleLook(host, style, changed));

    EXPECT_NE(parsers->isStyleParseable(parser), 0);
    EXPECT_EQ(parsers->countPaintFields(parser), 3);
    EXPECT_EQ(parsers->countPreEffects(parser), 1);
    EXPECT_EQ(parsers->countPostEffects(parser), 2);
    const bool queries[] = {bool(parsers->parserQuery31(parser)), bool(parsers->parserQuery32(parser)),
                            bool(parsers->parserQuery33(parser)), bool(parsers->parserQuery34(parser))};
    // Query i belongs to suite entry 31 + i, so the stored true, false, false, true are the
    // answers of entries 31 to 34.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(queries[i], look.queries[size_t(i)]) << "entry " << 31 + i;

    const hs::StyleParserInfo info = *hs::styleParserInfo(host, parser);
    EXPECT_EQ(info.style, style);
    std::vector<HostParserPaintField> fields;
    for (int32_t i = 0; i < 3; ++i) {
        HostParserPaintField field = nullptr;
        ASSERT_EQ(parsers->getPaintFieldAt(parser, i, &field), kHostNoErr);
        fields.push_back(field);
    }
    // Handles must match the model's list in order too, as the index is how a plug-in tells one
    // field from another.
    EXPECT_EQ(fields, info.paintFields);
    HostParserPaintField field = nullptr;
    // With three fields the valid indexes are 0 to 2, so 3 is the first one past the end; a
    // negative index gets the same error.
    EXPECT_EQ(parsers->getPaintFieldAt(parser, 3, &field), kHostOutOfRangeErr);
    EXPECT_EQ(parsers->getPaintFieldAt(parser, -1, &field), kHostOutOfRangeErr);
    HostParserEffect effect = nullptr;
    EXPECT_EQ(parsers->getPreEffectAt(parser, 0, &effect), kHostNoErr);
    EXPECT_EQ(effect, info.preEffects.at(0));
    EXPECT_EQ(parsers->getPostEffectAt(parser, 1, &effect), kHostNoErr);
    EXPECT_EQ(effect, info.postEffects.at(1));
    EXPECT_EQ(parsers->getPostEffectAt(parser, 2, &effect), kHostOutOfRangeErr);

    ASSERT_EQ(parsers->getFocusFill(parser, &field), kHostNoErr);
    EXPECT_EQ(field, fields[2]);
    // Having no focus stroke is a success with a null field, not an error. The variable still
    // holds the focus fill from the call before, so null proves that the out was written.
    ASSERT_EQ(parsers->getFocusStroke(parser, &field), kHostNoErr);
    EXPECT_EQ(field, nullptr);
    HostParserBlendField blend = nullptr;
    ASSERT_EQ(parsers->getBlendField(parser, &blend), kHostNoErr);
    EXPECT_EQ(blend, info.blendField);
    EXPECT_NE(blend, nullptr);

    // Disposing the parser kills its items.
    EXPECT_TRUE(hs::isLiveStyleItem(host, fields[0]));
    EXPECT_TRUE(hs::isLiveStyleItem(host, blend));
    ASSERT_EQ(parsers->disposeParser(parser), kHostNoErr);
    EXPECT_FALSE(hs::isLiveStyleItem(host, fields[0]));
    EXPECT_FALSE(hs::isLiveStyleItem(host, blend));
    EXPECT_TRUE(hs::liveStyleParsers(host).empty());
}

TEST_F(HostArtStyles, AParserTellsAnUnparsableStyleAndAnswersNothingBeforeItParses) {
    HostStyleParserRef parser = nullptr;
    ASSERT_EQ(parsers->newParser(&parser), kHostNoErr);
    // A live parser with nothing parsed is not a dead handle: the counts answer 0 and the blend
    // field is refused as a bad parameter.
    EXPECT_EQ(parsers->isStyleParseable(parser), 0);
    EXPECT_EQ(parsers->countPaintFields(parser), 0);
    HostParserBlendField blend = nullptr;
    EXPECT_EQ(parsers->getBlendField(parser, &blend), kHostBadParameterErr);

    look.parseable = false;
    ASSERT_TRUE(hs::setArtStyleLook(host, style, look));
    // Parsing an unparseable style still returns no error, so a caller has to ask isStyleParseable
    // to find out.
    ASSERT_EQ(parsers->parseStyle(parser, style), kHostNoErr);
    EXPECT_EQ(parsers->isStyleParseable(parser), 0);
    // A second parse of another style replaces the snapshot, and the items with it.
    const HostStyleParserRef before = parsed(style);
    // Taken before the second parse, because afterwards the model's record lists the new items and
    // the old handle could no longer be found there. The style is still marked unparseable here,
    // yet its paint fields are recorded.
    const HostParserPaintField oldField = hs::styleParserInfo(host, before)->paintFields.at(0);
    ASSERT_EQ(parsers->parseStyle(before, hs::defaultArtStyle(host, doc)), kHostNoErr);
    EXPECT_NE(parsers->isStyleParseable(before), 0);
    EXPECT_EQ(parsers->countPaintFields(before), 0);
    EXPECT_FALSE(hs::isLiveStyleItem(host, oldField));
    EXPECT_EQ(parsers->disposeParser(parser), kHostNoErr);
    EXPECT_EQ(parsers->disposeParser(before), kHostNoErr);
}

TEST_F(HostArtStyles, InjectedFailuresReachTheCaller) {
    // The numbers are the suite version and the entry's index in the suite: 0 is newParser here,
    // and 32 is getArtStyleFlags below.
    host.failEntry("AI Art Style Parser Suite", 7, 0, kRefused);
    HostStyleParserRef parser = nullptr;
    EXPECT_EQ(parsers->newParser(&parser), kRefused);
    EXPECT_EQ(parser, nullptr);
    host.failEntry("AI Art Style Suite", 6, 32, kRefused);
    // This entry has no error return, so the injected failure shows as 0 where the stored word
    // would give 0x10040.
    EXPECT_EQ(styles->getArtStyleFlags(style, -1), 0);
    EXPECT_TRUE(hs::liveStyleParsers(host).empty());
}

} // namespace
