// hostsim's stress mode. Each session runs in a child process of a host made once: it loads the plug-in, plays its
// steps, sends Shutdown, unloads, and writes to a file of its own every line it plays (before playing it) and every
// finding. With one process, a single child plays every session as a life of the plug-in it loaded once, with a
// Shutdown between two lives. The parent adds what only it can see (the child died on a signal, or stopped before its
// end) and shrinks the first session with a finding.
//
// A finding: an exception out of the plug-in's entry point; the child dying on a signal or exiting early (a
// sanitizer's report ends that way); the host refusing the final unload (a lock still held); a suite call the host
// recorded as a fault; anything left at the host after unloading: suites, blocks, strings, file paths, artboard lists
// and properties, data filters, application contexts, active timers of the plug-in, window timers, internet handles,
// GDI fonts and device contexts.
#include "HostStress.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <utility>

#include "HostPanels.h"
#include "HostSessionSteps.h"
#include "HostState.h"
#include "HostStressSession.h"
#include "win32sim.h"
#include "windows.h"

namespace hostsim {

namespace {

// A session that has not ended after this long is a finding of its own (a plug-in looping or waiting for ever). Far
// above what a session takes, even in a sanitizer build.
constexpr unsigned kSessionSeconds = 60;
// Random steps after the legal start of a session, at most.
constexpr uint32_t kMaxSteps = 24;
// One session in this many starts out of order instead of with Startup and the application's start.
constexpr uint32_t kOutOfOrderStarts = 4;

// ---- the child's side

// One line per record, tab-separated: a tag and its text. Written with one write() each, so a crash loses nothing
// already said.
class Channel {
public:
    explicit Channel(int fd) : fd_(fd) {}
    void say(const char* tag, const std::string& text) const {
        std::string line = std::string(tag) + "\t" + text;
        for (char& c : line)
            if (c == '\n')
                c = ' ';
        line += '\n';
        for (size_t done = 0; done < line.size();) {
            ssize_t n = write(fd_, line.data() + done, line.size() - done);
            if (n <= 0)
                return;
            done += size_t(n);
        }
    }

private:
    int fd_;
};

} // namespace

HostCounts countHostObjects(const Host& host) {
    return {
        {"blocks of the blocks suite", (long long)host.liveBlocks()},
        {"host strings", (long long)host.liveStrings()},
        {"file paths", (long long)host.livePaths()},
        {"artboard lists", (long long)liveArtboardLists(host)},
        {"artboard properties", (long long)liveArtboardProperties(host)},
        {"data filters", (long long)host.openFilters()},
        {"application contexts", host.contextDepth()},
        {"host panels", (long long)panels(host).size()},
        {"flyout menus", (long long)liveFlyoutMenus(host)},
        {"window timers", (long long)win32sim::timers().size()},
        {"internet handles", win32sim::inet::openHandles()},
        {"GDI fonts", (long long)win32sim::liveFonts()},
        {"device contexts", (long long)win32sim::liveDeviceContexts()},
    };
}

namespace {

void reportLeftovers(const Channel& channel, const Host& host, HostPluginRef plugin, const HostCounts& before) {
    for (const std::string& suite : host.outstandingSuites(plugin))
        channel.say("finding", "left suites\tthe plug-in still holds a suite after unloading: " + suite);
    const HostCounts after = countHostObjects(host);
    for (size_t i = 0; i < after.size(); ++i) {
        const auto& [what, count] = after[i];
        if (count > before[i].second)
            channel.say("finding", std::string("left ") + what + "\t" + what +
                                       " still open after unloading: " + std::to_string(count - before[i].second));
    }
    for (const HostTimerInfo& timer : hostTimers(host))
        if (timer.owner == plugin && timer.active)
            channel.say("finding",
                        "left timers\tthe plug-in's timer \"" + timer.name + "\" is still active after unloading");
    // As a plain run's end: references left on the containers of the documents still open.
    for (const std::string& line : containerLedgerLines(host))
        channel.say("finding", "left containers\t" + line);
}

// Between two lives in one process: the host shuts the plug-in down and keeps it loaded; one a step unloaded is
// loaded again. The parent counts the lives by their "life" lines.
void endLife(StressSession& session, const std::string& path, const Channel& channel) {
    if (!session.unloaded())
        session.play(stressMessage("SP Interface", "Shutdown"),
                     [&] { return session.send("SP Interface", "Shutdown"); });
    channel.say("life", "");
    if (!session.unloaded())
        return;
    session.play("load", [&] {
        std::string error;
        if (HostPluginRef plugin = session.host().load(path, &error))
            session.setLoaded(plugin);
        else
            session.note("refused: " + error);
        return kHostNoErr;
    });
}

void playSession(Host& host, const std::string& path, const std::vector<StressStep>& steps, const Channel& channel) {
    const HostCounts before = countHostObjects(host);
    std::string error;
    HostPluginRef plugin = host.load(path, &error);
    if (!plugin)
        return channel.say("error", error);
    StressSession session(host, plugin, [&](const char* tag, const std::string& text) { channel.say(tag, text); });
    auto moves = stressMoves();
    bool unloadRefused = false;
    try {
        for (const StressStep& step : steps) {
            if (step.move == kStressLifeEnd)
                endLife(session, path, channel);
            else
                moves[size_t(step.move)].play(session, moves[size_t(step.move)].what, step.pick);
        }
        // Every session ends as a host's does, unless a step already unloaded the plug-in.
        if (!session.unloaded()) {
            session.play(stressMessage("SP Interface", "Shutdown"),
                         [&] { return session.send("SP Interface", "Shutdown"); });
            session.play("unload", [&] {
                if (host.unload(session.plugin(), &error)) {
                    session.setUnloaded();
                } else {
                    session.note("refused");
                    channel.say("finding", "unload refused\tthe plug-in cannot be unloaded: " + error);
                    unloadRefused = true;
                }
                return kHostNoErr;
            });
        }
    } catch (const PluginThrew& e) {
        return channel.say("finding", "threw\tthe plug-in threw on " +
                                          stressMessage(e.caller().c_str(), e.selector().c_str()) + ": " + e.what());
    } catch (const std::exception& e) {
        return channel.say("finding", std::string("threw\tan exception escaped during the step: ") + e.what());
    } catch (...) {
        return channel.say("finding",
                           "threw\tan exception of a type that is not std::exception escaped during the step");
    }
    // While the plug-in is still loaded, what it holds is not yet left behind.
    if (!unloadRefused)
        reportLeftovers(channel, host, session.plugin(), before);
}

// ---- the parent's side

struct Finding {
    std::string kind; // runs with the same kind of first finding count as the same failure while shrinking
    std::string text;
};

struct SessionRun {
    std::vector<std::string> lines; // the sequence as played
    std::vector<Finding> findings;
    // Lives in one process: how many had ended, in all and when the first finding was told.
    int lives = 0;
    int livesAtFinding = -1;
    std::string loadError;
    std::string output; // what the child wrote to stdout and stderr
};

std::string readAll(int fd) {
    std::string text;
    if (lseek(fd, 0, SEEK_SET) != 0)
        return text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof(buf))) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buf, size_t(n));
    return text;
}

