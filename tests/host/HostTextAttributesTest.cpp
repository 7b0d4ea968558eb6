// The text engine's attribute objects as a plug-in calls them: feature sets, their paints and dash arrays, tab
// stops and their sets, and the ledger over all of them.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostTestSupport.h"
#include "HostText.h"
#include "HostTextSuites.h"

using hosttest::acquire;
namespace hs = hostsim;

namespace {

// Drives the text engine's attribute objects through the suite tables a plug-in would acquire, and
// checks values, errors and lifetimes together. Objects are counted references: what create, clone
// or an object getter hands out is the caller's to release, while a holder such as a feature set
// keeps alive what was put in it. The helpers make objects and read whole arrays and sets back as
// plain values to compare. The tests up to the last end in expectClean, which must follow their
// final release, since it audits the whole host. The last one breaks the rules on purpose and
// inspects the audit itself.
class HostTextAttributes : public ::testing::Test {
protected:
    hs::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Text");
    const HostATECharFeaturesSuite* chars = acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    const HostATEParaFeaturesSuite* paras = acquire<HostATEParaFeaturesSuite>(host, "ATE ParaFeatures Suite", 101);
    const HostATETabStopSuite* stop = acquire<HostATETabStopSuite>(host, "ATE TabStop Suite", 1);
    const HostATETabStopsSuite* stops = acquire<HostATETabStopsSuite>(host, "ATE TabStops Suite", 1);
    const HostATETabStopsIteratorSuite* stopsIterator =
        acquire<HostATETabStopsIteratorSuite>(host, "ATE TabStopsIterator Suite", 1);
    const HostATEArrayRealSuite* reals = acquire<HostATEArrayRealSuite>(host, "ATE ArrayReal Suite", 1);
    const HostATEApplicationPaintSuite* paint =
        acquire<HostATEApplicationPaintSuite>(host, "ATE ApplicationPaint Suite", 1);
    const HostAIATEPaintSuite* paints = acquire<HostAIATEPaintSuite>(host, "AIATE Paint Suite", 2);
    HostDocumentRef doc = host.openDocument();

    // A refused suite is a null table, and calling through it would crash. A fatal failure here
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(chars && paras && stop && stops && stopsIterator && reals && paint && paints); }
    // Call it only when every reference the test took has been given back; an object still held
    // counts against the audit.
    void expectClean() {
        hs::TextEngineAudit audit = hs::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hs::describe(audit);
    }

    ATE::_CharFeatures* newChars() {
        ATE::_CharFeatures* f = nullptr;
        // EXPECT rather than ASSERT in the helpers that return a value, because ASSERT returns
        // from the function with nothing and so compiles only in void ones.
        EXPECT_EQ(chars->create(&f), kHostNoErr);
        return f;
    }
    ATE::_ParaFeatures* newParas() {
        ATE::_ParaFeatures* f = nullptr;
        EXPECT_EQ(paras->create(&f), kHostNoErr);
        return f;
    }
    // The stop belongs to the caller, who releases it even after adding it to a set, because the
    // set keeps a copy.
    ATE::_TabStop* newStop(float position, int32_t type = 0) {
        ATE::_TabStop* s = nullptr;
        EXPECT_EQ(stop->create(&s), kHostNoErr);
        EXPECT_EQ(stop->setPosition(s, position), kHostNoErr);
        EXPECT_EQ(stop->setType(s, type), kHostNoErr);
        return s;
    }
    std::vector<float> realsOf(ATE::_ArrayReal* array) {
        // Starting at -1 means that a failed getSize leaves the loop with nothing to do, and the
        // result is empty rather than read from a stray count.
        int32_t size = -1;
        EXPECT_EQ(reals->getSize(array, &size), kHostNoErr);
        std::vector<float> values;
        for (int32_t i = 0; i < size; ++i) {
            float v = -1;
            EXPECT_EQ(reals->getItem(array, i, &v), kHostNoErr);
            values.push_back(v);
        }
        return values;
    }
    // (position, type) of each stop of a set, in its order.
    std::vector<std::pair<float, int32_t>> stopsOf(ATE::_TabStops* set) {
        int32_t size = -1;
        EXPECT_EQ(stops->getSize(set, &size), kHostNoErr);
        std::vector<std::pair<float, int32_t>> out;
        for (int32_t i = 0; i < size; ++i) {
            ATE::_TabStop* s = nullptr;
            // Each getItem hands out a reference, so the stop is released within the same pass;
            // the set stays with the caller.
            EXPECT_EQ(stops->getItem(set, i, &s), kHostNoErr);
            float position = -1;
            int32_t type = -1;
            EXPECT_EQ(stop->getPosition(s, &position), kHostNoErr);
            EXPECT_EQ(stop->getType(s, &type), kHostNoErr);
            out.emplace_back(position, type);
            stop->release(s);
        }
        return out;
    }
};

