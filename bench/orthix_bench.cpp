// What squaring costs through the framework. The simulated host loads the built Orthix.aip (mode 0, update checks
// off) and holds one document of --paths closed wobbly paths (1,000 unless given) of 100 anchors each (a fixed seed,
// one path in four curved), all selected. Each iteration squares the same data, rebuilt untimed before it:
//   menu/go          "AI Go" on the plug-in's run item: the whole command through the framework, in the host's undo
//                    step as every message is;
//   plain/suites     a plain loop making the same suite calls in the same order with the same arguments, straight
//                    through the suite tables, inside one undo step of the host as the menu's message is;
//   menu/no-step,    the same two with the host keeping no undo step: what the framework adds, without the host's
//   plain/no-step    undo weighing on both sides;
//   plain/walk       the pair walk alone on a float32 copy of the anchors, no host call.
// Before timing it checks that all leave the same geometry, that the menu and the plain loop leave the same
// dictionary entries and tags, and that on 100 paths both make the same (suite, entry) calls. After the table it
// prints the ratios menu/plain (without the step: what the framework adds; with it) and menu/walk, then menu/plain
// again from --pairs runs of the two, alternating which goes first, each side's least time, without the step and
// with it, and from those what the host's undo step costs the plain loop in CPU time with the minor page faults of
// one plain run with the step and one without. With --instructions (under callgrind, started with --collect-atstart=no)
// it instead runs each side once collecting, dumping after each, for scripts/bench to count. No thresholds.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <valgrind/callgrind.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Host.h"
#include "HostAppSuites.h"
#include "HostArtModel.h"
#include "HostArtSuites.h"
#include "HostBasicSuite.h"
#include "HostContainerSuites.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostLayerSuites.h"
#include "HostSessionSteps.h"
#include "HostStringSuites.h"
#include "HostSuites.h"
#include "HostTagSuite.h"
#include "win32sim.h"

#include "OrthixSession.h"
#include "SquareWalk.h"

