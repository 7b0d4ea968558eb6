// "AI URL Suite" 2: whether the host opens web addresses, and opening one (logged as received).
#include "HostState.h"
#include "win32sim.h"

namespace hostsim {

namespace {

constexpr const char* kUrl = "AI URL Suite";
constexpr int32_t kUrlVersion = 2;

HostBool isUrlSupported() {
    return runValueEntry(kUrl, kUrlVersion, 0, HostBool(0),
                         [](__HostState& s) { return HostBool(s.app.urlSupported ? 1 : 0); });
}

HostBool openUrl(const char* address) {
    return runValueEntry(kUrl, kUrlVersion, 1, HostBool(0), [&](__HostState& s) {
        if (!address)
            return HostBool(0);
        s.app.urlLog.emplace_back(address);
        s.app.urlDebugMarks.push_back(win32sim::debugOutputWritten());
        return HostBool(s.app.urlOpens ? 1 : 0);
    });
}

} // namespace

void installUrlSuite(Host& host) {
    HostAIURLSuite suite{};
    suite.isUrlSupported = &isUrlSupported;
    suite.openUrl = &openUrl;
    host.installSuite(kUrl, kUrlVersion, suite);
}

} // namespace hostsim
