// Character features through the public handle: each operation one entry of the engine's suite, values converted on
// the way (reals narrowed, codes mapped both ways, angles in degrees, fonts, colours and dash arrays through the
// host's conversions), nothing written where a value has no engine counterpart, and no reference left behind.
#include "TextModelFixture.h"
#include "vkcATE.h"
#include "vkcaipArtColor.h"
#include "vkcaipFont.h"
#include "vkcaipTextCharFeatures.h"
#include "vkccoreAngle.h"
#include "vkccoreArtColor.h"
#include "vkccoreFont.h"
#include "vkccoreStrokeStyle.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace hs = hostsim;
using vkc::core::TextCharFeatures;

// Drives the public character-feature handle against a simulated host and checks three things:
// what the caller gets back, which engine entries were called, and what the engine then holds.
// Most tests pair a fresh set with a second engine view of the same set, so a value written on one
// side can be read on the other without passing through the mapping under test. The call log is
// restarted just before the step it has to judge, since entries logged earlier would spoil the
// exact comparisons. Reference counts and live transient objects are compared before and after a
// step, and the last test looks at the order of the virtual table instead of behaviour.
constexpr const char* kFeatures = "ATE CharFeatures Suite";

// The text range R0, the host and the log restart come from the base fixture. The helpers here
// only read the log and the ledger or make values, so tests share no state through this class
// itself.
class CharFeaturesTest : public vkctest::TextRangeFixture {
protected:
    // A set of R0's local attributes: nothing assigned, and apart from the text.
    std::unique_ptr<TextCharFeatures> freshSet() {
        // The range hands out a raw pointer that the caller owns, hence the unique_ptr at once. A
        // helper that returns a value cannot use the ASSERT macros, so a missing set is reported
        // here while the calling test runs on.
        std::unique_ptr<TextCharFeatures> set(R0->uniqueLocalCharFeatures());
        EXPECT_TRUE(set && !set->isNull());
        return set;
    }
    // The engine's own view of a set, through a copy of its value object.
    static std::unique_ptr<ATE::ICharFeatures> engine(const TextCharFeatures& set) {
        // The copied value object still refers to the same engine set, not to a duplicate of its
        // attributes. That is why a value planted through it shows up in the public getters, and a
        // public write shows up in it.
        return std::unique_ptr<ATE::ICharFeatures>(set.ateObject());
    }
    // Entries of the features suite logged since startLog, counting and null tests left out.
    std::vector<int> featureEntries() const {
        std::vector<int> entries;
        // Dropping entries 0 to 2 leaves only the attribute, create and clone calls. A test can
        // then demand an exact list such as 81 for a font size write, however many handles were
        // copied on the way.
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == kFeatures && call.entry > 2)
                entries.push_back(call.entry);
        return entries;
    }
    // The suites called since startLog, in order, one element per call.
    std::vector<std::string> callsOf(const std::string& suite) const {
        // Gives the entry numbers of the one suite asked for as decimal text, for example "7".
        // Unlike the features list it keeps the low entries too, so an exact comparison also
        // proves that no counting call went to that suite.
        std::vector<std::string> found;
        for (const hs::HostCall& call : host.callLog())
            if (call.suite == suite)
                found.push_back(std::to_string(call.entry));
        return found;
    }
    // The count the engine's ledger holds on an object; 0 when none.
    int heldCount(const void* ref) const {
        // Looks the object up by its address in a fresh audit. The number itself depends on who
        // else holds the object, so tests take it before and after a step and compare the two.
        for (const hs::HeldReferences& held : hs::textEngineAudit(host).held)
            if (held.handle == ref)
                return held.count;
        return 0;
    }
    // The public font of the host font with that full name; an empty handle when the host has none.
    vkc::core::Font fontNamed(const std::string& name) {
        // Walks the host's fonts until a full name matches exactly. A test that needs the font
        // checks that its name is not empty, because a missing one comes back as an empty handle
        // and not as an error.
        for (HostFontKey key : host.fontKeys()) {
            vkc::aip::Font* font = vkc::aip::Font::fromKey(key);
            const bool found = font && font->name() == name;
            vkc::core::Font handle = vkc::core::wrapFont(found ? font : nullptr);
            // Gives back the reference obtained from the key on every pass, matched or not. It
            // comes after the wrapping, so the returned handle does not rest on the loop's
            // reference; leaving it out would raise the font's count with each search and upset
            // the count checks.
            vkc::aip::releaseFontRef(font);
            if (found)
                return handle;
        }
        return vkc::core::wrapFont(nullptr);
    }
    static vkc::core::ArtColor rgb(double r, double g, double b) {
        return vkc::core::wrapArtColor(vkc::aip::ArtColor::fromRGB(r, g, b));
    }
};

