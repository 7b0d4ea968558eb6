/*
 * Installs the menu, notifier, timer and tool suites into one host.
 */
#include "HostState.h"

namespace hostsim {

void installEventSuites(Host& host) {
    installMenuSuite(host);
    installNotifierSuite(host);
    installTimerSuite(host);
    installToolSuite(host);
}

} // namespace hostsim