// One plain attribute through its getter, setter and clearer: what the getter reads as (assigned, value).
struct PlainAttribute {
    const char* name;
    std::function<void(const HostATECharFeaturesSuite*, ATE::_CharFeatures*)> set;
    std::function<std::pair<int, double>(const HostATECharFeaturesSuite*, ATE::_CharFeatures*)> get;
    std::function<void(const HostATECharFeaturesSuite*, ATE::_CharFeatures*)> clear;
    // One type for every kind of attribute. Floats are widened, so an inexact value must be
    // written as the widened float: double(0.1f) is not equal to 0.1.
    double value;
};

// Reads through a getter with its output pre-filled, so an unassigned getter must write the zero itself.
template <class T, class Ref, class Get> std::pair<int, double> readAttribute(Get get, Ref* ref) {
    // A getter that left its outputs alone would read as (7, 99), which matches no expected pair.
    HostBool assigned = 7;
    T value = T(99);
    EXPECT_EQ(get(ref, &assigned, &value), kHostNoErr);
    return {int(assigned), double(value)};
}

TEST_F(HostTextAttributes, ACharacterSetAssignsReadsAndClearsEachAttributeOnItsOwn) {
    // The rows drop the error codes of the setters and clearers; the reads in the two loops below
    // show whether they worked.
    const PlainAttribute cases[] = {
        {"fontSize", [](auto s, auto f) { s->setFontSize(f, 18.5f); },
         [](auto s, auto f) { return readAttribute<float>(s->getFontSize, f); },
         [](auto s, auto f) { s->clearFontSize(f); }, 18.5},
        {"tracking", [](auto s, auto f) { s->setTracking(f, -40); },
         [](auto s, auto f) { return readAttribute<int32_t>(s->getTracking, f); },
         [](auto s, auto f) { s->clearTracking(f); }, -40},
        {"ligature", [](auto s, auto f) { s->setLigature(f, 1); },
         [](auto s, auto f) { return readAttribute<HostBool>(s->getLigature, f); },
         [](auto s, auto f) { s->clearLigature(f); }, 1},
        {"fontCapsOption", [](auto s, auto f) { s->setFontCapsOption(f, 2); },
         [](auto s, auto f) { return readAttribute<int32_t>(s->getFontCapsOption, f); },
         [](auto s, auto f) { s->clearFontCapsOption(f); }, 2},
        {"fillVisible", [](auto s, auto f) { s->setFillVisible(f, 1); },
         [](auto s, auto f) { return readAttribute<HostBool>(s->getFillVisible, f); },
         [](auto s, auto f) { s->clearFillVisible(f); }, 1},
        {"lineWidth", [](auto s, auto f) { s->setLineWidth(f, 0.1f); },
         [](auto s, auto f) { return readAttribute<float>(s->getLineWidth, f); },
         [](auto s, auto f) { s->clearLineWidth(f); }, double(0.1f)},
        {"language", [](auto s, auto f) { s->setLanguage(f, 42); },
         [](auto s, auto f) { return readAttribute<int32_t>(s->getLanguage, f); },
         [](auto s, auto f) { s->clearLanguage(f); }, 42},
    };
    ATE::_CharFeatures* f = newChars();
    // The sets pile up on one object: when a row is first read, the rows before it are already
    // assigned, so a setter that spilled into a later slot shows here.
    for (const PlainAttribute& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(chars, f), std::pair(0, 0.0)) << "a made set assigns nothing; the getter writes zero";
        c.set(chars, f);
        EXPECT_EQ(c.get(chars, f), std::pair(1, c.value));
    }
    // Every attribute was set once, so each row still reads its own value: no setter reached another's slot.
    for (const PlainAttribute& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(chars, f), std::pair(1, c.value));
        // Clearing goes row by row while the later rows are still assigned. After the font size is
        // cleared, tracking must still read (1, -40), so a clearer that reached too far is caught
        // by the next reads.
        c.clear(chars, f);
        EXPECT_EQ(c.get(chars, f), std::pair(0, 0.0));
    }
    chars->release(f);
    expectClean();
}

