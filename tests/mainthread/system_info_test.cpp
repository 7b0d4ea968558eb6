/*
 * Checks what the platform layer reports about the running system, against simulated Windows
 * state: the main thread's id, the modifier keys held and the Windows version as a single number.
 * For keys and version the core layer has a function of the same name, which must give the same
 * answer. The fixtures reset the simulated state, so that one test's keys or version do not reach
 * the next.
 */
#include "vkccoreSystemInfo.h"
#include "vkcplatSystemInfo.h"

#include <win32sim.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MainThread, FoundFromAnyThreadAndFailsWithoutSnapshot) {
    uint32_t id = 0;
    ASSERT_TRUE(vkc::plat::mainThreadId(&id));
    // The test body itself runs on the main thread, so its own id is the expected one; the worker
    // below must find the same id and not its own.
    EXPECT_EQ(id, GetCurrentThreadId());

    bool workerFound = false;
    uint32_t fromWorker = 0;
    std::thread([&] { workerFound = vkc::plat::mainThreadId(&fromWorker); }).join();
    EXPECT_TRUE(workerFound);
    EXPECT_EQ(fromWorker, id);

    // The lookup depends on a thread snapshot. When that fails it must return false and leave the
    // output as it was, which the 77 makes visible.
    win32sim::failNext(win32sim::Failure::ThreadSnapshot);
    uint32_t untouched = 77;
    EXPECT_FALSE(vkc::plat::mainThreadId(&untouched));
    EXPECT_EQ(untouched, 77u);
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override { win32sim::resetKeys(); }
    void TearDown() override { win32sim::resetKeys(); }
};

TEST_F(Keys, HeldKeysMapToFlags) {
    struct Case {
        bool shift, alt, control;
        uint32_t flags;
    };
    // The flags are bits that add up: Shift is 1, Alt 2 and Control 4, so Shift with Control gives
    // 5.
    const Case cases[] = {{false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2},
                          {false, false, true, 4},  {true, false, true, 5},  {true, true, true, 7}};
    for (const auto& c : cases) {
        win32sim::resetKeys();
        win32sim::setKeyState(VK_SHIFT, c.shift);
        win32sim::setKeyState(VK_MENU, c.alt);
        win32sim::setKeyState(VK_CONTROL, c.control);
        EXPECT_EQ(vkc::plat::modifierKeys(), c.flags);
        EXPECT_EQ(vkc::core::modifierKeys(), c.flags);
    }
}

TEST_F(Keys, OnlyAKeyHeldNowCounts) {
    struct Case {
        const char* name;
        void (*press)();
        uint32_t flags;
    };
    const Case cases[] = {
        // Typing a capital letter leaves Shift released but "pressed since the last look".
        {"Shift pressed and released", [] { win32sim::tapKey(VK_SHIFT); }, 0},
        {"Alt pressed and released", [] { win32sim::tapKey(VK_MENU); }, 0},
        {"Ctrl pressed and released", [] { win32sim::tapKey(VK_CONTROL); }, 0},
        {"Alt still held after a tap",
         [] {
             // The tap comes first so that both states are present at once; the earlier press must
             // not hide that the key is down now.
             win32sim::tapKey(VK_MENU);
             win32sim::setKeyState(VK_MENU, true);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::resetKeys();
        c.press();
        EXPECT_EQ(vkc::plat::modifierKeys(), c.flags);
        EXPECT_EQ(vkc::core::modifierKeys(), c.flags);
    }
}

class Version : public ::testing::Test {
protected:
    void TearDown() override { win32sim::resetWindowsVersion(); }
};

TEST_F(Version, CodeOfTheNewestSatisfiedSystem) {
    struct Case {
        DWORD major, minor;
        WORD servicePack;
        int32_t code;
    };
    // A code is major * 10000 + minor * 100 + service pack, taken from the newest known system
    // that the version satisfies. So 7.0 falls back to 60300 and 6.1 SP2 to 60101, while 5.0,
    // below the whole list, still gets the lowest code, 50100.
    const Case cases[] = {
        {10, 0, 0, 100000}, {11, 0, 0, 100000}, {6, 3, 0, 60300}, {7, 0, 0, 60300}, {6, 2, 0, 60200}, {6, 1, 2, 60101},
        {6, 1, 1, 60101},   {6, 1, 0, 60100},   {6, 0, 2, 60002}, {6, 0, 1, 60001}, {6, 0, 0, 60000}, {5, 1, 3, 50103},
        {5, 1, 2, 50102},   {5, 1, 1, 50101},   {5, 1, 0, 50100}, {5, 0, 0, 50100},
    };
    for (const auto& c : cases) {
        win32sim::setWindowsVersion(c.major, c.minor, c.servicePack);
        EXPECT_EQ(vkc::plat::osVersionCode(), c.code) << c.major << "." << c.minor << " SP" << c.servicePack;
        EXPECT_EQ(vkc::core::osVersionCode(), c.code);
    }
}

TEST_F(Version, ComparesHierarchically) {
    win32sim::resetWindowsVersion();
    // The major number decides first: 10.0 satisfies 6.1 SP1 although its minor number and service
    // pack are both lower.
    EXPECT_TRUE(vkc::plat::osVersionAtLeast(6, 1, 1));
    EXPECT_TRUE(vkc::plat::osVersionAtLeast(10, 0, 0));
    EXPECT_FALSE(vkc::plat::osVersionAtLeast(10, 0, 1));
    EXPECT_FALSE(vkc::plat::osVersionAtLeast(10, 1, 0));
}

} // namespace