void parseChannel(const std::string& text, SessionRun* run, bool* done) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break; // a line cut off by a crash
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t tab = line.find('\t');
        std::string tag = line.substr(0, tab);
        std::string body = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        if (tag == "step") {
            run->lines.push_back(body);
        } else if ((tag == "answer" || tag == "note") && !run->lines.empty()) {
            run->lines.back() += " (" + body + ")";
        } else if (tag == "life") {
            ++run->lives;
        } else if (tag == "finding") {
            if (run->findings.empty())
                run->livesAtFinding = run->lives;
            size_t kindEnd = body.find('\t');
            run->findings.push_back(
                {body.substr(0, kindEnd), kindEnd == std::string::npos ? body : body.substr(kindEnd + 1)});
        } else if (tag == "error") {
            run->loadError = body;
        } else if (tag == "done") {
            *done = true;
        }
    }
}

// A session's two files: the lines it tells the parent, and what it writes to stdout and stderr. Files rather than
// pipes, so that sessions can run side by side and each be read once it has ended.
class SessionFiles {
public:
    SessionFiles() : channel_(std::tmpfile(), &std::fclose), output_(std::tmpfile(), &std::fclose) {}
    bool ok() const { return channel_ && output_; }
    int channel() const { return fileno(channel_.get()); }
    int output() const { return fileno(output_.get()); }
    // Each session's files replace the one's before; a file that cannot be emptied only shows more.
    void clear() const {
        for (int fd : {channel(), output()})
            if (ftruncate(fd, 0) == 0)
                lseek(fd, 0, SEEK_SET);
    }

private:
    std::unique_ptr<FILE, int (*)(FILE*)> channel_;
    std::unique_ptr<FILE, int (*)(FILE*)> output_;
};

