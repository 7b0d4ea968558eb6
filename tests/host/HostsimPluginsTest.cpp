// hostsim as a host for any plug-in: the selection notice on every selection change, the host containers' ledger in
// the end-of-run check, stress runs kept out of the user's folders, several plug-ins in one session (the example
// plug-ins Tally and Ruler beside Orthix), and the scripted user setting sliders, steppers and fields.
#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HostsimRun.h"
#include "../support/OrthixHostsim.h"
#include "../support/TempFolder.h"

using vkctest::exists;
using vkctest::expectRefusal;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

namespace {

const std::string kPlugin = std::string("--plugin '") + HOST_TEST_PLUGIN + "'";
const std::string kTwin = std::string("--plugin '") + HOST_TEST_PLUGIN_TWIN + "'";
const std::string kTally = std::string("--plugin '") + HOST_TEST_TALLY + "'";
const std::string kOrthix = std::string("--plugin '") + HOST_TEST_ORTHIX + "'";
constexpr const char* kSelectionNotice = "hostsim: \"AI Art Selection Changed Notifier\" sent to";

// Three elements, each one path: two paths and a rectangle.
const char* const kDrawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
                             "<path id=\"a\" d=\"M10 10 L50 12 L48 50 Z\"/>"
                             "<path id=\"b\" d=\"M60 10 L90 10 L90 40 Z\"/>"
                             "<rect id=\"c\" x=\"100\" y=\"100\" width=\"20\" height=\"30\"/></svg>";

std::string drawing(const std::string& dir) {
    const std::string path = dir + "/drawing.svg";
    std::ofstream(path, std::ios::binary) << kDrawing;
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool says(const Outcome& run, const std::string& line) {
    return run.output.find(line + "\n") != std::string::npos;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The names in a folder, "." and ".." left out.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// A panel that follows the selection hears of each change hostsim makes, and of none where nothing changed.
TEST(HostsimSelection, EveryChangeOfTheSelectionIsNotifiedOnce) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string open = " --app-data " + quoted(dir) + " --open " + quoted(drawing(dir));
    struct Case {
        const char* steps;
        size_t notices;
        const char* last; // what Tally's label says last
    } const cases[] = {
        {" --select all", 1, "tally: 3 selected"},
        {" --select a,c", 1, "tally: 2 selected"},
        {" --select all --select all", 1, "tally: 3 selected"},
        {" --select b --select none", 2, "tally: No paths selected"},
        {" --select none", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const Outcome run = runHostsim(kTally + open + c.steps);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(count(run.output, kSelectionNotice), c.notices) << run.output;
        if (c.last) {
            EXPECT_TRUE(says(run, std::string(kSelectionNotice) + " 1 subscription(s)")) << run.output;
            const size_t at = run.output.rfind("tally: ");
            ASSERT_NE(at, std::string::npos) << run.output;
            EXPECT_EQ(run.output.compare(at, std::string(c.last).size() + 1, std::string(c.last) + "\n"), 0)
                << run.output;
        }
    }
}

// A container reference a plug-in keeps past unloading fails the run and is named; without one the run is clean.
TEST(HostsimChecks, ContainerReferencesLeftAfterUnloadingFailTheRun) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string args = kPlugin + " --open " + quoted(drawing(dir));
    const Outcome kept = runHostsim(args, "HOST_TEST_PLUGIN_KEEP_ARRAY=1");
    EXPECT_EQ(kept.status, 1) << kept.output;
    EXPECT_NE(kept.output.find("hostsim: fault: containers: 1 reference left on array @0x"), std::string::npos)
        << kept.output;
    EXPECT_TRUE(says(kept, "hostsim: unloaded")) << kept.output;
    const Outcome clean = runHostsim(args);
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output.find("hostsim: fault"), std::string::npos) << clean.output;
}

// A stress run writes the plug-in's files into --app-data, else into a folder of its own that it removes; never
// into the user's data folder.
TEST(HostsimStress, SessionsKeepThePluginsFilesOutOfTheUsersFolders) {
    struct Case {
        bool withAppData;
    } const cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withAppData ? "--app-data" : "a temporary folder");
        const vkctest::TempFolder userFolder;
        const std::string user = userFolder.dir().string();
        const vkctest::TempFolder temporaryFolder;
        const std::string temporary = temporaryFolder.dir().string();
        const vkctest::TempFolder dataFolder;
        const std::string data = dataFolder.dir().string() + "/data";
        const std::string args = kTally + " --stress 3 --seed 2" + (c.withAppData ? " --app-data " + quoted(data) : "");
        const Outcome run = runHostsim(args, "XDG_DATA_HOME=" + quoted(user) + " TMPDIR=" + quoted(temporary));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(entries(user).empty()) << "the user's folder was written to";
        EXPECT_TRUE(entries(temporary).empty()) << "the temporary folder was left";
        EXPECT_EQ(exists(data + "/Tally/Preferences"), c.withAppData);
    }
}

