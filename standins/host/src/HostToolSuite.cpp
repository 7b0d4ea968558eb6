// The host's tool suite: plug-in tools, what the toolbox shows of them, and the selected tool. A tool selected through
// the suite is selected as the user selects one (chooseTool): the tools hear "AI Deselect" and "AI Select", so a
// plug-in that selects its own tool learns it is current as it would from the toolbox. The host's own "AI Select" and
// "AI Deselect" (playTool) move the selection too.
#include "HostEvents.h"
#include "HostState.h"

namespace hostsim {

namespace {

// Holds the plug-in tools and turns toolbox and mouse actions into the messages a tool hears. The
// suite entries work on tool records in the events state, found by handle. The functions after
// them act as the user: chooseTool, clickTool and doubleClickTool build on each other, and
// playGesture and releaseGesture address the selected tool. All of these send through playTool,
// which also moves the selection, so none of them writes the selected tool itself.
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
        // The new options replace the old ones whole, so a caller that wants to add a flag must
        // pass the existing ones along with it.
        it->second.options = options;
        return kHostNoErr;
    });
}

HostErr getSelectedTool(HostToolHandle* tool) {
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, 6, [&](__HostState& s) -> HostErr {
        // Having no tool selected is not an error here: the stored selection is handed out as it
        // is. Only a missing output pointer fails.
        if (!tool)
            return kHostBadParameterErr;
        *tool = handleRef<HostToolHandle>(s.events.selectedTool);
        return kHostNoErr;
    });
}

HostErr setSelectedTool(HostToolHandle tool) {
    // Inside the entry the handle is only checked; nothing is selected yet.
    HostErr known = runEntry(kHostToolSuiteName, kHostToolSuiteVersion, 7, [&](__HostState& s) -> HostErr {
        return s.events.tools.count(handleId(tool)) ? kHostNoErr : kHostDeadHandleErr;
    });
    // The messages go out after the entry's own work: a plug-in's answer to them is not the suite call's result.
    if (known == kHostNoErr)
        chooseTool(*Host::current(), tool);
    return known;
}

// One of the entries that change what the toolbox shows of a known tool.
template <class Change> HostErr changeTool(int entry, HostToolHandle tool, Change&& change) {
    // The tool is looked up before the change runs, so an unknown tool gives the dead-handle error
    // even when the text passed with it is null.
    return runEntry(kHostToolSuiteName, kHostToolSuiteVersion, entry, [&](__HostState& s) -> HostErr {
        auto it = s.events.tools.find(handleId(tool));
        if (it == s.events.tools.end())
            return kHostDeadHandleErr;
        return change(it->second);
    });
}

HostErr setToolTitle(HostToolHandle tool, const char* title) {
    return changeTool(8, tool, [&](__HostTool& t) -> HostErr {
        // Null is refused before the record is touched, so the old title stays. An empty string is
        // accepted and stored.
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
    // Both icon numbers are replaced together and stored without a check of their range.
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

// Returns copies of the records, so the list does not follow later changes to the tools.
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

HostErr chooseTool(Host& host, HostToolHandle tool) {
    const __HostEventsState& events = host.state().events;
    if (!events.tools.count(handleId(tool)))
        return kHostDeadHandleErr;
    const HostToolHandle before = selectedTool(host);
    // Choosing the current tool succeeds without a message. clickTool relies on telling this case
    // apart itself, to send a reselect instead.
    if (before == tool)
        return kHostNoErr;
    // The old tool hears that it is left before the new one hears that it is chosen. Its answer is
    // dropped: a tool cannot refuse to be deselected, and only the answer to the select message is
    // returned.
    if (before) {
        ToolPlay deselect;
        playTool(host, before, "AI Deselect", deselect);
    }
    ToolPlay select;
    return playTool(host, tool, "AI Select", select);
}

HostErr clickTool(Host& host, HostToolHandle tool) {
    if (!host.state().events.tools.count(handleId(tool)))
        return kHostDeadHandleErr;
    // A click on another tool selects it; only a click on the tool already current is a reselect.
    if (selectedTool(host) != tool)
        return chooseTool(host, tool);
    ToolPlay reselect;
    return playTool(host, tool, "AI Reselect", reselect);
}

HostErr doubleClickTool(Host& host, HostToolHandle tool) {
    const HostErr clicked = clickTool(host, tool);
    // Only a dead-handle result stops here. After another error from the click the options message
    // still goes out.
    if (clicked == kHostDeadHandleErr)
        return clicked;
    ToolPlay options;
    const HostErr asked = playTool(host, tool, "AI Edit Options", options);
    // The click's error wins over the one from the options message, being the earlier of the two.
    return clicked ? clicked : asked;
}

namespace {

// One message of a gesture with the selected tool at a point, Shift held or not.
HostErr playMouse(Host& host, HostToolHandle tool, const char* selector, HostRealPoint at, bool shift) {
    ToolPlay message;
    message.cursor = at;
    message.event.modifiers = shift ? kHostShiftKeyModifier : 0;
    return playTool(host, tool, selector, message);
}

} // namespace

HostErr playGesture(Host& host, HostRealPoint from, HostRealPoint to, int drags, bool shift, bool release) {
    // Taken once, so the whole gesture goes to one tool even if a handler selects another on the
    // way.
    const HostToolHandle tool = selectedTool(host);
    if (!tool)
        return kHostDeadHandleErr;
    HostErr first = kHostNoErr;
    const auto play = [&](const char* selector, HostRealPoint at) {
        const HostErr e = playMouse(host, tool, selector, at, shift);
        // Keeps the first error but lets the gesture run on, so the tool still gets its remaining
        // drags and its mouse up after a failed message.
        first = first ? first : e;
    };
    play("AI Track Cursor", from);
    play("AI Mouse Down", from);
    for (int i = 1; i <= drags; ++i) {
        // Drags are spaced evenly and the last one reaches the end point: from 0 to 100 with 4
        // drags they fall at 25, 50, 75 and 100. With 0 drags the loop is skipped, so there is no
        // division by zero.
        const float t = float(i) / float(drags);
        play("AI Mouse Drag", HostRealPoint{from.h + (to.h - from.h) * t, from.v + (to.v - from.v) * t});
    }
    // Without release the gesture is left open at its last drag, for releaseGesture to finish.
    if (release)
        play("AI Mouse Up", to);
    return first;
}

HostErr releaseGesture(Host& host, HostRealPoint at, bool shift) {
    // Asks for the selected tool afresh, so the mouse up goes to whichever tool is selected now,
    // even if the gesture began with another.
    const HostToolHandle tool = selectedTool(host);
    if (!tool)
        return kHostDeadHandleErr;
    return playMouse(host, tool, "AI Mouse Up", at, shift);
}

} // namespace hostsim
