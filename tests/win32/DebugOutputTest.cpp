#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

TEST(DebugOutput, EachCallIsOneEntryCutAtFirstZero)
{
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
