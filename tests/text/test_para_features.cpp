// Paragraph features over the simulated engine: the entry each operation reaches, code mappings both ways, the
// spacing triples and their one clearer, plain and unassigned values, the tab stops and default character features
// they share, clones, null handles, and features applied back to a paragraph.
#include "TextModelFixture.h"

#include "HostTextTabStops.h"
#include "vkcATE.h"
#include "vkcaipTextTabStopSet.h"
#include "vkccoreCodeConversions.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextParaFeatures.h"
#include "vkccoreTextParaInspector.h"
#include "vkccoreTextTabStop.h"
#include "vkccoreTextTabStopSet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace hs = hostsim;
using vkc::core::ComposerEngine;
using vkc::core::LeadingType;
using vkc::core::ParagraphJustification;
using vkc::core::TextCharFeatures;
using vkc::core::TextParaFeatures;
using vkc::core::TextTabStopSet;

// Suite name as the engine's call log spells it. It picks this suite's calls out of the log and
// names the suite whose entries are made to fail.
constexpr const char* kSuite = "ATE ParaFeatures Suite";

using Features = std::unique_ptr<TextParaFeatures>;

// Shared helpers for the tests below. Each helper builds a fresh range over one paragraph, so a
// test holds the features it got and not the range they came from. Any index other than 0 means
// the second paragraph.
class ParaFeatures : public vkctest::TextModelFixture {
protected:
    // A range over paragraph 0 ("Hello world") or 1 ("Second line") of S1.
    std::unique_ptr<vkc::core::TextRange> paragraph(int index) {
        auto range = frameRange(A1);
        // "Hello world" is 11 characters and the paragraph break takes position 11, so "Second
        // line" starts at 12 and ends at 12 + 11 = 23. The range for paragraph 0 stops at 5, after
        // "Hello": it lies inside the paragraph without covering it, which is enough to reach the
        // paragraph's features.
        if (range)
            index == 0 ? range->setRange(0, 5) : range->setRange(12, 23);
        return range;
    }
    // The paragraph's local features: nothing assigned unless planted.
    Features local(int index) { return Features(paragraph(index)->uniqueLocalParaFeatures()); }
    // The paragraph's effective features: every attribute assigned.
    Features effective(int index) { return Features(paragraph(index)->uniqueParaFeatures()); }
    // Writes the features back as local values through a new range, so the features passed in may
    // have come from either paragraph.
    void apply(int index, const TextParaFeatures& features) { paragraph(index)->setLocalParaFeatures(features); }

    // The entries of the features suite called since the log started, in order.
    std::vector<int> suiteEntries() const {
        std::vector<int> entries;
        // Calls to other suites, such as those that copy or release a tab stop set, are dropped
        // here. A test can therefore expect exactly one entry even when an operation also touches
        // another suite; those calls are counted separately with calls().
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == kSuite)
                entries.push_back(call.entry);
        return entries;
    }
};

