// The preferences object over a plug-in object and a file in a folder of the test's own: loading, saving, the
// typed operations on its members, copies, the walk, and handles that outlive the plug-in.
#include "HostColors.h"
#include "NoPluginFixture.h"
#include "PluginFixture.h"
#include "TempFolder.h"
#include "vkcaipColor.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkccoreArrayPref.h"
#include "vkccoreArtColor.h"
#include "vkccoreArtColorPref.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardPointPref.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreArtboardRectPref.h"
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
#include "vkccorePoint.h"
#include "vkccorePointPref.h"
#include "vkccorePreferences.h"
#include "vkccoreRect.h"
#include "vkccoreRectPref.h"
#include "vkccoreSize.h"
#include "vkccoreSizePref.h"
#include "vkccoreStringPref.h"
#include "vkccoreStrokeStyleMapPref.h"
#include "vkccoreStrokeStylePref.h"
#include "vkccoreTransformMatrix.h"
#include "vkccoreTransformMatrixPref.h"
#include "vkccore__IntPrefsData.h"
#include "vkccore__PluginGlobals.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace vkc::core;
namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> keysOf(const Preferences& prefs) {
    std::vector<std::string> keys;
    for (auto it = prefs.iterator(); !it.atEnd(); it.next())
        keys.push_back(it.key());
    return keys;
}

class PrefObject : public vkctest::PluginFixture {
protected:
    PrefObject() { withFacade = true; }

    vkctest::TempFolder folder;
    std::string file = folder.path("prefs.json");
};

class PrefObjectWithoutPlugin : public vkctest::NoPluginFixture {
protected:
    vkctest::TempFolder folder;
};

} // namespace

