// One whole rebuild of the platform font list over N synthetic families (the machine's fonts hidden), with a
// complexity fit over N, and one rebuild over the machine's own fonts for reference. The names mix Mac Roman,
// Windows UTF-16 and code page 932 records, so every decoding path is in the time.
#include "RatioReporter.h"
#include "vkccore__IntPluginHandlers.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "win32sim.h"

#include "SyntheticFonts.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void prepareSynthetic(size_t n) {
    win32sim::resetFonts();
    win32sim::hideMachineFonts(true);
    benchfonts::addSyntheticFamilies(n);
}

void rebuildLoop(benchmark::State& state, size_t expectedAtLeast) {
    vkc::plat::createHiddenWindow();
    vkc::core::__PluginGlobals globals;
    for (auto _ : state) {
        vkc::core::__onFontListChanged(&globals, nullptr);
        benchmark::DoNotOptimize(globals.platformFonts.size());
    }
    if (globals.platformFonts.size() < expectedAtLeast)
        state.SkipWithError("the list came out short");
    state.counters["fonts"] = double(globals.platformFonts.size());
    state.counters["per_font"] =
        benchmark::Counter(double(globals.platformFonts.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RebuildSynthetic(benchmark::State& state) {
    const auto n = size_t(state.range(0));
    prepareSynthetic(n);
    rebuildLoop(state, n);
    state.SetComplexityN(state.range(0));
    win32sim::resetFonts();
}
BENCHMARK(BM_RebuildSynthetic)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RebuildMachineFonts(benchmark::State& state) {
    win32sim::resetFonts();
    rebuildLoop(state, 1);
}
BENCHMARK(BM_RebuildMachineFonts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv);
}
