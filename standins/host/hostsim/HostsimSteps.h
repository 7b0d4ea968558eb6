// hostsim's steps: one table of what the command line may ask of a session, in the order the usage lists them. Each
// row gives the step's name, its argument as the usage spells it, how many values it takes, the check of those values
// on the command line, the handler that plays it and the line of the usage that says what it does. The command
// line's reader, the usage text and the session's run of steps all come from this table.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Host.h"
#include "win32sim_window.h"
#include "windows.h"

namespace hostsim::cli {

// What the steps of one run share: the host, the plug-ins loaded (none: hostsim runs the document steps alone), how
// a window's picture is written, and what the steps kept for the ones after them.
struct Session {
    Session(Host& h, std::vector<HostPluginRef> p, std::function<bool(HWND)> s)
        : host(h), plugins(std::move(p)), snap(std::move(s)) {}

    Host& host;
    std::vector<HostPluginRef> plugins;         // the first stands for input into windows no plug-in owns
    std::function<HostPluginRef(HWND)> ownerOf; // the plug-in a window belongs to; unset: the first always
    std::function<bool(HWND)> snap;
    // Writes a picture hostsim made (of the document view) under a title; unset without --screenshot.
    std::function<bool(const win32sim::Image&, const std::string&)> picture;
    std::map<std::string, size_t> waited;         // how many of each title --wait has waited for
    double waitLimit = 10.0;                      // seconds of real time a --wait for a title or an address lasts
    std::map<HostDocumentRef, std::string> files; // the file each open document was read from
    // The mouse button --hold keeps down, until --release lets it go where it was held.
    struct HeldMouse {
        HostRealPoint at{};
        bool shift = false;
    };
    std::optional<HeldMouse> held;
};

struct StepKind;

// One step as the command line gave it.
struct Step {
    const StepKind* kind = nullptr;
    std::vector<std::string> values;
    bool flag = false; // the step's optional flag followed its values
};

struct StepKind {
    const char* name;     // "--open"
    const char* argument; // as the usage spells it: "FILE"; "" for none
    int values;           // how many values follow the name
    const char* flag;     // an optional flag that may follow the values, or null
    bool needsPlugin;     // acts on what a plug-in shows or made
    bool intoWindow;      // plays input into the window its value names first (WINDOW/...), as that window's plug-in
    // Checks the values as the command line gives them; false with the line's reason (after "--name: ").
    bool (*check)(const std::vector<std::string>& values, std::string* problem);
    // Plays the step; false when it failed (it printed why on stderr).
    bool (*run)(Session& session, const Step& step);
    const char* usage; // what it does, one line of the usage text
};

std::span<const StepKind> stepKinds();
// The row named `name` ("--open"), or null.
const StepKind* findStepKind(const std::string& name);
// The steps' part of the usage text: one line per row, its name and argument then what it does.
std::string stepsUsage();

// Whether the steps can be played in their order: a --hold is released by a --release before the run ends and before
// any step a held mouse button keeps the user from (a menu, a click into a window, another tool...); false with the
// line's reason.
bool checkStepOrder(const std::vector<Step>& steps, std::string* problem);

// Runs the steps in order; a failed step ends the run of steps. After a step that changed the selection, the
// plug-ins hear "AI Art Selection Changed Notifier", whoever changed it.
bool runSteps(Session& session, const std::vector<Step>& steps);

// --save's work: writes the current document to FILE, printing what it did; false, with a line on stderr, when it
// could not.
bool saveStep(hostsim::Host& host, const std::string& file);

} // namespace hostsim::cli