TEST_F(HostTextAttributes, ACloneIsAnIndependentCopy) {
    ATE::_CharFeatures* f = newChars();
    chars->setFontSize(f, 9);
    ATE::_CharFeatures* copy = nullptr;
    ASSERT_EQ(chars->clone(f, &copy), kHostNoErr);
    ASSERT_NE(copy, f);
    // Each side is changed after the clone, so sharing shows in either direction: the copy must
    // keep size 9 while the source has 30, and the source must not gain the copy's tracking.
    chars->setFontSize(f, 30);
    chars->setTracking(copy, 5);
    EXPECT_EQ(readAttribute<float>(chars->getFontSize, copy), std::pair(1, 9.0));
    EXPECT_EQ(readAttribute<int32_t>(chars->getTracking, f), std::pair(0, 0.0));
    chars->release(f);
    chars->release(copy);
    expectClean();
}

TEST_F(HostTextAttributes, ColoursAndDashesTravelAsNewPaintsAndArrays) {
    HostColor red{};
    red.kind = kHostThreeColor;
    red.rgb = HostThreeColor{1, 0, 0};
    ATE::_ApplicationPaint* p = nullptr;
    ASSERT_EQ(paints->getApplicationPaint(&red, &p), kHostNoErr);
    ATE::_CharFeatures* f = newChars();
    ASSERT_EQ(chars->setStrokeColor(f, p), kHostNoErr);
    // The caller's reference goes straight after the set, so the colour read back below depends on
    // what the features themselves keep.
    paint->release(p);

    HostBool assigned = 0;
    ATE::_ApplicationPaint* got = nullptr;
    ASSERT_EQ(chars->getStrokeColor(f, &assigned, &got), kHostNoErr);
    EXPECT_EQ(assigned, 1);
    HostColor back{};
    ASSERT_EQ(paints->getAIColor(got, &back), kHostNoErr);
    EXPECT_EQ(back.kind, kHostThreeColor);
    EXPECT_EQ(back.rgb.red, 1);
    paint->release(got);
    // The variable still holds the paint just released, so the null expected below must have been
    // written by this call.
    ASSERT_EQ(chars->getFillColor(f, &assigned, &got), kHostNoErr);
    EXPECT_EQ(assigned, 0);
    EXPECT_EQ(got, nullptr) << "an unassigned object getter writes null";

    // The count is 3 while six values are filled in; the nines lie past the count and must not
    // reach the array.
    HostATEDashRecord dash{3, 0, {4, 2, 1, 9, 9, 9}};
    ATE::_ArrayReal* array = nullptr;
    ASSERT_EQ(paints->getArrayRealFromDash(&dash, &array), kHostNoErr);
    ASSERT_EQ(chars->setLineDashArray(f, array), kHostNoErr);
    reals->release(array);
    ASSERT_EQ(chars->getLineDashArray(f, &assigned, &array), kHostNoErr);
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(realsOf(array), (std::vector<float>{4, 2, 1}));
    reals->release(array);

    // One below zero, and one more than the six values the record above fills in.
    for (int16_t count : {int16_t(-1), int16_t(7)}) {
        SCOPED_TRACE(count);
        HostATEDashRecord bad{count, 0, {}};
        // A marker that is only compared, never followed: it shows that a refused call leaves the
        // caller's output as it was.
        ATE::_ArrayReal* untouched = reinterpret_cast<ATE::_ArrayReal*>(0x1);
        EXPECT_NE(paints->getArrayRealFromDash(&bad, &untouched), kHostNoErr);
        EXPECT_EQ(untouched, reinterpret_cast<ATE::_ArrayReal*>(0x1));
    }
    chars->release(f);
    expectClean();
}

