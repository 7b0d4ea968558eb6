#include "HostsimSteps.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "HostEvents.h"
#include "HostSessionSteps.h"
#include "HostSvg.h"
#include "HostsimInput.h"
#include "HostsimOutput.h"
#include "HostsimParse.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_window.h"

namespace hostsim::cli {

namespace {

std::u16string utf16(const std::string& text) {
    // Menu texts given on the command line are ASCII.
    return std::u16string(text.begin(), text.end());
}

// The plug-ins' item whose host name (its full name) is `name`, else the one whose text is; with several of that
// text, or none, or the one found disabled, null and a message.
HostMenuItemHandle findMenuItem(hostsim::Host& host, const std::vector<HostPluginRef>& plugins,
                                const std::string& name, std::string* problem) {
    std::vector<hostsim::MenuItemInfo> byText;
    for (const auto& item : hostsim::menuItems(host)) {
        if (std::find(plugins.begin(), plugins.end(), item.owner) == plugins.end())
            continue;
        if (item.name == name) {
            byText = {item};
            break;
        }
        if (item.text == utf16(name))
            byText.push_back(item);
    }
    if (byText.empty()) {
        *problem = (plugins.size() == 1 ? "the plug-in has no" : "no plug-in has a") + std::string(" menu item \"") +
                   name + "\"";
        return nullptr;
    }
    if (byText.size() > 1) {
        *problem = "menu text \"" + name + "\" names several items: ";
        for (size_t i = 0; i < byText.size(); ++i)
            *problem += (i ? ", " : "") + byText[i].name;
        return nullptr;
    }
    if (!byText.front().enabled) {
        *problem = "menu item \"" + byText.front().name + "\" is disabled";
        return nullptr;
    }
    return byText.front().handle;
}

// Every plug-in's menu items refreshed, as a host does before showing its menus.
void updateMenus(hostsim::Host& host, const std::vector<HostPluginRef>& plugins) {
    for (HostPluginRef plugin : plugins)
        hostsim::updateMenus(host, plugin);
    printDebugOutput();
}

// Refreshes the menus, chooses the item, and refreshes them again after.
bool chooseMenu(hostsim::Host& host, const std::vector<HostPluginRef>& plugins, const std::string& name) {
    updateMenus(host, plugins);
    std::string problem;
    HostMenuItemHandle item = findMenuItem(host, plugins, name, &problem);
    if (!item) {
        std::fprintf(stderr, "hostsim: %s\n", problem.c_str());
        return false;
    }
    HostErr err = hostsim::chooseMenuItem(host, item);
    printDebugOutput();
    if (err != kHostNoErr) {
        std::fprintf(stderr, "hostsim: choosing \"%s\" failed: %s\n", name.c_str(), errorText(err).c_str());
        return false;
    }
    updateMenus(host, plugins);
    std::printf("hostsim: menu \"%s\" chosen\n", name.c_str());
    return true;
}

bool selectStep(hostsim::Host& host, const std::string& spec) {
    std::string error;
    int elements = 0;
    const int paths = hostsim::selectArt(host, spec, &error, &elements);
    if (paths < 0) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return false;
    }
    std::printf("hostsim: selected %d path%s from %d element%s\n", paths, paths == 1 ? "" : "s", elements,
                elements == 1 ? "" : "s");
    return true;
}

bool recordsStep(hostsim::Host& host, const std::string& key) {
    if (!host.currentDocument()) {
        std::fprintf(stderr, "hostsim: --records: no document\n");
        return false;
    }
    for (const std::string& line : hostsim::artRecords(host, key))
        std::printf("%s\n", line.c_str());
    return true;
}

// What the toolbox shows of each plug-in tool, in the order the tools were added, and which one is selected.
void toolsStep(const hostsim::Host& host) {
    const HostToolHandle selected = hostsim::selectedTool(host);
    for (const hostsim::ToolInfo& tool : hostsim::tools(host))
        std::printf("tool: \"%s\" title \"%s\" tip \"%s\" icons %d,%d options %d kind %d%s\n",
                    escapedLineBreaks(tool.name).c_str(), escapedLineBreaks(tool.title).c_str(),
                    escapedLineBreaks(tool.tip).c_str(), tool.icon1, tool.icon2, tool.options, tool.kind,
                    tool.handle == selected ? " selected" : "");
}

// Reads the file into a new current document; the plug-in, when there is one, hears of it as on a real host.
bool openStep(hostsim::Host& host, bool withPlugin, const std::string& file) {
    hostsim::SvgReport report;
    HostDocumentRef document = hostsim::readSvgFile(host, file, &report);
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "hostsim: warning: %s: %s\n", file.c_str(), warning.c_str());
    if (!document) {
        std::fprintf(stderr, "hostsim: %s: %s\n", file.c_str(), report.error.c_str());
        return false;
    }
    std::printf("hostsim: opened \"%s\"\n", file.c_str());
    if (withPlugin) {
        // As hostsim::notifyDocumentOpened, each notice printed as it goes out.
        notify(host, "AI Document Opened Notifier");
        notify(host, "AI Document Changed Notifier");
    }
    return true;
}