// The child's pid, or -1 when no child could be started.
pid_t startSession(Host& host, const std::string& plugin, const std::vector<StressStep>& steps,
                   const SessionFiles& files) {
    files.clear();
    pid_t child = fork();
    if (child != 0)
        return child;
    dup2(files.output(), STDOUT_FILENO);
    dup2(files.output(), STDERR_FILENO);
    alarm(kSessionSeconds);
    Channel channel(files.channel());
    playSession(host, plugin, steps, channel);
    channel.say("done", "");
    // Straight out: the parent's exit handlers and the leak checker are not the session's.
    _exit(0);
}

SessionRun endSession(const SessionFiles& files, int status) {
    SessionRun run;
    bool done = false;
    parseChannel(readAll(files.channel()), &run, &done);
    run.output = readAll(files.output());
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        if (sig == SIGALRM)
            run.findings.insert(run.findings.begin(), {"timeout", "the session did not end within " +
                                                                      std::to_string(kSessionSeconds) + " s"});
        else
            run.findings.insert(run.findings.begin(),
                                {"signal " + std::to_string(sig),
                                 "the session died on signal " + std::to_string(sig) + " (" + strsignal(sig) + ")"});
    } else if (!done || WEXITSTATUS(status) != 0) {
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.findings.insert(run.findings.begin(),
                            {"exit " + std::to_string(code),
                             "the session stopped before its end, with exit status " + std::to_string(code)});
    }
    return run;
}

SessionRun runSession(Host& host, const std::string& plugin, const std::vector<StressStep>& steps,
                      const SessionFiles& files) {
    SessionRun failed;
    pid_t child = startSession(host, plugin, steps, files);
    if (child < 0) {
        failed.loadError = std::string("cannot start a session: ") + std::strerror(errno);
        return failed;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            failed.loadError = std::string("cannot wait for a session: ") + std::strerror(errno);
            return failed;
        }
    }
    return endSession(files, status);
}

// Sessions are independent processes: a few run side by side, leaving the machine's other cores to other work.
int sessionsAtOnce() {
    return std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 4);
}

uint64_t splitmix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int drawMove(std::mt19937_64& rng) {
    auto moves = stressMoves();
    uint64_t total = 0;
    for (const StressMove& m : moves)
        total += uint64_t(m.weight);
    uint64_t r = rng() % total;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (r < uint64_t(moves[i].weight))
            return int(i);
        r -= uint64_t(moves[i].weight);
    }
    return int(moves.size()) - 1;
}

} // namespace

// ---- the session's helpers

StressSession::StressSession(Host& host, HostPluginRef plugin, Report report)
    : host_(host), plugin_(plugin), report_(std::move(report)) {}

void StressSession::play(const std::string& message, const std::function<HostErr()>& action) {
    report_("step", message);
    HostErr err = action();
    if (err != kHostNoErr)
        report_("answer", "answered " + stressAnswer(err));
    reportNewFaults();
}