TEST_F(ParaFeatures, EveryGetterAndSetterReachesItsOwnEntryOnce) {
    // Starts with nothing assigned, so the first getter call of each case below exercises the
    // unassigned path.
    Features f = local(0);
    // The second paragraph's effective features supply a real tab stop set and real character
    // features. Null ones would not do as arguments, because setting a null object makes no engine
    // call and the log would stay empty.
    Features other = effective(1);
    ASSERT_TRUE(f && other);
    TextTabStopSet stops;
    TextCharFeatures chars;
    ASSERT_TRUE(other->tabStops(stops));
    ASSERT_TRUE(other->defaultCharFeatures(chars));

    // The calls are wrapped in functions without arguments so that attributes of different types
    // can share one table and one loop.
    struct Case {
        const char* name;
        int get;
        int set;
        std::function<void()> getter;
        std::function<void()> setter;
    };
    // Entries as the engine numbers them, written out here independently of the classes' tables.
#define PARA_CASE(getter, Name, Type, value, getEntry, setEntry)                                                       \
    Case {                                                                                                             \
#getter, getEntry, setEntry,                                                                                   \
        [&] {                                                                                                          \
            Type out{};                                                                                                \
            f->getter(out);                                                                                            \
        },                                                                                                             \
        [&] { f->set##Name(value); }       \
    }
    // Up to entry 42 a setter sits 41 above its getter, for example 5 and 46, or 42 and 83; the
    // composer engine breaks this with 126 and 127. In the spacing groups the maximum is numbered
    // before the minimum, so word spacing reads 19 desired, 20 maximum and 21 minimum. Keep that
    // order in mind when editing the rows.
    const Case cases[] = {
        PARA_CASE(justification, Justification, ParagraphJustification, vkc::core::kJustifyRight, 5, 46),
        PARA_CASE(firstLineIndent, FirstLineIndent, double, 1.0, 6, 47),
        PARA_CASE(startIndent, StartIndent, double, 2.0, 7, 48),
        PARA_CASE(endIndent, EndIndent, double, 3.0, 8, 49),
        PARA_CASE(spaceBefore, SpaceBefore, double, 4.0, 9, 50),
        PARA_CASE(spaceAfter, SpaceAfter, double, 5.0, 10, 51),
        PARA_CASE(autoHyphenate, AutoHyphenate, bool, true, 11, 52),
        PARA_CASE(hyphenatedWordSize, HyphenatedWordSize, int32_t, 6, 12, 53),
        PARA_CASE(preHyphenSize, PreHyphenSize, int32_t, 2, 13, 54),
        PARA_CASE(postHyphenSize, PostHyphenSize, int32_t, 3, 14, 55),
        PARA_CASE(consecutiveHyphenLimit, ConsecutiveHyphenLimit, int32_t, 2, 15, 56),
        PARA_CASE(hyphenationZone, HyphenationZone, double, 36.0, 16, 57),
        PARA_CASE(hyphenateCapitalized, HyphenateCapitalized, bool, true, 17, 58),
        PARA_CASE(hyphenationPreference, HyphenationPreference, double, 0.5, 18, 59),
        PARA_CASE(desiredWordSpacing, DesiredWordSpacing, double, 1.0, 19, 60),
        PARA_CASE(minWordSpacing, MinWordSpacing, double, 0.8, 21, 62),
        PARA_CASE(maxWordSpacing, MaxWordSpacing, double, 1.3, 20, 61),
        PARA_CASE(desiredLetterSpacing, DesiredLetterSpacing, double, 0.0, 22, 63),
        PARA_CASE(minLetterSpacing, MinLetterSpacing, double, -0.1, 24, 65),
        PARA_CASE(maxLetterSpacing, MaxLetterSpacing, double, 0.1, 23, 64),
        PARA_CASE(desiredGlyphScaling, DesiredGlyphScaling, double, 1.0, 25, 66),
        PARA_CASE(minGlyphScaling, MinGlyphScaling, double, 0.9, 27, 68),
        PARA_CASE(maxGlyphScaling, MaxGlyphScaling, double, 1.1, 26, 67),
        PARA_CASE(singleWordJustification, SingleWordJustification, ParagraphJustification, vkc::core::kJustifyAll, 28,
                  69),
        PARA_CASE(autoLeadingPercentage, AutoLeadingPercentage, double, 1.2, 29, 70),
        PARA_CASE(leadingType, LeadingType, LeadingType, vkc::core::kLeadingJapanese, 30, 71),
        PARA_CASE(tabStops, TabStops, TextTabStopSet, stops, 31, 72),
        PARA_CASE(defaultTabWidth, DefaultTabWidth, double, 36.0, 32, 73),
        PARA_CASE(everyLineComposer, EveryLineComposer, bool, true, 41, 82),
        PARA_CASE(defaultCharFeatures, DefaultCharFeatures, TextCharFeatures, chars, 42, 83),
        PARA_CASE(composerEngine, ComposerEngine, ComposerEngine, vkc::core::kComposerEngine1, 126, 127),
    };
#undef PARA_CASE
    // The getter runs both before and after the setter, because the converted and object
    // attributes behave differently when unassigned. Either way it must cost a single entry, with
    // no separate query for whether the value is assigned. The log is restarted before each call
    // so that the comparison covers that call alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLog();
        c.getter();
        EXPECT_EQ(suiteEntries(), std::vector<int>{c.get});
        startLog();
        c.setter();
        EXPECT_EQ(suiteEntries(), std::vector<int>{c.set});
        startLog();
        c.getter();
        EXPECT_EQ(suiteEntries(), std::vector<int>{c.get}) << "once assigned";
    }
}

