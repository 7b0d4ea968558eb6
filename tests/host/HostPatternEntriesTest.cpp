// The host's gradient, pattern and symbol entries and the entry suite's pattern conversions as a plug-in calls them.
// State is read back through the test API (HostPatterns.h, HostArtModel.h), not through the entries under test.
#include <cmath>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostPatterns.h"
#include "HostTestSupport.h"

using hosttest::acquire;
using hosttest::documentTree;
namespace hs = hostsim;

namespace {

// Calls the gradient, pattern, symbol and entry suites of a simulated host as a plug-in would, and
// compares their answers with the host's own state. The fixture acquires the suites, opens a
// document and adds a two-stop gradient; the tests then build the patterns, symbols and art they
// need on top. Members initialise in declaration order, so the host must stay first and the
// document must come before the layer art and the gradient made in it. Strings and entries
// obtained during a test have to be given back before teardown, which checks the host's reference
// ledger.
class HostPatterns : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Patterns");
    const HostAIGradientSuite* gradients = acquire<HostAIGradientSuite>(host, "AI Gradient Suite", 8);
    const HostAIPatternSuite* patterns = acquire<HostAIPatternSuite>(host, "AI Pattern Suite", 9);
    const HostAISymbolSuite* symbols = acquire<HostAISymbolSuite>(host, "AI Symbol Suite", 6);
    const HostAIEntrySuite* entries = acquire<HostAIEntrySuite>(host, "AI Entry Suite", 6);
    const HostAIUnicodeStringSuite* strings = acquire<HostAIUnicodeStringSuite>(host, "AI Unicode String Suite", 7);
    HostDocumentRef doc = host.openDocument();
    HostArtHandle l0 = hs::layerGroupArt(host, hs::currentLayer(host));
    // Red at 0 %, blue at 100 %, listed out of ramp order so the colour entry must sort them.
    HostGradientHandle g = hs::addGradient(host, doc, u"Sunset", kHostLinearGradient,
                                           {hs::rgbStop(50, 100, 0, 0, 1, 0.5f), hs::rgbStop(50, 0, 1, 0, 0, 1)});

    // The suites are acquired in member initialisers, where a fatal assertion cannot be used.
    // Asserting here keeps a test body from running with a null suite or gradient.
    void SetUp() override { ASSERT_TRUE(gradients && patterns && symbols && entries && strings && g); }
    // Runs while the fixture's members still exist, so a string or entry reference left over by
    // the test body fails that test, with the ledger printed as the message.
    void TearDown() override { EXPECT_TRUE(hs::referencesBalanced(host)) << hs::describeLedger(host); }

    // Copies the text out before giving up the caller's reference, so the result outlives the host
    // string. A null reference is not disposed.
    std::u16string take(HostUnicodeStringRef text) {
        std::u16string result = host.stringText(text);
        if (text)
            strings->dispose(text);
        return result;
    }
    // Gives each corner the same point three times, so the sides are straight. Corners run from
    // bottom left through bottom right to top right, which makes index 2 the corner at (left +
    // size, bottom + size); the pattern copy check relies on that index.
    HostArtHandle square(HostArtHandle container, float left, float bottom, float size) {
        return hs::addPath(
            host, container,
            {{{left, bottom}, {left, bottom}, {left, bottom}, false},
             {{left + size, bottom}, {left + size, bottom}, {left + size, bottom}, false},
             {{left + size, bottom + size}, {left + size, bottom + size}, {left + size, bottom + size}, false},
             {{left, bottom + size}, {left, bottom + size}, {left, bottom + size}, false}},
            true);
    }
};

