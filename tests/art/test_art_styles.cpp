// Art styles through the public handle and the host-side style object: one record and one parse per host style, the
// parser's counts and items, names, kinds and flags, what an unparsable or empty style answers, and the art handle's
// style operations.
#include "Host.h"
#include "HostArtModel.h"
#include "HostArtStyles.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaiError.h"
#include "vkcaipArt.h"
#include "vkcaipArtStyle.h"
#include "vkccoreArt.h"
#include "vkccoreArtStyle.h"
#include "vkccore__IntArtStyleData.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::Art;
using vkc::core::ArtStyle;
using StylePtr = std::unique_ptr<ArtStyle>;

constexpr const char* kStyles = "AI Art Style Suite";
constexpr const char* kParsers = "AI Art Style Parser Suite";
// An error code for failEntry to inject; the tests check how the style code answers a refusal, not
// the code itself.
constexpr HostErr kRefused = hostErrCode("NOPE");

// Y "Glow": two fills and a stroke, one pre-effect, two post-effects, focus on the first fill; arts A1 and A2 wear Y.
class ArtStyleTest : public vkctest::PluginFixture {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // flag is in place when PluginFixture::SetUp runs.
    ArtStyleTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        const HostArtHandle top = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        a1 = hostsim::addPathData(host, top, "M0 0 L10 0 L10 10 Z");
        a2 = hostsim::addPathData(host, top, "M0 0 L5 0 L5 5 Z");
        y = hostsim::addArtStyle(host, document);
        d = hostsim::defaultArtStyle(host, document);
        glow.name = u"Glow";
        glow.defaultName = false;
        glow.kind = 1;
        // These two bits come out of styleFlags() as 0x100 | 0x400, which is the 0x500 expected in
        // later tests.
        glow.flags = 0x40 | 0x10000;
        // True stands for a fill and false for a stroke, so index 1 is the second fill and index 3
        // is one past the end.
        glow.paintFields = {true, true, false};
        glow.preEffects = 1;
        glow.postEffects = 2;
        glow.focusFill = 0;
        // Alternating answers, so that a query reading its neighbour's entry gives the wrong
        // value.
        glow.queries = {true, false, true, false};
        ASSERT_TRUE(hostsim::setArtStyleLook(host, y, glow));
        ASSERT_TRUE(hostsim::setArtStyleLook(host, d, hostsim::ArtStyleLook{}));
        setStyle(a1, y);
        setStyle(a2, y);
    }
    // Runs after the test body's local handles are destroyed, so a record or parser found here was
    // leaked by the code under test. The checks come before PluginFixture::TearDown because they
    // still need the globals and the host. A test that provokes a dead-handle call on purpose has
    // to clear that list itself.
    void TearDown() override {
        EXPECT_TRUE(coreGlobals()->artStyleRegistry.isEmpty()) << "style records left registered";
        EXPECT_TRUE(coreGlobals()->artRegistry.isEmpty()) << "art records left registered";
        EXPECT_TRUE(hostsim::liveStyleParsers(host).empty()) << "style parsers left at the host";
        for (const HostCall& call : host.deadHandleCalls())
            ADD_FAILURE() << "given a dead handle: " << hostsim::describe(call);
        PluginFixture::TearDown();
    }

    // Sets the style through the vkc::aip layer and confirms it at the host. An ASSERT in a helper
    // leaves only the helper, so SetUp goes on after a failure here.
    void setStyle(HostArtHandle art, HostArtStyleHandle style) {
        const HostArtStyleHandle replacement = style;
        vkc::aip::Art(art).setArtStyle(std::make_unique<vkc::aip::ArtStyle>(replacement).get());
        ASSERT_EQ(hostsim::artInfo(host, art).style, style);
    }
    // Makes a new implementation object and a new handle on every call, so two calls for one host
    // object test sharing between handles rather than reuse of a handle.
    std::unique_ptr<Art> artOf(HostArtHandle art) { return vkc::core::wrapArt(new vkc::aip::Art(art)); }
    StylePtr wrap(HostArtStyleHandle style) { return vkc::core::wrapArtStyle(new vkc::aip::ArtStyle(style)); }
    // Returns copies, so a result outlives a later clearCallLog(). It sees only what was logged
    // since startLog(), and the entry is a function's index within its suite.
    std::vector<HostCall> calls(const std::string& suite, int32_t entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == suite && call.entry == entry)
                found.push_back(call);
        return found;
    }
    // Counts calls to any entry of the suite, which lets a test show that nothing besides the
    // entries it names was used.
    size_t callCount(const std::string& suite) const {
        size_t n = 0;
        for (const HostCall& call : host.callLog())
            n += call.suite == suite;
        return n;
    }
    // Clearing makes the counts start here, so whatever a test arranges before this call is left
    // out of them.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // Describes the single live parser. An ASSERT cannot be used in a function that returns a
    // value, so a wrong count is recorded with EXPECT and an empty list yields an empty
    // description instead of reaching front().
    hostsim::StyleParserInfo onlyParser() const {
        const std::vector<HostStyleParserRef> parsers = hostsim::liveStyleParsers(host);
        EXPECT_EQ(parsers.size(), 1u);
        return parsers.empty() ? hostsim::StyleParserInfo{} : *hostsim::styleParserInfo(host, parsers.front());
    }

    HostDocumentRef document = nullptr;
    HostArtHandle a1 = nullptr, a2 = nullptr;
    HostArtStyleHandle y = nullptr, d = nullptr;
    hostsim::ArtStyleLook glow;
};

