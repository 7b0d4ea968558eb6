// The in-process client of the lifecycle tests: the hooks (defined once, in LifecycleTest.cpp) register what the
// current test's Client says, and the fixture sends the host's messages to the entry point.
#pragma once

#include <gtest/gtest.h>

#include "Host.h"
#include "HostNotifierSuite.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkccorePlugin.h"
#include "win32sim.h"
#include "win32sim_resource.h"

#include <sstream>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);
extern "C" const HostResourceTable* VkcResourceTable();

namespace lifecycletest {

// What the hooks do, set by each test.
struct Client {
    std::ostringstream log;
    bool setupResult = true;
    bool setupThrows = false;
    bool startupThrows = false;
    bool shutdownThrows = false;
    bool destroyThrows = false;
    // The set-up also sets a pre-shutdown callback, which marks "pre-shutdown" (and throws when asked).
    bool withPreShutdown = false;
    bool preShutdownThrows = false;
    int setups = 0;
    int destroyed = 0;
    std::vector<std::pair<bool, bool>> flagsInStartup; // (isStartingUp, isStartedUp)
    std::vector<std::string> marks;

    void onStartup();
    void onShutdown();
    void onPreShutdown();
};

extern Client* gClient;

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        gClient = &client;
        win32sim::clearDebugOutput();
        // The client lives in the test program: its resources are the program's, where its alerts find the template.
        win32sim::setModuleResources(nullptr, VkcResourceTable());
    }
    void TearDown() override {
        if (vkc::core::Plugin::instance())
            host.send(plugin, "SP Interface", "Shutdown");
        gClient = nullptr;
        EXPECT_EQ(vkc::core::Plugin::instance(), nullptr);
        for (const auto& entry : vkc::aip::suiteTable())
            *entry.variable = nullptr;
        vkc::aip::sSPBasic = nullptr;
        win32sim::setModuleResources(nullptr, nullptr);
    }

    void notify(const char* type) {
        HostNotifierMessage record{};
        record.type = type;
        host.send(plugin, "AI Notifier", "AI Notify", &record);
    }

    // The "StartupLog" lines since the last call.
    std::vector<std::string> logLines() {
        auto all = lines(client.log.str());
        client.log.str("");
        return all;
    }

    Client client;
    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Lifecycle Client", &PluginMain, VkcResourceTable());
};

// Started with a document open: the fixture of the tests that work through the running plug-in's facade.
class StartedLifecycle : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        ASSERT_NE(host.openDocument(), nullptr);
        host.send(plugin, "SP Interface", "Startup");
        facade = vkc::core::Plugin::instance();
        ASSERT_NE(facade, nullptr);
    }

    vkc::core::Plugin* facade = nullptr;
};

} // namespace lifecycletest
