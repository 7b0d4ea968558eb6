// The host's tool suite: plug-in tools and the selected tool. Selecting sends no tool message.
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
        s.events.tools[id] = __HostTool{name, options, handleId(plugin)};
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

} // namespace

void installToolSuite(Host& host) {
    HostAIToolSuite suite{};
    suite.addTool = &addTool;
    suite.setToolOptions = &setToolOptions;
    suite.getSelectedTool = &getSelectedTool;
    suite.setSelectedTool = &setSelectedTool;
    host.installSuite(kHostToolSuiteName, kHostToolSuiteVersion, suite);
}

std::vector<ToolInfo> tools(const Host& host) {
    std::vector<ToolInfo> out;
    for (const auto& [id, t] : host.state().events.tools)
        out.push_back(ToolInfo{handleRef<HostToolHandle>(id), t.name, t.options, handleRef<HostPluginRef>(t.owner)});
    return out;
}

HostToolHandle selectedTool(const Host& host) {
    return handleRef<HostToolHandle>(host.state().events.selectedTool);
}

} // namespace hostsim