// Orthix and Tally in one host: both load, start, hear every message and shut down, each item found by its full name.
TEST(HostsimPlugins, TwoPluginsShareOneSession) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string squared = dir + "/squared.svg";
    const Outcome run = runHostsim(kOrthix + " " + kTally + " --app-data " + quoted(dir) +
                                   " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9" + " --open " +
                                   quoted(drawing(dir)) + " --select all --menu 'Objects Paths Popup Orthix'" +
                                   " --menu 'Tool Palettes Tally' --save " + quoted(squared));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = {
        "hostsim: loaded \"Orthix\"",
        "hostsim: loaded \"Tally\"",
        "hostsim: \"SP Interface\"/\"Startup\" done",
        "hostsim: \"SP Interface\"/\"Startup\" done",
        "hostsim: \"AI Application Started Notifier\" sent to",
        "tally: 3 selected",
        "hostsim: menu \"Objects Paths Popup Orthix\" chosen",
        "alert: 3 paths are selected. [OK] -> OK",
        "hostsim: menu \"Tool Palettes Tally\" chosen",
        "hostsim: \"SP Interface\"/\"Shutdown\" done",
        "hostsim: \"SP Interface\"/\"Shutdown\" done",
        "hostsim: unloaded",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << run.output;
        ++at;
    }
    EXPECT_TRUE(exists(dir + "/Tally/Preferences"));
    EXPECT_TRUE(exists(dir + "/Quazel/Orthix 16/Preferences"));
    EXPECT_TRUE(exists(squared));
    // A text two plug-ins' items share names them by their full names.
    const Outcome both = runHostsim(kOrthix + " " + kTally + " --app-data " + quoted(dir) +
                                    " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9 --menu Tally");
    EXPECT_EQ(both.status, 0) << both.output;
    const Outcome none = runHostsim(kOrthix + " " + kTally + " --app-data " + quoted(dir) +
                                    " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9 --menu Nothing");
    EXPECT_EQ(none.status, 1) << none.output;
    // Every plug-in is named, and every plug-in's items, by their full names.
    const size_t told =
        none.output.find("hostsim: no plug-in (\"Orthix\", \"Tally\") has a menu item \"Nothing\"; there are \"");
    ASSERT_NE(told, std::string::npos) << none.output;
    const std::string line = none.output.substr(told, none.output.find('\n', told) - told);
    for (const char* item : {"\"Objects Paths Popup Orthix\"", "\"Tool Palettes Orthix\"", "\"Tool Palettes Tally\""})
        EXPECT_NE(line.find(item), std::string::npos) << item << " in " << line;
}

// Each plug-in's dialogs are made from its own resources, whichever plug-in was loaded last: Orthix's welcome alert on
// a first run, from its template 20, which Ruler does not carry.
TEST(HostsimPlugins, EachPluginsDialogsComeFromItsOwnResources) {
    const std::string ruler = std::string("--plugin '") + HOST_TEST_RULER + "'";
    struct Case {
        const char* what;
        std::string plugins;
    };
    const Case cases[] = {{"Orthix, then Ruler", kOrthix + " " + ruler}, {"Ruler, then Orthix", ruler + " " + kOrthix}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vkctest::TempFolder dirFolder;
        const Outcome run = runHostsim(c.plugins + " --app-data " + quoted(dirFolder.dir().string()) +
                                       " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("no dialog template"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("alert: Welcome to Orthix!"), std::string::npos) << run.output;
    }
}

// Two plug-ins' panels share the screen: the panel shown last comes to the front, whichever plug-in was loaded first,
// and a step aimed at a panel another covers says which window covers it instead of acting on the wrong one.
TEST(HostsimPlugins, APanelShownComesToTheFrontAndACoveredStepSaysSo) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string showTally = " --menu 'Tool Palettes Tally'";
    const std::string showOrthix = " --menu 'Tool Palettes Orthix'";
    struct Case {
        std::string steps;
        int status;
        std::vector<std::string> lines;
    } const cases[] = {
        {showTally + " --set Tally/Weight=40" + showOrthix + " --choose \"Orthix/Object's dominant axis\"",
         0,
         {"hostsim: set \"Weight\" in \"Tally\" to \"40\"", "hostsim: chose \"Object's dominant axis\" in \"Orthix\""}},
        {showTally + showOrthix + " --set Tally/Weight=40",
         1,
         {"hostsim: --set: \"Weight\" in \"Tally\" is covered by window \"Orthix\""}},
        {showOrthix + showTally + " --click Orthix/Go",
         1,
         {"hostsim: --click: \"Go\" in \"Orthix\" is covered by window \"Tally\""}},
        {showOrthix + showTally + " --choose \"Orthix/Object's dominant axis\"",
         1,
         {"hostsim: --choose: \"Object's dominant axis\" in \"Orthix\" is covered by window \"Tally\""}},
    };
    for (const std::string& plugins : {kOrthix + " " + kTally, kTally + " " + kOrthix}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(plugins + c.steps);
            const Outcome run =
                runHostsim(plugins + " --app-data " + quoted(dir) +
                           " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9 --open " + quoted(drawing(dir)) + c.steps);
            EXPECT_EQ(run.status, c.status) << run.output;
            size_t at = 0;
            for (const std::string& line : c.lines) {
                at = run.output.find(line + "\n", at);
                ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
            }
        }
    }
}

