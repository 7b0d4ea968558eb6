// The character and paragraph inspectors: each getter asks its own engine entry once and hands on the engine's list
// in order, codes mapped, fonts as new handles, paints as colours and dash patterns as inner lists, leaving out what
// stands for nothing; a null handle asks nothing.
#include "TextModelFixture.h"
#include "vkcATE.h"
#include "vkcaipArtColor.h"
#include "vkcaipFont.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipIllustrator.h"
#include "vkcaipSuites.h"
#include "vkcaipTextCharInspector.h"
#include "vkcaipTextParaInspector.h"
#include "vkcaipTextSuites.h"
#include "vkccoreArtColor.h"
#include "vkccoreFont.h"
#include "vkccoreTextCharInspector.h"
#include "vkccoreTextParaInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace hs = hostsim;
using vkc::core::TextCharInspector;
using vkc::core::TextParaInspector;
using Items = std::vector<std::optional<hs::TextArrayItem>>;

// The names under which the call log files the engine's calls; calls() filters by them and
// failEntry() finds the entry to break by them, so they must match the engine's spelling to the
// letter.
constexpr const char* kCharSuite = "ATE CharInspector Suite";
constexpr const char* kParaSuite = "ATE ParaInspector Suite";

// Host character attributes by their number in the engine's test API.
constexpr int kFontSizeAttr = 1;
// Host paragraph attributes.
constexpr int kJustificationAttr = 0;
// In the attribute numbers the minimum comes before the maximum, 15 then 16, while the inspector
// entries in kParaGetters have them the other way round, 20 for the minimum and 19 for the
// maximum. The two numberings must not be mixed.
constexpr int kMinWordSpacingAttr = 15;
constexpr int kMaxWordSpacingAttr = 16;

// The length of a result; font handles are deleted on the way, as a caller must.
template <class T> size_t lengthOf(std::vector<T> values) {
    return values.size();
}
// Overload resolution prefers this plain function to the template for a list of font pointers, so
// the font row of the table lands here and its handles don't leak. The size is still right after
// the loop, since deleting the fonts leaves the pointers themselves in the vector.
size_t lengthOf(std::vector<vkc::core::Font*> fonts) {
    for (vkc::core::Font* font : fonts)
        delete font;
    return fonts.size();
}

// One row of the table below. The getters return vectors of different element types, so the row
// keeps just a callable that runs the getter and reports the length; that lets one loop drive them
// all.
struct CharGetter {
    const char* name;
    // The entry's number within the character inspector suite, as calls() expects it.
    int entry;
    std::function<size_t(const TextCharInspector&)> length;
};
// Writes the getter's name once and uses it twice: as text for the failure trace and as the call
// inside a lambda without captures. lengthOf picks its overload by the getter's return type. A
// getter added to the class needs a row here, or the two table-driven tests pass it by.
#define CHAR_GETTER(getter, entry)                                                                                     \
    {                                                                                                                  \
#getter, entry, [](const TextCharInspector& i) { return lengthOf(i.getter()); }                                \
    }
// Every getter with the engine entry it must ask.
const CharGetter kCharGetters[] = {
    CHAR_GETTER(font, 4),
    CHAR_GETTER(fontSize, 5),
    CHAR_GETTER(horizontalScale, 6),
    CHAR_GETTER(verticalScale, 7),
    CHAR_GETTER(syntheticBold, 8),
    CHAR_GETTER(syntheticItalic, 9),
    CHAR_GETTER(autoLeading, 10),
    CHAR_GETTER(leading, 11),
    CHAR_GETTER(tracking, 12),
    CHAR_GETTER(baselineShift, 13),
    CHAR_GETTER(characterRotation, 14),
    CHAR_GETTER(fontCapsOption, 15),
    CHAR_GETTER(fontBaselineOption, 16),
    CHAR_GETTER(fontOpenTypePositionOption, 17),
    CHAR_GETTER(strikethroughPosition, 18),
    CHAR_GETTER(underlinePosition, 19),
    CHAR_GETTER(underlineOffset, 20),
    CHAR_GETTER(ligature, 21),
    CHAR_GETTER(discretionaryLigatures, 22),
    CHAR_GETTER(contextualLigatures, 23),
    CHAR_GETTER(alternateLigatures, 24),
    CHAR_GETTER(oldStyle, 25),
    CHAR_GETTER(fractions, 26),
    CHAR_GETTER(ordinals, 27),
    CHAR_GETTER(swash, 28),
    CHAR_GETTER(titling, 29),
    CHAR_GETTER(connectionForms, 30),
    CHAR_GETTER(stylisticAlternates, 31),
    CHAR_GETTER(ornaments, 32),
    CHAR_GETTER(figureStyle, 33),
    CHAR_GETTER(noBreak, 54),
    CHAR_GETTER(fill, 57),
    CHAR_GETTER(fillVisible, 79),
    CHAR_GETTER(fillColor, 55),
    CHAR_GETTER(fillFirst, 59),
    CHAR_GETTER(fillOverprint, 60),
    CHAR_GETTER(fillBackground, 82),
    CHAR_GETTER(fillBackgroundColor, 81),
    CHAR_GETTER(stroke, 58),
    CHAR_GETTER(strokeVisible, 80),
    CHAR_GETTER(strokeColor, 56),
    CHAR_GETTER(strokeOverprint, 61),
    CHAR_GETTER(lineCap, 62),
    CHAR_GETTER(lineJoin, 63),
    CHAR_GETTER(lineWidth, 64),
    CHAR_GETTER(miterLimit, 65),
    CHAR_GETTER(lineDashOffset, 66),
    CHAR_GETTER(lineDashArray, 67),
};
#undef CHAR_GETTER

