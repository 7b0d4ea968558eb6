// The host layer's process-wide state, found through vkc::aip::__hostGlobals().
#pragma once

#include "HostFontSuite.h"
#include "HostToolSuite.h"
#include "vkcutilsList.h"
#include "vkcutilsMap.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vkc::pui {
struct __PluginGlobals;
}

namespace vkc::aip {

class Suite;
class Localizer;
class Illustrator;
class Font;
class BaseTool;

// A suite is registered under its exact name and the version asked for.
using SuiteKey = std::pair<std::string, int32_t>;

struct __PluginGlobals {
    // Owned by the interface layer, which hangs it here and takes it down again.
    pui::__PluginGlobals* uiGlobals = nullptr;
    // Number of current holders per suite.
    utils::Map<SuiteKey, int32_t> suiteRegistry;
    // The plug-in's tools by host handle, for the tool messages; each tool's public record owns it, not this table.
    utils::Map<HostToolHandle, BaseTool*> toolTable;
    // The one wrapper per host font key; a wrapper enters when made and leaves when its last reference goes.
    utils::Map<HostFontKey, Font*> fontTable;
    // Created and deleted by the plug-in object, never by this record.
    Localizer* localizer = nullptr;
    Illustrator* illustrator = nullptr;
    // Held suites in the order their counts first rose to 1; the shutdown sweep deletes them, this record does not.
    utils::List<Suite*> suiteList;
};

} // namespace vkc::aip
