/*
 * Turns the command line into one Options value, or into one sentence saying why it cannot be
 * taken. parseOptions walks the arguments once from left to right: steps are looked up in their
 * table and kept in order, while a setting's value goes through a parser into its field. Checks
 * that involve several arguments wait until the walk is over, since settings may come in any
 * order. Options may be partly filled when the answer is false, so it counts only after true. The
 * caller must pass an empty problem, because the last checks answer by whether it still is empty.
 */
#include "HostsimOptions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <set>

#include "Host.h"
#include "HostsimParse.h"
#include "win32sim_dialogs.h"

namespace hostsim::cli {

namespace {

// "TITLE=ACTION;ACTION": the title before the first "=", actions separated by ";" (none: the window is escaped).
bool parseAnswer(const std::string& text, Answer* answer, std::string* problem) {
    // Only the first "=" separates, so an action may hold more of them: "Save=type:a=b;key:Enter"
    // gives the title "Save" and the actions "type:a=b" and "key:Enter". A title cannot hold "=",
    // nor an action ";".
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        *problem = "--answer: \"" + text + "\" is no TITLE=ACTIONS";
        return false;
    }
    answer->title = text.substr(0, equals);
    const std::string actions = text.substr(equals + 1);
    // The bound is <=, so a ";" at the very end leaves one last empty action, which is put to
    // isDialogAction like the others. The separate test for empty text keeps "TITLE=" from
    // producing such an action: it gives an empty list.
    for (size_t start = 0; !actions.empty() && start <= actions.size();) {
        // Without a further ";" find gives npos, which min turns into the end of the text. start
        // then becomes size + 1 and the loop ends.
        const size_t end = std::min(actions.find(';', start), actions.size());
        const std::string action = actions.substr(start, end - start);
        std::string why;
        // Each action is checked while the command line is read, so a misspelt one is refused here
        // instead of in the middle of a run.
        if (!win32sim::isDialogAction(action, &why)) {
            *problem = "--answer: " + why;
            return false;
        }
        answer->actions.push_back(action);
        start = end + 1;
    }
    return true;
}

// The settings that take a value; the steps' come from their table.
const std::set<std::string> kValueSettings{
    "--answer",     "--stress",      "--seed",         "--plugin",
    "--host-prefs", "--app-data",    "--host-version", "--constrain-angle",
    "--pref",       "--env",         "--serve",        "--screenshot",
    "--log-calls",  "--fail",        "--refuse",       "--save-at-end",
    "--wait-limit", "--undo-budget", "--log-http",     "--log-call-sites",
};

// The settings that may be given more than once, each adding to the ones before.
const std::set<std::string> kRepeatable{"--answer", "--plugin", "--pref", "--env", "--serve", "--fail", "--refuse"};

// "FILE:KEY=VALUE": FILE up to the first ":", a relative path that stays inside the data folder; KEY up to the first
// "=" after it, members separated by "/", none empty; VALUE the rest.
bool parsePref(const std::string& text, PrefPreset* pref) {
    const size_t colon = text.find(':');
    // The search for "=" starts at the colon, so an "=" inside FILE does not end the key.
    // "a/b.json:x/y=1=2" gives the file "a/b.json", the key "x/y" and the value "1=2".
    const size_t equals = colon == std::string::npos ? std::string::npos : text.find('=', colon);
    // An empty FILE or KEY is refused here, which also makes front() and back() below valid calls.
    // An empty VALUE passes.
    if (equals == std::string::npos || colon == 0 || equals == colon + 1)
        return false;
    pref->file = text.substr(0, colon);
    pref->key = text.substr(colon + 1, equals - colon - 1);
    pref->value = text.substr(equals + 1);
    if (pref->file.front() == '/' || pref->file.back() == '/')
        return false;
    // File and key go through the same walk over their "/" parts. An empty part, as in "a//b" or
    // "a/", refuses either one; "." and ".." are refused in the file only, since in a key they are
    // plain member names.
    for (const std::string* path : {&pref->file, &pref->key})
        for (size_t start = 0; start <= path->size();) {
            const size_t end = std::min(path->find('/', start), path->size());
            const std::string part = path->substr(start, end - start);
            if (part.empty() || (path == &pref->file && (part == "." || part == "..")))
                return false;
            start = end + 1;
        }
    return true;
}

// "NAME=VALUE" with a name of its own (no "=").
bool splitAssignment(const std::string& text, std::pair<std::string, std::string>* pair) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    *pair = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

// "SUITE:VERSION" with the suite's name up to the last ":" (names may hold one), then its version.
bool parseSuiteVersion(const std::string& text, std::string* suite, int32_t* version) {
    // Searching from the end leaves earlier colons in the name: "A:B:2" gives the suite "A:B" and
    // the version text "2".
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    *suite = text.substr(0, colon);
    return parseInt32(text.substr(colon + 1).c_str(), version);
}

// "SUITE:VERSION:ENTRY" or "SUITE:VERSION:ENTRY@N", N counting the entry's calls of the run from 1.
bool parseFailure(const std::string& text, InjectedFailure* failure) {
    // The text is taken apart from its end: first "@N", then ENTRY, and what is left goes to
    // parseSuiteVersion, as for --refuse. "S:2:14@3" gives nth 3, entry 14, suite "S" and version
    // 2. Without "@", at is npos and substr keeps the whole text.
    const size_t at = text.rfind('@');
    const std::string entry = text.substr(0, at);
    if (at != std::string::npos) {
        unsigned long long nth = 0;
        // N counts from 1, and a 0 is refused because nth 0 already means every call. INT_MAX is
        // the limit because the count is stored as an int.
        if (!parseCount(text.c_str() + at + 1, INT_MAX, &nth) || nth == 0)
            return false;
        failure->nth = int(nth);
    }
    const size_t colon = entry.rfind(':');
    unsigned long long number = 0;
    // kHostSuiteSlots - 1 is passed as the limit, as entries are numbered from 0 within a suite's
    // slots.
    if (colon == std::string::npos || !parseCount(entry.c_str() + colon + 1, kHostSuiteSlots - 1, &number))
        return false;
    failure->entry = int32_t(number);
    return parseSuiteVersion(entry.substr(0, colon), &failure->suite, &failure->version);
}

// What a value must be, for the line that refuses it: `OPTION: "VALUE" is no WHAT`.
std::string notA(const std::string& option, const char* value, const char* what) {
    return option + ": \"" + value + "\" is no " + what;
}

} // namespace

