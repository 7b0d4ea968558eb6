// hostsim's command line: its settings, the scripted user's answers and the steps, read into Options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostsimSteps.h"

namespace hostsim::cli {

// A scripted user's answer to one showing of a window.
struct Answer {
    std::string title;
    std::vector<std::string> actions;
};

// --pref FILE:KEY=VALUE: a member of a JSON file in the user's data folder, set before the plug-in loads.
struct PrefPreset {
    std::string file;  // relative to the data folder
    std::string key;   // members separated by "/"
    std::string value; // JSON, else a string
};

// --fail SUITE:VERSION:ENTRY[@N]: the entry answers an error on every call, or on its Nth call of the run only.
struct InjectedFailure {
    std::string suite;
    int32_t version = 0;
    int32_t entry = 0;
    int nth = 0; // 0: every call
};

// --refuse SUITE:VERSION: the basic suite answers that the suite is not there.
struct RefusedSuite {
    std::string suite;
    int32_t version = 0;
};

// In a value of --env, what stands for the address of --serve's server ("http://127.0.0.1:PORT").
inline constexpr char kServerMark[] = "{server}";

struct Options {
    std::vector<std::string> pluginPaths; // loaded, started and shut down in this order
    std::string hostPrefsPath;
    std::optional<std::string> appData;
    std::optional<std::pair<int, int>> hostVersion;
    std::optional<double> constrainAngle;
    std::vector<PrefPreset> prefs;
    std::vector<std::pair<std::string, std::string>> environment; // --env NAME=VALUE
    std::vector<std::pair<std::string, std::string>> served;      // --serve PATH=TEXT
    std::optional<std::string> screenshotDir;
    std::vector<Answer> answers;
    std::string callLogPath;               // --log-calls FILE
    std::string callSitesPath;             // --log-call-sites FILE
    std::string httpLogPath;               // --log-http FILE
    std::vector<InjectedFailure> failures; // --fail
    std::vector<RefusedSuite> refusals;    // --refuse
    std::string finalSavePath;             // --save-at-end FILE
    double waitLimit = 10.0;               // --wait-limit SECONDS: the longest a --wait for a window or an address
    std::optional<size_t> undoBudget;      // --undo-budget MIB: bytes all documents' undo steps keep together
    std::vector<Step> steps;
    unsigned long long sessions = 0; // a stress run when not 0
    unsigned long long seed = 1;
    bool withSeed = false;
    bool oneProcess = false; // the stress run's sessions as lives in one process
};

// False for a command line hostsim cannot take, with `problem` naming the argument and why: an unknown or repeated
// option, one without its value or with a value it cannot read, a step acting on a plug-in without one, or neither a
// plug-in nor a document to open. A stress run plays sessions of its own: it takes a plug-in and a seed and nothing
// of the single session's.
bool parseOptions(int argc, char** argv, Options* options, std::string* problem);

// Prints the usage on stderr; answers 2, the exit code of a command line hostsim cannot take.
int usage();

} // namespace hostsim::cli
