// hostsim --host-prefs: the host's preferences are read from the file at start and written back at exit.
#include "Host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class HostsimPrefs : public ::testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    int run() {
        std::string command = std::string(FACADE_HOSTSIM) + " --plugin " + FACADE_TEST_PLUGIN + " --host-prefs " +
                              path + " > /dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

} // namespace
