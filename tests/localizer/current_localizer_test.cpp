/*
 * Checks that currentLocalizer returns the very pointer held in the plug-in's globals record,
 * including null.
 */
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipLocalizer.h"
#include "vkcaip__PluginGlobals.h"

#include <gtest/gtest.h>

namespace {

class CurrentLocalizerWithPlugin : public vkctest::PluginFixture {};

TEST_F(CurrentLocalizerWithPlugin, IsTheRecordsLocalizer) {
    ASSERT_NE(hostGlobals(), nullptr);
    hostGlobals()->localizer = nullptr;
    EXPECT_EQ(vkc::aip::currentLocalizer(), nullptr);

    vkc::aip::Localizer localizer;
    hostGlobals()->localizer = &localizer;
    EXPECT_EQ(vkc::aip::currentLocalizer(), &localizer);
    // The localizer is a local variable, so the record must drop its pointer before this function
    // returns.
    hostGlobals()->localizer = nullptr;
}

} // namespace
