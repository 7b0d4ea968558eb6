// Our JSON parser and pretty writer against nlohmann::json on one deterministic, preferences-like document of
// about 1 MB, in the pretty form the preferences file uses. After the usual table it prints ours/theirs for parse,
// write and both together; below 1.0 means ours is faster.
#include "vkcjsonText.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vkc::json;

namespace {

// A fixed linear congruential sequence: the same document on every run and machine.
class Sequence {
public:
    // Returns a value from 0 to bound - 1; bound must not be 0. The state wraps modulo 2^64, and
    // the result comes from its top 31 bits because the low bits of such a sequence repeat after
    // short periods. The largest bound used here, 2000000000, still fits in 31 bits.
    uint32_t next(uint32_t bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33) % bound;
    }

private:
    // Each draw moves this state on, so one added or removed call to next changes everything
    // generated after it.
    uint64_t state_ = 42;
};

// The lengths of both tables, 8 and 5, are written out as bounds in words and must change with
// them.
const char* const Words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
// Written as byte escapes so the source file's encoding does not matter. The words hold UTF-8
// sequences of two, three and four bytes.
const char* const Utf8Words[] = {"\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "gr\xC3\xBC\xC3\x9F",
                                 "\xF0\x9F\x98\x80", "\xC5\x93uvre"};

std::string words(Sequence& seq, uint32_t count, bool utf8) {
    std::string out;
    for (uint32_t i = 0; i < count; ++i) {
        out += i ? " " : "";
        // With utf8 set, one draw decides between the tables and a second picks the word. Without
        // it the first draw is not made at all.
        out += utf8 && seq.next(2) ? Utf8Words[seq.next(5)] : Words[seq.next(8)];
    }
    return out;
}

// The caller owns the returned node and passes it on to add. Two of the five cases are strings,
// one of them plain ASCII.
Node* scalar(Sequence& seq, const std::string& key) {
    switch (seq.next(5)) {
    case 0:
        return newIntegerNode(key, static_cast<int64_t>(seq.next(2000000)) - 1000000);
    // A whole number of at most 1e9 in magnitude divided by a power of two is exact in a double.
    // Each halving adds at most one decimal: 3 / 4 is 0.75, and 1 / 2^15 ends at the fifteenth.
    case 1: // up to 15 decimals
        return newDoubleNode(key, (static_cast<double>(seq.next(2000000000)) - 1e9) /
                                      static_cast<double>(uint64_t{1} << seq.next(16)));
    case 2:
        return newBoolNode(key, seq.next(2) == 1);
    case 3:
        return newStringNode(key, words(seq, 1 + seq.next(6), false));
    default:
        return newStringNode(key, words(seq, 1 + seq.next(6), true));
    }
}

// Takes over the caller's reference: the child is released here once the container has it, so
// callers need no release of their own. Objects take children by key, arrays in order, which is
// why array elements are made with an empty key.
void add(Node* container, Node* child) {
    if (container->type() == ObjectType) {
        container->insert(child);
    } else {
        container->append(child);
    }
    child->release();
}