namespace {

constexpr int kDefaultPaths = 1000;
constexpr int kDefaultPairs = 7;
constexpr int kAnchors = 100;
constexpr int kCheckedPaths = 100;
constexpr uint32_t kSeed = 22;
constexpr const char* kRunItem = "Objects Paths Popup Orthix";
constexpr const char* kRecordKey = "BBAccumRotation";

// The document's number of paths (--paths).
int gPaths = kDefaultPaths;

struct PathData {
    std::vector<HostPathSegment> segments;
    bool closed = true;
};

// Rough rectangles, side by side: 25 anchors a side, each nudged a few units, so that most pairs run near an axis
// and a few corners are diagonal; every fourth path has smooth handles.
std::vector<PathData> generatePaths() {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> nudge(-3.0f, 3.0f), size(60.0f, 200.0f), handle(-6.0f, 6.0f);
    std::vector<PathData> paths(gPaths);
    for (int p = 0; p < gPaths; ++p) {
        const float left = float(p % 100) * 250.0f, bottom = float(p / 100) * 250.0f;
        const float width = size(random), height = size(random);
        const bool curved = p % 4 == 0;
        for (int k = 0; k < kAnchors; ++k) {
            const float t = float(k % 25) / 25.0f;
            float x = 0, y = 0;
            switch (k / 25) {
            case 0:
                x = left + t * width, y = bottom;
                break;
            case 1:
                x = left + width, y = bottom + t * height;
                break;
            case 2:
                x = left + (1 - t) * width, y = bottom + height;
                break;
            default:
                x = left, y = bottom + (1 - t) * height;
                break;
            }
            const HostRealPoint anchor{x + nudge(random), y + nudge(random)};
            HostPathSegment segment{anchor, anchor, anchor, 1};
            if (curved) {
                const float dh = handle(random), dv = handle(random);
                segment.in = {anchor.h - dh, anchor.v - dv};
                segment.out = {anchor.h + dh, anchor.v + dv};
                segment.corner = 0;
            }
            paths[p].segments.push_back(segment);
        }
    }
    return paths;
}

using panel::squarePair;
using squarewalk::walkAnchors;

// The suites the plain loop holds for the whole run, as the plug-in does.
struct SuiteName {
    const char* name;
    int32_t version;
};
constexpr SuiteName kHeldSuites[] = {
    {"AI Document List Suite", 7},  {"AI Document Suite", 13},  {"AI Matching Art Suite", 6},
    {"AI MdMemory Suite", 2},       {"AI Art Suite", 16},       {"AI Path Suite", 10},
    {"AI Unicode String Suite", 7}, {"AI Dictionary Suite", 7}, {"AI Entry Suite", 6},
};

template <class Suite> const Suite* acquire(hostsim::Host& host, const SuiteName& suite) {
    const void* table = nullptr;
    return host.basicSuite()->acquireSuite(suite.name, suite.version, &table) == kHostNoErr
               ? static_cast<const Suite*>(table)
               : nullptr;
}

class Session {
public:
    bool start(std::string* error) {
        // The plug-in's preferences: mode 0, no update check, in a folder of this run.
        plugin_ = orthixbench::loadWithPreferences(
            host_, "/tmp/orthix_bench.XXXXXX", "{\"Prefs\":{\"Orthix mode\":0,\"autoVCheck\":false}}", folder_, error);
        if (!plugin_)
            return false;
        if (host_.send(plugin_, "SP Interface", "Startup") != kHostNoErr) {
            *error = "start-up failed";
            return false;
        }
        hostsim::broadcast(host_, "AI Application Started Notifier");
        document_ = host_.openDocument();
        HostArtHandle group = hostsim::layerGroupArt(host_, hostsim::layers(host_, document_).at(0));
        generated_ = generatePaths();
        for (const PathData& path : generated_)
            arts_.push_back(hostsim::addPath(host_, group, path.segments, path.closed));
        for (const hostsim::MenuItemInfo& item : hostsim::menuItems(host_))
            if (item.name == kRunItem)
                runItem_ = item.handle;
        if (!runItem_) {
            *error = std::string("no menu item \"") + kRunItem + "\"";
            return false;
        }
        selectFirst(gPaths);

        // The plain loop holds what the plug-in holds, as the plug-in.
        host_.setAmbientPlugin(plugin_);
        basic_ = host_.basicSuite();
        documentList_ = acquire<HostAIDocumentListSuite>(host_, kHeldSuites[0]);
        document_suite_ = acquire<HostAIDocumentSuite>(host_, kHeldSuites[1]);
        matching_ = acquire<HostAIMatchingArtSuite>(host_, kHeldSuites[2]);
        memory_ = acquire<HostAIMdMemorySuite>(host_, kHeldSuites[3]);
        art_ = acquire<HostAIArtSuite>(host_, kHeldSuites[4]);
        path_ = acquire<HostAIPathSuite>(host_, kHeldSuites[5]);
        strings_ = acquire<HostAIUnicodeStringSuite>(host_, kHeldSuites[6]);
        dictionary_ = acquire<HostAIDictionarySuite>(host_, kHeldSuites[7]);
        entry_ = acquire<HostAIEntrySuite>(host_, kHeldSuites[8]);
        host_.setAmbientPlugin(nullptr);
        if (!documentList_ || !document_suite_ || !matching_ || !memory_ || !art_ || !path_ || !strings_ ||
            !dictionary_ || !entry_) {
            *error = "a suite the plain loop needs is not offered";
            return false;
        }
        // The first run after start-up sets the first-use flag: what is timed is every later run.
        return runMenu();
    }

    // Shuts the plug-in down; false when it left anything behind.
    bool finish(std::string* error) {
        host_.setAmbientPlugin(plugin_);
        for (const SuiteName& suite : kHeldSuites)
            basic_->releaseSuite(suite.name, suite.version);
        host_.setAmbientPlugin(nullptr);
        hostsim::broadcast(host_, "AI Application Shutdown Notifier");
        host_.send(plugin_, "SP Interface", "Shutdown");
        return orthixbench::unloadClean(host_, plugin_, folder_, error);
    }