bool saveStep(hostsim::Host& host, const std::string& file) {
    hostsim::SvgReport report;
    bool saved = host.currentDocument() && hostsim::writeSvgFile(host, host.currentDocument(), file, &report);
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "hostsim: warning: %s: %s\n", file.c_str(), warning.c_str());
    if (!saved) {
        std::fprintf(stderr, "hostsim: %s: %s\n", file.c_str(),
                     host.currentDocument() ? report.error.c_str() : "no document to save");
        return false;
    }
    std::printf("hostsim: saved \"%s\"\n", file.c_str());
    return true;
}


// How many dialogs or alerts titled WHAT were answered so far, or for "url" how many addresses were opened.
size_t answeredCount(hostsim::Host& host, const std::string& what) {
    if (what == "url")
        return host.urlLog().size();
    size_t count = 0;
    for (const win32sim::DialogShowing& showing : win32sim::dialogShowings())
        count += showing.ended && showing.title == what ? 1 : 0;
    for (const win32sim::AlertRecord& alert : win32sim::alerts())
        count += alert.title == what ? 1 : 0;
    return count;
}

// Pumps the main loop in real time until one more of WHAT than the earlier waits for it took was answered.
bool waitStep(hostsim::Host& host, const std::string& what, std::map<std::string, size_t>& waited) {
    const size_t target = waited[what] + 1;
    const bool came = win32sim::pumpUntil([&] { return answeredCount(host, what) >= target; }, std::chrono::seconds(10));
    printDebugOutput();
    if (!came) {
        std::fprintf(stderr, "hostsim: --wait: \"%s\" timed out\n", what.c_str());
        return false;
    }
    waited[what] = target;
    std::printf("hostsim: waited for \"%s\"\n", what.c_str());
    return true;
}

bool snapStep(const std::string& title, const std::function<bool(HWND)>& snap) {
    const HWND hwnd = shownWindow(title);
    if (!hwnd) {
        std::fprintf(stderr, "hostsim: --snap: no shown window \"%s\"\n", title.c_str());
        return false;
    }
    return snap(hwnd);
}

// ---- the values each step takes, as the command line gives them

bool windowAndName(const std::vector<std::string>& values, std::string* problem) {
    std::string window, name;
    if (splitWindowPath(values[0], &window, &name))
        return true;
    *problem = "\"" + values[0] + "\" is no WINDOW/NAME";
    return false;
}

bool windowLabelAndValue(const std::vector<std::string>& values, std::string* problem) {
    std::string window, label, value;
    if (splitSetting(values[0], &window, &label, &value))
        return true;
    *problem = "\"" + values[0] + "\" is no WINDOW/LABEL=VALUE";
    return false;
}

bool notEmpty(const std::vector<std::string>& values, std::string* problem) {
    if (!values[0].empty())
        return true;
    *problem = "an empty value";
    return false;
}

// ---- the handlers of the table

