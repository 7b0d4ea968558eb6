// One life of the application in the test's process: a simulated host, the application's data folder in a fresh
// temporary folder (XDG_DATA_HOME), and the host's messages of start-up, the application starting and stopping and
// shutdown played to the entry point. TearDown ends a life still running and fails the test when anything acquired
// was not released, the host recorded a fault or a dead-handle call, or blocks, strings or contexts were left.
#pragma once

#include "Host.h"
#include "HostEvents.h"
#include "HostPanels.h"
#include "TempFolder.h"
#include "env_guards.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);
extern "C" const HostResourceTable* VkcResourceTable();

namespace win32sim {
class Image;
}

namespace apptest {

class AppSession : public ::testing::Test {
protected:
    AppSession();
    ~AppSession() override;
    void TearDown() override;

    // Start-up and the application started; each life starts on the same host, as the next launch does.
    void start();
    // The application shutting down and shutdown.
    void quit();
    bool running() const;

    std::string prefsFolder() const;
    std::string prefsFile() const;
    // The file's "Prefs" object with its member order; a null value when the file is missing or unreadable.
    nlohmann::ordered_json prefsMembers() const;
    void writePrefsFile(const std::string& text) const;

    // The messages of the alerts shown since the last call, each checked to have had one button.
    std::vector<std::string> takeAlerts();

    // The plug-in's live items and subscriptions.
    std::vector<hostsim::MenuItemInfo> ownItems() const;
    const hostsim::MenuItemInfo* item(const std::string& name) const;
    std::vector<std::string> ownSubscriptions() const;

    // ---- the plug-in's host panel, seen and used as a user does
    // The record of the plug-in's one live panel; nothing when it has none or more than one.
    std::optional<hostsim::HostPanelRecord> ownPanel() const;
    // The visible child of the panel's content whose text is `caption` (UTF-8), or whose window class is `caption`
    // when no text matches; null when there is none.
    HostWindowRef panelControl(const std::string& caption) const;
    // A left click at the centre of that control, then the posted input run; false when the click would not reach it.
    bool clickPanelControl(const std::string& caption);
    // The user opens the panel's pop-up menu with a click and clicks the entry reading `text` in its list; false when
    // the list did not open or holds no such entry.
    bool choosePanelEntry(const std::string& text);
    // The panel's picture as the host's frame shows it, after the paints it waits for.
    win32sim::Image panelPicture() const;

    // Set in a derived fixture's constructor to start from an empty data folder, so that the first start is the
    // plug-in's first run with its welcome; otherwise a preferences file with no members is there before it.
    bool firstStart = false;

    vkctest::TempFolder base;
    testenv::EnvGuard dataHome{"XDG_DATA_HOME"};
    testenv::EnvGuard home{"HOME"};
    hostsim::Host host;
    HostPluginRef plugin = nullptr;

private:
    mutable std::vector<hostsim::MenuItemInfo> items_;
};

} // namespace apptest
