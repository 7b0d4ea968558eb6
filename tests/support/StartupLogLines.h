// The "StartupLog" lines of a plug-in's start-up, layer by layer, as the in-process and the end-to-end lifecycle
// tests both expect them (without the client's own marks, which each test places itself).
#pragma once

#include <string>
#include <vector>

namespace vkctest {

// From the core layer's first line to the base layer's lock request.
inline const std::vector<std::string> kStartupHeadLines = {
    "Beginning vkc_core plugin startup",     "Passing startup event to intermediate plugin",
    "Beginning intermediate plugin startup", "Passing startup event to UI plugin",
    "Beginning UI plugin startup",           "Passing startup event to base plugin",
    "Beginning base plugin startup",         "Locking plugin (to prevent unloading)",
};
// A granted lock to the end of the intermediate layer.
inline const std::vector<std::string> kStartupBaseLines = {
    "Plugin locked",
    "Setting plugin name",
    "Subscribing to post-startup and pre-shutdown notifiers",
    "Subscribing to required messages",
    "Subscribing to tool messages",
    "Subscribing to document and layer changed notifiers",
    "Ending base plugin startup",
    "Subscribing to UI brightness change notifier",
    "Ending intermediate plugin startup",
};
// The core layer's later steps up to the client's start-up callback; the font handler adds its own two lines.
inline const std::vector<std::string> kStartupCoreLines = {
    "Subscribing to document open/close notifiers",
    "Subscribing to font list changed notifier",
    "Building cached platform font list",
    "Starting intermediate plugin font list change handler",
    "Ending intermediate plugin font list change handler",
    "Registering generic plugin custom art group",
    "Passing startup event to client of vkc_core plugin",
};
inline const std::string kStartupLastLine = "Ending vkc_core plugin startup";

} // namespace vkctest
