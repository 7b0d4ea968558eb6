// hostsim: the simulated host as a program. Opens and saves SVG documents and plays a host's session to a plug-in:
// start-up, the application started, the steps of the command line in their order (opening and saving documents,
// choosing menu items), the application shutting down, shutdown and unloading. Prints what the plug-in wrote to the
// debugger output, the alerts and dialogs it showed (a scripted user answers them) and the addresses it opened.
// Exits 1 when a step fails, the plug-in stays locked, it called a suite it did not hold, or the text engine's audit
// finds references left, over-released or used dead; 2 for a command line it cannot take. With --stress it plays
// many random sessions instead (HostStress.h).
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Host.h"
#include "HostEvents.h"
#include "HostSessionSteps.h"
#include "HostStress.h"
#include "HostSvg.h"
#include "commctrl.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_resource.h"
#include "win32sim_window.h"
#include "loopback_server.h"

#include <nlohmann/json.hpp>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: hostsim [--plugin PATH]... [--host-prefs FILE] [--app-data DIR] [--host-version MAJOR.MINOR]\n"
                 "               [--constrain-angle DEG] [--update-server URL | --version-reply TEXT] [--mode N]\n"
                 "               [--screenshot DIR] [--answer TITLE=ACTION[;ACTION]...]... [STEP]...\n"
                 "       STEP: --open FILE | --select all|none|ID[,ID]... | --menu NAME | --save FILE | --records\n"
                 "             | --tools | --click WINDOW/CAPTION | --choose WINDOW/TEXT | --set WINDOW/LABEL=VALUE\n"
                 "             | --wait TITLE|url | --snap TITLE\n"
                 "       ACTION: click:CAPTION | type:TEXT | key:Enter|Escape|Tab|Backspace|Delete | hold:Alt | snap\n"
                 "       hostsim --plugin PATH --stress SESSIONS [--seed SEED] [--app-data DIR] [--one-process]\n");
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

// A whole decimal number of 32 bits, an optional minus sign before its digits.
bool parseInt32(const char* text, int32_t* value) {
    bool negative = *text == '-';
    unsigned long long magnitude = 0;
    if (!parseCount(text + (negative ? 1 : 0), negative ? 2147483648ull : 2147483647ull, &magnitude))
        return false;
    *value = int32_t(negative ? -(long long)magnitude : (long long)magnitude);
    return true;
}

// "MAJOR.MINOR", both whole numbers.
bool parseVersion(const char* text, int* major, int* minor) {
    const char* dot = std::strchr(text, '.');
    if (!dot)
        return false;
    std::string first(text, dot);
    unsigned long long a = 0, b = 0;
    if (!parseCount(first.c_str(), INT_MAX, &a) || !parseCount(dot + 1, INT_MAX, &b))
        return false;
    *major = int(a);
    *minor = int(b);
    return true;
}

// A finite decimal number, whole text.
bool parseReal(const char* text, double* value) {
    if (!*text || std::isspace(static_cast<unsigned char>(*text)))
        return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// One step of the session, run in command-line order.
struct Step {
    enum Kind { Open, Save, Menu, Select, Records, Tools, Click, Choose, Set, Wait, Snap } kind;
    std::string argument;
};

// A scripted user's answer to one showing of a window.
struct Answer {
    std::string title;
    std::vector<std::string> actions;
};

// "WINDOW/NAME", split at the first "/"; false when either side is empty.
bool splitWindowPath(const std::string& text, std::string* window, std::string* name) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
        return false;
    *window = text.substr(0, slash);
    *name = text.substr(slash + 1);
    return true;
}

// "WINDOW/LABEL=VALUE": the window before the first "/", the label up to the first "=" after it, the value (which may
// be empty) after that; false when the window or the label is empty or there is no "=".
bool splitSetting(const std::string& text, std::string* window, std::string* label, std::string* value) {
    std::string rest;
    if (!splitWindowPath(text, window, &rest))
        return false;
    const size_t equals = rest.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    *label = rest.substr(0, equals);
    *value = rest.substr(equals + 1);
    return true;
}

// "TITLE=ACTION;ACTION": the title before the first "=", actions separated by ";" (none: the window is escaped).
bool parseAnswer(const std::string& text, Answer* answer, std::string* problem) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        *problem = "--answer: \"" + text + "\" is no TITLE=ACTIONS";
        return false;
    }
    answer->title = text.substr(0, equals);
    const std::string actions = text.substr(equals + 1);
    for (size_t start = 0; !actions.empty() && start <= actions.size();) {
        const size_t end = std::min(actions.find(';', start), actions.size());
        const std::string action = actions.substr(start, end - start);
        std::string why;
        if (!win32sim::isDialogAction(action, &why)) {
            *problem = "--answer: " + why;
            return false;
        }
        answer->actions.push_back(action);
        start = end + 1;
    }
    return true;
}

struct Options {
    std::vector<std::string> pluginPaths; // loaded, started and shut down in this order
    std::string hostPrefsPath;
    std::optional<std::string> appData;
    std::optional<std::pair<int, int>> hostVersion;
    std::optional<double> constrainAngle;
    std::optional<std::string> updateServer;
    std::optional<int32_t> mode;
    std::optional<std::string> screenshotDir;
    std::optional<std::string> versionReply;
    std::vector<Answer> answers;
    std::vector<Step> steps;
    unsigned long long sessions = 0; // a stress run when not 0
    unsigned long long seed = 1;
    bool withSeed = false;
    bool oneProcess = false; // the stress run's sessions as lives in one process
};

