/*
 * Turns what a run left behind or did wrong at the host into lines of text. A baseline of object
 * counts is taken before the run, and checkEndOfRun later combines three sources: what the host
 * records per plug-in, the faults it noted as a whole, and the growth in counts since the
 * baseline. Findings are held against the plug-ins, while the report's second list only names
 * things that the host has no way to remove.
 */
#include "HostEndOfRun.h"

#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostPanels.h"
#include "HostSessionSteps.h"
#include "win32sim_resource.h"

namespace hostsim {

// Take this before the plug-ins do their work, since anything already there is counted as not
// theirs.
EndOfRunBaseline takeEndOfRunBaseline(const Host& host) {
    return {countHostObjects(host)};
}

namespace {

// The host objects one plug-in made and left, each named.
void objectsLeft(const Host& host, HostPluginRef plugin, const std::string& who, EndOfRunReport& report) {
    // A menu item counts by merely being there, while timers, annotators and notifiers count only
    // while active.
    for (const MenuItemInfo& item : menuItems(host))
        if (item.owner == plugin)
            report.findings.push_back(who + " left its menu item \"" + item.name + "\" in the menus");
    for (const HostTimerInfo& timer : hostTimers(host))
        if (timer.owner == plugin && timer.active)
            report.findings.push_back(who + " left its timer \"" + timer.name + "\" active");
    for (const AnnotatorInfo& annotator : annotators(host))
        if (annotator.owner == plugin && annotator.active)
            report.findings.push_back(who + " left its annotator \"" + annotator.name + "\" active");
    // A notifier stays at the host for good, as a timer or an annotator does: only an active one is left behind.
    for (const NotifierInfo& notifier : notifiers(host))
        if (notifier.owner == plugin && notifier.active)
            report.findings.push_back(who + " left its notifier \"" + notifier.name + "\" active");
    // A panel without a record is passed over, as its owner and title cannot be told.
    for (HostPanelRef panel : panels(host))
        if (const auto record = panelRecord(host, panel); record && record->plugin == plugin)
            report.findings.push_back(who + " left its panel \"" + record->title + "\"");
    // What no entry of the host removes, and nothing can make inactive, is listed, not held against the plug-in.
    const std::string whose = who == "the plug-in" ? "the plug-in's" : who + "'s";
    // Tools and menu groups go to the kept list, so they never add a finding here.
    for (const ToolInfo& tool : tools(host))
        if (tool.owner == plugin)
            report.kept.push_back(whose + " tool \"" + tool.name +
                                  "\" stays in the toolbox (the host never removes a tool)");
    for (const MenuGroupInfo& group : menuGroups(host))
        if (group.owner == plugin)
            report.kept.push_back(whose + " menu group \"" + group.name +
                                  "\" stays (the host never removes a menu group)");
}

} // namespace

EndOfRunReport checkEndOfRun(const Host& host, const std::vector<HostPluginRef>& plugins,
                             const EndOfRunBaseline& baseline) {
    EndOfRunReport report;
    // A single plug-in is called just "the plug-in"; otherwise its name is quoted. objectsLeft
    // compares against that exact text to form the possessive, so the two literals must be changed
    // together.
    const auto who = [&](HostPluginRef plugin) {
        return plugins.size() == 1 ? std::string("the plug-in") : "the plug-in \"" + host.pluginName(plugin) + "\"";
    };
    // A count of zero adds no line.
    for (HostPluginRef plugin : plugins)
        if (int left = host.outstandingAcquisitions(plugin))
            report.findings.push_back(who(plugin) + " left " + std::to_string(left) +
                                      " suite acquisition(s) unreleased");
    // These releases come from the host as a whole and are not filtered by the list of plug-ins,
    // so one made by a plug-in outside it is reported too.
    for (const HostRelease& release : host.unmatchedReleases())
        report.findings.push_back(who(release.plugin) + " released \"" + release.suite + "\" " +
                                  std::to_string(release.version) + " more often than it acquired it");
    for (const std::string& fault : host.faults())
        report.findings.push_back("fault: " + fault);
    for (const std::string& name : win32sim::missingDialogTemplates())
        report.findings.push_back("a dialog of the plug-in could not be shown: no dialog template " + name +
                                  " in its resources (a vkc plug-in gets the framework's template #20 with "
                                  "vkc_resource_table(... WINDOW_RESOURCES))");
    for (const HostCall& call : host.deadHandleCalls())
        report.findings.push_back("a call on a dead handle: " + describe(call));
    // Both sources deliver finished lines, which are appended as they are, the text engine's
    // first.
    for (std::vector<std::string> lines : {textEngineAuditLines(host), containerLedgerLines(host)})
        report.findings.insert(report.findings.end(), lines.begin(), lines.end());
    for (HostPluginRef plugin : plugins)
        objectsLeft(host, plugin, who(plugin), report);
    // What the host does not count per plug-in is counted for the run.
    const HostCounts after = countHostObjects(host);
    // front() is reached only when the list holds exactly one plug-in, so an empty list is fine
    // and reads "the plug-ins".
    const std::string all = plugins.size() == 1 ? who(plugins.front()) : "the plug-ins";
    // Rows are paired by position, so both lists must come from countHostObjects with its kinds in
    // the same order. Only growth is reported: 3 before and 5 after gives "left 2", while a drop
    // gives nothing. The loop ends with the shorter list, so an empty baseline yields no lines.
    for (size_t i = 0; i < after.size() && i < baseline.counts.size(); ++i)
        if (after[i].second > baseline.counts[i].second)
            report.findings.push_back(all + " left " + std::to_string(after[i].second - baseline.counts[i].second) +
                                      " " + after[i].first);
    return report;
}

} // namespace hostsim
