// hostsim's stress mode: shrinking a failing sequence, sequences named by their seed, and the program run on small
// plug-ins that fail in one known way each (and on one that does not), checking the finding and its shortest sequence.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/HostsimRun.h"
#include "HostStress.h"

using hostsim::StressStep;

namespace hostsim {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of the
// step type. With it a failed comparison prints a step as {4, 5}; without it the step would come
// out as raw bytes.
void PrintTo(const StressStep& step, std::ostream* os) {
    *os << "{" << step.move << ", " << step.pick << "}";
}

} // namespace hostsim

namespace {

// The pick is the step's index in the list, so equal moves still make distinct steps: {1, 5, 3}
// becomes {1, 0}, {5, 1}, {3, 2}.
std::vector<StressStep> steps(const std::vector<int>& moves) {
    std::vector<StressStep> out;
    for (size_t i = 0; i < moves.size(); ++i)
        out.push_back({moves[i], uint32_t(i)});
    return out;
}

// Drops the picks, which shrinking may change, so that a result can be compared by its moves
// alone.
std::vector<int> moves(const std::vector<StressStep>& steps) {
    std::vector<int> out;
    for (const StressStep& s : steps)
        out.push_back(s.move);
    return out;
}

// The comparison yields a bool, which adds 0 or 1 to the count.
size_t countOf(const std::vector<StressStep>& steps, int move) {
    size_t n = 0;
    for (const StressStep& s : steps)
        n += s.move == move;
    return n;
}

} // namespace

