// What a plug-in adds at start-up (menu items, notifiers, panels, tools, annotators, timers), held to one rule: a
// feature the plug-in cannot do without refuses the start-up with a message naming it; any other one the host would
// not make is told to the user, named, and the plug-in goes on without it. Nothing is lost without a word.
#pragma once

#include <string>
#include <vector>

namespace vkc::core {

class StartupFeatures {
public:
    // `plugin` is the name the messages give the plug-in ("Tally").
    explicit StartupFeatures(std::string plugin);

    // Notes a feature the plug-in cannot do without; `made` as the host answered. Returns `made`.
    bool required(const std::string& feature, bool made);
    // Notes a feature the plug-in can go on without. Returns `made`.
    bool optional(const std::string& feature, bool made);

    // Called at the end of each start-up stage. Throws std::runtime_error ("Orthix could not add the menu item
    // ...; it cannot start without it.") when a required feature is missing, which refuses the start-up; otherwise
    // shows one alert naming the optional features missing since the last call ("Tally could not add its panel; it
    // goes on without it.").
    void finish();

private:
    std::string plugin_;
    std::vector<std::string> required_;
    std::vector<std::string> optional_;
    size_t told_ = 0; // optional features already named in an alert
};

} // namespace vkc::core
