// The example plug-in Ruler in-process over hostsim::Host, as a plug-in's own tests would drive it: its tool's
// gesture, the measurement its annotator draws in view pixels, the timer that blinks it, what forgets it, and a
// shutdown that leaves nothing active at the host.
#include <gtest/gtest.h>

#include "Host.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkccorePlugin.h"
#include "win32sim.h"
#include "win32sim_resource.h"

#include <functional>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);
extern "C" const HostResourceTable* VkcResourceTable();

namespace {

using Lines = std::vector<std::string>;

// The view shows artboard coordinates (y down) from 0 to 800 across and 0 to 600 down at zoom 1, so a point's view
// pixel is the point itself.
constexpr HostRealRect kViewBounds{0.0f, 0.0f, 800.0f, -600.0f};
// Half a second of the host's clock, which ticks sixty times a second.
constexpr uint64_t kBlinkTicks = 30;
constexpr uint16_t kShiftKey = 0x200;

class Ruler : public ::testing::Test {
public:
    void SetUp() override {
        win32sim::clearDebugOutput();
        win32sim::setModuleResources(nullptr, VkcResourceTable());
        document = host.openDocument();
        ASSERT_TRUE(hostsim::setViewBounds(host, hostsim::currentView(host), kViewBounds));
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
        hostsim::broadcast(host, "AI Application Started Notifier");
        for (const hostsim::ToolInfo& info : hostsim::tools(host))
            if (info.owner == plugin)
                tool = info.handle;
        for (const hostsim::AnnotatorInfo& info : hostsim::annotators(host))
            if (info.owner == plugin)
                annotator = info.handle;
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(annotator, nullptr);
    }
    void TearDown() override {
        if (vkc::core::Plugin::instance()) {
            hostsim::broadcast(host, "AI Application Shutdown Notifier");
            host.send(plugin, "SP Interface", "Shutdown");
        }
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << ::testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_TRUE(host.faults().empty()) << ::testing::PrintToString(host.faults());
        // The next test's plug-in starts from nothing, as a new life in the same process does.
        for (const auto& entry : vkc::aip::suiteTable())
            *entry.variable = nullptr;
        vkc::aip::sSPBasic = nullptr;
        win32sim::setModuleResources(nullptr, nullptr);
    }