TEST_F(HostPatterns, GradientNameTypeAndStopsReadAndWrite) {
    HostUnicodeStringRef name = nullptr;
    ASSERT_EQ(gradients->getGradientName(g, &name), kHostNoErr);
    EXPECT_EQ(take(name), u"Sunset");
    HostUnicodeStringRef text = host.newString(u"Dämmerung");
    EXPECT_EQ(gradients->setGradientName(g, text), kHostNoErr);
    // Disposed before the name is read back: the gradient has to keep its name without the
    // caller's reference.
    strings->dispose(text);
    EXPECT_EQ(hs::gradientInfo(host, g)->name, u"Dämmerung");

    struct Case {
        int16_t type;
        HostErr error;
        int16_t stored;
    } const types[] = {{kHostRadialGradient, kHostNoErr, 1},
                       {kHostLinearGradient, kHostNoErr, 0},
                       {2, kHostBadParameterErr, 0},
                       {-1, kHostBadParameterErr, 0}};
    // The rows depend on their order. Radial stores 1, linear puts it back to 0, and the two
    // rejected types must then leave that 0 in place.
    for (const Case& c : types) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(gradients->setGradientType(g, c.type), c.error);
        // No row stores -7, so a getter that reports success without writing its result is caught.
        int16_t read = -7;
        ASSERT_EQ(gradients->getGradientType(g, &read), kHostNoErr);
        EXPECT_EQ(read, c.stored);
    }

    int16_t count = 0;
    ASSERT_EQ(gradients->getGradientStopCount(g, &count), kHostNoErr);
    EXPECT_EQ(count, 2);
    HostGradientStop stop{};
    // Index 1 is the red stop at 0 % because stops keep the order they were listed in; reading
    // them does not sort by ramp point.
    ASSERT_EQ(gradients->getNthGradientStop(g, 1, &stop), kHostNoErr);
    EXPECT_EQ(stop.rampPoint, 0.0f);
    EXPECT_EQ(stop.color.rgb.red, 1.0f);
    HostGradientStop green = hs::rgbStop(25, 40, 0, 1, 0, 0.25f);
    EXPECT_EQ(gradients->setNthGradientStop(g, 0, &green), kHostNoErr);
    EXPECT_EQ(hs::gradientInfo(host, g)->stops[0].color.rgb.green, 1.0f);
    // With two stops the valid indexes are 0 and 1, so these are the nearest values outside on
    // either side.
    for (int16_t bad : {int16_t(-1), int16_t(2)}) {
        SCOPED_TRACE(bad);
        // Filled with sevens so that a refused read can be seen to have left the caller's stop
        // alone.
        HostGradientStop untouched = hs::rgbStop(7, 7, 7, 7, 7, 7);
        EXPECT_EQ(gradients->getNthGradientStop(g, bad, &untouched), kHostBadParameterErr);
        EXPECT_EQ(untouched.midPoint, 7.0f);
        EXPECT_EQ(gradients->setNthGradientStop(g, bad, &green), kHostBadParameterErr);
    }
}

TEST_F(HostPatterns, InsertedStopCopiesTheStopBeforeMidwayAndDeletionKeepsTwo) {
    // Stops stored: [100 %, 0 %]. Inserting at 1 copies stop 0, midway between 100 and 0.
    struct Case {
        int16_t index;
        HostErr error;
        float ramp;
        float blue; // of the copied stop
    } const inserts[] = {
        {1, kHostNoErr, 50, 1},  // between the two: a copy of the blue stop
        {0, kHostNoErr, 100, 1}, // first: a copy of stop 0 at its own ramp point
        {4, kHostNoErr, 0, 0},   // last: a copy of the last stop, red, at its own
        {6, kHostBadParameterErr, 0, 0}, {-1, kHostBadParameterErr, 0, 0},
    };
    size_t expectedCount = 2;
    // Each row works on the result of the one before. The ramp points go from [100, 0] to [100,
    // 50, 0], then [100, 100, 50, 0], then [100, 100, 50, 0, 0]. Index 4 is accepted because it
    // equals the count at that time; 6 is refused because the count is then 5.
    for (const Case& c : inserts) {
        SCOPED_TRACE(c.index);
        HostGradientStop made = hs::rgbStop(7, 7, 7, 7, 7, 7);
        EXPECT_EQ(gradients->insertGradientStop(g, c.index, &made), c.error);
        if (c.error == kHostNoErr) {
            ++expectedCount;
            EXPECT_EQ(made.rampPoint, c.ramp);
            EXPECT_EQ(made.color.rgb.blue, c.blue);
            EXPECT_EQ(hs::gradientInfo(host, g)->stops[size_t(c.index)].rampPoint, c.ramp);
        } else {
            EXPECT_EQ(made.midPoint, 7.0f);
        }
        EXPECT_EQ(hs::gradientInfo(host, g)->stops.size(), expectedCount);
    }
    HostGradientStop removed{};
    while (hs::gradientInfo(host, g)->stops.size() > 2) {
        // Taken by value, since the deletion on the next line changes the stop list it is compared
        // with.
        const HostGradientStop first = hs::gradientInfo(host, g)->stops[0];
        ASSERT_EQ(gradients->deleteGradientStop(g, 0, &removed), kHostNoErr);
        EXPECT_EQ(removed.rampPoint, first.rampPoint);
    }
    // The loop has brought five stops down to two, and a further deletion must be refused with the
    // count unchanged.
    EXPECT_EQ(gradients->deleteGradientStop(g, 0, &removed), kHostBadParameterErr);
    EXPECT_EQ(hs::gradientInfo(host, g)->stops.size(), 2u);
}

