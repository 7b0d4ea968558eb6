// hostsim's stress mode: sessions of random and out-of-order host messages played to one plug-in, each in a child
// process (or, as lives of one loaded plug-in, all in one), so that a crash is a finding and not the end of the run. A
// session loads the plug-in, plays its sequence, ends with Shutdown and unload, and is checked for what the plug-in did
// wrong (see HostStress.cpp). The first session with a finding is shrunk to the shortest sequence that still shows it.
//
// The messages a session draws from are the rows of one table, in HostStressMoves.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

// One step of a sequence: a row of the table and the number that picks its target (a menu item, a timer, a
// document ...) among those alive when the step is played, so a shrunk sequence stays playable.
struct StressStep {
    int move = 0;
    uint32_t pick = 0;
    bool operator==(const StressStep&) const = default;
};

struct StressOptions {
    std::string plugin;
    int sessions = 0;
    uint64_t seed = 1;
    // The sessions as lives of one loaded plug-in, one after the other in one process, as a plug-in lives in a host:
    // each ends with Shutdown but no unload (one that unloaded loads it again for the next), and the plug-in is
    // unloaded and checked after the last.
    bool oneProcess = false;
};

// In a sequence of lives in one process: the end of one life and the start of the next.
inline constexpr int kStressLifeEnd = -1;

// Plays the sessions and prints the outcome to `out`: the clean line, or the finding with its shortest sequence.
// Answers the exit status: 0 with no finding, 1 with a finding or when the plug-in cannot be loaded.
int runStress(const StressOptions& options, FILE* out);

// What a plug-in can leave at the host, by name, counted before it loads and after it unloads.
using HostCounts = std::vector<std::pair<const char*, long long>>;
class Host;
HostCounts countHostObjects(const Host& host);

// The sequence of one session of a run, drawn from the seed alone: the same seed and session give the same steps.
std::vector<StressStep> stressSequence(uint64_t seed, int session);
// The sessions 1 to `sessions` as lives in one process: their sequences one after the other, each but the last
// followed by a kStressLifeEnd step.
std::vector<StressStep> stressLives(uint64_t seed, int sessions);

// Drops steps, in runs and then one at a time, while `fails` still answers true, then gives each step its first
// target where that still fails, and drops again: the result fails and no single step can be dropped from it. `fails`
// is asked at most `maxTries` times.
std::vector<StressStep> shrinkSequence(std::vector<StressStep> steps,
                                       const std::function<bool(const std::vector<StressStep>&)>& fails,
                                       int maxTries = 2000);

} // namespace hostsim