    // One tool message at the artboard point (x, y); the host's own points have y up.
    void play(const char* selector, double x, double y, bool shift = false) {
        hostsim::ToolPlay message;
        message.cursor = HostRealPoint{float(x), float(-y)};
        message.event.modifiers = shift ? kShiftKey : 0;
        EXPECT_EQ(hostsim::playTool(host, tool, selector, message), kHostNoErr) << selector;
    }
    void gesture(double x1, double y1, double x2, double y2, bool shift = false) {
        play("AI Mouse Down", x1, y1, shift);
        play("AI Mouse Drag", (x1 + x2) / 2, (y1 + y2) / 2, shift);
        play("AI Mouse Drag", x2, y2, shift);
        play("AI Mouse Up", x2, y2, shift);
    }
    // What one draw of the annotator put in the picture.
    std::vector<hostsim::AnnotationMark> draw() {
        hostsim::clearDrawerLog(host);
        EXPECT_EQ(hostsim::playAnnotationDraw(host, annotator), kHostNoErr);
        return hostsim::annotationMarks(host);
    }
    // The plug-in's lines since the last call, without their prefix.
    Lines said() {
        Lines lines;
        for (const std::string& chunk : win32sim::debugOutput())
            if (chunk.rfind("ruler: ", 0) == 0)
                lines.push_back(chunk.substr(7, chunk.size() - 8));
        win32sim::clearDebugOutput();
        return lines;
    }

    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Ruler", &PluginMain, VkcResourceTable());
    HostDocumentRef document = nullptr;
    HostToolHandle tool = nullptr;
    HostAnnotatorHandle annotator = nullptr;
};

bool same(const HostIntPoint& a, const HostIntPoint& b) {
    return a.h == b.h && a.v == b.v;
}

TEST_F(Ruler, AGestureIsMeasuredAndDrawnInViewPixels) {
    struct Case {
        const char* name;
        double x2, y2;
        bool shift;
        const char* measured; // what mouse up says
        HostIntPoint end;     // where the line ends in the view
        const char* label;
    };
    // With Shift the line keeps its length and lies at the nearest multiple of 45 degrees: here along x.
    const Case cases[] = {
        {"plain", 300, 100, false, "200.00 pt from 100.00, 100.00 to 300.00, 100.00", {300, 100}, "200.00 pt"},
        {"slanted", 200, 110, false, "100.50 pt from 100.00, 100.00 to 200.00, 110.00", {200, 110}, "100.50 pt"},
        {"slanted with Shift",
         200,
         110,
         true,
         "100.50 pt from 100.00, 100.00 to 200.50, 100.00",
         {200, 100},
         "100.50 pt"},
    };
    play("AI Select", 0, 0);
    EXPECT_EQ(said(), Lines{"selected"});
    EXPECT_TRUE(draw().empty()) << "nothing measured yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gesture(100, 100, c.x2, c.y2, c.shift);
        EXPECT_EQ(said(), (Lines{"from 100.00, 100.00", c.measured}));
        const std::vector<hostsim::AnnotationMark> marks = draw();
        ASSERT_EQ(marks.size(), 5u);
        const hostsim::AnnotationMark& line = marks[0];
        EXPECT_EQ(line.shape, hostsim::DrawerCall::Line);
        EXPECT_EQ(line.view, hostsim::currentView(host));
        ASSERT_EQ(line.points.size(), 2u);
        EXPECT_TRUE(same(line.points[0], HostIntPoint{100, 100}));
        EXPECT_TRUE(same(line.points[1], c.end)) << line.points[1].h << "," << line.points[1].v;
        EXPECT_EQ(line.color.red, 65535);
        EXPECT_EQ(line.color.green, 0);
        EXPECT_EQ(line.lineWidth, 2.0f);
        // A dot at each end: the ellipse inside the square of three pixels around it.
        EXPECT_EQ(marks[1].shape, hostsim::DrawerCall::Ellipse);
        EXPECT_TRUE(marks[1].filled);
        ASSERT_EQ(marks[1].points.size(), 2u);
        EXPECT_TRUE(same(marks[1].points[0], HostIntPoint{97, 97}));
        EXPECT_TRUE(same(marks[1].points[1], HostIntPoint{103, 103}));
        EXPECT_EQ(marks[4].shape, hostsim::DrawerCall::Text);
        EXPECT_EQ(marks[4].text, c.label);
        EXPECT_EQ(marks[4].color.red, 0) << "black on the white box";
        EXPECT_EQ(marks[3].shape, hostsim::DrawerCall::Rect);
        EXPECT_EQ(marks[3].color.blue, 65535);
        EXPECT_EQ(said(), Lines{std::string("drew ") + c.label});
    }
}

TEST_F(Ruler, TheTimerBlinksTheMeasurementOnlyOnceTheGestureIsOver) {
    play("AI Select", 0, 0);
    said();
    host.advance(4 * kBlinkTicks);
    EXPECT_TRUE(said().empty()) << "no blinking before a measurement";

    play("AI Mouse Down", 100, 100);
    play("AI Mouse Drag", 300, 100);
    host.advance(2 * kBlinkTicks);
    EXPECT_EQ(said(), Lines{"from 100.00, 100.00"}) << "no blinking during the gesture";
    play("AI Mouse Up", 300, 100);
    said();
    struct Step {
        const char* blink;
        size_t marks;
    };
    for (Step step : {Step{"blink off", 0}, Step{"blink on", 5}, Step{"blink off", 0}}) {
        SCOPED_TRACE(step.blink);
        host.advance(kBlinkTicks);
        EXPECT_EQ(said(), Lines{step.blink});
        EXPECT_EQ(draw().size(), step.marks);
        said();
    }
}

