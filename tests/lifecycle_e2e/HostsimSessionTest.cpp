// The hostsim program playing a whole session to the "Lifecycle Client" file: the order of the host's messages as
// the client marks them, and the exit status when the plug-in cannot be unloaded.
#include "../support/HostsimRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using vkctest::Outcome;

// Built before this program, wherever the build puts it.
std::string hostsimPath() {
    return HOSTSIM_PATH;
}

Outcome run(const std::string& mode, const std::string& args, const std::string& plugin = LIFECYCLE_CLIENT_PATH) {
    return vkctest::runHostsim("--plugin " + vkctest::quoted(plugin) + " " + args,
                               "LIFECYCLE_CLIENT=" + vkctest::quoted(mode));
}

// The client's marks in the order they were printed.
std::vector<std::string> clientMarks(const std::string& output) {
    std::vector<std::string> marks;
    const std::string prefix = "client: ";
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1)) {
        const size_t end = output.find('\n', at);
        marks.push_back(output.substr(at + prefix.size(), end - at - prefix.size()));
    }
    return marks;
}

TEST(HostsimSession, PlaysEachMessageInOrderAndFailsWhenThePluginStaysLocked) {
    ASSERT_EQ(access(hostsimPath().c_str(), X_OK), 0) << hostsimPath();
    struct Case {
        const char* mode;
        const char* args;
        int status;
        std::vector<std::string> marks;
        const char* said; // a line the run prints
    };
    const Case cases[] = {
        {"",
         "--menu Client",
         0,
         {"setup", "startup", "postStartup", "menuUpdate", "menu", "menuUpdate", "preShutdown", "shutdown", "destroy"},
         "hostsim: unloaded"},
        {"", "", 0, {"setup", "startup", "postStartup", "preShutdown", "shutdown", "destroy"}, "hostsim: unloaded"},
        // A host that will not add the framework's shutdown notifier still gets the pre-shutdown, at the shutdown.
        {"",
         "--fail 'AI Notifier Suite:3:0@2'",
         0,
         {"setup", "startup", "postStartup", "preShutdown", "shutdown", "destroy"},
         "will run at the plug-in's shutdown instead"},
        // The core shutdown stops at the client's throw, so nothing unlocks the plug-in.
        {"shutdown-throws",
         "",
         1,
         {"setup", "startup", "postStartup", "preShutdown", "shutdown", "destroy"},
         "holds 1 lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.args);
        const Outcome outcome = run(c.mode, c.args);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_EQ(clientMarks(outcome.output), c.marks) << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("fault"), std::string::npos) << outcome.output;
    }
}

// A plug-in whose resources lack the dialog template its alerts are made from shows no alert: the debugger output
// names the missing template and the run fails; the client as shipped shows its alert and passes.
TEST(HostsimSession, APluginWhoseAlertCannotBeShownFailsTheRun) {
    struct Case {
        const char* name;
        std::string plugin;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"without the template", BARE_CLIENT_PATH, 1,
         "hostsim: a dialog of the plug-in could not be shown: no dialog template #20 in its resources (a vkc plug-in "
         "gets the framework's template #20 with vkc_resource_table(... WINDOW_RESOURCES))"},
        {"without the template", BARE_CLIENT_PATH, 1,
         "vkc: no dialog template 20 in the plug-in's resources: the dialog cannot be shown; the framework's template "
         "comes with vkc_resource_table(... WINDOW_RESOURCES)"},
        {"as shipped", LIFECYCLE_CLIENT_PATH, 0, "alert: Client chose\\nits item [OK] -> OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run("menu-alerts", "--menu Client", c.plugin);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_NE(outcome.output.find(std::string(c.said) + "\n"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("hostsim: unloaded"), std::string::npos) << outcome.output;
    }
}

} // namespace
