#include "HostsimOptions.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include "HostsimParse.h"
#include "win32sim_dialogs.h"

namespace hostsim::cli {

namespace {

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

// The settings that take a value; the steps' come from their table.
const std::set<std::string> kValueSettings{
    "--answer",          "--stress",        "--seed",       "--plugin",        "--host-prefs", "--app-data",
    "--host-version",    "--constrain-angle", "--update-server", "--screenshot", "--version-reply", "--mode",
};

// What a value must be, for the line that refuses it: `OPTION: "VALUE" is no WHAT`.
std::string notA(const std::string& option, const char* value, const char* what) {
    return option + ": \"" + value + "\" is no " + what;
}

} // namespace

int usage() {
    std::fprintf(stderr,
                 "usage: hostsim [--plugin PATH]... [--host-prefs FILE] [--app-data DIR] [--host-version MAJOR.MINOR]\n"
                 "               [--constrain-angle DEG] [--update-server URL | --version-reply TEXT] [--mode N]\n"
                 "               [--screenshot DIR] [--answer TITLE=ACTION[;ACTION]...]... [STEP]...\n"
                 "       hostsim --plugin PATH --stress SESSIONS [--seed SEED] [--app-data DIR] [--one-process]\n"
                 "       STEP, played in command-line order:\n"
                 "%s"
                 "       ACTION: click:CAPTION | type:TEXT | key:Enter|Escape|Tab|Backspace|Delete | hold:Alt | snap\n",
                 stepsUsage().c_str());
    return 2;
}

bool parseOptions(int argc, char** argv, Options* options, std::string* problem) {
    std::set<std::string> seen;
    bool opens = false;
    std::string needsPlugin; // the first option that acts on what a plug-in shows
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (const StepKind* kind = findStepKind(option)) {
            if (i + kind->values >= argc) {
                *problem = option + " needs a value";
                return false;
            }
            Step step{kind, {argv + i + 1, argv + i + 1 + kind->values}, false};
            i += kind->values;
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
            if (kind->needsPlugin && needsPlugin.empty())
                needsPlugin = option;
            options->steps.push_back(std::move(step));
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
        if (!kValueSettings.count(option)) {
            *problem = "\"" + option + "\" is no option";
            return false;
        }
        if (i + 1 >= argc) {
            *problem = option + " needs a value";
            return false;
        }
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
        snaps = snaps || step.kind->name == std::string("--snap");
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

} // namespace hostsim::cli