// The options that take a value.
const std::set<std::string> kValueOptions{
    "--open",         "--save",         "--menu",          "--select",     "--click",         "--choose",
    "--wait",         "--snap",         "--answer",        "--stress",     "--seed",          "--plugin",
    "--host-prefs",   "--app-data",     "--host-version",  "--constrain-angle", "--update-server", "--screenshot",
    "--version-reply", "--mode",         "--set",
};

// What a value must be, for the line that refuses it: `OPTION: "VALUE" is no WHAT`.
std::string notA(const std::string& option, const char* value, const char* what) {
    return option + ": \"" + value + "\" is no " + what;
}

// False for a command line hostsim cannot take, with `problem` naming the argument and why: an unknown or repeated
// option, one without its value or with a value it cannot read, a menu without a plug-in, or neither a plug-in nor a
// document to open. A stress run plays sessions of its own: it takes a plug-in and a seed and nothing of the single
// session's.
bool parseOptions(int argc, char** argv, Options* options, std::string* problem) {
    std::set<std::string> seen;
    bool opens = false;
    std::string needsPlugin; // the first option that acts on what a plug-in shows
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--records" || option == "--tools") {
            options->steps.push_back({option == "--records" ? Step::Records : Step::Tools, {}});
            continue;
        }
        if (option == "--one-process") {
            if (!seen.insert(option).second) {
                *problem = option + " is given twice";
                return false;
            }
            options->oneProcess = true;
            continue;
        }
        if (!kValueOptions.count(option)) {
            *problem = "\"" + option + "\" is no option";
            return false;
        }
        if (i + 1 >= argc) {
            *problem = option + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        if (option == "--open" || option == "--save" || option == "--menu" || option == "--select") {
            Step::Kind kind = option == "--open"   ? Step::Open
                              : option == "--save" ? Step::Save
                              : option == "--menu" ? Step::Menu
                                                   : Step::Select;
            options->steps.push_back({kind, value});
            opens = opens || kind == Step::Open;
            if (kind == Step::Menu && needsPlugin.empty())
                needsPlugin = option;
            continue;
        }
        if (option == "--click" || option == "--choose" || option == "--set" || option == "--wait" ||
            option == "--snap") {
            const Step::Kind kind = option == "--click"    ? Step::Click
                                    : option == "--choose" ? Step::Choose
                                    : option == "--set"    ? Step::Set
                                    : option == "--wait"   ? Step::Wait
                                                           : Step::Snap;
            std::string window, name, setting;
            if ((kind == Step::Click || kind == Step::Choose) && !splitWindowPath(value, &window, &name)) {
                *problem = option + ": \"" + value + "\" is no WINDOW/NAME";
                return false;
            }
            if (kind == Step::Set && !splitSetting(value, &window, &name, &setting)) {
                *problem = option + ": \"" + value + "\" is no WINDOW/LABEL=VALUE";
                return false;
            }
            if (*value == '\0') {
                *problem = option + ": an empty value";
                return false;
            }
            options->steps.push_back({kind, value});
            if (needsPlugin.empty())
                needsPlugin = option; // like a menu, these act on what the plug-in shows
            continue;
        }
        if (option == "--answer") {
            Answer answer;
            if (!parseAnswer(value, &answer, problem))
                return false;
            options->answers.push_back(std::move(answer));
            if (needsPlugin.empty())
                needsPlugin = option; // a script answers what the plug-in shows
            continue;
        }
        if (option == "--plugin") {
            options->pluginPaths.push_back(value);
            continue;
        }
        if (!seen.insert(option).second) {
            *problem = option + " is given twice";
            return false;
        }
        const char* expected = nullptr; // what the value must be, when it is not
        if (option == "--stress") {
            if (!parseCount(value, INT_MAX, &options->sessions) || options->sessions == 0)
                expected = "number of sessions (1 or more)";
        } else if (option == "--seed") {
            if (!parseCount(value, ULLONG_MAX, &options->seed))
                expected = "whole number";
            options->withSeed = true;
        } else if (option == "--host-prefs") {
            options->hostPrefsPath = value;
            expected = *value ? nullptr : "file";
        } else if (option == "--app-data") {
            options->appData = value;
            expected = *value ? nullptr : "folder";
        } else if (option == "--host-version") {
            int major = 0, minor = 0;
            if (!parseVersion(value, &major, &minor))
                expected = "version MAJOR.MINOR";
            options->hostVersion = std::pair{major, minor};
        } else if (option == "--constrain-angle") {
            double degrees = 0.0;
            if (!parseReal(value, &degrees))
                expected = "finite number of degrees";
            options->constrainAngle = degrees;
        } else if (option == "--update-server") {
            options->updateServer = value;
            expected = *value ? nullptr : "address";
        } else if (option == "--screenshot") {
            options->screenshotDir = value;
            expected = *value ? nullptr : "folder";
        } else if (option == "--version-reply") {
            options->versionReply = value;
        } else if (option == "--mode") {
            int32_t mode = 0;
            if (!parseInt32(value, &mode))
                expected = "whole number of 32 bits";
            options->mode = mode;
        }
        if (expected) {
            *problem = notA(option, value, expected);
            return false;
        }
    }
    if (options->versionReply && options->updateServer) {
        *problem = "--version-reply serves the update server itself: it cannot go with --update-server";
        return false;
    }
    bool snaps = false;
    for (const Step& step : options->steps)
        snaps = snaps || step.kind == Step::Snap;
    for (const Answer& answer : options->answers)
        snaps = snaps || std::find(answer.actions.begin(), answer.actions.end(), "snap") != answer.actions.end();
    if (snaps && !options->screenshotDir) {
        *problem = "--snap and the snap action write pictures: they need --screenshot";
        return false;
    }
    const bool withPlugin = !options->pluginPaths.empty();
    if (options->sessions > 0) {
        const size_t allowed =
            1 + (options->withSeed ? 1 : 0) + (options->appData ? 1 : 0) + (options->oneProcess ? 1 : 0);
        if (!withPlugin)
            *problem = "--stress needs --plugin";
        else if (options->pluginPaths.size() > 1)
            *problem = "--stress plays sessions of one plug-in: --plugin is given twice";
        else if (seen.size() != allowed || !options->steps.empty() || !options->answers.empty())
            *problem =
                "--stress plays sessions of its own: it takes only --plugin, --seed, --app-data and --one-process";
        return problem->empty();
    }
    if (options->withSeed)
        *problem = "--seed goes only with --stress";
    else if (options->oneProcess)
        *problem = "--one-process goes only with --stress";
    else if (!withPlugin && !needsPlugin.empty())
        *problem = needsPlugin + " acts on a plug-in: it needs --plugin";
    else if (!withPlugin && !opens)
        *problem = "nothing to do: give --plugin PATH or --open FILE";
    return problem->empty();
}

