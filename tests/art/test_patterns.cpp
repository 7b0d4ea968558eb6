// Pattern and symbol handles in both layers against the simulated host: the kind found through the entry suite's
// conversions (and the references they use), names, tiles, definitions, edit mode, placing instances, disposal, the
// class a shared record keeps, and the art handle's symbol rows with the measures of an instance. Expected values come
// from the documents the tests build (HostPatterns.h, HostArtModel.h), not from the pattern classes.
#include "Host.h"
#include "HostArtModel.h"
#include "HostContainers.h"
#include "HostDocumentModel.h"
#include "HostPatterns.h"
#include "PluginFixture.h"
#include "vkcaiError.h"
#include "vkcaipArt.h"
#include "vkcaipPattern.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccorePattern.h"
#include "vkccoreSymbol.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;
using vkc::core::Art;
using vkc::core::ArtboardPoint;
using vkc::core::Pattern;
using vkc::core::Symbol;
using ArtPtr = std::unique_ptr<Art>;

constexpr const char* kEntrySuite = "AI Entry Suite";
// Fill and brush patterns are edited through this suite, symbols through the next one. The tests
// use the names to check which of the two was called.
constexpr const char* kPatternSuite = "AI Pattern Suite";
constexpr const char* kSymbolSuite = "AI Symbol Suite";
constexpr HostErr kRefused = hostErrCode("NOPE");

// Each test gets a document with a fill pattern, a brush and two symbols. Only star is in use, by
// one instance on the layer, and star2 stays free to be disposed. Tests wrap the raw handles with
// pattern(), symbol() and art(), then compare results with the simulated host's own state and its
// call log.
class PatternTest : public vkctest::PluginFixture {
protected:
    PatternTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        layer = hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
        // The tile is given as left, top, right, bottom with y up, so it spans 0 to 10 both ways.
        fill = hostsim::addPattern(host, document, hostsim::PatternKind::fill, u"Dots", {0, 10, 10, 0});
        brush = hostsim::addPattern(host, document, hostsim::PatternKind::brush, u"Rope");
        star = hostsim::addSymbol(host, document);
        hostsim::setPatternName(host, star, u"Star");
        // A 10 by 10 square. The tile widths, instance positions and measures expected below all
        // follow from it.
        hostsim::addPathData(host, hostsim::symbolDefinition(host, star), "M0 0 L10 0 L10 10 L0 10 Z");
        star2 = hostsim::addSymbol(host, document);
        // The matrix doubles the definition in both directions.
        instance = hostsim::addSymbolInstance(host, layer, star, {2, 0, 0, 2, 0, 0});
        path = hostsim::addPathData(host, layer, "M0 0 L20 0 L20 20 Z");
        hostsim::setArtAttributes(host, path, {{"id", "P"}});
        ASSERT_TRUE(fill && brush && star && star2 && instance && path);
    }
    void TearDown() override {
        // The wrappers a test makes must be gone by now. Locals of the test body are, but a
        // wrapper kept as a member of this fixture would still hold its record and fail these two
        // checks.
        EXPECT_TRUE(coreGlobals()->patternRegistry.isEmpty()) << "pattern records left registered";
        EXPECT_TRUE(coreGlobals()->artRegistry.isEmpty()) << "art records left registered";
        // Only a test that removes a pattern behind its wrapper's back may set this.
        if (!expectDeadHandleCalls)
            for (const HostCall& call : host.deadHandleCalls())
                ADD_FAILURE() << "given a dead handle: " << hostsim::describe(call);
        PluginFixture::TearDown();
    }

    // Wrapping the same handle twice gives two wrappers over one shared record, found through the
    // registry. Whichever kind of wrapper comes first decides which implementation the record
    // keeps.
    std::unique_ptr<Pattern> pattern(HostPatternHandle p) { return vkc::core::wrapPattern(new vkc::aip::Pattern(p)); }
    std::unique_ptr<Symbol> symbol(HostPatternHandle s) { return vkc::core::wrapSymbol(new vkc::aip::Symbol(s)); }
    ArtPtr art(HostArtHandle a) { return vkc::core::wrapArt(new vkc::aip::Art(a)); }

    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // Keeps the order of the calls, which the tests of kind() compare as a whole.
    std::vector<int32_t> entries(const std::string& suite) const {
        std::vector<int32_t> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == suite)
                found.push_back(call.entry);
        return found;
    }
    std::vector<HostCall> calls(const std::string& suite, int32_t entry) const {
        std::vector<HostCall> found;
        for (const HostCall& call : host.callLog())
            if (call.suite == suite && call.entry == entry)
                found.push_back(call);
        return found;
    }

    HostDocumentRef document = nullptr;
    HostArtHandle layer = nullptr;
    HostPatternHandle fill = nullptr, brush = nullptr, star = nullptr, star2 = nullptr;
    HostArtHandle instance = nullptr, path = nullptr;
    bool expectDeadHandleCalls = false;
};