// The paragraph counterpart of CharGetter, a separate type because its callable takes the other
// inspector class.
struct ParaGetter {
    const char* name;
    int entry;
    std::function<size_t(const TextParaInspector&)> length;
};
#define PARA_GETTER(getter, entry)                                                                                     \
    {                                                                                                                  \
#getter, entry, [](const TextParaInspector& i) { return lengthOf(i.getter()); }                                \
    }
// The numbers are not a plain count: they pass over 30 and then jump from 31 to 40 and 44, and
// each maximum stands one below its minimum. Take a new row's number from the engine's suite, not
// from its neighbour.
const ParaGetter kParaGetters[] = {
    PARA_GETTER(justification, 4),
    PARA_GETTER(firstLineIndent, 5),
    PARA_GETTER(startIndent, 6),
    PARA_GETTER(endIndent, 7),
    PARA_GETTER(spaceBefore, 8),
    PARA_GETTER(spaceAfter, 9),
    PARA_GETTER(autoHyphenate, 10),
    PARA_GETTER(hyphenatedWordSize, 11),
    PARA_GETTER(preHyphenSize, 12),
    PARA_GETTER(postHyphenSize, 13),
    PARA_GETTER(consecutiveHyphenLimit, 14),
    PARA_GETTER(hyphenationZone, 15),
    PARA_GETTER(hyphenateCapitalized, 16),
    PARA_GETTER(hyphenationPreference, 17),
    PARA_GETTER(desiredWordSpacing, 18),
    PARA_GETTER(minWordSpacing, 20),
    PARA_GETTER(maxWordSpacing, 19),
    PARA_GETTER(desiredLetterSpacing, 21),
    PARA_GETTER(minLetterSpacing, 23),
    PARA_GETTER(maxLetterSpacing, 22),
    PARA_GETTER(desiredGlyphScaling, 24),
    PARA_GETTER(minGlyphScaling, 26),
    PARA_GETTER(maxGlyphScaling, 25),
    PARA_GETTER(singleWordJustification, 27),
    PARA_GETTER(autoLeadingPercentage, 28),
    PARA_GETTER(leadingType, 29),
    PARA_GETTER(defaultTabWidth, 31),
    PARA_GETTER(everyLineComposer, 40),
    PARA_GETTER(composerEngine, 44),
};
#undef PARA_GETTER

// Adds owning access to the inspectors of the fixture's range R0, plus helpers that make engine
// fonts and host colours to plant.
class InspectorTest : public vkctest::TextRangeFixture {
protected:
    std::unique_ptr<TextCharInspector> charInspector() {
        // The range hands out a new handle that the caller must delete, so it goes straight into a
        // unique_ptr and is freed even when an ASSERT leaves the test early.
        return std::unique_ptr<TextCharInspector>(R0->charInspector());
    }
    std::unique_ptr<TextParaInspector> paraInspector() {
        return std::unique_ptr<TextParaInspector>(R0->paraInspector());
    }

    // The engine font of a host font, uncounted, and the host font's key.
    static ATE::_Font* engineFont(const char* name, HostFontKey& key) {
        vkc::aip::Font* font = vkc::aip::Illustrator::instance()->fontByName(name);
        // An EXPECT with a null return instead of an ASSERT, because the ASSERT macros work only
        // in functions returning void. Callers test the returned pointer themselves.
        EXPECT_NE(font, nullptr) << name;
        if (!font)
            return nullptr;
        // Key and engine font are both read before release(), which gives back the reference
        // fontByName() handed over and may end the wrapper.
        key = font->key();
        ATE::_Font* textFont = font->textFontRef();
        font->release();
        return textFont;
    }