    // The data as generated, selected as before; the working copy of the walk too.
    void rebuild() {
        for (size_t p = 0; p < arts_.size(); ++p)
            hostsim::setPathSegments(host_, arts_[p], generated_[p].segments, generated_[p].closed);
        walked_.resize(generated_.size());
        for (size_t p = 0; p < generated_.size(); ++p) {
            walked_[p].resize(generated_[p].segments.size());
            for (size_t k = 0; k < walked_[p].size(); ++k)
                walked_[p][k] = generated_[p].segments[k].p;
        }
        win32sim::clearDebugOutput();
    }

    void selectFirst(int count) {
        for (int p = 0; p < int(arts_.size()); ++p)
            hostsim::setArtWord(host_, arts_[p], p < count ? (kHostArtSelected | kHostArtFullySelected) : 0);
    }

    // With undoStep false the host keeps no undo step for the message: what the command costs without the host's
    // undo, set against the plain loop without its step.
    bool runMenu(bool undoStep = true) {
        if (!undoStep)
            host_.setUndoSteps(false);
        const bool ok = hostsim::chooseMenuItem(host_, runItem_) == kHostNoErr;
        host_.setUndoSteps(true);
        return ok;
    }

    // The command's suite calls, in its order, with its arguments. With undoStep, inside one undo step of the host,
    // which the menu's message pays as every message does; without it, what the step costs shows as the difference.
    void runPlain(bool undoStep = true) {
        if (undoStep)
            host_.beginUserAction();
        runPlainCalls();
        if (undoStep)
            host_.endUserAction();
    }

    void runPlainCalls() {
        host_.setAmbientPlugin(plugin_);
        int32_t documents = 0;
        documentList_->count(&documents);
        if (documents == 0) {
            host_.setAmbientPlugin(nullptr);
            return;
        }
        HostDocumentRef document = nullptr;
        document_suite_->getDocument(&document);
        document_suite_->getDocument(&document);
        const HostMatchingSpec spec{kHostPathArt, kHostArtSelected, kHostArtSelected};
        HostArtHandle* block = nullptr;
        int32_t count = 0;
        matching_->getMatchingArt(&spec, 1, &block, &count);
        std::vector<HostArtHandle> arts(block, block + count);
        memory_->disposeHandle(block);
        // The command asks again, to tell an empty selection from a document that went away.
        document_suite_->getDocument(&document);

        // Mode 0 turns nothing, so no centre of the selection is asked for; the tag suite is held for the run.
        const char* text = "0.00000000"; // no rotation in mode 0
        const void* tagTable = nullptr;
        const auto* tags = basic_->acquireSuite("AI Tag Suite", 3, &tagTable) == kHostNoErr
                               ? static_cast<const HostAITagSuite*>(tagTable)
                               : nullptr;
        std::vector<HostDictionaryRef> dictionaries;
        for (HostArtHandle art : arts) {
            int16_t n = 0;
            path_->getPathSegmentCount(art, &n);
            if (n < 2)
                continue;
            HostBool closed = 0;
            path_->getPathClosed(art, &closed);
            auto read = [&](int index, HostPathSegment* segment) {
                int16_t now = 0;
                path_->getPathSegmentCount(art, &now);
                path_->getPathSegments(art, int16_t(index), 1, segment);
            };
            // Each write keeps the corner of the segment as read.
            auto write = [&](int index, HostPathSegment& segment, double x, double y) {
                segment.p = segment.in = segment.out = HostRealPoint{float(x), float(-y)};
                path_->setPathSegments(art, int16_t(index), 1, &segment);
            };
            HostPathSegment s1{}, s2{};
            read(closed ? n - 1 : 0, &s1);
            double ax = s1.p.h, ay = -double(s1.p.v);
            for (int i = closed ? 0 : 1; i < n; ++i) {
                read(i, &s2);
                double bx = s2.p.h, by = -double(s2.p.v);
                squarePair(ax, ay, bx, by);
                write(i, s2, bx, by);
                write(i == 0 ? n - 1 : i - 1, s1, ax, ay);
                ax = bx;
                ay = by;
                s1 = s2;
            }

            HostDictionaryRef dictionary = nullptr;
            art_->getDictionary(art, &dictionary);
            HostUnicodeStringRef str = nullptr;
            strings_->initialize(&str, text, int32_t(std::strlen(text)), kHostUTF8Encoding);
            // The old value is held while the new one is stored, to go back should the store fail.
            const HostDictKey key = dictionary_->key(kRecordKey);
            const HostEntryRef old = dictionary_->get(dictionary, key);
            if (!old)
                dictionary_->isKnown(dictionary, key);
            dictionary_->deleteEntry(dictionary, key);
            dictionary_->setUnicodeStringEntry(dictionary, key, str);
            if (old)
                entry_->release(old);
            strings_->dispose(str);
            dictionaries.push_back(dictionary);

            if (tags)
                tags->setTag(art, kRecordKey, "string", text);
        }
        if (tags)
            basic_->releaseSuite("AI Tag Suite", 3);
        for (HostDictionaryRef dictionary : dictionaries) {
            document_suite_->getDocument(&document);
            dictionary_->release(dictionary);
        }
        host_.setAmbientPlugin(nullptr);
    }