// The lines on the steps come from stepsUsage(), so they are not repeated here; a new setting has
// to be added to this text by hand. Returning the exit code lets a caller print and leave in one
// statement.
int usage() {
    std::fprintf(stderr,
                 "usage: hostsim [--plugin PATH]... [--host-prefs FILE] [--app-data DIR] [--host-version MAJOR.MINOR]\n"
                 "               [--constrain-angle DEG] [--pref FILE:KEY=VALUE]... [--env NAME=VALUE]...\n"
                 "               [--serve PATH=TEXT]... [--screenshot DIR] [--answer TITLE=ACTION[;ACTION]...]...\n"
                 "               [--log-calls FILE] [--fail SUITE:VERSION:ENTRY[@N]]... [--refuse SUITE:VERSION]...\n"
                 "               [--save-at-end FILE] [--wait-limit SECONDS] [--undo-budget MIB] [--log-http FILE]\n"
                 "               [--log-call-sites FILE] [STEP]...\n"
                 "       hostsim --plugin PATH --stress SESSIONS [--seed SEED] [--app-data DIR] [--one-process]\n"
                 "       hostsim --fork-runs   (runs read from standard input, each in a forked child)\n"
                 "       STEP, played in command-line order:\n"
                 "%s"
                 "       ACTION: click:CAPTION | type:TEXT | key:KEY | hold:Alt | snap\n"
                 "       KEY: Tab | Shift+Tab | Left | Right | Up | Down | Home | End | Space | Enter | Escape\n"
                 "            | Backspace | Delete | Alt+LETTER\n",
                 stepsUsage().c_str());
    return 2;
}