    static HostColor rgb(float red, float green, float blue) {
        // Braces clear the whole record first, so the parts that a three-component colour doesn't
        // set hold zeros and not leftovers.
        HostColor color{};
        color.kind = kHostThreeColor;
        color.rgb = HostThreeColor{red, green, blue};
        return color;
    }
};

TEST_F(InspectorTest, NullHandlesGiveEmptyListsAndAskNothing) {
    const TextCharInspector chars;
    const TextParaInspector paras;
    ASSERT_TRUE(chars.isNull() && paras.isNull());
    // The log starts after both handles exist, so whatever it holds at the end was caused by the
    // getters or by ateObject().
    startLog();
    for (const CharGetter& g : kCharGetters) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.length(chars), 0u);
    }
    for (const ParaGetter& g : kParaGetters) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.length(paras), 0u);
    }
    EXPECT_EQ(chars.ateObject(), nullptr);
    EXPECT_EQ(paras.ateObject(), nullptr);
    // Checks the whole log and not just the two inspector suites, so a call to an array suite on
    // behalf of a null handle would fail here too.
    EXPECT_TRUE(host.callLog().empty()) << host.callLog().size() << " calls";
}

// Walks both tables with live handles and counts the calls that reach the inspector suites.
TEST_F(InspectorTest, EveryGetterAsksItsOwnEntryOnce) {
    auto chars = charInspector();
    auto paras = paraInspector();
    ASSERT_TRUE(chars && paras);
    ASSERT_FALSE(chars->isNull() || paras->isNull());
    startLog();
    for (const CharGetter& g : kCharGetters) {
        SCOPED_TRACE(g.name);
        // Cleared before each getter; otherwise the counts would add up over the table and the
        // second row would already see 2.
        host.clearCallLog();
        g.length(*chars);
        // The two counts work together. If minWordSpacing asked entry 19 instead of 20, the
        // suite's total would still be 1, but the count for its own entry would be 0. Calls to the
        // array suites that unpack the result are not counted here.
        EXPECT_EQ(calls(kCharSuite), 1u);
        EXPECT_EQ(calls(kCharSuite, g.entry), 1u);
    }
    for (const ParaGetter& g : kParaGetters) {
        SCOPED_TRACE(g.name);
        host.clearCallLog();
        g.length(*paras);
        EXPECT_EQ(calls(kParaSuite), 1u);
        EXPECT_EQ(calls(kParaSuite, g.entry), 1u);
    }
}

// What the engine reads from the text comes through: one value per distinct value over the range.
TEST_F(InspectorTest, ListsFollowTheText) {
    auto chars = charInspector();
    ASSERT_TRUE(chars);
    EXPECT_EQ(chars->fontSize(), (std::vector<double>{12.0}));
    // Changing the start of the text splits the range into two sizes. The same handle must now
    // report 18 before 12, in text order, which a list kept from the first read could not do.
    ASSERT_TRUE(hs::setLocalCharAttribute(host, A1, 0, 5, kFontSizeAttr, 18.0f));
    EXPECT_EQ(chars->fontSize(), (std::vector<double>{18.0, 12.0})) << "asked again, not cached";

    // Only the second paragraph changes, so the first keeps its left justification and leads the
    // list. The engine's code 2 must come out as kJustifyCenter.
    ASSERT_TRUE(hs::setLocalParaAttribute(host, A1, 1, kJustificationAttr, int32_t(2)));
    auto paras = paraInspector();
    ASSERT_TRUE(paras);
    EXPECT_EQ(paras->justification(),
              (std::vector<vkc::core::ParagraphJustification>{vkc::core::kJustifyLeft, vkc::core::kJustifyCenter}));
}

