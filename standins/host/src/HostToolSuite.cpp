// The host's tool suite: plug-in tools, what the toolbox shows of them, and the selected tool. Selecting through the
// suite sends no tool message; the host's own "AI Select" and "AI Deselect" (playTool) move the selection too.
#include "HostEvents.h"
#include "HostState.h"

namespace hostsim {

namespace {

HostErr addTool(HostPluginRef plugin, const char* name, int32_t options, HostToolHandle* tool) {
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, 0, [&](__HostState& s) -> HostErr {
        if (!name || !tool)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        uint64_t id = newHandleId();
        __HostTool& made = s.events.tools[id];
        made.name = name;
        made.options = options;
        made.owner = handleId(plugin);
        *tool = handleRef<HostToolHandle>(id);
        return kHostNoErr;
    });
}

HostErr setToolOptions(HostToolHandle tool, int32_t options) {
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, 4, [&](__HostState& s) -> HostErr {
        auto it = s.events.tools.find(handleId(tool));
        if (it == s.events.tools.end())
            return kHostDeadHandleErr;
        it->second.options = options;
        return kHostNoErr;
    });
}

HostErr getSelectedTool(HostToolHandle* tool) {
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, 6, [&](__HostState& s) -> HostErr {
        if (!tool)
            return kHostBadParameterErr;
        *tool = handleRef<HostToolHandle>(s.events.selectedTool);
        return kHostNoErr;
    });
}

HostErr setSelectedTool(HostToolHandle tool) {
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, 7, [&](__HostState& s) -> HostErr {
        if (!s.events.tools.count(handleId(tool)))
            return kHostDeadHandleErr;
        s.events.selectedTool = handleId(tool);
        return kHostNoErr;
    });
}

// One of the entries that change what the toolbox shows of a known tool.
template <class Change> HostErr changeTool(int entry, HostToolHandle tool, Change&& change) {
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.events.tools.find(handleId(tool));
        if (it == s.events.tools.end())
            return kHostDeadHandleErr;
        return change(it->second);
    });
}

HostErr setToolTitle(HostToolHandle tool, const char* title) {
    return changeTool(8, tool, [&](__HostTool& t) -> HostErr {
        if (!title)
            return kHostBadParameterErr;
        t.title = title;
        return kHostNoErr;
    });
}

HostErr setToolTip(HostToolHandle tool, const char* tip) {
    return changeTool(9, tool, [&](__HostTool& t) -> HostErr {
        if (!tip)
            return kHostBadParameterErr;
        t.tip = tip;
        return kHostNoErr;
    });
}

HostErr setToolIcons(HostToolHandle tool, int16_t first, int16_t second) {
    return changeTool(10, tool, [&](__HostTool& t) -> HostErr {
        t.icon1 = first;
        t.icon2 = second;
        return kHostNoErr;
    });
}

HostErr setToolKind(HostToolHandle tool, int32_t kind) {
    return changeTool(11, tool, [&](__HostTool& t) -> HostErr {
        t.kind = kind;
        return kHostNoErr;
    });
}

} // namespace

void installToolSuite(Host& host) {
    HostAIToolSuite suite{};
    suite.addTool = &addTool;
    suite.setToolOptions = &setToolOptions;
    suite.getSelectedTool = &getSelectedTool;
    suite.setSelectedTool = &setSelectedTool;
    suite.setToolTitle = &setToolTitle;
    suite.setToolTip = &setToolTip;
    suite.setToolIcons = &setToolIcons;
    suite.setToolKind = &setToolKind;
    host.installSuite(kHostToolSuiteName, kHostToolSuiteVersion, suite);
}

std::vector<ToolInfo> tools(const Host& host) {
    std::vector<ToolInfo> out;
    for (const auto& [id, t] : host.state().events.tools)
        out.push_back(ToolInfo{handleRef<HostToolHandle>(id), t.name, t.options, handleRef<HostPluginRef>(t.owner),
                               t.title, t.tip, t.icon1, t.icon2, t.kind});
    return out;
}

HostToolHandle selectedTool(const Host& host) {
    return handleRef<HostToolHandle>(host.state().events.selectedTool);
}

} // namespace hostsim