TEST_F(HostPatterns, ColourAlongTheRampFollowsTheFormula) {
    // Starts as an RGB stop to get its ramp point of 60, then becomes 50 % gray. Colours of
    // different kinds are not blended: between red at 0 and gray at 60 the switch lies around 30,
    // so 20 % gives red and 40 % gives gray.
    HostGradientStop gray = hs::rgbStop(50, 60, 0, 0, 0, 1);
    gray.color.kind = kHostGrayColor;
    gray.color.gray.gray = 0.5f;
    HostGradientHandle mixed = hs::addGradient(host, doc, u"Mixed", 0, {hs::rgbStop(50, 0, 1, 0, 0, 1), gray});
    struct Case {
        const char* what;
        HostGradientHandle gradient;
        float percent;
        int32_t kind;
        std::vector<float> values;
    } const cases[] = {
        {"midway", g, 50, kHostThreeColor, {0.5f, 0, 0.5f}},
        {"a quarter", g, 25, kHostThreeColor, {0.75f, 0, 0.25f}},
        {"before the first", g, -10, kHostThreeColor, {1, 0, 0}},
        {"past the last", g, 140, kHostThreeColor, {0, 0, 1}},
        {"two kinds, nearer the first", mixed, 20, kHostThreeColor, {1, 0, 0}},
        {"two kinds, nearer the second", mixed, 40, kHostGrayColor, {0.5f}},
        {"after a gray end", mixed, 80, kHostGrayColor, {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostColor color{};
        ASSERT_EQ(gradients->getGradientColorAt(c.gradient, c.percent, &color), kHostNoErr);
        // Fatal, because the kind decides which colour fields are read below.
        ASSERT_EQ(color.kind, c.kind);
        std::vector<float> got = c.kind == kHostGrayColor
                                     ? std::vector<float>{color.gray.gray}
                                     : std::vector<float>{color.rgb.red, color.rgb.green, color.rgb.blue};
        ASSERT_EQ(got.size(), c.values.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.values[i], 1e-6f) << i;
    }
}

TEST_F(HostPatterns, DeadGradientAnswersErrorsAndLeavesOutsAlone) {
    EXPECT_EQ(gradients->validateGradient(g), 1);
    EXPECT_EQ(gradients->deleteGradient(g), kHostNoErr);
    EXPECT_FALSE(hs::gradientInfo(host, g));
    EXPECT_EQ(gradients->validateGradient(g), 0);
    // A value the gradient never had, to show that the failed call did not write to it.
    int16_t count = 9;
    EXPECT_EQ(gradients->getGradientStopCount(g, &count), kHostDeadHandleErr);
    EXPECT_EQ(count, 9);
    HostColor color{};
    color.kind = kHostNoColor;
    EXPECT_EQ(gradients->getGradientColorAt(g, 50, &color), kHostDeadHandleErr);
    EXPECT_EQ(color.kind, kHostNoColor);
    EXPECT_EQ(gradients->deleteGradient(g), kHostDeadHandleErr);

    // Left alive on purpose: closing the document must end the gradient's handle without a
    // separate delete.
    HostGradientHandle other = hs::addGradient(host, doc, u"Other", 0, {hs::rgbStop(50, 0, 1, 0, 0, 1)});
    host.closeDocument(doc);
    EXPECT_EQ(gradients->validateGradient(other), 0);
    // The stop count, the colour and the second delete each answered with the dead handle error.
    // The lower bound leaves room for other calls the host may record.
    EXPECT_GE(host.deadHandleCalls().size(), 3u);
}

TEST_F(HostPatterns, PatternsHaveNamesTilesDefinitionsAndEditMode) {
    HostPatternHandle fill = hs::addPattern(host, doc, hs::PatternKind::fill, u"Dots", {0, 10, 10, 0});
    HostPatternHandle star = hs::addSymbol(host, doc);
    // The symbol has no tile given to it, so its bounds come from this art: left 2, bottom 3 and
    // size 10 give right 12 and top 13, with top above bottom.
    square(hs::symbolDefinition(host, star), 2, 3, 10);

    HostUnicodeStringRef name = nullptr;
    ASSERT_EQ(patterns->getPatternName(fill, &name), kHostNoErr);
    EXPECT_EQ(take(name), u"Dots");
    struct Case {
        const char* what;
        HostPatternHandle pattern;
        HostRealRect bounds;
    } const tiles[] = {{"a fill's stored tile", fill, {0, 10, 10, 0}}, {"a symbol's definition", star, {2, 13, 12, 3}}};
    for (const Case& c : tiles) {
        SCOPED_TRACE(c.what);
        HostRealRect r{};
        ASSERT_EQ(patterns->getPatternTileBounds(c.pattern, &r), kHostNoErr);
        EXPECT_EQ(r.left, c.bounds.left);
        EXPECT_EQ(r.top, c.bounds.top);
        EXPECT_EQ(r.right, c.bounds.right);
        EXPECT_EQ(r.bottom, c.bounds.bottom);
    }

    // The definition becomes a copy: the art given stays in its layer.
    HostArtHandle p = square(l0, 0, 0, 5);
    ASSERT_EQ(patterns->setPattern(fill, p), kHostNoErr);
    HostArtHandle definition = nullptr;
    ASSERT_EQ(patterns->getPattern(fill, &definition), kHostNoErr);
    EXPECT_NE(definition, p);
    const hs::ArtInfo copied = hs::artInfo(host, definition);
    ASSERT_EQ(copied.segments.size(), 4u);
    EXPECT_EQ(copied.segments[2].p.h, 5.0f);
    EXPECT_EQ(copied.segments[2].p.v, 5.0f);
    EXPECT_EQ(hs::artInfo(host, definition).parent, nullptr);
    EXPECT_EQ(hs::artInfo(host, p).parent, l0);

    EXPECT_EQ(patterns->isEditingPattern(&fill, nullptr), 0);
    EXPECT_EQ(patterns->enterPatternEditMode(fill), kHostNoErr);
    EXPECT_EQ(patterns->isEditingPattern(&fill, nullptr), 1);
    // Only one definition is edited at a time, so entering the symbol also ends the editing of the
    // fill, as the last check shows.
    EXPECT_EQ(symbols->enterSymbolEditMode(star, nullptr), kHostNoErr);
    EXPECT_EQ(symbols->isEditingSymbol(star), 1);
    EXPECT_EQ(patterns->isEditingPattern(&fill, nullptr), 0);
}

TEST_F(HostPatterns, SymbolEntriesTakeSymbolsOnlyAndPlaceCentredInstances) {
    HostPatternHandle fill = hs::addPattern(host, doc, hs::PatternKind::fill, u"Dots");
    HostPatternHandle star = hs::addSymbol(host, doc);
    square(hs::symbolDefinition(host, star), 0, 0, 10);
    EXPECT_EQ(symbols->validateSymbol(star), 1);
    EXPECT_EQ(symbols->validateSymbol(fill), 0);
    EXPECT_EQ(patterns->validatePattern(fill), 1);
    HostArtHandle untouched = l0;
    // The fill is alive, yet a symbol entry answers as if its handle were dead, and the out
    // parameter keeps the layer art put there beforehand.
    EXPECT_EQ(symbols->getSymbolPattern(fill, &untouched), kHostDeadHandleErr);
    EXPECT_EQ(untouched, l0);

    HostArtHandle p = hs::addPathData(host, l0, "M0 0 L10 0");
    hs::setArtAttributes(host, p, {{"id", "P"}});
    HostArtHandle top = nullptr, above = nullptr;
    ASSERT_EQ(symbols->newInstance(star, {50, -50}, kHostPlaceAboveAll, nullptr, &top), kHostNoErr);
    ASSERT_EQ(symbols->newInstance(star, {0, 0}, kHostPlaceAbove, p, &above), kHostNoErr);
    hs::setArtAttributes(host, top, {{"id", "T"}});
    hs::setArtAttributes(host, above, {{"id", "A"}});
    // The tree lists the frontmost art first: T was placed above all, A directly above P.
    EXPECT_EQ(documentTree(host, doc), "g(T A P)");
    const hs::ArtInfo info = hs::artInfo(host, top);
    EXPECT_EQ(info.symbol, star);
    // The definition spans 0 to 10, so its centre is (5, 5). Putting that centre at (50, -50)
    // needs a translation of 45 and -55.
    EXPECT_EQ(info.matrix.tx, 45.0f);
    EXPECT_EQ(info.matrix.ty, -55.0f);

    // Both suites refuse while the two instances exist. They have to be disposed before the delete
    // further down can succeed.
    EXPECT_EQ(symbols->deleteSymbol(star), kHostBadParameterErr);
    EXPECT_EQ(patterns->deletePattern(star), kHostBadParameterErr);
    EXPECT_EQ(hs::instanceCount(host, star), 2u);
    HostAIArtSuite const* art = acquire<HostAIArtSuite>(host, "AI Art Suite", 16);
    ASSERT_TRUE(art);
    EXPECT_EQ(art->disposeArt(top), kHostNoErr);
    EXPECT_EQ(art->disposeArt(above), kHostNoErr);
    EXPECT_EQ(symbols->deleteSymbol(star), kHostNoErr);
    EXPECT_FALSE(hs::patternInfo(host, star));
    EXPECT_EQ(patterns->deletePattern(fill), kHostNoErr);
    EXPECT_EQ(patterns->validatePattern(fill), 0);
}

TEST_F(HostPatterns, EntryConversionsAcceptTheRealKindAndEachUsesOneReference) {
    struct Conversion {
        const char* what;
        // The suite is a struct of function pointers, so this is a pointer to one of its members;
        // it is applied to the acquired suite with ->* and then called.
        HostErr (*HostAIEntrySuite::*to)(HostEntryRef, HostPatternHandle*);
        hs::PatternKind accepts;
    };
    const Conversion conversions[] = {
        {"fill", &HostAIEntrySuite::toFillPattern, hs::PatternKind::fill},
        {"brush", &HostAIEntrySuite::toBrushPattern, hs::PatternKind::brush},
        {"symbol", &HostAIEntrySuite::toSymbolPattern, hs::PatternKind::symbol},
    };
    HostEntryRef (*const HostAIEntrySuite::*makers[])(HostPatternHandle) = {
        &HostAIEntrySuite::fromFillPattern, &HostAIEntrySuite::fromBrushPattern, &HostAIEntrySuite::fromSymbolPattern};
    for (hs::PatternKind kind : {hs::PatternKind::fill, hs::PatternKind::brush, hs::PatternKind::symbol}) {
        HostPatternHandle pattern = hs::addPattern(host, doc, kind, u"P");
        // Makers are crossed with pattern kinds on purpose. An entry made by the brush maker from
        // a fill pattern still converts only to a fill, since the pattern's own kind decides.
        for (auto maker : makers) {
            for (const Conversion& c : conversions) {
                SCOPED_TRACE(std::string(c.what) + " of kind " + std::to_string(int(kind)));
                // Made afresh for each conversion, because the conversion uses up the entry's
                // single reference.
                HostEntryRef entry = (entries->*maker)(pattern);
                ASSERT_TRUE(entry);
                EXPECT_EQ(hs::referenceCount(host, entry), 1);
                HostPatternHandle out = nullptr;
                const HostErr e = (entries->*c.to)(entry, &out);
                // Compares success with the expected match only; which error a refused conversion
                // returns is left open.
                EXPECT_EQ(e == kHostNoErr, kind == c.accepts);
                EXPECT_EQ(out, kind == c.accepts ? pattern : nullptr);
                // The reference is gone after a refused conversion too, so a caller must not
                // release the entry again in either case.
                EXPECT_EQ(hs::referenceCount(host, entry), 0);
            }
        }
        // Once the pattern is removed, the makers must return null instead of an entry that holds
        // a dead handle.
        ASSERT_TRUE(hs::removePattern(host, pattern));
        for (auto maker : makers)
            EXPECT_EQ((entries->*maker)(pattern), nullptr);
    }
}

} // namespace