// One row per attribute: its entries as the engine's suite numbers them, and a getter, setter and clearer call with
// a value the engine can hold. The getter reports whether the attribute was assigned and whether `out` kept the
// value it was given.
struct Operations {
    const char* name;
    // The three entry numbers are compared with the log as lists of one element, so a second call
    // to the same entry fails just as a wrong entry does.
    int get, set, clear;
    std::function<std::pair<bool, bool>(TextCharFeatures&)> getter;
    std::function<void(TextCharFeatures&)> setter;
    std::function<void(TextCharFeatures&)> clearer;
};
// The value expression is pasted into both lambdas and evaluated anew at each call, and locals in
// it are captured by reference, so they must outlive the table. Because `out` starts as that
// value, a getter that leaves it alone reports true in the second place, which is what the null
// handle's row expects.
#define CHAR_ATTRIBUTE(name, Name, value, getEntry, setEntry, clearEntry)                                                     \
    Operations {                                                                                                              \
#name, getEntry, setEntry, clearEntry,                                                                                      \
            [&](TextCharFeatures& f) {                                                                                 \
                auto out = value;                                                                                      \
                const bool assigned = f.name(out);                                                                     \
                return std::pair(assigned, bool(out == value));                                                        \
            },                                                                                                         \
            [&](TextCharFeatures& f) { f.set##Name(value); }, [&](TextCharFeatures& f) { f.clear##Name(); } \
    }

// Takes each row through set, get and clear on one shared set, then through the same three on a
// null handle. For the font size the log must show 81, then 6, then 156, each alone.
TEST_F(CharFeaturesTest, EveryGetterSetterAndClearerCallsItsOwnEntryOnceAndANullHandleCallsNothing) {
    using namespace vkc::core;
    const Font bold = fontNamed("DejaVu Sans Bold");
    ASSERT_FALSE(bold.name().empty());
    const ArtColor red = rgb(1, 0, 0);
    const Angle quarter(90, Angle::Degrees);
    const std::vector<double> dashes{2, 1};
    // The type of each value has to match the getter's reference parameter exactly, hence 12.0 and
    // int32_t(25). The reals are exact in single precision, so they compare equal after the engine
    // has narrowed them; 0.1 would not. The entry numbers follow no single step: font runs 5, 80,
    // 155, noBreak 55, 130, 204 and fillVisible 234, 236, 238, so every one is spelled out.
    const Operations table[] = {
        CHAR_ATTRIBUTE(font, Font, bold, 5, 80, 155),
        CHAR_ATTRIBUTE(fontSize, FontSize, 12.0, 6, 81, 156),
        CHAR_ATTRIBUTE(horizontalScale, HorizontalScale, 1.5, 7, 82, 157),
        CHAR_ATTRIBUTE(verticalScale, VerticalScale, 0.5, 8, 83, 158),
        CHAR_ATTRIBUTE(autoLeading, AutoLeading, true, 9, 84, 159),
        CHAR_ATTRIBUTE(leading, Leading, 14.0, 10, 85, 160),
        CHAR_ATTRIBUTE(tracking, Tracking, int32_t(25), 11, 86, 161),
        CHAR_ATTRIBUTE(baselineShift, BaselineShift, 3.0, 12, 87, 162),
        CHAR_ATTRIBUTE(characterRotation, CharacterRotation, quarter, 13, 88, 163),
        CHAR_ATTRIBUTE(autoKernType, AutoKernType, kAutoKernOptical, 14, 89, 164),
        CHAR_ATTRIBUTE(fontCapsOption, FontCapsOption, kFontCapsAllCaps, 15, 90, 165),
        CHAR_ATTRIBUTE(fontBaselineOption, FontBaselineOption, kFontBaselineSubscript, 16, 91, 166),
        CHAR_ATTRIBUTE(fontOpenTypePositionOption, FontOpenTypePositionOption, kFontOpenTypePositionNumerator, 17, 92,
                       167),
        CHAR_ATTRIBUTE(strikethroughPosition, StrikethroughPosition, kStrikethroughEmBox, 18, 93, 168),
        CHAR_ATTRIBUTE(underlinePosition, UnderlinePosition, kUnderlineOnRight, 19, 94, 169),
        CHAR_ATTRIBUTE(underlineOffset, UnderlineOffset, 2.0, 20, 95, 170),
        CHAR_ATTRIBUTE(ligature, Ligature, true, 21, 96, 171),
        CHAR_ATTRIBUTE(discretionaryLigatures, DiscretionaryLigatures, true, 22, 97, 172),
        CHAR_ATTRIBUTE(contextualLigatures, ContextualLigatures, true, 23, 98, 173),
        CHAR_ATTRIBUTE(alternateLigatures, AlternateLigatures, true, 24, 99, 174),
        CHAR_ATTRIBUTE(oldStyle, OldStyle, true, 25, 100, 175),
        CHAR_ATTRIBUTE(fractions, Fractions, true, 26, 101, 176),
        CHAR_ATTRIBUTE(ordinals, Ordinals, true, 27, 102, 177),
        CHAR_ATTRIBUTE(swash, Swash, true, 28, 103, 178),
        CHAR_ATTRIBUTE(titling, Titling, true, 29, 104, 179),
        CHAR_ATTRIBUTE(connectionForms, ConnectionForms, true, 30, 105, 180),
        CHAR_ATTRIBUTE(stylisticAlternates, StylisticAlternates, true, 31, 106, 181),
        CHAR_ATTRIBUTE(ornaments, Ornaments, true, 32, 107, 182),
        CHAR_ATTRIBUTE(figureStyle, FigureStyle, kFigureStyleTabularOldStyle, 33, 108, 183),
        CHAR_ATTRIBUTE(noBreak, NoBreak, true, 55, 130, 204),
        CHAR_ATTRIBUTE(fillColor, FillColor, red, 56, 131, 205),
        CHAR_ATTRIBUTE(fill, Fill, true, 58, 133, 207),
        CHAR_ATTRIBUTE(fillVisible, FillVisible, true, 234, 236, 238),
        CHAR_ATTRIBUTE(strokeColor, StrokeColor, red, 57, 132, 206),
        CHAR_ATTRIBUTE(stroke, Stroke, true, 59, 134, 208),
        CHAR_ATTRIBUTE(strokeVisible, StrokeVisible, true, 235, 237, 239),
        CHAR_ATTRIBUTE(fillFirst, FillFirst, true, 60, 135, 209),
        CHAR_ATTRIBUTE(fillOverprint, FillOverprint, true, 61, 136, 210),
        CHAR_ATTRIBUTE(strokeOverprint, StrokeOverprint, true, 62, 137, 211),
        CHAR_ATTRIBUTE(fillBackgroundColor, FillBackgroundColor, red, 240, 242, 244),
        CHAR_ATTRIBUTE(fillBackground, FillBackground, true, 241, 243, 245),
        CHAR_ATTRIBUTE(lineCap, LineCap, kStrokeCapRound, 63, 138, 212),
        CHAR_ATTRIBUTE(lineJoin, LineJoin, kStrokeJoinBevel, 64, 139, 213),
        CHAR_ATTRIBUTE(lineWidth, LineWidth, 0.25, 65, 140, 214),
        CHAR_ATTRIBUTE(miterLimit, MiterLimit, 4.0, 66, 141, 215),
        CHAR_ATTRIBUTE(lineDashOffset, LineDashOffset, 1.0, 67, 142, 216),
        CHAR_ATTRIBUTE(lineDashArray, LineDashArray, dashes, 68, 143, 217),
        CHAR_ATTRIBUTE(language, Language, kLanguageGerman, 39, 114, 189),
    };
    // Ties the table to the number of attributes, so a row dropped by mistake fails here instead
    // of silently going unchecked. The layout test at the end counts on the same 48.
    ASSERT_EQ(std::size(table), 48u);

    std::unique_ptr<TextCharFeatures> set = freshSet();
    // A default-constructed handle refers to no engine set. The very same callables run on it as
    // on the real set.
    TextCharFeatures null;
    for (const Operations& op : table) {
        SCOPED_TRACE(op.name);
        startLog();
        op.setter(*set);
        EXPECT_EQ(featureEntries(), std::vector<int>{op.set});
        startLog();
        // For fonts, colours and dashes the getter also calls other suites to convert the value.
        // Those calls are filtered out, so one features entry is expected for these rows too.
        EXPECT_EQ(op.getter(*set), std::pair(true, true)) << "the value set reads back";
        EXPECT_EQ(featureEntries(), std::vector<int>{op.get});
        startLog();
        op.clearer(*set);
        EXPECT_EQ(featureEntries(), std::vector<int>{op.clear});
        // Read only after the log was compared, because this getter adds an entry of its own. Just
        // the flag is checked: numbers and flags are overwritten with the engine's zero when
        // unassigned, so `out` need not equal the value any more.
        EXPECT_FALSE(op.getter(*set).first) << "unassigned again";

        startLog();
        EXPECT_EQ(op.getter(null), std::pair(false, true)) << "false, out untouched";
        op.setter(null);
        op.clearer(null);
        // Looks at the whole log and not only at the features suite. A null handle must not even
        // begin to convert a font, colour or dash array for a write that goes nowhere.
        EXPECT_TRUE(host.callLog().empty()) << ::testing::PrintToString(host.callLog().size()) << " calls";
    }
    // Cloning nothing gives a null pointer, not a wrapper around a null set, so callers have to
    // test the pointer.
    EXPECT_EQ(null.clone(), nullptr);
}
#undef CHAR_ATTRIBUTE

// Numbers and flags reach `out` whatever the flag says: an unassigned one gives the engine's zero.
TEST_F(CharFeaturesTest, PlainGettersWriteTheEngineValueAlsoWhenUnassignedAndRealsPassAsSinglePrecision) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    // Starts at a number the engine would not give by itself, so that the later 0.0 can only come
    // from a write.
    double size = 99;
    set->setFontSize(12.0);
    EXPECT_TRUE(set->fontSize(size));
    EXPECT_EQ(size, 12.0);
    set->clearFontSize();
    EXPECT_FALSE(set->fontSize(size));
    EXPECT_EQ(size, 0.0) << "the engine's value for an unassigned real";
    // 0.1 has no exact single-precision form; the nearest one reads back as about 0.1000000015.
    // The expected value therefore goes through a float as well, since an exact comparison with
    // 0.1 would fail.
    set->setFontSize(0.1);
    EXPECT_TRUE(set->fontSize(size));
    EXPECT_EQ(size, double(0.1f)) << "narrowed on the way in";

    // Starts as true because the unassigned value is false. Starting from false would not show
    // whether the getter wrote at all.
    bool flag = true;
    EXPECT_FALSE(set->ligature(flag));
    EXPECT_FALSE(flag);
    int32_t tracking = 99;
    EXPECT_FALSE(set->tracking(tracking));
    EXPECT_EQ(tracking, 0);
    set->setTracking(-40);
    EXPECT_TRUE(set->tracking(tracking));
    EXPECT_EQ(tracking, -40);
}

