// The framework's plug-in object living in the test's process beside a simulated host: the host, the plug-in's
// reference there (with the test's resources), the plug-in object, its three globals records and, when asked for,
// the host-application facade. Teardown takes the facade down, sweeps the suites, takes everything down and fails
// the test when the host still counts a suite, a block, a string, a path, an open resource filter or an application
// context the plug-in left behind.
#pragma once

#include "Host.h"
#include "HostResources.h"
#include "HostTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace vkc::aip {
class BasePlugin;
struct __PluginGlobals;
} // namespace vkc::aip
namespace vkc::pui {
struct __PluginGlobals;
}
namespace vkc::core {
struct __PluginGlobals;
}

namespace vkctest {

class PluginFixture : public ::testing::Test {
protected:
    PluginFixture();
    ~PluginFixture() override;
    void SetUp() override;
    void TearDown() override;

    vkc::aip::__PluginGlobals* hostGlobals() const;
    vkc::pui::__PluginGlobals* uiGlobals() const;
    vkc::core::__PluginGlobals* coreGlobals() const;

    // Set before SetUp runs (in the derived fixture's constructor).
    bool withFacade = false;
    const HostResourceTable* resources = nullptr;
    // The entry point the host's messages reach; none by default.
    HostPluginMainProc entry = nullptr;

    hostsim::Host host;
    HostPluginRef pluginRef = nullptr;
    std::unique_ptr<vkc::aip::BasePlugin> plugin;
};

} // namespace vkctest