TEST_F(PrefObject, ANewHandleHasNoDocumentAndTouchesNoFile) {
    Preferences prefs;
    EXPECT_TRUE(prefs.isEmpty());
    EXPECT_EQ(prefs.saveCount(), 0);
    EXPECT_EQ(prefs.versionNumber(), 0);
    EXPECT_FALSE(prefs.setVersionString("x"));
    NumberPref out;
    EXPECT_FALSE(prefs.getOrCreateNumber("n", 1, out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(prefs.add(out));
    std::unique_ptr<PrefData> slot;
    EXPECT_FALSE(prefs.get("SaveCount", slot));
    EXPECT_FALSE(prefs.save(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(prefs.iterator().atEnd());
}

TEST_F(PrefObjectWithoutPlugin, LoadingNeedsThePluginObject) {
    const std::string file = folder.path("prefs.json");
    spit(file, R"({"Prefs":{"n":1}})");
    Preferences prefs;
    EXPECT_FALSE(loadPreferencesFile(file, prefs));
    EXPECT_TRUE(prefs.isEmpty());
    EXPECT_EQ(slurp(file), R"({"Prefs":{"n":1}})");
}

TEST_F(PrefObject, AMissingFileLoadsFreshAndSavingCounts) {
    Preferences prefs;
    ASSERT_TRUE(loadPreferencesFile(file, prefs));
    EXPECT_FALSE(prefs.isEmpty());
    EXPECT_EQ(prefs.saveCount(), 0);
    EXPECT_EQ(keysOf(prefs), (std::vector<std::string>{"SaveCount", "__vn", "__vs"}));
    ASSERT_TRUE(prefs.save(file));
    EXPECT_EQ(prefs.saveCount(), 1);
    EXPECT_EQ(slurp(file),
              "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"SaveCount\":1,\r\n\t\t\"__vn\":0,\r\n\t\t\"__vs\":\"\"\r\n\t}\r\n}");

    // The document is registered under its "Prefs" node while it lives.
    __IntPrefsData* record = prefs.__data();
    __IntPrefsData* registered = nullptr;
    ASSERT_TRUE(coreGlobals()->prefsRegistry.get(record->node, registered));
    EXPECT_EQ(registered, record);
}

TEST_F(PrefObject, ChangesThroughHandlesReachTheNextSave) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    NumberPref mode;
    ASSERT_TRUE(prefs.getOrCreateNumber("Orthix mode", 0, mode));
    ASSERT_TRUE(prefs.save(file));
    EXPECT_NE(slurp(file).find("\"Orthix mode\":0,"), std::string::npos);
    ASSERT_TRUE(mode.setIntValue(2));
    ASSERT_TRUE(prefs.save(file));
    EXPECT_NE(slurp(file).find("\"Orthix mode\":2,"), std::string::npos);

    // A member of another kind gives way to the default, which then takes the user's choices to the file.
    spit(file, R"({"Prefs":{"flag":"s"}})");
    ASSERT_TRUE(prefs.load(file));
    BoolPref flag;
    EXPECT_TRUE(prefs.getOrCreateBool("flag", true, flag));
    EXPECT_TRUE(flag.value());
    EXPECT_TRUE(flag.setValue(false));
    ASSERT_TRUE(prefs.save(file));
    EXPECT_NE(slurp(file).find("\"flag\":false"), std::string::npos);
}

namespace {

// One read-or-create of each kind under the key "k", with its kind's default; the handle's kind when it answers true.
struct AskedKind {
    const char* name;
    int32_t code;
    std::function<bool(Preferences&, std::unique_ptr<PrefData>&)> ask;
};

template <class Pref, class Call> std::function<bool(Preferences&, std::unique_ptr<PrefData>&)> asking(Call call) {
    return [call](Preferences& prefs, std::unique_ptr<PrefData>& out) {
        auto handle = std::make_unique<Pref>();
        const bool answered = call(prefs, *handle);
        out = std::move(handle);
        return answered;
    };
}

} // namespace

// Every kind a plug-in may ask for, against every kind a file may hold under the key: a member of another kind (or
// null) gives way to the default, which the next save writes and the next load finds; the debugger output names
// the plug-in and the member once. A member of the kind asked stays as it was, and nothing is said.
TEST_F(PrefObject, ReadOrCreateOverEveryKindFoundFilesTheKindAsked) {
    const AskedKind asked[] = {
        {"array", PrefData::ArrayType,
         asking<ArrayPref>([](Preferences& p, ArrayPref& o) { return p.getOrCreateArray("k", nullptr, o); })},
        {"artboard point", PrefData::ArtboardPointType, asking<ArtboardPointPref>([](Preferences& p, auto& o) {
             return p.getOrCreateArtboardPoint("k", ArtboardPoint(1, 2), o);
         })},
        {"artboard rect", PrefData::ArtboardRectType, asking<ArtboardRectPref>([](Preferences& p, auto& o) {
             return p.getOrCreateArtboardRect("k", ArtboardRect(), o);
         })},
        {"art colour", PrefData::ArtColorType, asking<ArtColorPref>([](Preferences& p, auto& o) {
             return p.getOrCreateArtColor("k", ArtColor::black(), o);
         })},
        {"bool", PrefData::BoolType,
         asking<BoolPref>([](Preferences& p, auto& o) { return p.getOrCreateBool("k", true, o); })},
        {"colour", PrefData::ColorType,
         asking<ColorPref>([](Preferences& p, auto& o) { return p.getOrCreateColor("k", Color::black(), o); })},
        {"dash style", PrefData::DashStyleType,
         asking<DashStylePref>([](Preferences& p, auto& o) { return p.getOrCreateDashStyle("k", DashStyle(), o); })},
        {"dash style map", PrefData::DashStyleMapType, asking<DashStyleMapPref>([](Preferences& p, auto& o) {
             return p.getOrCreateDashStyleMap("k", DashStyle::Map(true), o);
         })},
        {"dictionary", PrefData::DictionaryType,
         asking<DictionaryPref>([](Preferences& p, auto& o) { return p.getOrCreateDictionary("k", nullptr, o); })},
        {"fill style", PrefData::FillStyleType,
         asking<FillStylePref>([](Preferences& p, auto& o) { return p.getOrCreateFillStyle("k", FillStyle(), o); })},
        {"fill style map", PrefData::FillStyleMapType, asking<FillStyleMapPref>([](Preferences& p, auto& o) {
             return p.getOrCreateFillStyleMap("k", FillStyle::Map(true), o);
         })},
        {"font", PrefData::FontType,
         asking<FontPref>([](Preferences& p, auto& o) { return p.getOrCreateFont("k", wrapFont(nullptr), 12, o); })},
        {"matrix", PrefData::TransformMatrixType, asking<TransformMatrixPref>([](Preferences& p, auto& o) {
             return p.getOrCreateMatrix("k", TransformMatrix(), o);
         })},
        {"integer", PrefData::NumberType,
         asking<NumberPref>([](Preferences& p, auto& o) { return p.getOrCreateNumber("k", 1, o); })},
        {"double", PrefData::NumberType,
         asking<NumberPref>([](Preferences& p, auto& o) { return p.getOrCreateNumber("k", 0.5, o); })},
        {"path style", PrefData::PathStyleType,
         asking<PathStylePref>([](Preferences& p, auto& o) { return p.getOrCreatePathStyle("k", PathStyle(), o); })},
        {"path style map", PrefData::PathStyleMapType, asking<PathStyleMapPref>([](Preferences& p, auto& o) {
             return p.getOrCreatePathStyleMap("k", PathStyle::Map(true), o);
         })},
        {"point", PrefData::PointType,
         asking<PointPref>([](Preferences& p, auto& o) { return p.getOrCreatePoint("k", Point(1, 2), o); })},
        {"rect", PrefData::RectType,
         asking<RectPref>([](Preferences& p, auto& o) { return p.getOrCreateRect("k", Rect(0, 0, 3, 4), o); })},
        {"size", PrefData::SizeType,
         asking<SizePref>([](Preferences& p, auto& o) { return p.getOrCreateSize("k", Size(3, 4), o); })},
        {"string", PrefData::StringType,
         asking<StringPref>([](Preferences& p, auto& o) { return p.getOrCreateString("k", "d", o); })},
        {"stroke style", PrefData::StrokeStyleType, asking<StrokeStylePref>([](Preferences& p, auto& o) {
             return p.getOrCreateStrokeStyle("k", StrokeStyle(), o);
         })},
        {"stroke style map", PrefData::StrokeStyleMapType, asking<StrokeStyleMapPref>([](Preferences& p, auto& o) {
             return p.getOrCreateStrokeStyleMap("k", StrokeStyle::Map(true), o);
         })},
    };
    const char* const found[] = {
        "null",
        "true",
        "7",
        "2.5",
        "\"s\"",
        "[1]",
        "{\"a\":1}",
        "{\"__x\":1,\"__y\":2}",
        "{\"__ct\":0,\"__lens\":[],\"__off\":0}",
    };
    const auto linesNaming = [] {
        const std::vector<std::string> output = win32sim::debugOutput();
        return std::count_if(output.begin(), output.end(), [](const std::string& line) {
            return line.starts_with("Orthix: Preference \"k\" held ") &&
                   line.ends_with(", not the kind asked for; replaced by one holding its default\n");
        });
    };
    for (const AskedKind& kind : asked) {
        for (const char* member : found) {
            SCOPED_TRACE(std::string(kind.name) + " over " + member);
            const std::string text = std::string(R"({"Prefs":{"k":)") + member + "}}";
            spit(file, text);
            Preferences prefs;
            ASSERT_TRUE(prefs.load(file));
            std::unique_ptr<PrefData> before;
            const bool sameKind = prefs.get("k", before) && before->type() == kind.code;
            win32sim::clearDebugOutput();

            std::unique_ptr<PrefData> handle;
            ASSERT_TRUE(kind.ask(prefs, handle));
            EXPECT_EQ(handle->type(), kind.code);
            EXPECT_EQ(linesNaming(), sameKind ? 0 : 1);
            ASSERT_TRUE(prefs.save(file));

            Preferences reloaded;
            ASSERT_TRUE(reloaded.load(file));
            std::unique_ptr<PrefData> stored;
            ASSERT_TRUE(reloaded.get("k", stored));
            EXPECT_EQ(stored->type(), kind.code);
            if (sameKind)
                EXPECT_EQ(stored->toJSON(), before->toJSON()) << "a member of the kind asked is kept";
            else
                EXPECT_EQ(stored->toJSON(), handle->toJSON()) << "the default is what the file now holds";
        }
    }
}

TEST_F(PrefObject, CopiesKeepTheDocumentTheyShared) {
    spit(file, R"({"Prefs":{"n":1}})");
    Preferences first;
    ASSERT_TRUE(first.load(file));
    Preferences second(first);
    Preferences third;
    third = first;
    EXPECT_EQ(first.__data()->refCount, 3);
    spit(file, R"({"Prefs":{"n":2}})");
    ASSERT_TRUE(first.load(file));
    NumberPref n;
    ASSERT_TRUE(second.getNumber("n", n));
    EXPECT_EQ(n.intValue(), 1);
    ASSERT_TRUE(third.getNumber("n", n));
    EXPECT_EQ(n.intValue(), 1);
    ASSERT_TRUE(first.getNumber("n", n));
    EXPECT_EQ(n.intValue(), 2);
    EXPECT_EQ(second.__data()->refCount, 2);
}

TEST_F(PrefObject, TheWalkVisitsEveryMemberAlsoWhenEachIsRemovedOnTheWay) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    NumberPref n;
    ASSERT_TRUE(prefs.getOrCreateNumber("a", 1, n));
    std::vector<std::string> visited;
    for (auto it = prefs.iterator(); !it.atEnd(); it.next()) {
        visited.push_back(it.key());
        std::unique_ptr<PrefData> member;
        ASSERT_TRUE(it.get(member));
        EXPECT_TRUE(prefs.remove(*member));
        EXPECT_FALSE(prefs.remove(*member));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"SaveCount", "__vn", "__vs", "a"}));
    EXPECT_TRUE(keysOf(prefs).empty());
}

