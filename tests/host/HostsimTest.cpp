// The hostsim program run as a user runs it: its exit status and what it prints.
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome hostsim(const std::string& args, const std::string& environment = {}) {
    Outcome run;
    std::string command = environment + " '" + HOST_TEST_HOSTSIM + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0)
        run.output.append(buf, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace

TEST(Hostsim, RunsAPluginThroughStartupAndShutdown) {
    Outcome run = hostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    size_t started = run.output.find("TestPlugin started as HostTestPlugin");
    size_t stopped = run.output.find("TestPlugin shut down");
    size_t unloaded = run.output.find("hostsim: unloaded");
    EXPECT_NE(started, std::string::npos) << run.output;
    EXPECT_LT(started, stopped) << run.output;
    EXPECT_NE(stopped, std::string::npos) << run.output;
    EXPECT_LT(stopped, unloaded) << run.output;
}

TEST(Hostsim, PrintsEachFaultAndFailsTheRun) {
    Outcome run = hostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "'", "HOST_TEST_PLUGIN_STALE_CALL=1");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string fault =
        "hostsim: fault: \"SP Plug-ins Suite\" 5 entry 22 called while no loaded plug-in holds the suite\n";
    EXPECT_NE(run.output.find(fault), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(fault), run.output.rfind(fault)) << "once:\n" << run.output;
    EXPECT_NE(run.output.find("hostsim: unloaded"), std::string::npos) << "the session still runs whole\n"
                                                                       << run.output;
}

TEST(Hostsim, FailsClearlyOnWhatIsNotAPlugin) {
    struct Case {
        std::string args;
        int status;
        const char* message;
    } const cases[] = {
        {std::string("--plugin '") + HOST_TEST_NOT_A_PLUGIN + "'", 1, "hostsim: cannot load plug-in"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN_WRONG_KIND + "'", 1, "kind is 'SPEX', expected 'SPEA'"},
        {"", 2, "usage: hostsim --plugin PATH"},
        {"--bogus", 2, "usage: hostsim --plugin PATH"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 0", 2, "--stress SESSIONS [--seed SEED]"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 5x", 2, "--stress SESSIONS [--seed SEED]"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 5 --seed -1", 2, "--stress SESSIONS"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --seed 5", 2, "--stress SESSIONS"},
        {std::string("--plugin '") + HOST_TEST_PLUGIN + "' --stress 5 --menu Orthix", 2, "--stress SESSIONS"},
        {std::string("--plugin '") + HOST_TEST_NOT_A_PLUGIN + "' --stress 5", 1, "hostsim: cannot load plug-in"},
    };
    for (const Case& c : cases) {
        Outcome run = hostsim(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

// What the user sees when the plug-in throws or crashes: every line up to the failure, in the order it was written
// (stdout and stderr share the pipe here, so buffering would reorder them or lose them in a crash), and the message
// it failed on.
TEST(Hostsim, AThrowOrACrashOfThePluginLeavesEveryEarlierLineAndNamesTheMessage) {
    const std::string loaded = "hostsim: loaded \"HostTestPlugin\"";
    const std::string started = "hostsim: \"SP Interface\"/\"Startup\" done";
    struct Case {
        const char* environment;
        int status;
        std::vector<std::string> lines;
    } const cases[] = {
        {"HOST_TEST_PLUGIN_THROW_ON='SP Interface/Startup'",
         1,
         {loaded,
          "hostsim: the plug-in threw on \"SP Interface\"/\"Startup\": asked to throw on SP Interface/Startup\n"}},
        {"HOST_TEST_PLUGIN_THROW_ON='SP Interface/Shutdown'",
         1,
         {loaded, "TestPlugin started as HostTestPlugin", started,
          "hostsim: the plug-in threw on \"SP Interface\"/\"Shutdown\": asked to throw on SP Interface/Shutdown\n"}},
        {"ulimit -c 0; HOST_TEST_PLUGIN_ABORT_ON='SP Interface/Shutdown'", 128 + SIGABRT, {loaded, started}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        Outcome run = hostsim(std::string("--plugin '") + HOST_TEST_PLUGIN + "'", c.environment);
        EXPECT_EQ(run.status, c.status) << run.output;
        size_t at = 0;
        for (const std::string& line : c.lines) {
            size_t found = run.output.find(line, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << run.output;
            at = found == std::string::npos ? at : found + line.size();
        }
        EXPECT_EQ(run.output.find("threw"), run.output.rfind("threw")) << "one line\n" << run.output;
    }
}

TEST(Hostsim, LoadsABareNameFromTheWorkingDirectory) {
    const std::string plugin = HOST_TEST_PLUGIN;
    const std::string folder = plugin.substr(0, plugin.rfind('/'));
    const std::string name = plugin.substr(plugin.rfind('/') + 1);
    Outcome run = hostsim("--plugin '" + name + "'", "cd '" + folder + "' &&");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("hostsim: loaded \"HostTestPlugin\" from /"), std::string::npos) << run.output;
}