// What the plug-in wrote to the debugger output since the last call, then the alerts it showed, each as
// "alert: MESSAGE [LABEL, LABEL] -> LABEL" with line breaks written as \r and \n, the dialogs answered since, each
// as "dialog: TITLE [LABEL | LABEL] -> ACTION, ACTION", and the addresses opened, each as "url: ADDRESS".
size_t gAlertsPrinted = 0;
size_t gDialogsPrinted = 0;
size_t gUrlsPrinted = 0;
bool gAnswerFailed = false; // a scripted action could not act, or the window ended before its script

std::string escapedLineBreaks(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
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
    if (hostsim::Host* host = hostsim::Host::current()) {
        std::vector<hostsim::HostAlert> alerts = host->alerts();
        for (; gAlertsPrinted < alerts.size(); ++gAlertsPrinted) {
            const hostsim::HostAlert& alert = alerts[gAlertsPrinted];
            std::string labels;
            for (const std::string& label : alert.labels)
                labels += (labels.empty() ? "" : ", ") + escapedLineBreaks(label);
            std::printf("alert: %s [%s] -> %s\n", escapedLineBreaks(alert.message).c_str(), labels.c_str(),
                        escapedLineBreaks(alert.answer).c_str());
        }
    }
    // Showings are listed in the order they ended, those still up after them.
    const std::vector<win32sim::DialogShowing> showings = win32sim::dialogShowings();
    for (; gDialogsPrinted < showings.size() && showings[gDialogsPrinted].ended; ++gDialogsPrinted) {
        const win32sim::DialogShowing& showing = showings[gDialogsPrinted];
        std::printf("%s\n", win32sim::dialogLine(showing).c_str());
        const std::string title = escapedLineBreaks(showing.title);
        for (const std::string& failure : showing.failures)
            std::fprintf(stderr, "hostsim: --answer: \"%s\": %s\n", title.c_str(), failure.c_str());
        for (const std::string& left : showing.scriptLeft)
            std::fprintf(stderr, "hostsim: --answer: \"%s\": ended before \"%s\"\n", title.c_str(), left.c_str());
        gAnswerFailed = gAnswerFailed || !showing.failures.empty() || !showing.scriptLeft.empty();
    }
    if (hostsim::Host* host = hostsim::Host::current()) {
        const std::vector<std::string>& urls = host->urlLog();
        for (; gUrlsPrinted < urls.size(); ++gUrlsPrinted)
            std::printf("url: %s\n", escapedLineBreaks(urls[gUrlsPrinted]).c_str());
    }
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

bool recordsStep(hostsim::Host& host) {
    if (!host.currentDocument()) {
        std::fprintf(stderr, "hostsim: --records: no document\n");
        return false;
    }
    for (const std::string& line : hostsim::artRecords(host))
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

// The shown top-level window titled `title` (a panel, a dialog, an alert), the newest of several; null when none.
HWND shownWindow(const std::string& title) {
    struct Search {
        const std::string& title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (IsWindowVisible(hwnd) && win32sim::windowCaption(hwnd) == s->title)
                s->found = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Dispatches what the step's input posted; a dialog it opens runs its loop (and its scripted user) in there.
void settle() {
    win32sim::pumpMessages();
    printDebugOutput();
}

// A left click on the enabled control captioned CAPTION of the shown window WINDOW.
bool clickStep(const std::string& argument) {
    std::string window, caption;
    splitWindowPath(argument, &window, &caption);
    const HWND hwnd = shownWindow(window);
    if (!hwnd || !win32sim::clickButton(hwnd, caption)) {
        std::fprintf(stderr, "hostsim: --click: no enabled \"%s\" in \"%s\"\n", caption.c_str(), window.c_str());
        return false;
    }
    settle();
    std::printf("hostsim: clicked \"%s\" in \"%s\"\n", caption.c_str(), window.c_str());
    return true;
}

// The pop-up menu entry TEXT of the shown window WINDOW, chosen as a user does: a click opens the list, a click on
// the entry's row chooses it.
bool chooseStep(const std::string& argument) {
    std::string window, text;
    splitWindowPath(argument, &window, &text);
    struct Search {
        std::wstring text;
        HWND combo = nullptr;
        int row = -1;
    } search;
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    search.text.assign(size_t(std::max(n, 0)), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), search.text.data(), n);
    if (const HWND hwnd = shownWindow(window))
        EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                wchar_t name[32] = {};
                GetClassNameW(child, name, 32);
                if (std::wstring(name) != L"COMBOBOX" || !IsWindowVisible(child) || !IsWindowEnabled(child))
                    return TRUE;
                const LRESULT row = SendMessageW(child, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(s->text.c_str()));
                if (row < 0)
                    return TRUE;
                s->combo = child;
                s->row = int(row);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
    if (!search.combo) {
        std::fprintf(stderr, "hostsim: --choose: no entry \"%s\" in \"%s\"\n", text.c_str(), window.c_str());
        return false;
    }
    RECT face{};
    GetClientRect(search.combo, &face);
    bool chosen = win32sim::click(search.combo, POINT{face.right / 2, face.bottom / 2});
    win32sim::pumpMessages();
    HWND list = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); w; w = FindWindowExW(nullptr, w, L"ComboLBox", nullptr))
        if (IsWindowVisible(w))
            list = w;
    if (chosen && list) {
        // The user sees the list before clicking its row.
        win32sim::render(list);
        RECT rows{};
        GetClientRect(list, &rows);
        const int height = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        const POINT at{rows.right / 2, search.row * height + height / 2};
        const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
        chosen = height > 0 && HIWORD(hit) == 0 && int(LOWORD(hit)) == search.row && win32sim::click(list, at);
    } else {
        chosen = false;
    }
    settle();
    if (!chosen || SendMessageW(search.combo, CB_GETCURSEL, 0, 0) != search.row) {
        std::fprintf(stderr, "hostsim: --choose: \"%s\" in \"%s\" could not be chosen\n", text.c_str(),
                     window.c_str());
        return false;
    }
    std::printf("hostsim: chose \"%s\" in \"%s\"\n", text.c_str(), window.c_str());
    return true;
}

// The visible, enabled control a user sets through the label LABEL of the window: the nearest slider, stepper or
// one-line text field right of the label's left edge on its row (a label's window may reach under the control).
// Null when there is none.
HWND controlBeside(HWND window, const std::string& label) {
    struct Search {
        const std::string& label;
        RECT labelRect{};
        bool labelFound = false;
        std::vector<HWND> controls;
    } search{label, {}, false, {}};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!IsWindowVisible(child))
                return TRUE;
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            const std::wstring kind = name;
            const bool field = kind == L"EDIT" && !(GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) &&
                               !(GetParent(child) && [&] {
                                   wchar_t parent[32] = {};
                                   GetClassNameW(GetParent(child), parent, 32);
                                   return std::wstring(parent) == L"COMBOBOX";
                               }());
            const bool custom = kind == L"AfxWnd" && GetWindowTextLengthW(child) == 0;
            if ((field || custom || kind == TRACKBAR_CLASSW) && IsWindowEnabled(child))
                s->controls.push_back(child);
            else if (!s->labelFound && kind != L"EDIT" && win32sim::windowCaption(child) == s->label) {
                GetWindowRect(child, &s->labelRect);
                s->labelFound = true;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    HWND nearest = nullptr;
    LONG nearestLeft = std::numeric_limits<LONG>::max();
    for (HWND control : search.controls) {
        RECT r{};
        GetWindowRect(control, &r);
        const bool onRow = r.top < search.labelRect.bottom && search.labelRect.top < r.bottom;
        if (search.labelFound && onRow && r.left > search.labelRect.left && r.left < nearestLeft) {
            nearest = control;
            nearestLeft = r.left;
        }
    }
    return nearest;
}

// A drag of the slider's thumb to the position, then the arrow keys until it stands there, as a user does.
bool moveSlider(HWND slider, const std::string& value, std::string* problem) {
    const LRESULT low = SendMessageW(slider, TBM_GETRANGEMIN, 0, 0);
    const LRESULT high = SendMessageW(slider, TBM_GETRANGEMAX, 0, 0);
    unsigned long long wanted = 0;
    if (!parseCount(value.c_str(), (unsigned long long)std::max<LRESULT>(high, 0), &wanted) ||
        LRESULT(wanted) < low) {
        *problem = "\"" + value + "\" is no position of the slider (" + std::to_string(low) + "-" +
                   std::to_string(high) + ")";
        return false;
    }
    RECT thumb{}, channel{};
    SendMessageW(slider, TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
    SendMessageW(slider, TBM_GETCHANNELRECT, 0, LPARAM(&channel));
    POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    POINT to{channel.left + (high > low ? MulDiv(int(LRESULT(wanted) - low), channel.right - channel.left - 1,
                                                 int(high - low))
                                        : 0),
             from.y};
    ClientToScreen(slider, &from);
    ClientToScreen(slider, &to);
    win32sim::mouseMove(from);
    win32sim::mouseDown();
    win32sim::mouseMove(to);
    win32sim::mouseUp();
    win32sim::pumpMessages();
    for (LRESULT steps = high - low; steps >= 0; --steps) {
        const LRESULT at = SendMessageW(slider, TBM_GETPOS, 0, 0);
        if (at == LRESULT(wanted))
            return true;
        win32sim::pressKey(at < LRESULT(wanted) ? VK_RIGHT : VK_LEFT);
        win32sim::pumpMessages();
    }
    *problem = "the slider did not move to " + value;
    return false;
}

// A click on the upper half of a stepper for "up", on its lower half for "down".
bool pressStepper(HWND stepper, const std::string& value, std::string* problem) {
    if (value != "up" && value != "down") {
        *problem = "\"" + value + "\" is no press of a stepper (up or down)";
        return false;
    }
    RECT face{};
    GetClientRect(stepper, &face);
    const LONG y = value == "up" ? face.bottom / 4 : face.bottom * 3 / 4;
    if (!win32sim::click(stepper, POINT{face.right / 2, y})) {
        *problem = "the stepper cannot be pressed";
        return false;
    }
    return true;
}

// A click into the field, its text deleted key by key, the value typed and Enter pressed, which commits it.
bool typeIntoField(HWND field, const std::string& value, std::string* problem) {
    RECT face{};
    GetClientRect(field, &face);
    if (!win32sim::click(field, POINT{face.right / 2, face.bottom / 2})) {
        *problem = "the field cannot be clicked";
        return false;
    }
    win32sim::pumpMessages();
    win32sim::pressKey(VK_END);
    for (int left = GetWindowTextLengthW(field); left > 0; --left)
        win32sim::pressKey(VK_BACK);
    win32sim::typeText(value + "\r");
    win32sim::pumpMessages();
    if (win32sim::windowCaption(field) != value) {
        *problem = "the field reads \"" + win32sim::windowCaption(field) + "\"";
        return false;
    }
    return true;
}

// Sets the control beside the label LABEL of the shown window WINDOW to VALUE as a user does: a slider to a
// position, a stepper pressed up or down, a text field typed into.
bool setStep(const std::string& argument) {
    std::string window, label, value, problem;
    splitSetting(argument, &window, &label, &value);
    const HWND hwnd = shownWindow(window);
    const HWND control = hwnd ? controlBeside(hwnd, label) : nullptr;
    if (!control) {
        std::fprintf(stderr, "hostsim: --set: no control beside \"%s\" in \"%s\"\n", label.c_str(), window.c_str());
        return false;
    }
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    const std::wstring kind = name;
    const bool done = kind == TRACKBAR_CLASSW ? moveSlider(control, value, &problem)
                      : kind == L"EDIT"      ? typeIntoField(control, value, &problem)
                                             : pressStepper(control, value, &problem);
    settle();
    if (!done) {
        std::fprintf(stderr, "hostsim: --set: \"%s\" in \"%s\": %s\n", label.c_str(), window.c_str(),
                     problem.c_str());
        return false;
    }
    std::printf("hostsim: set \"%s\" in \"%s\" to \"%s\"\n", label.c_str(), window.c_str(), value.c_str());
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

// Runs the steps in order; a failed step ends the run of steps. `snap` writes a window's picture.
bool runSteps(hostsim::Host& host, const std::vector<HostPluginRef>& plugins, const std::vector<Step>& steps,
              const std::function<bool(HWND)>& snap) {
    std::map<std::string, size_t> waited;
    for (const Step& step : steps) {
        // Whatever changed the selection (the user's step, or the plug-in acting on it), the plug-in hears of it as
        // the host tells it.
        const std::vector<HostArtHandle> selectedBefore = hostsim::selectedArt(host);
        bool done = false;
        switch (step.kind) {
        case Step::Open:
            done = openStep(host, !plugins.empty(), step.argument);
            break;
        case Step::Save:
            done = saveStep(host, step.argument);
            break;
        case Step::Menu:
            done = chooseMenu(host, plugins, step.argument);
            break;
        case Step::Select:
            done = selectStep(host, step.argument);
            break;
        case Step::Records:
            done = recordsStep(host);
            break;
        case Step::Tools:
            toolsStep(host);
            done = true;
            break;
        case Step::Click:
            done = clickStep(step.argument);
            break;
        case Step::Choose:
            done = chooseStep(step.argument);
            break;
        case Step::Set:
            done = setStep(step.argument);
            break;
        case Step::Wait:
            done = waitStep(host, step.argument, waited);
            break;
        case Step::Snap:
            done = snapStep(step.argument, snap);
            break;
        }
        if (!plugins.empty() && hostsim::selectedArt(host) != selectedBefore)
            notify(host, "AI Art Selection Changed Notifier");
        if (!done)
            return false;
    }
    return true;
}

// Makes the folder with these permissions unless it is there (the folders above it too); false when it cannot be made
// or something that is not a folder is in the way.
bool makeFolder(const std::string& path, mode_t permissions, std::string* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        *error = path + ": not a folder";
        return false;
    }
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash), permissions, error))
        return false;
    // mkdir's mode passes through the umask: the permissions asked for are set after.
    if ((mkdir(path.c_str(), permissions) != 0 && errno != EEXIST) || chmod(path.c_str(), permissions) != 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

// Written beside the file and renamed over it, so a failed write leaves the old file whole.
bool writeWholeFile(const std::string& path, const std::string& text, std::string* error) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = fchmod(fd, 0644) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    int saved = errno;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        *error = path + ": " + std::strerror(saved ? saved : errno);
        ::unlink(temporary.c_str());
    }
    return ok;
}