// The newest picture of a window titled `title` in the screenshot folder ("NN-TITLE.png"), its bytes; empty when none.
std::string lastPicture(const std::string& dir, const std::string& title) {
    const std::string ending = "-" + title + ".png";
    std::vector<std::string> names;
    for (const std::string& name : entries(dir))
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string() : readFile(dir + "/" + names.back());
}

// The host's theme switched while the panels of two plug-ins are open: each panel then looks as it does when first
// shown in that theme (its background, its controls, the note field typed into), either way round.
TEST(HostsimPlugins, PanelsOpenThroughAThemeChangeLookAsIfFirstShownInTheNewTheme) {
    const std::string panels = " --menu 'Tool Palettes Orthix' --menu 'Tool Palettes Tally' --set Tally/Note=Hhh";
    for (const std::string from : {"light", "dark"}) {
        const std::string to = from == "light" ? "dark" : "light";
        SCOPED_TRACE(from + " to " + to);
        std::string pictures[2][2];
        const std::string runs[2] = {" --theme " + from + panels + " --theme " + to, " --theme " + to + panels};
        for (int i = 0; i < 2; ++i) {
            const vkctest::TempFolder dirFolder;
            const std::string dir = dirFolder.dir().string();
            const Outcome run = runHostsim(kOrthix + " " + kTally + " --app-data " + quoted(dir) + " --screenshot " +
                                           quoted(dir + "/shots") + " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9" +
                                           " --open " + quoted(drawing(dir)) + runs[i] + " --snap Orthix --snap Tally");
            ASSERT_EQ(run.status, 0) << run.output;
            EXPECT_TRUE(says(run, "hostsim: theme \"" + to + "\" set")) << run.output;
            EXPECT_TRUE(says(run, "hostsim: \"AI UI Brightness Changed Notifier\" sent to 2 subscription(s)"))
                << run.output;
            pictures[i][0] = lastPicture(dir + "/shots", "Orthix");
            pictures[i][1] = lastPicture(dir + "/shots", "Tally");
        }
        for (int panel = 0; panel < 2; ++panel) {
            SCOPED_TRACE(panel == 0 ? "Orthix" : "Tally");
            ASSERT_FALSE(pictures[0][panel].empty());
            EXPECT_TRUE(pictures[0][panel] == pictures[1][panel])
                << "the panel changed differs from the one first shown";
        }
    }
}

