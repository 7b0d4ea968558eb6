/*
 * Checks how the debug stream cuts text into debugger calls, by comparing the simulator's recorded
 * entries with an exact list. By default each insertion is sent at once; with unitbuf cleared the
 * text gathers until the stream is destroyed. Inner blocks end a stream's life before the last
 * comparison.
 */
#include "vkcutils__WinDebugOStream.h"

#include <win32sim.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Chunks = std::vector<std::string>;
using vkc::utils::__WinDebugOStream;

namespace {

// The recorded output is shared by the whole process, so each test starts by emptying it.
class DebugStream : public ::testing::Test {
protected:
    void SetUp() override { win32sim::clearDebugOutput(); }
};

TEST_F(DebugStream, EachInsertionIsOneCall) {
    {
        __WinDebugOStream s;
        s << "Beginning base plugin startup\n";
        EXPECT_EQ(win32sim::debugOutput(), Chunks{"Beginning base plugin startup\n"});
        s << "a" << 1 << "\n";
        EXPECT_EQ(win32sim::debugOutput(), (Chunks{"Beginning base plugin startup\n", "a", "1", "\n"}));
        // Emptied while the stream still lives, so the check after the block sees only what the
        // destructor sends.
        win32sim::clearDebugOutput();
    }
    // Nothing was left over, so destruction sends only its final empty flush.
    EXPECT_EQ(win32sim::debugOutput(), Chunks{""});
}

TEST_F(DebugStream, SyncWithNothingSendsEmptyText) {
    __WinDebugOStream s;
    s.rdbuf()->pubsync();
    EXPECT_EQ(win32sim::debugOutput(), Chunks{""});
}

TEST_F(DebugStream, WithoutUnitbufTextWaitsForDestruction) {
    {
        __WinDebugOStream s;
        s.unsetf(std::ios_base::unitbuf);
        s << "a";
        s << "b";
        EXPECT_TRUE(win32sim::debugOutput().empty());
    }
    EXPECT_EQ(win32sim::debugOutput(), Chunks{"ab"});
}

TEST_F(DebugStream, ZeroByteCutsTheChunkAndTheRestIsDropped) {
    __WinDebugOStream s;
    // The explicit length 5 passes the zero byte and the tail into the stream. The next insertion
    // then shows that "cd" is not carried over.
    s.write("ab\0cd", 5);
    s << "e";
    EXPECT_EQ(win32sim::debugOutput(), (Chunks{"ab", "e"}));
}

TEST_F(DebugStream, TheModuleInstanceWrites) {
    vkc::utils::__winDebugStream << "General plugin error: -1\n";
    EXPECT_EQ(win32sim::debugOutput(), Chunks{"General plugin error: -1\n"});
    EXPECT_TRUE(vkc::utils::__winDebugStream.good());
}

} // namespace