void StressSession::reportNewFaults() {
    const std::vector<std::string>& faults = host_.faults();
    for (; faultsReported_ < faults.size(); ++faultsReported_)
        report_("finding", "fault\t" + faults[faultsReported_]);
}

void StressSession::skip(const std::string& why) {
    report_("step", why);
}

void StressSession::note(const std::string& text) {
    report_("note", text);
}

HostErr StressSession::send(const char* caller, const char* selector) {
    return host_.send(plugin_, caller, selector);
}

void StressSession::broadcast(const char* type) {
    hostsim::broadcast(host_, type);
}

HostErr StressSession::sendWithInside(const char* caller, const char* selector, int call, const char* inner) {
    bool sent = false;
    host_.setCallHook(call, [&](const HostCall& during) {
        sent = true;
        report_("step", stressMessage(caller, inner) + " inside \"" + during.suite + "\" " +
                            std::to_string(during.version) + " entry " + std::to_string(during.entry));
        try {
            HostErr err = send(caller, inner);
            if (err != kHostNoErr)
                report_("answer", "answered " + stressAnswer(err));
        } catch (const PluginThrew& e) {
            report_("finding", "threw\tthe plug-in threw on " +
                                   stressMessage(e.caller().c_str(), e.selector().c_str()) + ": " + e.what());
        }
    });
    struct Disarm {
        Host& host;
        ~Disarm() { host.setCallHook(0, nullptr); }
    } disarm{host_};
    HostErr err = send(caller, selector);
    if (!sent)
        report_("note", "made fewer suite calls: nothing sent inside");
    return err;
}

namespace {

// The plug-in's own entries of a list the host gives, those that `usable` lets through.
template <class Info, class Usable>
std::vector<Info> ownedBy(HostPluginRef plugin, std::vector<Info> all, Usable usable) {
    std::erase_if(all, [&](const Info& info) { return info.owner != plugin || !usable(info); });
    return all;
}

} // namespace

std::vector<NotifierInfo> StressSession::subscriptions() const {
    return ownedBy(plugin_, notifiers(host_), [](const NotifierInfo& n) { return n.active; });
}

std::vector<MenuItemInfo> StressSession::menuItems() const {
    return ownedBy(plugin_, hostsim::menuItems(host_), [](const MenuItemInfo& item) { return item.enabled; });
}

std::vector<HostTimerInfo> StressSession::timers() const {
    return ownedBy(plugin_, hostTimers(host_), [](const HostTimerInfo& t) { return t.active; });
}

std::vector<ToolInfo> StressSession::tools() const {
    return ownedBy(plugin_, hostsim::tools(host_), [](const ToolInfo&) { return true; });
}

std::vector<AnnotatorInfo> StressSession::annotators() const {
    return ownedBy(plugin_, hostsim::annotators(host_), [](const AnnotatorInfo& a) { return a.active; });
}

std::vector<HostDocumentRef> StressSession::documents() const {
    std::vector<HostDocumentRef> out;
    for (uint64_t id : host_.state().app.documents)
        out.push_back(handleRef<HostDocumentRef>(id));
    return out;
}

std::string stressMessage(const char* caller, const char* selector) {
    return std::string("\"") + caller + "\"/\"" + selector + "\"";
}

std::string stressAnswer(HostErr err) {
    uint32_t code = uint32_t(err);
    std::string text = std::to_string(int32_t(err));
    std::string chars;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char(code >> shift);
        if (c < 0x20 || c > 0x7E)
            return text;
        chars += c;
    }
    return text + " '" + chars + "'";
}

// ---- sequences, shrinking, the run