TEST_F(ParaFeatures, EveryClearerReachesItsOwnEntryOnceAndUnassigns) {
    // Effective features have their attributes assigned, so a false result after a clear can be
    // put down to the clearer.
    Features f = effective(0);
    ASSERT_TRUE(f);
    struct Case {
        const char* name;
        int entry;
        std::function<void()> clear;
        std::function<bool()> assigned;
    };
// The clearer's name and the getter are separate parameters because the three spacing clearers
// have no getter of the same name. For them the desired value stands in for the triple; the test
// of the spacing triples checks the minimum and maximum as well.
#define PARA_CLEAR(Name, getter, Type, entry)                                                                          \
    Case {                                                                                                             \
#Name, entry, [&] { f->clear##Name(); },                                                                       \
        [&] {                                                                                                          \
            Type out{};                                                                                                \
            return f->getter(out);                                                                                     \
        }       \
    }
    // Entries run without a gap from 87 to 107, then jump to 116, 117 and 128.
    const Case cases[] = {
        PARA_CLEAR(Justification, justification, ParagraphJustification, 87),
        PARA_CLEAR(FirstLineIndent, firstLineIndent, double, 88),
        PARA_CLEAR(StartIndent, startIndent, double, 89),
        PARA_CLEAR(EndIndent, endIndent, double, 90),
        PARA_CLEAR(SpaceBefore, spaceBefore, double, 91),
        PARA_CLEAR(SpaceAfter, spaceAfter, double, 92),
        PARA_CLEAR(AutoHyphenate, autoHyphenate, bool, 93),
        PARA_CLEAR(HyphenatedWordSize, hyphenatedWordSize, int32_t, 94),
        PARA_CLEAR(PreHyphenSize, preHyphenSize, int32_t, 95),
        PARA_CLEAR(PostHyphenSize, postHyphenSize, int32_t, 96),
        PARA_CLEAR(ConsecutiveHyphenLimit, consecutiveHyphenLimit, int32_t, 97),
        PARA_CLEAR(HyphenationZone, hyphenationZone, double, 98),
        PARA_CLEAR(HyphenateCapitalized, hyphenateCapitalized, bool, 99),
        PARA_CLEAR(HyphenationPreference, hyphenationPreference, double, 100),
        PARA_CLEAR(WordSpacing, desiredWordSpacing, double, 101),
        PARA_CLEAR(LetterSpacing, desiredLetterSpacing, double, 102),
        PARA_CLEAR(GlyphScaling, desiredGlyphScaling, double, 103),
        PARA_CLEAR(SingleWordJustification, singleWordJustification, ParagraphJustification, 104),
        PARA_CLEAR(AutoLeadingPercentage, autoLeadingPercentage, double, 105),
        PARA_CLEAR(LeadingType, leadingType, LeadingType, 106),
        PARA_CLEAR(TabStops, tabStops, TextTabStopSet, 107),
        PARA_CLEAR(EveryLineComposer, everyLineComposer, bool, 116),
        PARA_CLEAR(DefaultCharFeatures, defaultCharFeatures, TextCharFeatures, 117),
        PARA_CLEAR(ComposerEngine, composerEngine, ComposerEngine, 128),
    };
#undef PARA_CLEAR
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the check after the clear, which would pass for nothing if the attribute had been
        // unassigned from the start. It reads through a getter, so it has to come before the log
        // is restarted or its entry would be recorded too.
        ASSERT_TRUE(c.assigned());
        startLog();
        c.clear();
        EXPECT_EQ(suiteEntries(), std::vector<int>{c.entry});
        // This reads through the getter again, so it must follow the comparison of the logged
        // entries.
        EXPECT_FALSE(c.assigned());
    }
    // Read after the whole table has run, so it also shows that none of the other clearers
    // unassigns the default tab width.
    double width = 0;
    EXPECT_TRUE(f->defaultTabWidth(width)) << "the default tab width has no clearer and stays assigned";
}

TEST_F(ParaFeatures, JustificationCodesMapBothWays) {
    Features f = local(0);
    ASSERT_TRUE(f);
    // A direct engine view of the same feature set as f. It lets the test see the raw value a
    // public setter stored, and store raw values that no public setter would produce.
    std::unique_ptr<ATE::IParaFeatures> engine(f->ateObject());
    struct Case {
        int32_t code;
        int32_t engine;
    };
    // Codes outside the known seven are written as 0, the same engine value as code 100. 999 comes
    // straight after 300, so its 0 has to replace a stored 6 and cannot be a leftover.
    const Case writes[] = {{100, 0}, {110, 1}, {120, 2}, {200, 3}, {210, 4}, {220, 5}, {300, 6}, {999, 0}, {0, 0}};
    struct Read {
        int32_t engine;
        int32_t code;
    };
    // Engine values on either side of the range 0 to 6 read as 100. An unknown value therefore
    // still counts as assigned and yields a usable code.
    const Read reads[] = {{0, 100}, {1, 110}, {2, 120}, {3, 200}, {4, 210}, {5, 220}, {6, 300}, {7, 100}, {-1, 100}};
    // Pairs the public accessors with the raw engine ones: set is checked through engineValue, and
    // plant is checked through get. Neither direction relies on the other's conversion, so two
    // mistakes that cancel out cannot pass.
    struct Attribute {
        const char* name;
        std::function<void(ParagraphJustification)> set;
        std::function<bool(ParagraphJustification&)> get;
        std::function<int32_t()> engineValue;
        std::function<void(int32_t)> plant;
    };
    // Both attributes go through the same two tables, since they share one set of codes.
    const Attribute attributes[] = {
        {"justification", [&](ParagraphJustification v) { f->setJustification(v); },
         [&](ParagraphJustification& v) { return f->justification(v); }, [&] { return engine->getJustification(); },
         [&](int32_t v) { engine->setJustification(v); }},
        {"single word", [&](ParagraphJustification v) { f->setSingleWordJustification(v); },
         [&](ParagraphJustification& v) { return f->singleWordJustification(v); },
         [&] { return engine->getSingleWordJustification(); },
         [&](int32_t v) { engine->setSingleWordJustification(v); }},
    };
    for (const Attribute& a : attributes) {
        SCOPED_TRACE(a.name);
        for (const Case& c : writes) {
            SCOPED_TRACE(c.code);
            a.set(ParagraphJustification(c.code));
            EXPECT_EQ(a.engineValue(), c.engine);
        }
        for (const Read& r : reads) {
            SCOPED_TRACE(r.engine);
            a.plant(r.engine);
            // 99 is not among the expected codes, so a getter that returned true without writing
            // its output would fail the comparison.
            ParagraphJustification out = ParagraphJustification(99);
            EXPECT_TRUE(a.get(out));
            EXPECT_EQ(out, r.code);
        }
    }
}