    // The walk alone, on the float32 copy.
    void runWalk() {
        for (size_t p = 0; p < walked_.size(); ++p)
            walkAnchors(walked_[p], generated_[p].closed);
    }

    // Each path's segments as the host holds them.
    std::vector<std::vector<HostPathSegment>> geometry() const {
        std::vector<std::vector<HostPathSegment>> out;
        for (HostArtHandle art : arts_)
            out.push_back(hostsim::artInfo(host_, art).segments);
        return out;
    }
    // The walk's result in the same form: every handle on its anchor.
    std::vector<std::vector<HostPathSegment>> walkedGeometry() const {
        std::vector<std::vector<HostPathSegment>> out;
        for (size_t p = 0; p < walked_.size(); ++p) {
            out.emplace_back();
            for (size_t k = 0; k < walked_[p].size(); ++k)
                out.back().push_back({walked_[p][k], walked_[p][k], walked_[p][k], generated_[p].segments[k].corner});
        }
        return out;
    }
    std::vector<std::string> records() { return hostsim::artRecords(host_, "BBAccumRotation"); }

    hostsim::Host& host() { return host_; }
    size_t undoSteps() const { return host_.undoStepCount(document_); }

private:
    hostsim::Host host_;
    std::filesystem::path folder_;
    HostPluginRef plugin_ = nullptr;
    HostDocumentRef document_ = nullptr;
    HostMenuItemHandle runItem_ = nullptr;
    std::vector<PathData> generated_;
    std::vector<HostArtHandle> arts_;
    std::vector<std::vector<HostRealPoint>> walked_;

