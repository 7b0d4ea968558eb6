// hostsim --host-prefs: the host's preferences are read from the file at start and written back at exit.
#include "../support/HostsimRun.h"
#include "../support/TempFolder.h"
#include "Host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class HostsimPrefs : public ::testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    int run() {
        return vkctest::runHostsim("--plugin " + vkctest::quoted(FACADE_TEST_PLUGIN) + " --host-prefs " +
                                   vkctest::quoted(path))
            .status;
    }
    std::string text() const {
        std::ifstream in(path);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::string path = ::testing::TempDir() + "hostsim-prefs-" + std::to_string(getpid());
};

TEST_F(HostsimPrefs, AFirstRunWritesTheHostsDefaults) {
    std::remove(path.c_str());
    ASSERT_EQ(run(), 0);
    hostsim::Host host;
    host.clearPreferences();
    ASSERT_TRUE(host.loadPreferences(path));
    double angle = -1;
    EXPECT_TRUE(host.realPreference("", "constrain/angle", &angle));
    EXPECT_EQ(angle, 0.0);
}

TEST_F(HostsimPrefs, StoredValuesAreReadAndWrittenBack) {
    // "%41" is an escaped "A": only a file that was read and rewritten says "A".
    std::ofstream(path) << "hostsim-preferences 1\ni\tQz%41\tlaunched\t2\n";
    ASSERT_EQ(run(), 0);
    EXPECT_NE(text().find("i\tQzA\tlaunched\t2\n"), std::string::npos) << text();
}

TEST_F(HostsimPrefs, AFileThatIsNotPreferencesStopsTheRunAndIsLeftAlone) {
    std::ofstream(path) << "something else\n";
    EXPECT_NE(run(), 0);
    EXPECT_EQ(text(), "something else\n");
}

// Only a regular file is read: a pipe would block the run and a device could be read without end. The run stops at
// once with one line and leaves the file as it was.
TEST(HostsimPrefsFile, AnythingButARegularFileStopsTheRunWithOneLine) {
    const vkctest::TempFolder temporary;
    const std::string folder = temporary.dir().string();
    const std::string pipe = temporary.path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero"), folder}) {
        SCOPED_TRACE(path);
        // A run that hangs ends after a while as a failure of its own (124), not as a hung test.
        // Bounded: a run that read /dev/zero into its output must not fill this process.
        const vkctest::Outcome run = vkctest::runShell("timeout 20 " + vkctest::quoted(HOSTSIM_PATH) + " --plugin " +
                                                           vkctest::quoted(FACADE_TEST_PLUGIN) + " --host-prefs " +
                                                           vkctest::quoted(path) + " 2>&1",
                                                       65536);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, "hostsim: " + path + ": not a regular file\n");
    }
    struct stat info {};
    ASSERT_EQ(stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is left alone";
}

} // namespace
