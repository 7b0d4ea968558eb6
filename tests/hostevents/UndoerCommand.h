// A plug-in in the test's process whose one menu item, "Tool Palettes Undoer", runs what the test hands it: a
// command is one host message, so what it changes is one undo step.
#pragma once

#include "Host.h"
#include "HostEvents.h"
#include "HostMenuSuite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace undoer {

inline std::function<void()>& pendingCommand() {
    static std::function<void()> command;
    return command;
}

inline HostErr commandMain(const char* caller, const char* selector, void*) {
    if (pendingCommand() && std::string(caller) == "AI Menu" && std::string(selector) == "AI Go")
        pendingCommand()();
    return kHostNoErr;
}

class Command {
public:
    explicit Command(hostsim::Host& host) : host_(host) {
        const HostPluginRef plugin = host.addInProcessPlugin("Undoer", &commandMain);
        HostMenuItemData data{"Tool Palettes", nullptr};
        EXPECT_EQ(static_cast<const HostAIMenuSuite*>(host.suiteTable("AI Menu Suite", 10))
                      ->addMenuItem(plugin, "Tool Palettes Undoer", &data, 1, &item_),
                  kHostNoErr);
    }
    ~Command() { pendingCommand() = nullptr; }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The user chooses the item and `run` is its command; the host's answer to the choice.
    HostErr operator()(std::function<void()> run) {
        pendingCommand() = std::move(run);
        const HostErr err = hostsim::chooseMenuItem(host_, item_);
        pendingCommand() = nullptr;
        return err;
    }

private:
    hostsim::Host& host_;
    HostMenuItemHandle item_ = nullptr;
};

} // namespace undoer
