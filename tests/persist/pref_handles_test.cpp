// Preference handles over a plug-in object: the factories, the shared records and their registry, the single-value
// handles and the paint styles recognised by their shape.
#include "PluginFixture.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkcaipPersistentDictionary.h"
#include "vkccoreArrayPref.h"
#include "vkccoreArtColor.h"
#include "vkccoreArtColorPref.h"
#include "vkccoreBoolPref.h"
#include "vkccoreColor.h"
#include "vkccoreColorPref.h"
#include "vkccoreDashStyleMapPref.h"
#include "vkccoreDashStylePref.h"
#include "vkccoreDictionaryPref.h"
#include "vkccoreFillStyleMapPref.h"
#include "vkccoreFillStylePref.h"
#include "vkccoreFont.h"
#include "vkccoreFontPref.h"
#include "vkccoreMakePref.h"
#include "vkccoreNumberPref.h"
#include "vkccorePathStyleMapPref.h"
#include "vkccorePathStylePref.h"
#include "vkccorePointPref.h"
#include "vkccoreStringPref.h"
#include "vkccoreStrokeStyleMapPref.h"
#include "vkccoreStrokeStylePref.h"
#include "vkccoreStyleShapes.h"
#include "vkccore__IntPrefData.h"
#include "vkccore__PluginGlobals.h"
#include "vkcjsonNode.h"
#include "vkcjsonText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace vkc::core;

namespace {

class PrefHandles : public vkctest::PluginFixture {
protected:
    PrefHandles() { withFacade = true; }

    // Every registry entry names a record that is alive (held by one of `live`) and filed under its own node.
    void expectRegistrySound(const std::vector<const PrefData*>& live) {
        for (const auto& [node, record] : coreGlobals()->prefRegistry) {
            EXPECT_EQ(record->node, node);
            bool held = false;
            for (const PrefData* handle : live)
                held = held || handle->__data() == record;
            EXPECT_TRUE(held) << "a registry entry names a record no handle holds";
        }
    }

    template <class Pref> static Pref& as(std::unique_ptr<PrefData>& made) {
        auto* typed = dynamic_cast<Pref*>(made.get());
        const PrefData* raw = made.get();
        EXPECT_NE(typed, nullptr) << (raw ? typeid(*raw).name() : "none");
        static Pref empty;
        return typed ? *typed : empty;
    }
};

} // namespace

TEST_F(PrefHandles, FromJSONChoosesTheClassByTheValuesKind) {
    struct Case {
        const char* text;
        int32_t type; // 0: none
        const char* cls;
    };
    const Case cases[] = {
        {R"({"__x":1,"__y":2})", PrefData::PointType, typeid(PointPref).name()},
        {R"({"__x":1})", PrefData::DictionaryType, typeid(DictionaryPref).name()},
        {R"([1])", PrefData::ArrayType, typeid(ArrayPref).name()},
        {R"(2.5)", PrefData::NumberType, typeid(NumberPref).name()},
        {R"("s")", PrefData::StringType, typeid(StringPref).name()},
        {R"(true)", PrefData::BoolType, typeid(BoolPref).name()},
        {R"({"__ct":1,"__lens":[2],"__off":0})", PrefData::DashStyleType, typeid(DashStylePref).name()},
        {R"(null)", 0, nullptr},
        {R"(nope)", 0, nullptr},
        {R"()", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<PrefData> made = PrefData::fromJSON(c.text);
        if (!c.type) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), c.type);
        const PrefData& madeData = *made;
        EXPECT_STREQ(typeid(madeData).name(), c.cls);
        EXPECT_EQ(made->key(), "");
        // Back to text and in again: an equal value.
        std::unique_ptr<PrefData> again = PrefData::fromJSON(made->toJSON());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->toJSON(), made->toJSON());
        EXPECT_EQ(again->type(), c.type);
    }
}