TEST_F(ParaFeatures, LeadingAndComposerCodesMapBothWays) {
    Features f = local(0);
    ASSERT_TRUE(f);
    std::unique_ptr<ATE::IParaFeatures> engine(f->ateObject());
    struct Attribute {
        const char* name;
        // Plain integers are used here because the two attributes have different enum types; the
        // lambdas cast on the way in and out so that one loop serves both.
        std::function<void(int32_t)> set;
        std::function<bool(int32_t&)> get;
        std::function<int32_t()> engineValue;
        std::function<void(int32_t)> plant;
    };
    const Attribute attributes[] = {
        {"leading", [&](int32_t v) { f->setLeadingType(LeadingType(v)); },
         [&](int32_t& v) {
             // The local starts from the caller's value, so an output the getter leaves alone
             // comes back as the 99 passed in and is not mistaken for a converted code.
             LeadingType out = LeadingType(v);
             const bool assigned = f->leadingType(out);
             v = out;
             return assigned;
         },
         [&] { return engine->getLeadingType(); }, [&](int32_t v) { engine->setLeadingType(v); }},
        {"composer", [&](int32_t v) { f->setComposerEngine(ComposerEngine(v)); },
         [&](int32_t& v) {
             ComposerEngine out = ComposerEngine(v);
             const bool assigned = f->composerEngine(out);
             v = out;
             return assigned;
         },
         [&] { return engine->getComposerEngine(); }, [&](int32_t v) { engine->setComposerEngine(v); }},
    };
    // Only 20 is written as 1; 10 and the unknown codes 30 and 0 are written as 0. Starting with
    // 20 means that the write of 10 has to change a stored 1 back to 0.
    const std::pair<int32_t, int32_t> writes[] = {{20, 1}, {10, 0}, {30, 0}, {0, 0}};
    // Unlike justification, an unknown engine value does not fall back to the first known code: 2
    // and -1 read as 0, which is neither 10 nor 20. The getter still reports the attribute as
    // assigned.
    const std::pair<int32_t, int32_t> reads[] = {{0, 10}, {1, 20}, {2, 0}, {-1, 0}};
    for (const Attribute& a : attributes) {
        SCOPED_TRACE(a.name);
        for (const auto& [code, engineValue] : writes) {
            SCOPED_TRACE(code);
            a.set(code);
            EXPECT_EQ(a.engineValue(), engineValue);
        }
        for (const auto& [engineValue, code] : reads) {
            SCOPED_TRACE(engineValue);
            a.plant(engineValue);
            int32_t out = 99;
            EXPECT_TRUE(a.get(out));
            EXPECT_EQ(out, code);
        }
    }
}