// Sets the application's mode in its preferences file under the base folder, the file's other members and their
// order kept. A missing file becomes one holding only the mode; a file that cannot be read, or holds no object
// "Prefs", is left as it is.
bool setModeInPreferences(const std::string& base, int32_t mode, std::string* error) {
    const std::string folder = base + "/Quazel/Orthix 16";
    const std::string path = folder + "/Preferences";
    if (!makeFolder(base, 0700, error) || !makeFolder(base + "/Quazel", 0770, error) ||
        !makeFolder(folder, 0770, error))
        return false;
    nlohmann::ordered_json root;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        root["Prefs"]["Orthix mode"] = mode;
    } else {
        std::string text;
        if (!readWholeFile(path, &text)) {
            *error = path + ": cannot be read";
            return false;
        }
        root = nlohmann::ordered_json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            *error = path + ": not JSON";
            return false;
        }
        if (!root.is_object() || !root.contains("Prefs") || !root["Prefs"].is_object()) {
            *error = path + ": no object \"Prefs\"";
            return false;
        }
        root["Prefs"]["Orthix mode"] = mode;
    }
    return writeWholeFile(path, root.dump(4) + "\n", error);
}

// The pictures of --screenshot: every showing of a top-level window other than the host's main window, written as
// DIR/NN-TITLE.png in the order of the run.
class Screenshots {
public:
    Screenshots(std::string dir, HWND mainWindow) : dir_(std::move(dir)), main_(mainWindow) {}

