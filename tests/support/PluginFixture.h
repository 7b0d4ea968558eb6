// The framework's plug-in object living in the test's process beside a simulated host: the host, the plug-in's
// reference there (with the test's resources), the plug-in object, its three globals records and, when asked for,
// the host-application facade. Teardown takes the facade down, sweeps the suites, takes everything down and fails
// the test when the host recorded a suite call made without holding the suite, or still counts a suite, a block, a
// string, a path, an open resource filter or an application context the plug-in left behind. It also fails when a
// container or UID wrapper is still registered, or (unless the test says otherwise) when the host's ledger shows a
// reference left on a container or UID of an open document, or one given back once too often.
#pragma once

#include "Host.h"
#include "HostResources.h"
#include "HostTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vkc::aip {
class BasePlugin;
struct __PluginGlobals;
} // namespace vkc::aip
namespace vkc::pui {
struct __PluginGlobals;
}
namespace vkc::core {
class Dispatcher;
struct __PluginGlobals;
} // namespace vkc::core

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

    // Takes the core globals record off the chain, so that handles find no registry, as before start-up and after
    // shutdown; reattaching puts the same record back. TearDown reattaches a detached record before releasing it.
    void detachCoreGlobals();
    void reattachCoreGlobals();

    // The host's call log from here on, empty.
    void startLog() {
        host.setCallLogEnabled(true);
        host.clearCallLog();
    }
    // The calls of one suite (and entry) logged since the log was last cleared.
    size_t calls(const std::string& suite, int entry = -1) const {
        size_t count = 0;
        for (const hostsim::HostCall& call : host.callLog())
            count += call.suite == suite && (entry < 0 || call.entry == entry);
        return count;
    }

    // Set before SetUp runs (in the derived fixture's constructor).
    bool withFacade = false;
    const HostResourceTable* resources = nullptr;
    // The entry point the host's messages reach; none by default.
    HostPluginMainProc entry = nullptr;
    // The plug-in's file as the host reports it; the host's default when empty.
    std::string pluginPath;
    // A core dispatcher in `core`, deleted before the host-side one, as the core layer's shutdown does.
    bool withCoreDispatcher = false;
    // The notifiers the host layer's start-up subscribes (application started and shutdown, document changed,
    // current layer) and the interface layer's brightness notifier, whose callback counts into brightnessRuns.
    bool withInternalNotifiers = false;
    // The entry makes the plug-in object itself: SetUp sends "Startup" and TearDown "Shutdown" through the host,
    // `plugin` stays empty. The test program defines the entry's hooks.
    bool startThroughEntry = false;
    // A test that leaves host references behind on purpose (a wrapper dropped while no document is current) says so.
    bool expectReferencesBalanced = true;

    hostsim::Host host;
    HostPluginRef pluginRef = nullptr;
    std::unique_ptr<vkc::aip::BasePlugin> plugin;
    std::unique_ptr<vkc::core::Dispatcher> core;
    int brightnessRuns = 0;

private:
    vkc::core::__PluginGlobals* detachedCore_ = nullptr;
};

} // namespace vkctest