// The kinds are tried in a fixed order, symbol, then fill, then brush, and the search stops at the
// first match. That is why the expected lists grow: a symbol is settled after entry 44, a fill
// after 22 and a brush after 24.
TEST_F(PatternTest, KindRunsTheEntryBlocksAndLeavesTheLedgerBalanced) {
    struct Case {
        const char* what;
        HostPatternHandle pattern;
        int32_t kind;
        std::vector<int32_t> calls;
    } const cases[] = {
        {"symbol", star, vkc::core::kPatternTypeSymbol, {25, 0, 44, 1}},
        {"fill", fill, vkc::core::kPatternTypeFill, {25, 0, 44, 0, 22, 1}},
        {"brush", brush, vkc::core::kPatternTypeBrush, {25, 0, 44, 0, 22, 0, 24, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = pattern(c.pattern);
        startLog();
        EXPECT_EQ(p->kind(), c.kind);
        EXPECT_EQ(entries(kEntrySuite), c.calls);
        // What the conversions take from the host has to be given back whichever way the search
        // ends.
        EXPECT_TRUE(hostsim::referencesBalanced(host)) << hostsim::describeLedger(host);
    }
}

TEST_F(PatternTest, KindOfAGonePatternIsNone) {
    auto p = pattern(brush);
    // Removed in the host directly, so the wrapper has no way of knowing until it asks.
    ASSERT_TRUE(hostsim::removePattern(host, brush));
    // The first kind() below has to pass the dead handle to the host to find out, so TearDown()
    // must not report it.
    expectDeadHandleCalls = true;
    startLog();
    EXPECT_EQ(p->kind(), vkc::core::kPatternTypeNone);
    // None of the follow-up calls seen for a live pattern appear here: each attempt ends with its
    // first call.
    EXPECT_EQ(entries(kEntrySuite), (std::vector<int32_t>{25, 45, 23}));

    // Once the implementation knows it is gone, nothing is asked.
    EXPECT_FALSE(p->isValid());
    startLog();
    EXPECT_EQ(p->kind(), vkc::core::kPatternTypeNone);
    EXPECT_TRUE(host.callLog().empty());
}

TEST_F(PatternTest, FillPatternNameAndTile) {
    auto f = pattern(fill);
    EXPECT_EQ(f->name(), "Dots");
    // The name goes in as UTF-8 and must reach the host as UTF-16, which a letter outside ASCII
    // puts to the test.
    f->setName("Punkte ä");
    EXPECT_EQ(hostsim::patternInfo(host, fill)->name, u"Punkte ä");
    // A lone 0xff byte is not valid UTF-8, so the name cannot be converted, and the caller gets an
    // exception.
    EXPECT_THROW(f->setName("\xff"), ai::Error);
    // The y axis is turned over: the host's top edge at 10 becomes an origin y of -10, while width
    // and height stay positive.
    const vkc::core::ArtboardRect tile = f->tileBounds();
    EXPECT_EQ(tile.origin.x, 0.0);
    EXPECT_EQ(tile.origin.y, -10.0);
    EXPECT_EQ(tile.size.width, 10.0);
    EXPECT_EQ(tile.size.height, 10.0);

    // With both entries refusing, the readers return an empty name and an all-zero rectangle
    // instead of throwing.
    host.failEntry(kPatternSuite, 9, 8, kRefused);
    host.failEntry(kPatternSuite, 9, 13, kRefused);
    EXPECT_EQ(f->name(), "");
    const vkc::core::ArtboardRect none = f->tileBounds();
    EXPECT_EQ(none.origin.x, 0.0);
    EXPECT_EQ(none.origin.y, 0.0);
    EXPECT_EQ(none.size.width, 0.0);
    EXPECT_EQ(none.size.height, 0.0);
}

TEST_F(PatternTest, FillPatternEditModeGoesToThePatternSuite) {
    auto f = pattern(fill);
    ArtPtr p = art(path);
    EXPECT_FALSE(f->isInEditMode());
    startLog();
    // The art passed in makes no difference for a fill pattern: the host is given only the pattern
    // handle, as the argument check below shows.
    EXPECT_TRUE(f->enterEditMode(p.get()));
    const std::vector<HostCall> enters = calls(kPatternSuite, 15);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].args, (std::vector<HostArg>{HostArg(fill)}));
    EXPECT_TRUE(hostsim::patternInfo(host, fill)->editing);
    startLog();
    EXPECT_TRUE(f->isInEditMode());
    const std::vector<HostCall> asks = calls(kPatternSuite, 17);
    ASSERT_EQ(asks.size(), 1u);
    ASSERT_EQ(asks[0].args.size(), 2u);
    EXPECT_NE(asks[0].args[0], HostArg(nullptr));
    EXPECT_EQ(asks[0].args[1], HostArg(nullptr));
}