TEST_F(PrefHandles, EmptyAndMismatchedHandlesGiveDefaultsAndRefuseWrites) {
    NumberPref empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.type(), 0);
    EXPECT_EQ(empty.toJSON(), "");
    EXPECT_EQ(empty.key(), "");
    EXPECT_FALSE(empty.setIntValue(1));
    EXPECT_EQ(empty.intValue(), 0);

    std::unique_ptr<PrefData> three = PrefData::fromJSON("3");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->toJSON(), "3");

    std::unique_ptr<PrefData> text = PrefData::fromJSON(R"("abc")");
    ASSERT_NE(text, nullptr);
    // The base's assignment shares any record, whatever it holds.
    NumberPref overText;
    overText = *text;
    ASSERT_TRUE(overText == *text);
    EXPECT_EQ(overText.intValue(), 0);
    EXPECT_EQ(overText.floatValue(), 0.0);
    EXPECT_FALSE(overText.setIntValue(5));
    EXPECT_FALSE(overText.setFloatValue(5));
    EXPECT_EQ(text->toJSON(), R"("abc")");
}

TEST_F(PrefHandles, NumbersKeepTheKindOfTheLastSetter) {
    std::unique_ptr<PrefData> made = PrefData::fromJSON("2.5");
    auto& number = as<NumberPref>(made);
    EXPECT_EQ(number.intValue(), 3);
    number.setFloatValue(-2.5);
    EXPECT_EQ(number.intValue(), -3);
    EXPECT_TRUE(number.setIntValue(7));
    EXPECT_EQ(number.toJSON(), "7");
    EXPECT_EQ(number.floatValue(), 7.0);
    EXPECT_TRUE(number.setFloatValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(number.floatValue(), 0.0);
    EXPECT_TRUE(number.setFloatValue(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(number.floatValue(), std::numeric_limits<double>::max());
}

namespace {

std::string describe(const Color& c) {
    std::ostringstream out;
    out << "rgba " << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a;
    return out.str();
}

std::string describe(const ArtColor& c) {
    const ArtColor::Channels ch = c.channels();
    std::ostringstream out;
    out << "type " << c.colorType() << " gray " << ch.gray << " rgb " << ch.rgb.red << ' ' << ch.rgb.green << ' '
        << ch.rgb.blue;
    return out.str();
}

std::string describe(const FontPref& f) {
    std::unique_ptr<Font> font = f.font();
    return (font ? font->name() : std::string("<none>")) + " " + std::to_string(f.size());
}

// The single-value kinds, those whose value keeps a host-side copy of what the node holds among them: a member is
// made holding a first value, then read through one handle and written through another.
struct SharedMemberCase {
    const char* name;
    std::function<bool(DictionaryPref&)> create;
    std::function<std::string(const PrefData&)> read;
    std::function<bool(PrefData&)> write;
};

} // namespace

TEST_F(PrefHandles, HandlesOverOneMemberSeeEachOthersChangesOfItsNode) {
    vkc::aip::Font* mono = vkc::aip::Illustrator::instance()->fontByName("dejavu sans mono");
    ASSERT_NE(mono, nullptr);
    const Font monoFont = wrapFont(mono);
    mono->release();
    const ArtColor gray(0.25);
    const SharedMemberCase cases[] = {
        {"number",
         [](DictionaryPref& g) {
             NumberPref out;
             return g.getOrCreateNumber("m", 1, out);
         },
         [](const PrefData& p) { return std::to_string(dynamic_cast<const NumberPref&>(p).intValue()); },
         [](PrefData& p) { return dynamic_cast<NumberPref&>(p).setIntValue(42); }},
        {"colour",
         [](DictionaryPref& g) {
             ColorPref out;
             return g.getOrCreateColor("m", Color::black(), out);
         },
         [](const PrefData& p) { return describe(dynamic_cast<const ColorPref&>(p).value()); },
         [](PrefData& p) { return dynamic_cast<ColorPref&>(p).setValue(Color::red()); }},
        {"art colour",
         [](DictionaryPref& g) {
             ArtColorPref out;
             return g.getOrCreateArtColor("m", ArtColor::black(), out);
         },
         [](const PrefData& p) { return describe(dynamic_cast<const ArtColorPref&>(p).value()); },
         [&](PrefData& p) { return dynamic_cast<ArtColorPref&>(p).setValue(gray.toRGB()); }},
        {"font",
         [](DictionaryPref& g) {
             FontPref out;
             return g.getOrCreateFont("m", wrapFont(nullptr), 10, out);
         },
         [](const PrefData& p) { return describe(dynamic_cast<const FontPref&>(p)); },
         [&](PrefData& p) { return dynamic_cast<FontPref&>(p).setFont(monoFont); }},
    };
    for (const SharedMemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryPref group(nullptr, "group");
        ASSERT_FALSE(group.isEmpty());
        ASSERT_TRUE(c.create(group));
        std::unique_ptr<PrefData> first;
        std::unique_ptr<PrefData> second;
        ASSERT_TRUE(group.get("m", first));
        ASSERT_TRUE(group.get("m", second));
        EXPECT_TRUE(*first == *second);
        EXPECT_NE(first->__data(), second->__data()) << "each get makes its own record";

        const std::string before = c.read(*first);
        ASSERT_TRUE(c.write(*second));
        const std::string written = c.read(*second);
        EXPECT_NE(written, before);
        EXPECT_EQ(c.read(*first), written) << "a change through one handle is seen through the other";
        EXPECT_EQ(first->toJSON(), second->toJSON());
        // And a handle made after the change reads what both show.
        std::unique_ptr<PrefData> third;
        ASSERT_TRUE(group.get("m", third));
        EXPECT_EQ(c.read(*third), written);
    }
}

TEST_F(PrefHandles, CopiesShareTheRecordAndItOutlivesTheHandleCopied) {
    DictionaryPref group(nullptr, "group");
    ASSERT_FALSE(group.isEmpty());
    NumberPref first;
    ASSERT_TRUE(group.getOrCreateNumber("n", 1, first));
    EXPECT_TRUE(first.setIntValue(42));
    EXPECT_EQ(group.toJSON(), R"({"n":42})");

    auto copy = std::make_unique<NumberPref>(first);
    EXPECT_EQ(copy->__data(), first.__data());
    EXPECT_EQ(first.__data()->refCount, 2);
    first = NumberPref();
    EXPECT_EQ(copy->intValue(), 42) << "the record outlives the handle it was copied from";
    std::unique_ptr<PrefData> clone(copy->clone());
    copy.reset();
    EXPECT_EQ(static_cast<NumberPref&>(*clone).intValue(), 42);
    EXPECT_EQ(clone->__data()->refCount, 1);
}

TEST_F(PrefHandles, RegistryEntriesNameLiveRecordsWhateverTheOrderOfRelease) {
    DictionaryPref group(nullptr, "");
    NumberPref seed;
    ASSERT_TRUE(group.getOrCreateNumber("n", 1, seed));
    // Permutations of making and letting go of handles over one node, checked after every step.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        std::vector<std::unique_ptr<NumberPref>> handles(3);
        for (auto& h : handles) {
            h = std::make_unique<NumberPref>();
            ASSERT_TRUE(group.getNumber("n", *h));
        }
        auto copy = std::make_unique<NumberPref>(*handles[1]);
        auto live = [&] {
            std::vector<const PrefData*> all = {&group, &seed};
            for (auto& h : handles)
                if (h)
                    all.push_back(h.get());
            if (copy)
                all.push_back(copy.get());
            return all;
        };
        expectRegistrySound(live());
        for (int i : order) {
            handles[i].reset();
            expectRegistrySound(live());
        }
        copy.reset();
        expectRegistrySound(live());
    }

    // The first record made for a node is the one registered; letting go of a later one leaves it there, so that a
    // nested style read through the registry still finds it.
    NumberPref first;
    ASSERT_TRUE(group.getNumber("n", first));
    __IntPrefData* registered = nullptr;
    ASSERT_TRUE(coreGlobals()->prefRegistry.get(first.__data()->node, registered));
    {
        NumberPref later;
        ASSERT_TRUE(group.getNumber("n", later));
        EXPECT_NE(later.__data(), registered);
    }
    __IntPrefData* after = nullptr;
    ASSERT_TRUE(coreGlobals()->prefRegistry.get(first.__data()->node, after));
    EXPECT_EQ(after, registered);
}

TEST_F(PrefHandles, StyleShapesChooseTheirClassStrokeBeforeFill) {
    const std::string color = R"({"__c1":0,"__c2":0,"__c3":0,"__c4":0,"__customFlags":1,"__customName":"",)"
                              R"("__customTint":1,"__customType":0,"__type":6})";
    const std::string dash = R"({"__ct":0,"__lens":[],"__off":0})";
    const std::string dashMap = R"({"__ctKn":true,"__lensKn":[],"__offKn":true})";
    const std::string fill = R"({"__col":)" + color + R"(,"__oprnt":false})";
    const std::string fillMap = R"({"__colKn":true,"__oprntKn":true})";
    const std::string stroke =
        R"({"__cap":"","__col":)" + color + R"(,"__dash":)" + dash + R"(,"__jn":"","__ml":0,"__oprnt":false,"__w":1})";
    const std::string strokeMap = R"({"__capKn":true,"__colKn":true,"__dashKn":)" + dashMap +
                                  R"(,"__jnKn":true,"__mlKn":true,"__oprntKn":true,"__wKn":true})";
    struct Case {
        std::string text;
        int32_t type;
    };
    const Case cases[] = {
        {dash, PrefData::DashStyleType},
        {dashMap, PrefData::DashStyleMapType},
        {fill, PrefData::FillStyleType},
        {fillMap, PrefData::FillStyleMapType},
        {stroke, PrefData::StrokeStyleType},
        {strokeMap, PrefData::StrokeStyleMapType},
        {R"({"__eo":0,"__f":)" + fill + R"(,"__res":1,"__s":)" + stroke + R"(,"__uf":0,"__us":0})",
         PrefData::PathStyleType},
        {R"({"__eoKn":0,"__fKn":)" + fillMap + R"(,"__resKn":1,"__sKn":)" + strokeMap + R"(,"__ufKn":0,"__usKn":0})",
         PrefData::PathStyleMapType},
        // A colour of four channels is no art colour, and a dash map that lacks a key is no dash map.
        {R"({"__col":{"__b":0,"__g":0,"__o":1,"__r":0},"__oprnt":false})", PrefData::DictionaryType},
        {R"({"__capKn":true,"__colKn":true,"__dashKn":{"__ctKn":true},"__jnKn":true,"__mlKn":true,)"
         R"("__oprntKn":true,"__wKn":true})",
         PrefData::FillStyleMapType},
        {R"({"__ct":0,"__off":0})", PrefData::DictionaryType},
        {R"({"__ct":null,"__lens":[],"__off":0})", PrefData::DictionaryType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<PrefData> made = PrefData::fromJSON(c.text);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), c.type);
    }
}

TEST_F(PrefHandles, DashStylesStoreAtMostSixLengthsOfTheCountsMagnitude) {
    struct Case {
        int16_t count;
        const char* json;
    };
    const Case cases[] = {
        {-3, R"({"__ct":3,"__lens":[1,2,3],"__off":0.5})"},
        {2, R"({"__ct":2,"__lens":[1,2],"__off":0.5})"},
        {0, R"({"__ct":0,"__lens":[],"__off":0.5})"},
        {9, R"({"__ct":6,"__lens":[1,2,3,4,5,6],"__off":0.5})"},
        {-32768, R"({"__ct":6,"__lens":[1,2,3,4,5,6],"__off":0.5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        DashStyle style;
        style.count = c.count;
        style.offset = 0.5;
        style.lengths = {1, 2, 3, 4, 5, 6};
        DashStylePref made(style, "d");
        EXPECT_EQ(made.key(), "d");
        EXPECT_EQ(made.toJSON(), c.json);
        // Written again over a longer pattern: the lengths are replaced, not added to.
        DashStyle longer;
        longer.count = 6;
        ASSERT_TRUE(made.setValue(longer));
        ASSERT_TRUE(made.setValue(style));
        EXPECT_EQ(made.toJSON(), c.json);
    }
}

TEST_F(PrefHandles, DashStylesReadBackTheirCountsAsSixteenBitsAtMostSix) {
    struct Case {
        const char* json;
        int16_t count;
        std::array<double, 6> lengths;
        double offset;
    };
    const Case cases[] = {
        {R"({"__ct":4,"__lens":[1,2],"__off":0.5})", 4, {1, 2, 0, 0, 0, 0}, 0.5},
        {R"({"__ct":8,"__lens":[1,2,3,4,5,6,7,8],"__off":0})", 6, {1, 2, 3, 4, 5, 6}, 0},
        {R"({"__ct":65539,"__lens":[1,"x",3,4],"__off":0})", 3, {1, 0, 3, 0, 0, 0}, 0},
        {R"({"__ct":-2,"__lens":[1,2],"__off":0})", -2, {0, 0, 0, 0, 0, 0}, 0},
        {R"({"__lens":[1,2],"__off":0,"__x":1})", 0, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::unique_ptr<PrefData> made = PrefData::fromJSON(c.json);
        ASSERT_NE(made, nullptr);
        DashStylePref dash;
        dash = *made;
        DashStyle read = dash.value();
        EXPECT_EQ(read.count, c.count);
        EXPECT_EQ(read.lengths, c.lengths);
        EXPECT_EQ(read.offset, c.offset);
    }
}

TEST_F(PrefHandles, CapsAndJoinsAreStoredByNameAndReadByExactName) {
    struct Case {
        const char* cap;
        const char* join;
        int32_t capCode;
        int32_t joinCode;
    };
    const Case cases[] = {
        {"Round", "bevel", kStrokeCapButt, kStrokeJoinBevel},
        {"round", "round", kStrokeCapRound, kStrokeJoinRound},
        {"proj", "miter", kStrokeCapProjecting, kStrokeJoinMiter},
        {"", "", kStrokeCapButt, kStrokeJoinMiter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cap) + "/" + c.join);
        EXPECT_EQ(strokeCapFromName(c.cap), c.capCode);
        EXPECT_EQ(strokeJoinFromName(c.join), c.joinCode);
    }
    StrokeStyle odd;
    odd.cap = 130;
    odd.join = kStrokeJoinBevel;
    odd.width = 2;
    StrokeStylePref stroke(odd, "s");
    std::unique_ptr<PrefData> stored = PrefData::fromJSON(stroke.toJSON());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type(), PrefData::StrokeStyleType);
    EXPECT_NE(stroke.toJSON().find(R"("__cap":"")"), std::string::npos);
    StrokeStyle read = stroke.value();
    EXPECT_EQ(read.cap, kStrokeCapButt);
    EXPECT_EQ(read.join, kStrokeJoinBevel);
    EXPECT_EQ(read.width, 2.0);
}

TEST_F(PrefHandles, StyleHandlesWithoutADictionaryGiveDefaultsAndTheirOwnCode) {
    FillStylePref fill;
    EXPECT_EQ(fill.type(), PrefData::FillStyleType);
    EXPECT_EQ(fill.value().color.colorType(), kArtColorNone);
    EXPECT_FALSE(fill.value().overprint);
    EXPECT_FALSE(fill.setValue(FillStyle()));

    std::unique_ptr<PrefData> number = PrefData::fromJSON("1");
    PathStylePref path;
    path = *number;
    EXPECT_EQ(path.type(), PrefData::PathStyleType);
    EXPECT_EQ(path.value().resolution, 800.0);
    EXPECT_FALSE(path.setValue(PathStyle()));
    EXPECT_EQ(number->toJSON(), "1");
}

TEST_F(PrefHandles, MapsRoundTripEveryFlagThroughTheirNestedMaps) {
    PathStyle::Map known(false);
    known.fill.overprint = true;
    known.stroke.dash.lengths[5] = true;
    known.stroke.dash.offset = true;
    known.stroke.miterLimit = true;
    known.resolution = true;
    PathStyleMapPref map(known, "m");
    std::unique_ptr<PrefData> stored = PrefData::fromJSON(map.toJSON());
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->type(), PrefData::PathStyleMapType);
    PathStyleMapPref again;
    again = *stored;
    PathStyle::Map read = again.value();
    EXPECT_TRUE(read.fill.overprint);
    EXPECT_FALSE(read.fill.color);
    EXPECT_EQ(read.stroke.dash.lengths, (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_TRUE(read.stroke.dash.offset);
    EXPECT_FALSE(read.stroke.dash.count);
    EXPECT_TRUE(read.stroke.miterLimit);
    EXPECT_FALSE(read.stroke.width);
    EXPECT_TRUE(read.resolution);
    EXPECT_FALSE(read.evenOdd);
    EXPECT_NE(map.toJSON().find(R"("__lensKn":[false,false,false,false,false,true])"), std::string::npos);
}

// One style class with a nested object: a handle taken on the nested object before the outer setValue still stands for
// the object in the tree afterwards, both ways, and a member other code added to it stays.
template <class OuterPref, class NestedPref, class Value, class OuterField, class NestedField, class T>
void expectNestedWrittenInPlace(const char* key, const Value& start, OuterField outerField, NestedField nestedField,
                                T first, T second) {
    SCOPED_TRACE(key);
    OuterPref outer(start, "o");
    std::unique_ptr<PrefData> found;
    ASSERT_TRUE(DictionaryPref(outer).get(key, found));
    NestedPref nested;
    nested = *found;
    ASSERT_FALSE(nested.isEmpty());
    DictionaryPref nestedObject(*found);
    BoolPref extra;
    ASSERT_TRUE(nestedObject.getOrCreateBool("extra", true, extra));

    auto value = outer.value();
    outerField(value) = first;
    ASSERT_TRUE(outer.setValue(value));
    auto inner = nested.value();
    EXPECT_EQ(nestedField(inner), first) << "the nested handle no longer sees the outer style's write";
    nestedField(inner) = second;
    EXPECT_TRUE(nested.setValue(inner));
    value = outer.value();
    EXPECT_EQ(outerField(value), second) << "the nested handle's write was lost";
    EXPECT_NE(outer.toJSON().find("extra"), std::string::npos) << "a member other code added went";
    std::unique_ptr<PrefData> again = PrefData::fromJSON(outer.toJSON());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), outer.type());
}