// What the host fails of the blinking or the drawing is said: a measurement is never told as drawn when part of it is
// missing, and one that will not blink says so when the gesture ends.
TEST_F(Ruler, AHostFailureOfTheBlinkOrTheDrawingIsSaid) {
    play("AI Select", 0, 0);
    struct Case {
        const char* name;
        const char* suite;
        int32_t version;
        int entry;
        Lines gesture; // what the gesture says after its first line
        size_t marks;  // drawn
        Lines drawn;   // what the draw says
    };
    const Case cases[] = {
        {"the timer not started",
         "AI Timer Suite",
         4,
         3,
         {"200.00 pt from 100.00, 100.00 to 300.00, 100.00",
          "the measurement does not blink: the host could not start its timer"},
         5,
         {"drew 200.00 pt"}},
        {"the label not drawn",
         "AI Annotator Drawer Suite",
         4,
         7,
         {"200.00 pt from 100.00, 100.00 to 300.00, 100.00"},
         4,
         {"the measurement could not be drawn whole: the host failed a drawing call"}},
        {"the line not drawn",
         "AI Annotator Drawer Suite",
         4,
         3,
         {"200.00 pt from 100.00, 100.00 to 300.00, 100.00"},
         4,
         {"the measurement could not be drawn whole: the host failed a drawing call"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        said();
        play("AI Mouse Down", 100, 100);
        play("AI Mouse Drag", 300, 100);
        // Every call of the entry from here fails: the press is over, so only the release and the draw meet it.
        host.failEntry(c.suite, c.version, c.entry, kHostOutOfMemoryErr);
        play("AI Mouse Up", 300, 100);
        Lines gesture = said();
        ASSERT_FALSE(gesture.empty());
        gesture.erase(gesture.begin());
        EXPECT_EQ(gesture, c.gesture);
        EXPECT_EQ(draw().size(), c.marks);
        EXPECT_EQ(said(), c.drawn);
        EXPECT_TRUE(host.failuresNeverMet().empty());
        host.clearFailures();
    }
}

TEST_F(Ruler, DeselectingTheToolOrClosingTheDocumentForgetsTheMeasurement) {
    struct Case {
        const char* name;
        std::function<void(Ruler&)> forget;
        const char* said;
    };
    const Case cases[] = {
        {"deselected", [](Ruler& t) { t.play("AI Deselect", 0, 0); }, "deselected"},
        {"document closed", [](Ruler& t) { hostsim::closeDocumentNotified(t.host, t.document); }, "document closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!host.currentDocument()) {
            document = host.openDocument();
            ASSERT_TRUE(hostsim::setViewBounds(host, hostsim::currentView(host), kViewBounds));
        }
        play("AI Select", 0, 0);
        gesture(100, 100, 300, 100);
        said();
        c.forget(*this);
        EXPECT_EQ(said(), Lines{c.said});
        host.advance(4 * kBlinkTicks);
        EXPECT_TRUE(said().empty()) << "the timer stopped";
        if (!host.currentDocument())
            document = host.openDocument();
        EXPECT_TRUE(draw().empty());
    }
}

TEST_F(Ruler, ThePluginSelectsItsToolFromItsMenuItem) {
    HostMenuItemHandle item = nullptr;
    for (const hostsim::MenuItemInfo& info : hostsim::menuItems(host))
        if (info.owner == plugin && info.text == u"Ruler")
            item = info.handle;
    ASSERT_NE(item, nullptr);
    EXPECT_NE(hostsim::selectedTool(host), tool);
    EXPECT_EQ(hostsim::chooseMenuItem(host, item), kHostNoErr);
    EXPECT_EQ(hostsim::selectedTool(host), tool);
    const Lines lines = said();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "tool chosen from the menu");
}

TEST_F(Ruler, AShutdownLeavesOnlyTheToolAtTheHost) {
    play("AI Select", 0, 0);
    gesture(100, 100, 300, 100);
    hostsim::broadcast(host, "AI Application Shutdown Notifier");
    ASSERT_EQ(host.send(plugin, "SP Interface", "Shutdown"), kHostNoErr);
    size_t timers = 0, annotators = 0;
    for (const hostsim::HostTimerInfo& timer : hostsim::hostTimers(host)) {
        if (timer.owner == plugin) {
            ++timers;
            EXPECT_FALSE(timer.active) << timer.name;
        }
    }
    for (const hostsim::AnnotatorInfo& info : hostsim::annotators(host)) {
        if (info.owner == plugin) {
            ++annotators;
            EXPECT_FALSE(info.active) << info.name;
        }
    }
    EXPECT_EQ(timers, 1u);
    EXPECT_EQ(annotators, 1u);
    for (const hostsim::MenuItemInfo& info : hostsim::menuItems(host))
        EXPECT_NE(info.owner, plugin) << info.name;
    // The host never removes a tool: it stays in the toolbox, its plug-in gone.
    size_t tools = 0;
    for (const hostsim::ToolInfo& info : hostsim::tools(host))
        tools += info.owner == plugin;
    EXPECT_EQ(tools, 1u);
}

} // namespace
