#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// The log file is named once per process too: a fresh child process again. Each call is one line of it, and a flushed
// stream's empty chunk is none, as hostsim prints them.
TEST(DebugOutput, GoesLineByLineToTheFileTheEnvironmentNames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = ::testing::TempDir() + "debug-output-log.txt";
    std::remove(path.c_str());
    EXPECT_EXIT(
        {
            setenv("VKC_DEBUG_LOG", path.c_str(), 1);
            OutputDebugStringA("one\n");
            OutputDebugStringA("");
            OutputDebugStringW(L"two \x00e9");
            std::FILE* file = std::fopen(path.c_str(), "rb");
            char text[64] = {};
            const size_t got = file ? std::fread(text, 1, sizeof text - 1, file) : 0;
            std::exit(std::string(text, got) == "one\ntwo \xC3\xA9\n" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::remove(path.c_str());
}