// Codes of every family through their mapping; values outside it become the family's fallback. Reals carry the
// engine's single precision; repeats and order stay.
TEST_F(InspectorTest, PlainListsAndCodesKeepTheEnginesOrder) {
    auto chars = charInspector();
    auto paras = paraInspector();
    ASSERT_TRUE(chars && paras);
    // One planted engine list, the getter that reads it, and the public codes it must give, all
    // brought to int32_t so that enums, booleans and integers share one table.
    struct Case {
        const char* what;
        Items planted;
        std::function<std::vector<int32_t>()> read;
        std::vector<int32_t> expected;
    };
    // Copies through the vector's range constructor, converting element by element without
    // changing order or count.
    auto ints = [](const auto& values) { return std::vector<int32_t>(values.begin(), values.end()); };
    // For caps, engine codes 0, 3 and 9 must read 10, 40 and 0, where 9 is unknown and takes the
    // fallback 0. The fallback differs by family: an unknown line cap 7 gives 100, the same as the
    // valid code 0, and justification 9 likewise gives 100.
    const Case cases[] = {
        {"caps", {0, 3, 9}, [&] { return ints(chars->fontCapsOption()); }, {10, 40, 0}},
        {"baseline", {0, 2, 3}, [&] { return ints(chars->fontBaselineOption()); }, {10, 30, 0}},
        {"OpenType position", {4, 5, 1}, [&] { return ints(chars->fontOpenTypePositionOption()); }, {50, 0, 20}},
        {"strikethrough", {1, -1}, [&] { return ints(chars->strikethroughPosition()); }, {20, 0}},
        {"underline", {2, 0}, [&] { return ints(chars->underlinePosition()); }, {30, 10}},
        {"figure style", {3, 7}, [&] { return ints(chars->figureStyle()); }, {40, 0}},
        {"line cap", {0, 1, 2, 7}, [&] { return ints(chars->lineCap()); }, {100, 110, 120, 100}},
        {"line join", {2, -3}, [&] { return ints(chars->lineJoin()); }, {120, 100}},
        {"tracking, repeats kept", {5, -2, 5}, [&] { return chars->tracking(); }, {5, -2, 5}},
        {"synthetic bold", {1, 0, 1}, [&] { return ints(chars->syntheticBold()); }, {1, 0, 1}},
        {"justification", {0, 6, 9}, [&] { return ints(paras->justification()); }, {100, 300, 100}},
        {"single-word justification",
         {1, 2, 3, 4, 5},
         [&] { return ints(paras->singleWordJustification()); },
         {110, 120, 200, 210, 220}},
        {"leading type", {0, 1, 2}, [&] { return ints(paras->leadingType()); }, {10, 20, 0}},
        {"composer", {1, 0, 5}, [&] { return ints(paras->composerEngine()); }, {20, 10, 0}},
        {"hyphenated word size", {3, 8}, [&] { return paras->hyphenatedWordSize(); }, {3, 8}},
        {"every-line composer", {0, 1}, [&] { return ints(paras->everyLineComposer()); }, {0, 1}},
        {"empty array", {}, [&] { return ints(chars->fontCapsOption()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the list the engine hands to the next getter, so it has to come right before
        // the read.
        hs::plantInspectorArray(host, c.planted);
        EXPECT_EQ(c.read(), c.expected);
    }

    // 0.1f widened to double is about 0.1000000015 and not the double 0.1, so the expected value
    // must be written as double(0.1f). 12.0 is exact in both types and needs no such care.
    hs::plantInspectorArray(host, {0.1f, 12.0f, 0.1f});
    EXPECT_EQ(chars->characterRotation(), (std::vector<double>{double(0.1f), 12.0, double(0.1f)}));
    hs::plantInspectorArray(host, {0.1f});
    EXPECT_EQ(paras->minWordSpacing(), (std::vector<double>{double(0.1f)}));

    // Here the engine gives no array at all, unlike the "empty array" case above, which has an
    // array without items. Both must end as an empty list. It is planted once for each of the two
    // reads.
    hs::plantNullInspectorArray(host);
    EXPECT_TRUE(chars->leading().empty());
    hs::plantNullInspectorArray(host);
    EXPECT_TRUE(paras->composerEngine().empty());
}

// The triples stand desired, minimum, maximum; the engine's entries run desired, maximum, minimum.
TEST_F(InspectorTest, SpacingMinimaAndMaximaReadTheirOwnEntries) {
    // Two clearly different values, so that a swap of minimum and maximum shows in the results as
    // well as in the entry counts.
    ASSERT_TRUE(hs::setLocalParaAttribute(host, A1, 0, kMinWordSpacingAttr, 0.1f));
    ASSERT_TRUE(hs::setLocalParaAttribute(host, A1, 0, kMaxWordSpacingAttr, 1.5f));
    auto paras = paraInspector();
    ASSERT_TRUE(paras);
    startLog();
    const std::vector<double> minima = paras->minWordSpacing();
    EXPECT_EQ(calls(kParaSuite, 20), 1u);
    ASSERT_FALSE(minima.empty());
    // Looking at the front is enough, because the values were set on the first paragraph and the
    // list follows the text.
    EXPECT_EQ(minima.front(), double(0.1f)) << "single precision, widened";
    host.clearCallLog();
    const std::vector<double> maxima = paras->maxWordSpacing();
    EXPECT_EQ(calls(kParaSuite, 19), 1u);
    ASSERT_FALSE(maxima.empty());
    // 1.5 has an exact single-precision form, so the plain literal compares equal.
    EXPECT_EQ(maxima.front(), 1.5);
}

TEST_F(InspectorTest, FontsSkipNullsAndGiveEachFontAHandleOfItsOwn) {
    HostFontKey boldKey = nullptr, monoKey = nullptr;
    ATE::_Font* bold = engineFont("DejaVu Sans Bold", boldKey);
    ATE::_Font* mono = engineFont("DejaVu Sans Mono", monoKey);
    // An engine font to which no host font belongs; it is a real, non-null element, so it takes a
    // different path from the nullopt planted below.
    ATE::_Font* homeless = hs::addEngineFontWithoutHostFont(host);
    ASSERT_TRUE(bold && mono && homeless);
    auto chars = charInspector();
    ASSERT_TRUE(chars);

    // Four elements, bold, null, mono, bold, must give three handles. The repeated bold is what
    // lets the test look at two handles on one font.
    hs::plantInspectorArray(host, {static_cast<const void*>(bold), std::nullopt, static_cast<const void*>(mono),
                                   static_cast<const void*>(bold)});
    std::vector<vkc::core::Font*> fonts = chars->font();
    ASSERT_EQ(fonts.size(), 3u) << "the null element left out, the repeat kept";
    EXPECT_EQ(fonts[0]->fontKey(), boldKey);
    EXPECT_EQ(fonts[1]->fontKey(), monoKey);
    EXPECT_EQ(fonts[2]->fontKey(), boldKey);
    // The wrapper behind the first bold handle. The third handle must lead to the same one: two
    // separate handles, one shared wrapper.
    vkc::aip::Font* shared = vkc::core::directImpl(*fonts[0]);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(vkc::core::directImpl(*fonts[2]), shared);
    EXPECT_EQ(shared->refCount, 2) << "one reference per handle, the list's own dropped";
    // The order matters: fonts[0] still holds the wrapper, so its count can be read after this
    // delete. Once fonts[0] goes too, shared must not be touched again.
    delete fonts[2];
    EXPECT_EQ(shared->refCount, 1) << "deleting a handle drops only its own";
    delete fonts[0];
    delete fonts[1];
    // The table registers living font wrappers, so an empty one shows that no reference was left
    // over from the handles or from building the list.
    EXPECT_TRUE(textGlobals()->fontTable.isEmpty());

    // The wrapper hands on a font naming no host font as null; the public list leaves it out.
    hs::plantInspectorArray(host, {static_cast<const void*>(homeless), static_cast<const void*>(mono)});
    // Goes one layer down, past the public handle. This list keeps a null in place of the homeless
    // font, so its size is 2 where the public list has 1, and the caller owns a reference to each
    // non-null entry.
    std::vector<vkc::aip::Font*> wrapped = vkc::core::directImpl(*chars)->font();
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0], nullptr);
    ASSERT_NE(wrapped[1], nullptr);
    EXPECT_EQ(wrapped[1]->key(), monoKey);
    EXPECT_EQ(wrapped[1]->refCount, 1) << "one reference for the caller";
    // The raw list doesn't release anything by itself, so the reference is given back by hand
    // before the public getter is tried on the same input.
    vkc::aip::releaseFontRef(wrapped[1]);
    hs::plantInspectorArray(host, {static_cast<const void*>(homeless), static_cast<const void*>(mono)});
    fonts = chars->font();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->fontKey(), monoKey);
    delete fonts[0];
    EXPECT_TRUE(textGlobals()->fontTable.isEmpty());
}