// The caller must release the returned root. The children were handed over through add, so no
// other node needs releasing.
Node* buildDocument() {
    Sequence seq;
    Node* root = newNode(ObjectType, "");
    Node* prefs = newNode(ObjectType, "Prefs");
    add(prefs, newIntegerNode("SaveCount", 17));
    add(prefs, newIntegerNode("__vn", 3));
    add(prefs, newStringNode("__vs", "3.1.4"));
    for (int i = 0; i < 8000; ++i) {
        char key[32];
        // The running number makes each key unique: alpha00000, bravo00001 and so on up to
        // hotel07999.
        std::snprintf(key, sizeof key, "%s%05d", Words[i % 8], i);
        // About a quarter of the entries become objects, a quarter arrays and half plain scalars.
        switch (seq.next(4)) {
        case 0: {
            Node* dict = newNode(ObjectType, key);
            // The member count, 2 to 7, is drawn once in the loop's initialiser; drawing it in the
            // condition would change it on each pass.
            for (uint32_t m = 0, n = 2 + seq.next(6); m < n; ++m) {
                add(dict, scalar(seq, Words[m % 8] + std::to_string(m)));
            }
            Node* list = newNode(ArrayType, "history");
            // From 0 to 7 elements, so empty arrays occur in the document too.
            for (uint32_t m = 0, n = seq.next(8); m < n; ++m) {
                add(list, newIntegerNode("", seq.next(100000)));
            }
            add(dict, list);
            add(prefs, dict);
            break;
        }
        case 1: {
            Node* list = newNode(ArrayType, key);
            for (uint32_t m = 0, n = 3 + seq.next(20); m < n; ++m) {
                // Widened to a signed type before the subtraction, as the unsigned difference
                // would wrap for draws below 2^29. The values run from -2^29 to 2^29 - 1.
                add(list, newIntegerNode("", static_cast<int64_t>(seq.next(1u << 30)) - (1 << 29)));
            }
            add(prefs, list);
            break;
        }
        default:
            add(prefs, scalar(seq, key));
            break;
        }
    }
    add(root, prefs);
    return root;
}

const std::string& documentText() {
    // Built on the first call and kept, so the four benchmarks work on the same text and the tree
    // it came from is freed at once.
    static const std::string text = [] {
        Node* root = buildDocument();
        std::string t = writeJSON(root, true);
        root->release();
        return t;
    }();
    return text;
}

void parseOurs(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        Node* root = parseJSON(text);
        benchmark::DoNotOptimize(root);
        // Freeing the tree is part of the timed pass, as it is for nlohmann, whose value is
        // destroyed at the end of each pass.
        root->release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parseTheirs(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void writeOurs(benchmark::State& state) {
    // The tree is parsed once outside the loop; only writing it, with the making and freeing of
    // the string, is timed.
    Node* root = parseJSON(documentText());
    for (auto _ : state) {
        std::string out = writeJSON(root, true);
        benchmark::DoNotOptimize(out);
    }
    root->release();
}

void writeTheirs(benchmark::State& state) {
    const nlohmann::json j = nlohmann::json::parse(documentText());
    for (auto _ : state) {
        // Indents by one tab per nesting level. By default dump leaves non-ASCII text as UTF-8
        // instead of escaping it.
        std::string out = j.dump(1, '\t');
        benchmark::DoNotOptimize(out);
    }
}

// All four share one unit because the ratios divide the reported numbers without converting them.
BENCHMARK(parseOurs)->Name("parse/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(parseTheirs)->Name("parse/nlohmann")->Unit(benchmark::kMillisecond);
BENCHMARK(writeOurs)->Name("write/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(writeTheirs)->Name("write/nlohmann")->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps each benchmark's CPU time per iteration for the ratios: both sides run on one
// thread, and CPU time shifts less than wall time on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes only on a terminal: redirected to a file or a pipe, the table stays plain text.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates over repetitions are left out; of several runs with one name the last
            // stays.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                perIteration_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        // Gives 0 for a benchmark that did not run, which the checks below take as a reason to
        // print no ratio.
        auto time = [&](const std::string& name) {
            auto it = perIteration_.find(name);
            return it == perIteration_.end() ? 0.0 : it->second;
        };
        // The combined figure is a ratio of summed times, not a mean of ratios. With 4 against 8
        // ms for parse and 2 against 3 ms for write, the lines read 0.50, 0.67 and 6 / 11 = 0.55.
        double ours = 0, theirs = 0;
        for (const char* op : {"parse", "write"}) {
            double o = time(std::string(op) + "/ours"), t = time(std::string(op) + "/nlohmann");
            if (o > 0 && t > 0) {
                std::printf("%s ours/nlohmann: %.2f\n", op, o / t);
                ours += o;
                theirs += t;
            }
        }
        if (ours > 0 && theirs > 0) {
            std::printf("both ours/nlohmann: %.2f\n", ours / theirs);
        }
    }

private:
    std::map<std::string, double> perIteration_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // This call also builds the document, so that work is done before any benchmark starts.
    std::printf("document: %zu bytes\n", documentText().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
