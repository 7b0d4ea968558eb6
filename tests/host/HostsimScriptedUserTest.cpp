// hostsim's scripted user: --answer scripts for dialogs, the --click, --choose, --wait and --snap steps, the
// printed dialog: and url: lines, and the command lines it refuses. The test plug-in's panel "Probe" holds a button
// "Ask" (a modal dialog "Question" with a "Yes" button that opens an address), a disabled "Off" and a list of
// "One", "Two", "Three".
#include <string>
#include <vector>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"

using vkctest::exists;
using vkctest::expectInOrder;
using vkctest::expectRefusal;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

namespace {

const std::string kPlugin = std::string("--plugin '") + HOST_TEST_PLUGIN + "'";
const std::string kPanel = "HOST_TEST_PLUGIN_SHOW_PANEL=Probe HOST_TEST_PLUGIN_PANEL_CONTROLS=1";

TEST(HostsimScriptedUser, AScriptedUserAnswersTheDialogAClickOpensAndTheStepsActByRealInput) {
    const vkctest::TempFolder dirFolder;
    const std::string dir = dirFolder.dir().string();
    Outcome run = runHostsim(kPlugin + " --screenshot " + quoted(dir) +
                                 " --answer 'Question=snap;click:Yes' --click Probe/Ask --wait url"
                                 " --choose Probe/Two --snap Probe --click Probe/Ask",
                             kPanel);
    EXPECT_EQ(run.status, 0) << run.output;
    expectInOrder(run.output, {
                                  "hostsim: screenshot \"" + dir + "/02-Question.png\"",
                                  "hostsim: screenshot \"" + dir + "/03-Question.png\"",
                                  // As they happened: the dialog ends before the plug-in hears its answer.
                                  "dialog: Question [] -> snap, click \"Yes\"",
                                  "TestPlugin question answered 1",
                                  "url: https://example.test/yes",
                                  "hostsim: clicked \"Ask\" in \"Probe\"",
                                  "hostsim: waited for \"url\"",
                                  "TestPlugin chose row 1",
                                  "hostsim: chose \"Two\" in \"Probe\"",
                                  "hostsim: screenshot \"" + dir + "/05-Probe.png\"",
                                  // No script left for the second showing: the user escapes it.
                                  "dialog: Question [] -> key Escape",
                                  "TestPlugin question answered 2",
                              });
    EXPECT_TRUE(exists(dir + "/05-Probe.png"));
    // One address opened: the escaped showing opened none.
    size_t urls = 0;
    for (size_t at = run.output.find("\nurl: "); at != std::string::npos; at = run.output.find("\nurl: ", at + 1))
        ++urls;
    EXPECT_EQ(urls, 1u) << run.output;
}

// A dialog that Escape does not end, as a plug-in whose cancel button does nothing makes it: the loop gives it up, and
// the run says so and fails, where a person would have been left in front of it.
TEST(HostsimScriptedUser, ADialogThatNoEscapeEndsFailsTheRunNamingIt) {
    const Outcome run = runHostsim(kPlugin + " --click Probe/Ask", kPanel + " HOST_TEST_PLUGIN_STUBBORN=1");
    EXPECT_EQ(run.status, 1) << run.output;
    expectInOrder(run.output, {"dialog: Question [] -> key Escape",
                               "hostsim: the window \"Question\" did not end: modal loop never ended"});
}

// A name that finds nothing (a control's caption, a menu item's name) is answered with what there is to name.
TEST(HostsimScriptedUser, AStepOrAScriptThatCannotActFailsTheRunWithItsLine) {
    struct Case {
        std::string args;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"--click Probe/Nope", 1,
         "hostsim: --click: no enabled \"Nope\" in \"Probe\"; the enabled controls are \"Ask\""},
        {"--click Probe/Off", 1, "hostsim: --click: no enabled \"Off\" in \"Probe\"; the enabled controls are \"Ask\""},
        {"--click Elsewhere/Ask", 1,
         "hostsim: --click: no enabled \"Ask\" in \"Elsewhere\"; no window of that title is shown"},
        {"--choose Probe/Four", 1,
         "hostsim: --choose: no entry \"Four\" in \"Probe\"; its entries are \"One\", \"Two\", \"Three\""},
        {"--choose Elsewhere/One", 1,
         "hostsim: --choose: no entry \"One\" in \"Elsewhere\"; no window of that title is shown"},
        {"--set Probe/Nope=1", 1,
         "hostsim: --set: no control beside \"Nope\" in \"Probe\"; no label has a control beside it"},
        {"--tool Nope", 1,
         "hostsim: --tool: no tool \"Nope\"; there are none (a tool is named by its name or its title)"},
        {"--answer Question=click:No --click Probe/Ask", 1,
         "hostsim: --answer: \"Question\": click \"No\": no enabled control; the enabled controls are \"Yes\", "
         "\"Later\""},
        {"--menu Nothing", 1,
         "hostsim: the plug-in \"HostTestPlugin\" has no menu item \"Nothing\"; there are none (an item's full name is "
         "its group's name, "
         "a space and its text; its text alone names it too)"},
        {"--answer 'Question=click:Yes;type:x' --click Probe/Ask", 1,
         "hostsim: --answer: \"Question\": ended before \"type:x\""},
        {"--answer Question= --answer Question=click:Yes --click Probe/Ask", 1,
         "hostsim: --answer: \"Question\": 1 showing(s) never came"},
        {"--snap Probe", 2, "hostsim: --snap and the snap action write pictures: they need --screenshot"},
        {"--answer Question=snap", 2, "hostsim: --snap and the snap action write pictures: they need --screenshot"},
        {"--env 'HOST_TEST_PLUGIN_SERVER={server}/check'", 2,
         "hostsim: --env: HOST_TEST_PLUGIN_SERVER names the address of --serve's server: there is no --serve"},
        {"--serve /a=1 --serve /a=2", 2, "hostsim: --serve: /a is given twice"},
        {"--serve a=1", 2, "hostsim: --serve: \"a=1\" is no PATH=TEXT with PATH from \"/\""},
        {"--env =1", 2, "hostsim: --env: \"=1\" is no NAME=VALUE"},
        {"--answer Question=key:F5", 2, "hostsim: --answer: unknown key \"F5\""},
        {"--answer Question=hold:Shift", 2, "hostsim: --answer: only Alt can be held, not \"Shift\""},
        {"--answer click:Yes", 2, "hostsim: --answer: \"click:Yes\" is no TITLE=ACTIONS"},
        {"--click Ask", 2, "hostsim: --click: \"Ask\" is no WINDOW/NAME"},
        {"--choose Probe/", 2, "hostsim: --choose: \"Probe/\" is no WINDOW/NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        expectRefusal(runHostsim(kPlugin + " " + c.args, kPanel), c.status, c.line);
    }
}

// --serve's server runs on a loopback port of its own; --env hands the plug-in its address wherever {server} stands.
TEST(HostsimScriptedUser, AServedPathIsOnALoopbackPortThatThePlugInIsPointedAt) {
    Outcome run = runHostsim(kPlugin + " --serve /check=16.1 --env 'HOST_TEST_PLUGIN_SERVER=at {server}/check'",
                             "HOST_TEST_PLUGIN_SETTINGS=1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(", server at http://127.0.0.1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("/check\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("{server}"), std::string::npos) << run.output;
}

} // namespace
