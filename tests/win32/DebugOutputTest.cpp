#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DebugOutput, EachCallIsOneEntryCutAtFirstZero) {
    win32sim::clearDebugOutput();
    OutputDebugStringA("Beginning base plugin startup\n");
    OutputDebugStringA("");
    OutputDebugStringA("ab\0cd");
    OutputDebugStringW(L"\x00e9t\x00e9");
    OutputDebugStringA(nullptr);
    const std::vector<std::string> expected{"Beginning base plugin startup\n", "", "ab", "\xC3\xA9t\xC3\xA9", ""};
    EXPECT_EQ(win32sim::debugOutput(), expected);
    win32sim::clearDebugOutput();
    EXPECT_TRUE(win32sim::debugOutput().empty());
}

// The echo switch is read once per process, so the check runs in a fresh child process.
TEST(DebugOutput, EchoesToStandardErrorWhenAsked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("VKC_DEBUG_ECHO", "1", 1);
            OutputDebugStringA("echoed line\n");
            OutputDebugStringW(L"wide \x00e9\n");
            std::exit(win32sim::debugOutput().size() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "echoed line\nwide \xC3\xA9\n");
}