TEST_F(PrefObject, TheKnownDocumentIsWrittenByteForByteAndReadBack) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    NumberPref mode;
    PointPref origin;
    ColorPref tint;
    ArrayPref list;
    BoolPref first;
    StringPref second;
    ASSERT_TRUE(prefs.getOrCreateNumber("Orthix mode", 2, mode));
    ASSERT_TRUE(prefs.getOrCreatePoint("origin", Point(1.5, -2), origin));
    ASSERT_TRUE(prefs.getOrCreateColor("tint", Color(vkc::aip::Color(1, 0.5, 0, 1)), tint));
    ASSERT_TRUE(prefs.getOrCreateArray("list", nullptr, list));
    ASSERT_TRUE(list.getOrCreateBool(0, true, first));
    ASSERT_TRUE(list.getOrCreateString(1, "x", second));
    ASSERT_TRUE(prefs.save(file));
    const std::vector<std::string> lines = {"{",
                                            "\t\"Prefs\":",
                                            "\t{",
                                            "\t\t\"Orthix mode\":2,",
                                            "\t\t\"SaveCount\":1,",
                                            "\t\t\"__vn\":0,",
                                            "\t\t\"__vs\":\"\",",
                                            "\t\t\"list\":",
                                            "\t\t[",
                                            "\t\t\ttrue,",
                                            "\t\t\t\"x\"",
                                            "\t\t],",
                                            "\t\t\"origin\":",
                                            "\t\t{",
                                            "\t\t\t\"__x\":1.5,",
                                            "\t\t\t\"__y\":-2",
                                            "\t\t},",
                                            "\t\t\"tint\":",
                                            "\t\t{",
                                            "\t\t\t\"__b\":0,",
                                            "\t\t\t\"__g\":0.5,",
                                            "\t\t\t\"__o\":1,",
                                            "\t\t\t\"__r\":1",
                                            "\t\t}",
                                            "\t}",
                                            "}"};
    std::string expected;
    for (const std::string& line : lines)
        expected += (expected.empty() ? "" : "\r\n") + line;
    const std::string saved = slurp(file);
    EXPECT_EQ(saved, expected);

    Preferences again;
    ASSERT_TRUE(again.load(file));
    ASSERT_TRUE(again.getNumber("Orthix mode", mode));
    EXPECT_EQ(mode.intValue(), 2);
    ASSERT_TRUE(again.getPoint("origin", origin));
    EXPECT_EQ(origin.value(), Point(1.5, -2));
    ASSERT_TRUE(again.getColor("tint", tint));
    EXPECT_EQ(tint.value(), Color(vkc::aip::Color(1, 0.5, 0, 1)));
    ASSERT_TRUE(again.getArray("list", list));
    ASSERT_TRUE(list.getBool(0, first));
    EXPECT_TRUE(first.value());
    ASSERT_TRUE(list.getString(1, second));
    EXPECT_EQ(second.value(), "x");
    ASSERT_TRUE(again.save(file));
    std::string bumped = saved;
    bumped.replace(bumped.find("\"SaveCount\":1"), 13, "\"SaveCount\":2");
    EXPECT_EQ(slurp(file), bumped);
}