std::vector<StressStep> stressSequence(uint64_t seed, int session) {
    std::mt19937_64 rng(splitmix(seed ^ splitmix(uint64_t(session))));
    std::vector<StressStep> steps;
    bool inOrder = rng() % kOutOfOrderStarts != 0;
    if (inOrder) {
        steps.push_back({stressMoveIndex("SP Interface", "Startup"), uint32_t(rng())});
        steps.push_back({stressMoveIndex("AI Notifier", "AI Application Started Notifier"), uint32_t(rng())});
    }
    uint32_t count = 1 + uint32_t(rng() % kMaxSteps);
    for (uint32_t i = 0; i < count; ++i) {
        int move = drawMove(rng);
        steps.push_back({move, uint32_t(rng())});
    }
    if (inOrder)
        steps.push_back({stressMoveIndex("AI Notifier", "AI Application Shutdown Notifier"), uint32_t(rng())});
    return steps;
}

std::vector<StressStep> stressLives(uint64_t seed, int sessions) {
    std::vector<StressStep> steps;
    for (int session = 1; session <= sessions; ++session) {
        if (session > 1)
            steps.push_back({kStressLifeEnd, 0});
        const std::vector<StressStep> life = stressSequence(seed, session);
        steps.insert(steps.end(), life.begin(), life.end());
    }
    return steps;
}

std::vector<StressStep> shrinkSequence(std::vector<StressStep> steps,
                                       const std::function<bool(const std::vector<StressStep>&)>& fails, int maxTries) {
    int tries = 0;
    auto ask = [&](const std::vector<StressStep>& candidate, bool* spent) {
        *spent = tries++ >= maxTries;
        return !*spent && fails(candidate);
    };
    bool spent = false;
    // Runs of steps first, halving the run while nothing more can go; single steps last, until none can.
    auto drop = [&] {
        for (size_t run = std::max<size_t>(steps.size() / 2, 1); !spent; run /= 2) {
            bool dropped = true;
            while (dropped && !spent) {
                dropped = false;
                for (size_t at = 0; at < steps.size() && !spent;) {
                    std::vector<StressStep> candidate = steps;
                    candidate.erase(candidate.begin() + long(at),
                                    candidate.begin() + long(std::min(at + run, steps.size())));
                    if (ask(candidate, &spent)) {
                        steps = std::move(candidate);
                        dropped = true;
                    } else {
                        at += run;
                    }
                }
            }
            if (run <= 1)
                return;
        }
    };
    drop();
    // Then the first target of each step (the first item, the first suite call ...), which reads simplest; a step that
    // no longer needs its own target may let others go.
    bool simpler = false;
    for (size_t i = 0; i < steps.size() && !spent; ++i) {
        if (steps[i].pick == 0)
            continue;
        std::vector<StressStep> candidate = steps;
        candidate[i].pick = 0;
        if (ask(candidate, &spent)) {
            steps = std::move(candidate);
            simpler = true;
        }
    }
    if (simpler)
        drop();
    return steps;
}

