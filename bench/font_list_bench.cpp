// One whole rebuild of the platform font list over N synthetic families (the machine's fonts hidden), with a
// complexity fit over N, and one rebuild over the machine's own fonts for reference. The names mix Mac Roman,
// Windows UTF-16 and code page 932 records, so every decoding path is in the time.
#include "vkccore__IntPluginHandlers.h"
#include "vkccore__PluginGlobals.h"
#include "vkcplatScheduler.h"
#include "win32sim.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> tableWith(uint16_t platform, uint16_t encoding, const std::vector<uint8_t>& text) {
    std::vector<uint8_t> out;
    auto put = [&](uint16_t v) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v & 0xFF));
    };
    put(0);
    put(2);
    put(6 + 24);
    // A family-name record first, as real tables have, then the full name.
    for (uint16_t nameId : {uint16_t(1), uint16_t(4)}) {
        put(platform);
        put(encoding);
        put(0);
        put(nameId);
        put(uint16_t(text.size()));
        put(0);
    }
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

std::vector<uint8_t> nameTableFor(size_t i) {
    const std::string digits = std::to_string(i);
    switch (i % 3) {
    case 0: { // Mac Roman: "Café <i>"
        std::vector<uint8_t> text{0x43, 0x61, 0x66, 0x8E, 0x20};
        text.insert(text.end(), digits.begin(), digits.end());
        return tableWith(1, 0, text);
    }
    case 1: { // Windows UTF-16BE: "Bench Unicode <i>"
        const std::string ascii = "Bench Unicode " + digits;
        std::vector<uint8_t> text;
        for (char c : ascii) {
            text.push_back(0);
            text.push_back(uint8_t(c));
        }
        return tableWith(3, 1, text);
    }
    default: { // code page 932: "日本 <i>"
        std::vector<uint8_t> text{0x93, 0xFA, 0x96, 0x7B, 0x20};
        text.insert(text.end(), digits.begin(), digits.end());
        return tableWith(3, 2, text);
    }
    }
}

void prepareSynthetic(size_t n) {
    win32sim::resetFonts();
    win32sim::hideMachineFonts(true);
    for (size_t i = 0; i < n; ++i) {
        const std::string name = "Bench Family " + std::to_string(i);
        win32sim::addSyntheticFamily({std::u16string(name.begin(), name.end()), {ANSI_CHARSET}, nameTableFor(i)});
    }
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
    state.counters["per_font"] = benchmark::Counter(double(globals.platformFonts.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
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

BENCHMARK_MAIN();