TEST_F(PatternTest, SymbolDefinitionAndEditMode) {
    auto s = symbol(star);
    ArtPtr definition = s->art();
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->handle(), hostsim::symbolDefinition(host, star));
    EXPECT_EQ(s->tileBounds().size.width, 10.0);
    // Released before setArt() gives the symbol a new definition.
    definition.reset();

    ArtPtr p = art(path);
    startLog();
    s->setArt(p.get());
    const std::vector<HostCall> sets = calls(kSymbolSuite, 14);
    ASSERT_EQ(sets.size(), 1u);
    // The handles go to the host in this order, the symbol and then the source art.
    EXPECT_EQ(sets[0].args, (std::vector<HostArg>{HostArg(star), HostArg(path), HostArg(0)}));
    const HostArtHandle copied = hostsim::symbolDefinition(host, star);
    // The host copies the art, so the path stays on its layer and the symbol gets an art of its
    // own with the same three points. The tile grows from 10 to 20 with it.
    EXPECT_NE(copied, path);
    EXPECT_EQ(hostsim::artInfo(host, copied).segments.size(), 3u);
    EXPECT_EQ(s->tileBounds().size.width, 20.0);

    startLog();
    EXPECT_TRUE(s->enterEditMode(nullptr));
    const std::vector<HostCall> enters = calls(kSymbolSuite, 48);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].args, (std::vector<HostArg>{HostArg(star), HostArg(nullptr)}));
    EXPECT_TRUE(s->isInEditMode());
    EXPECT_EQ(calls(kSymbolSuite, 52).size(), 1u);
    // A symbol must not ask through the entry that fill patterns use.
    EXPECT_TRUE(calls(kPatternSuite, 17).empty());
}

