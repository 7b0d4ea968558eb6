// The guide's recipes for the art model and a plug-in's data, run in-process beside Ruler: a list of records kept in
// the document's record through a save and a reopen, and what the flag of the art's transforms changes.
#include <gtest/gtest.h>

#include "Host.h"
#include "HostEvents.h"
#include "HostSvg.h"
#include "recipes/GuideRecipes.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkccoreAngle.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreIllustrator.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccorePlugin.h"
#include "vkccoreTransformMatrix.h"
#include "win32sim_resource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);
extern "C" const HostResourceTable* VkcResourceTable();

namespace {

using vkc::core::ai::Array;

// One layer with two paths, the second stroked.
constexpr char kPlan[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
<g id="plan"><path id="wall" d="M10 10 L200 10 L200 100"/>
<path id="door" d="M40 40 L80 40" stroke="black" stroke-width="2"/></g>
</svg>)";

class GuideRecipes : public ::testing::Test {
public:
    void SetUp() override {
        win32sim::setModuleResources(nullptr, VkcResourceTable());
        open(kPlan);
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    }
    void TearDown() override {
        host.clearFailures();
        if (vkc::core::Plugin::instance())
            host.send(plugin, "SP Interface", "Shutdown");
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
        for (const auto& entry : vkc::aip::suiteTable())
            *entry.variable = nullptr;
        vkc::aip::sSPBasic = nullptr;
        win32sim::setModuleResources(nullptr, nullptr);
    }

    // The document of `svg`, current, the plug-in told.
    void open(const std::string& svg) {
        hostsim::SvgReport report;
        document = hostsim::readSvg(host, svg, &report);
        ASSERT_NE(document, nullptr) << report.error;
        hostsim::notifyDocumentOpened(host);
    }

    // The current document as hostsim saves it, closed, and opened again from what was saved.
    std::string saveAndReopen() {
        hostsim::SvgReport report;
        const std::string saved = hostsim::writeSvg(host, document, &report);
        EXPECT_TRUE(report.warnings.empty()) << ::testing::PrintToString(report.warnings);
        EXPECT_TRUE(hostsim::closeDocumentNotified(host, document));
        open(saved);
        return saved;
    }