TEST_F(ArtStyleTest, HandlesOfOneStyleShareOneRecordParsedOnceAndDisposedWithTheLast) {
    startLog();
    // The art handle is a temporary that is gone at the end of this statement, so the style has to
    // stand without it.
    StylePtr first = artOf(a1)->artStyle();
    StylePtr second = artOf(a2)->artStyle();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(*first == *second);
    EXPECT_EQ(first->handle(), y);
    EXPECT_EQ(coreGlobals()->artStyleRegistry.size(), 1u);
    // Entry 2 is the parse, with the style as its second argument, and entry 1, counted further
    // down, is the disposal. One call each for two handles shows that the second handle found the
    // first one's record.
    for (int entry : {0, 2, 4})
        EXPECT_EQ(calls(kParsers, entry).size(), 1u) << "parser entry " << entry;
    ASSERT_EQ(calls(kParsers, 2).size(), 1u);
    EXPECT_EQ(calls(kParsers, 2)[0].args.at(1), HostArg(y));
    // The count stays at one per suite even though two handles were made and both used the suites.
    for (const auto& [suite, version] : {std::pair{kParsers, 7}, {kStyles, 6}, {"AI Unicode String Suite", 7}})
        EXPECT_EQ(host.acquisitionCount(pluginRef, suite, version), 1) << suite;

    {
        // The copy shares Y's record, so the second live parser belongs to the default style.
        // Assigning over the only handle of that style drops its record at once, which brings the
        // count back to one before the scope ends.
        const ArtStyle copy(*first);
        StylePtr assigned = wrap(d);
        EXPECT_EQ(hostsim::liveStyleParsers(host).size(), 2u);
        *assigned = copy;
        EXPECT_TRUE(*assigned == *first);
        EXPECT_EQ(hostsim::liveStyleParsers(host).size(), 1u) << "the default style's record went";
    }
    // Cleared after the scope above, so the default style's disposal is not counted with Y's.
    host.clearCallLog();
    first.reset();
    // The second handle still holds the record, so the parser must outlive the first handle;
    // disposing here would leave the second with a dead parser.
    EXPECT_TRUE(calls(kParsers, 1).empty());
    EXPECT_EQ(hostsim::liveStyleParsers(host).size(), 1u);
    second.reset();
    EXPECT_EQ(calls(kParsers, 1).size(), 1u);
    EXPECT_TRUE(coreGlobals()->artStyleRegistry.isEmpty());
}

TEST_F(ArtStyleTest, CountsAndItemsComeFromTheParse) {
    StylePtr style = artOf(a1)->artStyle();
    ASSERT_NE(style, nullptr);
    // Taken while this style is the only one wrapped, since onlyParser() expects exactly one live
    // parser. Its item lists are what the handles below are compared with.
    const hostsim::StyleParserInfo parsed = onlyParser();
    EXPECT_EQ(style->paintFieldCount(), 3);
    EXPECT_EQ(style->preEffectCount(), 1);
    EXPECT_EQ(style->postEffectCount(), 2);

    const auto field = style->paintFieldAt(1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->data()->style, y);
    EXPECT_EQ(field->data()->item, parsed.paintFields.at(1));
    // Both ends of the range answer null: 3 equals the count, and -1 must not be used as an index.
    EXPECT_EQ(style->paintFieldAt(3), nullptr);
    EXPECT_EQ(style->paintFieldAt(-1), nullptr);
    const auto fill = style->focusFill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->data()->item, parsed.paintFields.at(0));
    // The look names a focus fill but no focus stroke, and a missing focus is a null handle, not a
    // handle on an empty item.
    EXPECT_EQ(style->focusStroke(), nullptr);
    const auto pre = style->preEffectAt(0);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->data()->item, parsed.preEffects.at(0));
    const auto post = style->postEffectAt(1);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->data()->style, y);
    EXPECT_EQ(post->data()->item, parsed.postEffects.at(1));
    EXPECT_EQ(style->postEffectAt(2), nullptr);
    // The blend field is there without being set up in the look: a parsed style has exactly one,
    // and it takes no index.
    const auto blend = style->blendField();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->data()->item, parsed.blendField);
    EXPECT_EQ(blend->data()->word, 0);

    const bool queries[] = {style->parserQuery31(), style->parserQuery32(), style->parserQuery33(),
                            style->parserQuery34()};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(queries[i], glow.queries[i]) << "query " << 31 + i;
}