TEST_F(ParaFeatures, SpacingTriplesAreSetAndReadApartAndClearedAsOne) {
    // Member function pointers let the same steps run on the word, letter and glyph groups, with
    // nothing bound to a particular feature set until the call.
    struct Triple {
        const char* name;
        void (TextParaFeatures::*setDesired)(double);
        void (TextParaFeatures::*setMin)(double);
        void (TextParaFeatures::*setMax)(double);
        bool (TextParaFeatures::*desired)(double&) const;
        bool (TextParaFeatures::*min)(double&) const;
        bool (TextParaFeatures::*max)(double&) const;
        void (TextParaFeatures::*clear)();
        // Both lists follow the order in which the test makes its calls: desired, minimum,
        // maximum. The engine numbers the maximum before the minimum, which is why the last two
        // numbers descend, as in 60, 62, 61.
        std::vector<int> setEntries, getEntries;
        int clearEntry;
    };
    using F = TextParaFeatures;
    const Triple triples[] = {
        {"word",
         &F::setDesiredWordSpacing,
         &F::setMinWordSpacing,
         &F::setMaxWordSpacing,
         &F::desiredWordSpacing,
         &F::minWordSpacing,
         &F::maxWordSpacing,
         &F::clearWordSpacing,
         {60, 62, 61},
         {19, 21, 20},
         101},
        {"letter",
         &F::setDesiredLetterSpacing,
         &F::setMinLetterSpacing,
         &F::setMaxLetterSpacing,
         &F::desiredLetterSpacing,
         &F::minLetterSpacing,
         &F::maxLetterSpacing,
         &F::clearLetterSpacing,
         {63, 65, 64},
         {22, 24, 23},
         102},
        {"glyph",
         &F::setDesiredGlyphScaling,
         &F::setMinGlyphScaling,
         &F::setMaxGlyphScaling,
         &F::desiredGlyphScaling,
         &F::minGlyphScaling,
         &F::maxGlyphScaling,
         &F::clearGlyphScaling,
         {66, 68, 67},
         {25, 27, 26},
         103},
    };
    // One round per triple. A round sets all three triples, clears one and checks all three again,
    // so a clearer that reached into a neighbouring group would be noticed.
    for (size_t cleared = 0; cleared < std::size(triples); ++cleared) {
        SCOPED_TRACE(triples[cleared].name);
        // New features are taken for each round so that nothing set or cleared in an earlier round
        // carries over.
        Features f = local(0);
        ASSERT_TRUE(f);
        for (const Triple& t : triples) {
            // The three values set next differ from one another, so a minimum and maximum that
            // were swapped would show when they are read back.
            startLog();
            ((*f).*t.setDesired)(80);
            ((*f).*t.setMin)(70);
            ((*f).*t.setMax)(120);
            EXPECT_EQ(suiteEntries(), t.setEntries) << t.name;
        }
        const Triple& c = triples[cleared];
        double values[3] = {};
        startLog();
        EXPECT_TRUE(((*f).*c.desired)(values[0]));
        EXPECT_TRUE(((*f).*c.min)(values[1]));
        EXPECT_TRUE(((*f).*c.max)(values[2]));
        // Checked before the values are compared: three getters must make three calls in this
        // order, with no extra reads of the rest of the triple.
        EXPECT_EQ(suiteEntries(), c.getEntries);
        EXPECT_EQ(std::vector<double>(values, values + 3), (std::vector<double>{80, 70, 120}));

        startLog();
        ((*f).*c.clear)();
        EXPECT_EQ(suiteEntries(), std::vector<int>{c.clearEntry});
        for (const Triple& t : triples) {
            SCOPED_TRACE(t.name);
            // Both references point into the same array, so comparing addresses tells whether this
            // is the triple that was cleared. Its three values must now be unassigned while the
            // other six stay assigned.
            const bool expected = &t != &c;
            double out = 0;
            EXPECT_EQ(((*f).*t.desired)(out), expected);
            EXPECT_EQ(((*f).*t.min)(out), expected);
            EXPECT_EQ(((*f).*t.max)(out), expected);
        }
    }
}

TEST_F(ParaFeatures, UnassignedPlainValuesComeFromTheEngineAndCodesAndObjectsAreLeftAlone) {
    Features f = local(0);
    ASSERT_TRUE(f);
    // The outputs start at values the engine does not return for an unassigned attribute (99, and
    // true for the flag), so the checks prove that the getter did write. Callers that want to keep
    // a default of their own must test the returned bool.
    double real = 99;
    EXPECT_FALSE(f->firstLineIndent(real));
    EXPECT_EQ(real, 0.0) << "the engine's value for an unassigned real";
    int32_t number = 99;
    EXPECT_FALSE(f->hyphenatedWordSize(number));
    EXPECT_EQ(number, 0);
    bool flag = true;
    EXPECT_FALSE(f->everyLineComposer(flag));
    EXPECT_FALSE(flag);

    // Converted codes behave the opposite way: the output is written only when the attribute is
    // assigned. One variable goes through both justification getters, so the 99 has to survive
    // each of them.
    ParagraphJustification justification = ParagraphJustification(99);
    EXPECT_FALSE(f->justification(justification));
    EXPECT_FALSE(f->singleWordJustification(justification));
    EXPECT_EQ(justification, 99);
    LeadingType leading = LeadingType(99);
    EXPECT_FALSE(f->leadingType(leading));
    EXPECT_EQ(leading, 99);
    ComposerEngine composer = ComposerEngine(99);
    EXPECT_FALSE(f->composerEngine(composer));
    EXPECT_EQ(composer, 99);

    // Real objects from the other paragraph fill the outputs first, so the check can tell an
    // output left alone from one reset to null.
    Features other = effective(1);
    TextTabStopSet stops;
    TextCharFeatures chars;
    ASSERT_TRUE(other->tabStops(stops));
    ASSERT_TRUE(other->defaultCharFeatures(chars));
    // These copies refer to the same engine objects as the originals, which is what the equality
    // below compares.
    const TextTabStopSet stopsBefore = stops;
    const TextCharFeatures charsBefore = chars;
    EXPECT_FALSE(f->tabStops(stops));
    EXPECT_FALSE(f->defaultCharFeatures(chars));
    EXPECT_TRUE(stops == stopsBefore && chars == charsBefore);
    // The other starting state: a handle that was null before the failed read is still null after
    // it.
    TextTabStopSet none;
    EXPECT_FALSE(f->tabStops(none));
    EXPECT_TRUE(none.isNull());
}

