// hostsim playing a user of Orthix's interface with the real Orthix.aip: the demo's first run (the start-up alerts,
// the mode panel chosen and clicked, the update dialog and its download, the About box), the pictures it leaves,
// and the line and exit status of each command that cannot be played.
#include "../support/HostsimRun.h"
#include "../support/PngPicture.h"
#include "../support/TempFolder.h"
#include "loopback_server.h"
#include "panelLayout.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "OrthixHostsim.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

using vkctest::quoted;

class InterfaceRun : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return temporary_.path(name); }

    // hostsim on Orthix.aip in the folder, which is also HOME and the application data folder.
    Outcome hostsim(const std::vector<std::string>& args) const {
        std::string command = "cd " + quoted(folder_.string()) + " && HOME=" + quoted(folder_.string()) + " " +
                              quoted(HOSTSIM_PATH) + " --plugin " + quoted(ORTHIX_PATH) + " --app-data appdata";
        for (const std::string& arg : args)
            command += " " + quoted(arg);
        command += " 2>" + quoted(at("stderr.txt"));
        const vkctest::Outcome run = vkctest::runShell(command);
        Outcome outcome{run.status, run.output, {}};
        std::ifstream in(at("stderr.txt"));
        std::ostringstream text;
        text << in.rdbuf();
        outcome.err = text.str();
        return outcome;
    }

    vkctest::TempFolder temporary_;
    const fs::path folder_ = temporary_.dir();
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The index of the first line at or after `from` matching `pattern`; -1 when none does.
int findLine(const std::vector<std::string>& all, const std::string& pattern, int from) {
    const std::regex re(pattern);
    for (int i = std::max(from, 0); i < int(all.size()); ++i)
        if (std::regex_match(all[i], re))
            return i;
    return -1;
}

// A picture read back from its PNG file: straight RGB per pixel.
struct Picture : vkctest::PngPicture {
    // Pixels in [left, right) x [top, bottom) differing from `background` by more than 48 in some channel.
    int ink(int left, int top, int right, int bottom, uint32_t background) const {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                for (int shift : {0, 8, 16})
                    if (std::abs(int((pixel(x, y) >> shift) & 0xFF) - int((background >> shift) & 0xFF)) > 48) {
                        ++count;
                        break;
                    }
        return count;
    }
};

Picture readPng(const std::string& path) {
    return Picture{vkctest::readPng(path)};
}

std::vector<std::string> picturesTitled(const fs::path& dir, const std::string& title) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, std::regex("[0-9]+-" + title + "\\.png")))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The demo's first run, its document copied in so that the run reads and writes only the test's folder.
std::vector<std::string> demoArgs(const std::string& svg) {
    std::vector<std::string> args = orthixsim::versionReply("16.1", 25);
    args.insert(args.end(), {"--host-prefs",   "host-prefs",
                             "--host-version", "25.0",
                             "--screenshot",   "screens",
                             "--answer",       "Update Orthix=snap;type:90;click:Get Update",
                             "--answer",       "About Orthix=snap;click:Acknowledgements;click:OK",
                             "--open",         svg,
                             "--select",       "all",
                             "--menu",         "Tool Palettes Orthix",
                             "--choose",       "Orthix/Object's dominant axis",
                             "--click",        "Orthix/Go",
                             "--snap",         "Orthix",
                             "--wait",         "Update Orthix",
                             "--wait",         "url",
                             "--menu",         "Orthix...",
                             "--save",         "after.svg",
                             "--records",      "BBAccumRotation"});
    return args;
}

