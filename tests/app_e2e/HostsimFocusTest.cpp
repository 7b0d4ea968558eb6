// Where the keyboard focus is, as a user of the example plug-ins and Orthix meets it through hostsim's scripted user:
// back where the user was after an alert, where the program sends it, walked by Tab in a panel, and the button Enter
// presses drawn with the emphasised frame, in either theme.
#include "../support/HostsimRun.h"
#include "../support/PngPicture.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "OrthixHostsim.h"

// Named: the area's files are compiled together, and the interface test has a picture reader of its own.
namespace hostsim_focus {

namespace fs = std::filesystem;

// A picture read back from its PNG file: straight RGB per pixel.
using Picture = vkctest::PngPicture;
using vkctest::readPng;

bool differs(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48)
            return true;
    return false;
}

// A window's picture with its client area's origin: the frame is as wide on each side and below, the caption above.
struct Window {
    Picture picture;
    int left = 0;
    int top = 0;

    Window(const fs::path& path, int clientWidth, int clientHeight) : picture(readPng(path)) {
        left = (picture.width - clientWidth) / 2;
        top = picture.height - clientHeight - left;
    }
    uint32_t at(int x, int y) const { return picture.pixel(left + x, top + y); }

    // How far in from `x - 4`, along row `y` of the client area, the first pixel that stands out from the
    // background at `x - 4` lies: a button drawn with the emphasised frame stands out one ring earlier than another.
    int firstInk(int x, int y) const {
        const uint32_t background = at(x - 4, y);
        for (int step = 0; step < 12; ++step)
            if (differs(at(x - 4 + step, y), background))
                return step;
        return 12;
    }

    // The pixels of the client rectangle that stand out from its top left pixel.
    int ink(int x, int y, int width, int height) const {
        const uint32_t background = at(x, y);
        int count = 0;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                count += differs(at(column, row), background) ? 1 : 0;
        return count;
    }
};

// The pictures a run wrote of the window titled `title`, in order.
std::vector<fs::path> picturesOf(const fs::path& dir, const std::string& title) {
    std::vector<fs::path> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored))
        if (std::regex_match(entry.path().filename().string(), std::regex("[0-9]+-" + title + "\\.png")))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string focusOn(const std::string& key, const std::string& className, const std::string& text) {
    return "key " + key + " (focus on " + className + " \"" + text + "\")";
}

std::string pressed(const std::string& key, const std::string& className, const std::string& text) {
    return "hostsim: pressed \"" + key + "\" in \"Tally\"; the focus is on " + className + " \"" + text +
           "\" in \"Tally\"";
}

// The button rows of the dialogs whose frames are looked at: the left edges of the two buttons, client coordinates.
struct ButtonPair {
    int clientWidth;
    int clientHeight;
    int middleRow;
    int focusedLeft;
    int otherLeft;
};

using Check = std::function<void(const fs::path& screens)>;

// Once Tab has put the focus on the non-default push button, that one is drawn with the emphasised frame and the
// default-styled one is not.
Check frameFollowsFocus(const std::string& title, ButtonPair pair) {
    return [=](const fs::path& screens) {
        const std::vector<fs::path> shots = picturesOf(screens, title);
        ASSERT_FALSE(shots.empty());
        const Window window(shots.back(), pair.clientWidth, pair.clientHeight);
        ASSERT_GT(window.picture.width, pair.clientWidth);
        EXPECT_LT(window.firstInk(pair.focusedLeft, pair.middleRow), window.firstInk(pair.otherLeft, pair.middleRow))
            << "the focused button's outer ring stands out, the default one's does not";
    };
}

