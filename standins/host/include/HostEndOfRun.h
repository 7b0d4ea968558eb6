// The end-of-run check: what a run's plug-ins left at the host, and what they did wrong on the way, looked at after
// their shutdown and unloading. hostsim runs it at the end of every session; a plug-in's own in-process test fixture
// runs it the same way: take the baseline before the plug-in is added, check after it shut down and was forgotten.
#pragma once

#include <string>
#include <vector>

#include "Host.h"
#include "HostStress.h"

namespace hostsim {

// What the host holds before the plug-ins load: what it does not keep per plug-in is judged against it.
struct EndOfRunBaseline {
    HostCounts counts;
};
EndOfRunBaseline takeEndOfRunBaseline(const Host& host);

struct EndOfRunReport {
    // One line each, without "hostsim: " before it; any fails the run.
    std::vector<std::string> findings;
    // What a plug-in made and the host keeps by design, named: tools and menu groups, which no entry of the host
    // removes.
    std::vector<std::string> kept;
};

// The check over the run's plug-ins, in the order they were loaded. Per plug-in: suites still acquired, and released
// more often than acquired; menu items left in the menus; timers, annotators and notifiers left active; panels left
// at the host. For the run: calls of suites nobody held, calls on dead handles, dialogs whose templates were missing,
// the text engine's and the containers' ledgers, and the host objects the host counts for everyone (blocks, strings,
// window timers ...) above the baseline. With one plug-in a line says "the plug-in"; with several, "the plug-in
// "NAME"", and "the plug-ins" for what is counted for the run.
EndOfRunReport checkEndOfRun(const Host& host, const std::vector<HostPluginRef>& plugins,
                             const EndOfRunBaseline& baseline);

} // namespace hostsim