TEST_F(PrefObject, StylesAreFoundOnlyByTheirKindAndMadeInPlaceOfOtherMembers) {
    spit(file, R"({"Prefs":{"d":{"__ct":0,"__lens":[],"__off":0},"k":3}})");
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    DictionaryPref dictionary;
    DashStylePref dash;
    EXPECT_FALSE(prefs.getDictionary("d", dictionary));
    EXPECT_TRUE(prefs.getDashStyle("d", dash));
    EXPECT_TRUE(prefs.getOrCreateDashStyle("k", DashStyle(), dash));
    EXPECT_TRUE(prefs.getDashStyle("k", dash));
    FillStylePref fill;
    EXPECT_TRUE(prefs.getOrCreateFillStyle("f", FillStyle(), fill));
    EXPECT_TRUE(prefs.getFillStyle("f", fill));
}

TEST_F(PrefObject, APointWithAMemberOfAnotherKindWritesTheRestAndSaysSo) {
    spit(file, R"({"Prefs":{"p":{"__x":"a","__y":2}}})");
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    PointPref point;
    ASSERT_TRUE(prefs.getPoint("p", point));
    EXPECT_FALSE(point.setValue(Point(5, 6)));
    EXPECT_EQ(point.toJSON(), R"({"__x":"a","__y":6})");
}