// Each code attribute through its own mapping: which public code writes which engine value, and which engine value
// reads as which code. Unassigned codes leave `out` as it was.
TEST_F(CharFeaturesTest, CodesMapBothWaysAndUnknownValuesGiveZeroOrOneHundred) {
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    // The last two callables reach the engine's value directly, past the public mapping. Writing
    // and reading are thus checked separately, and two mappings that were wrong in the same way
    // could not cancel each other out.
    struct Case {
        const char* name;
        std::function<void(TextCharFeatures&, int32_t)> set;
        std::function<bool(const TextCharFeatures&, int32_t&)> get;
        std::function<void(ATE::ICharFeatures&, int32_t)> plant;
        std::function<int32_t(const ATE::ICharFeatures&)> engineValue;
        Pairs written; // public code -> engine value
        Pairs read;    // engine value -> public code
    };
// The casts let numbers that are no named code, such as 99, pass through the typed interface. The
// code is copied back to `out` even when the getter returns false, so an untouched value arrives
// as the number that went in.
#define CODE_CASE(name, Name, Type, written, read)                                                                     \
    Case {                                                                                                             \
#name, [](TextCharFeatures& f, int32_t code) { f.set##Name(Type(code)); },                                     \
            [](const TextCharFeatures& f, int32_t& out) {                                                              \
                Type code = Type(out);                                                                                 \
                const bool assigned = f.name(code);                                                                    \
                out = code;                                                                                            \
                return assigned;                                                                                       \
            },                                                                                                         \
            [](ATE::ICharFeatures& e, int32_t v) { e.set##Name(v); },                                                  \
            [](const ATE::ICharFeatures& e) { return e.get##Name(); }, written, read       \
    }
    using namespace vkc::core;
    // Writing and reading treat the unknown differently. Code 99 is written as engine value 0,
    // which then reads as code 10, while an engine value outside the table, such as 7, reads as
    // code 0.
    const Pairs capsWritten{{10, 0}, {0, 0}, {99, 0}, {20, 1}, {30, 2}, {40, 3}};
    const Pairs capsRead{{0, 10}, {1, 20}, {2, 30}, {3, 40}, {7, 0}, {-1, 0}};
    // Only three codes exist here, so 40, valid in the table above, falls back to engine value 0,
    // and engine value 3 reads as 0.
    const Pairs lineWritten{{10, 0}, {20, 1}, {30, 2}, {40, 0}, {0, 0}};
    const Pairs lineRead{{0, 10}, {1, 20}, {2, 30}, {3, 0}};
    const Pairs figureWritten{{10, 0}, {20, 1}, {30, 2}, {40, 3}, {50, 4}, {60, 0}};
    const Pairs figureRead{{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 0}};
    // Caps and joins count from 100. An engine value out of range reads as 100, the first code,
    // and not as 0 as in the other tables: both 5 and -3 give 100.
    const Pairs strokeWritten{{100, 0}, {110, 1}, {120, 2}, {130, 0}, {10, 0}};
    const Pairs strokeRead{{0, 100}, {1, 110}, {2, 120}, {5, 100}, {-3, 100}};
    const Case cases[] = {
        CODE_CASE(autoKernType, AutoKernType, AutoKernType, capsWritten, capsRead),
        CODE_CASE(fontCapsOption, FontCapsOption, FontCapsOption, capsWritten, capsRead),
        CODE_CASE(fontBaselineOption, FontBaselineOption, FontBaselineOption, lineWritten, lineRead),
        CODE_CASE(fontOpenTypePositionOption, FontOpenTypePositionOption, FontOpenTypePositionOption, figureWritten,
                  figureRead),
        CODE_CASE(strikethroughPosition, StrikethroughPosition, StrikethroughPosition, lineWritten, lineRead),
        CODE_CASE(underlinePosition, UnderlinePosition, UnderlinePosition, lineWritten, lineRead),
        CODE_CASE(figureStyle, FigureStyle, FigureStyle, figureWritten, figureRead),
        CODE_CASE(lineCap, LineCap, StrokeCap, strokeWritten, strokeRead),
        CODE_CASE(lineJoin, LineJoin, StrokeJoin, strokeWritten, strokeRead),
    };
#undef CODE_CASE
    std::unique_ptr<TextCharFeatures> set = freshSet();
    std::unique_ptr<ATE::ICharFeatures> raw = engine(*set);
    // All rows share one set. Each touches only its own attribute, so the next row still finds its
    // attribute unassigned, as its first check needs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t out = 99;
        EXPECT_FALSE(c.get(*set, out));
        EXPECT_EQ(out, 99) << "unassigned: untouched";
        for (const auto& [code, value] : c.written) {
            SCOPED_TRACE("code " + std::to_string(code));
            // Puts a value there that no code maps to. Without it, an unknown code expected to
            // write 0 could not be told from a setter that wrote nothing and left an earlier 0 in
            // place.
            c.plant(*raw, -7);
            c.set(*set, code);
            EXPECT_EQ(c.engineValue(*raw), value);
        }
        for (const auto& [value, code] : c.read) {
            SCOPED_TRACE("engine " + std::to_string(value));
            c.plant(*raw, value);
            // Reset on every pass, so that an expected code 0 or a repeated code cannot be a
            // leftover of the pass before.
            out = 99;
            EXPECT_TRUE(c.get(*set, out));
            EXPECT_EQ(out, code);
        }
    }
}

// Several engine numbers can stand for one public language, but each language is written as just
// one of them. The mapping is therefore many to one on reading, and a number read and written back
// may change: 4 reads as 210, which is written as 42.
TEST_F(CharFeaturesTest, LanguagesWriteTheirOneEngineNumberAndReadEveryNumberTheEngineKnows) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    std::unique_ptr<ATE::ICharFeatures> raw = engine(*set);
    vkc::core::TextLanguage out = vkc::core::TextLanguage(99);
    EXPECT_FALSE(set->language(out));
    EXPECT_EQ(out, 99) << "unassigned: untouched";

    set->setLanguage(vkc::core::kLanguageGerman);
    EXPECT_EQ(raw->getLanguage(), 42);
    EXPECT_TRUE(set->language(out));
    EXPECT_EQ(out, vkc::core::kLanguageGerman);

    // 4, 5 and 42 all read as 210. Number 0 is a language of its own, code 130, so it cannot serve
    // as a sign for "none"; unknown numbers such as -1, 49 and 99 still count as assigned and give
    // code 0.
    const std::pair<int32_t, int32_t> read[] = {{4, 210},  {5, 210}, {42, 210}, {6, 220}, {44, 220}, {15, 120},
                                                {43, 120}, {0, 130}, {48, 320}, {99, 0},  {-1, 0},   {49, 0}};
    for (const auto& [number, code] : read) {
        SCOPED_TRACE(number);
        raw->setLanguage(number);
        out = vkc::core::TextLanguage(77);
        EXPECT_TRUE(set->language(out));
        EXPECT_EQ(out, code) << "a number without language reads as 0, not as what `out` held";
    }

    // Every code from 10 to 550: a listed one writes a number that reads back as itself, the others write nothing.
    const std::vector<int32_t> withoutNumber{40, 240, 260, 310, 350, 360, 380, 420, 500, 510};
    int listed = 0;
    for (int32_t code = 10; code <= 550; code += 10) {
        SCOPED_TRACE(code);
        // No language is written as -5, so finding it afterwards proves that nothing was written.
        // It goes in before the log restarts, to keep this write out of the list.
        raw->setLanguage(-5);
        startLog();
        set->setLanguage(vkc::core::TextLanguage(code));
        // Taken before the engine's value is read back, so that the list holds what the setter
        // called and nothing from the check itself.
        const std::vector<int> entries = featureEntries();
        const bool written = raw->getLanguage() != -5;
        EXPECT_EQ(written, std::find(withoutNumber.begin(), withoutNumber.end(), code) == withoutNumber.end());
        // Ties the two signs together: a changed value needs exactly one call of entry 114, and an
        // unchanged one needs no call, not a call that happened to write the same.
        EXPECT_EQ(entries, written ? std::vector<int>{114} : std::vector<int>{});
        listed += written;
        if (written) {
            EXPECT_TRUE(set->language(out));
            EXPECT_EQ(out, code);
        }
    }
    // Codes 10 to 550 in steps of 10 are 55 codes; less the 10 without a number, 45 remain.
    EXPECT_EQ(listed, 45);
    startLog();
    // Zero is what an unknown language reads as. Writing it back calls nothing, so passing on a
    // language that was not recognised does not replace the engine's value.
    set->setLanguage(vkc::core::TextLanguage(0));
    set->setLanguage(vkc::core::TextLanguage(555));
    EXPECT_TRUE(featureEntries().empty());
}