// Every real the engine takes is finite and within its range; each other is refused alike, with the range error, and
// nothing is made or changed. An argument missing is a bad parameter.
TEST_F(HostTextAttributes, EveryRealOutOfWhatTheEngineHoldsIsRefusedAlike) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Fills in only the components its kind uses: gray takes the first number, three-colour the
    // first three, and any other kind is built as four-colour.
    auto colour = [](int32_t kind, float a, float b = 0, float c = 0, float d = 0) {
        HostColor color{};
        color.kind = kind;
        if (kind == kHostGrayColor)
            color.gray.gray = a;
        else if (kind == kHostThreeColor)
            color.rgb = HostThreeColor{a, b, c};
        else
            color.cmyk = HostFourColor{a, b, c, d};
        return color;
    };
    struct Case {
        const char* what;
        // Each call returns only its error and releases whatever it made to get there. A paint or
        // array is not released, since a refused call must not have made one; the audit after each
        // row would show it.
        std::function<HostErr()> call;
    } const cases[] = {
        {"a gray of NaN",
         [&] {
             const HostColor c = colour(kHostGrayColor, nan);
             ATE::_ApplicationPaint* p = nullptr;
             return paints->getApplicationPaint(&c, &p);
         }},
        {"a gray of 7",
         [&] {
             const HostColor c = colour(kHostGrayColor, 7);
             ATE::_ApplicationPaint* p = nullptr;
             return paints->getApplicationPaint(&c, &p);
         }},
        {"a red below 0",
         [&] {
             const HostColor c = colour(kHostThreeColor, -0.1f, 0, 0);
             ATE::_ApplicationPaint* p = nullptr;
             return paints->getApplicationPaint(&c, &p);
         }},
        {"a black of infinity",
         [&] {
             // The three components before it are in range, so the check has to reach the last
             // one.
             const HostColor c = colour(kHostFourColor, 0, 0, 0, inf);
             ATE::_ApplicationPaint* p = nullptr;
             return paints->getApplicationPaint(&c, &p);
         }},
        {"a dash of NaN",
         [&] {
             // The first dash is good, so looking at the first value alone would let this through.
             HostATEDashRecord dash{2, 0, {4, nan}};
             ATE::_ArrayReal* a = nullptr;
             return paints->getArrayRealFromDash(&dash, &a);
         }},
        {"a dash of -infinity",
         [&] {
             HostATEDashRecord dash{1, 0, {-inf}};
             ATE::_ArrayReal* a = nullptr;
             return paints->getArrayRealFromDash(&dash, &a);
         }},
        {"a negative dash",
         [&] {
             // Finite but below zero: a check for NaN and infinity alone would not refuse it.
             HostATEDashRecord dash{1, 0, {-1}};
             ATE::_ArrayReal* a = nullptr;
             return paints->getArrayRealFromDash(&dash, &a);
         }},
        {"seven dashes",
         [&] {
             // A count out of range gets the same error as a real out of range; the test above
             // asks only that a count of 7 fails.
             HostATEDashRecord dash{7, 0, {}};
             ATE::_ArrayReal* a = nullptr;
             return paints->getArrayRealFromDash(&dash, &a);
         }},
        {"a font size of NaN",
         [&] {
             ATE::_CharFeatures* f = newChars();
             // The error is kept so that the features can be released before returning; otherwise
             // the row would fail its own audit.
             const HostErr e = chars->setFontSize(f, nan);
             chars->release(f);
             return e;
         }},
        {"a horizontal scale of infinity",
         [&] {
             ATE::_CharFeatures* f = newChars();
             const HostErr e = chars->setHorizontalScale(f, inf);
             chars->release(f);
             return e;
         }},
        {"a first-line indent of NaN",
         [&] {
             ATE::_ParaFeatures* f = newParas();
             const HostErr e = paras->setFirstLineIndent(f, nan);
             paras->release(f);
             return e;
         }},
        {"a tab stop at infinity",
         [&] {
             // The stop is made at a good position first, so the error comes from the move and not
             // from the making.
             ATE::_TabStop* s = newStop(10);
             const HostErr e = stop->setPosition(s, inf);
             stop->release(s);
             return e;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), kHostOutOfRangeErr);
        expectClean(); // nothing made that is not given back
    }
    EXPECT_EQ(paints->getApplicationPaint(nullptr, nullptr), kHostBadParameterErr);
    ATE::_ApplicationPaint* p = nullptr;
    // A gray of 1 is the upper bound and is accepted, where 7 was refused, so the range includes
    // its end.
    const HostColor edge = colour(kHostGrayColor, 1);
    ASSERT_EQ(paints->getApplicationPaint(&edge, &p), kHostNoErr) << "the ends of the range are held";
    paint->release(p);
    expectClean();
}