TEST_F(ParaFeatures, PlainValuesRoundTripAndRealsAreSinglePrecision) {
    Features f = local(0);
    ASSERT_TRUE(f);
    struct Case {
        const char* name;
        double set;
        void (TextParaFeatures::*setter)(double);
        bool (TextParaFeatures::*getter)(double&) const;
        double read;
    };
    using F = TextParaFeatures;
    // The expected value is the input narrowed to float and widened again. 0.1 does not survive
    // that, so it must equal double(0.1f) and not 0.1, whereas -7.25 is exact in binary and
    // returns unchanged. The comparison is exact on purpose.
    const Case cases[] = {
        {"first line indent", 0.1, &F::setFirstLineIndent, &F::firstLineIndent, double(0.1f)},
        {"space after", -7.25, &F::setSpaceAfter, &F::spaceAfter, -7.25},
        {"default tab width", 1e-3, &F::setDefaultTabWidth, &F::defaultTabWidth, double(1e-3f)},
        {"auto leading", 1.2, &F::setAutoLeadingPercentage, &F::autoLeadingPercentage, double(1.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ((*f).*c.setter)(c.set);
        double out = 0;
        EXPECT_TRUE(((*f).*c.getter)(out));
        EXPECT_EQ(out, c.read);
    }
    // A negative size is stored as given, with no clamping or rejection.
    f->setHyphenatedWordSize(-3);
    f->setAutoHyphenate(true);
    int32_t size = 0;
    bool hyphenate = false;
    EXPECT_TRUE(f->hyphenatedWordSize(size) && f->autoHyphenate(hyphenate));
    EXPECT_EQ(size, -3);
    EXPECT_TRUE(hyphenate);
}

TEST_F(ParaFeatures, TabStopsAreSharedWithTheFeaturesAndCountedOnce) {
    // The stops are planted in the paragraph before its features are fetched, so that the local
    // set already contains them.
    ASSERT_TRUE(
        hs::setLocalParaTabStops(host, A1, 0, std::vector<hs::TabStopInfo>{{0, 36, u"", 0}, {3, 72, u"", u'.'}}));
    Features f = local(0);
    ASSERT_TRUE(f);
    TextTabStopSet stops;
    ASSERT_TRUE(f->tabStops(stops));
    EXPECT_EQ(stops.count(), 2);
    // Indexes start at 0, so this is the second planted stop: type 3 reads as a decimal tab, at
    // position 72, aligned on the full stop. The caller owns the returned object.
    std::unique_ptr<vkc::core::TextTabStop> second(stops.tabStopAt(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->type(), vkc::core::kTabDecimal);
    EXPECT_EQ(second->position(), 72.0);
    EXPECT_EQ(second->decimalCharacter(), ".");
    EXPECT_EQ(stops.wrapper()->refCount, 1) << "the getter's own reference is gone";

    // A second read into a separate handle. Equality here means the same engine object and not
    // merely equal stops, as the clone test shows with two sets that hold the same values and
    // compare unequal.
    TextTabStopSet again;
    ASSERT_TRUE(f->tabStops(again));
    EXPECT_TRUE(again == stops) << "the features hand out the set they hold";
    std::unique_ptr<ATE::IParaFeatures> engine(f->ateObject());
    // Entry 31 is the tab stops getter, so the next read fails inside the engine.
    host.failEntry(kSuite, 101, 31, 7, 1);
    // The output begins as a second handle to the set. The throw must leave it pointing there,
    // neither emptied nor released.
    TextTabStopSet kept = stops;
    EXPECT_THROW(f->tabStops(kept), ATE::Exception);
    EXPECT_TRUE(kept == stops);
}

TEST_F(ParaFeatures, SettingTabStopsAndDefaultCharFeaturesPassesCopiesAndNullsNothing) {
    ASSERT_TRUE(
        hs::setLocalParaTabStops(host, A1, 0, std::vector<hs::TabStopInfo>{{0, 36, u"", 0}, {3, 72, u"", u'.'}}));
    Features first = local(0);
    Features second = local(1);
    ASSERT_TRUE(first && second);
    TextTabStopSet stops;
    ASSERT_TRUE(first->tabStops(stops));

    // Three ways to have nothing to do: a null tab stop set, null character features, and a null
    // target given real stops. Each must return before it reaches the engine, so the log is
    // checked across all suites and not just this one.
    startLog();
    second->setTabStops(TextTabStopSet());
    second->setDefaultCharFeatures(TextCharFeatures());
    TextParaFeatures().setTabStops(stops);
    EXPECT_TRUE(host.callLog().empty());

    startLog();
    second->setTabStops(stops);
    EXPECT_EQ(suiteEntries(), std::vector<int>{72});
    // In the tab stops suite entry 0 makes the copy and entry 1 releases it. One of each means
    // that the setter hands over a temporary copy and the caller's handle keeps its own reference.
    EXPECT_EQ(calls("ATE TabStops Suite", 0), 1u);
    EXPECT_EQ(calls("ATE TabStops Suite", 1), 1u) << "the copy passed is released";
    // Applying the features and comparing the two paragraphs' planted data proves that the stops
    // themselves arrived, and not just that the entry was called.
    apply(1, *second);
    EXPECT_EQ(hs::localParaTabStops(host, A1, 1), hs::localParaTabStops(host, A1, 0));

    auto range = paragraph(1);
    std::unique_ptr<TextCharFeatures> chars(range->uniqueCharFeatures());
    ASSERT_TRUE(chars);
    startLog();
    second->setDefaultCharFeatures(*chars);
    EXPECT_EQ(suiteEntries(), std::vector<int>{83});
    // Compares the number of copies with the number of releases, so it checks that they balance
    // without fixing how many there are.
    EXPECT_EQ(calls("ATE CharFeatures Suite", 0), calls("ATE CharFeatures Suite", 1));
    TextCharFeatures out;
    ASSERT_TRUE(second->defaultCharFeatures(out));
    std::unique_ptr<ATE::ICharFeatures> engine(out.ateObject());
    bool assigned = false;
    // Reading the font size through the raw engine object shows that the returned features carry
    // real content: 12 is the second paragraph's effective size.
    EXPECT_EQ(engine->getFontSize(&assigned), 12.0f);
    EXPECT_TRUE(assigned) << "the set given is the one read back";
}

TEST_F(ParaFeatures, CloneCopiesEveryStateIntoAnIndependentSet) {
    Features f = local(0);
    ASSERT_TRUE(f);
    // Two attributes are assigned and the rest left alone, so the copy can be checked for both
    // states.
    f->setJustification(vkc::core::kJustifyCenter);
    f->setDefaultTabWidth(24);
    startLog();
    std::unique_ptr<TextParaFeatures> copy(f->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(calls(kSuite, 4), 1u);
    // Handles compare by the engine object they refer to, so a clone is unequal to its source even
    // while all its values match.
    EXPECT_TRUE(*copy != *f);
    ParagraphJustification justification{};
    double width = 0;
    EXPECT_TRUE(copy->justification(justification) && copy->defaultTabWidth(width));
    EXPECT_EQ(justification, vkc::core::kJustifyCenter);
    EXPECT_EQ(width, 24.0);
    double indent = 0;
    EXPECT_FALSE(copy->firstLineIndent(indent)) << "unassigned stays unassigned";

    // Changing the copy and then reading the source shows that the two share no storage; centre
    // must still be there after the copy turns right.
    copy->setJustification(vkc::core::kJustifyRight);
    EXPECT_TRUE(f->justification(justification));
    EXPECT_EQ(justification, vkc::core::kJustifyCenter) << "the copy is its own set";

    // Cloning a null handle gives a null pointer and not a features object wrapping nothing, so
    // callers have to check the result before using it.
    EXPECT_EQ(std::unique_ptr<TextParaFeatures>(TextParaFeatures().clone()), nullptr);
}

TEST_F(ParaFeatures, ANullHandleReadsFalseLeavesOutputsAloneAndCallsNothing) {
    TextParaFeatures null;
    startLog();
    // Every getter, from the classes' own table: each output keeps what it held.
#define PARA_NULL_GETTER(getter, Name, Type, Family)                                                                   \
    {                                                                                                                  \
        SCOPED_TRACE(#getter);                                                                                         \
        Type out{};                                                                                                    \
        const Type before = out;                                                                                       \
        EXPECT_FALSE(null.getter(out));                                                                                \
        EXPECT_TRUE(out == before);                                                                                    \
    }
    // Expands the block above once per attribute in the table, so an attribute added there is
    // covered here without further work. Objects start as null handles and must still be null
    // afterwards.
    VKC_TEXT_PARA_ATTRIBUTES(PARA_NULL_GETTER)
#undef PARA_NULL_GETTER
    double width = 5;
    // The width starts at 5, so a getter that wrote a zero before noticing the null handle would
    // be caught; the value-initialised outputs above could not show that for numbers.
    EXPECT_FALSE(null.defaultTabWidth(width));
    EXPECT_EQ(width, 5.0);
    // Setters and clearers return nothing, so the empty log at the end is the evidence that they
    // did nothing. These five are a sample of plain, converted and clearing calls.
    null.setJustification(vkc::core::kJustifyRight);
    null.setFirstLineIndent(3);
    null.setEveryLineComposer(true);
    null.clearWordSpacing();
    null.clearComposerEngine();
    EXPECT_TRUE(host.callLog().empty());
}

TEST_F(ParaFeatures, AFailingEntryThrowsAndLeavesTheHandleUsable) {
    Features f = local(0);
    ASSERT_TRUE(f);
    // Entry 46 sets justification and entry 6 reads the first line indent. The setter's failure is
    // used up by the call that throws, which is why the same setter succeeds further down without
    // being reset.
    host.failEntry(kSuite, 101, 46, 7, 1);
    EXPECT_THROW(f->setJustification(vkc::core::kJustifyRight), ATE::Exception);
    host.failEntry(kSuite, 101, 6, 7, 1);
    // The output must keep 42: the error is raised before the result is stored, so a caller that
    // catches it still has its old value.
    double indent = 42;
    EXPECT_THROW(f->firstLineIndent(indent), ATE::Exception);
    EXPECT_EQ(indent, 42.0);
    f->setJustification(vkc::core::kJustifyRight);
    ParagraphJustification out{};
    EXPECT_TRUE(f->justification(out));
    EXPECT_EQ(out, vkc::core::kJustifyRight);
}

TEST_F(ParaFeatures, FeaturesAppliedToTheSecondParagraphChangeOnlyIt) {
    // Effective features have all their attributes assigned, so applying them writes more than the
    // justification changed below; the test follows that one attribute.
    Features f = effective(1);
    ASSERT_TRUE(f);
    ParagraphJustification before{};
    ASSERT_TRUE(f->justification(before));
    EXPECT_EQ(before, vkc::core::kJustifyLeft);
    f->setJustification(vkc::core::kJustifyCenter);
    apply(1, *f);
    // The last argument selects the attribute, here justification, and the one before it the
    // paragraph. Centre is public code 120, stored by the engine as 2. The first paragraph must
    // have no local value at all, which is stricter than still reading as left.
    EXPECT_EQ(hs::localParaAttribute(host, A1, 1, 0), hs::TextAttrValue(int32_t(2)));
    EXPECT_EQ(hs::localParaAttribute(host, A1, 0, 0), std::nullopt);

    // What an inspector over the whole story reports, in public codes.
    auto r0 = frameRange(A1);
    std::unique_ptr<ATE::ITextRange> range(r0->ateObject());
    // The inspector called on the engine returns raw values, so each is converted by hand below.
    // Two paragraphs give two items: 0 becomes 100 and 2 becomes 120.
    const ATE::IArrayParagraphJustification listed = range->getParaInspector().getJustification();
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < listed.size(); ++i)
        codes.push_back(vkc::core::paraJustificationFromHost(listed.item(i)));
    EXPECT_EQ(codes, (std::vector<int32_t>{100, 120}));
    // The same through the public inspector.
    std::unique_ptr<vkc::core::TextParaInspector> inspector(r0->paraInspector());
    ASSERT_TRUE(inspector);
    // The public inspector does the conversion itself and must agree with the list converted by
    // hand.
    EXPECT_EQ(inspector->justification(),
              (std::vector<ParagraphJustification>{vkc::core::kJustifyLeft, vkc::core::kJustifyCenter}));
}

// A set entry that fails raises the engine's code, and the copy handed to it is released all the same.
TEST_F(ParaFeatures, AFailingObjectSetterThrowsAndReleasesTheCopyItPassed) {
    ASSERT_TRUE(hs::setLocalParaTabStops(host, A1, 0, std::vector<hs::TabStopInfo>{{0, 36, u"", 0}}));
    Features first = local(0);
    Features second = local(1);
    ASSERT_TRUE(first && second);
    TextTabStopSet stops;
    ASSERT_TRUE(first->tabStops(stops));
    std::unique_ptr<TextCharFeatures> chars(paragraph(1)->uniqueCharFeatures());
    ASSERT_TRUE(chars);
    // The suite name is that of the object passed in, because the copy and its release are logged
    // there and not in the paragraph features suite.
    struct Case {
        const char* name;
        int entry;
        const char* argumentSuite;
        std::function<void()> write;
        std::function<bool()> assigned;
    };
    const Case cases[] = {
        {"tab stops", 72, "ATE TabStops Suite", [&] { second->setTabStops(stops); },
         [&] {
             TextTabStopSet out;
             return second->tabStops(out);
         }},
        {"default character features", 83, "ATE CharFeatures Suite", [&] { second->setDefaultCharFeatures(*chars); },
         [&] {
             TextCharFeatures out;
             return second->defaultCharFeatures(out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure is set on the setter's entry, so the copy has already been made when the
        // call fails; that is the point at which a reference could be left behind.
        host.failEntry(kSuite, 101, c.entry, 7, 1);
        startLog();
        EXPECT_THROW(c.write(), ATE::Exception);
        EXPECT_EQ(calls(c.argumentSuite, 0), 1u) << "one copy made";
        EXPECT_EQ(calls(c.argumentSuite, 1), 1u) << "and released";
        // The failed write must leave the attribute unassigned, as it was when the features were
        // fetched.
        EXPECT_FALSE(c.assigned());
    }
    // Back to the single reference held by the test's own handle, so the failed call neither kept
    // an extra one nor gave up the caller's.
    EXPECT_EQ(stops.wrapper()->refCount, 1);
}

} // namespace