TEST_F(CharFeaturesTest, CharacterRotationIsTheEngineNumberInDegrees) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    std::unique_ptr<ATE::ICharFeatures> raw = engine(*set);
    vkc::core::Angle angle(1, vkc::core::Angle::Radians);
    EXPECT_FALSE(set->characterRotation(angle));
    EXPECT_EQ(angle.radians(), 1.0) << "unassigned: untouched";

    // Given in radians so that a missing conversion shows: the engine would then hold about 1.57
    // instead of 90.
    set->setCharacterRotation(vkc::core::Angle(std::numbers::pi / 2, vkc::core::Angle::Radians));
    EXPECT_EQ(raw->getCharacterRotation(), 90.0f);
    // -30.5 is exact in single precision, so the engine's narrowing adds no error of its own. The
    // comparison below still allows a few units in the last place for the change of angle units.
    raw->setCharacterRotation(-30.5f);
    EXPECT_TRUE(set->characterRotation(angle));
    EXPECT_DOUBLE_EQ(angle.degrees(), -30.5);
}

// Dash arrays: at most six values go through the host's dash record; reading gives every value the engine holds,
// replacing what `out` held.
TEST_F(CharFeaturesTest, DashArraysKeepSixValuesOnTheWayInAndReplaceTheVectorOnTheWayOut) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    std::unique_ptr<ATE::ICharFeatures> raw = engine(*set);
    // Reads the array straight from the engine, without a limit on its length. An unassigned
    // attribute and an assigned empty array both give an empty vector here, so the flag of the
    // public getter is what tells them apart.
    auto engineDashes = [&] {
        std::vector<double> values;
        bool assigned = false;
        const ATE::IArrayReal array = raw->getLineDashArray(&assigned);
        for (int32_t i = 0; assigned && !array.isNull() && i < array.size(); ++i)
            values.push_back(array.item(i));
        return values;
    };
    struct Case {
        std::vector<double> given;
        std::vector<double> stored;
    };
    // Eight values are cut to the first six without an error, and 0.1 comes back narrowed. The
    // empty array is a value like any other: it is stored and reads as assigned.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}},
        {{0.1, 2}, {double(0.1f), 2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.size());
        // Clears what the previous case stored, before the log restarts, so that the clearer's
        // entry does not appear beside 143.
        set->clearLineDashArray();
        startLog();
        set->setLineDashArray(c.given);
        // One call in all to the paint suite, the one that makes the dash record. It is needed
        // even for an empty array.
        EXPECT_EQ(callsOf("AIATE Paint Suite"), std::vector<std::string>{"7"});
        EXPECT_EQ(featureEntries(), std::vector<int>{143});
        EXPECT_EQ(engineDashes(), c.stored);
        // Holds a value beforehand, so that a getter which appended instead of replacing would
        // show a leading 7.
        std::vector<double> out{7};
        EXPECT_TRUE(set->lineDashArray(out));
        EXPECT_EQ(out, c.stored) << "only the engine's values";
    }

    set->clearLineDashArray();
    std::vector<double> out{7};
    EXPECT_FALSE(set->lineDashArray(out));
    EXPECT_EQ(out, std::vector<double>{7});
    // Makes the entry that builds the dash record fail. The setter builds the record first and
    // calls 143 afterwards, so the refusal has to end the call before the set is touched.
    host.failEntry("AIATE Paint Suite", 2, 7, 7, 1);
    startLog();
    EXPECT_THROW(set->setLineDashArray({1, 2}), ATE::Exception) << "the host's refusal reaches the caller";
    EXPECT_TRUE(featureEntries().empty()) << "a dash record the host refuses writes nothing";
}