TEST_F(PatternTest, PlacedInstancesAreCentredAndOrdered) {
    auto s = symbol(star);
    ArtPtr p = art(path);
    struct Case {
        const char* what;
        int32_t order;
        bool relative;
        int64_t hostOrder;
    } const cases[] = {
        {"above all", vkc::core::kPaintAboveAll, false, kHostPlaceAboveAll},
        {"an unknown code", 999, false, kHostPlaceAboveAll},
        {"above the path", vkc::core::kPaintAbove, true, kHostPlaceAbove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLog();
        // The cast lets the case with 999 pass a value outside the known orders; it is treated
        // like above all.
        ArtPtr placed =
            s->placeInstance(ArtboardPoint(50, 50), vkc::core::PaintOrder(c.order), c.relative ? p.get() : nullptr);
        ASSERT_TRUE(placed);
        const std::vector<HostCall> made = calls(kSymbolSuite, 21);
        ASSERT_EQ(made.size(), 1u);
        // The point (50, 50) reaches the host as (50, -50) in floats, and without a relative art
        // the last argument is null.
        EXPECT_EQ(made[0].args, (std::vector<HostArg>{HostArg(star), HostArg(50.0f), HostArg(-50.0f),
                                                      HostArg(c.hostOrder), HostArg(c.relative ? path : nullptr)}));
        EXPECT_EQ(placed->artType(), vkc::core::kArtTypeSymbolInstance);
        std::unique_ptr<Symbol> of = placed->symbol();
        ASSERT_TRUE(of);
        // The symbol read back from the new instance must equal the one it was placed from, though
        // they are separate wrappers.
        EXPECT_TRUE(*of == *s);
        const hostsim::ArtInfo info = hostsim::artInfo(host, placed->handle());
        // The definition, drawn with SVG's y down, spans (0, 0) to (10, -10): its centre (5, -5) moves to (50, -50).
        EXPECT_EQ(info.matrix.tx, 45.0f);
        EXPECT_EQ(info.matrix.ty, -45.0f);
        // The children are listed from the top down, so the art placed above all comes first.
        const std::vector<HostArtHandle> order = hostsim::artInfo(host, layer).children;
        if (c.relative) {
            auto at = std::find(order.begin(), order.end(), placed->handle());
            ASSERT_NE(at, order.end());
            // The next entry is only read after making sure there is one.
            ASSERT_NE(at + 1, order.end());
            EXPECT_EQ(*(at + 1), path);
        } else {
            EXPECT_EQ(order.front(), placed->handle());
        }
    }
}

// The host takes floats, so each coordinate has to be finite and within float range. If one is
// not, the caller gets null, and neither the host nor the layer sees anything of it.
TEST_F(PatternTest, AnInstanceAtAPointTheHostCannotHoldIsRefused) {
    auto s = symbol(star);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Fits a double without trouble but is twice what a float can hold, so checking only for
    // infinity and NaN would let it through.
    const double beyondFloat = double(std::numeric_limits<float>::max()) * 2.0;
    struct Case {
        const char* what;
        ArtboardPoint point;
    } const cases[] = {
        {"NaN x", ArtboardPoint(kNaN, 0)},
        {"NaN y", ArtboardPoint(0, kNaN)},
        {"infinite x", ArtboardPoint(kInf, 0)},
        {"minus infinite y", ArtboardPoint(0, -kInf)},
        {"x beyond float", ArtboardPoint(beyondFloat, 0)},
        {"y beyond float", ArtboardPoint(0, -beyondFloat)},
    };
    const size_t before = hostsim::artInfo(host, layer).children.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLog();
        EXPECT_EQ(s->placeInstance(c.point, vkc::core::kPaintAboveAll, nullptr), nullptr);
        // The refusal has to come before the host is called, not from the host.
        EXPECT_TRUE(calls(kSymbolSuite, 21).empty());
        EXPECT_EQ(hostsim::artInfo(host, layer).children.size(), before);
    }
    // The largest float itself is a point the host holds.
    const double largest = double(std::numeric_limits<float>::max());
    EXPECT_NE(s->placeInstance(ArtboardPoint(largest, -largest), vkc::core::kPaintAboveAll, nullptr), nullptr);
}

TEST_F(PatternTest, AnInstanceBesideADisposedArtIsPlacedAsWithoutOne) {
    auto s = symbol(star);
    ArtPtr gone = art(hostsim::addPathData(host, layer, "M0 0 L5 5"));
    // The wrapper itself lives on, so placeInstance() is given a non-null pointer to an art that
    // no longer exists.
    ASSERT_TRUE(gone->dispose());
    startLog();
    ArtPtr placed = s->placeInstance(ArtboardPoint(0, 0), vkc::core::kPaintAboveAll, gone.get());
    // The message is only built when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(host.deadHandleCalls().empty()) << hostsim::describe(host.deadHandleCalls().front());
    ASSERT_TRUE(placed);
    const std::vector<HostCall> made = calls(kSymbolSuite, 21);
    ASSERT_EQ(made.size(), 1u);
    // The disposed art is replaced by null, since its handle must not be passed on.
    EXPECT_EQ(made[0].args.back(), HostArg(nullptr));
    EXPECT_EQ(hostsim::artInfo(host, layer).children.front(), placed->handle());
}

