// The host's tool suite: plug-in tools of the toolbox and the host's selected tool. Not in the framework's suite
// list; the tool classes acquire it themselves under this name and version.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostToolOpaque* HostToolHandle;

constexpr const char* kHostToolSuiteName = "AI Tool Suite";
constexpr int32_t kHostToolSuiteVersion = 1;

struct HostAIToolSuite {
    HostErr (*addTool)(HostPluginRef plugin, const char* name, int32_t options, HostToolHandle* tool);
    HOST_UNUSED_ENTRIES(unused1, 3);
    HostErr (*setToolOptions)(HostToolHandle tool, int32_t options);
    HOST_UNUSED_ENTRIES(unused5, 1);
    // With no tool selected: success and a null tool.
    HostErr (*getSelectedTool)(HostToolHandle* tool);
    HostErr (*setSelectedTool)(HostToolHandle tool);
    // What the toolbox shows of a tool: its title and tip (UTF-8), the pair of icon resource identifiers it draws
    // with (normal, then dark) and its kind (20: the identifiers name SVG icons).
    HostErr (*setToolTitle)(HostToolHandle tool, const char* title);
    HostErr (*setToolTip)(HostToolHandle tool, const char* tip);
    HostErr (*setToolIcons)(HostToolHandle tool, int16_t first, int16_t second);
    HostErr (*setToolKind)(HostToolHandle tool, int32_t kind);
};
HOST_SUITE_ENTRY(HostAIToolSuite, addTool, 0);
HOST_SUITE_ENTRY(HostAIToolSuite, setToolOptions, 4);
HOST_SUITE_ENTRY(HostAIToolSuite, getSelectedTool, 6);
HOST_SUITE_ENTRY(HostAIToolSuite, setSelectedTool, 7);
HOST_SUITE_ENTRY(HostAIToolSuite, setToolTitle, 8);
HOST_SUITE_ENTRY(HostAIToolSuite, setToolTip, 9);
HOST_SUITE_ENTRY(HostAIToolSuite, setToolIcons, 10);
HOST_SUITE_ENTRY(HostAIToolSuite, setToolKind, 11);
}