    void shown(HWND hwnd) {
        if (hwnd != main_)
            write(hwnd);
    }

    // The window's picture as it shows now, numbered on from the last; false when it cannot be written.
    bool write(HWND hwnd) {
        char number[16];
        std::snprintf(number, sizeof(number), "%02d", ++count_);
        const std::string path = dir_ + "/" + number + "-" + fileTitle(hwnd) + ".png";
        if (win32sim::writePng(win32sim::render(hwnd), path)) {
            std::printf("hostsim: screenshot \"%s\"\n", path.c_str());
            return true;
        }
        std::fprintf(stderr, "hostsim: --screenshot: %s: cannot be written\n", path.c_str());
        failed_ = true;
        return false;
    }
    bool failed() const { return failed_; }

    // The window text with every character outside [A-Za-z0-9_-] as "_"; "untitled" when empty.
    static std::string fileTitle(HWND hwnd) {
        std::wstring text(size_t(std::max(GetWindowTextLengthW(hwnd), 0)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
        std::string title;
        for (size_t i = 0; i < text.size(); ++i) {
            const wchar_t c = text[i];
            const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                               c == L'_' || c == L'-';
            title += plain ? char(c) : '_';
            // A character outside the basic plane is one character, in two UTF-16 units.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
        }
        return title.empty() ? "untitled" : title;
    }

private:
    std::string dir_;
    HWND main_;
    int count_ = 0;
    bool failed_ = false;
};

// The folder for pictures, made when missing; false with the reason when it is not a folder hostsim can write to.
bool prepareScreenshotDir(const std::string& dir, std::string* reason) {
    std::string error;
    if (!makeFolder(dir, 0755, &error)) {
        // The message names the folder that failed (DIR or one above it) before the reason.
        const size_t colon = error.rfind(": ");
        *reason = colon == std::string::npos ? error : error.substr(colon + 2);
        return false;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}

// A stress run's sessions keep the plug-in's files in the --app-data folder, else in a temporary folder of their own
// that is removed after the run: they never write into the user's own data folder.
int runStress(const Options& options) {
    std::string folder;
    std::string error;
    if (options.appData) {
        folder = *options.appData;
        if (!makeFolder(folder, 0700, &error)) {
            std::fprintf(stderr, "hostsim: --app-data: %s\n", error.c_str());
            return 1;
        }
    } else {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary && *temporary == '/' ? temporary : "/tmp") + "/hostsim-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "hostsim: --stress: %s: %s\n", pattern.c_str(), std::strerror(errno));
            return 1;
        }
        folder = pattern;
    }
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const int status =
        hostsim::runStress({options.pluginPaths.front(), int(options.sessions), options.seed, options.oneProcess},
                           stdout);
    std::error_code removal;
    if (!options.appData && std::filesystem::remove_all(folder, removal) == static_cast<std::uintmax_t>(-1))
        std::fprintf(stderr, "hostsim: warning: --stress: %s: %s\n", folder.c_str(), removal.message().c_str());
    return status;
}

} // namespace