TEST_F(HostTextAttributes, TheSpacingClearersClearWholeTriplesAndNothingElse) {
    ATE::_ParaFeatures* f = newParas();
    // Plain function pointers taken from the suite table, each given a different number from 1 to
    // 6, so a setter or getter wired to the wrong slot reads a number that belongs to another.
    const std::vector<std::pair<HostErr (*)(ATE::_ParaFeatures*, float), float>> setters = {
        {paras->setDesiredWordSpacing, 1},   {paras->setMinWordSpacing, 2},   {paras->setMaxWordSpacing, 3},
        {paras->setDesiredLetterSpacing, 4}, {paras->setMinLetterSpacing, 5}, {paras->setMaxLetterSpacing, 6},
    };
    for (auto [set, v] : setters)
        ASSERT_EQ(set(f, v), kHostNoErr);
    // Getters in the order desired, minimum, maximum, each reading its own setter's value.
    EXPECT_EQ(readAttribute<float>(paras->getMinWordSpacing, f), std::pair(1, 2.0));
    EXPECT_EQ(readAttribute<float>(paras->getMaxWordSpacing, f), std::pair(1, 3.0));
    // One call has to unassign all three word spacings; the letter spacings set beside them must
    // still read 4 and 6.
    ASSERT_EQ(paras->clearWordSpacing(f), kHostNoErr);
    for (auto get : {paras->getDesiredWordSpacing, paras->getMinWordSpacing, paras->getMaxWordSpacing})
        EXPECT_EQ(readAttribute<float>(get, f), std::pair(0, 0.0));
    EXPECT_EQ(readAttribute<float>(paras->getDesiredLetterSpacing, f), std::pair(1, 4.0));
    EXPECT_EQ(readAttribute<float>(paras->getMaxLetterSpacing, f), std::pair(1, 6.0));
    paras->release(f);
    expectClean();
}

