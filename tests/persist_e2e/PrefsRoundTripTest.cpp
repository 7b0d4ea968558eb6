// The client's settings survive unloading: each life loads the file at start-up, changes every kind of value it
// holds at pre-shutdown and saves; a broken file is kept aside and the next life starts from defaults.
#include <gtest/gtest.h>

#include "Host.h"
#include "HostEvents.h"
#include "TempFolder.h"
#include "win32sim.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Binary mode keeps CR LF pairs as they are in the file, which the layout check on the saved array
// depends on. A file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a fresh file shows at start-up and its first save.
const Lines kFirstLife = {
    "client: prefs SaveCount=0 __vn=0 __vs=\"\" flag=true name=\"first\" ratio=0.5 recent=[] runs=0 "
    "tint={\"__b\":0,\"__g\":0,\"__o\":1,\"__r\":0} where={\"__x\":0,\"__y\":0} "
    "window={\"size\":{\"__h\":50,\"__w\":100}}\n",
    "client: prefs saved true 1\n",
};

// The folder and the host last for the whole test, so successive calls of life() share one
// preferences file while the plug-in is loaded and unloaded each time.
class PrefsRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        P = folder_.path("Preferences");
        ASSERT_EQ(::setenv("LIFECYCLE_CLIENT_PREFS", P.c_str(), 1), 0);
        // The debug output is shared by the process; lines left from earlier would otherwise be
        // collected by the first life().
        win32sim::clearDebugOutput();
    }
    void TearDown() override { ::unsetenv("LIFECYCLE_CLIENT_PREFS"); }

    // One life, from loading the plug-in's file to unloading it: the client's preference lines and the loader's.
    Lines life() {
        Lines lines;
        std::string error;
        HostPluginRef plugin = host.load(LIFECYCLE_CLIENT_PATH, &error);
        EXPECT_NE(plugin, nullptr) << error;
        if (!plugin)
            return lines;
        // The order is that of a real session: start-up, the started notice, the shutdown notice,
        // then shutdown. The preferences are loaded and saved along this path, so leaving out a
        // step changes the lines collected.
        EXPECT_EQ(host.send(plugin, "SP Interface", "Startup"), 0);
        hostsim::broadcast(host, "AI Application Started Notifier");
        hostsim::broadcast(host, "AI Application Shutdown Notifier");
        EXPECT_EQ(host.send(plugin, "SP Interface", "Shutdown"), 0);

        // The balance checks run after Shutdown but before unload, while the plug-in reference can
        // still be asked about.
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0) << testing::PrintToString(host.outstandingSuites(plugin));
        EXPECT_EQ(host.lockCount(plugin), 0);
        EXPECT_EQ(host.liveBlocks(), 0u);
        EXPECT_EQ(host.liveStrings(), 0u);
        EXPECT_TRUE(host.unimplementedCalls().empty());
        EXPECT_TRUE(host.faults().empty()) << testing::PrintToString(host.faults());
        EXPECT_TRUE(host.unload(plugin, &error)) << error;

        // Read only after the unload, so output from that step counts too. rfind with position 0
        // tests for a prefix; all other debug output is ignored.
        for (const std::string& chunk : win32sim::debugOutput())
            if (chunk.rfind("client: prefs", 0) == 0 || chunk.rfind("Unusable preferences file", 0) == 0)
                lines.push_back(chunk);
        win32sim::clearDebugOutput();
        return lines;
    }

    hostsim::Host host;
    vkctest::TempFolder folder_;
    std::string P;
};

} // namespace

TEST_F(PrefsRoundTrip, EveryKindOfValueSurvivesReloadsAndABrokenFileIsKeptAside) {
    {
        SCOPED_TRACE("first life, no file");
        EXPECT_EQ(life(), kFirstLife);
    }
    {
        SCOPED_TRACE("second life");
        // Shows what the first life saved after its changes: ratio went from 0.5 to 1.5, flag
        // flipped, recent gained 1 and the width grew from 100 to 101. The name holds a two-byte
        // letter, a line break and a backslash, to test the text handling.
        EXPECT_EQ(life(), (Lines{
                              "client: prefs SaveCount=1 __vn=0 __vs=\"\" flag=false name=\"Zo\xC3\xAB\nC:\\Temp\"\\ "
                              "ratio=1.5 recent=[1] runs=1 tint={\"__b\":0,\"__g\":0.5,\"__o\":1,\"__r\":1} "
                              "where={\"__x\":1,\"__y\":-2.5} window={\"size\":{\"__h\":50,\"__w\":101}}\n",
                              "client: prefs saved true 2\n",
                          }));
    }
    const std::string saved = bytesOf(P);
    // The second life changed the values again before saving, so the counters are at 2, ratio is
    // 4.5 and flag is back to true. Searching for fragments leaves the order of the members open.
    for (const char* kept : {"\"SaveCount\":2,", "\"runs\":2", "\"ratio\":4.5", "\"flag\":true", "\"__x\":2,",
                             "\"__y\":-2.5", "\"__w\":102", "\"name\":\"Zo\xC3\xAB\nC:\\Temp\"\\"}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
    }
    EXPECT_NE(saved.find("\"recent\":\r\n\t\t[\r\n\t\t\t1,\r\n\t\t\t2\r\n\t\t]"), std::string::npos) << saved;

    // Cut off after a key, with no value and both objects still open, so it cannot parse as JSON.
    const std::string broken = "{\"Prefs\":{\"runs\":";
    {
        std::ofstream out(P, std::ios::binary | std::ios::trunc);
        out << broken;
    }
    {
        SCOPED_TRACE("third life, over a broken file");
        // The warning must come first, followed by exactly the first life's lines: SaveCount
        // starts again at 0 instead of going on from 2.
        Lines expected = {"Unusable preferences file " + P + "; kept a copy as " + P +
                          ".corrupt and started from defaults\n"};
        expected.insert(expected.end(), kFirstLife.begin(), kFirstLife.end());
        EXPECT_EQ(life(), expected);
    }
    // Compared byte for byte, because the copy must hold the broken input and not the defaults
    // saved afterwards.
    EXPECT_EQ(bytesOf(P + ".corrupt"), broken);
}