bool runOpen(Session& session, const Step& step) {
    return openStep(session.host, !session.plugins.empty(), step.values[0]);
}
bool runSave(Session& session, const Step& step) {
    return saveStep(session.host, step.values[0]);
}
bool runSelect(Session& session, const Step& step) {
    return selectStep(session.host, step.values[0]);
}
bool runMenu(Session& session, const Step& step) {
    return chooseMenu(session.host, session.plugins, step.values[0]);
}
bool runRecords(Session& session, const Step& step) {
    return recordsStep(session.host, step.values[0]);
}
bool runTools(Session& session, const Step&) {
    toolsStep(session.host);
    return true;
}
bool runClick(Session&, const Step& step) {
    return clickStep(step.values[0]);
}
bool runChoose(Session&, const Step& step) {
    return chooseStep(step.values[0]);
}
bool runSet(Session&, const Step& step) {
    return setStep(step.values[0]);
}
bool runWait(Session& session, const Step& step) {
    return waitStep(session.host, step.values[0], session.waited);
}
bool runSnap(Session& session, const Step& step) {
    return snapStep(step.values[0], session.snap);
}

const StepKind kSteps[] = {
    {"--open", "FILE", 1, nullptr, false, nullptr, &runOpen, "read an SVG file into a new current document"},
    {"--select", "all|none|ID[,ID]...", 1, nullptr, false, nullptr, &runSelect,
     "select art of the current document"},
    {"--menu", "NAME", 1, nullptr, true, nullptr, &runMenu, "choose a plug-in's menu item by its host name or text"},
    {"--save", "FILE", 1, nullptr, false, nullptr, &runSave, "write the current document as SVG"},
    {"--records", "KEY", 1, nullptr, false, &notEmpty, &runRecords,
     "print each path's dictionary entry and tag named KEY"},
    {"--tools", "", 0, nullptr, false, nullptr, &runTools, "print the plug-ins' tools as the toolbox shows them"},
    {"--click", "WINDOW/CAPTION", 1, nullptr, true, &windowAndName, &runClick,
     "click a control of a shown panel or dialog"},
    {"--choose", "WINDOW/TEXT", 1, nullptr, true, &windowAndName, &runChoose,
     "choose an entry of a window's pop-up menu"},
    {"--set", "WINDOW/LABEL=VALUE", 1, nullptr, true, &windowLabelAndValue, &runSet,
     "set the slider, stepper or field beside a label"},
    {"--wait", "TITLE|url", 1, nullptr, true, &notEmpty, &runWait,
     "wait for one more dialog or alert titled TITLE to be answered, or address opened"},
    {"--snap", "TITLE", 1, nullptr, true, &notEmpty, &runSnap, "write the picture of a shown window"},
};

} // namespace

std::span<const StepKind> stepKinds() {
    return kSteps;
}

const StepKind* findStepKind(const std::string& name) {
    for (const StepKind& kind : kSteps)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

std::string stepsUsage() {
    // The descriptions start in one column, past the longest step as spelled.
    size_t width = 0;
    std::vector<std::string> spelled;
    for (const StepKind& kind : kSteps) {
        std::string text = kind.name;
        if (*kind.argument)
            text += std::string(" ") + kind.argument;
        if (kind.flag)
            text += std::string(" [") + kind.flag + "]";
        width = std::max(width, text.size());
        spelled.push_back(std::move(text));
    }
    std::string usage;
    for (size_t i = 0; i < spelled.size(); ++i)
        usage += "         " + spelled[i] + std::string(width + 2 - spelled[i].size(), ' ') + kSteps[i].usage + "\n";
    return usage;
}

bool runSteps(Session& session, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        const std::vector<HostArtHandle> selectedBefore = selectedArt(session.host);
        const bool done = step.kind->run(session, step);
        if (!session.plugins.empty() && selectedArt(session.host) != selectedBefore)
            notify(session.host, "AI Art Selection Changed Notifier");
        if (!done)
            return false;
    }
    return true;
}

} // namespace hostsim::cli