TEST_F(CharFeaturesTest, ColoursGoThroughHostPaintsAndAPaintTheHostRefusesThrowsAndWritesNothing) {
    using vkc::core::ArtColor;
    struct Case {
        const char* name;
        int set;
        std::function<void(TextCharFeatures&, const ArtColor&)> setter;
        std::function<bool(const TextCharFeatures&, ArtColor&)> getter;
        std::function<ATE::IApplicationPaint(const ATE::ICharFeatures&)> enginePaint;
    };
    const Case cases[] = {
        {"fill", 131, [](TextCharFeatures& f, const ArtColor& c) { f.setFillColor(c); },
         [](const TextCharFeatures& f, ArtColor& c) { return f.fillColor(c); },
         [](const ATE::ICharFeatures& e) { return e.getFillColor(); }},
        {"stroke", 132, [](TextCharFeatures& f, const ArtColor& c) { f.setStrokeColor(c); },
         [](const TextCharFeatures& f, ArtColor& c) { return f.strokeColor(c); },
         [](const ATE::ICharFeatures& e) { return e.getStrokeColor(); }},
        {"fill background", 242, [](TextCharFeatures& f, const ArtColor& c) { f.setFillBackgroundColor(c); },
         [](const TextCharFeatures& f, ArtColor& c) { return f.fillBackgroundColor(c); },
         [](const ATE::ICharFeatures& e) { return e.getFillBackgroundColor(); }},
    };
    const ArtColor red = rgb(1, 0, 0);
    // A colour different from the one written, so that an `out` left alone can be told from one
    // that was filled.
    const ArtColor kept = rgb(0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TextCharFeatures> set = freshSet();
        std::unique_ptr<ATE::ICharFeatures> raw = engine(*set);
        ArtColor out = kept;
        EXPECT_FALSE(c.getter(*set, out));
        EXPECT_TRUE(out == kept) << "unassigned: untouched";

        startLog();
        c.setter(*set, red);
        // Merges two suites into one list, because the order between them matters: the paint is
        // made by entry 4 before the set entry receives it. Separate lists would not show which
        // came first.
        std::vector<std::string> order;
        for (const hs::HostCall& call : host.callLog())
            if ((call.suite == "AIATE Paint Suite" || call.suite == kFeatures) && call.entry > 2)
                order.push_back(call.suite + " " + std::to_string(call.entry));
        EXPECT_EQ(order, (std::vector<std::string>{"AIATE Paint Suite 4", kFeatures + (" " + std::to_string(c.set))}));
        EXPECT_TRUE(c.getter(*set, out));
        EXPECT_TRUE(out == red);

        // A paint the host cannot turn into a colour reads as unassigned, quietly.
        {
            // The block ends the local paint value before the public getter is tried, so that only
            // the set's own hold on the paint remains.
            ATE::IApplicationPaint paint = c.enginePaint(*raw);
            ASSERT_FALSE(paint.isNull());
            ASSERT_TRUE(hs::markPaintUnconvertible(host, paint.ref()));
            // The same paint goes into all three colour attributes, so whichever getter this row
            // tests will meet it.
            raw->setFillColor(paint);
            raw->setStrokeColor(paint);
            raw->setFillBackgroundColor(paint);
        }
        out = kept;
        // The engine does hold a paint here, yet the getter answers false and leaves `out` alone.
        // Callers therefore cannot take false to mean that the engine has nothing assigned.
        EXPECT_NO_THROW(EXPECT_FALSE(c.getter(*set, out)));
        EXPECT_TRUE(out == kept);

        // A colour the host makes no paint of writes nothing, and the refusal reaches the caller.
        host.failEntry("AIATE Paint Suite", 2, 4, 7, 1);
        startLog();
        EXPECT_THROW(c.setter(*set, red), ATE::Exception);
        // The paint entry was tried once and not repeated. Together with the empty features list
        // it shows that the setter stopped at the refusal.
        EXPECT_EQ(callsOf("AIATE Paint Suite"), std::vector<std::string>{"4"});
        EXPECT_TRUE(featureEntries().empty());
    }
}

