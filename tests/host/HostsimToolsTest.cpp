// hostsim's steps for what a plug-in makes besides menus and panels: selecting a tool and dragging it across the
// document, the host's clock running so timers fire, a document closed; and the run's start and end: a plug-in that
// refuses to start fails it, and what a plug-in leaves at the host is named by the end-of-run check.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <memory>

#include "../support/HostsimRun.h"
#include "../support/PngPicture.h"
#include "../support/TempFolder.h"

namespace {

using vkctest::expectInOrder;
using vkctest::expectRefusal;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

// A fresh folder for one run, removed when the test program ends.
std::string tempDir() {
    static std::vector<std::unique_ptr<vkctest::TempFolder>> folders;
    folders.push_back(std::make_unique<vkctest::TempFolder>());
    return folders.back()->dir().string();
}

const std::string kTestPlugin = std::string("--plugin '") + HOST_TEST_PLUGIN + "'";
const std::string kClient = std::string("--plugin '") + HOST_TEST_LIFECYCLE_CLIENT + "'";
const std::string kTallyPlugin = std::string("--plugin '") + HOST_TEST_TALLY + "'";
const std::string kRuler = std::string("--plugin '") + HOST_TEST_RULER + "'";

// A document of one path on an artboard of 200 by 100, in a folder of its own.
std::string documentFile() {
    const std::string path = tempDir() + "/drawing.svg";
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\">"
                           "<path id=\"a\" d=\"M10 10 L50 10\"/></svg>";
    return path;
}

bool hasLine(const Outcome& run, const std::string& line) {
    return run.output.find(line + "\n") != std::string::npos;
}

// The client's tool hears the whole gesture whoever selected it: the client itself through Tool::select() (its menu
// item), or the user in the toolbox by the tool's name or by its title.
TEST(HostsimTools, AToolSelectedByThePluginOrTheUserHearsTheGesture) {
    const std::string drawing = documentFile();
    struct Case {
        const char* how;
        std::string select;
        std::string drag;
        std::string dragged;
    } const cases[] = {
        {"by the plug-in", " --menu Client", " --drag 10,20 50,60",
         "hostsim: dragged \"Client Tool\" from 10,20 to 50,60"},
        {"by the user, by name", " --tool 'Client Tool'", " --drag 10,20 50,60 --shift",
         "hostsim: dragged \"Client Tool\" from 10,20 to 50,60 with Shift"},
        {"by the user, by title", " --tool 'Client tool'", " --drag 10,20 50,60",
         "hostsim: dragged \"Client Tool\" from 10,20 to 50,60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Outcome run =
            runHostsim(kClient + " --open " + quoted(drawing) + c.select + c.drag, "LIFECYCLE_CLIENT=tool");
        EXPECT_EQ(run.status, 0) << run.output;
        // The points come in the file's coordinates, four drag steps on the way.
        expectInOrder(run.output, {"client: tool select", "client: tool down 10,20", "client: tool drag 20,30",
                                   "client: tool drag 30,40", "client: tool drag 40,50", "client: tool drag 50,60",
                                   "client: tool up 50,60", c.dragged});
    }
    // Another tool selected after it: the client's tool hears that it is no longer the one.
    const Outcome twice = runHostsim(kClient + " " + kTestPlugin + " --tool 'Client Tool' --tool 'Test Tool'",
                                     "LIFECYCLE_CLIENT=tool HOST_TEST_PLUGIN_MAKE=tool");
    EXPECT_EQ(twice.status, 0) << twice.output;
    expectInOrder(twice.output, {"client: tool select", "hostsim: tool \"Client Tool\" selected",
                                 "client: tool deselect", "hostsim: tool \"Test Tool\" selected"});
}

// A click on the tool already selected reselects it, and a double click asks for its options (after the click's own
// message): each message the toolbox sends reaches the tool, whoever selected it before.
TEST(HostsimTools, AClickOnTheSelectedToolReselectsItAndADoubleClickAsksForItsOptions) {
    struct Case {
        const char* steps;
        std::vector<std::string> lines;
        const char* never; // a message the tool must not hear
    } const cases[] = {
        {" --tool 'Client Tool' --tool 'Client Tool'",
         {"client: tool select", "hostsim: tool \"Client Tool\" selected", "client: tool reselect",
          "hostsim: tool \"Client Tool\" reselected"},
         "client: tool options"},
        {" --tool-options 'Client tool'",
         {"client: tool select", "client: tool options",
          "hostsim: tool \"Client Tool\" selected, its options asked for"},
         "client: tool reselect"},
        {" --menu Client --tool-options 'Client Tool'",
         {"client: tool select", "client: tool reselect", "client: tool options",
          "hostsim: tool \"Client Tool\" reselected, its options asked for"},
         "client: tool deselect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const Outcome run = runHostsim(kClient + c.steps, "LIFECYCLE_CLIENT=tool");
        EXPECT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output, c.lines);
        EXPECT_EQ(run.output.find(c.never), std::string::npos) << run.output;
    }
}

// --hold stops a drag with the button down: what the host does meanwhile (the annotators drawing, a look at the
// records) happens inside the gesture, and --release ends it where it was held. Ruler draws its measurement while it
// is dragged.
TEST(HostsimTools, AHeldDragIsDrawnPartWayAndReleasedWhereItWasHeld) {
    const std::string drawing = documentFile();
    const Outcome run = runHostsim(kRuler + " --open " + quoted(drawing) +
                                   " --tool Ruler --hold 100,50 160,50 --draw --selection --release --draw");
    EXPECT_EQ(run.status, 0) << run.output;
    expectInOrder(run.output, {"ruler: from 100.00, 50.00",
                               "hostsim: holding \"Ruler\" from 100,50 to 160,50, the "
                               "button down",
                               "ruler: drew 60.00 pt", "hostsim: annotator \"Ruler\" drew 5 marks",
                               "hostsim: selection: none", "ruler: 60.00 pt from 100.00, 50.00 to 160.00, 50.00",
                               "hostsim: released \"Ruler\" at 160,50", "ruler: drew 60.00 pt"});
    // Before the release the tool heard no mouse up.
    const size_t held = run.output.find("hostsim: holding");
    const size_t up = run.output.find("ruler: 60.00 pt from");
    EXPECT_LT(run.output.find("ruler: drew 60.00 pt", held), up) << run.output;
}

TEST(HostsimTools, TheNewStepsSayWhatTheyCannotDo) {
    const std::string drawing = documentFile();
    const std::string open = " --open " + quoted(drawing);
    struct Case {
        std::string args;
        int status;
        const char* line;
    } const cases[] = {
        {kClient + " --tool Nope", 1,
         "hostsim: --tool: no tool \"Nope\"; there are \"Client Tool\" (a tool is named by its name or its title)"},
        {kClient + open + " --drag 10,20 50,60", 1, "hostsim: --drag: no tool is selected"},
        {kClient + " --tool 'Client Tool' --drag 10,20 50,60", 1, "hostsim: --drag: no document"},
        {kClient + " --close", 1, "hostsim: --close: no document"},
        {kClient + open + " --close --close", 1, "hostsim: --close: no document"},
        {kClient + " --drag 10,20 x", 2, "hostsim: --drag: \"x\" is no point X,Y"},
        {kClient + " --drag 10 20,30", 2, "hostsim: --drag: \"10\" is no point X,Y"},
        {kClient + " --drag 10,20", 2, "hostsim: --drag needs a value"},
        {kClient + " --tool ''", 2, "hostsim: --tool: an empty value"},
        {kClient + " --wait -1", 2, "hostsim: --wait: \"-1\" is no number of seconds from 0 to 86400"},
        {kClient + " --wait 86401", 2, "hostsim: --wait: \"86401\" is no number of seconds from 0 to 86400"},
        {open + " --tool X", 2, "hostsim: --tool acts on a plug-in: it needs --plugin"},
        {open + " --drag 1,2 3,4", 2, "hostsim: --drag acts on a plug-in: it needs --plugin"},
        {kClient + " --tool-options Nope", 1,
         "hostsim: --tool-options: no tool \"Nope\"; there are \"Client Tool\" (a tool is named by its name or its "
         "title)"},
        {kClient + open + " --hold 10,20 50,60 --release", 1, "hostsim: --hold: no tool is selected"},
        {kClient + " --release", 2, "hostsim: --release: no --hold keeps the button down"},
        {kClient + open + " --tool 'Client Tool' --hold 10,20 50,60", 2,
         "hostsim: --hold: the button is never let go: end the steps with --release"},
        {kClient + open + " --tool 'Client Tool' --hold 10,20 50,60 --menu Client --release", 2,
         "hostsim: --menu: the mouse button is held (--hold): --release it first"},
        {kClient + open + " --tool 'Client Tool' --hold 10,20 50,60 --undo --release", 2,
         "hostsim: --undo: the mouse button is held (--hold): --release it first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        expectRefusal(runHostsim(c.args, "LIFECYCLE_CLIENT=tool"), c.status, c.line);
    }
}

// --wait SECONDS runs the host's clock: a timer of half a second fires once for each half second, however the time
// is split between the steps.
TEST(HostsimClock, WaitingLetsTimersFireAsTheClockRuns) {
    struct Case {
        const char* waits;
        int firings;
    } const cases[] = {
        {" --wait 1", 2}, {" --wait 0.5 --wait 0.5", 2}, {" --wait 0.4", 0}, {" --wait 0", 0}, {" --wait 2.5", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits);
        const Outcome run =
            runHostsim(kTestPlugin + c.waits, "HOST_TEST_PLUGIN_MAKE=timer HOST_TEST_PLUGIN_TIMER_PERIOD=30");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(hasLine(run, "TestPlugin timer fired " + std::to_string(c.firings)), c.firings > 0) << run.output;
        EXPECT_FALSE(hasLine(run, "TestPlugin timer fired " + std::to_string(c.firings + 1))) << run.output;
        EXPECT_NE(run.output.find("hostsim: waited "), std::string::npos) << run.output;
    }
}

// --close closes the current document; the plug-ins hear of it, and the steps after it find no document.
TEST(HostsimDocuments, CloseEndsTheDocumentAndThePluginsHearOfIt) {
    const std::string drawing = documentFile();
    const Outcome run = runHostsim(kTestPlugin + " --open " + quoted(drawing) + " --close --records BBAccumRotation",
                                   "HOST_TEST_PLUGIN_MAKE=notifier");
    EXPECT_EQ(run.status, 1) << run.output;
    expectInOrder(run.output, {"hostsim: closed \"" + drawing + "\"", "TestPlugin notified",
                               "hostsim: \"AI Document Closed Notifier\" sent to 1 subscription(s)",
                               "hostsim: --records: no document"});
}

// A plug-in that refuses to start fails the run, named; nothing of the session is played, and the plug-ins that
// started before it are shut down.
TEST(HostsimSession, APluginThatRefusesToStartFailsTheRunNamed) {
    struct Case {
        std::string plugins;
        const char* environment;
        const char* refused;
        int shutdowns;
    } const cases[] = {
        {kTestPlugin, "HOST_TEST_PLUGIN_REFUSE_STARTUP=1", "HostTestPlugin", 0},
        {kTallyPlugin + " " + kTestPlugin, "HOST_TEST_PLUGIN_REFUSE_STARTUP=1", "HostTestPlugin", 1},
        // A plug-in on the framework whose set-up answers false, or throws: the framework answers "Startup" an error.
        {kClient, "LIFECYCLE_CLIENT=setup-false", "Lifecycle Client", 0},
        {kTallyPlugin + " " + kClient, "LIFECYCLE_CLIENT=setup-throws", "Lifecycle Client", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugins + " " + c.environment);
        const Outcome run = runHostsim(c.plugins + " --app-data " + quoted(tempDir()), c.environment);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(hasLine(run, "hostsim: the plug-in \"" + std::string(c.refused) + "\" refused to start"))
            << run.output;
        EXPECT_EQ(run.output.find("\"AI Application Started Notifier\" sent"), std::string::npos) << run.output;
        size_t shutdowns = 0;
        for (size_t at = run.output.find("\"Shutdown\" done"); at != std::string::npos;
             at = run.output.find("\"Shutdown\" done", at + 1))
            ++shutdowns;
        EXPECT_EQ(shutdowns, size_t(c.shutdowns)) << run.output;
        EXPECT_TRUE(hasLine(run, "hostsim: unloaded")) << run.output;
    }
}

// A callback of the plug-in that throws fails the run, told three ways: the framework's debugger line names the
// exception, hostsim names what failed, and the exit status is 1. The plug-in stays loaded: what comes after a failed
// timer still runs, and the session ends with a clean shutdown.
TEST(HostsimSession, ACallbackThatThrowsFailsTheRunAndThePluginGoesOn) {
    struct Case {
        const char* environment;
        std::string steps;
        std::vector<std::string> lines; // in this order
    } const cases[] = {
        {"LIFECYCLE_CLIENT=menu-throws",
         " --menu Client",
         {"client: menu", "Plug-in callback failed on \"AI Menu\"/\"AI Go\": std::runtime_error: client menu",
          "hostsim: the menu command \"Tool Palettes Client\" failed on \"AI Menu\"/\"AI Go\": 1178683724 ('FAIL')",
          "hostsim: \"SP Interface\"/\"Shutdown\" done", "hostsim: unloaded"}},
        {"LIFECYCLE_CLIENT=timer-throws",
         " --wait 1 --menu Client",
         {"client: timer", "Plug-in callback failed on \"AI Timer\"/\"AI Go\": std::runtime_error: client timer",
          "hostsim: the timer \"Client Timer\" failed on \"AI Timer\"/\"AI Go\": 1178683724 ('FAIL')",
          "hostsim: waited 1 s", "client: menu", "hostsim: menu \"Client\" chosen",
          "hostsim: \"SP Interface\"/\"Shutdown\" done", "hostsim: unloaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const Outcome run = runHostsim(kClient + " --app-data " + quoted(tempDir()) + c.steps, c.environment);
        EXPECT_EQ(run.status, 1) << run.output;
        expectInOrder(run.output, c.lines);
    }
}

// Each kind of host object a plug-in can leave is named by the end-of-run check and fails the run; what the host
// never removes and nothing makes inactive (tools, menu groups) is named without failing it.
TEST(HostsimEndOfRun, EveryKindOfObjectLeftIsNamed) {
    struct Case {
        const char* environment;
        int status;
        const char* line;
    } const cases[] = {
        {"HOST_TEST_PLUGIN_MAKE=item HOST_TEST_PLUGIN_LEAVE=item", 1,
         "hostsim: the plug-in left its menu item \"Test Item\" in the menus"},
        {"HOST_TEST_PLUGIN_MAKE=timer HOST_TEST_PLUGIN_LEAVE=timer", 1,
         "hostsim: the plug-in left its timer \"Test Timer\" active"},
        {"HOST_TEST_PLUGIN_MAKE=annotator HOST_TEST_PLUGIN_LEAVE=annotator", 1,
         "hostsim: the plug-in left its annotator \"Test Annotator\" active"},
        {"HOST_TEST_PLUGIN_LEAVE_PANEL=1", 1, "hostsim: the plug-in left its panel \"Left\""},
        {"HOST_TEST_PLUGIN_MAKE=notifier HOST_TEST_PLUGIN_LEAVE=notifier", 1,
         "hostsim: the plug-in left its notifier \"Test Notifier\" active"},
        {"HOST_TEST_PLUGIN_MAKE=tool", 0,
         "hostsim: the plug-in's tool \"Test Tool\" stays in the toolbox (the host never removes a tool)"},
        {"HOST_TEST_PLUGIN_MAKE=item", 0,
         "hostsim: the plug-in's menu group \"Test Group\" stays (the host never removes a menu group)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const Outcome run = runHostsim(kTestPlugin, c.environment);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(hasLine(run, c.line)) << run.output;
    }
    // Taken down at shutdown, the same objects leave nothing to say.
    const Outcome clean = runHostsim(kTestPlugin, "HOST_TEST_PLUGIN_MAKE=item,timer,annotator,notifier");
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output.find(" left "), std::string::npos) << clean.output;
    EXPECT_EQ(clean.output.find("stays active"), std::string::npos) << clean.output;
}

using Pixels = vkctest::PngPicture;

bool reddish(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) < 0x40 && (rgb & 0xFF) < 0x40;
}

// --draw asks the annotators to draw over the view and paints what they drew into hostsim's picture of the view, whose
// pixels are the file's units on the floor plan's artboard: Ruler's red line between the points dragged, its dots at
// the ends, and its label, black on a white box, at the middle.
TEST(HostsimDraw, WhatTheAnnotatorsDrewIsSeenInThePictureOfTheView) {
    const std::string plan = std::string(HOST_TEST_EXAMPLES) + "/floor-plan.svg";
    struct Case {
        const char* what;
        std::string steps;
        const char* line;
        bool measured;
    } const cases[] = {
        {"a measured gesture", " --tool Ruler --drag 100,100 300,100 --draw",
         "hostsim: annotator \"Ruler\" drew 5 marks", true},
        {"nothing measured", " --draw", "hostsim: annotator \"Ruler\" drew 0 marks", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = tempDir();
        const Outcome run = runHostsim(kRuler + " --screenshot " + quoted(dir) + " --open " + quoted(plan) + c.steps);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(hasLine(run, c.line)) << run.output;
        const Pixels view = vkctest::readPng(dir + "/01-view.png");
        ASSERT_EQ(view.width, 420) << run.output;
        ASSERT_EQ(view.height, 320);
        // On the line (the label's box covers it from 204 on), at its end dots (3 units round), and nowhere off it.
        for (int x : {120, 150, 180, 290})
            EXPECT_EQ(reddish(view.pixel(x, 100)), c.measured) << x;
        EXPECT_EQ(reddish(view.pixel(98, 99)), c.measured) << "the dot at the start, before the line";
        EXPECT_EQ(reddish(view.pixel(302, 99)), c.measured) << "the dot at the end, past the line";
        EXPECT_FALSE(reddish(view.pixel(150, 140)));
        // The label's box is white with dark text in it.
        int dark = 0;
        for (int y = 85; y < 101; ++y)
            for (int x = 206; x < 260; ++x)
                dark += (view.pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
        EXPECT_EQ(dark > 20, c.measured) << dark;
        // The floor plan's walls are there under the marks, in grey: the left wall crosses y 200 near x 18.
        int wall = 0;
        for (int x = 10; x < 30; ++x)
            wall += view.pixel(x, 200) != 0xFFFFFFu && !reddish(view.pixel(x, 200)) ? 1 : 0;
        EXPECT_GT(wall, 0) << "the left wall";
    }
    const Outcome none = runHostsim(kRuler + " --draw");
    EXPECT_EQ(none.status, 1) << none.output;
    EXPECT_TRUE(hasLine(none, "hostsim: --draw: no document")) << none.output;
}

// The picture of the view shows the document's text as well as its paths: each line of a shown text frame at its
// place, a hidden one not at all.
TEST(HostsimDraw, ThePictureOfTheViewShowsTextWhereItStandsAndNotWhereHidden) {
    const std::string dir = tempDir();
    const std::string file = dir + "/text.svg";
    {
        std::ofstream out(file);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
               "<text x=\"10\" y=\"30\">MMMMMM<tspan x=\"10\" dy=\"14\">WWWWWW</tspan></text>"
               "<text x=\"120\" y=\"30\" display=\"none\">MMMMMM</text></svg>";
    }
    const Outcome run = runHostsim(kRuler + " --screenshot " + quoted(dir) + " --open " + quoted(file) + " --draw");
    EXPECT_EQ(run.status, 0) << run.output;
    const Pixels view = vkctest::readPng(dir + "/01-view.png");
    ASSERT_EQ(view.width, 200) << run.output;
    auto inked = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += view.pixel(x, y) != 0xFFFFFFu ? 1 : 0;
        return n;
    };
    EXPECT_GT(inked(10, 20, 60, 31), 20) << "the first line, above its baseline at 30";
    EXPECT_GT(inked(10, 34, 60, 45), 20) << "the second line, 14 lower";
    EXPECT_EQ(inked(120, 15, 190, 35), 0) << "the hidden text";
}

} // namespace
