// A drawing whose rectangle is written as a path under a style sheet, opened, turned and saved (`way/`) and saved
// alone (`save/`), as the look-keeping matcher grows with five shapes of drawing: the rectangle N groups deep under
// `style g g g g g g rect`, after N sibling paths under `style ~ path ~ path ~ path ~ rect`, before N sibling paths
// under `path:nth-child(2n+1)` and `path:last-child`, and among N circles under N rules `.aI ~ *` (classes no element
// has) or `.c0 ~ circle.cI` (each circle of its own class, so each rule selects one). Each size runs with the rule and
// without it (the same drawing under an empty sheet); the table gives Google Benchmark's fit over N, and after it each
// rule's time over the same save without it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostStyleSheets.h"
#include "HostSvg.h"
#include "RatioReporter.h"

namespace {

namespace hs = hostsim;

std::string repeat(const std::string& piece, int64_t times) {
    std::string out;
    for (int64_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

const std::string kRect = "<rect id=\"r\" width=\"100\" height=\"10\"/>";

struct Shape {
    const char* name;
    std::string (*rule)(int64_t n);
    std::string (*body)(int64_t n);
    std::vector<int64_t> sizes;
};

// N circles, the rectangle among them, each circle of a class of its own (c0, c1 ...).
std::string circles(int64_t n) {
    std::string out = "<g id=\"L\">";
    for (int64_t i = 0; i < n; ++i)
        out += (i == n / 2 ? kRect : "") + "<circle class=\"c" + std::to_string(i) + "\" r=\"1\"/>";
    return out + "</g>";
}

// N rules of the selector BEFORE I AFTER, I counting from 0.
template <const char* kBefore, const char* kAfter> std::string rules(int64_t n) {
    std::string out;
    for (int64_t i = 0; i < n; ++i)
        out += kBefore + std::to_string(i) + kAfter + " { stroke: blue } ";
    return out;
}
constexpr char kAbsent[] = ".a", kAny[] = " ~ *", kFirst[] = ".c0 ~ circle.c", kNothing[] = "";

const Shape kShapes[] = {
    {"descendants",
     [](int64_t) { return std::string("style g g g g g g rect { fill: blue }"); },
     [](int64_t n) { return "<g id=\"L\">" + repeat("<g>", n) + kRect + repeat("</g>", n) + "</g>"; },
     {50, 100, 200, 400}},
    {"siblings",
     [](int64_t) { return std::string("style ~ path ~ path ~ path ~ rect { fill: blue }"); },
     [](int64_t n) { return "<g id=\"L\">" + repeat("<path d=\"M0 0 L5 5\"/>", n) + kRect + "</g>"; },
     {250, 1000, 4000, 16000}},
    {"nth",
     [](int64_t) { return std::string("path:nth-child(2n+1) { fill: blue } path:last-child { stroke: red }"); },
     [](int64_t n) { return "<g id=\"L\">" + kRect + repeat("<path d=\"M0 0 L5 5\"/>", n) + "</g>"; },
     {3000, 10000, 30000}},
    // A rule per element: `.aI ~ *` for classes no element has, `.c0 ~ circle.cI` each selecting one circle through
    // every circle before it.
    {"absent-classes", rules<kAbsent, kAny>, circles, {500, 1000, 2000, 4000}},
    {"rule-per-circle", rules<kFirst, kNothing>, circles, {500, 1000, 2000, 4000}},
};

// The turned rectangle's art in the document, null when there is none.
HostArtHandle rectangle(hs::Host& host, HostDocumentRef doc) {
    std::vector<HostArtHandle> pending;
    for (HostLayerHandle layer : hs::layers(host, doc))
        pending.push_back(hs::layerInfo(host, layer).groupArt);
    while (!pending.empty()) {
        const hs::ArtInfo art = hs::artInfo(host, pending.back());
        pending.pop_back();
        for (HostArtHandle child : art.children) {
            for (const auto& [key, value] : hs::artInfo(host, child).attributes)
                if (key == "id" && value == "r")
                    return child;
            pending.push_back(child);
        }
    }
    return nullptr;
}

// The drawing of `shape` at size N (the range's first argument), with its rule or (the second 0) without it, opened,
// its rectangle turned and saved, as a drawing goes through hostsim; with the third argument 1 the save alone.
void save(benchmark::State& state, const Shape& shape) {
    static hs::Host* host = new hs::Host();
    const int64_t n = state.range(0);
    const bool rule = state.range(1) != 0, saveAlone = state.range(2) != 0;
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\"><style>" + (rule ? shape.rule(n) : "") +
                             "</style>" + shape.body(n) + "</svg>";
    const std::vector<HostPathSegment> turned{{{1, -2}, {1, -2}, {1, -2}, 1},
                                              {{4, -3}, {4, -3}, {4, -3}, 1},
                                              {{3, -6}, {3, -6}, {3, -6}, 1},
                                              {{0, -5}, {0, -5}, {0, -5}, 1}};
    auto open = [&] {
        HostDocumentRef doc = hs::readSvg(*host, text);
        HostArtHandle r = doc ? rectangle(*host, doc) : nullptr;
        return r && hs::setPathSegments(*host, r, turned, true) ? doc : nullptr;
    };
    HostDocumentRef doc = saveAlone ? open() : nullptr;
    const uint64_t steps = hs::cssMatchSteps();
    size_t bytes = 0;
    for (auto _ : state) {
        if (!saveAlone)
            doc = open();
        if (!doc) {
            state.SkipWithError("the rectangle cannot be turned");
            return;
        }
        bytes = hs::writeSvg(*host, doc).size();
        if (!saveAlone)
            host->closeDocument(doc);
    }
    if (saveAlone)
        host->closeDocument(doc);
    state.SetComplexityN(n);
    state.counters["steps_per_element"] = double(hs::cssMatchSteps() - steps) / double(state.iterations()) / double(n);
    state.counters["saved_bytes"] = double(bytes);
}

int registered = [] {
    for (int saveAlone : {0, 1})
        for (const Shape& shape : kShapes)
            for (int rule : {1, 0}) {
                const std::string name =
                    std::string(saveAlone ? "save/" : "way/") + shape.name + (rule ? "/rule" : "/none");
                benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
                    name.c_str(), [&shape](benchmark::State& state) { save(state, shape); });
                for (int64_t n : shape.sizes)
                    b->Args({n, rule, saveAlone});
                b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
            }
    return 0;
}();

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        for (const char* what : {"way", "save"})
            for (const Shape& shape : kShapes)
                for (int64_t n : shape.sizes) {
                    const std::string name = std::string(what) + "/" + shape.name;
                    const std::string alone = what == std::string("save") ? "/1" : "/0";
                    const std::string size = "/" + std::to_string(n);
                    const std::string label = name + " " + std::to_string(n) + ", rule over none";
                    reporter.printRatio(label.c_str(), name + "/rule" + size + "/1" + alone,
                                        name + "/none" + size + "/0" + alone);
                }
    });
}