// Two instances use star here, the one from the fixture and the one just placed. Disposal is
// refused until both are gone, and a refused disposal leaves the symbol valid.
TEST_F(PatternTest, SymbolWithInstancesCannotBeDisposed) {
    auto s = symbol(star);
    ArtPtr i = art(instance);
    ArtPtr placed = s->placeInstance(ArtboardPoint(0, 0), vkc::core::kPaintAboveAll, nullptr);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(s->dispose());
    EXPECT_TRUE(s->isValid());
    EXPECT_TRUE(i->dispose());
    EXPECT_TRUE(placed->dispose());
    EXPECT_TRUE(s->dispose());
    EXPECT_FALSE(hostsim::patternInfo(host, star));
    startLog();
    EXPECT_FALSE(s->isValid());
    // After its own disposal the wrapper knows the symbol is gone, so it answers without asking
    // the host.
    EXPECT_TRUE(calls(kSymbolSuite, 10).empty());
}

TEST_F(PatternTest, ANewPatternUnderADisposedOnesHandleValueGetsARecordOfItsOwn) {
    struct Case {
        const char* what;
        HostPatternHandle disposed;
        bool symbol;
    };
    // star2 is used for the symbol because no instance refers to it; star could not be disposed
    // while its instance exists.
    for (const Case& c : {Case{"pattern", fill, false}, Case{"symbol", star2, true}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Pattern> disposed = c.symbol ? symbol(c.disposed) : pattern(c.disposed);
        ASSERT_TRUE(disposed->dispose());
        // Makes the host give the next pattern the same handle value as the one just disposed.
        host.reuseHandleValue(c.disposed);
        const HostPatternHandle reused =
            c.symbol ? hostsim::addSymbol(host, document)
                     : hostsim::addPattern(host, document, hostsim::PatternKind::fill, u"Stripes", {0, 10, 10, 0});
        // Without the same value the rest of the case would prove nothing.
        ASSERT_EQ(reused, c.disposed);
        ASSERT_TRUE(hostsim::setPatternName(host, reused, u"Stripes"));
        // The old wrapper is still alive at this point, and so is its record. Looking up the
        // handle value alone would find that dead record, so a disposed one must not be handed out
        // again.
        std::unique_ptr<Pattern> fresh = c.symbol ? symbol(reused) : pattern(reused);
        EXPECT_TRUE(fresh->isValid());
        EXPECT_EQ(fresh->name(), "Stripes");
        EXPECT_FALSE(disposed->isValid()) << "the disposed handle still stands for the dead one";
    }
}

// The record for star is made by the pattern wrapper, so the symbol wrapper that joins it has no
// symbol implementation behind it. Whatever only a symbol can do then returns false or null
// without a call to the symbol suite, while the operations shared with patterns go on working.
TEST_F(PatternTest, SymbolAdoptingAPatternRecordKeepsThePlainImplementation) {
    // Has to come before the symbol wrapper and stay alive, since the first wrapper settles the
    // record's implementation.
    auto first = pattern(star);
    auto s = symbol(star);
    EXPECT_EQ(coreGlobals()->patternRegistry.size(), 1u);
    ArtPtr p = art(path);
    startLog();
    EXPECT_FALSE(s->isValid());
    EXPECT_FALSE(s->dispose());
    EXPECT_EQ(s->art(), nullptr);
    s->setArt(p.get());
    EXPECT_EQ(s->placeInstance(ArtboardPoint(0, 0), vkc::core::kPaintAboveAll, nullptr), nullptr);
    EXPECT_FALSE(s->enterEditMode(nullptr));
    EXPECT_FALSE(s->isInEditMode());
    EXPECT_TRUE(entries(kSymbolSuite).empty());
    // The dispose() above returned false, and the host still has the symbol.
    EXPECT_TRUE(hostsim::patternInfo(host, star));

    EXPECT_EQ(s->name(), "Star");
    EXPECT_EQ(s->kind(), vkc::core::kPatternTypeSymbol);
    EXPECT_EQ(s->tileBounds().size.width, 10.0);
    // The cast picks the comparison between patterns, under which both wrappers stand for the same
    // one.
    EXPECT_TRUE(*first == static_cast<const Pattern&>(*s));
    // Against another symbol handle the plain implementation counts as none.
    auto real = symbol(star2);
    EXPECT_TRUE(*s != *real);
}

TEST_F(PatternTest, ArtSymbolRows) {
    ArtPtr i = art(instance);
    ArtPtr p = art(path);
    auto s = symbol(star);
    auto s2 = symbol(star2);
    std::unique_ptr<Symbol> of = i->symbol();
    ASSERT_TRUE(of);
    EXPECT_TRUE(*of == *s);
    // Three wrappers but two records: the symbol read from the instance shares the record of star.
    EXPECT_EQ(coreGlobals()->patternRegistry.size(), 2u);
    EXPECT_EQ(p->symbol(), nullptr);

    startLog();
    EXPECT_TRUE(i->setSymbol(s2.get()));
    const std::vector<HostCall> sets = calls(kSymbolSuite, 24);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].args, (std::vector<HostArg>{HostArg(instance), HostArg(star2)}));
    EXPECT_EQ(hostsim::artInfo(host, instance).symbol, star2);
    EXPECT_TRUE(*i->symbol() == *s2);

    // Wrapped as a pattern first, so the symbol wrapper on the next line joins a record without a
    // symbol implementation, as in the test above.
    auto plain = pattern(fill);
    auto adopted = symbol(fill);
    vkc::aip::Symbol* none = nullptr;
    // An empty symbol: the slot is there but holds a null pointer.
    const Symbol empty(&none);
    struct Case {
        const char* what;
        Art* art;
        const Symbol* given;
    } const refused[] = {
        {"art that is no instance", p.get(), s.get()},
        {"a null symbol", i.get(), nullptr},
        {"an empty symbol", i.get(), &empty},
        {"a symbol over a pattern's record", i.get(), adopted.get()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        startLog();
        EXPECT_FALSE(c.art->setSymbol(c.given));
        // The refusals are decided before the symbol suite is called, even for art that is not an
        // instance.
        EXPECT_TRUE(entries(kSymbolSuite).empty());
    }
    // Now the arguments are fine but the host refuses, so the failure is reported and the instance
    // keeps star2.
    host.failEntry(kSymbolSuite, 6, 24, kRefused);
    EXPECT_FALSE(i->setSymbol(s.get()));
    EXPECT_EQ(hostsim::artInfo(host, instance).symbol, star2);
}