TEST(HostsimFocus, TheFocusGoesWhereTheUserAndTheProgramSendItAndEnterPressesTheFramedButton) {
    const std::string tallyItem = "Tool Palettes Tally";
    const std::string aboutLine =
        "dialog: About Orthix [Version 16.0.9.2 | Copyright Quazel. All rights reserved.] -> ";
    const std::string updateLine = "dialog: Update Orthix [Orthix update available: 16.1 | days] -> ";
    const std::string box = "Check for updates every";
    const std::string acknowledged =
        "alert: Orthix was built with the Velkor plug-in framework; (https://velkor.example/) [OK] -> OK";
    std::vector<std::string> update = orthixsim::versionReply("16.1", 25);
    update.insert(update.end(), {"--host-version", "25.0", "--open", "floor-plan.svg", "--select", "all", "--menu",
                                 "Objects Paths Popup Orthix", "--wait", "Update Orthix"});
    std::vector<std::string> orthix = orthixsim::mode("0");
    const std::vector<std::string> noServer = orthixsim::updateServer("http://127.0.0.1:1");
    orthix.insert(orthix.end(), noServer.begin(), noServer.end());
    const auto with = [](std::vector<std::string> front, const std::vector<std::string>& back) {
        front.insert(front.begin(), back.begin(), back.end());
        return front;
    };

    struct Case {
        const char* name;
        const char* plugin;
        const char* environment;
        std::vector<std::string> args;
        std::vector<std::string> lines; // printed in this order, each not again after it
        int status = 0;
        Check pictures = nullptr;
    };
    const Case cases[] = {
        // The dialog checks what was typed with an alert and stays up: the next keys go on in the field.
        {"an outside plug-in's dialog alerts on bad input",
         LIFECYCLE_CLIENT_PATH,
         "LIFECYCLE_CLIENT=dialog-checks",
         {"--answer", "Client Count=type:x;key:Enter;snap;type:\\b7;key:Enter", "--menu", "Client"},
         {"alert: The count must be a whole number. [OK] -> OK", "client: count 7",
          R"(dialog: Client Count [Count] -> type "x", key Enter, snap, type "\b7", key Enter)"},
         0,
         [](const fs::path& screens) {
             const std::vector<fs::path> shots = picturesOf(screens, "Client_Count");
             ASSERT_FALSE(shots.empty());
             const Window after(shots.back(), 240, 92);
             ASSERT_GT(after.picture.width, 240);
             // The caret right of the "x": a line as tall as the text, taller than the letter.
             int caret = 0;
             for (int x = 80; x < 100; ++x)
                 caret = std::max(caret, after.ink(x, 23, 1, 16));
             EXPECT_GT(caret, 11);
         }},
        {"Tally's note with an alert raised while typing",
         TALLY_PATH,
         "",
         {"--open", "floor-plan.svg", "--menu", tallyItem, "--set", "Tally/Note=abc", "--menu", tallyItem, "--key",
          "Backspace", "--key", "Tab"},
         {pressed("Backspace", "EDIT", "ab"), "tally: note \"ab\"", pressed("Tab", "msctls_trackbar32", "")}},
        // Unticked by Space, the box keeps the focus through the warning; ticked again, the field has it, its text
        // selected, so "7" replaces it.
        {"the update dialog unticked and ticked by Space",
         ORTHIX_PATH,
         "",
         with(update, {"--answer", "Update Orthix=key:Shift+Tab;key:Space;key:Space;type:7;key:Tab;key:Shift+Tab"}),
         {"alert: Are you sure you want to disable this? Update checks to this version of Orthix are recommended at "
          "least every 60 days. [OK] -> OK",
          updateLine + focusOn("Shift+Tab", "BUTTON", box) + ", key Space, key Space, type \"7\", " +
              focusOn("Tab", "BUTTON", "Not Now") + ", " + focusOn("Shift+Tab", "EDIT", "7") + ", key Escape"}},
        // After its alert the focus is on the box itself: a Space presses nothing, Tab reaches the first control.
        {"the About box's acknowledgements, then Tab",
         ORTHIX_PATH,
         "",
         with(orthix, {"--answer", "About Orthix=key:Shift+Tab;key:Shift+Tab;key:Space;key:Space;key:Tab", "--menu",
                       "Orthix..."}),
         {acknowledged, aboutLine + focusOn("Shift+Tab", "BUTTON", "OK") + ", " +
                            focusOn("Shift+Tab", "BUTTON", "Acknowledgements") + ", key Space, key Space, " +
                            focusOn("Tab", "BUTTON", "Check for updates") + ", key Escape"}},
        // The panel's Go gives the focus back to the host's main window: no window of the plug-in has it.
        {"the Orthix panel's Go",
         ORTHIX_PATH,
         "",
         with(orthix, {"--open", "floor-plan.svg", "--select", "all", "--menu", "Tool Palettes Orthix", "--click",
                       "Orthix/Go", "--key", "Tab"}),
         {"hostsim: clicked \"Go\" in \"Orthix\"", "hostsim: --key: no window of a plug-in has the focus"},
         1},
        // The field's value-changed callback unfocuses it as Tab leaves it: the walk goes on, a field reached has
        // its text selected.
        {"Tab and Shift+Tab round the update dialog",
         ORTHIX_PATH,
         "",
         with(update, {"--answer", "Update Orthix=key:Tab;snap;key:Tab;key:Tab;key:Tab;type:5;key:Shift+Tab;"
                                   "key:Shift+Tab;key:Shift+Tab;key:Shift+Tab;type:6;key:Tab"}),
         {updateLine + focusOn("Tab", "BUTTON", "Not Now") + ", snap, " + focusOn("Tab", "BUTTON", "Get Update") +
          ", " + focusOn("Tab", "BUTTON", box) + ", " + focusOn("Tab", "EDIT", "60") + ", type \"5\", " +
          focusOn("Shift+Tab", "BUTTON", box) + ", " + focusOn("Shift+Tab", "BUTTON", "Get Update") + ", " +
          focusOn("Shift+Tab", "BUTTON", "Not Now") + ", " + focusOn("Shift+Tab", "EDIT", "5") + ", type \"6\", " +
          focusOn("Tab", "BUTTON", "Not Now") + ", key Escape"},
         0,
         frameFollowsFocus("Update_Orthix", ButtonPair{320, 200, 174, 20, 165})},
        // Enter presses the focused Cancel, which is the button drawn framed: nothing is stamped.
        {"Stamp's dialog with the focus on Cancel",
         STAMP_PATH,
         "",
         {"--open", "floor-plan.svg", "--select", "all", "--answer", "Stamp Label=type:abc;key:Tab;snap;key:Enter",
          "--menu", "Tool Palettes Stamp Label..."},
         {R"(dialog: Stamp Label [Label] -> type "abc", key Tab (focus on BUTTON "Cancel"), snap, key Enter)"},
         0,
         frameFollowsFocus("Stamp_Label", ButtonPair{260, 92, 66, 20, 135})},
        // The panel's tab order: slider, stepper, note, round both ways; the focused slider is framed.
        {"Tally's panel by Tab",
         TALLY_PATH,
         "",
         {"--open", "floor-plan.svg", "--menu", tallyItem,  "--set", "Tally/Note=ab", "--snap", "Tally", "--key",
          "Tab",    "--snap",         "Tally",  "--key",    "Tab",   "--key",         "Tab",    "--key", "Shift+Tab",
          "--key",  "Shift+Tab",      "--key",  "Shift+Tab"},
         {pressed("Tab", "msctls_trackbar32", ""), pressed("Tab", "AfxWnd", ""), pressed("Tab", "EDIT", "ab"),
          pressed("Shift+Tab", "AfxWnd", ""), pressed("Shift+Tab", "msctls_trackbar32", ""),
          pressed("Shift+Tab", "EDIT", "ab")},
         0,
         [](const fs::path& screens) {
             const std::vector<fs::path> shots = picturesOf(screens, "Tally");
             ASSERT_GE(shots.size(), 2u);
             const Window before(shots[shots.size() - 2], 240, 132);
             const Window focused(shots.back(), 240, 132);
             ASSERT_EQ(before.picture.width, 240);
             // The slider's top and bottom rows (68, 28, 164 x 20 in the panel) hold the focus frame's dots.
             int changed = 0;
             for (int y : {28, 47})
                 for (int x = 68; x < 232; ++x)
                     changed += differs(before.at(x, y), focused.at(x, y)) ? 1 : 0;
             EXPECT_GT(changed, 80) << "the focus frame round the slider";
         }},
    };
    for (const char* theme : {"light", "dark"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + theme);
            const vkctest::TempFolder folder;
            const fs::path dir = folder.dir();
            fs::copy_file(fs::path(EXAMPLES_DIR) / "floor-plan.svg", dir / "floor-plan.svg");
            std::string command = "cd " + vkctest::quoted(dir.string()) + " && HOME=" + vkctest::quoted(dir.string()) +
                                  " " + c.environment + " " + vkctest::quoted(HOSTSIM_PATH) + " --plugin " +
                                  vkctest::quoted(c.plugin) + " --app-data appdata --theme " + theme +
                                  " --screenshot screens";
            for (const std::string& arg : c.args)
                command += " " + vkctest::quoted(arg);
            const vkctest::Outcome run = vkctest::runShell(command + " 2>&1");
            EXPECT_EQ(run.status, c.status) << run.output;
            size_t from = 0;
            for (const std::string& line : c.lines) {
                const size_t at = vkctest::findLine(run.output, line, from);
                EXPECT_NE(at, std::string::npos) << line << "\n" << run.output;
                if (at == std::string::npos)
                    continue;
                EXPECT_EQ(vkctest::findLine(run.output, line, at + 1), std::string::npos) << "twice: " << line;
                from = at + 1;
            }
            if (c.pictures)
                c.pictures(dir / "screens");
        }
    }
}

} // namespace hostsim_focus
