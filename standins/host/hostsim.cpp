// hostsim: the simulated host as a program. Opens and saves SVG documents and plays a host's session to a plug-in:
// start-up, the application started, the steps of the command line in their order (opening and saving documents,
// choosing menu items), the application shutting down, shutdown and unloading. Prints what the plug-in wrote to the
// debugger output. Exits 1 when a step fails, the plug-in stays locked, or it called a suite it did not hold; 2 for
// a command line it cannot take. With --stress it plays many random sessions instead (HostStress.h).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
#include "win32sim.h"
#include "win32sim_window.h"

#include <nlohmann/json.hpp>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: hostsim [--plugin PATH] [--host-prefs FILE] [--app-data DIR] [--host-version MAJOR.MINOR]\n"
                 "               [--constrain-angle DEG] [--update-server URL] [--mode N] [--screenshot DIR] [STEP]...\n"
                 "       STEP: --open FILE | --select all|none|ID[,ID]... | --menu NAME | --save FILE | --records\n"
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
    enum Kind { Open, Save, Menu, Select, Records } kind;
    std::string argument;
};

struct Options {
    std::string pluginPath;
    std::string hostPrefsPath;
    std::optional<std::string> appData;
    std::optional<std::pair<int, int>> hostVersion;
    std::optional<double> constrainAngle;
    std::optional<std::string> updateServer;
    std::optional<int32_t> mode;
    std::optional<std::string> screenshotDir;
    std::vector<Step> steps;
    unsigned long long sessions = 0; // a stress run when not 0
    unsigned long long seed = 1;
    bool withSeed = false;
};

// False for a command line hostsim cannot take: an unknown or repeated option, one without its value or with a value
// it cannot read, a menu without a plug-in, or neither a plug-in nor a document to open. A stress run plays sessions
// of its own: it takes a plug-in and a seed and nothing of the single session's.
bool parseOptions(int argc, char** argv, Options* options) {
    std::set<std::string> seen;
    bool opens = false, menus = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--records") {
            options->steps.push_back({Step::Records, {}});
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (option == "--open" || option == "--save" || option == "--menu" || option == "--select") {
            Step::Kind kind = option == "--open"   ? Step::Open
                              : option == "--save" ? Step::Save
                              : option == "--menu" ? Step::Menu
                                                   : Step::Select;
            options->steps.push_back({kind, value});
            opens = opens || kind == Step::Open;
            menus = menus || kind == Step::Menu;
            continue;
        }
        if (!seen.insert(option).second)
            return false;
        bool read = true;
        if (option == "--stress") {
            read = parseCount(value, INT_MAX, &options->sessions) && options->sessions > 0;
        } else if (option == "--seed") {
            read = parseCount(value, ULLONG_MAX, &options->seed);
            options->withSeed = true;
        } else if (option == "--plugin") {
            options->pluginPath = value;
        } else if (option == "--host-prefs") {
            options->hostPrefsPath = value;
        } else if (option == "--app-data") {
            options->appData = value;
            read = *value != '\0';
        } else if (option == "--host-version") {
            int major = 0, minor = 0;
            read = parseVersion(value, &major, &minor);
            options->hostVersion = std::pair{major, minor};
        } else if (option == "--constrain-angle") {
            double degrees = 0.0;
            read = parseReal(value, &degrees);
            options->constrainAngle = degrees;
        } else if (option == "--update-server") {
            options->updateServer = value;
            read = *value != '\0';
        } else if (option == "--screenshot") {
            options->screenshotDir = value;
            read = *value != '\0';
        } else if (option == "--mode") {
            int32_t mode = 0;
            read = parseInt32(value, &mode);
            options->mode = mode;
        } else {
            return false;
        }
        if (!read)
            return false;
    }
    bool withPlugin = !options->pluginPath.empty();
    if (options->sessions > 0)
        return withPlugin && seen.size() == (options->withSeed ? 3u : 2u) && options->steps.empty();
    return !options->withSeed && (withPlugin || opens) && (withPlugin || !menus);
}

// What the plug-in wrote to the debugger output since the last call, then the alerts it showed, each as
// "alert: MESSAGE [LABEL, LABEL] -> LABEL" with line breaks written as \r and \n.
size_t gAlertsPrinted = 0;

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