TEST_F(PrefObject, SpotColoursInStylesAreMadeOnlyWhenTheValueIsAskedFor) {
    ASSERT_NE(host.openDocument(), nullptr);
    spit(file, R"({"Prefs":{"f":{"__col":{"__c1":1,"__c2":0,"__c3":0,"__c4":0,"__customFlags":1,)"
               R"("__customName":"Red ink","__customTint":1,"__customType":1,"__type":3},"__oprnt":true}}})");
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    const size_t before = hostsim::customColorsCreated(host);
    FillStylePref fill;
    ASSERT_TRUE(prefs.getFillStyle("f", fill));
    ASSERT_TRUE(prefs.getOrCreateFillStyle("f", FillStyle(), fill));
    std::unique_ptr<PrefData> slot;
    ASSERT_TRUE(prefs.get("f", slot));
    EXPECT_EQ(slot->type(), PrefData::FillStyleType);
    EXPECT_EQ(hostsim::customColorsCreated(host), before);
    FillStyle read = fill.value();
    EXPECT_EQ(read.color.spotName(), "Red ink");
    EXPECT_TRUE(read.overprint);
    EXPECT_EQ(hostsim::customColorsCreated(host), before + 1);
}

TEST_F(PrefObject, FontsSurviveBeingSetToTheFontTheyHold) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    vkc::aip::Font* mono = vkc::aip::Illustrator::instance()->fontByName("dejavu sans mono");
    ASSERT_NE(mono, nullptr);
    Font font = wrapFont(mono);
    mono->release();
    FontPref pref;
    ASSERT_TRUE(prefs.getOrCreateFont("f", font, 9, pref));
    {
        std::unique_ptr<Font> held = pref.font();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->name(), "DejaVu Sans Mono");
    }
    // Only this handle and the value hold the font now; setting it again must not free it on the way.
    ASSERT_TRUE(pref.setFont(font));
    ASSERT_TRUE(pref.setFont(*pref.font()));
    EXPECT_EQ(pref.font()->name(), "DejaVu Sans Mono");
    EXPECT_EQ(pref.size(), 9.0);
    EXPECT_NE(pref.toJSON().find(R"("__face":"DejaVu Sans Mono")"), std::string::npos);
}