TEST_F(CharFeaturesTest, FontsGoThroughTheHostFontsAndLeaveTheEngineFontsCountAsItWas) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    std::unique_ptr<ATE::ICharFeatures> raw = engine(*set);
    const vkc::core::Font bold = fontNamed("DejaVu Sans Bold");
    const vkc::core::Font sans = fontNamed("DejaVu Sans");
    ASSERT_FALSE(bold.name().empty());
    ASSERT_FALSE(sans.name().empty());
    // The engine's own pointer for the bold font. It serves as the key into the reference ledger
    // and as the identity expected of the stored font.
    const HostTextFontRef boldRef = vkc::core::directImpl(bold)->textFontRef();
    ASSERT_NE(boldRef, nullptr);

    vkc::core::Font out = sans;
    EXPECT_FALSE(set->font(out));
    EXPECT_TRUE(out == sans) << "unassigned: untouched";

    // Counts are compared with this one, because the font may already be held elsewhere by the
    // time the test begins.
    const int before = heldCount(boldRef);
    startLog();
    set->setFont(bold);
    // The calls that matter are the font suite's and the set entry. A value object gives up one
    // reference when it ends, so one has to be added first; otherwise the write would use up a
    // reference that belongs to someone else.
    std::vector<std::string> order;
    for (const hs::HostCall& call : host.callLog())
        if (call.suite == "ATE Font Suite" || (call.suite == kFeatures && call.entry > 2))
            order.push_back(call.suite + " " + std::to_string(call.entry));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "ATE Font Suite 0") << "counted before the value object takes it";
    EXPECT_NE(std::find(order.begin(), order.end(), std::string(kFeatures) + " 80"), order.end());
    // The count is back where it was although the set now uses the font, so the ledger does not
    // show the set's use as a held reference. A higher number would be a leak, a lower one a
    // reference too many given back.
    EXPECT_EQ(heldCount(boldRef), before);
    EXPECT_TRUE(hs::textEngineAudit(host).overReleases.empty());
    {
        // The stored font is itself a value object holding a reference. The block ends it before
        // the counts are compared again further down.
        bool assigned = false;
        const ATE::IFont stored = raw->getFont(&assigned);
        EXPECT_TRUE(assigned);
        EXPECT_EQ(stored.ref(), boldRef);
    }
    EXPECT_TRUE(set->font(out));
    // The two handles are compared by font key, which shows that the engine font was led back to
    // the same host font.
    EXPECT_EQ(out.fontKey(), bold.fontKey());
    EXPECT_EQ(heldCount(boldRef), before) << "the getter's references are all gone";

    // An empty font writes nothing; an engine font the host has no font for reads as unassigned.
    startLog();
    set->setFont(vkc::core::wrapFont(nullptr));
    EXPECT_TRUE(host.callLog().empty());
    // A font the engine knows but the host does not. The extra reference is added by hand, because
    // the value object built on the next line takes one over and gives it up when it ends.
    ATE::_Font* orphan = hs::addEngineFontWithoutHostFont(host);
    ATE::detail::FontKind::addRef(orphan);
    raw->setFont(ATE::IFont(orphan));
    out = sans;
    // Assigned in the engine, yet reported as unassigned, since there is no host font to hand out.
    // The caller's font must survive, as it does for a paint that cannot be converted.
    EXPECT_FALSE(set->font(out));
    EXPECT_TRUE(out == sans);
    raw->clearFont();
}

TEST_F(CharFeaturesTest, CloneIsAnIndependentSetInTheSameStates) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    set->setFontSize(18);
    set->setFontCapsOption(vkc::core::kFontCapsSmallCaps);
    startLog();
    std::unique_ptr<TextCharFeatures> copy(set->clone());
    ASSERT_TRUE(copy);
    // Entry 4 makes the copy; the new wrapper's own value object is made (3) and assigned over, as every wrapper's.
    EXPECT_EQ(featureEntries(), (std::vector<int>{4, 3}));
    // Comparison goes by the engine object and not by content: the copy holds the same values and
    // still counts as different.
    EXPECT_TRUE(*copy != *set);

    double size = 0;
    vkc::core::FontCapsOption caps = vkc::core::kFontCapsNormal;
    // Starts as true so that the engine's false for an unassigned flag would be a visible change.
    // Only the returned flag is checked, which shows that the copy did not turn an unassigned
    // attribute into an assigned one.
    bool flag = true;
    EXPECT_TRUE(copy->fontSize(size));
    EXPECT_EQ(size, 18.0);
    EXPECT_TRUE(copy->fontCapsOption(caps));
    EXPECT_EQ(caps, vkc::core::kFontCapsSmallCaps);
    EXPECT_FALSE(copy->ligature(flag)) << "unassigned stays unassigned";

    // Changes the copy and reads the original. If both shared one engine set, the original would
    // now give 30.
    copy->setFontSize(30);
    EXPECT_TRUE(set->fontSize(size));
    EXPECT_EQ(size, 18.0) << "the set cloned from keeps its value";
}