TEST_F(ArtStyleTest, AParseReflectsTheStyleWhenItsFirstHandleWasMade) {
    StylePtr first = artOf(a1)->artStyle();
    // The look changes while the first handle keeps the record alive. The second handle joins that
    // record and so still counts three fields; only after both are gone does a new handle parse
    // again and count one. Code that edits a style cannot expect existing handles to see new
    // counts.
    hostsim::ArtStyleLook changed = glow;
    changed.paintFields = {false};
    ASSERT_TRUE(hostsim::setArtStyleLook(host, y, changed));
    StylePtr second = artOf(a2)->artStyle();
    EXPECT_EQ(second->paintFieldCount(), 3);
    first.reset();
    second.reset();
    EXPECT_EQ(artOf(a2)->artStyle()->paintFieldCount(), 1) << "a new record parses again";
}

TEST_F(ArtStyleTest, StyleFlagsAndKindsAreTranslated) {
    // Host bits are moved, not passed through: the low six stay, 0x100 and 0x200 become 0x40 and
    // 0x80, 0x40 and 0x80 become 0x100 and 0x200, and 0x10000 and 0x20000 become 0x400 and 0x800.
    // Other host bits are dropped, so -1, with every bit set, gives exactly the twelve known ones,
    // 0xFFF.
    struct FlagCase {
        int32_t host;
        int32_t expected;
    } const flags[] = {
        {0x40 | 0x10000, 0x500},
        {0x1, 0x1},
        {0x2, 0x2},
        {0x4, 0x4},
        {0x8, 0x8},
        {0x10, 0x10},
        {0x20, 0x20},
        {0x100, 0x40},
        {0x200, 0x80},
        {0x40, 0x100},
        {0x80, 0x200},
        {0x10000, 0x400},
        {0x20000, 0x800},
        {0x400 | 0x800 | 0x1000 | 0x40000 | int32_t(0x80000000), 0},
        {-1, 0xFFF},
    };
    // One handle serves for the whole table, so flags and kind must be read from the host on each
    // call. The parser's counts behave differently and stay as they were when the record was made.
    StylePtr style = wrap(y);
    for (const FlagCase& c : flags) {
        SCOPED_TRACE(testing::Message() << "host flags 0x" << std::hex << c.host);
        glow.flags = c.host;
        ASSERT_TRUE(hostsim::setArtStyleLook(host, y, glow));
        EXPECT_EQ(style->styleFlags(), c.expected);
    }
    // Only 1 and 2 have a translation; zero, negative and unknown kinds fall to 0.
    struct KindCase {
        int16_t host;
        int32_t expected;
    } const kinds[] = {{1, 10}, {2, 20}, {3, 0}, {0, 0}, {-1, 0}};
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(testing::Message() << "host kind " << c.host);
        glow.kind = c.host;
        ASSERT_TRUE(hostsim::setArtStyleLook(host, y, glow));
        EXPECT_EQ(style->styleKind(), c.expected);
    }
}