TEST_F(HostTextAttributes, ParagraphFeaturesHoldTheirTabStopsAndDefaultCharacters) {
    ATE::_ParaFeatures* f = newParas();
    HostBool assigned = 7;
    // Pre-filled with a marker, so the null expected below has to be written by the getter.
    ATE::_TabStops* got = reinterpret_cast<ATE::_TabStops*>(0x1);
    ASSERT_EQ(paras->getTabStops(f, &assigned, &got), kHostNoErr);
    EXPECT_EQ(assigned, 0);
    EXPECT_EQ(got, nullptr);

    ATE::_TabStops* set = nullptr;
    ASSERT_EQ(stops->create(&set), kHostNoErr);
    ATE::_TabStop* s = newStop(36);
    ASSERT_EQ(stops->replaceOrAdd(set, s), kHostNoErr);
    // Each local reference is dropped as soon as its holder has the object: the stop once it is in
    // the set, then the set and the default characters once the features have them. What is read
    // later lives through the features alone.
    stop->release(s);
    ASSERT_EQ(paras->setTabStops(f, set), kHostNoErr);
    stops->release(set);
    ATE::_CharFeatures* defaults = newChars();
    chars->setFontSize(defaults, 7);
    ASSERT_EQ(paras->setDefaultCharFeatures(f, defaults), kHostNoErr);
    chars->release(defaults);
    EXPECT_FALSE(hs::textEngineAudit(host).liveTransients.empty()) << "the features keep both alive";

    ASSERT_EQ(paras->getTabStops(f, &assigned, &got), kHostNoErr);
    EXPECT_EQ(assigned, 1);
    // The getter hands out the very set that was stored, not a copy, so emptying it through this
    // pointer further down changes the features' own tab stops.
    EXPECT_EQ(got, set) << "the set it was given";
    EXPECT_EQ(stopsOf(got), (std::vector<std::pair<float, int32_t>>{{36, 0}}));

    // A clone copies the sets: changing the cloned set's tab stops leaves the copy's alone.
    ATE::_ParaFeatures* copy = nullptr;
    ASSERT_EQ(paras->clone(f, &copy), kHostNoErr);
    // Emptied only after the clone: the original's set now has no stops, and the copy's must still
    // have its one.
    ASSERT_EQ(stops->removeAll(got), kHostNoErr);
    ATE::_TabStops* copied = nullptr;
    ASSERT_EQ(paras->getTabStops(copy, &assigned, &copied), kHostNoErr);
    EXPECT_NE(copied, got);
    EXPECT_EQ(stopsOf(copied).size(), 1u);
    ATE::_CharFeatures* copiedDefaults = nullptr;
    ASSERT_EQ(paras->getDefaultCharFeatures(copy, &assigned, &copiedDefaults), kHostNoErr);
    EXPECT_EQ(readAttribute<float>(chars->getFontSize, copiedDefaults), std::pair(1, 7.0));
    chars->release(copiedDefaults);
    stops->release(copied);
    // The features still hold the set after this, so it goes away only when clearTabStops drops
    // it.
    stops->release(got);

    ASSERT_EQ(paras->clearTabStops(f), kHostNoErr);
    ASSERT_EQ(paras->getTabStops(f, &assigned, &got), kHostNoErr);
    EXPECT_EQ(assigned, 0);
    paras->release(f);
    paras->release(copy);
    expectClean();
}

TEST_F(HostTextAttributes, ATabStopKeepsItsAlignmentPositionLeaderAndDecimal) {
    ATE::_TabStop* s = nullptr;
    ASSERT_EQ(stop->create(&s), kHostNoErr);
    // Values a new stop should not have, so the zeros compared below must come from the getters.
    int32_t type = -1;
    float position = -1;
    HostBool has = 7;
    uint16_t decimal = 7;
    ASSERT_EQ(stop->getType(s, &type), kHostNoErr);
    ASSERT_EQ(stop->getPosition(s, &position), kHostNoErr);
    ASSERT_EQ(stop->hasLeader(s, &has), kHostNoErr);
    ASSERT_EQ(stop->getDecimalCharacter(s, &decimal), kHostNoErr);
    EXPECT_EQ(std::tuple(type, position, has, decimal), std::tuple(0, 0.0f, HostBool(0), uint16_t(0)));

    ASSERT_EQ(stop->setLeader(s, u"._-*"), kHostNoErr);
    struct Case {
        int32_t capacity;
        std::u16string text;
    };
    for (const Case& c : {Case{10, u"._-*"}, Case{2, u"._"}, Case{0, u""}}) {
        SCOPED_TRACE(c.capacity);
        // The filler shows where writing stopped. With capacity 2 the text "._" takes units 0 and
        // 1, the terminator unit 2, and unit 3 must still be '#'.
        std::u16string buffer(12, u'#');
        // The capacity does not count the terminator, so a caller's buffer needs one unit more
        // than it passes: capacity 0 still writes one unit.
        ASSERT_EQ(stop->getLeader(s, buffer.data(), c.capacity), kHostNoErr);
        EXPECT_EQ(buffer.substr(0, c.text.size() + 1), c.text + u'\0') << "at most the capacity, then a terminator";
        EXPECT_EQ(buffer[c.text.size() + 1], u'#');
    }
    ASSERT_EQ(stop->setDecimalCharacter(s, u','), kHostNoErr);
    ASSERT_EQ(stop->getDecimalCharacter(s, &decimal), kHostNoErr);
    EXPECT_EQ(decimal, u',');
    ASSERT_EQ(stop->setLeader(s, u""), kHostNoErr);
    ASSERT_EQ(stop->hasLeader(s, &has), kHostNoErr);
    EXPECT_EQ(has, 0) << "an empty leader removes it";
    stop->release(s);
    expectClean();
}