TEST_F(CharFeaturesTest, LocalFeaturesAppliedToASpanSplitTheRunsAndAreCopiedNotShared) {
    std::unique_ptr<vkc::core::TextRange> hello(R0->clone());
    ASSERT_TRUE(hello);
    // Covers the five characters of "Hello", so that the rest of the text keeps its old attributes
    // and a run boundary has to appear after them.
    hello->setRange(0, 5);
    std::unique_ptr<TextCharFeatures> local(hello->uniqueLocalCharFeatures());
    ASSERT_TRUE(local);
    local->setFontSize(18);
    hello->setLocalCharFeatures(*local);

    // The runs come back as raw pointers that the caller owns, so they are deleted on every count.
    // The vector keeps its length afterwards, which is why its size can still be returned.
    auto runCount = [&] {
        std::vector<vkc::core::TextRange*> runs = R0->runs();
        for (vkc::core::TextRange* run : runs)
            delete run;
        return runs.size();
    };
    // "Hello" at size 18 is one run and the remaining text the other.
    EXPECT_EQ(runCount(), 2u);
    EXPECT_TRUE(hello->hasLocalCharFeatures());
    local->setFontSize(30);
    // Changing the local set after it was applied must not reach the text. The engine's attribute
    // is read directly and still gives 18, not 30.
    EXPECT_EQ(hs::localCharAttribute(host, A1, 0, 1), std::optional<hs::TextAttrValue>(18.0f))
        << "the text took a copy";
    EXPECT_EQ(R0->contents("\n"), "Hello world\nSecond line");

    hello->clearLocalCharFeatures();
    // With the local size gone, both parts have equal attributes again and come back as a single
    // run.
    EXPECT_EQ(runCount(), 1u);
    EXPECT_FALSE(hello->hasLocalCharFeatures());
}

// A failing entry raises the engine's code; the handle stays usable and `out` as it was.
TEST_F(CharFeaturesTest, AFailingEntryThrowsAndLeavesTheHandleUsable) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    // Three values, so that reading takes several engine calls and an error can fall between them.
    set->setLineDashArray({1, 2, 3});
    host.failEntry("ATE ArrayReal Suite", 1, 6, 7, 2);
    std::vector<double> out{9};
    EXPECT_THROW(set->lineDashArray(out), ATE::Exception);
    // The old content survives only if the vector is replaced after the last engine call has
    // succeeded. Clearing it first, or filling it value by value, would lose the 9.
    EXPECT_EQ(out, std::vector<double>{9}) << "nothing half-written";
    EXPECT_TRUE(set->lineDashArray(out));
    EXPECT_EQ(out, (std::vector<double>{1, 2, 3}));

    // Fails entry 81, the font size setter, once. The next write through the same handle has to
    // work without any reset.
    host.failEntry(kFeatures, 101, 81, 7, 1);
    EXPECT_THROW(set->setFontSize(3), ATE::Exception);
    set->setFontSize(4);
    double size = 0;
    EXPECT_TRUE(set->fontSize(size));
    EXPECT_EQ(size, 4.0);
}

// A size the host cannot hold is refused with the engine's range error, named in the exception's text; the set keeps
// the size it had.
TEST_F(CharFeaturesTest, AFontSizeTheHostCannotHoldThrowsTheRangeErrorAndKeepsTheSize) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    set->setFontSize(12.0);
    // No number, both infinities, a negative size and zero come first. 1e40 lies above the largest
    // single-precision number, about 3.4e38, and 1e-40 below the smallest normal one, about
    // 1.2e-38. 5000 fits a float without trouble, so it is refused by the host's own limit on
    // sizes.
    const double sizes[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, -12.0, 0.0, 1e40, 1e-40, 5000.0};
    for (double refused : sizes) {
        SCOPED_TRACE(refused);
        try {
            set->setFontSize(refused);
            // Reached only when the setter returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, kHostOutOfRangeErr);
            EXPECT_STREQ(e.what(), "text engine error 'RNGE': a value out of the range the engine holds");
        }
        double size = 0;
        // Read after each refused value and not once at the end, so a size that slipped through is
        // reported beside the value that caused it.
        EXPECT_TRUE(set->fontSize(size));
        EXPECT_EQ(size, 12.0);
    }
}

