// hostsim: the simulated host as a program. Opens and saves SVG documents and plays a host's session to a plug-in:
// start-up, the application started, the steps of the command line in their order (opening and saving documents,
// choosing menu items), the application shutting down, shutdown and unloading. Prints what the plug-in wrote to the
// debugger output. Exits 1 when a step fails, the plug-in stays locked, or it called a suite it did not hold; 2 for
// a command line it cannot take.
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Host.h"
#include "HostEvents.h"
#include "HostSvg.h"
#include "win32sim.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: hostsim [--plugin PATH] [--host-prefs FILE] [--open FILE] [--save FILE] [--menu TEXT]\n");
    return 2;
}

// One step of the session, run in command-line order.
struct Step {
    enum Kind { Open, Save, Menu } kind;
    std::string argument;
};

struct Options {
    std::string pluginPath;
    std::string hostPrefsPath;
    std::vector<Step> steps;
};

// False for a command line hostsim cannot take: an unknown option, one without its value, a menu without a plug-in,
// or neither a plug-in nor a document to open.
bool parseOptions(int argc, char** argv, Options* options) {
    bool opens = false, menus = false;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (std::strcmp(option, "--plugin") == 0)
            options->pluginPath = value;
        else if (std::strcmp(option, "--host-prefs") == 0)
            options->hostPrefsPath = value;
        else if (std::strcmp(option, "--open") == 0)
            options->steps.push_back({Step::Open, value});
        else if (std::strcmp(option, "--save") == 0)
            options->steps.push_back({Step::Save, value});
        else if (std::strcmp(option, "--menu") == 0)
            options->steps.push_back({Step::Menu, value});
        else
            return false;
        opens = opens || std::strcmp(option, "--open") == 0;
        menus = menus || std::strcmp(option, "--menu") == 0;
    }
    bool withPlugin = !options->pluginPath.empty();
    return (withPlugin || opens) && (withPlugin || !menus);
}

void printDebugOutput() {
    for (const std::string& line : win32sim::debugOutput()) {
        // A flushed stream hands over an empty chunk; it is no line.
        if (line.empty())
            continue;
        std::fputs(line.c_str(), stdout);
        if (line.back() != '\n')
            std::fputc('\n', stdout);
    }
    win32sim::clearDebugOutput();
}