TEST_F(PrefHandles, WritingAStyleRewritesItsNestedObjectsInPlace) {
    expectNestedWrittenInPlace<PathStylePref, FillStylePref>(
        "__f", PathStyle(), [](auto& v) -> auto& { return v.fill.overprint; },
        [](auto& v) -> auto& { return v.overprint; }, true, false);
    expectNestedWrittenInPlace<PathStylePref, StrokeStylePref>(
        "__s", PathStyle(), [](auto& v) -> auto& { return v.stroke.width; }, [](auto& v) -> auto& { return v.width; },
        3.0, 7.0);
    expectNestedWrittenInPlace<StrokeStylePref, DashStylePref>(
        "__dash", StrokeStyle(), [](auto& v) -> auto& { return v.dash.offset; },
        [](auto& v) -> auto& { return v.offset; }, 2.0, 5.0);
    expectNestedWrittenInPlace<PathStyleMapPref, FillStyleMapPref>(
        "__fKn", PathStyle::Map(false), [](auto& v) -> auto& { return v.fill.overprint; },
        [](auto& v) -> auto& { return v.overprint; }, true, false);
    expectNestedWrittenInPlace<PathStyleMapPref, StrokeStyleMapPref>(
        "__sKn", PathStyle::Map(false), [](auto& v) -> auto& { return v.stroke.width; },
        [](auto& v) -> auto& { return v.width; }, true, false);
    expectNestedWrittenInPlace<StrokeStyleMapPref, DashStyleMapPref>(
        "__dashKn", StrokeStyle::Map(false), [](auto& v) -> auto& { return v.dash.offset; },
        [](auto& v) -> auto& { return v.offset; }, true, false);
}