TEST_F(PrefObject, WithoutADefaultFontAFontValueHoldsNone) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    host.failEntry("AI Font Suite", 5, 17, 1);
    FontPref pref;
    ASSERT_TRUE(prefs.getOrCreateFont("f", wrapFont(nullptr), 12, pref));
    EXPECT_EQ(pref.font(), nullptr);
    EXPECT_EQ(pref.toJSON(), R"({"__face":"","__size":12})");
}

// Handles the application keeps past shutdown go afterwards, with no registry and no host to call: they are freed
// (the leak check of the sanitizer build sees to that) and make no suite call.
TEST_F(PrefObject, HandlesOutlivingThePluginAreFreedWithoutAHostCall) {
    auto prefs = std::make_unique<Preferences>();
    ASSERT_TRUE(prefs->load(file));
    auto number = std::make_unique<NumberPref>();
    ASSERT_TRUE(prefs->getOrCreateNumber("n", 1, *number));
    auto font = std::make_unique<FontPref>();
    ASSERT_TRUE(prefs->getOrCreateFont("f", wrapFont(nullptr), 12, *font));
    auto group = std::make_unique<DictionaryPref>();
    ASSERT_TRUE(prefs->getOrCreateDictionary("g", nullptr, *group));
    auto copy = std::make_unique<Preferences>(*prefs);

    PluginFixture::TearDown();
    host.setCallLogEnabled(true);
    host.clearCallLog();
    prefs.reset();
    number.reset();
    font.reset();
    EXPECT_EQ(copy->saveCount(), 0);
    copy.reset();
    group.reset();
    EXPECT_TRUE(host.callLog().empty());
}

// Settings that could never change are no preferences: the file is kept aside and the document starts fresh.
TEST_F(PrefObject, APrefsOfAnotherKindIsKeptAsideAndTheDocumentStartsFresh) {
    spit(file, R"({"Other":1,"Prefs":3})");
    Preferences prefs;
    ASSERT_TRUE(prefs.load(file));
    EXPECT_EQ(slurp(file + ".corrupt"), R"({"Other":1,"Prefs":3})");
    EXPECT_EQ(prefs.saveCount(), 0);
    NumberPref n;
    EXPECT_TRUE(prefs.getOrCreateNumber("n", 1, n));
    ASSERT_TRUE(prefs.save(file));
    EXPECT_NE(slurp(file).find("\"n\":1"), std::string::npos);
    EXPECT_EQ(slurp(file).find("Other"), std::string::npos);
}