// A throw in the middle of a font list leaves no font reference behind, at either layer.
TEST_F(InspectorTest, AFontListBrokenOffReleasesWhatItGathered) {
    HostFontKey key = nullptr;
    ATE::_Font* bold = engineFont("DejaVu Sans Bold", key);
    ASSERT_TRUE(bold);
    auto chars = charInspector();
    ASSERT_TRUE(chars);
    const Items planted{static_cast<const void*>(bold), static_cast<const void*>(bold), static_cast<const void*>(bold)};
    hs::plantInspectorArray(host, planted);
    // The engine's own account of its live objects, taken as text before the failure so that a
    // mismatch prints both sides.
    const std::string before = hs::describe(hs::textEngineAudit(host));
    // Makes the third call of the item entry, number 6, fail with error 7. By then two fonts have
    // been gathered, and those two references are what a careless unwinding would lose.
    host.failEntry("ATE ArrayFontRef Suite", 1, 6, 7, 3);
    // Caught by hand because EXPECT_THROW checks just the type, and the engine's error code must
    // arrive unchanged as well.
    try {
        chars->font();
        ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
        EXPECT_EQ(e.errorCode, 7);
    }
    EXPECT_TRUE(textGlobals()->fontTable.isEmpty());
    EXPECT_EQ(hs::describe(hs::textEngineAudit(host)), before) << "every engine font counted for us released";

    hs::plantInspectorArray(host, planted);
    // The same at the wrapper layer, failing on the second item with one font already gathered.
    // Cleanup has to happen here on its own, since no public handle exists yet to do it.
    host.failEntry("ATE ArrayFontRef Suite", 1, 6, 7, 2);
    EXPECT_THROW(vkc::core::directImpl(*chars)->font(), ATE::Exception);
    EXPECT_TRUE(textGlobals()->fontTable.isEmpty());
    EXPECT_EQ(hs::describe(hs::textEngineAudit(host)), before);

    hs::plantInspectorArray(host, planted);
    std::vector<vkc::core::Font*> fonts = chars->font();
    EXPECT_EQ(fonts.size(), 3u) << "the handle still works";
    for (vkc::core::Font* font : fonts)
        delete font;
    EXPECT_TRUE(textGlobals()->fontTable.isEmpty());
}