TEST_F(PrefHandles, WritingAPathStyleRewritesItsNestedMembers) {
    PathStylePref path(PathStyle(), "p");
    PathStyle value;
    value.fillUsed = true;
    value.stroke.width = 3;
    value.stroke.dash.count = 2;
    value.stroke.dash.lengths[0] = 4;
    value.stroke.dash.lengths[1] = 6.25;
    ASSERT_TRUE(path.setValue(value));
    // Fewer lengths than before: the stored array is refilled, not added to.
    value.stroke.dash.count = 1;
    ASSERT_TRUE(path.setValue(value));
    PathStyle read = path.value();
    EXPECT_TRUE(read.fillUsed);
    EXPECT_EQ(read.stroke.width, 3.0);
    EXPECT_EQ(read.stroke.dash.count, 1);
    EXPECT_EQ(read.stroke.dash.lengths[0], 4.0);
    EXPECT_EQ(read.stroke.dash.lengths[1], 0.0);
    EXPECT_NE(path.toJSON().find(R"("__lens":[4)"), std::string::npos) << path.toJSON();
    EXPECT_EQ(path.toJSON().find("6.25"), std::string::npos) << path.toJSON();

    // A member of another kind where the fill object belongs gives way to the style's own.
    DictionaryPref asDictionary(path);
    std::unique_ptr<PrefData> taken;
    ASSERT_TRUE(asDictionary.remove("__f", taken));
    NumberPref stranger;
    ASSERT_TRUE(asDictionary.getOrCreateNumber("__f", 7, stranger));
    value.fill.overprint = true;
    ASSERT_TRUE(path.setValue(value));
    EXPECT_TRUE(path.value().fill.overprint);
}

