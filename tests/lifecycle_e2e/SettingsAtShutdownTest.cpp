// Tally saves its settings at pre-shutdown. Whether or not the host adds the framework's shutdown notifier, what the
// user set in one run reaches the preferences file and the next run starts from it.
#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostsimSettingsAtShutdown, ReachThePreferencesFileWhenTheHostCannotAnnounceTheShutdown) {
    struct Case {
        const char* name;
        const char* fail; // hostsim's --fail, or nothing
    };
    const Case cases[] = {
        {"the host adds the shutdown notifier", ""},
        {"the host will not add it", "--fail 'AI Notifier Suite:3:0@2'"},
    };
    const std::string tally = "--plugin " + vkctest::quoted(TALLY_PATH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vkctest::TempFolder folder;
        const std::string appData = " --app-data " + vkctest::quoted(folder.dir().string());
        const vkctest::Outcome set = vkctest::runHostsim(tally + appData + " " + c.fail +
                                                         " --menu 'Tool Palettes Tally' --set Tally/Step=up"
                                                         " --set 'Tally/Note=kept at shutdown'");
        EXPECT_EQ(set.status, 0) << set.output;
        EXPECT_NE(readFile(folder.path("Tally/Preferences")).find("\"kept at shutdown\""), std::string::npos)
            << set.output;
        const vkctest::Outcome next = vkctest::runHostsim(tally + appData);
        EXPECT_NE(vkctest::findLine(next.output, "tally: settings step 2, note \"kept at shutdown\""),
                  std::string::npos)
            << next.output;
    }
}

} // namespace
