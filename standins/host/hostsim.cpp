// hostsim: the simulated host as a program. Loads a plug-in and plays a host's session to it: start-up, the
// application started, optionally a menu choice, the application shutting down, shutdown and unloading. Prints
// what the plug-in wrote to the debugger output. Exits non-zero when a step fails, the plug-in stays locked, or it
// called a suite it did not hold. With --stress it plays many random sessions instead (HostStress.h).
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "Host.h"
#include "HostEvents.h"
#include "HostStress.h"
#include "win32sim.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: hostsim --plugin PATH [--host-prefs FILE] [--menu TEXT]\n"
                         "       hostsim --plugin PATH --stress SESSIONS [--seed SEED]\n");
    return 2;
}

// A whole decimal number up to max, digits only; false for anything else.
bool parseCount(const char* text, unsigned long long max, unsigned long long* value) {
    if (!text || !std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || v > max)
        return false;
    *value = v;
    return true;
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

} // namespace

// A plug-in builds the platform font list at start-up, and fontconfig loses a few bytes while parsing its
// configuration on first use (unreachable from inside fontconfig): under the leak checker that is not the plug-in's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // Every line is out before the next message: if the plug-in crashes, what came before it is still there to read.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::string pluginPath;
    std::string hostPrefsPath;
    std::string menuText;
    bool withMenu = false;
    unsigned long long sessions = 0;
    unsigned long long seed = 1;
    bool withSeed = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc)
            pluginPath = argv[++i];
        else if (std::strcmp(argv[i], "--stress") == 0 && i + 1 < argc) {
            if (!parseCount(argv[++i], INT_MAX, &sessions) || sessions == 0)
                return usage();
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            if (!parseCount(argv[++i], ULLONG_MAX, &seed))
                return usage();
            withSeed = true;
        } else if (std::strcmp(argv[i], "--host-prefs") == 0 && i + 1 < argc)
            hostPrefsPath = argv[++i];
        else if (std::strcmp(argv[i], "--menu") == 0 && i + 1 < argc) {
            menuText = argv[++i];
            withMenu = true;
        } else
            return usage();
    }
    if (pluginPath.empty())
        return usage();
    if (sessions > 0) {
        // A stress run plays sessions of its own: the single session's options have nothing to act on.
        if (withMenu || !hostPrefsPath.empty())
            return usage();
        return hostsim::runStress({pluginPath, int(sessions), seed}, stdout);
    }
    if (withSeed)
        return usage();

    hostsim::Host host;
    std::string error;
    // A missing file is a first run; a file that cannot be read as preferences is left alone and the run stops.
    struct stat info {};
    if (!hostPrefsPath.empty() && stat(hostPrefsPath.c_str(), &info) == 0 &&
        !host.loadPreferences(hostPrefsPath, &error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 1;
    }
    HostPluginRef plugin = host.load(pluginPath, &error);
    if (!plugin) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 1;
    }
    std::printf("hostsim: loaded \"%s\" from %s\n", host.pluginName(plugin).c_str(), host.pluginPath(plugin).c_str());

    int status = 0;
    try {
        if (sendInterface(host, plugin, "Startup")) {
            notify(host, "AI Application Started Notifier");
            if (withMenu && !chooseMenu(host, plugin, menuText))
                status = 1;
            notify(host, "AI Application Shutdown Notifier");
            if (!sendInterface(host, plugin, "Shutdown"))
                status = 1;
        } else {
            status = 1;
        }
    } catch (const hostsim::PluginThrew& e) {
        printDebugOutput();
        std::fprintf(stderr, "hostsim: the plug-in threw on \"%s\"/\"%s\": %s\n", e.caller().c_str(),
                     e.selector().c_str(), e.what());
        return 1;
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