// Nested objects are written in place, which needs no registry: with it out of reach (as after shutdown) a style is
// still written whole, its nested objects included, and a map written with the flags it has stays as it was.
TEST_F(PrefHandles, NestedStylesAreWrittenWholeWithoutTheRegistry) {
    StrokeStyle wide;
    wide.width = 5;
    wide.dash.count = 1;
    wide.dash.lengths[0] = 2;
    PathStyle before;
    before.stroke = wide;
    PathStylePref path(before, "p");
    StrokeStyleMapPref map(StrokeStyle::Map(true), "m");
    const std::string mapBefore = map.toJSON();

    PathStyle after;
    after.evenOdd = true;
    detachCoreGlobals();
    EXPECT_TRUE(path.setValue(after));
    EXPECT_TRUE(map.setValue(StrokeStyle::Map(true)));
    reattachCoreGlobals();
    PathStyle read = path.value();
    EXPECT_TRUE(read.evenOdd);
    EXPECT_EQ(read.stroke.width, after.stroke.width);
    EXPECT_EQ(read.stroke.dash.count, after.stroke.dash.count);
    EXPECT_EQ(read.stroke.dash.lengths[0], after.stroke.dash.lengths[0]);
    EXPECT_EQ(map.toJSON(), mapBefore);
    std::unique_ptr<PrefData> again = PrefData::fromJSON(path.toJSON());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), PrefData::PathStyleType);
}
