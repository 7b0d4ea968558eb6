#include "HostsimSteps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostNumbers.h"
#include "HostPanels.h"
#include "HostSessionSteps.h"
#include "HostSvg.h"
#include "HostsimInput.h"
#include "HostsimOutput.h"
#include "HostsimParse.h"
#include "HostsimView.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"
#include "win32sim_input.h"
#include "win32sim_window.h"

namespace hostsim::cli {

namespace {

// The longest the host's clock runs for one --wait: a day.
constexpr double kMaxWaitSeconds = 86400;

std::u16string utf16(const std::string& text) {
    // Menu texts given on the command line are ASCII.
    return std::u16string(text.begin(), text.end());
}

// The plug-ins' item whose host name (its full name) is `name`, else the one whose text is; with several of that
// text, or none, or the one found disabled, null and a message.
HostMenuItemHandle findMenuItem(hostsim::Host& host, const std::vector<HostPluginRef>& plugins, const std::string& name,
                                std::string* problem) {
    std::vector<hostsim::MenuItemInfo> byText;
    std::vector<std::string> there; // the full names of the items there are, for a name that finds none
    for (const auto& item : hostsim::menuItems(host)) {
        if (std::find(plugins.begin(), plugins.end(), item.owner) == plugins.end())
            continue;
        there.push_back(item.name);
        if (item.name == name) {
            byText = {item};
            break;
        }
        if (item.text == utf16(name))
            byText.push_back(item);
    }
    if (byText.empty()) {
        std::vector<std::string> names;
        for (HostPluginRef plugin : plugins)
            names.push_back(host.pluginName(plugin));
        *problem = (plugins.size() == 1 ? "the plug-in " + quotedList(names) + " has no"
                                        : "no plug-in (" + quotedList(names) + ") has a") +
                   std::string(" menu item \"") + name + "\"; " + thereAre(there) +
                   " (an item's full name is its group's name, a space and its text; its text alone names it too)";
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
    hostsim::SelectedOthers others;
    const int paths = hostsim::selectArt(host, spec, &error, &elements, &others);
    if (paths < 0) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return false;
    }
    std::string more;
    if (others.textFrames)
        more += ", " + std::to_string(others.textFrames) + (others.textFrames == 1 ? " text frame" : " text frames");
    if (others.kept)
        more += ", " + std::to_string(others.kept) + (others.kept == 1 ? " kept element" : " kept elements");
    std::printf("hostsim: selected %d path%s from %d element%s%s\n", paths, paths == 1 ? "" : "s", elements,
                elements == 1 ? "" : "s", more.c_str());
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
bool openStep(Session& session, const std::string& file) {
    hostsim::Host& host = session.host;
    const bool withPlugin = !session.plugins.empty();
    hostsim::SvgReport report;
    HostDocumentRef document = hostsim::readSvgFile(host, file, &report);
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "hostsim: warning: %s: %s\n", file.c_str(), warning.c_str());
    if (!document) {
        std::fprintf(stderr, "hostsim: %s: %s\n", file.c_str(), report.error.c_str());
        return false;
    }
    session.files[document] = file;
    // The window opens on the artboard at full size, as a host shows a document it opens: the file's points are where
    // the view shows them, for the steps that point into it.
    const int32_t active = hostsim::activeArtboard(host);
    const std::vector<hostsim::ArtboardInfo> boards = hostsim::artboards(host);
    if (active >= 0 && size_t(active) < boards.size())
        hostsim::setViewBounds(host, hostsim::currentView(host), boards[size_t(active)].rect);
    std::printf("hostsim: opened \"%s\"\n", file.c_str());
    if (withPlugin) {
        // As hostsim::notifyDocumentOpened, each notice printed as it goes out.
        notify(host, "AI Document Opened Notifier");
        notify(host, "AI Document Changed Notifier");
    }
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
bool waitStep(hostsim::Host& host, const std::string& what, std::map<std::string, size_t>& waited, double limit) {
    const size_t target = waited[what] + 1;
    const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(limit));
    const bool came = win32sim::pumpUntil([&] { return answeredCount(host, what) >= target; }, deadline);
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

// The plug-ins' tool named NAME, else the one whose title (as the toolbox shows it) is NAME; null and a message for
// none, or for several of that title.
HostToolHandle findTool(const hostsim::Host& host, const std::string& name, std::string* problem) {
    std::vector<hostsim::ToolInfo> byTitle;
    std::vector<std::string> there; // the tools' names, for a name that finds none
    for (const hostsim::ToolInfo& tool : hostsim::tools(host)) {
        if (tool.name == name)
            return tool.handle;
        there.push_back(tool.name);
        if (tool.title == name)
            byTitle.push_back(tool);
    }
    if (byTitle.size() == 1)
        return byTitle.front().handle;
    if (byTitle.empty()) {
        *problem = "no tool \"" + name + "\"; " + thereAre(there) + " (a tool is named by its name or its title)";
    } else {
        *problem = "tool title \"" + name + "\" names several tools:";
        for (size_t i = 0; i < byTitle.size(); ++i)
            *problem += (i ? ", \"" : " \"") + byTitle[i].name + "\"";
    }
    return nullptr;
}

std::string toolName(const hostsim::Host& host, HostToolHandle handle) {
    for (const hostsim::ToolInfo& tool : hostsim::tools(host))
        if (tool.handle == handle)
            return tool.name;
    return {};
}

// Clicks the tool in the toolbox, as a user does: the tools hear "AI Deselect" and "AI Select", or the tool already
// selected "AI Reselect"; a double click then asks for the tool's options ("AI Edit Options").
bool toolStep(hostsim::Host& host, const std::string& name, bool twice) {
    const char* step = twice ? "--tool-options" : "--tool";
    std::string problem;
    const HostToolHandle tool = findTool(host, name, &problem);
    if (!tool) {
        std::fprintf(stderr, "hostsim: %s: %s\n", step, problem.c_str());
        return false;
    }
    const bool reselected = hostsim::selectedTool(host) == tool;
    const HostErr err = twice ? hostsim::doubleClickTool(host, tool) : hostsim::clickTool(host, tool);
    printDebugOutput();
    if (err != kHostNoErr) {
        std::fprintf(stderr, "hostsim: %s: \"%s\" answered %s\n", step, toolName(host, tool).c_str(),
                     errorText(err).c_str());
        return false;
    }
    std::printf("hostsim: tool \"%s\" %s%s\n", toolName(host, tool).c_str(), reselected ? "reselected" : "selected",
                twice ? ", its options asked for" : "");
    return true;
}

// "X,Y": two finite numbers.
bool parsePoint(const std::string& text, double* x, double* y) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && parseReal(text.substr(0, comma).c_str(), x) &&
           parseReal(text.substr(comma + 1).c_str(), y);
}

// A mouse sends several moves on the way; a tool sees its drag go through these many steps.
constexpr int kDragSteps = 4;

// The user drags the selected tool from one point of the document to another, the file's coordinates (y down) made
// the host's (y up). With `hold` the button stays down at the second point (the session keeps it) until --release.
bool dragStep(Session& session, const Step& step, bool hold) {
    hostsim::Host& host = session.host;
    const char* name = hold ? "--hold" : "--drag";
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    parsePoint(step.values[0], &x1, &y1);
    parsePoint(step.values[1], &x2, &y2);
    if (!host.currentDocument()) {
        std::fprintf(stderr, "hostsim: %s: no document\n", name);
        return false;
    }
    const HostToolHandle tool = hostsim::selectedTool(host);
    if (!tool) {
        std::fprintf(stderr, "hostsim: %s: no tool is selected\n", name);
        return false;
    }
    const HostRealPoint to{float(x2), float(-y2)};
    const HostErr err =
        hostsim::playGesture(host, HostRealPoint{float(x1), float(-y1)}, to, kDragSteps, step.flag, !hold);
    if (hold)
        session.held = Session::HeldMouse{to, step.flag};
    win32sim::pumpMessages();
    printDebugOutput();
    if (err != kHostNoErr) {
        std::fprintf(stderr, "hostsim: %s: the tool \"%s\" answered %s\n", name, toolName(host, tool).c_str(),
                     errorText(err).c_str());
        return false;
    }
    std::printf("hostsim: %s \"%s\" from %s to %s%s%s\n", hold ? "holding" : "dragged", toolName(host, tool).c_str(),
                step.values[0].c_str(), step.values[1].c_str(), step.flag ? " with Shift" : "",
                hold ? ", the button down" : "");
    return true;
}

// The button --hold keeps down let go where it was held: the gesture ends.
bool releaseStep(Session& session) {
    hostsim::Host& host = session.host;
    const Session::HeldMouse held = *session.held;
    session.held.reset();
    const HostToolHandle tool = hostsim::selectedTool(host);
    const HostErr err = hostsim::releaseGesture(host, held.at, held.shift);
    win32sim::pumpMessages();
    printDebugOutput();
    if (err != kHostNoErr) {
        std::fprintf(stderr, "hostsim: --release: the tool \"%s\" answered %s\n", toolName(host, tool).c_str(),
                     errorText(err).c_str());
        return false;
    }
    std::printf("hostsim: released \"%s\" at %s,%s\n", toolName(host, tool).c_str(),
                hostsim::formatGeneral(held.at.h, 6).c_str(), hostsim::formatGeneral(-held.at.v, 6).c_str());
    return true;
}

// What the current document has selected, by the names --records gives its art.
bool selectionStep(hostsim::Host& host) {
    if (!host.currentDocument()) {
        std::fprintf(stderr, "hostsim: --selection: no document\n");
        return false;
    }
    const std::vector<std::string> names = hostsim::selectedArtNames(host);
    std::string line;
    for (const std::string& name : names)
        line += (line.empty() ? "" : ", ") + name;
    std::printf("hostsim: selection: %s\n", names.empty() ? "none" : line.c_str());
    return true;
}

// --wait with a number: the host's clock runs that many seconds, its timers and the windows' firing as they fall due.
bool waitSecondsStep(hostsim::Host& host, double seconds) {
    host.advance(uint64_t(std::llround(seconds * 60)));
    win32sim::pumpMessages();
    printDebugOutput();
    std::printf("hostsim: waited %s s\n", hostsim::formatGeneral(seconds, 6).c_str());
    return true;
}

// A value of --wait that reads as a number of seconds, 0 or more.
bool waitsSeconds(const std::string& value, double* seconds) {
    return parseReal(value.c_str(), seconds) && *seconds >= 0 && *seconds <= kMaxWaitSeconds;
}

// Closes the current document; the plug-ins hear "AI Document Closed Notifier", then, the current document having
// changed (to the one in front now, or to none), "AI Document Changed Notifier".
bool closeStep(Session& session) {
    const HostDocumentRef document = session.host.currentDocument();
    if (!document) {
        std::fprintf(stderr, "hostsim: --close: no document\n");
        return false;
    }
    const std::string file = session.files[document];
    session.files.erase(document);
    session.host.closeDocument(document);
    std::printf("hostsim: closed \"%s\"\n", file.c_str());
    if (!session.plugins.empty()) {
        notify(session.host, "AI Document Closed Notifier");
        notify(session.host, "AI Document Changed Notifier");
    }
    return true;
}

// The user's Undo: the current document goes back to where its last step found it (a plug-in's command, a tool's
// gesture).
bool undoStep(Session& session) {
    hostsim::Host& host = session.host;
    const HostDocumentRef document = host.currentDocument();
    if (!document) {
        std::fprintf(stderr, "hostsim: --undo: no document\n");
        return false;
    }
    if (!host.undoLastStep()) {
        std::fprintf(stderr, "hostsim: --undo: nothing to undo in \"%s\"\n", session.files[document].c_str());
        return false;
    }
    std::printf("hostsim: undid a step of \"%s\", %zu left\n", session.files[document].c_str(),
                host.undoStepCount(document));
    return true;
}

// The host asks every active annotator of the plug-ins to draw over the whole current view, as it does when the view
// is redrawn, and paints what they drew into its picture of the view (written with --screenshot).
bool drawStep(Session& session) {
    hostsim::Host& host = session.host;
    const HostDocumentRef document = host.currentDocument();
    if (!document) {
        std::fprintf(stderr, "hostsim: --draw: no document\n");
        return false;
    }
    const HostDocumentViewHandle view = hostsim::currentView(host);
    // The picture shows this draw only.
    hostsim::clearDrawerLog(host);
    bool failed = false;
    for (const hostsim::AnnotatorInfo& annotator : hostsim::annotators(host)) {
        const bool ours =
            std::find(session.plugins.begin(), session.plugins.end(), annotator.owner) != session.plugins.end();
        if (!annotator.active || !ours)
            continue;
        const size_t before = hostsim::annotationMarks(host).size();
        const HostErr err =
            hostsim::playAnnotationDraw(host, annotator.handle, view, {hostsim::viewBounds(host, view)});
        printDebugOutput();
        if (err != kHostNoErr) {
            std::fprintf(stderr, "hostsim: --draw: the annotator \"%s\" answered %s\n", annotator.name.c_str(),
                         errorText(err).c_str());
            failed = true;
            continue;
        }
        const size_t marks = hostsim::annotationMarks(host).size() - before;
        std::printf("hostsim: annotator \"%s\" drew %zu mark%s\n", annotator.name.c_str(), marks,
                    marks == 1 ? "" : "s");
    }
    if (session.picture && !session.picture(viewPicture(host, document, view, hostsim::annotationMarks(host)), "view"))
        failed = true;
    return !failed;
}

// The top-level window a window belongs to.
HWND topLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Where the keyboard focus is, as the line after a key says it: the control's class and text, and its window's title.
std::string focusText() {
    const HWND focus = GetFocus();
    if (!focus)
        return "no window has the focus";
    wchar_t name[64] = {};
    const int n = GetClassNameW(focus, name, 64);
    std::string kind;
    for (int i = 0; i < n; ++i)
        kind += name[i] < 0x80 ? char(name[i]) : '?';
    return "the focus is on " + kind + " \"" + escapedLineBreaks(win32sim::windowCaption(focus)) + "\" in \"" +
           win32sim::windowCaption(topLevelOf(focus)) + "\"";
}

// A key pressed where the focus is, as a user presses it: only into a plug-in's window, since the host's own windows
// are no part of the session.
bool keyStep(Session& session, const std::string& key) {
    const HWND focus = GetFocus();
    const HWND window = topLevelOf(focus);
    if (!focus || window == session.host.mainWindow()) {
        std::fprintf(stderr, "hostsim: --key: no window of a plug-in has the focus\n");
        return false;
    }
    const std::string title = win32sim::windowCaption(window);
    win32sim::pressNamedKey(key);
    win32sim::pumpMessages();
    printDebugOutput();
    std::printf("hostsim: pressed \"%s\" in \"%s\"; %s\n", key.c_str(), title.c_str(), focusText().c_str());
    return true;
}

// The user switches the host's theme: its panels repainted, the plug-ins told.
bool themeStep(Session& session, const std::string& theme) {
    const int sent = hostsim::userChangeTheme(session.host, theme == "dark");
    win32sim::pumpMessages();
    printDebugOutput();
    std::printf("hostsim: theme \"%s\" set\n", theme.c_str());
    std::printf("hostsim: \"AI UI Brightness Changed Notifier\" sent to %d subscription(s)\n", sent);
    return true;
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

bool twoPoints(const std::vector<std::string>& values, std::string* problem) {
    double x = 0, y = 0;
    for (const std::string& value : values)
        if (!parsePoint(value, &x, &y)) {
            *problem = "\"" + value + "\" is no point X,Y";
            return false;
        }
    return true;
}

bool keyName(const std::vector<std::string>& values, std::string* problem) {
    if (win32sim::isKeyName(values[0]))
        return true;
    *problem = "\"" + values[0] +
               "\" is no key (Tab, Shift+Tab, Left, Right, Up, Down, Home, End, Space, Enter, Escape, " +
               "Backspace, Delete, Alt+LETTER)";
    return false;
}

bool themeName(const std::vector<std::string>& values, std::string* problem) {
    if (values[0] == "light" || values[0] == "dark")
        return true;
    *problem = "\"" + values[0] + "\" is no theme (light or dark)";
    return false;
}

// A number is a number of seconds; anything else is a title. A negative number or one past the limit is neither.
bool secondsOrTitle(const std::vector<std::string>& values, std::string* problem) {
    double seconds = 0;
    if (!notEmpty(values, problem))
        return false;
    if (!parseReal(values[0].c_str(), &seconds) || waitsSeconds(values[0], &seconds))
        return true;
    *problem = "\"" + values[0] + "\" is no number of seconds from 0 to " + std::to_string(int(kMaxWaitSeconds));
    return false;
}

// ---- the handlers of the table

bool runOpen(Session& session, const Step& step) {
    return openStep(session, step.values[0]);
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
    double seconds = 0;
    if (waitsSeconds(step.values[0], &seconds))
        return waitSecondsStep(session.host, seconds);
    return waitStep(session.host, step.values[0], session.waited, session.waitLimit);
}
bool runTool(Session& session, const Step& step) {
    return toolStep(session.host, step.values[0], false);
}
bool runToolOptions(Session& session, const Step& step) {
    return toolStep(session.host, step.values[0], true);
}
bool runDrag(Session& session, const Step& step) {
    return dragStep(session, step, false);
}
bool runHold(Session& session, const Step& step) {
    return dragStep(session, step, true);
}
bool runRelease(Session& session, const Step&) {
    return releaseStep(session);
}
bool runSelection(Session& session, const Step&) {
    return selectionStep(session.host);
}
bool runClickRow(Session&, const Step& step) {
    return clickRowStep(step.values[0], false);
}
bool runDoubleClickRow(Session&, const Step& step) {
    return clickRowStep(step.values[0], true);
}
bool runClose(Session& session, const Step&) {
    return closeStep(session);
}
bool runDraw(Session& session, const Step&) {
    return drawStep(session);
}
bool runUndo(Session& session, const Step&) {
    return undoStep(session);
}
bool runSnap(Session& session, const Step& step) {
    return snapStep(step.values[0], session.snap);
}
bool runKey(Session& session, const Step& step) {
    return keyStep(session, step.values[0]);
}
bool runTheme(Session& session, const Step& step) {
    return themeStep(session, step.values[0]);
}

const StepKind kSteps[] = {
    {"--open", "FILE", 1, nullptr, false, false, nullptr, &runOpen, "read an SVG file into a new current document"},
    {"--select", "all|none|ID[,ID]...", 1, nullptr, false, false, nullptr, &runSelect,
     "select art of the current document"},
    {"--menu", "NAME", 1, nullptr, true, false, nullptr, &runMenu,
     "choose a plug-in's menu item by its host name or text"},
    {"--undo", "", 0, nullptr, false, false, nullptr, &runUndo,
     "take back the current document's last step (a plug-in's command, a gesture)"},
    {"--save", "FILE", 1, nullptr, false, false, nullptr, &runSave, "write the current document as SVG"},
    {"--records", "KEY", 1, nullptr, false, false, &notEmpty, &runRecords,
     "print the entry and tag named KEY of each path, and of each layer holding one"},
    {"--selection", "", 0, nullptr, false, false, nullptr, &runSelection,
     "print the selected paths and text frames by id, as --records names them"},
    {"--tools", "", 0, nullptr, false, false, nullptr, &runTools,
     "print the plug-ins' tools as the toolbox shows them"},
    {"--click", "WINDOW/CAPTION", 1, nullptr, true, true, &windowAndName, &runClick,
     "click a control of a shown panel or dialog"},
    {"--click-row", "WINDOW/ROW", 1, nullptr, true, true, &windowAndName, &runClickRow,
     "click a row of a list, column or tree view by its text or its number #N"},
    {"--double-click-row", "WINDOW/ROW", 1, nullptr, true, true, &windowAndName, &runDoubleClickRow,
     "double-click a row, named as --click-row names it"},
    {"--choose", "WINDOW/TEXT", 1, nullptr, true, true, &windowAndName, &runChoose,
     "choose an entry of a window's pop-up menu"},
    {"--set", "WINDOW/LABEL=VALUE", 1, nullptr, true, true, &windowLabelAndValue, &runSet,
     "set the slider, stepper or field beside a label"},
    {"--key", "KEY", 1, nullptr, true, true, &keyName, &runKey,
     "press a key in the plug-in's window that has the focus; the focus printed"},
    {"--theme", "light|dark", 1, nullptr, true, false, &themeName, &runTheme,
     "switch the host's theme; its panels repainted, the plug-ins told"},
    {"--tool", "NAME", 1, nullptr, true, false, &notEmpty, &runTool,
     "click a plug-in's tool in the toolbox: select it, or reselect it"},
    {"--tool-options", "NAME", 1, nullptr, true, false, &notEmpty, &runToolOptions,
     "double-click a plug-in's tool in the toolbox: ask for its options"},
    {"--drag", "X1,Y1 X2,Y2", 2, "--shift", true, false, &twoPoints, &runDrag,
     "drag the selected tool across the document, Shift held with --shift"},
    {"--hold", "X1,Y1 X2,Y2", 2, "--shift", true, false, &twoPoints, &runHold,
     "drag as --drag does but keep the button down at X2,Y2 until --release"},
    {"--release", "", 0, nullptr, true, false, nullptr, &runRelease, "let go of the button --hold keeps down"},
    {"--wait", "SECONDS|TITLE|url", 1, nullptr, true, false, &secondsOrTitle, &runWait,
     "run the host's clock SECONDS, or wait for a window TITLE answered or an address opened"},
    {"--snap", "TITLE", 1, nullptr, true, true, &notEmpty, &runSnap, "write the picture of a shown window"},
    {"--draw", "", 0, nullptr, true, false, nullptr, &runDraw,
     "ask the annotators to draw over the view; with --screenshot, its picture"},
    {"--close", "", 0, nullptr, false, false, nullptr, &runClose, "close the current document"},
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

bool checkStepOrder(const std::vector<Step>& steps, std::string* problem) {
    // What the user can still do with the mouse button held: look, wait, and let go.
    static const std::set<bool (*)(Session&, const Step&)> whileHeld = {
        &runDraw, &runSnap, &runRecords, &runSelection, &runSave, &runRelease, &runTools, &runWait};
    bool held = false;
    for (const Step& step : steps) {
        if (held && !whileHeld.count(step.kind->run)) {
            *problem = std::string(step.kind->name) + ": the mouse button is held (--hold): --release it first";
            return false;
        }
        if (!held && step.kind->run == &runRelease) {
            *problem = "--release: no --hold keeps the button down";
            return false;
        }
        held = step.kind->run == &runHold || (held && step.kind->run != &runRelease);
    }
    if (held)
        *problem = "--hold: the button is never let go: end the steps with --release";
    return !held;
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

bool runSteps(Session& session, const std::vector<Step>& steps) {
    // A step that failed while --hold kept the button down ends the run of steps: the button is let go, so that the
    // gesture ends before the session does.
    struct LetGo {
        Session& session;
        ~LetGo() {
            if (session.held && releaseStep(session))
                std::printf("hostsim: the button --hold kept down let go, the steps having stopped\n");
        }
    } letGo{session};
    for (const Step& step : steps) {
        const std::vector<HostArtHandle> selectedBefore = selectedArt(session.host);
        // The window's code runs from the event loop, outside any message: what it calls the host books to the
        // plug-in whose window it is.
        const HostPluginRef byDefault = session.plugins.empty() ? nullptr : session.plugins.front();
        if (step.kind->intoWindow && session.ownerOf && byDefault) {
            // --snap names the window whole, --key goes where the focus is; the others name it before the first "/".
            const std::string& value = step.values[0];
            const HWND window = step.kind->run == &runKey    ? topLevelOf(GetFocus())
                                : step.kind->run == &runSnap ? shownWindow(value)
                                                             : shownWindow(value.substr(0, value.find('/')));
            const HostPluginRef owner = session.ownerOf(window);
            session.host.setAmbientPlugin(owner ? owner : byDefault);
        }
        // What the user does in a window is one undo step, whatever the window's code changes and sends.
        const bool userAction = step.kind->intoWindow && step.kind->run != &runSnap;
        if (userAction)
            session.host.beginUserAction();
        const bool done = step.kind->run(session, step);
        if (userAction)
            session.host.endUserAction();
        if (byDefault)
            session.host.setAmbientPlugin(byDefault);
        // As hostsim::notifyDocumentChanged, each notice printed as it goes out.
        if (session.host.takeDocumentChanged() && !session.plugins.empty())
            for (const char* type : hostsim::kDocumentChangeNotifiers)
                notify(session.host, type);
        if (!session.plugins.empty() && selectedArt(session.host) != selectedBefore)
            notify(session.host, "AI Art Selection Changed Notifier");
        if (!done)
            return false;
    }
    return true;
}

} // namespace hostsim::cli