    const HostBasicSuite* basic_ = nullptr;
    const HostAIDocumentListSuite* documentList_ = nullptr;
    const HostAIDocumentSuite* document_suite_ = nullptr;
    const HostAIMatchingArtSuite* matching_ = nullptr;
    const HostAIMdMemorySuite* memory_ = nullptr;
    const HostAIArtSuite* art_ = nullptr;
    const HostAIPathSuite* path_ = nullptr;
    const HostAIUnicodeStringSuite* strings_ = nullptr;
    const HostAIDictionarySuite* dictionary_ = nullptr;
    const HostAIEntrySuite* entry_ = nullptr;
};

Session* gSession = nullptr;

using orthixbench::sameSegments;

std::vector<hostsim::HostCall> loggedCalls(Session& session, bool menu) {
    session.rebuild();
    hostsim::Host& host = session.host();
    host.clearCallLog();
    host.setCallLogEnabled(true);
    if (menu)
        session.runMenu();
    else
        session.runPlain();
    host.setCallLogEnabled(false);
    std::vector<hostsim::HostCall> calls = host.callLog();
    host.clearCallLog();
    return calls;
}

// The checks that make the timings comparable; false with the reason printed.
bool check(Session& session) {
    session.selectFirst(std::min(kCheckedPaths, gPaths));
    const std::vector<hostsim::HostCall> menuCalls = loggedCalls(session, true);
    const std::vector<hostsim::HostCall> plainCalls = loggedCalls(session, false);
    session.selectFirst(gPaths);
    if (menuCalls != plainCalls || menuCalls.empty()) {
        std::printf("check failed: on %d paths the menu made %zu suite calls, the plain loop %zu\n", kCheckedPaths,
                    menuCalls.size(), plainCalls.size());
        for (size_t k = 0; k < std::max(menuCalls.size(), plainCalls.size()); ++k) {
            std::string m = k < menuCalls.size() ? hostsim::describe(menuCalls[k]) : "-";
            std::string p = k < plainCalls.size() ? hostsim::describe(plainCalls[k]) : "-";
            if (!(k < menuCalls.size() && k < plainCalls.size() && menuCalls[k] == plainCalls[k])) {
                std::printf("  first difference at call %zu: menu %s, plain %s\n", k, m.c_str(), p.c_str());
                break;
            }
        }
        return false;
    }
    std::printf("check: on %d paths the menu and the plain loop made the same %zu suite calls\n", kCheckedPaths,
                menuCalls.size());

    session.rebuild();
    session.runMenu();
    const auto menuGeometry = session.geometry();
    const auto menuRecords = session.records();
    session.rebuild();
    session.runPlain();
    const auto plainGeometry = session.geometry();
    const auto plainRecords = session.records();
    session.rebuild();
    const size_t steps = session.undoSteps();
    session.runMenu(false);
    const auto bareMenuGeometry = session.geometry();
    if (session.undoSteps() != steps) {
        std::printf("check failed: the menu without the host's undo step made one\n");
        return false;
    }
    session.rebuild();
    session.runWalk();
    const auto walkGeometry = session.walkedGeometry();
    session.rebuild();
    const auto before = session.geometry();
    if (sameSegments(menuGeometry, before)) {
        std::printf("check failed: the menu changed nothing\n");
        return false;
    }
    if (!sameSegments(menuGeometry, plainGeometry) || !sameSegments(menuGeometry, walkGeometry) ||
        !sameSegments(menuGeometry, bareMenuGeometry)) {
        std::printf("check failed: the menu, the plain loop and the walk left different geometry\n");
        return false;
    }
    if (menuRecords != plainRecords || menuRecords.size() != size_t(gPaths)) {
        std::printf("check failed: the menu and the plain loop left different records\n");
        return false;
    }
    std::printf("check: the menu, the plain loop and the walk left the same geometry; %zu records alike, e.g. %s\n",
                menuRecords.size(), menuRecords.front().c_str());
    return true;
}

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// The peak resident size while the menu squares once, from a peak reset just before.
long peakDuringMenu(Session& session) {
    session.rebuild();
    std::ofstream("/proc/self/clear_refs") << "5";
    session.runMenu();
    return statusKilobytes("VmHWM:");
}

// Each iteration times one run of a side, the data rebuilt untimed before it.
template <void (*Run)(Session&)> void timeSide(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        gSession->rebuild();
        state.ResumeTiming();
        Run(*gSession);
    }
}

void menuGo(Session& s) {
    s.runMenu();
}
void plainSuites(Session& s) {
    s.runPlain();
}
void menuNoStep(Session& s) {
    s.runMenu(false);
}
void plainNoStep(Session& s) {
    s.runPlain(false);
}
void plainWalk(Session& s) {
    s.runWalk();
}

BENCHMARK(timeSide<menuGo>)->Name("menu/go")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(timeSide<plainSuites>)->Name("plain/suites")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(timeSide<menuNoStep>)->Name("menu/no-step")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(timeSide<plainNoStep>)->Name("plain/no-step")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(timeSide<plainWalk>)->Name("plain/walk")->Unit(benchmark::kMillisecond)->Iterations(20);