TEST_F(ArtStyleTest, NamesAreTheStylesOwnAndADefaultNameCountsAsNone) {
    StylePtr style = wrap(y);
    StylePtr standard = wrap(d);
    EXPECT_EQ(style->name(), "Glow");
    EXPECT_FALSE(style->isAnonymous());
    EXPECT_FALSE(hostsim::artStyleLook(host, d)->name.empty()) << "the host has a generated name to hide";
    // The host does hold a name for this style, but marks it as a default one, so the handle
    // reports it as empty and the style as anonymous.
    EXPECT_EQ(standard->name(), "");
    EXPECT_TRUE(standard->isAnonymous());

    // Setting a name also ends the default state, otherwise the new name would be hidden like the
    // old one. The ä checks the conversion from UTF-8 to the host's UTF-16.
    standard->setName("Neu ä");
    EXPECT_EQ(standard->name(), "Neu ä");
    EXPECT_FALSE(standard->isAnonymous());
    EXPECT_EQ(hostsim::artStyleLook(host, d)->name, u"Neu ä");

    startLog();
    // A lone 0xFF byte is never valid UTF-8. The conversion has to throw before entry 9, the one
    // that sets the name, is reached, so the old name survives.
    EXPECT_THROW(style->setName("\xff"), ai::Error);
    EXPECT_TRUE(calls(kStyles, 9).empty());
    EXPECT_EQ(style->name(), "Glow");

    // Here the host refuses to give the name. The answer is an empty string rather than an
    // exception, and no host string may be left alive on that path.
    host.failEntry(kStyles, 6, 8, kRefused);
    EXPECT_EQ(style->name(), "") << "a name that cannot be read is no name";
    EXPECT_EQ(host.liveStrings(), 0u);
}

TEST_F(ArtStyleTest, ValidityIsAskedUntilTheHostDeniesIt) {
    const HostDocumentRef other = host.openDocument();
    // The style lives in a second document, so closing that one kills its handle while the
    // fixture's document stays open.
    StylePtr style = wrap(hostsim::addArtStyle(host, other));
    ASSERT_NE(style, nullptr);
    startLog();
    EXPECT_TRUE(style->isValid());
    ASSERT_TRUE(host.closeDocument(other));
    EXPECT_FALSE(style->isValid());
    // The check just above had to ask about a handle that was already dead. That call is expected,
    // so it is removed before TearDown treats it as a failure; any later one still counts.
    host.clearDeadHandleCalls();
    EXPECT_FALSE(style->isValid());
    EXPECT_EQ(style->name(), "");
    EXPECT_EQ(style->styleFlags(), 0);
    // One call answered yes and one answered no. The denial is remembered, so the third isValid(),
    // name() and styleFlags() make no call, while a yes has to be asked again each time.
    EXPECT_EQ(calls(kStyles, 24).size(), 2u);
    EXPECT_EQ(callCount(kStyles), 2u) << "an invalid style asks the host nothing more";
}

TEST_F(ArtStyleTest, AStyleThatCannotBeParsedHasNoParserButKeepsItsNameAndFlags) {
    // Each case breaks the parse at a different step, and disposals says how many parsers then
    // need disposing: none when entry 0 never produced one, one when a parser exists but the parse
    // fails.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        size_t disposals;
    } const cases[] = {
        {"unparsable",
         [&] {
             glow.parseable = false;
             ASSERT_TRUE(hostsim::setArtStyleLook(host, y, glow));
         },
         1},
        {"no parser", [&] { host.failEntry(kParsers, 7, 0, kRefused); }, 0},
        {"parse refused", [&] { host.failEntry(kParsers, 7, 2, kRefused); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Arranged before the handle is made, because the parse happens on wrapping and a later
        // failure would not touch it.
        c.arrange();
        startLog();
        StylePtr style = artOf(a1)->artStyle();
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(calls(kParsers, 1).size(), c.disposals) << "disposed at once";
        EXPECT_TRUE(hostsim::liveStyleParsers(host).empty());
        // A count of -1 tells a style without a parse from a parsed style that has no fields,
        // which would count 0.
        EXPECT_EQ(style->paintFieldCount(), -1);
        EXPECT_EQ(style->preEffectCount(), -1);
        EXPECT_EQ(style->postEffectCount(), -1);
        EXPECT_EQ(style->paintFieldAt(0), nullptr);
        EXPECT_EQ(style->focusFill(), nullptr);
        EXPECT_EQ(style->blendField(), nullptr);
        EXPECT_FALSE(style->parserQuery31());
        // Name and flags come from the style suite and not from the parser, so a failed parse
        // leaves them intact.
        EXPECT_EQ(style->name(), "Glow");
        EXPECT_EQ(style->styleFlags(), 0x500);
        // The handle must go before the next case: a surviving record would be shared and the next
        // arrangement never tried. The unchanged count below shows that the parser was not
        // disposed of a second time.
        style.reset();
        EXPECT_EQ(calls(kParsers, 1).size(), c.disposals) << "nothing left to dispose";
        host.clearFailures();
        glow.parseable = true;
        ASSERT_TRUE(hostsim::setArtStyleLook(host, y, glow));
    }
}

TEST_F(ArtStyleTest, AnEmptyHandleAnswersNeutrallyWithoutAskingTheHost) {
    vkc::aip::ArtStyle* none = nullptr;
    // The constructor takes the address of the implementation pointer; a null pointer behind it
    // makes an empty handle.
    const ArtStyle empty(&none);
    vkc::aip::ArtStyle* alsoNone = nullptr;
    const ArtStyle other(&alsoNone);
    // Wrapped before the log starts, since wrapping parses. It accounts for the one registered
    // record at the end, so the empty handles register nothing.
    StylePtr style = wrap(y);
    startLog();
    EXPECT_EQ(empty.handle(), nullptr);
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.paintFieldCount(), -1);
    EXPECT_EQ(empty.postEffectCount(), -1);
    EXPECT_EQ(empty.blendField(), nullptr);
    EXPECT_TRUE(empty.isAnonymous());
    EXPECT_EQ(empty.styleKind(), 0);
    EXPECT_EQ(empty.styleFlags(), 0);
    // Two empty handles are equal, and an empty one differs from a real one whichever side it
    // stands on.
    EXPECT_TRUE(empty == other);
    EXPECT_FALSE(empty != other);
    EXPECT_FALSE(empty == *style);
    EXPECT_FALSE(*style == empty);
    EXPECT_TRUE(*style != empty);
    EXPECT_TRUE(host.callLog().empty());
    EXPECT_EQ(coreGlobals()->artStyleRegistry.size(), 1u);
}