TEST(StressShrink, KeepsOnlyTheStepsTheFailureNeeds) {
    using Fails = std::function<bool(const std::vector<StressStep>&)>;
    // One failure condition with the shortest list of moves that still meets it. The second row
    // starts with five 2s and must come down to exactly three; the third fails on anything, so the
    // shrinker has to get as far as the empty sequence.
    struct Case {
        const char* what;
        std::vector<int> sequence;
        // Returns true when the sequence still fails, so true lets the shrinker keep a smaller
        // candidate.
        Fails fails;
        std::vector<int> shortest;
    } const cases[] = {
        {"a 3 before a 5",
         {1, 5, 3, 2, 2, 5, 4, 1, 3, 6},
         [](const std::vector<StressStep>& s) {
             // The two steps need not be neighbours, only in this order. In the row's sequence the
             // 5 at index 1 comes before any 3 and does not count; the 3 at index 2 with the 5 at
             // index 5 does.
             for (size_t i = 0; i < s.size(); ++i)
                 for (size_t j = i + 1; j < s.size(); ++j)
                     if (s[i].move == 3 && s[j].move == 5)
                         return true;
             return false;
         },
         {3, 5}},
        {"three 2s", {2, 1, 2, 7, 7, 2, 2, 9, 2}, [](const auto& s) { return countOf(s, 2) >= 3; }, {2, 2, 2}},
        {"whatever is played", {4, 4, 8}, [](const auto&) { return true; }, {}},
        {"one step alone",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         [](const auto& s) { return countOf(s, 13) > 0; },
         {13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StressStep> shortest = hostsim::shrinkSequence(steps(c.sequence), c.fails);
        EXPECT_EQ(moves(shortest), c.shortest);
        // The moves may match while the picks differ, so the returned steps themselves are put to
        // the condition once more.
        EXPECT_TRUE(c.fails(shortest));
    }
}

TEST(StressShrink, GivesEachStepItsFirstTargetWhereThatStillFails) {
    // Steps of move 4 need an odd pick; a 7 needs only to be there.
    auto fails = [](const std::vector<StressStep>& s) {
        // Each flag stays set once a step has set it, so the order of the two steps does not
        // matter to this condition.
        bool odd4 = false, seven = false;
        for (const StressStep& step : s) {
            odd4 = odd4 || (step.move == 4 && step.pick % 2 == 1);
            seven = seven || step.move == 7;
        }
        return odd4 && seven;
    };
    // The steps with moves 2 and 1 and the {4, 8} go, as the failure holds without them. {7, 9}
    // can take pick 0 and becomes {7, 0}, but {4, 5} keeps its 5: 0 is even, and the failure would
    // be gone.
    std::vector<StressStep> sequence = {{2, 6}, {4, 5}, {1, 3}, {7, 9}, {4, 8}};
    EXPECT_EQ(hostsim::shrinkSequence(sequence, fails), (std::vector<StressStep>{{4, 5}, {7, 0}}));
}

TEST(StressShrink, AsksNoMoreThanItsLimitAndKeepsAFailingSequence) {
    int asked = 0;
    // The counter is captured by reference, so calls made through a copy of the lambda are counted
    // too.
    auto fails = [&](const std::vector<StressStep>& s) {
        ++asked;
        return countOf(s, 1) >= 2;
    };
    // The last argument caps the calls of the condition at 3, too few to be sure of reaching the
    // shortest sequence. Hence the check below asks only that both 1s, the first and the last
    // step, are still there.
    std::vector<StressStep> shortest = hostsim::shrinkSequence(steps({1, 0, 0, 0, 0, 0, 0, 1}), fails, 3);
    EXPECT_EQ(asked, 3);
    EXPECT_GE(countOf(shortest, 1), 2u);
}

TEST(StressSequence, TheSeedAndTheSessionNameTheSteps) {
    EXPECT_EQ(hostsim::stressSequence(7, 3), hostsim::stressSequence(7, 3));
    EXPECT_NE(hostsim::stressSequence(7, 3), hostsim::stressSequence(7, 4));
    EXPECT_NE(hostsim::stressSequence(7, 3), hostsim::stressSequence(8, 3));
}

namespace {

struct Outcome {
    // Stays at -1 until the run's own status is copied in.
    int status = -1;
    std::vector<std::string> lines;
};

Outcome stress(const std::string& plugin, const std::string& environment,
               const std::string& options = "--stress 200 --seed 1") {
    Outcome run;
    const vkctest::Outcome ran =
        vkctest::runHostsim("--plugin " + vkctest::quoted(plugin) + " " + options, environment);
    run.status = ran.status;
    const std::string& text = ran.output;
    // Splits at newlines without keeping them. A final newline adds no empty last line, while a
    // blank line in the middle is kept. When no newline is left, end is npos and the oversized
    // length makes substr take the rest of the text.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        run.lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return run;
}

// A text shorter than the prefix compares unequal, so it needs no length check first.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The lines between "shortest sequence" and the findings: one message each.
std::vector<std::string> shortestSequence(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : lines) {
        // This test has to come first: the heading itself starts with "hostsim: " and would
        // otherwise be taken for the line that ends the sequence.
        if (startsWith(line, "hostsim: stress: shortest sequence"))
            in = true;
        else if (startsWith(line, "hostsim: "))
            in = false;
        else if (in)
            out.push_back(line);
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

const std::string kStartup = "\"SP Interface\"/\"Startup\"";
const std::string kShutdown = "\"SP Interface\"/\"Shutdown\"";

} // namespace

// Each faulty plug-in is found within 200 sessions of a fixed seed, and its sequence shrinks to the few messages the
// fault needs: lines holding the texts listed, in order, and at most a line more (other rows of the table can carry
// the same message, a Startup with a message inside it for one).
TEST(HostsimStress, FindsEachKindOfFaultAndShrinksItsSequence) {
    // The sequence texts are looked for inside the printed lines, whereas a finding must equal the
    // whole rest of its line. The rows with HOST_TEST_PLUGIN choose the fault through the
    // environment.
    struct Case {
        const char* what;
        std::string plugin;
        std::string environment;
        std::vector<std::string> sequence;
        std::vector<std::string> findings;
    } const cases[] = {
        {"a throw on a second Startup",
         HOST_STRESS_PLUGIN_THROWS,
         "",
         {kStartup, kStartup},
         {"the plug-in threw on \"SP Interface\"/\"Startup\": started while started"}},
        {"a suite and a block taken on each document change and never given back",
         HOST_STRESS_PLUGIN_LEAKS,
         "",
         {kStartup, "\"AI Document Changed Notifier\"", kShutdown, "unload"},
         {"the plug-in still holds a suite after unloading: AI Runtime Suite 11: 1",
          "blocks of the blocks suite still open after unloading: 1"}},
        {"a crash",
         HOST_TEST_PLUGIN,
         "HOST_TEST_PLUGIN_ABORT_ON='SP Interface/Startup'",
         {kStartup},
         {"the session died on signal 6 (Aborted)"}},
        {"a suite called after its release",
         HOST_TEST_PLUGIN,
         "HOST_TEST_PLUGIN_STALE_CALL=1",
         {kStartup, kShutdown, "unload"},
         {"\"SP Plug-ins Suite\" 5 entry 22 called while no loaded plug-in holds the suite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome run = stress(c.plugin, c.environment);
        EXPECT_EQ(run.status, 1) << joined(run.lines);
        // Stops the test here on no output, since front() on an empty vector is undefined.
        ASSERT_FALSE(run.lines.empty());
        EXPECT_TRUE(startsWith(run.lines.front(), "hostsim: stress: seed 1, session ")) << joined(run.lines);
        // The findings may come in any order and among others; each one listed has to be there.
        for (const std::string& finding : c.findings) {
            bool found = false;
            for (const std::string& line : run.lines)
                found = found || line == "hostsim: stress: finding: " + finding;
            EXPECT_TRUE(found) << finding << "\n" << joined(run.lines);
        }

        std::vector<std::string> sequence = shortestSequence(run.lines);
        EXPECT_LE(sequence.size(), c.sequence.size() + 1) << joined(run.lines);
        // Walks both lists forward once. Stepping past a matched line keeps it from serving twice,
        // so two Startups need two lines. After a miss the index is at or beyond the end, and the
        // size check keeps the later texts from reading out of range.
        size_t line = 0;
        for (const std::string& text : c.sequence) {
            while (line < sequence.size() && sequence[line].find(text) == std::string::npos)
                ++line;
            EXPECT_LT(line, sequence.size()) << "missing or out of order: " << text << "\n" << joined(run.lines);
            ++line;
        }
    }
}

TEST(HostsimStress, APluginWithoutFaultsEndsWithTheCleanLine) {
    Outcome run = stress(HOST_STRESS_PLUGIN, "");
    EXPECT_EQ(run.status, 0) << joined(run.lines);
    ASSERT_EQ(run.lines.size(), 1u) << joined(run.lines);
    const std::string prefix = "hostsim: stress: 200 sessions, ";
    const std::string suffix = " messages, no finding";
    ASSERT_TRUE(startsWith(run.lines[0], prefix)) << run.lines[0];
    // Leaves at least one character between prefix and suffix, and keeps the subtractions below
    // from wrapping around.
    ASSERT_GT(run.lines[0].size(), prefix.size() + suffix.size());
    EXPECT_EQ(run.lines[0].substr(run.lines[0].size() - suffix.size()), suffix);
    std::string count = run.lines[0].substr(prefix.size(), run.lines[0].size() - prefix.size() - suffix.size());
    EXPECT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << count;
    EXPECT_GE(std::stol(count), 200 * 2) << "every session ends with Shutdown and unload";
}

// As lives of one loaded plug-in in one process, a fault a plug-in keeps from one life to the next shows: the mark
// of the first start at file scope trips the next life's start. A well-behaved plug-in lives every life cleanly.
TEST(HostsimStress, LivesInOneProcessFindWhatALifeLeavesForTheNext) {
    Outcome found = stress(HOST_STRESS_PLUGIN_ONE_LIFE, "", "--stress 3 --seed 1 --one-process");
    EXPECT_EQ(found.status, 1) << joined(found.lines);
    ASSERT_FALSE(found.lines.empty());
    EXPECT_TRUE(startsWith(found.lines.front(), "hostsim: stress: seed 1, session ")) << joined(found.lines);
    bool threw = false;
    for (const std::string& line : found.lines)
        threw = threw || line == "hostsim: stress: finding: the plug-in threw on \"SP Interface\"/\"Startup\": "
                                 "started in an earlier life";
    EXPECT_TRUE(threw) << joined(found.lines);
    const std::vector<std::string> sequence = shortestSequence(found.lines);
    size_t line = 0;
    // The second Startup must lie after the Shutdown, which places it in a later life than the
    // first.
    for (const std::string& text : {kStartup, kShutdown, kStartup}) {
        while (line < sequence.size() && sequence[line].find(text) == std::string::npos)
            ++line;
        EXPECT_LT(line, sequence.size()) << "missing or out of order: " << text << "\n" << joined(found.lines);
        ++line;
    }

    // Goes into both the option and the expected line, so the two cannot drift apart.
    constexpr int kLives = 20;
    Outcome clean = stress(HOST_STRESS_PLUGIN, "", "--stress " + std::to_string(kLives) + " --seed 1 --one-process");
    EXPECT_EQ(clean.status, 0) << joined(clean.lines);
    ASSERT_EQ(clean.lines.size(), 1u) << joined(clean.lines);
    const std::string prefix = "hostsim: stress: " + std::to_string(kLives) + " sessions, ";
    EXPECT_TRUE(startsWith(clean.lines[0], prefix)) << clean.lines[0];
    EXPECT_NE(clean.lines[0].find(" messages, no finding"), std::string::npos) << clean.lines[0];
}

// A container reference a plug-in keeps is found by a stress run as by a plain run of the same plug-in: the stress
// documents hold art whose dictionaries hold arrays and dictionaries, and the check after unloading reads the ledger.
TEST(HostsimStress, FindsAContainerReferenceLeftAsAPlainRunDoes) {
    // Ends before the digits of the address, which can differ from run to run; the checks below
    // therefore match the start or a part of a line, not all of it.
    const std::string leftOnArray = "fault: containers: 1 reference left on array @0x";
    const vkctest::Outcome plain =
        vkctest::runHostsim("--plugin " + vkctest::quoted(HOST_STRESS_PLUGIN_KEEPS_ARRAY) + " --open " +
                            vkctest::quoted(std::string(HOST_TEST_EXAMPLES) + "/stamp/records.svg"));
    EXPECT_EQ(plain.status, 1) << plain.output;
    EXPECT_NE(plain.output.find("hostsim: " + leftOnArray), std::string::npos) << plain.output;

    Outcome run = stress(HOST_STRESS_PLUGIN_KEEPS_ARRAY, "");
    EXPECT_EQ(run.status, 1) << joined(run.lines);
    bool found = false;
    for (const std::string& line : run.lines)
        found = found || startsWith(line, "hostsim: stress: finding: " + leftOnArray);
    EXPECT_TRUE(found) << joined(run.lines);
    const std::vector<std::string> sequence = shortestSequence(run.lines);
    // Opening a document has to survive the shrinking, whatever other messages remain around it.
    EXPECT_TRUE(std::any_of(sequence.begin(), sequence.end(), [](const std::string& line) {
        return line.find("a document opens") != std::string::npos;
    })) << joined(run.lines);
}
