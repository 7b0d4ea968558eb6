// hostsim: the simulated host as a program. Opens and saves SVG documents and plays a host's session to a plug-in:
// start-up, the application started, the steps of the command line in their order (HostsimSteps.h), the application
// shutting down, shutdown and unloading. Prints what the plug-in wrote to the debugger output, the alerts and dialogs
// it showed (a scripted user answers them) and the addresses it opened. Exits 1 when a step fails, the plug-in stays
// locked, it called a suite it did not hold, or the end-of-run check finds something left; 2 for a command line it
// cannot take. With --stress it plays many random sessions instead (HostStress.h).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Host.h"
#include "HostEndOfRun.h"
#include "HostEvents.h"
#include "HostSessionSteps.h"
#include "HostStress.h"
#include "HostsimFiles.h"
#include "HostsimForkRuns.h"
#include "HostsimOptions.h"
#include "HostsimOutput.h"
#include "HostsimOwners.h"
#include "HostsimScreenshots.h"
#include "HostsimSteps.h"
#include "loopback_server.h"
#include "win32_inet.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_resource.h"
#include "win32sim_window.h"

using namespace hostsim::cli;

namespace {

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
    const int status = hostsim::runStress(
        {options.pluginPaths.front(), int(options.sessions), options.seed, options.oneProcess}, stdout);
    std::error_code removal;
    if (!options.appData && std::filesystem::remove_all(folder, removal) == static_cast<std::uintmax_t>(-1))
        std::fprintf(stderr, "hostsim: warning: --stress: %s: %s\n", folder.c_str(), removal.message().c_str());
    return status;
}

// --log-calls: each (suite, version, entry) the run called, in the order of its first call, with its number of calls:
// "SUITE<tab>VERSION<tab>ENTRY<tab>CALLS" a line. --log-call-sites: each call in the order made, with the place it was
// made from: "SUITE<tab>VERSION<tab>ENTRY<tab>SITE" a line, SITE numbered from 1 in the order the places were first
// met (calls from one place by one chain of callers, as a loop's turns, share it). Written when the run ends,
// whichever way it ends short of a crash; a file that cannot be written is named and fails the run (gLogFileFailed),
// since a caller would read a list cut short. --log-http the same.
bool gLogFileFailed = false;

// Writes a log file by `lines` (false: a line failed); one that cannot be written is named after its option.
template <class Lines> void writeLogFile(const std::string& path, const char* option, Lines&& lines) {
    errno = 0;
    FILE* file = std::fopen(path.c_str(), "w");
    const bool written = file && lines(file);
    if (!file || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "hostsim: %s: %s: %s\n", option, path.c_str(),
                     errno ? std::strerror(errno) : "cannot be written");
        gLogFileFailed = true;
    }
}

// A call log's line: the call's suite, version and entry, then `number` (its count or its site).
bool writeCallLine(FILE* file, const hostsim::HostCall& call, size_t number) {
    return std::fprintf(file, "%s\t%d\t%d\t%zu\n", call.suite.c_str(), call.version, call.entry, number) > 0;
}

class CallLogFile {
public:
    CallLogFile(hostsim::Host& host, std::string path, std::string sitesPath)
        : host_(host), path_(std::move(path)), sitesPath_(std::move(sitesPath)) {
        host_.setCallLogEnabled(!path_.empty() || !sitesPath_.empty());
    }
    ~CallLogFile() {
        if (!path_.empty()) {
            std::vector<std::pair<hostsim::HostCall, size_t>> entries;
            for (const hostsim::HostCall& call : host_.callLog()) {
                auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == call; });
                if (it == entries.end())
                    entries.emplace_back(hostsim::HostCall{call.suite, call.version, call.entry}, 1);
                else
                    ++it->second;
            }
            writeLogFile(path_, "--log-calls", [&](FILE* file) {
                bool written = true;
                for (const auto& [call, count] : entries)
                    written = writeCallLine(file, call, count) && written;
                return written;
            });
        }
        if (!sitesPath_.empty()) {
            std::unordered_map<uint64_t, size_t> numbers;
            writeLogFile(sitesPath_, "--log-call-sites", [&](FILE* file) {
                bool written = true;
                for (const hostsim::HostCall& call : host_.callLog())
                    written =
                        writeCallLine(file, call, numbers.try_emplace(call.site, numbers.size() + 1).first->second) &&
                        written;
                return written;
            });
        }
    }
    CallLogFile(const CallLogFile&) = delete;
    CallLogFile& operator=(const CallLogFile&) = delete;