TEST_F(HostTextAttributes, ASetOfTabStopsKeepsPositionOrderAndReplacesAtAnEqualPosition) {
    ATE::_TabStops* set = nullptr;
    ASSERT_EQ(stops->create(&set), kHostNoErr);
    struct Case {
        float position;
        int32_t type;
        std::vector<std::pair<float, int32_t>> after;
    };
    // The rows build on one set, and each lists the whole set after its own step. The second stop
    // at 10 replaces type 1 with type 3, so the count stays at three.
    const Case cases[] = {
        {50, 0, {{50, 0}}},
        {10, 1, {{10, 1}, {50, 0}}},
        {30, 2, {{10, 1}, {30, 2}, {50, 0}}},
        {10, 3, {{10, 3}, {30, 2}, {50, 0}}},
        {60, 1, {{10, 3}, {30, 2}, {50, 0}, {60, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ATE::_TabStop* s = newStop(c.position, c.type);
        ASSERT_EQ(stops->replaceOrAdd(set, s), kHostNoErr);
        // Changes the caller's stop after it was added. If the set shared it, the stop at 10 would
        // read type 0 instead of 1.
        ASSERT_EQ(stop->setType(s, 0), kHostNoErr);
        stop->release(s);
        EXPECT_EQ(stopsOf(set), c.after) << "the set keeps its own copy of the stop";
    }

    ATE::_TabStop* out = reinterpret_cast<ATE::_TabStop*>(0x1);
    // The set holds four stops, so 0 to 3 are valid and these are the nearest indexes outside.
    for (int32_t index : {-1, 4}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(stops->getItem(set, index, &out), kHostOutOfRangeErr);
        EXPECT_EQ(out, reinterpret_cast<ATE::_TabStop*>(0x1));
        EXPECT_EQ(stops->removeAt(set, index), kHostOutOfRangeErr);
    }
    // A stop taken out of the set outlives its removal while the caller holds it.
    ASSERT_EQ(stops->getItem(set, 0, &out), kHostNoErr);
    ASSERT_EQ(stops->removeAt(set, 0), kHostNoErr);
    float position = 0;
    EXPECT_EQ(stop->getPosition(out, &position), kHostNoErr);
    EXPECT_EQ(position, 10);
    stop->release(out);
    EXPECT_EQ(stopsOf(set).size(), 3u);

    // An iterator holds the set it runs over.
    ATE::_TabStopsIterator* iterator = nullptr;
    ASSERT_EQ(stopsIterator->create(set, 1, &iterator), kHostNoErr);
    // The iterator is now all that keeps the set alive, so releasing the iterator must free both
    // for the audit to come out clean.
    stops->release(set);
    EXPECT_FALSE(hs::textEngineAudit(host).liveTransients.empty());
    stopsIterator->release(iterator);
    expectClean();
}

// Moving a member with its own setter files it again: the set stays in order with one stop per position, the
// moved stop replacing one already there; a stop the set let go moves alone.
TEST_F(HostTextAttributes, ASetOfTabStopsStaysInOrderWhenAMemberMoves) {
    ATE::_TabStops* set = nullptr;
    ASSERT_EQ(stops->create(&set), kHostNoErr);
    for (auto [position, type] : {std::pair(10.0f, 1), std::pair(30.0f, 2), std::pair(50.0f, 3)}) {
        ATE::_TabStop* s = newStop(position, type);
        ASSERT_EQ(stops->replaceOrAdd(set, s), kHostNoErr);
        stop->release(s);
    }
    struct Case {
        bool put; // put a new stop in; else move the member at `index`
        // Unused when a stop is put in; in the same way `type` is unused when a member is moved,
        // since the member keeps its own.
        int32_t index;
        float position;
        int32_t type;
        std::vector<std::pair<float, int32_t>> after;
    };
    // Each row starts from the set the row before left, the first from (10, 1), (30, 2), (50, 3).
    // Moving index 0 to 40 files it between the others; moving index 2, type 3 at 50, to 30 then
    // replaces type 2 there and leaves two stops.
    const Case cases[] = {
        {false, 0, 40, 0, {{30, 2}, {40, 1}, {50, 3}}}, {false, 2, 30, 0, {{30, 3}, {40, 1}}},
        {false, 0, 60, 0, {{40, 1}, {60, 3}}},          {true, 0, 60, 4, {{40, 1}, {60, 4}}},
        {false, 1, 20, 0, {{20, 4}, {40, 1}}},          {true, 0, 20, 5, {{20, 5}, {40, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ATE::_TabStop* s = nullptr;
        if (c.put) {
            s = newStop(c.position, c.type);
            ASSERT_EQ(stops->replaceOrAdd(set, s), kHostNoErr);
        } else {
            // Unlike the stop passed to replaceOrAdd, which is copied, this is the member itself,
            // so moving it must also reorder the set.
            ASSERT_EQ(stops->getItem(set, c.index, &s), kHostNoErr);
            ASSERT_EQ(stop->setPosition(s, c.position), kHostNoErr);
        }
        stop->release(s);
        EXPECT_EQ(stopsOf(set), c.after);
    }
    // Takes hold of (20, 5) before the next put at 20 replaces it, so the test keeps a stop that
    // has left its set.
    ATE::_TabStop* letGo = nullptr;
    ASSERT_EQ(stops->getItem(set, 0, &letGo), kHostNoErr);
    ATE::_TabStop* replacing = newStop(20, 6);
    ASSERT_EQ(stops->replaceOrAdd(set, replacing), kHostNoErr);
    stop->release(replacing);
    // The set has a stop at 40 already. If the departed stop were still tied to the set, this move
    // would replace (40, 1) with type 5.
    ASSERT_EQ(stop->setPosition(letGo, 40), kHostNoErr);
    EXPECT_EQ(stopsOf(set), (std::vector<std::pair<float, int32_t>>{{20, 6}, {40, 1}}));
    stop->release(letGo);

    ATE::_TabStop* s = nullptr;
    ASSERT_EQ(stops->getItem(set, 1, &s), kHostNoErr);
    // NaN compares false with every position, so it has no place in the order; the refusal must
    // come before the stop is filed again, leaving the set as it was.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(stop->setPosition(s, bad), kHostOutOfRangeErr);
        EXPECT_EQ(stopsOf(set), (std::vector<std::pair<float, int32_t>>{{20, 6}, {40, 1}}));
    }
    stop->release(s);
    stops->release(set);
    expectClean();
}

TEST_F(HostTextAttributes, AFailingCallWritesNothingAndChangesNothing) {
    ATE::_CharFeatures* f = newChars();
    chars->setFontSize(f, 10);
    // The numbers choose the suite, its version and the entry that is to fail: 81 is the font size
    // setter and 6, below, its getter.
    host.failEntry("ATE CharFeatures Suite", 101, 81, kHostOutOfMemoryErr);
    EXPECT_EQ(chars->setFontSize(f, 20), kHostOutOfMemoryErr);
    host.failEntry("ATE CharFeatures Suite", 101, 6, kHostOutOfMemoryErr);
    HostBool assigned = 7;
    float size = -1;
    EXPECT_EQ(chars->getFontSize(f, &assigned, &size), kHostOutOfMemoryErr);
    // Both outputs keep their starting values: a failing getter does not even write the zero that
    // an unassigned one does.
    EXPECT_EQ(std::pair(assigned, size), std::pair(HostBool(7), -1.0f));
    // The injected failures must be lifted before the size can be read; it is then still 10, so
    // the refused set to 20 left no trace.
    host.clearFailures();
    EXPECT_EQ(readAttribute<float>(chars->getFontSize, f), std::pair(1, 10.0));

    // A released set answers dead from then on; releasing it again is an over-release.
    chars->release(f);
    EXPECT_EQ(chars->setFontSize(f, 1), kHostDeadHandleErr);
    chars->release(f);
    // No expectClean here, as the two misuses above are meant to be on record. They are counted
    // apart: the call on the released set as a dead call, the second release as an over-release.
    hs::TextEngineAudit audit = hs::textEngineAudit(host);
    EXPECT_EQ(audit.deadCalls.size(), 1u);
    EXPECT_EQ(audit.overReleases.size(), 1u);
}

} // namespace
