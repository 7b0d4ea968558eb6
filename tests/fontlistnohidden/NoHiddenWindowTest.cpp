/*
 * Calls the font list handler directly while the hidden window handle is null, and checks that it
 * stops early and leaves the cached list untouched.
 */
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
#include "vkccore__IntPluginHandlers.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "win32sim.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class NoHiddenWindowTest : public vkctest::PluginFixture {};

TEST_F(NoHiddenWindowTest, FontListIsKeptWithoutTheHiddenWindow) {
    ASSERT_EQ(vkc::plat::hiddenWindowHandle.load(), nullptr);
    // The plug-in logs until it is gone, after this body.
    static std::ostringstream log;
    plugin->registerDebugStream("StartupLog", &log);
    LOGFONTW kept{};
    // A non-zero weight tells the kept entry from a fresh one that operator[] would insert with
    // weight 0.
    kept.lfWeight = 700;
    coreGlobals()->platformFonts["Kept"] = kept;

    vkc::core::__onFontListChanged(coreGlobals(), plugin.get());
    EXPECT_EQ(log.str(), "Starting intermediate plugin font list change handler\n"
                         "vkc_plat utility dialog appears to be missing\n");
    ASSERT_EQ(coreGlobals()->platformFonts.size(), 1u);
    EXPECT_EQ(coreGlobals()->platformFonts["Kept"].lfWeight, 700);
    EXPECT_EQ(win32sim::liveDeviceContexts(), 0u);
}

} // namespace