private:
    hostsim::Host& host_;
    std::string path_;
    std::string sitesPath_;
};

// --log-http: each request the plug-ins sent, in the order sent: "VERB<tab>URL<tab>BEGAN<tab>ENDED" a line, the
// seconds from hostsim's start to the send and to the close of its handle (ENDED "open" for one never closed). The
// times are the request's own, hostsim's start-up and shutdown left out of them. Written as the run ends.
class HttpLogFile {
public:
    explicit HttpLogFile(std::string path) : path_(std::move(path)) {}
    ~HttpLogFile() {
        if (path_.empty())
            return;
        writeLogFile(path_, "--log-http", [&](FILE* file) {
            bool written = true;
            for (const win32sim::inet::RequestRecord& r : win32sim::inet::requestLog()) {
                const std::string ended = r.closed ? seconds(r.ended) : "open";
                written = std::fprintf(file, "%s\t%s\t%s\t%s\n", r.verb.c_str(), r.url.c_str(),
                                       seconds(r.began).c_str(), ended.c_str()) > 0 &&
                          written;
            }
            return written;
        });
    }
    HttpLogFile(const HttpLogFile&) = delete;
    HttpLogFile& operator=(const HttpLogFile&) = delete;

private:
    std::string seconds(double at) const {
        char text[32];
        std::snprintf(text, sizeof(text), "%.3f", at - start_);
        return text;
    }

    std::string path_;
    const double start_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
};

// --fail names calls by hand: one that no call of the run met injected nothing, and a run that seems to have absorbed
// it proves nothing. Each is named; true when there was one.
bool reportFailuresNeverMet(const hostsim::Host& host, const std::vector<InjectedFailure>& failures) {
    bool any = false;
    for (const hostsim::HostCall& never : host.failuresNeverMet()) {
        for (const InjectedFailure& failure : failures) {
            if (failure.suite != never.suite || failure.version != never.version || failure.entry != never.entry)
                continue;
            std::fprintf(stderr, "hostsim: --fail \"%s:%d:%d%s\": no call of the run met it\n", failure.suite.c_str(),
                         failure.version, failure.entry,
                         failure.nth > 0 ? ("@" + std::to_string(failure.nth)).c_str() : "");
            any = true;
            break;
        }
    }
    return any;
}

// The error an entry made to fail by --fail answers: the host ran out of memory, which any call may meet.
constexpr HostErr kInjectedErr = kHostOutOfMemoryErr;

} // namespace

// The sanitizers' suppressions for the text stack are linked in with the test programs' (tests/support).
// The report of suppressions used would land in hostsim's own output, which callers read line by line.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