TEST_F(ArtStyleTest, WithoutARegistryAHandleStaysEmptyAndTheStyleStaysTheCallers) {
    // The globals are detached before the handle is built, so its constructor finds no registry to
    // put a record in.
    detachCoreGlobals();
    startLog();
    auto impl = std::make_unique<vkc::aip::ArtStyle>(y);
    vkc::aip::ArtStyle* given = impl.get();
    const ArtStyle style(&given);
    // The pointer passed in is left as it was, so the unique_ptr remains the owner and deletes the
    // object. Had the handle kept it as well, it would be deleted twice.
    EXPECT_EQ(given, impl.get());
    EXPECT_EQ(style.handle(), nullptr);
    EXPECT_EQ(style.paintFieldCount(), -1);
    EXPECT_TRUE(calls(kParsers, 0).empty());
    // A release without a registry does nothing: the fresh record goes once the registry is back.
    reattachCoreGlobals();
}

TEST_F(ArtStyleTest, ArtTakesAStyleFromAHandleAndIgnoresAnEmptyOne) {
    StylePtr standard = wrap(d);
    startLog();
    const std::unique_ptr<Art> art = artOf(a1);
    art->setArtStyle(standard.get());
    const std::vector<HostCall> set = calls(kStyles, 6);
    ASSERT_EQ(set.size(), 1u);
    // The host gets the art first and then the style.
    EXPECT_EQ(set[0].args, (std::vector<HostArg>{HostArg(a1), HostArg(d)}));
    StylePtr now = art->artStyle();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(*now == *standard);
    // A1's new style joins the record that the wrapped default style already holds, so the
    // registry does not grow.
    EXPECT_EQ(coreGlobals()->artStyleRegistry.size(), 1u);

    vkc::aip::ArtStyle* none = nullptr;
    const ArtStyle empty(&none);
    // An empty handle and a null pointer are both ignored; the count of entry 6 stays at the one
    // real call, so the art keeps its style.
    art->setArtStyle(&empty);
    art->setArtStyle(nullptr);
    EXPECT_EQ(calls(kStyles, 6).size(), 1u);
    EXPECT_EQ(Art().artStyle(), nullptr);
}

TEST_F(ArtStyleTest, NestedHandlesMayGoAfterTheirStyle) {
    std::unique_ptr<ArtStyle::PaintField> field;
    std::unique_ptr<ArtStyle::Effect> effect;
    std::unique_ptr<ArtStyle::BlendField> blend;
    {
        StylePtr style = artOf(a1)->artStyle();
        field = style->paintFieldAt(0);
        effect = style->preEffectAt(0);
        blend = style->blendField();
    }
    // The three handles still exist although the style that made them, and with it the parser, is
    // gone.
    ASSERT_TRUE(field && effect && blend);
    EXPECT_FALSE(hostsim::isLiveStyleItem(host, field->data()->item)) << "its parser went with the style";
    startLog();
    field.reset();
    effect.reset();
    blend.reset();
    // The items died with the parser, so the handles' destructors must not pass them to the host;
    // silence in the log shows they only drop their own data.
    EXPECT_TRUE(host.callLog().empty());
}

} // namespace
