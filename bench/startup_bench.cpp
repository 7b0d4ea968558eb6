// What one start-up cycle of the built Orthix.aip costs on the simulated host, with 500 synthetic font families
// besides the machine's own (the plug-in lists every font as it starts): load, "Startup", the application started,
// the application shutting down, "Shutdown", unload. Before the table it prints the time of the very first cycle of
// the process, which also pays for what a fresh host process does once (the loader mapping the plug-in, the font
// and drawing libraries setting up); `cycle` is every later cycle in the same process. Each cycle checks that the
// plug-in started and stopped cleanly: nothing left acquired and no fault recorded by the host. No thresholds.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Host.h"
#include "HostEvents.h"
#include "RatioReporter.h"
#include "win32sim.h"

#include "OrthixSession.h"
#include "SyntheticFonts.h"

namespace {

constexpr size_t kSyntheticFamilies = 500;
constexpr const char* kPreferences = "{\"Prefs\":{\"Orthix mode\":0,\"autoVCheck\":false}}";

hostsim::Host* gHost = nullptr;

// One whole cycle; false with the reason in *error.
bool cycle(hostsim::Host& host, std::string* error) {
    HostPluginRef plugin = host.load(ORTHIX_PATH, error);
    if (!plugin)
        return false;
    // As hostsim: the plug-in's window code runs outside any message on its behalf.
    host.setAmbientPlugin(plugin);
    bool ok = host.send(plugin, "SP Interface", "Startup") == kHostNoErr;
    if (ok) {
        hostsim::broadcast(host, "AI Application Started Notifier");
        hostsim::broadcast(host, "AI Application Shutdown Notifier");
        ok = host.send(plugin, "SP Interface", "Shutdown") == kHostNoErr;
    }
    if (!ok)
        *error = "the plug-in refused start-up or shutdown";
    std::string why;
    if (!host.unload(plugin, &why)) {
        *error = why;
        return false;
    }
    if (ok && host.outstandingAcquisitions(plugin) != 0) {
        *error = "suites left acquired";
        ok = false;
    }
    if (ok && !host.faults().empty()) {
        *error = host.faults().front();
        ok = false;
    }
    win32sim::clearDebugOutput();
    return ok;
}

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void startupCycle(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        if (!cycle(*gHost, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(startupCycle)->Name("cycle")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::filesystem::path folder;
    std::string error;
    if (!orthixbench::writePreferences("/tmp/startup_bench.XXXXXX", kPreferences, folder, &error)) {
        std::printf("startup_bench: %s\n", error.c_str());
        return 1;
    }
    benchfonts::addSyntheticFamilies(kSyntheticFamilies);
    int status = 0;
    {
        hostsim::Host host;
        gHost = &host;
        const double cpu = cpuMilliseconds();
        const auto wall = std::chrono::steady_clock::now();
        if (cycle(host, &error)) {
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - wall;
            std::printf("first cycle in this process: %.2f ms (CPU %.2f ms), %zu synthetic font families\n",
                        took.count(), cpuMilliseconds() - cpu, kSyntheticFamilies);
            std::fflush(stdout);
            benchutil::RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
        } else {
            std::printf("startup_bench: the first cycle failed: %s\n", error.c_str());
            status = 1;
        }
        gHost = nullptr;
    }
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