int runHostsim(int argc, char** argv) {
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
    const HttpLogFile httpLog(options.httpLogPath);

    // Settings act before anything loads.
    std::string error;
    // The platform takes only an absolute data folder and falls back on HOME's otherwise: a relative DIR would leave
    // the plug-in's files somewhere else than those --pref writes.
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
    // The same for a relative XDG_DATA_HOME: the plug-in is given the absolute folder --pref writes into.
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
    if (!options.prefs.empty() && base.empty()) {
        std::fprintf(stderr,
                     "hostsim: --pref writes into the user's data folder: it needs --app-data or XDG_DATA_HOME\n");
        return usage();
    }
    if (options.appData) {
        if (!makeFolder(*options.appData, 0700, &error)) {
            std::fprintf(stderr, "hostsim: --app-data: %s\n", error.c_str());
            return 1;
        }
        setenv("XDG_DATA_HOME", options.appData->c_str(), 1);
    }
    if (options.screenshotDir) {
        std::string reason;
        if (!prepareScreenshotDir(*options.screenshotDir, &reason)) {
            std::fprintf(stderr, "hostsim: --screenshot: %s: %s\n", options.screenshotDir->c_str(), reason.c_str());
            return 2;
        }
    }
    for (const PrefPreset& pref : options.prefs)
        if (!presetPreference(base, pref.file, pref.key, pref.value, &error)) {
            std::fprintf(stderr, "hostsim: --pref: %s\n", error.c_str());
            return 1;
        }
    // The server of --serve answers its paths, and a 404 page anywhere else, until the run is over; --env hands its
    // address to the plug-in.
    std::optional<vkctest::LoopbackServer> server;
    if (!options.served.empty()) {
        server.emplace(std::chrono::hours(24));
        for (const auto& [path, text] : options.served)
            server->route(path, vkctest::Reply::complete(text));
    }
    for (auto [name, value] : options.environment) {
        const std::string address = server ? server->url("") : std::string();
        for (size_t at = value.find(kServerMark); at != std::string::npos;
             at = value.find(kServerMark, at + address.size()))
            value.replace(at, sizeof(kServerMark) - 1, address);
        setenv(name.c_str(), value.c_str(), 1);
    }

    hostsim::Host host;
    // The call log and the failures count every call of the run, start-up's included.
    const CallLogFile callLog(host, options.callLogPath, options.callSitesPath);
    for (const InjectedFailure& failure : options.failures)
        host.failEntry(failure.suite, failure.version, failure.entry, kInjectedErr, failure.nth);
    for (const RefusedSuite& refusal : options.refusals)
        host.refuseSuite(refusal.suite, refusal.version);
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
    if (options.undoBudget)
        host.setUndoBytesKept(*options.undoBudget);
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
        Session session(host, {}, snap);
        session.waitLimit = options.waitLimit;
        int status = runSteps(session, options.steps) ? 0 : 1;
        if (!options.finalSavePath.empty() && !saveStep(host, options.finalSavePath))
            status = 1;
        if (!hostPrefsPath.empty() && !host.savePreferences(hostPrefsPath, &error)) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            status = 1;
        }
        if (hostsim::reportTextEngineAudit(host, stderr))
            status = 1;
        if (reportFailuresNeverMet(host, options.failures))
            status = 1;
        return status;
    }
    const hostsim::EndOfRunBaseline baseline = hostsim::takeEndOfRunBaseline(host);
    const WindowOwners owners(host);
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
    // window's plug-in's, and as the first plug-in's where no plug-in owns the window.
    host.setAmbientPlugin(plugins.front());
    // Every plug-in gets each message of the session in the host's order, the order they were loaded.
    int status = 0;
    try {
        size_t started = 0;
        while (started < plugins.size() && sendInterface(host, plugins[started], "Startup"))
            ++started;
        // A plug-in that refuses to start fails the run; the session goes no further, as the host's would not
        // with it half started.
        if (started < plugins.size())
            std::fprintf(stderr, "hostsim: the plug-in \"%s\" refused to start\n",
                         host.pluginName(plugins[started]).c_str());
        if (started == plugins.size()) {
            notify(host, "AI Application Started Notifier");
            Session session(host, plugins, snap);
            session.waitLimit = options.waitLimit;
            session.ownerOf = [&owners](HWND hwnd) { return owners.owner(hwnd); };
            if (screenshots)
                session.picture = [&screenshots](const win32sim::Image& picture, const std::string& title) {
                    return screenshots->write(picture, title);
                };
            if (!runSteps(session, options.steps))
                status = 1;
            if (!options.finalSavePath.empty() && !saveStep(host, options.finalSavePath))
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
    const hostsim::EndOfRunReport report = hostsim::checkEndOfRun(host, plugins, baseline);
    for (const std::string& kept : report.kept)
        std::printf("hostsim: %s\n", kept.c_str());
    for (const std::string& finding : report.findings)
        std::fprintf(stderr, "hostsim: %s\n", finding.c_str());
    if (!report.findings.empty())
        status = 1;
    if (screenshots && screenshots->failed())
        status = 1;
    if (answerFailed() || callbackFailed())
        status = 1;
    std::set<std::string> answered;
    for (const Answer& answer : options.answers) {
        const size_t left = win32sim::dialogScriptsLeft(answer.title);
        if (left > 0 && answered.insert(answer.title).second) {
            std::fprintf(stderr, "hostsim: --answer: \"%s\": %zu showing(s) never came\n", answer.title.c_str(), left);
            status = 1;
        }
    }
    if (reportFailuresNeverMet(host, options.failures))
        status = 1;
    return status;
}

} // namespace

namespace {

int hostsimMain(int argc, char** argv) {
    const int status = runHostsim(argc, argv);
    // The call and request logs are written as the run ends, after the status is known.
    return status == 0 && gLogFileFailed ? 1 : status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--fork-runs") == 0)
        return serveForkedRuns(hostsimMain, argv[0]);
    return hostsimMain(argc, argv);
}
