// "AI Context Suite" 6: the main window and the stack of application contexts plug-ins push around their work.
#include "HostState.h"

namespace hostsim {

namespace {

// Each entry runs inside runEntry and answers an error code. Pushing adds a fresh handle number to
// a vector that popping shortens from its back, so contexts must be popped in the reverse order of
// their pushes. Both calls also note the handles they dealt with in s.app.observed.
constexpr const char* kContext = "AI Context Suite";
constexpr int32_t kContextVersion = 6;

HostErr getPlatformAppWindow(HostWindowRef* window) {
    return runEntry(kContext, kContextVersion, 0, [&](__HostState&) -> HostErr {
        if (!window)
            return kHostBadParameterErr;
        *window = Host::current()->mainWindow();
        return *window ? kHostNoErr : kHostOutOfMemoryErr;
    });
}

HostErr pushAppContext(HostPluginRef plugin, HostAppContextRef* context) {
    return runEntry(kContext, kContextVersion, 1, [&](__HostState& s) -> HostErr {
        if (!context)
            return kHostBadParameterErr;
        if (!s.plugin(plugin))
            return kHostDeadHandleErr;
        uint64_t id = newHandleId();
        s.app.contexts.push_back(id);
        *context = handleRef<HostAppContextRef>(id);
        s.app.observed.pushedContexts.push_back(*context);
        return kHostNoErr;
    });
}

HostErr popAppContext(HostAppContextRef context) {
    return runEntry(kContext, kContextVersion, 2, [&](__HostState& s) -> HostErr {
        s.app.observed.poppedContexts.push_back(context);
        // Only the latest context can be popped: with 1 and then 2 pushed, popping 1 is refused
        // and both stay. The handle was recorded above before this test, so refused pops show in
        // poppedContexts too.
        if (s.app.contexts.empty() || s.app.contexts.back() != handleId(context))
            return kHostBadParameterErr;
        s.app.contexts.pop_back();
        return kHostNoErr;
    });
}

} // namespace

void installContextSuite(Host& host) {
    HostAIContextSuite suite{};
    suite.getPlatformAppWindow = &getPlatformAppWindow;
    suite.pushAppContext = &pushAppContext;
    suite.popAppContext = &popAppContext;
    host.installSuite(kContext, kContextVersion, suite);
}

} // namespace hostsim