// Each argument is tried as a step first, then as --one-process, then as a setting with a value;
// each branch moves i past what it has used. After the loop come the checks on the whole line,
// ending in one set of rules for a stress run and another for a single session.
bool parseOptions(int argc, char** argv, Options* options, std::string* problem) {
    std::set<std::string> seen;
    bool opens = false;
    std::string needsPlugin; // the first option that acts on what a plug-in shows
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (const StepKind* kind = findStepKind(option)) {
            // The last value would stand at i + values, which must be below argc. With argc 3 and
            // a step of one value at i = 1 that is 2, which fits; at i = 2 it is 3, which is
            // refused.
            if (i + kind->values >= argc) {
                *problem = option + " needs a value";
                return false;
            }
            Step step{kind, {argv + i + 1, argv + i + 1 + kind->values}, false};
            i += kind->values;
            // A step's optional flag counts only directly after its values. Anywhere else it is
            // read as an argument of its own.
            if (kind->flag && i + 1 < argc && argv[i + 1] == std::string(kind->flag)) {
                step.flag = true;
                ++i;
            }
            std::string why;
            if (kind->check && !kind->check(step.values, &why)) {
                *problem = option + ": " + why;
                return false;
            }
            opens = opens || option == "--open";
            // Only the first such option is kept, to be named in the message if the whole line
            // turns out to have no --plugin. It cannot be refused here, as --plugin may still
            // follow.
            if (kind->needsPlugin && needsPlugin.empty())
                needsPlugin = option;
            options->steps.push_back(std::move(step));
            continue;
        }
        // This setting has no value, so it must be handled before the lookup in kValueSettings and
        // the step to the next argument. It still goes into seen, which the stress check counts.
        if (option == "--one-process") {
            if (!seen.insert(option).second) {
                *problem = option + " is given twice";
                return false;
            }
            options->oneProcess = true;
            continue;
        }
        if (!kValueSettings.count(option)) {
            *problem = "\"" + option + "\" is no option";
            return false;
        }
        if (i + 1 >= argc) {
            *problem = option + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, even when it begins with
        // "--".
        const char* value = argv[++i];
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
        // The repeatable settings that are left share one way out: a value that is read is stored
        // and continues the loop, and one that is not falls through to the message below. They do
        // not enter seen, so seen holds only settings given once.
        if (kRepeatable.count(option)) {
            std::pair<std::string, std::string> pair;
            PrefPreset pref;
            if (option == "--pref" && parsePref(value, &pref)) {
                options->prefs.push_back(std::move(pref));
                continue;
            }
            InjectedFailure failure;
            if (option == "--fail" && parseFailure(value, &failure)) {
                options->failures.push_back(std::move(failure));
                continue;
            }
            RefusedSuite refusal;
            if (option == "--refuse" && parseSuiteVersion(value, &refusal.suite, &refusal.version)) {
                options->refusals.push_back(std::move(refusal));
                continue;
            }
            if (option == "--env" && splitAssignment(value, &pair)) {
                options->environment.push_back(std::move(pair));
                continue;
            }
            // front() is valid here because splitAssignment has already refused an empty name.
            if (option == "--serve" && splitAssignment(value, &pair) && pair.first.front() == '/') {
                // --serve may be repeated, but each path only once, even with the same text, so
                // that a path has one answer.
                for (const auto& [path, text] : options->served)
                    if (path == pair.first) {
                        *problem = "--serve: " + path + " is given twice";
                        return false;
                    }
                options->served.push_back(std::move(pair));
                continue;
            }
            *problem = notA(option, value,
                            option == "--pref"     ? "FILE:KEY=VALUE"
                            : option == "--env"    ? "NAME=VALUE"
                            : option == "--fail"   ? "SUITE:VERSION:ENTRY or SUITE:VERSION:ENTRY@N"
                            : option == "--refuse" ? "SUITE:VERSION"
                                                   : "PATH=TEXT with PATH from \"/\"");
            return false;
        }
        if (!seen.insert(option).second) {
            *problem = option + " is given twice";
            return false;
        }
        // The branches below store the value even when they set expected; the test after them then
        // refuses the whole line.
        const char* expected = nullptr; // what the value must be, when it is not
        if (option == "--stress") {
            // 0 is refused because sessions 0 is how Options says that this is no stress run.
            if (!parseCount(value, INT_MAX, &options->sessions) || options->sessions == 0)
                expected = "number of sessions (1 or more)";
        } else if (option == "--seed") {
            if (!parseCount(value, ULLONG_MAX, &options->seed))
                expected = "whole number";
            // The seed has a default of 1, so its value cannot tell whether --seed was given; the
            // flag can, for the checks at the end.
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
        } else if (option == "--wait-limit") {
            double seconds = 0.0;
            if (!parseReal(value, &seconds) || seconds <= 0)
                expected = "number of seconds above 0";
            options->waitLimit = seconds;
        } else if (option == "--undo-budget") {
            unsigned long long mib = 0;
            // Past this the bytes would not fit the host's count.
            constexpr unsigned long long kMostMiB = SIZE_MAX >> 20;
            if (!parseCount(value, kMostMiB, &mib))
                expected = "whole number of MiB";
            // The shift turns MiB into bytes: 3 becomes 3145728. The limit above keeps it from
            // losing high bits.
            options->undoBudget = size_t(mib) << 20;
        } else if (option == "--log-calls" || option == "--save-at-end" || option == "--log-http" ||
                   option == "--log-call-sites") {
            (option == "--log-calls"        ? options->callLogPath
             : option == "--log-call-sites" ? options->callSitesPath
             : option == "--log-http"       ? options->httpLogPath
                                            : options->finalSavePath) = value;
            expected = *value ? nullptr : "file";
        } else if (option == "--screenshot") {
            options->screenshotDir = value;
            expected = *value ? nullptr : "folder";
        }
        if (expected) {
            *problem = notA(option, value, expected);
            return false;
        }
    }
    // The order of steps can be judged only now that all of them are known.
    if (!checkStepOrder(options->steps, problem))
        return false;
    // This waits for the end of the walk because --env may stand before the --serve it refers to.
    for (const auto& [name, value] : options->environment)
        if (value.find(kServerMark) != std::string::npos && options->served.empty()) {
            *problem = "--env: " + name + " names the address of --serve's server: there is no --serve";
            return false;
        }
    // Pictures can be asked for by a step or by an action within an answer, so both lists are
    // searched before the folder is required.
    bool snaps = false;
    for (const Step& step : options->steps)
        snaps = snaps || step.kind->name == std::string("--snap");
    for (const Answer& answer : options->answers)
        snaps = snaps || std::find(answer.actions.begin(), answer.actions.end(), "snap") != answer.actions.end();
    if (snaps && !options->screenshotDir) {
        *problem = "--snap and the snap action write pictures: they need --screenshot";
        return false;
    }
    const bool withPlugin = !options->pluginPaths.empty();
    if (options->sessions > 0) {
        // The number of single settings a stress run may have: --stress itself plus whichever of
        // --seed, --app-data and --one-process were given. "--stress 5 --seed 7" has 2 in seen and
        // 2 allowed; adding "--wait-limit 3" makes 3 against 2 and is refused. A new single
        // setting is thus refused with --stress until it is counted here, while a repeatable one
        // needs its list tested below.
        const size_t allowed =
            1 + (options->withSeed ? 1 : 0) + (options->appData ? 1 : 0) + (options->oneProcess ? 1 : 0);
        if (!withPlugin)
            *problem = "--stress needs --plugin";
        else if (options->pluginPaths.size() > 1)
            *problem = "--stress plays sessions of one plug-in: --plugin is given twice";
        else if (seen.size() != allowed || !options->steps.empty() || !options->answers.empty() ||
                 !options->prefs.empty() || !options->environment.empty() || !options->served.empty() ||
                 !options->failures.empty() || !options->refusals.empty())
            *problem =
                "--stress plays sessions of its own: it takes only --plugin, --seed, --app-data and --one-process";
        return problem->empty();
    }
    // From here on the line describes a single session. The first rule that fails gives the
    // message, so a step that lacks its plug-in is named before the general "nothing to do". A
    // plug-in without steps is enough, and so is --open without a plug-in.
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

} // namespace hostsim::cli
