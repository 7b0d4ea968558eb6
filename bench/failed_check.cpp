// A benchmark whose own check always fails, in a family with a complexity fit: the program must end with exit status
// 1 and the check's words (the test run's bench.AFailedCheckEndsTheProgramWithItsWords).
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void checked(benchmark::State& state) {
    if (state.range(0) > 0) {
        state.SkipWithError("the check found what it should not");
    } else {
        for (auto _ : state)
            benchmark::DoNotOptimize(state.range(0));
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(checked)->Name("BM_Checked")->Arg(1)->Arg(2)->Arg(3)->Complexity();

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv);
}