// Prints the usual table and keeps each benchmark's CPU time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        auto time = [&](const std::string& name) {
            auto it = perIteration_.find(name);
            return it == perIteration_.end() ? 0.0 : it->second;
        };
        const double menu = time("menu/go"), plain = time("plain/suites"), walk = time("plain/walk");
        const double bareMenu = time("menu/no-step"), barePlain = time("plain/no-step");
        if (menu > 0 && plain > 0)
            std::printf("menu/plain, the undo step on both sides: %.2f\n", menu / plain);
        if (bareMenu > 0 && barePlain > 0)
            std::printf("menu/plain, no undo step on either side (what the framework adds): %.2f\n",
                        bareMenu / barePlain);
        if (menu > 0 && walk > 0)
            std::printf("menu/walk: %.1f\n", menu / walk);
    }

private:
    std::map<std::string, double> perIteration_;
};

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The two sides timed in turn, `pairs` times, the first of each pair alternating, each side's least wall and CPU
// time kept: on a machine where anything else runs, the least is the run it disturbed least.
void timePairs(Session& session, int pairs) {
    struct Best {
        double wall = std::numeric_limits<double>::infinity();
        double cpu = std::numeric_limits<double>::infinity();
    };
    // The two sides in turn, each pair alternating which goes first; with undoStep false, neither keeps a step.
    // Returns the plain loop's least times, for what the step costs over the loop without it.
    auto timeSides = [&](bool undoStep) -> Best {
        Best menu, plain;
        auto timeOne = [&](bool isMenu) {
            session.rebuild();
            const double wall0 = seconds(CLOCK_MONOTONIC), cpu0 = seconds(CLOCK_THREAD_CPUTIME_ID);
            if (isMenu)
                session.runMenu(undoStep);
            else
                session.runPlain(undoStep);
            const double cpu = seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0, wall = seconds(CLOCK_MONOTONIC) - wall0;
            Best& best = isMenu ? menu : plain;
            best.wall = std::min(best.wall, wall);
            best.cpu = std::min(best.cpu, cpu);
        };
        for (int k = 0; k < pairs; ++k) {
            timeOne(k % 2 == 0);
            timeOne(k % 2 != 0);
        }
        const char* what = undoStep ? "the undo step on both sides" : "no undo step on either side";
        std::printf("pairwise, %s, least of %d alternating: menu %.2f ms, plain %.2f ms (CPU %.2f, %.2f)\n", what,
                    pairs, menu.wall * 1e3, plain.wall * 1e3, menu.cpu * 1e3, plain.cpu * 1e3);
        std::printf("menu/plain pairwise, %s%s: %.3f (CPU %.3f)\n", what, undoStep ? "" : " (what the framework adds)",
                    menu.wall / plain.wall, menu.cpu / plain.cpu);
        return plain;
    };
    const Best bare = timeSides(false), stepped = timeSides(true);
    // The same figure scripts/bench gives in instructions, here in time: (plain/suites - plain/no-step) /
    // plain/no-step.
    std::printf("the undo step over the plain loop without it, in CPU time: %.3f (wall %.3f), least of %d, while the "
                "history fills\n",
                (stepped.cpu - bare.cpu) / bare.cpu, (stepped.wall - bare.wall) / bare.wall, pairs);
    // Again with the history full (its 200 steps, or as many as the host's budget in bytes holds): each new step
    // drops the oldest, whose memory the next reuses.
    const size_t heapBefore = mallinfo2().uordblks, stepsBefore = session.undoSteps(),
                 countedBefore = session.host().undoBytesKept();
    for (size_t was = SIZE_MAX; session.undoSteps() < hostsim::kUndoStepsKept && session.undoSteps() != was;) {
        was = session.undoSteps();
        session.rebuild();
        session.runPlain(true);
    }
    // What the steps added hold on the heap, and what the host counted of them against its budget.
    if (session.undoSteps() > stepsBefore)
        std::printf("a step holds %.1f MB on the heap, %.1f MB by the host's count\n",
                    double(mallinfo2().uordblks - heapBefore) / double(session.undoSteps() - stepsBefore) / 1e6,
                    double(session.host().undoBytesKept() - countedBefore) / double(session.undoSteps() - stepsBefore) /
                        1e6);
    const Best bareFull = timeSides(false), steppedFull = timeSides(true);
    std::printf("the undo step over the plain loop without it, in CPU time: %.3f (wall %.3f), least of %d, with the "
                "history full (%zu steps)\n",
                (steppedFull.cpu - bareFull.cpu) / bareFull.cpu, (steppedFull.wall - bareFull.wall) / bareFull.wall,
                pairs, session.undoSteps());
    // Minor page faults of one plain run with the step and one without: memory the step touches for the first time.
    auto minorFaults = [&](bool undoStep) {
        session.rebuild();
        rusage before{}, after{};
        getrusage(RUSAGE_THREAD, &before);
        session.runPlain(undoStep);
        getrusage(RUSAGE_THREAD, &after);
        return after.ru_minflt - before.ru_minflt;
    };
    const long bareFaults = minorFaults(false), steppedFaults = minorFaults(true);
    std::printf("minor page faults in one plain run: %ld with the undo step, %ld without\n", steppedFaults, bareFaults);
}