TEST_F(InterfaceRun, TheDemosFirstRunPlaysTheWholeInterfaceInOrder) {
    fs::copy_file(fs::path(EXAMPLES_DIR) / "floor-plan.svg", at("floor-plan.svg"));
    const Outcome run = hostsim(demoArgs("floor-plan.svg"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> all = lines(run.out);
    // Each line after the one before it.
    const std::vector<std::string> expected = {
        R"(alert: The Orthix plugin was built for Adobe Illustrator version .*; you are running version 25\. .* \[OK\] -> OK)",
        R"(alert: Welcome to Orthix! .* \[OK\] -> OK)",
        R"(hostsim: selected [1-9][0-9]* paths? from [1-9][0-9]* elements?)",
        R"(alert: Update checks to this version of Orthix are recommended at least every 60 days\. \[OK\] -> OK)",
        R"(dialog: Update Orthix \[Orthix update available: 16\.1 \| days\] -> snap, type "90", click "Get Update")",
        R"(url: http://127\.0\.0\.1:[0-9]+/software/plugins/win/Orthix16-25x32\.zip)",
        R"(alert: Orthix was built with the Velkor plug-in framework; \(https://velkor\.example/\) \[OK\] -> OK)",
        R"(dialog: About Orthix \[Version 16\.0\.9\.2 \| Copyright Quazel\. All rights reserved\.\] -> )"
        R"(snap, click "Acknowledgements", click "OK")",
        R"([^ ]+: dictionary .*)",
    };
    int from = 0;
    for (const std::string& pattern : expected) {
        SCOPED_TRACE(pattern);
        const int found = findLine(all, pattern, from);
        EXPECT_GE(found, 0) << run.out;
        from = found >= 0 ? found + 1 : from;
    }

    // The panel's last picture is the one --snap took after the choice: theme colour where no control is, ink in the
    // label's, the menu's and the button's frames.
    const std::vector<std::string> panels = picturesTitled(at("screens"), "Orthix");
    ASSERT_FALSE(panels.empty());
    const Picture panel = readPng(at("screens/" + panels.back()));
    namespace layout = ::panel::layout;
    ASSERT_EQ(panel.width, int(layout::kWidth));
    ASSERT_EQ(panel.height, int(layout::kHeight));
    const uint32_t theme = panel.pixel(panel.width - 4, 4);
    EXPECT_EQ(panel.pixel(panel.width / 2, panel.height - 4), theme);
    // Each control's place with its own height.
    struct Frame {
        const char* control;
        layout::Place place;
        int height;
    };
    const Frame frames[] = {
        {"label", layout::label(), 14}, {"mode menu", layout::modeMenu(), 22}, {"Go", layout::go(), 21}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.control);
        const int left = int(f.place.left);
        const int top = int(f.place.top);
        EXPECT_GT(panel.ink(left, top, int(f.place.right()), top + f.height, theme), 20);
    }
    // The snapped dialogs and the alerts are pictured too.
    EXPECT_GE(picturesTitled(at("screens"), "Update_Orthix").size(), 2u);
    EXPECT_GE(picturesTitled(at("screens"), "About_Orthix").size(), 2u);
    EXPECT_GE(picturesTitled(at("screens"), "Adobe_Illustrator").size(), 4u);
}

// The update dialog keeps the days the user typed whichever way it ends: Enter presses "Get Update", Escape and the
// close box "Not Now", as clicks on them do.
TEST_F(InterfaceRun, TheUpdateDialogKeepsTheDaysTypedWhicheverWayItEnds) {
    struct Case {
        const char* name;
        const char* answer;
        const char* printed;
    };
    const Case cases[] = {
        {"Enter", "type:5;key:Enter", R"(type "5", key Enter)"},
        {"Escape", "type:5;key:Escape", R"(type "5", key Escape)"},
        {"Get Update", "type:5;click:Get Update", R"(type "5", click "Get Update")"},
        {"Not Now", "type:5;click:Not Now", R"(type "5", click "Not Now")"},
    };
    fs::copy_file(fs::path(EXAMPLES_DIR) / "floor-plan.svg", at("floor-plan.svg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first run each time: its first squaring checks for updates.
        fs::remove_all(folder_ / "appdata");
        std::vector<std::string> args = orthixsim::versionReply("16.1", 25);
        args.insert(args.end(), {"--host-version", "25.0", "--answer", std::string("Update Orthix=") + c.answer,
                                 "--open", "floor-plan.svg", "--select", "all", "--menu", "Objects Paths Popup Orthix",
                                 "--wait", "Update Orthix"});
        const Outcome run = hostsim(args);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_GE(findLine(lines(run.out), std::string(R"(dialog: Update Orthix \[.*\] -> )") + c.printed, 0), 0)
            << run.out;
        std::ifstream in(folder_ / "appdata" / "Quazel" / "Orthix 16" / "Preferences");
        std::ostringstream saved;
        saved << in.rdbuf();
        EXPECT_TRUE(std::regex_search(saved.str(), std::regex(R"("vCheckFreq"\s*:\s*5\b)"))) << saved.str();
    }
}

// A Tab or Shift+Tab as the scripted user prints it: the key, then where the focus went.
std::string tabTo(const std::string& key, const std::string& className, const std::string& text) {
    return "key " + key + " (focus on " + className + " \"" + text + "\")";
}

// A line as a pattern that matches just it.
std::string literal(const std::string& line) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(line, special, R"(\$&)");
}

std::string joined(const std::vector<std::string>& actions) {
    std::string out;
    for (const std::string& action : actions)
        out += (out.empty() ? "" : ", ") + action;
    return out;
}

// Keyboard only, in both dialogs: Tab and Shift+Tab go to the next and the previous control in the dialog's order,
// every control the user can act on is reached both ways, none out of sight (the About box's cancel button) or
// disabled (the days field once checks are off) is, and Space or Enter on the focused control acts as a click does.
TEST_F(InterfaceRun, TheKeyboardWalksEachDialogsControlsInOrderAndActsOnTheFocusedOne) {
    const std::string box = "Check for updates every";
    const auto updateBox = [&](const char* key) { return tabTo(key, "BUTTON", box); };
    const auto field = [](const char* key) { return tabTo(key, "EDIT", "60"); };
    const auto button = [](const char* key, const char* caption) { return tabTo(key, "BUTTON", caption); };
    const std::string updateLine = "dialog: Update Orthix [Orthix update available: 16.1 | days] -> ";
    const std::string aboutLine =
        "dialog: About Orthix [Version 16.0.9.2 | Copyright Quazel. All rights reserved.] -> ";
    const std::string disable =
        literal("alert: Are you sure you want to disable this? Update checks to this version of Orthix "
                "are recommended at least every 60 days. [OK] -> OK");
    const std::string acknowledged =
        literal("alert: Orthix was built with the Velkor plug-in framework; (https://velkor.example/) [OK] -> OK");
    struct Case {
        const char* name;
        bool update; // the update dialog, else the About box
        const char* answer;
        std::vector<std::string> printed; // the actions of the dialog's line
        std::vector<std::string> lines;   // further lines the run prints
        std::vector<std::string> extra;   // steps after the dialog's
        const char* absent = nullptr;     // a line the run must not print
    };
    const Case cases[] = {
        // The field has the focus when the dialog shows.
        {"update: round forward and back",
         true,
         "key:Tab;key:Tab;key:Tab;key:Tab;key:Shift+Tab;key:Shift+Tab;key:Shift+Tab;key:Shift+Tab",
         {button("Tab", "Not Now"), button("Tab", "Get Update"), updateBox("Tab"), field("Tab"), updateBox("Shift+Tab"),
          button("Shift+Tab", "Get Update"), button("Shift+Tab", "Not Now"), field("Shift+Tab"), "key Escape"},
         {},
         {},
         "url: "},
        // Space turns checks off (the warning), the box keeps the focus through it, and the field, disabled, is
        // passed by.
        {"update: Space on the box",
         true,
         "key:Shift+Tab;key:Space;key:Tab;key:Tab;key:Shift+Tab;key:Shift+Tab",
         {updateBox("Shift+Tab"), "key Space", button("Tab", "Not Now"), button("Tab", "Get Update"),
          button("Shift+Tab", "Not Now"), updateBox("Shift+Tab"), "key Escape"},
         {disable},
         {}},
        {"update: Space on Get Update",
         true,
         "key:Tab;key:Tab;key:Space",
         {button("Tab", "Not Now"), button("Tab", "Get Update"), "key Space"},
         {R"(url: http://127\.0\.0\.1:[0-9]+/software/plugins/win/Orthix16-25x32\.zip)"},
         {"--wait", "url"}},
        // Enter presses the focused button, not the default one: no download.
        {"update: Enter on Not Now",
         true,
         "key:Tab;key:Enter",
         {button("Tab", "Not Now"), "key Enter"},
         {},
         {},
         "url: "},
        {"about: round forward and back",
         false,
         "key:Tab;key:Tab;key:Tab;key:Tab;key:Tab;key:Tab;key:Shift+Tab;key:Shift+Tab;key:Shift+Tab;key:Shift+Tab;"
         "key:Shift+Tab;key:Shift+Tab",
         {button("Tab", "Check for updates"), button("Tab", "Documentation"), button("Tab", "Support"),
          button("Tab", "Acknowledgements"), button("Tab", "OK"), button("Tab", "Check for updates"),
          button("Shift+Tab", "OK"), button("Shift+Tab", "Acknowledgements"), button("Shift+Tab", "Support"),
          button("Shift+Tab", "Documentation"), button("Shift+Tab", "Check for updates"), button("Shift+Tab", "OK"),
          "key Escape"},
         {},
         {}},
        // The check runs once the box is gone: against a port nobody answers, it tells so.
        {"about: Space on Check for updates",
         false,
         "key:Tab;key:Space",
         {button("Tab", "Check for updates"), "key Space"},
         {"alert: Unable to establish internet connection to check for Orthix plugin update: .*"},
         {"--wait", "Adobe Illustrator"}},
        {"about: Space on Documentation",
         false,
         "key:Tab;key:Tab;key:Space",
         {button("Tab", "Check for updates"), button("Tab", "Documentation"), "key Space"},
         {"url: https://quazel\\.example/orthix/docs"},
         {}},
        {"about: Enter on Support",
         false,
         "key:Shift+Tab;key:Shift+Tab;key:Shift+Tab;key:Enter",
         {button("Shift+Tab", "OK"), button("Shift+Tab", "Acknowledgements"), button("Shift+Tab", "Support"),
          "key Enter"},
         {"url: https://quazel\\.example/support"},
         {}},
        {"about: Space on Acknowledgements, then on OK",
         false,
         "key:Shift+Tab;key:Shift+Tab;key:Space;key:Shift+Tab;key:Space",
         {button("Shift+Tab", "OK"), button("Shift+Tab", "Acknowledgements"), "key Space", button("Shift+Tab", "OK"),
          "key Space"},
         {acknowledged},
         {}},
    };
    fs::copy_file(fs::path(EXAMPLES_DIR) / "floor-plan.svg", at("floor-plan.svg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_ / "appdata");
        std::vector<std::string> args;
        if (c.update) {
            // A first run: its first squaring checks for updates and shows the dialog.
            args = orthixsim::versionReply("16.1", 25);
            args.insert(args.end(), {"--host-version", "25.0", "--answer", std::string("Update Orthix=") + c.answer,
                                     "--open", "floor-plan.svg", "--select", "all", "--menu",
                                     "Objects Paths Popup Orthix", "--wait", "Update Orthix"});
        } else {
            args = orthixsim::mode("0");
            const std::vector<std::string> server = orthixsim::updateServer("http://127.0.0.1:1");
            args.insert(args.end(), server.begin(), server.end());
            args.insert(args.end(), {"--answer", std::string("About Orthix=") + c.answer, "--menu", "Orthix..."});
        }
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome run = hostsim(args);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::vector<std::string> said = lines(run.out);
        const std::string line = (c.update ? updateLine : aboutLine) + joined(c.printed);
        EXPECT_NE(std::find(said.begin(), said.end(), line), said.end()) << line << "\n" << run.out;
        for (const std::string& pattern : c.lines)
            EXPECT_GE(findLine(said, pattern, 0), 0) << pattern << "\n" << run.out;
        if (c.absent) {
            EXPECT_LT(findLine(said, std::string(c.absent) + ".*", 0), 0) << run.out;
        }
    }
}

// The tallest run of ink in one column of a picture's area, and that column: ink is what differs from the area's
// top left pixel, its background.
struct InkRun {
    int length = 0;
    int column = -1;
};

InkRun tallestInk(const Picture& p, int left, int top, int right, int bottom) {
    const uint32_t background = p.pixel(left, top);
    InkRun best;
    for (int x = left; x < right; ++x) {
        int run = 0;
        for (int y = top; y < bottom; ++y) {
            run = p.ink(x, y, x + 1, y + 1, background) > 0 ? run + 1 : 0;
            if (run > best.length)
                best = InkRun{run, x};
        }
    }
    return best;
}

// The days field with the focus draws its caret where the next key goes, in either theme: after "9" is typed over
// the selected text, a line as tall as the text stands right of the digit (no digit's stroke is that tall); it goes
// once Tab takes the focus on to "Not Now".
TEST_F(InterfaceRun, TheFocusedDaysFieldDrawsItsCaretAndLosesItWithTheFocus) {
    constexpr int kClientWidth = 320, kClientHeight = 200;
    // Inside the days field's frame (184, 130, 40 wide).
    constexpr int kInnerLeft = 187, kInnerTop = 133, kInnerRight = 222, kInnerBottom = 150;
    constexpr int kDigitHeight = 9;
    fs::copy_file(fs::path(EXAMPLES_DIR) / "floor-plan.svg", at("floor-plan.svg"));
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        fs::remove_all(folder_ / "appdata");
        fs::remove_all(folder_ / "screens");
        std::vector<std::string> args = orthixsim::versionReply("16.1", 25);
        args.insert(args.end(), {"--host-version", "25.0", "--theme", theme, "--screenshot", "screens", "--answer",
                                 "Update Orthix=type:9;snap;key:Tab;snap", "--open", "floor-plan.svg", "--select",
                                 "all", "--menu", "Objects Paths Popup Orthix", "--wait", "Update Orthix"});
        const Outcome run = hostsim(args);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::vector<std::string> shots = picturesTitled(at("screens"), "Update_Orthix");
        ASSERT_GE(shots.size(), 2u);
        const Picture typed = readPng(at("screens/" + shots[shots.size() - 2]));
        const Picture left = readPng(at("screens/" + shots.back()));
        ASSERT_GT(typed.width, kClientWidth);
        // The window's border on each side, its caption above the client area.
        const int border = (typed.width - kClientWidth) / 2;
        const int top = typed.height - kClientHeight - border;
        const InkRun caret =
            tallestInk(typed, border + kInnerLeft, top + kInnerTop, border + kInnerRight, top + kInnerBottom);
        EXPECT_GT(caret.length, kDigitHeight + 2) << "a caret as tall as the line";
        EXPECT_LT(tallestInk(typed, caret.column + 1, top + kInnerTop, caret.column + 2, top + kInnerBottom).length,
                  kDigitHeight)
            << "one pixel wide";
        const InkRun after =
            tallestInk(left, border + kInnerLeft, top + kInnerTop, border + kInnerRight, top + kInnerBottom);
        EXPECT_LE(after.length, kDigitHeight + 2) << "no caret without the focus";
    }
}

TEST_F(InterfaceRun, ACommandThatCannotBePlayedSaysWhyAndFails) {
    fs::copy_file(fs::path(EXAMPLES_DIR) / "floor-plan.svg", at("floor-plan.svg"));
    // No check reaches a server of the maker's: an unused port stands in for it unless the case serves its own.
    const std::vector<std::string> panelShown = {"--open", "floor-plan.svg", "--menu", "Tool Palettes Orthix"};
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {{"--click", "Orthix/Nope"},
         1,
         R"(hostsim: --click: no enabled "Nope" in "Orthix"; the enabled controls are "Square selected paths along )"
         R"(which axis?", "Go")"},
        {{"--choose", "Orthix/Nope"},
         1,
         R"(hostsim: --choose: no entry "Nope" in "Orthix"; its entries are "Vertical and horizontal", )"
         R"("Preferences constrain angle", "Object's dominant axis", "Just collapse control handles")"},
        // Nothing brings the dialog: the wait gives up after its ten seconds.
        {{"--wait", "Update Orthix"}, 1, R"(hostsim: --wait: "Update Orthix" timed out)"},
        {{"--snap", "Orthix"}, 2, "hostsim: --snap and the snap action write pictures: they need --screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> args = panelShown;
        const std::vector<std::string> server = orthixsim::updateServer("http://127.0.0.1:1");
        args.insert(args.end(), server.begin(), server.end());
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = hostsim(args);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        const std::vector<std::string> said = lines(run.err);
        EXPECT_NE(std::find(said.begin(), said.end(), c.line), said.end()) << run.err;
    }
}

// A check the user asks for in the About box, against a server that sends its reply a byte a second: it ends at its
// deadline of 8 seconds with an alert that says so. Quitting while it runs ends it at once, telling nothing.
TEST_F(InterfaceRun, AUsersCheckAgainstADrippingServerEndsAtItsDeadlineWithAnAlert) {
    using namespace std::chrono_literals;
    const std::string timedOut = "alert: Unable to establish internet connection to check for Orthix plugin update: "
                                 "The request timed out. [OK] -> OK";
    // The deadline of 8 s runs from before the send the log sees: the request ends within a moment of it.
    struct Case {
        const char* name;
        bool wait;
        std::chrono::milliseconds atLeast, below;
    } const cases[] = {
        {"waited for", true, 7500ms, 16s},
        {"quit meanwhile", false, 0ms, 6s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vkctest::LoopbackServer server(60s);
        server.route("/check/currentversion.php", vkctest::Reply::drip("16.1" + std::string(100, ' '), 1000ms));
        // The preferences made before the start: no first run, so no welcome and no other alert before the check's.
        std::vector<std::string> args = orthixsim::mode("0");
        const std::vector<std::string> address = orthixsim::updateServer(server.url(""));
        args.insert(args.end(), address.begin(), address.end());
        args.insert(args.end(), {"--answer", "About Orthix=click:Check for updates", "--menu", "Orthix..."});
        if (c.wait)
            args.insert(args.end(), {"--wait", "Adobe Illustrator"});
        // Judged by the request's own times as hostsim logs them: its send and the close of its handle, hostsim's
        // start-up and shutdown (slow on a busy machine) left out.
        args.insert(args.begin(), {"--log-http", at("http.tsv")});
        const Outcome run = hostsim(args);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        std::ifstream log(at("http.tsv"));
        ASSERT_TRUE(log.is_open()) << "no log written";
        std::string verb, url, began, ended;
        const bool sent = std::getline(log, verb, '\t') && std::getline(log, url, '\t') &&
                          std::getline(log, began, '\t') && std::getline(log, ended);
        // Quitting at once may end the check before its worker sent anything.
        EXPECT_TRUE(sent || !c.wait) << "no request logged";
        if (sent) {
            EXPECT_EQ(verb, "GET");
            EXPECT_NE(url.find("/check/currentversion.php"), std::string::npos) << url;
            EXPECT_NE(ended, "open") << "the request was never let go";
            const auto took =
                std::chrono::duration<double>(ended == "open" ? 1e9 : std::stod(ended) - std::stod(began));
            EXPECT_GE(took, c.atLeast);
            EXPECT_LT(took, c.below);
            EXPECT_FALSE(std::getline(log, verb)) << "a second request";
        }
        // Quitting at once may end the request before it reached the server.
        if (c.wait) {
            EXPECT_EQ(server.requestCount(), 1u);
        }
        EXPECT_LE(server.requestCount(), 1u);
        const std::vector<std::string> said = lines(run.out);
        EXPECT_EQ(std::count(said.begin(), said.end(), timedOut), c.wait ? 1 : 0) << run.out;
        EXPECT_TRUE(server.waitForAllClosed(5s)) << "the request was let go";
    }
}

} // namespace