// Keys go where the keyboard focus is, in the plug-in's window the mouse put it in, and each says where the focus
// went: the field's caret keys and deletions, Tab out of a field, Escape and Enter, with Shift or Alt held.
TEST(HostsimSteps, KeysGoToTheFocusedWindowOfAPluginAndTheFocusIsPrinted) {
    const std::string field = kTally + " --menu Tally --set Tally/Note=Hhh";
    const std::string mode = kOrthix + " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9 --menu 'Tool Palettes Orthix'" +
                             " --choose \"Orthix/Object's dominant axis\"";
    struct Case {
        std::string steps;
        int status;
        std::vector<std::string> lines;
    } const cases[] = {
        {field + " --key Home --key Delete",
         0,
         {"hostsim: pressed \"Home\" in \"Tally\"; the focus is on EDIT \"Hhh\" in \"Tally\"",
          "hostsim: pressed \"Delete\" in \"Tally\"; the focus is on EDIT \"hh\" in \"Tally\""}},
        {field + " --key End --key Backspace --key Enter",
         0,
         {"hostsim: pressed \"Backspace\" in \"Tally\"; the focus is on EDIT \"Hh\" in \"Tally\"",
          "tally: note \"Hh\""}},
        // Shift+Tab walks Tally's tab order back from the note to the stepper, where the keys after it go.
        {field + " --key Left --key Shift+Tab --key Right --key Space --key Alt+n",
         0,
         {"hostsim: pressed \"Shift+Tab\" in \"Tally\"; the focus is on AfxWnd \"\" in \"Tally\"",
          "hostsim: pressed \"Alt+n\" in \"Tally\"; the focus is on AfxWnd"}},
        {mode + " --key Down --key Up --key Up",
         0,
         {"hostsim: pressed \"Down\" in \"Orthix\"; the focus is on COMBOBOX \"Just collapse control handles\" in "
          "\"Orthix\"",
          "hostsim: pressed \"Up\" in \"Orthix\"; the focus is on COMBOBOX \"Object's dominant axis\" in \"Orthix\"",
          "hostsim: pressed \"Up\" in \"Orthix\"; the focus is on COMBOBOX \"Preferences constrain angle\" in "
          "\"Orthix\""}},
        {kTally + " --menu Tally --key Tab", 1, {"hostsim: --key: no window of a plug-in has the focus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const vkctest::TempFolder dirFolder;
        const Outcome run = runHostsim(" --app-data " + quoted(dirFolder.dir().string()) + " " + c.steps);
        EXPECT_EQ(run.status, c.status) << run.output;
        size_t at = 0;
        for (const std::string& line : c.lines) {
            at = run.output.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        }
    }
}

TEST(HostsimSteps, KeyAndThemeTakeOnlyTheNamesTheyKnow) {
    struct Case {
        const char* args;
        const char* line;
    } const cases[] = {
        {" --key F5",
         "hostsim: --key: \"F5\" is no key (Tab, Shift+Tab, Left, Right, Up, Down, Home, End, Space, Enter, Escape, "
         "Backspace, Delete, Alt+LETTER)"},
        {" --key Alt+", "hostsim: --key: \"Alt+\" is no key (Tab, Shift+Tab, Left, Right, Up, Down, Home, End, Space, "
                        "Enter, Escape, Backspace, Delete, Alt+LETTER)"},
        {" --theme grey", "hostsim: --theme: \"grey\" is no theme (light or dark)"},
        {" --answer 'Tally=key:F5'", "hostsim: --answer: unknown key \"F5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        expectRefusal(runHostsim(kTally + c.args), 2, c.line);
    }
    expectRefusal(runHostsim("--key Tab"), 2, "hostsim: --key acts on a plug-in: it needs --plugin");
    expectRefusal(runHostsim("--theme dark"), 2, "hostsim: --theme acts on a plug-in: it needs --plugin");
}

// Input into a plug-in's panel runs that plug-in's code from the event loop: what it acquires and releases there is
// booked to it, whichever plug-in was loaded first, so the run ends with no plug-in blamed for another's calls.
TEST(HostsimPlugins, InputIntoAPanelIsBookedToThePanelsPlugin) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string steps = " --select all --menu 'Tool Palettes Orthix' --choose \"Orthix/Object's dominant axis\""
                              " --click Orthix/Go --menu 'Tool Palettes Tally' --set Tally/Weight=40";
    for (const std::string& plugins : {kOrthix + " " + kTally, kTally + " " + kOrthix}) {
        SCOPED_TRACE(plugins);
        const Outcome run =
            runHostsim(plugins + " --app-data " + quoted(dir) +
                       " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9 --open " + quoted(drawing(dir)) + steps);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(says(run, "hostsim: clicked \"Go\" in \"Orthix\"")) << run.output;
        EXPECT_TRUE(says(run, "hostsim: set \"Weight\" in \"Tally\" to \"40\"")) << run.output;
        EXPECT_EQ(run.output.find("suite acquisition(s) unreleased"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("more often than it acquired it"), std::string::npos) << run.output;
    }
}

// Input into a plug-in's own windows outside its panels, a modeless dialog and a pop-up window's list, runs that
// plug-in's code from the event loop: what it acquires there is booked to it, whichever plug-in was loaded first, and
// each releases at shutdown what it took.
TEST(HostsimPlugins, InputIntoAPluginsDialogsAndPopUpsIsBookedToThatPlugin) {
    const std::string steps = " --click 'HostTestPlugin Dialog/Take' --choose 'HostTestPlugin Dialog/Two'"
                              " --click 'HostTestPluginTwin Dialog/Take' --choose 'HostTestPluginTwin Dialog/Two'";
    for (const std::string& plugins : {kPlugin + " " + kTwin, kTwin + " " + kPlugin}) {
        SCOPED_TRACE(plugins);
        const Outcome run = runHostsim(plugins + steps, "HOST_TEST_PLUGIN_BOX=1");
        EXPECT_EQ(run.status, 0) << run.output;
        for (const char* name : {"HostTestPlugin", "HostTestPluginTwin"}) {
            EXPECT_TRUE(says(run, "TestPlugin " + std::string(name) + " took a suite on a click")) << run.output;
            EXPECT_TRUE(says(run, "TestPlugin " + std::string(name) + " took a suite on a choice")) << run.output;
        }
        EXPECT_EQ(run.output.find("suite acquisition(s) unreleased"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("more often than it acquired it"), std::string::npos) << run.output;
    }
}

// Each step that acts on a control by its place reaches it alike in every kind of window, whatever its frame and
// caption leave of the client area: a control reaching past the client area's edge is pressed on what of it shows,
// and a list's row past what the open list shows is scrolled to. The test plug-in puts one layout (a button "Take", a
// list, and on a last row reaching past a 56-high client area a field beside "Note", a button "Low" and a slider
// beside "Level") into each window.
TEST(HostsimSteps, StepsReachControlsInEveryKindOfWindow) {
    struct Window {
        const char* title;
        const char* environment;
    } const windows[] = {
        {"HostTestPlugin Dialog", "HOST_TEST_PLUGIN_BOX=1"},                   // a captioned modeless dialog
        {"HostTestPlugin Box", "HOST_TEST_PLUGIN_BOX=1"},                      // an uncaptioned pop-up window
        {"Probe", "HOST_TEST_PLUGIN_BOX=1 HOST_TEST_PLUGIN_SHOW_PANEL=Probe"}, // a host panel
    };
    struct Case {
        const char* step; // WINDOW stands for the window's title
        const char* line;
    } const cases[] = {
        {"--click 'WINDOW/Take'", "hostsim: clicked \"Take\" in \"WINDOW\""},
        {"--click 'WINDOW/Low'", "TestPlugin pressed Low in WINDOW"},
        {"--choose 'WINDOW/Two'", "TestPlugin chose row 1 in WINDOW"},
        {"--choose 'WINDOW/Row 40'", "TestPlugin chose row 39 in WINDOW"},
        {"--set 'WINDOW/Note=typed'", "hostsim: set \"Note\" in \"WINDOW\" to \"typed\""},
        {"--set 'WINDOW/Level=70'", "hostsim: set \"Level\" in \"WINDOW\" to \"70\""},
    };
    const auto placed = [](std::string text, const std::string& window) {
        for (size_t at = text.find("WINDOW"); at != std::string::npos; at = text.find("WINDOW", at + window.size()))
            text.replace(at, 6, window);
        return text;
    };
    for (const Window& window : windows)
        for (const Case& c : cases) {
            const std::string step = placed(c.step, window.title);
            SCOPED_TRACE(step);
            const Outcome run = runHostsim(kPlugin + " " + step, window.environment);
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_TRUE(says(run, placed(c.line, window.title))) << run.output;
        }
    // A modal dialog, through its scripted user: its button reaching past the client area is clicked on what shows.
    const Outcome modal = runHostsim(kPlugin + " --answer 'Question=click:Later' --click Probe/Ask",
                                     "HOST_TEST_PLUGIN_SHOW_PANEL=Probe HOST_TEST_PLUGIN_PANEL_CONTROLS=1");
    EXPECT_EQ(modal.status, 0) << modal.output;
    EXPECT_TRUE(says(modal, "TestPlugin question answered 2")) << modal.output;
    EXPECT_TRUE(says(modal, "dialog: Question [] -> click \"Later\"")) << modal.output;
}

// The end-of-run check names the plug-in that left a suite acquired, and counts for the run what the host does not
// count per plug-in.
TEST(HostsimPlugins, TheEndOfRunCheckNamesThePluginThatLeftSomething) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    struct Case {
        const char* environment;
        const char* line;
    } const cases[] = {
        {"HOST_TEST_PLUGIN_KEEP_SUITE=1",
         "hostsim: the plug-in \"HostTestPlugin\" left 1 suite acquisition(s) unreleased"},
        {"HOST_TEST_PLUGIN_LEAVE_BLOCK=1", "hostsim: the plug-ins left 1 blocks of the blocks suite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const Outcome run = runHostsim(kTally + " " + kPlugin + " --app-data " + quoted(dir), c.environment);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(says(run, c.line)) << run.output;
        EXPECT_EQ(run.output.find("\"Tally\" left"), std::string::npos) << run.output;
    }
    const Outcome clean = runHostsim(kTally + " " + kPlugin + " --app-data " + quoted(dir));
    EXPECT_EQ(clean.status, 0) << clean.output;
}

// The scripted user moves a slider, presses a stepper and types into a field of a shown panel, each found by the
// label beside it; what it cannot do fails the step.
TEST(HostsimSteps, SetMovesSlidersPressesSteppersAndTypesIntoFields) {
    struct Case {
        const char* set;
        int status;
        const char* line;
    } const cases[] = {
        {"Tally/Weight=40", 0, "tally: weight 0.40"},
        {"Tally/Weight=100", 0, "tally: weight 1.00"},
        {"Tally/Weight=0", 0, "tally: weight 0.00"},
        {"Tally/Step=up", 0, "tally: step 2"},
        {"Tally/Step=down", 0, "tally: step 0"},
        {"Tally/Note=two words", 0, "tally: note \"two words\""},
        {"Tally/Note=", 0, "tally: note \"\""},
        {"Tally/Weight=101", 1,
         "hostsim: --set: \"Weight\" in \"Tally\": \"101\" is no position of the slider (0-100)"},
        {"Tally/Step=sideways", 1,
         "hostsim: --set: \"Step\" in \"Tally\": \"sideways\" is no press of a stepper (up or down)"},
        {"Tally/Colour=red", 1,
         "hostsim: --set: no control beside \"Colour\" in \"Tally\"; the labels with a control beside them are "
         "\"Weight\", \"Step\", \"Note\""},
        {"Elsewhere/Weight=1", 1,
         "hostsim: --set: no control beside \"Weight\" in \"Elsewhere\"; no window of that title is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const vkctest::TempFolder dirFolder;
        const std::string dir = dirFolder.dir().string();
        const Outcome run = runHostsim(kTally + " --app-data " + quoted(dir) + " --menu Tally --set " + quoted(c.set));
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(says(run, c.line)) << run.output;
        if (c.status == 0) {
            const std::string set = c.set;
            const size_t equals = set.find('=');
            EXPECT_TRUE(says(run, "hostsim: set \"" + set.substr(6, equals - 6) + "\" in \"Tally\" to \"" +
                                      set.substr(equals + 1) + "\""))
                << run.output;
        }
    }
    // The step and the note are Tally's settings: the next run starts from them.
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    runHostsim(kTally + " --app-data " + quoted(dir) + " --menu Tally --set Tally/Step=up --set 'Tally/Note=kept'");
    EXPECT_NE(readFile(dir + "/Tally/Preferences").find("\"kept\""), std::string::npos);
    const Outcome next = runHostsim(kTally + " --app-data " + quoted(dir));
    EXPECT_TRUE(says(next, "tally: settings step 2, note \"kept\"")) << next.output;

    // A step of another kind in the file (a hand edit) gives way to the default, and the user's step is kept again.
    const vkctest::TempFolder editedFolder;
    const std::string edited = editedFolder.dir().string();
    const Outcome first = runHostsim(kTally + " --app-data " + quoted(edited) +
                                     " --pref 'Tally/Preferences:Prefs/step=word' --menu Tally --set Tally/Step=up");
    EXPECT_TRUE(says(first, "tally: settings step 1, note \"\"")) << first.output;
    const Outcome again = runHostsim(kTally + " --app-data " + quoted(edited));
    EXPECT_TRUE(says(again, "tally: settings step 2, note \"\"")) << again.output;
}

TEST(HostsimSteps, SetTakesOnlyWindowLabelAndValue) {
    struct Case {
        const char* args;
        const char* line;
    } const cases[] = {
        {" --set Tally", "hostsim: --set: \"Tally\" is no WINDOW/LABEL=VALUE"},
        {" --set Tally/Weight", "hostsim: --set: \"Tally/Weight\" is no WINDOW/LABEL=VALUE"},
        {" --set Tally/=3", "hostsim: --set: \"Tally/=3\" is no WINDOW/LABEL=VALUE"},
        {" --set /Weight=3", "hostsim: --set: \"/Weight=3\" is no WINDOW/LABEL=VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        expectRefusal(runHostsim(kTally + c.args), 2, c.line);
    }
    expectRefusal(runHostsim("--set Tally/Weight=3"), 2, "hostsim: --set acts on a plug-in: it needs --plugin");
}

// A relative XDG_DATA_HOME names a folder under the working directory, for the settings hostsim presets and for the
// plug-in alike.
TEST(HostsimOptions, ARelativeDataFolderIsTheSameFolderForPresetsAndThePlugin) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const Outcome run = runHostsim(kPlugin + " --pref 'Maker/Plug 1/Preferences:Prefs/mode=2'",
                                   "cd " + quoted(dir) + " && XDG_DATA_HOME=rel HOST_TEST_PLUGIN_SETTINGS=1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(exists(dir + "/rel/Maker/Plug 1/Preferences")) << run.output;
    EXPECT_NE(run.output.find(", data " + dir + "/rel, server"), std::string::npos) << run.output;
}

} // namespace

namespace {

// A slanted quadrilateral whose edges lean a little off the axes: squaring them changes how wide it spreads.
const char* const kTilted = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\" height=\"260\">"
                            "<polygon id=\"card\" points=\"20,20 200,40 220,140 40,120\"/></svg>";

} // namespace

// A panel that mirrors the document (Tally's second label) stays current the way the guide shows: after another
// plug-in's command that changed the document and after the user's Undo the host says so, and a step that changed
// nothing says nothing.
TEST(HostsimPlugins, APanelMirroringTheDocumentStaysCurrent) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string file = dir + "/tilted.svg";
    std::ofstream(file, std::ios::binary) << kTilted;
    const Outcome run =
        runHostsim(kOrthix + " " + kTally + " --app-data " + quoted(dir) + orthixsim::shellWords(orthixsim::mode("0")) +
                   " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:9 --open " + quoted(file) +
                   " --select all --menu 'Objects Paths Popup Orthix' --menu 'Tool Palettes Tally'" + " --undo");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string opened = "tally: document: 1 path, 200 wide";
    const std::string changed = "hostsim: \"AI Document Changed Notifier\" sent to";
    const std::string squared = "tally: document: 1 path, ";
    const std::string lines[] = {
        opened,
        "hostsim: menu \"Objects Paths Popup Orthix\" chosen",
        squared,
        "hostsim: \"AI Art Properties Changed Notifier\" sent to",
        changed,
        "hostsim: menu \"Tool Palettes Tally\" chosen",
        "hostsim: undid a step",
        opened,
        changed,
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << run.output;
        if (&line == &lines[2]) {
            EXPECT_NE(run.output.compare(at, opened.size(), opened), 0) << "squaring left the mirror as it was";
        }
        ++at;
    }
    EXPECT_EQ(count(run.output, changed), 3u) << "opened, squared, undone: not for showing a panel";
}

// The mirror follows a close: with two documents open, closing the front one makes the other current and the panel
// shows it; closing that one too leaves the panel saying there is none, not the closed document's figures.
TEST(HostsimPlugins, APanelMirroringTheDocumentFollowsAClose) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    const std::string tilted = dir + "/tilted.svg";
    const std::string pair = dir + "/pair.svg";
    std::ofstream(tilted, std::ios::binary) << kTilted;
    std::ofstream(pair, std::ios::binary) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                             "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
                                             "<rect x=\"20\" y=\"0\" width=\"10\" height=\"10\"/></svg>";
    const Outcome run = runHostsim(kTally + " --app-data " + quoted(dir) + " --open " + quoted(tilted) + " --open " +
                                   quoted(pair) + " --menu 'Tool Palettes Tally' --close --close");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string lines[] = {
        "tally: document: 1 path, 200 wide", "tally: document: 2 paths, 30 wide",  "hostsim: closed \"" + pair + "\"",
        "tally: document: 1 path, 200 wide", "hostsim: closed \"" + tilted + "\"", "tally: document: No document",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << run.output;
        ++at;
    }
}

// Everything the three example plug-ins add at start-up, each refused by the host in turn: a feature the plug-in
// cannot do without refuses the start-up with the message naming it; any other is named to the user in an alert,
// and the plug-in goes on. No kind is lost without a word.
TEST(HostsimStartupFeatures, EachFeatureTheHostRefusesIsToldOrRefusesTheStart) {
    const vkctest::TempFolder folder;
    const std::string base =
        " --app-data " + quoted(folder.dir().string()) + " --env ORTHIX_UPDATE_SERVER=http://127.0.0.1:1 --fail ";
    const std::string orthix = HOST_TEST_ORTHIX, tally = HOST_TEST_TALLY, ruler = HOST_TEST_RULER;
    struct Case {
        const char* kind;
        const std::string& plugin;
        const char* fail;
        int status;
        const char* line; // the line that tells, whole
    };
    const Case cases[] = {
        {"menu item", orthix, "'AI Menu Suite:10:0@4'", 1,
         "Plug-in callback failed on \"SP Interface\"/\"Startup\": std::runtime_error: Orthix could not add the menu "
         "item \"Orthix\" of the path commands; it cannot start without it."},
        {"menu item", orthix, "'AI Menu Suite:10:0@2'", 0,
         "alert: Orthix could not add the menu item \"Orthix...\" of its About box; it goes on without it. [OK] -> OK"},
        // The framework's own two come first (told on the debugger output), then the plug-in's.
        {"notifier", orthix, "'AI Notifier Suite:3:0@1'", 0,
         "vkc: the host could not add the notifier of \"AI Application Started Notifier\": what the plug-in does when "
         "it comes will not run"},
        {"notifier", orthix, "'AI Notifier Suite:3:0@8'", 0,
         "alert: Orthix could not add the notice of documents closed; it goes on without it. [OK] -> OK"},
        {"panel", orthix, "'AI Panel Suite:1:0'", 0,
         "alert: Orthix could not add its panel; it goes on without it. [OK] -> OK"},
        {"panel's window", orthix, "'AI Panel Suite:1:2'", 0,
         "alert: Orthix could not add its panel; it goes on without it. [OK] -> OK"},
        {"menu item", tally, "'AI Menu Suite:10:0'", 1,
         "Plug-in callback failed on \"SP Interface\"/\"Startup\": std::runtime_error: Tally could not add its menu "
         "item \"Tally\"; it cannot start without it."},
        {"notifier", tally, "'AI Notifier Suite:3:0@10'", 0,
         "alert: Tally could not add the notice of selection changes; it goes on without it. [OK] -> OK"},
        {"panel", tally, "'AI Panel Suite:1:0'", 0,
         "alert: Tally could not add its panel; it goes on without it. [OK] -> OK"},
        {"tool", ruler, "'AI Tool Suite:1:0'", 1,
         "Plug-in callback failed on \"SP Interface\"/\"Startup\": std::runtime_error: Ruler could not add its tool "
         "\"Ruler\"; it cannot start without it."},
        {"annotator", ruler, "'AI Annotator Suite:5:0'", 0,
         "alert: Ruler could not add its drawing of the measurement; it goes on without it. [OK] -> OK"},
        {"timer", ruler, "'AI Timer Suite:4:0'", 0,
         "alert: Ruler could not add its blinking timer; it goes on without it. [OK] -> OK"},
        {"menu item", ruler, "'AI Menu Suite:10:0'", 0,
         "alert: Ruler could not add its menu item \"Ruler\"; it goes on without it. [OK] -> OK"},
        {"notifier", ruler, "'AI Notifier Suite:3:0@8'", 0,
         "alert: Ruler could not add the notice of documents closed; it goes on without it. [OK] -> OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " of " + c.plugin + " with " + c.fail);
        const Outcome run = runHostsim("--plugin " + quoted(c.plugin) + base + c.fail);
        EXPECT_EQ(run.status, c.status) << run.output;
        const size_t told = run.output.find(std::string("\n") + c.line + "\n");
        EXPECT_NE(told, std::string::npos) << run.output;
        // A later step of the start-up tells what it could not add, never again what was told before.
        if (told != std::string::npos) {
            EXPECT_EQ(run.output.find(c.line, told + 2), std::string::npos) << "told twice\n" << run.output;
        }
        if (c.status != 0) {
            EXPECT_NE(run.output.find("refused to start"), std::string::npos) << run.output;
        }
    }
}

// A read the host fails never shows as a figure: Tally says what it could not count or measure, Ruler measures from
// the point the host gave when the view cannot snap it, and draws nothing it cannot place; a notification whose
// document the host cannot say fails, never dropped as if there were no document.
TEST(HostsimWrongFigures, WhatTheHostCouldNotReadIsToldNotShownAsANumber) {
    const vkctest::TempFolder folder;
    const std::string plan = std::string(HOST_TEST_EXAMPLES) + "/floor-plan.svg";
    const std::string tally = "--plugin " + quoted(HOST_TEST_TALLY) + " --app-data " + quoted(folder.dir().string()) +
                              " --open " + quoted(plan) + " --select all --menu 'Tool Palettes Tally'";
    const std::string ruler = "--plugin " + quoted(HOST_TEST_RULER) + " --open " + quoted(plan) +
                              " --tool Ruler --drag 100,100 300,100 --draw";
    struct Case {
        const char* name;
        std::string run;
        const char* fail;
        const char* line;   // the line that tells, whole
        const char* figure; // what must not show
    };
    const Case cases[] = {
        {"Tally's count of the selection", tally, "AI Matching Art Suite:6:1@3",
         "alert: Tally could not count the selected paths: the host could not say. [OK] -> OK",
         "alert: 0 paths are selected."},
        {"Tally's label of the selection", tally, "AI Document List Suite:7:0@3",
         "tally: Selection unknown: the host could not say", "tally: No paths selected"},
        {"Tally's width of the document", tally, "AI Art Suite:16:17@2", "tally: document: 8 paths, width unknown",
         " wide\n"},
        {"Ruler's point without a view", ruler, "AI Document View Suite:11:8",
         "ruler: 200.00 pt from 100.00, 100.00 to 300.00, 100.00", "0.00 pt from 0.00"},
        {"Ruler's drawing without its place", ruler, "AI Document View Suite:11:5",
         "ruler: nothing drawn: the host could not place the measurement in the view", "ruler: drew"},
        {"Ruler's drawing without the document", ruler, "AI Document Suite:13:19",
         "Plug-in callback failed on \"AI Annotation\"/\"AI Draw\": ai::Error: host error", "ruler: drew"},
        {"Tally's notice of selection changes without the document", tally, "AI Document Suite:13:19",
         "hostsim: the notifier \"Tally Notifier 10\" failed on \"AI Notifier\"/\"AI Notify\": 1178683724 ('FAIL')",
         "tally: No paths selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runHostsim(c.run + " --fail " + quoted(c.fail));
        EXPECT_NE(run.output.find(std::string("\n") + c.line + "\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.figure), std::string::npos) << run.output;
    }
}