// A dash array or a colour the engine cannot hold is refused with the range error, as the guide says, and the set
// keeps what it had: a dash that is no finite number or is negative, a gray level that is no number or past 1.
TEST_F(CharFeaturesTest, ADashArrayOrColourTheEngineCannotHoldThrowsTheRangeErrorAndKeepsTheValue) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    // Both attributes get a known value first, for without one a refused write could not be told
    // from a write that cleared the attribute.
    set->setLineDashArray({1, 2});
    set->setFillColor(rgb(1, 0, 0));
    struct Case {
        const char* name;
        std::function<void()> write;
    } const cases[] = {
        {"a dash NaN",
         [&] {
             set->setLineDashArray({1, std::nan("")});
         }},
        {"a dash infinite", [&] { set->setLineDashArray({HUGE_VAL}); }},
        {"a dash negative",
         [&] {
             // The first dash is valid and only the second is refused. The array is rejected as a
             // whole, so the set keeps 1 and 2 and does not end up with the 3.
             set->setLineDashArray({3, -1});
         }},
        {"a gray NaN", [&] { set->setFillColor(vkc::core::ArtColor(std::nan(""))); }},
        {"a gray of 7", [&] { set->setFillColor(vkc::core::ArtColor(7.0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, kHostOutOfRangeErr);
        }
        // Both values are checked after every case, whichever one was being written. A refused
        // colour must not disturb the dashes, nor the other way round.
        std::vector<double> dashes;
        EXPECT_TRUE(set->lineDashArray(dashes));
        EXPECT_EQ(dashes, (std::vector<double>{1, 2}));
        vkc::core::ArtColor fill;
        EXPECT_TRUE(set->fillColor(fill));
        EXPECT_TRUE(fill == rgb(1, 0, 0));
    }
}

// A set entry that fails raises the engine's code; the font counted, the paint or the dash array made for the call
// go all the same, and nothing is assigned.
TEST_F(CharFeaturesTest, AFailingObjectSetterThrowsAndReleasesWhatItMadeForTheCall) {
    std::unique_ptr<TextCharFeatures> set = freshSet();
    const vkc::core::Font bold = fontNamed("DejaVu Sans Bold");
    ASSERT_FALSE(bold.name().empty());
    const HostTextFontRef boldRef = vkc::core::directImpl(bold)->textFontRef();
    ASSERT_NE(boldRef, nullptr);
    const vkc::core::ArtColor red = rgb(1, 0, 0);
    // Each row names the set entry to fail, the write that reaches it and a probe for whether
    // anything was stored. The callables capture the one shared set by reference.
    struct Case {
        const char* name;
        int entry;
        std::function<void()> write;
        std::function<bool()> assigned;
    };
    const Case cases[] = {
        {"font", 80, [&] { set->setFont(bold); },
         [&] {
             vkc::core::Font out = bold;
             return set->font(out);
         }},
        {"fill colour", 131, [&] { set->setFillColor(red); },
         [&] {
             vkc::core::ArtColor out = red;
             return set->fillColor(out);
         }},
        {"stroke colour", 132, [&] { set->setStrokeColor(red); },
         [&] {
             vkc::core::ArtColor out = red;
             return set->strokeColor(out);
         }},
        {"fill background colour", 242, [&] { set->setFillBackgroundColor(red); },
         [&] {
             vkc::core::ArtColor out = red;
             return set->fillBackgroundColor(out);
         }},
        {"dashes", 143,
         [&] {
             set->setLineDashArray({1, 2});
         },
         [&] {
             std::vector<double> out;
             return set->lineDashArray(out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, so that something left behind by one setter is not blamed on
        // the next.
        const hs::TextEngineAudit before = hs::textEngineAudit(host);
        const int fontCount = heldCount(boldRef);
        // The failure sits at the set entry itself. By then the font has been counted, or the
        // paint or array made, so the setter has something to give back while the exception passes
        // through.
        host.failEntry(kFeatures, 101, c.entry, 7, 1);
        EXPECT_THROW(c.write(), ATE::Exception);
        const hs::TextEngineAudit after = hs::textEngineAudit(host);
        EXPECT_EQ(after.liveTransients, before.liveTransients) << "no paint or array left alive";
        EXPECT_EQ(heldCount(boldRef), fontCount);
        // The opposite mistake to a leak: giving back the same reference both on the error path
        // and when the value object ends would show up here.
        EXPECT_TRUE(after.overReleases.empty());
        // The set began empty and every write to it failed, so no attribute may read as assigned.
        EXPECT_FALSE(c.assigned());
    }
}

// The virtual operations keep their published order: a client built against it calls through these slots. The fill
// and stroke group runs in one order for getters, another for setters and a third for clearers.
// (g++ on Linux: a pointer to a virtual member holds 1 + the byte offset of its slot.)
template <class Member> std::ptrdiff_t slotOf(Member member) {
    // Mirrors how g++ stores a pointer to a member function: a pointer-sized word, then an
    // adjustment to the object's address. For a virtual member the first word holds the slot's
    // byte offset plus 1, so an odd number marks it as virtual.
    struct Raw {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    static_assert(sizeof(Member) == sizeof(Raw));
    Raw raw;
    // Copies the bytes, because the language offers no conversion from a member pointer to an
    // integer. The size check above guards the copy if a compiler lays the pointer out
    // differently.
    std::memcpy(&raw, &member, sizeof raw);
    EXPECT_EQ(raw.ptr & 1, 1u) << "not virtual";
    // With 8-byte pointers a stored 25 means offset 24, which is slot 3.
    return std::ptrdiff_t(raw.ptr - 1) / std::ptrdiff_t(sizeof(void*));
}

// Inserting, removing or moving a virtual operation shifts the slots, and a client already built
// would then call the wrong function with no error from compiler or linker. New operations
// therefore cannot simply be added in the middle of the class.
TEST(CharFeaturesLayout, VirtualOperationsRunInThePublishedOrder) {
    using F = TextCharFeatures;
    struct Case {
        const char* name;
        std::vector<std::ptrdiff_t> slots;
    };
    // Each row lists operations that must be direct neighbours, so the rows cover the joints
    // between the groups and the stretch whose order differs. After fillVisible, for example, the
    // getters go on with strokeColor and the setters with setFillOverprint, while among the
    // clearers both colours come before clearFill.
    const Case cases[] = {
        {"clone, the first and the last getters",
         {slotOf(&F::isNull), slotOf(&F::clone), slotOf(&F::font), slotOf(&F::fontSize)}},
        {"getters of the fill and stroke group",
         {slotOf(&F::noBreak), slotOf(&F::fillColor), slotOf(&F::fill), slotOf(&F::fillVisible),
          slotOf(&F::strokeColor), slotOf(&F::stroke), slotOf(&F::strokeVisible), slotOf(&F::fillFirst),
          slotOf(&F::fillOverprint), slotOf(&F::strokeOverprint), slotOf(&F::fillBackgroundColor),
          slotOf(&F::fillBackground), slotOf(&F::lineCap)}},
        {"last getters, first setters",
         {slotOf(&F::lineDashArray), slotOf(&F::language), slotOf(&F::setFont), slotOf(&F::setFontSize)}},
        {"setters of the fill and stroke group",
         {slotOf(&F::setNoBreak), slotOf(&F::setFillColor), slotOf(&F::setFill), slotOf(&F::setFillVisible),
          slotOf(&F::setFillOverprint), slotOf(&F::setStrokeColor), slotOf(&F::setStroke), slotOf(&F::setStrokeVisible),
          slotOf(&F::setStrokeOverprint), slotOf(&F::setFillFirst), slotOf(&F::setFillBackgroundColor),
          slotOf(&F::setFillBackground), slotOf(&F::setLineCap)}},
        {"last setters, first clearers",
         {slotOf(&F::setLineDashArray), slotOf(&F::setLanguage), slotOf(&F::clearFont), slotOf(&F::clearFontSize)}},
        {"clearers of the fill and stroke group",
         {slotOf(&F::clearNoBreak), slotOf(&F::clearFillColor), slotOf(&F::clearStrokeColor), slotOf(&F::clearFill),
          slotOf(&F::clearFillVisible), slotOf(&F::clearStroke), slotOf(&F::clearStrokeVisible),
          slotOf(&F::clearFillFirst), slotOf(&F::clearFillOverprint), slotOf(&F::clearStrokeOverprint),
          slotOf(&F::clearFillBackgroundColor), slotOf(&F::clearFillBackground), slotOf(&F::clearLineCap)}},
        {"last clearers", {slotOf(&F::clearLineDashArray), slotOf(&F::clearLanguage)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at the second operation, since each slot is compared with the one before it. Only
        // distances are checked, not absolute positions.
        for (size_t i = 1; i < c.slots.size(); ++i)
            EXPECT_EQ(c.slots[i], c.slots[i - 1] + 1) << "operation " << i;
    }
    // Six common operations, the copy, 48 getters, 48 setters: the last clearer closes the table.
    EXPECT_EQ(slotOf(&F::clearLanguage) - slotOf(&F::clone), 48 * 3);
}

} // namespace
