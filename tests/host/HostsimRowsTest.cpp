// hostsim's steps on the rows of list, column and tree views, and its print of the selection: a row is clicked or
// double-clicked by its text or its number, scrolled into view first as a user does; Picker's list follows the
// selection and selects what the user chose in it.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"

namespace {

using vkctest::expectInOrder;
using vkctest::expectRefusal;
using vkctest::Outcome;
using vkctest::quoted;
using vkctest::runHostsim;

const std::string kRows = std::string("--plugin '") + HOST_TEST_PLUGIN + "'";
const std::string kPicker = std::string("--plugin '") + HOST_TEST_PICKER + "'";

// The test plug-in's window "Rows": a list of 30 items, a few shown at once, and a tree of "Shapes" (expanded over
// "Circle" and "Square") and "Hidden" (collapsed over "Inside").
TEST(HostsimRows, ARowIsClickedByItsTextOrNumberScrolledIntoViewFirst) {
    struct Case {
        const char* steps;
        std::vector<std::string> lines;
    } const cases[] = {
        {" --click-row 'Rows/Item 2'",
         {"TestPlugin list row 2 selected", "hostsim: clicked row \"Item 2\" in \"Rows\""}},
        {" --click-row 'Rows/Item 28'",
         {"TestPlugin list row 28 selected", "hostsim: clicked row \"Item 28\" in \"Rows\""}},
        {" --click-row 'Rows/Square'",
         {"TestPlugin tree item Square selected", "hostsim: clicked row \"Square\" in \"Rows\""}},
        {" --double-click-row 'Rows/Item 3'",
         {"TestPlugin list row 3 selected", "hostsim: double-clicked row \"Item 3\" in \"Rows\""}},
        // A double click opens a collapsed item: its children become rows.
        {" --double-click-row Rows/Hidden --click-row Rows/Inside",
         {"TestPlugin tree item Hidden selected", "hostsim: double-clicked row \"Hidden\" in \"Rows\"",
          "TestPlugin tree item Inside selected", "hostsim: clicked row \"Inside\" in \"Rows\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const Outcome run = runHostsim(kRows + c.steps, "HOST_TEST_PLUGIN_ROWS=1");
        EXPECT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output, c.lines);
    }
}

TEST(HostsimRows, ARowThatCannotBeFoundIsNamedWithWhatThereIs) {
    struct Case {
        const char* steps;
        int status;
        const char* line;
    } const cases[] = {
        {" --click-row Rows/Inside", 1,
         "hostsim: --click-row: no row \"Inside\" in \"Rows\"; its rows are \"Item 1\", \"Item 2\""},
        {" --click-row 'Rows/#3'", 1,
         "hostsim: --click-row: no row \"#3\" in \"Rows\"; it has 2 views: name the row by "
         "its text"},
        {" --double-click-row 'Nope/Item 1'", 1,
         "hostsim: --double-click-row: no row \"Item 1\" in \"Nope\"; no window of that title is shown"},
        {" --click-row Rows", 2, "hostsim: --click-row: \"Rows\" is no WINDOW/NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const Outcome run = runHostsim(kRows + c.steps, "HOST_TEST_PLUGIN_ROWS=1");
        if (c.status == 2) {
            expectRefusal(run, c.status, c.line);
            continue;
        }
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
}

// Picker's list has a row per path and shows the selection's first path; a row the user clicks selects that path
// alone, as --selection shows by the paths' ids.
TEST(HostsimRows, APanelsListFollowsTheSelectionAndSelectsTheRowChosen) {
    const vkctest::TempFolder folder;
    const std::string drawing = folder.dir().string() + "/three.svg";
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\">"
                              "<path id=\"a\" d=\"M10 10 L50 10\"/><path id=\"b\" d=\"M10 40 L50 40\"/>"
                              "<path id=\"c\" d=\"M10 70 L50 70\"/></svg>";
    struct Case {
        const char* steps;
        std::vector<std::string> lines;
    } const cases[] = {
        // The host answers the front path first: c, b, a.
        {" --select b", {"picker: the list shows Path 2 at 10, 40"}},
        {" --select b --click-row 'Picker/Path 3 at 10, 10' --selection",
         {"picker: selected Path 3 at 10, 10", "hostsim: clicked row \"Path 3 at 10, 10\" in \"Picker\"",
          "picker: the list shows Path 3 at 10, 10", "hostsim: selection: a"}},
        {" --select all --double-click-row 'Picker/#2' --selection",
         {"picker: the list shows Path 1 at 10, 70", "picker: selected Path 2 at 10, 40", "hostsim: selection: b"}},
        {" --select none --selection", {"picker: the list shows no row", "hostsim: selection: none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const Outcome run = runHostsim(kPicker + " --open " + quoted(drawing) + " --menu Picker" + c.steps);
        EXPECT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output, c.lines);
    }
}

} // namespace