// Lengths grow with the scale and areas with its square: 10 by 10 becomes 20 by 20, so the area is
// 100 * 4 = 400 and the length 40 * 2 = 80.
TEST_F(PatternTest, InstanceMeasuresScaleTheDefinitions) {
    ArtPtr i = art(instance);
    // The instance doubles a 10 x 10 square.
    EXPECT_NEAR(i->area(), 400.0, 1e-9);
    EXPECT_NEAR(i->length(), 80.0, 1e-9);

    HostPatternHandle flat = hostsim::addSymbol(host, document);
    // A level line gives the definition a width but no height.
    hostsim::addPathData(host, hostsim::symbolDefinition(host, flat), "M0 0 L10 0");
    ArtPtr line = art(hostsim::addSymbolInstance(host, layer, flat, {2, 0, 0, 2, 0, 0}));
    // Both measures are 0 for such an instance, even though the line itself is 10 long.
    EXPECT_EQ(line->area(), 0.0);
    EXPECT_EQ(line->length(), 0.0);
}

// Separate from PatternTest because its SetUp() creates wrappers and documents; the counts here
// should start from nothing but the base fixture.
class PatternAcquisitionTest : public vkctest::PluginFixture {};

TEST_F(PatternAcquisitionTest, HostSideObjectsAcquireTheirSuitesOnce) {
    struct Case {
        const char* name;
        int32_t version;
        // True for the suites that creating a pattern already acquires. The symbol suite is the
        // exception and waits for the first symbol.
        bool byPattern;
    } const suites[] = {{"AI Pattern Suite", 9, true},
                        {"AI Entry Suite", 6, true},
                        {"AI Art Suite", 16, true},
                        {"AI Unicode String Suite", 7, true},
                        {"AI Symbol Suite", 6, false}};
    {
        // Null handles are enough, because it is the construction that acquires the suites. Two
        // objects are made to show that the second acquires nothing again.
        vkc::aip::Pattern a(nullptr), b(nullptr);
        for (const Case& c : suites) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(host.acquisitionCount(pluginRef, c.name, c.version), c.byPattern ? 1 : 0);
        }
        // Symbols need the pattern suites too, yet those counts stay at 1, so what the patterns
        // acquired is shared.
        vkc::aip::Symbol s(nullptr), t(nullptr);
        for (const Case& c : suites) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(host.acquisitionCount(pluginRef, c.name, c.version), 1);
        }
    }
}

} // namespace