// One run of each side with callgrind collecting, a dump after each named for it; the undo step alone shows as
// plain/suites less plain/no-step, what the framework adds as menu/no-step over plain/no-step. Each side runs once
// uncounted first, as the timings' iterations follow others.
int countInstructions(Session& session) {
    if (!RUNNING_ON_VALGRIND) {
        std::printf("orthix_bench: --instructions runs under valgrind --tool=callgrind --collect-atstart=no\n");
        return 1;
    }
    struct Side {
        const char* name;
        void (*run)(Session&);
    };
    const Side sides[] = {
        {"menu/go", [](Session& s) { s.runMenu(true); }},
        {"plain/suites", [](Session& s) { s.runPlain(true); }},
        {"menu/no-step", [](Session& s) { s.runMenu(false); }},
        {"plain/no-step", [](Session& s) { s.runPlain(false); }},
    };
    for (const Side& side : sides) {
        session.rebuild();
        side.run(session);
        session.rebuild();
        CALLGRIND_TOGGLE_COLLECT;
        side.run(session);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(side.name);
    }
    return 0;
}

struct Options {
    bool instructions = false;
    int pairs = kDefaultPairs;
};

// Takes this program's own arguments (--paths=N, --pairs=N, --instructions) out of argv; false on a bad value.
bool takeOptions(int& argc, char** argv, Options& options) {
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        auto number = [&](const char* prefix, int& out) {
            if (arg.rfind(prefix, 0) != 0)
                return false;
            out = std::atoi(arg.c_str() + std::strlen(prefix));
            return true;
        };
        if (arg == "--instructions")
            options.instructions = true;
        else if (!number("--paths=", gPaths) && !number("--pairs=", options.pairs))
            argv[kept++] = argv[k];
    }
    argc = kept;
    return gPaths >= 1 && gPaths <= 100000 && options.pairs >= 0 && options.pairs <= 1000;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!takeOptions(argc, argv, options)) {
        std::printf("orthix_bench: --paths takes 1 to 100000, --pairs 0 to 1000\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Session session;
    std::string error;
    if (!session.start(&error)) {
        std::printf("orthix_bench: %s\n", error.c_str());
        return 1;
    }
    gSession = &session;
    if (!check(session)) {
        session.finish(&error);
        return 1;
    }
    if (options.instructions) {
        const int result = countInstructions(session);
        if (!session.finish(&error)) {
            std::printf("orthix_bench: %s\n", error.c_str());
            return 1;
        }
        return result;
    }
    std::printf("document: %d points, %zu bytes of segments\n", gPaths * kAnchors,
                size_t(gPaths) * kAnchors * sizeof(HostPathSegment));
    const long resident = statusKilobytes("VmRSS:");
    const long peak = peakDuringMenu(session);
    std::printf("peak resident size during one menu run: %ld kB (resident before it: %ld kB)\n", peak, resident);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.printRatios();
    if (options.pairs > 0)
        timePairs(session, options.pairs);
    benchmark::Shutdown();
    gSession = nullptr;
    if (!session.finish(&error)) {
        std::printf("orthix_bench: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