TEST_F(InspectorTest, ColorsLeaveOutPaintsWithoutAHostColor) {
    // The paint suite is one of the extra text suites, so it has to be acquired before sAIATEPaint
    // can be used; the check after it stops the test before a null suite is called.
    vkc::aip::acquireTextSuites(vkc::aip::TextExtraSuite::atePaint);
    ASSERT_NE(vkc::aip::sAIATEPaint, nullptr);
    const HostColor red = rgb(1, 0, 0), blue = rgb(0, 0, 1);
    // Turns a host colour into an engine paint. The returned object holds the reference, so the
    // raw ref() planted later stays valid as long as the paint lives in this test.
    auto paintOf = [&](const HostColor& color) {
        ATE::_ApplicationPaint* ref = nullptr;
        EXPECT_EQ(vkc::aip::sAIATEPaint->getApplicationPaint(&color, &ref), kHostNoErr);
        return ATE::IApplicationPaint(ref);
    };
    // Bad and good come from the same red but are separate paints, so marking one unconvertible
    // leaves the other usable. The outcome then depends on the conversion and not on the colour.
    const ATE::IApplicationPaint bad = paintOf(red), good = paintOf(red), other = paintOf(blue);
    ASSERT_TRUE(hs::markPaintUnconvertible(host, bad.ref()));
    auto chars = charInspector();
    ASSERT_TRUE(chars);
    const vkc::core::ArtColor expectedRed = vkc::core::wrapArtColor(vkc::aip::ArtColor(red));
    const vkc::core::ArtColor expectedBlue = vkc::core::wrapArtColor(vkc::aip::ArtColor(blue));

    struct Case {
        const char* what;
        std::function<std::vector<vkc::core::ArtColor>()> read;
    };
    const Case cases[] = {
        {"fill", [&] { return chars->fillColor(); }},
        {"stroke", [&] { return chars->strokeColor(); }},
        {"fill background", [&] { return chars->fillBackgroundColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unconvertible paint stands first, so a getter that stopped at it would return
        // nothing, and one that kept a placeholder would return two colours.
        hs::plantInspectorArray(host, {static_cast<const void*>(bad.ref()), static_cast<const void*>(good.ref())});
        std::vector<vkc::core::ArtColor> colors = c.read();
        ASSERT_EQ(colors.size(), 1u);
        EXPECT_TRUE(colors[0] == expectedRed);

        // Blue, null, unconvertible, red: two different reasons for leaving out sit side by side
        // between two good paints, and the survivors must keep their order, blue then red.
        hs::plantInspectorArray(host, {static_cast<const void*>(other.ref()), std::nullopt,
                                       static_cast<const void*>(bad.ref()), static_cast<const void*>(good.ref())});
        colors = c.read();
        ASSERT_EQ(colors.size(), 2u) << "a null paint left out too";
        EXPECT_TRUE(colors[0] == expectedBlue);
        EXPECT_TRUE(colors[1] == expectedRed);
    }
}

TEST_F(InspectorTest, DashPatternsLeaveOutNullsAndKeepEmptyOnes) {
    vkc::aip::acquireTextSuites(vkc::aip::TextExtraSuite::atePaint);
    ASSERT_NE(vkc::aip::sAIATEPaint, nullptr);
    // Builds an engine array of reals through the paint suite. The number of dashes goes into the
    // record first, then the values, so an empty vector gives a count of 0 and an empty array, not
    // a null one.
    auto patternOf = [](std::vector<float> values) {
        HostATEDashRecord dash{int16_t(values.size()), 0.0f, {}};
        std::copy(values.begin(), values.end(), dash.dashes);
        ATE::_ArrayReal* ref = nullptr;
        EXPECT_EQ(vkc::aip::sAIATEPaint->getArrayRealFromDash(&dash, &ref), kHostNoErr);
        return ATE::IArrayReal(ref);
    };
    const ATE::IArrayReal dashes = patternOf({1, 2}), empty = patternOf({}), fine = patternOf({0.1f, 3});
    auto chars = charInspector();
    ASSERT_TRUE(chars);
    hs::plantInspectorArray(host, {static_cast<const void*>(dashes.ref()), std::nullopt,
                                   static_cast<const void*>(empty.ref()), static_cast<const void*>(fine.ref())});
    // Four planted elements give three patterns. The null disappears, while the empty pattern
    // stays as an empty inner list, so callers can rely on an empty entry being a real element of
    // the engine's list.
    EXPECT_EQ(chars->lineDashArray(), (std::vector<std::vector<double>>{{1.0, 2.0}, {}, {double(0.1f), 3.0}}));
}

// A failing engine call reaches the caller; every engine object made on the way is gone and the handle still works.
TEST_F(InspectorTest, EngineFailuresPassThroughAndLeaveNothingBehind) {
    auto chars = charInspector();
    auto paras = paraInspector();
    ASSERT_TRUE(chars && paras);
    vkc::aip::acquireTextSuites(vkc::aip::TextExtraSuite::atePaint);
    HostATEDashRecord dash{1, 0.0f, {4}};
    ATE::_ArrayReal* pattern = nullptr;
    ASSERT_EQ(vkc::aip::sAIATEPaint->getArrayRealFromDash(&dash, &pattern), kHostNoErr);
    // Takes over the reference from getArrayRealFromDash() and keeps the pattern alive through the
    // loop, where the case table refers to it by raw pointer.
    const ATE::IArrayReal held(pattern);
    struct Case {
        const char* what;
        // Without a value, the getter reads what the text itself holds. Items{std::nullopt} is
        // something else: a planted list with a single null element.
        std::optional<Items> planted;
        const char* suite;
        int32_t version;
        int entry;
        // Which call of the entry fails, counted from 1. In "second item" the list is 1, 2, 3 and
        // the failure comes with one value already read.
        int nth;
        std::function<void()> read;
    };
    // The cases break the read at successive depths: the inspector entry itself, the size of the
    // list, an item in it, and the size of an array inside an item. Inspector suites are named
    // with version 101, array suites with version 1.
    const Case cases[] = {
        {"inspector entry", std::nullopt, kCharSuite, 101, 5, 1, [&] { chars->fontSize(); }},
        {"size", std::nullopt, "ATE ArrayReal Suite", 1, 3, 1, [&] { chars->fontSize(); }},
        {"second item", Items{1, 2, 3}, "ATE ArrayInteger Suite", 1, 6, 2, [&] { chars->tracking(); }},
        {"paint item", Items{std::nullopt}, "ATE ArrayApplicationPaintRef Suite", 1, 6, 1, [&] { chars->fillColor(); }},
        {"inner dash size", Items{static_cast<const void*>(pattern)}, "ATE ArrayReal Suite", 1, 3, 1,
         [&] { chars->lineDashArray(); }},
        {"paragraph entry", std::nullopt, kParaSuite, 101, 19, 1, [&] { paras->maxWordSpacing(); }},
        {"paragraph code item", std::nullopt, "ATE ArrayParagraphJustification Suite", 1, 6, 1,
         [&] { paras->justification(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.planted)
            hs::plantInspectorArray(host, *c.planted);
        // Taken after planting, so the planted objects belong to the state that must be found
        // again afterwards.
        const std::string before = hs::describe(hs::textEngineAudit(host));
        host.failEntry(c.suite, c.version, c.entry, 9, c.nth);
        try {
            c.read();
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, 9);
        }
        // Disarmed before the next round, so a failure that was never reached can't strike in a
        // later case and blame the wrong getter.
        host.clearFailures();
        EXPECT_EQ(hs::describe(hs::textEngineAudit(host)), before);
    }
    // The same handles that just failed must read real values again; 12 is the text's untouched
    // size.
    EXPECT_EQ(chars->fontSize(), (std::vector<double>{12.0})) << "still usable";
    EXPECT_EQ(paras->maxWordSpacing().size(), 1u);
}

// One record per handle for its whole life; handles share the wrapper, not the record.
TEST_F(InspectorTest, CharacterHandlesKeepTheirRecordAndShareTheWrapper) {
    auto first = charInspector();
    ASSERT_TRUE(first);
    vkc::aip::TextCharInspector* wrapper = vkc::core::directImpl(*first);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->refCount, 1);

    // Copying creates a second record that points to the same wrapper, so the records differ while
    // the handles compare equal and the count goes from 1 to 2.
    TextCharInspector copy(*first);
    EXPECT_NE(copy.__record(), first->__record());
    EXPECT_TRUE(copy == *first && !(copy != *first));
    EXPECT_EQ(wrapper->refCount, 2);

    TextCharInspector assigned;
    // Remembered to show that assignment changes what the record points to and doesn't replace the
    // record.
    const vkc::core::__IntTextCharInsp* record = assigned.__record();
    EXPECT_TRUE(assigned != *first);
    assigned = *first;
    // Self-assignment, written through as_const to name the same object as a const source. It must
    // neither drop nor add a reference: the count of 3 stands for first, copy and assigned.
    assigned = std::as_const(assigned);
    EXPECT_EQ(assigned.__record(), record) << "assignment keeps the record";
    EXPECT_EQ(assigned.__record()->wrapper, wrapper);
    EXPECT_EQ(wrapper->refCount, 3);

    // The caller owns the returned engine object, hence the unique_ptr. It refers to the same
    // engine inspector as the wrapper but takes no reference on the wrapper, as the count of 4
    // after the rewrap shows.
    std::unique_ptr<ATE::ICharInspector> object(first->ateObject());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ref(), wrapper->ateObject().ref());
    TextCharInspector rewrapped = vkc::core::wrapTextCharInspector(*wrapper);
    EXPECT_TRUE(rewrapped == *first) << "the registry finds the one wrapper";
    EXPECT_EQ(wrapper->refCount, 4);

    const TextCharInspector null;
    // Three of the four holders let go in different ways, two by assigning null and one by
    // destruction, so the count falls from 4 to 1. The wrapper pointer is still good to read
    // because assigned holds it.
    rewrapped = null;
    copy = null;
    first.reset();
    EXPECT_TRUE(rewrapped.isNull() && copy.isNull());
    EXPECT_EQ(rewrapped.__record()->wrapper, nullptr);
    EXPECT_EQ(wrapper->refCount, 1);
    EXPECT_FALSE(textGlobals()->textCharInspectorTable.isEmpty());
    // Ends the wrapper, so the raw pointer is dead from here on and just the table may be asked.
    assigned = null;
    EXPECT_TRUE(textGlobals()->textCharInspectorTable.isEmpty()) << "the last holder ends the wrapper";
    // Released after the wrapper is gone, so the engine object must stand on a reference of its
    // own.
    object.reset();
}

TEST_F(InspectorTest, ParagraphHandlesShareOneWrapper) {
    auto first = paraInspector();
    ASSERT_TRUE(first);
    vkc::aip::TextParaInspector* wrapper = first->wrapper();
    ASSERT_NE(wrapper, nullptr);
    // The copy and the rewrapped handle bring the count to 3 with first; the self-assignment that
    // follows must leave it there.
    TextParaInspector copy(*first), rewrapped = vkc::core::wrapTextParaInspector(*wrapper);
    copy = std::as_const(copy);
    EXPECT_TRUE(copy == *first && rewrapped == *first);
    EXPECT_EQ(wrapper->refCount, 3);
    // Destruction and assignment of a null handle each give back one reference, from 3 to 1,
    // leaving rewrapped as the holder that keeps the wrapper readable.
    first.reset();
    copy = TextParaInspector();
    EXPECT_EQ(wrapper->refCount, 1);
    // The last reference goes, and the wrapper must take itself out of the paragraph inspectors'
    // table.
    rewrapped = TextParaInspector();
    EXPECT_TRUE(textGlobals()->textParaInspectorTable.isEmpty());
}

} // namespace