std::string errorText(HostErr err) {
    char text[32];
    uint32_t code = uint32_t(err);
    char c[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    bool printable = true;
    for (char ch : c)
        printable = printable && ch >= 0x20 && ch <= 0x7E;
    if (printable)
        std::snprintf(text, sizeof(text), "%d ('%c%c%c%c')", int(err), c[0], c[1], c[2], c[3]);
    else
        std::snprintf(text, sizeof(text), "%d", int(err));
    return text;
}

bool sendInterface(hostsim::Host& host, HostPluginRef plugin, const char* selector) {
    HostErr err = host.send(plugin, "SP Interface", selector);
    printDebugOutput();
    if (err != kHostNoErr) {
        std::fprintf(stderr, "hostsim: \"SP Interface\"/\"%s\" failed: %s\n", selector, errorText(err).c_str());
        return false;
    }
    std::printf("hostsim: \"SP Interface\"/\"%s\" done\n", selector);
    return true;
}

void notify(hostsim::Host& host, const char* type) {
    int sent = hostsim::broadcast(host, type);
    printDebugOutput();
    std::printf("hostsim: \"%s\" sent to %d subscription(s)\n", type, sent);
}

std::u16string utf16(const std::string& text) {
    // Menu texts given on the command line are ASCII.
    return std::u16string(text.begin(), text.end());
}

// Chooses the plug-in's item with exactly this text, then refreshes the menus as a host does after a choice.
bool chooseMenu(hostsim::Host& host, HostPluginRef plugin, const std::string& text) {
    for (const auto& item : hostsim::menuItems(host)) {
        if (item.owner != plugin || item.text != utf16(text))
            continue;
        HostErr err = hostsim::chooseMenuItem(host, item.handle);
        printDebugOutput();
        if (err != kHostNoErr) {
            std::fprintf(stderr, "hostsim: choosing \"%s\" failed: %s\n", text.c_str(), errorText(err).c_str());
            return false;
        }
        hostsim::updateMenus(host, plugin);
        printDebugOutput();
        std::printf("hostsim: menu \"%s\" chosen\n", text.c_str());
        return true;
    }
    std::fprintf(stderr, "hostsim: the plug-in has no menu item \"%s\"\n", text.c_str());
    return false;
}

// Reads the file into a new current document; the plug-in, when there is one, hears of it as on a real host.
bool openStep(hostsim::Host& host, HostPluginRef plugin, const std::string& file) {
    hostsim::SvgReport report;
    HostDocumentRef document = hostsim::readSvgFile(host, file, &report);
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "hostsim: warning: %s: %s\n", file.c_str(), warning.c_str());
    if (!document) {
        std::fprintf(stderr, "hostsim: %s: %s\n", file.c_str(), report.error.c_str());
        return false;
    }
    std::printf("hostsim: opened \"%s\"\n", file.c_str());
    if (plugin) {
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

// Runs the steps in order; a failed step ends the run of steps.
bool runSteps(hostsim::Host& host, HostPluginRef plugin, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        bool done = step.kind == Step::Open   ? openStep(host, plugin, step.argument)
                    : step.kind == Step::Save ? saveStep(host, step.argument)
                                              : chooseMenu(host, plugin, step.argument);
        if (!done)
            return false;
    }
    return true;
}

} // namespace

// A plug-in builds the platform font list at start-up, and fontconfig loses a few bytes while parsing its
// configuration on first use (unreachable from inside fontconfig): under the leak checker that is not the plug-in's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // Progress and failures go to two streams; a line at a time keeps them in order when both are piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (!parseOptions(argc, argv, &options))
        return usage();
    const std::string& pluginPath = options.pluginPath;
    const std::string& hostPrefsPath = options.hostPrefsPath;

    hostsim::Host host;
    std::string error;
    // A missing file is a first run; a file that cannot be read as preferences is left alone and the run stops.
    struct stat info {};
    if (!hostPrefsPath.empty() && stat(hostPrefsPath.c_str(), &info) == 0 &&
        !host.loadPreferences(hostPrefsPath, &error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 1;
    }
    if (pluginPath.empty()) {
        int status = runSteps(host, nullptr, options.steps) ? 0 : 1;
        if (!hostPrefsPath.empty() && !host.savePreferences(hostPrefsPath, &error)) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            status = 1;
        }
        return status;
    }
    HostPluginRef plugin = host.load(pluginPath, &error);
    if (!plugin) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 1;
    }
    std::printf("hostsim: loaded \"%s\" from %s\n", host.pluginName(plugin).c_str(), host.pluginPath(plugin).c_str());

    int status = 0;
    if (sendInterface(host, plugin, "Startup")) {
        notify(host, "AI Application Started Notifier");
        if (!runSteps(host, plugin, options.steps))
            status = 1;
        notify(host, "AI Application Shutdown Notifier");
        if (!sendInterface(host, plugin, "Shutdown"))
            status = 1;
    } else {
        status = 1;
    }
    if (!host.unload(plugin, &error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 1;
    }
    std::printf("hostsim: unloaded\n");
    if (!hostPrefsPath.empty() && !host.savePreferences(hostPrefsPath, &error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        status = 1;
    }
    if (int left = host.outstandingAcquisitions(plugin)) {
        std::fprintf(stderr, "hostsim: the plug-in left %d suite acquisition(s) unreleased\n", left);
        status = 1;
    }
    for (const std::string& fault : host.faults()) {
        std::fprintf(stderr, "hostsim: fault: %s\n", fault.c_str());
        status = 1;
    }
    return status;
}