// The plug-in's item whose host name is `name`, else the one whose text is; with several of that text, or none, or
// the one found disabled, null and a message.
HostMenuItemHandle findMenuItem(hostsim::Host& host, HostPluginRef plugin, const std::string& name,
                                std::string* problem) {
    std::vector<hostsim::MenuItemInfo> byText;
    for (const auto& item : hostsim::menuItems(host)) {
        if (item.owner != plugin)
            continue;
        if (item.name == name) {
            byText = {item};
            break;
        }
        if (item.text == utf16(name))
            byText.push_back(item);
    }
    if (byText.empty()) {
        *problem = "the plug-in has no menu item \"" + name + "\"";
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

// Refreshes the menus as a host does before showing them, chooses the item, and refreshes them again after.
bool chooseMenu(hostsim::Host& host, HostPluginRef plugin, const std::string& name) {
    hostsim::updateMenus(host, plugin);
    printDebugOutput();
    std::string problem;
    HostMenuItemHandle item = findMenuItem(host, plugin, name, &problem);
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
    hostsim::updateMenus(host, plugin);
    printDebugOutput();
    std::printf("hostsim: menu \"%s\" chosen\n", name.c_str());
    return true;
}

bool selectStep(hostsim::Host& host, const std::string& spec) {
    std::string error;
    int paths = hostsim::selectArt(host, spec, &error);
    if (paths < 0) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return false;
    }
    std::printf("hostsim: selected %d paths\n", paths);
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

// Runs the steps in order; a failed step ends the run of steps.
bool runSteps(hostsim::Host& host, HostPluginRef plugin, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        bool done = false;
        switch (step.kind) {
        case Step::Open:
            done = openStep(host, plugin, step.argument);
            break;
        case Step::Save:
            done = saveStep(host, step.argument);
            break;
        case Step::Menu:
            done = chooseMenu(host, plugin, step.argument);
            break;
        case Step::Select:
            done = selectStep(host, step.argument);
            break;
        case Step::Records:
            done = recordsStep(host);
            break;
        }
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
        if (hwnd == main_)
            return;
        char number[16];
        std::snprintf(number, sizeof(number), "%02d", ++count_);
        const std::string path = dir_ + "/" + number + "-" + fileTitle(hwnd) + ".png";
        if (win32sim::writePng(win32sim::render(hwnd), path)) {
            std::printf("hostsim: screenshot \"%s\"\n", path.c_str());
        } else {
            std::fprintf(stderr, "hostsim: --screenshot: %s: cannot be written\n", path.c_str());
            failed_ = true;
        }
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

} // namespace

// A plug-in builds the platform font list at start-up, and fontconfig loses a few bytes while parsing its
// configuration on first use (unreachable from inside fontconfig): under the leak checker that is not the plug-in's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// The report of suppressions used would land in hostsim's own output, which callers read line by line.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    // Every line is out before the next message: if the plug-in crashes, what came before it is still there to read.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Options options;
    if (!parseOptions(argc, argv, &options))
        return usage();
    if (options.sessions > 0)
        return hostsim::runStress({options.pluginPath, int(options.sessions), options.seed}, stdout);
    const std::string& pluginPath = options.pluginPath;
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
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base = options.appData ? *options.appData : dataHome ? dataHome : "";
    if (options.mode && base.empty())
        return usage();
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
    // The main window is made first, so that its own showing is known and left out.
    std::optional<Screenshots> screenshots;
    if (options.screenshotDir) {
        screenshots.emplace(*options.screenshotDir, host.mainWindow());
        win32sim::setShowHook([&screenshots](HWND hwnd) { screenshots->shown(hwnd); });
    }
    struct HookRemoval {
        ~HookRemoval() { win32sim::setShowHook(nullptr); }
    } hookRemoval;
    if (pluginPath.empty()) {
        int status = runSteps(host, nullptr, options.steps) ? 0 : 1;
        if (!hostPrefsPath.empty() && !host.savePreferences(hostPrefsPath, &error)) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            status = 1;
        }
        return status;
    }
    const hostsim::HostCounts before = hostsim::countHostObjects(host);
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
            if (!runSteps(host, plugin, options.steps))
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
    bool unloaded = host.unload(plugin, &error);
    printDebugOutput();
    if (!unloaded) {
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
    for (const hostsim::HostCall& call : host.deadHandleCalls()) {
        std::fprintf(stderr, "hostsim: a call on a dead handle: %s\n", hostsim::describe(call).c_str());
        status = 1;
    }
    if (screenshots && screenshots->failed())
        status = 1;
    const hostsim::HostCounts after = hostsim::countHostObjects(host);
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i].second > before[i].second) {
            std::fprintf(stderr, "hostsim: the plug-in left %lld %s\n", after[i].second - before[i].second,
                         after[i].first);
            status = 1;
        }
    }
    return status;
}