namespace {

// Shrinks the failing run's steps to the shortest sequence with the same kind of first finding and prints it with
// the findings, and for a session that died what it wrote. Answers the exit status, 1.
int reportFinding(Host& host, const StressOptions& options, int session, const std::vector<StressStep>& steps,
                  const SessionRun& failingRun, const SessionFiles& files, FILE* out) {
    const std::string kind = failingRun.findings.front().kind;
    const size_t played = failingRun.lines.size();
    SessionRun shortest = failingRun;
    shrinkSequence(steps, [&](const std::vector<StressStep>& candidate) {
        std::fflush(out);
        SessionRun again = runSession(host, options.plugin, candidate, files);
        bool same = !again.findings.empty() && again.findings.front().kind == kind;
        if (same)
            shortest = std::move(again);
        return same;
    });
    std::fprintf(out, "hostsim: stress: seed %llu, session %d: %s\n", (unsigned long long)options.seed, session,
                 shortest.findings.front().text.c_str());
    std::fprintf(out, "hostsim: stress: shortest sequence, %zu of %zu messages:\n", shortest.lines.size(), played);
    for (const std::string& line : shortest.lines)
        std::fprintf(out, "%s\n", line.c_str());
    for (const Finding& f : shortest.findings)
        std::fprintf(out, "hostsim: stress: finding: %s\n", f.text.c_str());
    // A crash or a sanitizer's report explains itself only in what the session wrote.
    bool died = kind.rfind("signal", 0) == 0 || kind.rfind("exit", 0) == 0 || kind == "timeout";
    if (died && !shortest.output.empty())
        std::fprintf(out, "hostsim: stress: the session wrote:\n%s%s", shortest.output.c_str(),
                     shortest.output.back() == '\n' ? "" : "\n");
    return 1;
}

int printClean(const StressOptions& options, long long messages, FILE* out) {
    std::fprintf(out, "hostsim: stress: %d sessions, %lld messages, no finding\n", options.sessions, messages);
    return 0;
}

// Every session as a life of one plug-in in one child process: the finding names the life it came in.
int runStressInOneProcess(Host& host, const StressOptions& options, FILE* out) {
    SessionFiles files;
    if (!files.ok()) {
        std::fprintf(out, "hostsim: stress: cannot make files for the sessions: %s\n", std::strerror(errno));
        return 1;
    }
    const std::vector<StressStep> steps = stressLives(options.seed, options.sessions);
    std::fflush(out);
    const SessionRun run = runSession(host, options.plugin, steps, files);
    if (!run.loadError.empty()) {
        std::fprintf(out, "hostsim: %s\n", run.loadError.c_str());
        return 1;
    }
    if (run.findings.empty())
        return printClean(options, (long long)run.lines.size(), out);
    const int life = (run.livesAtFinding >= 0 ? run.livesAtFinding : run.lives) + 1;
    return reportFinding(host, options, life, steps, run, files, out);
}

} // namespace

int runStress(const StressOptions& options, FILE* out) {
    struct Slot {
        SessionFiles files;
        pid_t child = 0;
        int session = 0;
        std::vector<StressStep> steps;
    };
    // The host application is up before any session: each child starts from this host as it was made, and loads
    // the plug-in itself.
    Host host;
    if (options.oneProcess)
        return runStressInOneProcess(host, options, out);
    std::vector<Slot> slots(static_cast<size_t>(sessionsAtOnce()));
    for (const Slot& slot : slots)
        if (!slot.files.ok()) {
            std::fprintf(out, "hostsim: stress: cannot make files for the sessions: %s\n", std::strerror(errno));
            return 1;
        }
    // Sessions start in order, so when one has a finding every session before it has started too: the finding
    // reported is the first session's, however the sessions happen to end.
    int next = 1;
    int running = 0;
    int failing = 0;
    std::vector<StressStep> failingSteps;
    SessionRun failingRun;
    std::string error;
    long long messages = 0;
    for (;;) {
        for (Slot& slot : slots) {
            if (slot.child || next > options.sessions || failing || !error.empty())
                continue;
            std::fflush(out);
            slot.session = next++;
            slot.steps = stressSequence(options.seed, slot.session);
            slot.child = startSession(host, options.plugin, slot.steps, slot.files);
            if (slot.child < 0) {
                slot.child = 0;
                error = std::string("cannot start a session: ") + std::strerror(errno);
                break;
            }
            ++running;
        }
        if (running == 0)
            break;
        int status = 0;
        pid_t child = waitpid(-1, &status, 0);
        if (child < 0 && errno == EINTR)
            continue;
        auto slot = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.child == child; });
        if (child < 0 || slot == slots.end())
            break;
        slot->child = 0;
        --running;
        SessionRun run = endSession(slot->files, status);
        if (!run.loadError.empty()) {
            error = run.loadError;
        } else if (!run.findings.empty()) {
            if (!failing || slot->session < failing) {
                failing = slot->session;
                failingSteps = slot->steps;
                failingRun = std::move(run);
            }
        } else {
            messages += (long long)run.lines.size();
        }
    }
    if (!error.empty()) {
        std::fprintf(out, "hostsim: %s\n", error.c_str());
        return 1;
    }
    if (!failing)
        return printClean(options, messages, out);

    return reportFinding(host, options, failing, failingSteps, failingRun, slots.front().files, out);
}

} // namespace hostsim