// The sanitizers' suppressions for the text stack are linked in with the test programs' (tests/support).
// The report of suppressions used would land in hostsim's own output, which callers read line by line.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    // Every line is out before the next message: if the plug-in crashes, what came before it is still there to read.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Past a file-size limit a write fails (EFBIG) instead of killing the process: the save reports it, removes its
    // temporary file and the session still shuts the plug-in down.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    std::string problem;
    if (!parseOptions(argc, argv, &options, &problem)) {
        std::fprintf(stderr, "hostsim: %s\n", problem.c_str());
        return usage();
    }
    const std::string& hostPrefsPath = options.hostPrefsPath;

    // Settings act before anything loads.
    std::string error;
    // The platform takes only an absolute data folder and falls back on HOME's otherwise: a relative DIR would leave
    // the plug-in's preferences somewhere else than the mode written here.
    if (options.appData && !options.appData->empty() && options.appData->front() != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof(cwd))) {
            std::fprintf(stderr, "hostsim: --app-data: %s\n", std::strerror(errno));
            return 1;
        }
        options.appData = std::string(cwd) + "/" + *options.appData;
    }
    if (options.sessions > 0)
        return runStress(options);
    // The same for a relative XDG_DATA_HOME: the plug-in is given the absolute folder the mode is written into.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (!options.appData && dataHome && *dataHome && *dataHome != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof(cwd))) {
            std::fprintf(stderr, "hostsim: XDG_DATA_HOME: %s\n", std::strerror(errno));
            return 1;
        }
        setenv("XDG_DATA_HOME", (std::string(cwd) + "/" + dataHome).c_str(), 1);
        dataHome = std::getenv("XDG_DATA_HOME");
    }
    std::string base = options.appData ? *options.appData : dataHome ? dataHome : "";
    if (options.mode && base.empty()) {
        std::fprintf(stderr, "hostsim: --mode writes the plug-in's preferences: it needs --app-data or XDG_DATA_HOME\n");
        return usage();
    }
    // Another number is stored as it is, as the plug-in could find it; the plug-in squares it as mode 0.
    if (options.mode && (*options.mode < 0 || *options.mode > 3))
        std::fprintf(stderr, "hostsim: warning: --mode %d is no mode of the plug-in (0-3): it squares as in mode 0\n",
                     int(*options.mode));
    if (options.appData) {
        if (!makeFolder(*options.appData, 0700, &error)) {
            std::fprintf(stderr, "hostsim: --app-data: %s\n", error.c_str());
            return 1;
        }
        setenv("XDG_DATA_HOME", options.appData->c_str(), 1);
    }
    if (options.updateServer)
        setenv("ORTHIX_UPDATE_SERVER", options.updateServer->c_str(), 1);
    if (options.screenshotDir) {
        std::string reason;
        if (!prepareScreenshotDir(*options.screenshotDir, &reason)) {
            std::fprintf(stderr, "hostsim: --screenshot: %s: %s\n", options.screenshotDir->c_str(), reason.c_str());
            return 2;
        }
    }
    if (options.mode && !setModeInPreferences(base, *options.mode, &error)) {
        std::fprintf(stderr, "hostsim: --mode: %s\n", error.c_str());
        return 1;
    }

    hostsim::Host host;
    if (options.hostVersion)
        host.setVersion(options.hostVersion->first, options.hostVersion->second);
    // A missing file is a first run; a file that cannot be read as preferences is left alone and the run stops.
    struct stat info {};
    if (!hostPrefsPath.empty() && stat(hostPrefsPath.c_str(), &info) == 0 &&
        !host.loadPreferences(hostPrefsPath, &error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 1;
    }
    if (options.constrainAngle)
        host.setRealPreference("", "constrain/angle", *options.constrainAngle);
    // The update server of --version-reply: the reply at the version address, a small file at the download
    // addresses of this host's version, a 404 page anywhere else; it serves until the run is over.
    std::optional<vkctest::LoopbackServer> updateServer;
    if (options.versionReply) {
        updateServer.emplace(std::chrono::hours(24));
        updateServer->route("/check/currentversion.php", vkctest::Reply::complete(*options.versionReply));
        const std::string file = "Orthix16-" + std::to_string(host.majorVersion()) + "x32.zip";
        for (const char* folder : {"win", "winbeta"})
            updateServer->route(std::string("/software/plugins/") + folder + "/" + file,
                                vkctest::Reply::complete("Zip16"));
        setenv("ORTHIX_UPDATE_SERVER", updateServer->url("").c_str(), 1);
    }
    // The scripted user: one script per showing of a title, and Escape for any dialog nobody scripted.
    for (const Answer& answer : options.answers)
        win32sim::scriptDialog(answer.title, answer.actions);
    win32sim::answerUnscriptedDialogs(true);
    // The main window is made first, so that its own showing is known and left out.
    std::optional<Screenshots> screenshots;
    if (options.screenshotDir) {
        screenshots.emplace(*options.screenshotDir, host.mainWindow());
        win32sim::setShowHook([&screenshots](HWND hwnd) { screenshots->shown(hwnd); });
        win32sim::setSnapHandler([&screenshots](HWND hwnd) { screenshots->write(hwnd); });
    }
    struct HookRemoval {
        ~HookRemoval() {
            win32sim::setShowHook(nullptr);
            win32sim::setSnapHandler(nullptr);
        }
    } hookRemoval;
    const auto snap = [&screenshots](HWND hwnd) { return screenshots && screenshots->write(hwnd); };
    if (options.pluginPaths.empty()) {
        int status = runSteps(host, {}, options.steps, snap) ? 0 : 1;
        if (!hostPrefsPath.empty() && !host.savePreferences(hostPrefsPath, &error)) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            status = 1;
        }
        if (hostsim::reportTextEngineAudit(host, stderr))
            status = 1;
        return status;
    }
    const hostsim::HostCounts before = hostsim::countHostObjects(host);
    std::vector<HostPluginRef> plugins;
    for (const std::string& path : options.pluginPaths) {
        HostPluginRef plugin = host.load(path, &error);
        if (!plugin) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            for (HostPluginRef loaded : plugins)
                host.unload(loaded);
            return 1;
        }
        plugins.push_back(plugin);
        std::printf("hostsim: loaded \"%s\" from %s\n", host.pluginName(plugin).c_str(),
                    host.pluginPath(plugin).c_str());
    }
    // Input steps run a plug-in's window code from the event loop, outside any message: its suite calls count as the
    // first plug-in's.
    host.setAmbientPlugin(plugins.front());
    // Each line of the end-of-run check names the plug-in when there are several.
    const auto who = [&](HostPluginRef plugin) {
        return plugins.size() == 1 ? std::string("the plug-in") : "the plug-in \"" + host.pluginName(plugin) + "\"";
    };
    std::vector<std::string> names;
    for (HostPluginRef plugin : plugins)
        names.push_back(who(plugin));

    // Every plug-in gets each message of the session in the host's order, the order they were loaded.
    int status = 0;
    try {
        size_t started = 0;
        while (started < plugins.size() && sendInterface(host, plugins[started], "Startup"))
            ++started;
        if (started == plugins.size()) {
            notify(host, "AI Application Started Notifier");
            if (!runSteps(host, plugins, options.steps, snap))
                status = 1;
            notify(host, "AI Application Shutdown Notifier");
        } else {
            status = 1;
        }
        for (size_t i = 0; i < started; ++i)
            if (!sendInterface(host, plugins[i], "Shutdown"))
                status = 1;
    } catch (const hostsim::PluginThrew& e) {
        printDebugOutput();
        std::fprintf(stderr, "hostsim: the plug-in threw on \"%s\"/\"%s\": %s\n", e.caller().c_str(),
                     e.selector().c_str(), e.what());
        return 1;
    }
    bool unloaded = true;
    for (size_t i = 0; i < plugins.size(); ++i) {
        if (!host.unload(plugins[i], &error)) {
            printDebugOutput();
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            unloaded = false;
        }
    }
    printDebugOutput();
    if (!unloaded)
        return 1;
    std::printf("hostsim: unloaded\n");
    if (!hostPrefsPath.empty() && !host.savePreferences(hostPrefsPath, &error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        status = 1;
    }
    for (size_t i = 0; i < plugins.size(); ++i) {
        if (int left = host.outstandingAcquisitions(plugins[i])) {
            std::fprintf(stderr, "hostsim: %s left %d suite acquisition(s) unreleased\n", names[i].c_str(), left);
            status = 1;
        }
    }
    for (const std::string& fault : host.faults()) {
        std::fprintf(stderr, "hostsim: fault: %s\n", fault.c_str());
        status = 1;
    }
    for (const std::string& name : win32sim::missingDialogTemplates()) {
        std::fprintf(stderr, "hostsim: a dialog of the plug-in could not be shown: no dialog template %s in its "
                     "resources\n", name.c_str());
        status = 1;
    }
    for (const hostsim::HostCall& call : host.deadHandleCalls()) {
        std::fprintf(stderr, "hostsim: a call on a dead handle: %s\n", hostsim::describe(call).c_str());
        status = 1;
    }
    if (hostsim::reportTextEngineAudit(host, stderr))
        status = 1;
    if (hostsim::reportContainerLedger(host, stderr))
        status = 1;
    if (screenshots && screenshots->failed())
        status = 1;
    if (gAnswerFailed)
        status = 1;
    std::set<std::string> answered;
    for (const Answer& answer : options.answers) {
        const size_t left = win32sim::dialogScriptsLeft(answer.title);
        if (left > 0 && answered.insert(answer.title).second) {
            std::fprintf(stderr, "hostsim: --answer: \"%s\": %zu showing(s) never came\n", answer.title.c_str(), left);
            status = 1;
        }
    }
    // What the host does not count per plug-in is counted for the run.
    const hostsim::HostCounts after = hostsim::countHostObjects(host);
    const std::string all = plugins.size() == 1 ? names.front() : "the plug-ins";
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i].second > before[i].second) {
            std::fprintf(stderr, "hostsim: %s left %lld %s\n", all.c_str(), after[i].second - before[i].second,
                         after[i].first);
            status = 1;
        }
    }
    return status;
}