    // The paths of the current document, frontmost first.
    std::vector<std::unique_ptr<vkc::core::Art>> paths() {
        using namespace vkc::core;
        return Illustrator::instance()->currentDocument()->matchingArt(
            {MatchArtSpec(kMatchPath, 0, kMatchAttributesSet)});
    }

    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Ruler", &PluginMain, VkcResourceTable());
    HostDocumentRef document = nullptr;
};

struct Room {
    std::string name;
    double area;
    bool operator==(const Room&) const = default;
};

std::vector<Room> roomsOf(const Array& rooms) {
    std::vector<Room> read;
    for (int32_t i = 0; i < rooms.count(); ++i) {
        Room room;
        EXPECT_TRUE(guiderecipes::roomAt(rooms, i, room.name, room.area)) << "room " << i;
        read.push_back(room);
    }
    return read;
}

TEST_F(GuideRecipes, AListOfRecordsIsKeptThroughASaveAndAReopen) {
    const std::vector<Room> plan = {{"Kitchen", 12.5}, {"Hall", 7.25}, {"K\u00fcche 2", 30.0}};
    {
        std::unique_ptr<vkc::core::ai::Dictionary> record = guiderecipes::documentRecord();
        ASSERT_NE(record, nullptr);
        Array rooms;
        ASSERT_TRUE(guiderecipes::roomList(*record, rooms));
        for (const Room& room : plan)
            EXPECT_TRUE(guiderecipes::appendRoom(rooms, room.name, room.area)) << room.name;
        EXPECT_EQ(roomsOf(rooms), plan);
    }
    saveAndReopen();
    std::unique_ptr<vkc::core::ai::Dictionary> record = guiderecipes::documentRecord();
    ASSERT_NE(record, nullptr);
    Array rooms;
    ASSERT_TRUE(record->getArray("plan.rooms", rooms)) << "the list was saved where the recipe keeps it";
    EXPECT_EQ(roomsOf(rooms), plan);

    // A room the host fails to build, or to put in the list, leaves the list as it was: no room cut short.
    struct Case {
        const char* name;
        int entry; // of "AI Array Suite"
        int nth;
    };
    const Case cases[] = {
        {"its name", 37, 1},
        {"its area", 27, 1},
        {"the store in the list", 35, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.failEntry("AI Array Suite", 5, c.entry, kHostOutOfMemoryErr, c.nth);
        EXPECT_FALSE(guiderecipes::appendRoom(rooms, "Larder", 3.0));
        host.clearFailures();
        EXPECT_EQ(roomsOf(rooms), plan);
    }
    // A list the host fails to read is not taken for none: nothing is stored over it.
    host.failEntry("AI Dictionary Suite", 7, 39, kHostOutOfMemoryErr, 1);
    Array unread;
    EXPECT_FALSE(guiderecipes::roomList(*record, unread));
    host.clearFailures();
    Array kept;
    ASSERT_TRUE(guiderecipes::roomList(*record, kept));
    EXPECT_EQ(roomsOf(kept), plan);
    // Nor is a value of another kind under the key: it stays as it was.
    ASSERT_TRUE(record->setString("plan.rooms", "Kitchen, Hall"));
    EXPECT_FALSE(guiderecipes::roomList(*record, unread));
    std::string text;
    EXPECT_TRUE(record->getString("plan.rooms", text));
    EXPECT_EQ(text, "Kitchen, Hall");
}

// The transforms' flag adds the host's option 0x40 to the request, which changes nothing of the art: the document
// comes out the same with either flag, moved as without it.
TEST_F(GuideRecipes, TheTransformsFlagAsksTheHostForNothingThatChangesTheArt) {
    using vkc::core::Art;
    using vkc::core::ArtboardPoint;
    struct Case {
        const char* name;
        std::function<void(Art&, bool)> apply;
        int64_t hostFlags; // with the flag false; true adds 0x40
    };
    vkc::core::TransformMatrix matrix;
    matrix.setRotation(vkc::core::Angle(30, vkc::core::Angle::Degrees));
    matrix.concatTranslation(5, 7);
    const Case cases[] = {
        {"offset", [](Art& a, bool flag) { a.offset(15, -4, flag); }, 0x1},
        {"move", [](Art& a, bool flag) { a.move(ArtboardPoint(50, 60), ArtboardPoint(10, 10), flag); }, 0x1},
        {"rotate",
         [](Art& a, bool flag) {
             a.rotate(vkc::core::Angle(90, vkc::core::Angle::Degrees), ArtboardPoint(0, 0), flag);
         },
         0x1},
        {"rotateAboutCenter",
         [](Art& a, bool flag) { a.rotateAboutCenter(vkc::core::Angle(45, vkc::core::Angle::Degrees), flag); }, 0x1},
        {"scale", [](Art& a, bool flag) { a.scale(2, 0.5, ArtboardPoint(10, 10), flag); }, 0x1},
        {"scaleAboutCenter", [](Art& a, bool flag) { a.scaleAboutCenter(3, 3, flag); }, 0x1},
        {"scaleUniform", [](Art& a, bool flag) { a.scaleUniform(1.5, ArtboardPoint(0, 0), flag); }, 0x1},
        {"transform", [&](Art& a, bool flag) { a.transform(matrix, flag); }, 0x1},
        {"scaleStrokeWidths", [](Art& a, bool flag) { a.scaleStrokeWidths(4, flag); }, 0x11},
    };
    hostsim::SvgReport report;
    const std::string before = hostsim::writeSvg(host, document, &report);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string after[2];
        for (bool flag : {false, true}) {
            SCOPED_TRACE(flag ? "flag true" : "flag false");
            open(kPlan);
            host.setCallLogEnabled(true);
            host.clearCallLog();
            for (const auto& path : paths())
                c.apply(*path, flag);
            host.setCallLogEnabled(false);
            size_t sent = 0;
            for (const hostsim::HostCall& call : host.callLog()) {
                if (call.suite != "AI Transform Art Suite")
                    continue;
                ++sent;
                ASSERT_EQ(call.args.size(), 4u);
                EXPECT_EQ(call.args[3], hostsim::HostArg(c.hostFlags | (flag ? 0x40 : 0)));
            }
            EXPECT_EQ(sent, 2u) << "one call per path";
            after[flag] = hostsim::writeSvg(host, document, &report);
            EXPECT_TRUE(hostsim::closeDocumentNotified(host, document));
        }
        EXPECT_NE(after[false], before) << "the transform changed the document";
        EXPECT_EQ(after[true], after[false]);
    }
}

// The option word of transformWithFlags: its bit 0x1 moves the art's points; no other bit changes the document.
TEST_F(GuideRecipes, OnlyTheFirstTransformOptionMovesTheArt) {
    vkc::core::TransformMatrix matrix;
    matrix.setTranslation(20, 30);
    hostsim::SvgReport report;
    const std::string before = hostsim::writeSvg(host, document, &report);
    open(kPlan);
    for (const auto& path : paths())
        path->offset(20, 30, false);
    const std::string offset = hostsim::writeSvg(host, document, &report);
    ASSERT_TRUE(hostsim::closeDocumentNotified(host, document));
    struct Case {
        int32_t options;
        bool moves;
    };
    const Case cases[] = {{0x1, true},   {0x0, false},  {0x2, false},  {0x4, false},  {0x8, false},
                          {0x10, false}, {0x20, false}, {0x40, false}, {0x80, false}, {0xFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "options 0x" << std::hex << c.options);
        open(kPlan);
        for (const auto& path : paths())
            path->transformWithFlags(matrix, static_cast<vkc::core::TransformOptions>(c.options));
        EXPECT_EQ(hostsim::writeSvg(host, document, &report), c.moves ? offset : before);
        ASSERT_TRUE(hostsim::closeDocumentNotified(host, document));
    }
}

} // namespace
